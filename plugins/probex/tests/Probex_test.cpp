/*
 * Checks the simulated sensor against the panel model: the tests install a world, set a patch,
 * read it and compare the result with what Panel::Emit gives for the same drive levels and
 * position. The fixture supplies the state the sensor depends on, namely simulation mode, current
 * world, display backend and sensor placement, and clears the process-wide overrides afterwards.
 * Tests that need other settings change a local World and pass it to UseWorld before reading.
 * Further cases cover timing, noise, window tracking, model numbers, calibration, missing devices
 * and scheduled faults.
 */
#include "plugins/probex/Probex.h"

#include "platform/display/DisplayServices.h"
#include "platform/framework/ManualClock.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QCoreApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using simulation::Tristimulus;
using simulation::World;
using simulation::SensorPlacement::Clear;

namespace {

// The ids under which the tests expect the virtual backend to show panels[0] and panels[1].
constexpr uint32_t kFirstDisplay = 0x56440001;
constexpr uint32_t kSecondDisplay = 0x56440002;

World QuietWorld() { return World::ForTests(); }

// A simulated world of the test's own behind virtual displays, private per-user folders, sensor at the centre of
// the first display.
class SimulatedSensor : public ::testing::Test {
protected:
    // Pinning the placement makes the readings independent of open windows, since a pinned place
    // wins over the measuring window. Tests about other placements call Clear or Set themselves.
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        qputenv("TAMSIN_SIMULATION", "default");
        UseWorld(QuietWorld());
        simulation::SensorPlacement::Set(kFirstDisplay, 0.5, 0.5);
    }
    // The placement, clock, backend and environment variable are process-wide and would otherwise
    // leak into the next test.
    void TearDown() override {
        Clear();
        framework::SetClock(nullptr);
        display::DisplayServices::SetBackend(nullptr);
        qunsetenv("TAMSIN_SIMULATION");
    }

    // The world goes in first, so the virtual backend is made while that world is current.
    // References into an earlier World::Current() should be taken anew after this call.
    static void UseWorld(const World& world) {
        World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    }

    // Reads at duration 50 and expects status 0. EXPECT does not stop the test, so after a failure
    // the returned colour is still compared by the caller.
    static XYZColor Read(Probex& sensor, int red, int green, int blue) {
        sensor.SetColor(red, green, blue);
        XYZColor xyz;
        EXPECT_EQ(sensor.ReadXYZ(50, xyz, 0, 0), 0);
        return xyz;
    }

    // The two tolerances add up: a wanted 250 with 0.01 relative and 0.01 absolute may be off by
    // 2.51. With an absolute part of 0, a wanted value of 0 has to be met exactly.
    static void ExpectClose(const XYZColor& got, const Tristimulus& want, double relative, double absolute,
                            const std::string& what) {
        EXPECT_NEAR(got.X, want.X, relative * std::abs(want.X) + absolute) << what;
        EXPECT_NEAR(got.Y, want.Y, relative * std::abs(want.Y) + absolute) << what;
        EXPECT_NEAR(got.Z, want.Z, relative * std::abs(want.Z) + absolute) << what;
    }

    testsupport::PrivateHome mHome;
};

struct Patch {
    int r, g, b;
};

// Steps of 15 reach both 0 and 255, giving 18 grays. The last patch has three different levels, so
// exchanged channels show up as a wrong colour.
std::vector<Patch> WhitePrimariesAndGrayRamp() {
    std::vector<Patch> patches = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int level = 0; level <= 255; level += 15)
        patches.push_back({level, level, level});
    patches.push_back({128, 64, 200});
    return patches;
}

} // namespace

// The reading is the panel model's light for the LUT's output at the patch level, in three video paths: the
// identity LUT, a loaded affine LUT (read between table entries) and a loaded curved LUT on a 256-entry panel
// (read exactly at entries).
TEST_F(SimulatedSensor, ReadsThePanelModelThroughTheVideoLUT) {
    struct Case {
        const char* name;
        int tableSize;
        std::function<double(int channel, double x)> lut; // empty: leave the identity
    };
    // The curves differ by channel, so a table used for the wrong channel is noticed: at full
    // level the affine ones give 0.95, 0.90 and 0.85. A straight line survives linear
    // interpolation unchanged, which lets the affine case use 1024 entries. The curved one needs
    // 256, where level n falls on entry n; between entries, interpolation would leave the curve.
    const Case cases[] = {
        {"identity", 1024, {}},
        {"affine", 1024, [](int c, double x) { return 0.05 * (c + 1) + (0.9 - 0.1 * c) * x; }},
        {"curved", 256, [](int c, double x) { return std::pow(x, 0.8 + 0.2 * c) * (0.98 - 0.05 * c); }},
    };
    for (const Case& c : cases) {
        World world = QuietWorld();
        // Set before UseWorld, so that the backend is made for a world that already has this table
        // size.
        world.panels[0].gammaTableSize = c.tableSize;
        UseWorld(world);
        if (c.lut) {
            std::vector<float> tables[3];
            for (int ch = 0; ch < 3; ++ch)
                for (int i = 0; i < c.tableSize; ++i)
                    tables[ch].push_back(float(c.lut(ch, double(i) / (c.tableSize - 1))));
            ASSERT_EQ(display::DisplayServices::SetTransferByTable(
                          kFirstDisplay, uint32_t(c.tableSize), tables[0].data(), tables[1].data(), tables[2].data()),
                      display::kSuccess);
        }
        // Computes the expected LUT output straight from the formula, without the table, so that
        // the sensor's lookup is checked against something independent.
        auto drive = [&](int channel, int level) {
            const double x = level / 255.0;
            return c.lut ? c.lut(channel, x) : x;
        };
        // Taken after UseWorld, because that call replaces the current world.
        const simulation::Panel& panel = World::Current().panels[0];
        CTamsin sensor;
        sensor.Initialize(1, 0);
        for (const Patch& p : WhitePrimariesAndGrayRamp()) {
            const Tristimulus want = panel.Emit(drive(0, p.r), drive(1, p.g), drive(2, p.b));
            // The relative 1e-6 leaves room for the table entries having been rounded to float.
            ExpectClose(Read(sensor, p.r, p.g, p.b), want, 1e-6, 0.0,
                        std::string(c.name) + " " + std::to_string(p.r) + "," + std::to_string(p.g) + "," +
                            std::to_string(p.b));
        }
    }
}

// The bounds are five times the configured noise. Closeness alone would also pass for a sensor
// that adds no noise, so the summed deviation in Y has to be above zero.
TEST_F(SimulatedSensor, ReadingsCarryTheConfiguredNoise) {
    World world = QuietWorld();
    world.instrument.relativeNoise = 0.002;
    world.instrument.absoluteNoise = 0.002;
    UseWorld(world);
    const simulation::Panel& panel = World::Current().panels[0];
    CTamsin sensor;
    double spread = 0.0;
    for (const Patch& p : WhitePrimariesAndGrayRamp()) {
        const Tristimulus want = panel.Emit(p.r / 255.0, p.g / 255.0, p.b / 255.0);
        const XYZColor got = Read(sensor, p.r, p.g, p.b);
        ExpectClose(got, want, 5 * 0.002, 5 * 0.002, "noisy " + std::to_string(p.r));
        spread += std::abs(got.Y - want.Y);
    }
    EXPECT_GT(spread, 0.0);
}

// Green and blue are read one at a time, because a patch with equal levels could not reveal that
// the two arguments were exchanged.
TEST_F(SimulatedSensor, SetColorTakesRedGreenBlueInCallOrderAndClamps) {
    const simulation::Panel& panel = World::Current().panels[0];
    CTamsin sensor;
    const Tristimulus green = panel.Emit(0, 1, 0);
    const Tristimulus blue = panel.Emit(0, 0, 1);
    ExpectClose(Read(sensor, 0, 255, 0), green, 1e-9, 0, "second argument is green");
    ExpectClose(Read(sensor, 0, 0, 255), blue, 1e-9, 0, "third argument is blue");
    // 999 and 300 become 255 and -5 becomes 0, so the patch equals full red and blue.
    ExpectClose(Read(sensor, 999, -5, 300), panel.Emit(1, 0, 1), 1e-9, 0, "clamped");
}

TEST_F(SimulatedSensor, LuminanceAndAmbientLight) {
    World world = QuietWorld();
    world.room.lux = 200;
    UseWorld(world);
    CTamsin sensor;
    sensor.SetColor(255, 255, 255);
    double luminance = 0;
    EXPECT_EQ(sensor.ReadLuminance(luminance), 0);
    // 250 is the white luminance these tests expect of the default panel at its centre. The 1e-9
    // tolerance relies on the test world adding no noise.
    EXPECT_NEAR(luminance, 250.0, 1e-9);

    XYZColor ambient;
    EXPECT_EQ(sensor.ReadAmbientLight(ambient), 0);
    const Tristimulus room = World::Current().room.Reading();
    // 200 lux over pi is about 63.66. The patch is still white here, so a reading that took the
    // panel instead of the room would be near 250.
    EXPECT_NEAR(ambient.Y, 200.0 / M_PI, 1e-9);
    EXPECT_DOUBLE_EQ(ambient.X, room.X);
    EXPECT_DOUBLE_EQ(ambient.Z, room.Z);
}

TEST_F(SimulatedSensor, ThePlacementChoosesDisplayAndPosition) {
    World world = QuietWorld();
    // The empty object leaves the first panel at its defaults, and the second differs in white
    // luminance, so Y alone tells which display was read.
    World two = World::FromJson(R"({"panels": [{}, {"whiteLuminance": 120}]})", "two.json");
    // Takes over the test world's instrument, so the exact comparisons below do not depend on the
    // instrument settings that the JSON text leads to.
    two.instrument = world.instrument;
    UseWorld(two);
    CTamsin sensor;
    simulation::SensorPlacement::Set(kSecondDisplay, 0.5, 0.5);
    EXPECT_NEAR(Read(sensor, 255, 255, 255).Y, 120.0, 1e-9);
    simulation::SensorPlacement::Set(kFirstDisplay, 0.0, 1.0);
    EXPECT_NEAR(Read(sensor, 255, 255, 255).Y, World::Current().panels[0].Emit(1, 1, 1, 0.0, 1.0).Y, 1e-9);
    EXPECT_LT(Read(sensor, 255, 255, 255).Y, 245.0); // the corner is darker

    // An id that belongs to no display. The colour starts at 1, 2, 3, so a sum of zero shows that
    // the failing call cleared it.
    simulation::SensorPlacement::Set(0x12345678, 0.5, 0.5);
    XYZColor xyz{1, 2, 3};
    EXPECT_EQ(sensor.ReadXYZ(xyz, 0, 0), Probex::kErrorNoDisplay);
    EXPECT_EQ(xyz.X + xyz.Y + xyz.Z, 0.0);

    Clear(); // no window and nothing remembered: the main display's centre
    EXPECT_NEAR(Read(sensor, 255, 255, 255).Y, 250.0, 1e-9);
}

// On the GUI thread the sensor sits at the centre of the measuring window; worker threads read where it was last
// found, without looking at windows.
TEST_F(SimulatedSensor, FollowsTheMeasuringWindowOnTheGuiThread) {
    // Removes the place pinned by SetUp, which would otherwise take precedence over the window.
    Clear();
    const simulation::Panel& panel = World::Current().panels[0];
    CTamsin sensor;
    QWindow window;
    window.setGeometry(40, 30, 200, 100);
    window.show();
    window.requestActivate();
    // Lets the pending window events run, so that the geometry read next is the one the sensor
    // will see.
    QCoreApplication::processEvents();
    const QPoint first = window.frameGeometry().center();
    // Assumes the first display is 1920 by 1080 with its origin at 0,0. Without frame margins the
    // centre is 139,79, which is about 0.072 across and 0.073 down.
    const double expected = panel.Emit(1, 1, 1, first.x() / 1920.0, first.y() / 1080.0).Y;
    EXPECT_NEAR(Read(sensor, 255, 255, 255).Y, expected, 1e-9);
    EXPECT_LT(expected, 249.0); // near the top-left corner, so the position really mattered

    // The window moves but no reading is made on the GUI thread, so the remembered place is still
    // the old one. The worker must therefore match the first expectation.
    window.setGeometry(300, 250, 200, 100);
    QCoreApplication::processEvents();
    double fromWorker = 0;
    std::thread worker([&] { fromWorker = Read(sensor, 255, 255, 255).Y; });
    worker.join();
    EXPECT_NEAR(fromWorker, expected, 1e-9);

    // Back on the GUI thread the window is looked at again, and the reading follows it to its new
    // centre.
    const QPoint second = window.frameGeometry().center();
    EXPECT_NEAR(Read(sensor, 255, 255, 255).Y, panel.Emit(1, 1, 1, second.x() / 1920.0, second.y() / 1080.0).Y, 1e-9);
}

TEST_F(SimulatedSensor, AReadingTakesTheInstrumentsTimeServingEventsOnTheGuiThread) {
    World world = QuietWorld();
    world.instrument.readMs = 100;
    UseWorld(world);
    // The manual clock records the pauses asked for, so that the waits can be compared exactly.
    auto clock = std::make_shared<framework::ManualClock>();
    framework::SetClock(clock);
    CTamsin sensor;
    XYZColor xyz;
    sensor.ReadXYZ(50, xyz, 0, 0);
    sensor.ReadXYZ(20, xyz, 0, 0);
    std::thread worker([&] { sensor.ReadXYZ(5, xyz, 0, 0); }); // sleeps instead
    worker.join();
    using Pause = framework::ManualClock::Pause;
    // At 100 ms per full reading, duration 50 takes 100 ms or 6 sixtieths of a second, 20 takes 40
    // ms or 2.4, rounded to 2, and 5 takes 10 ms or 0.6, which the worker passes unrounded. The
    // flag is true for the GUI thread's waits, which serve events.
    EXPECT_EQ(clock->Pauses(), (std::vector<Pause>{{6.0, true}, {2.0, true}, {0.6, false}}));
}

TEST_F(SimulatedSensor, ModelsIdentityAndDarkCalibration) {
    struct Case {
        std::function<std::unique_ptr<Probex>()> make;
        int64_t type;
    };
    // Literal numbers instead of SensorType names, so that renumbering the enum fails here; the
    // values are also stored in preferences and history records.
    const Case cases[] = {{[] { return std::make_unique<Probex>(); }, 0},
                          {[] { return std::make_unique<CTamsin>(); }, 1},
                          {[] { return std::make_unique<CQuiver>(); }, 2},
                          {[] { return std::make_unique<CMurra>(); }, 3}};
    for (const Case& c : cases) {
        std::unique_ptr<Probex> sensor = c.make();
        EXPECT_EQ(sensor->GetSensorType(), c.type);
        EXPECT_EQ(sensor->GetPortType(), QStringLiteral("USB "));
        QString port;
        sensor->GetPortName(port);
        EXPECT_EQ(port, QStringLiteral("USB"));
        // The flag is followed through its whole cycle: clear on a new object, set by Initialize,
        // and cleared again by DoBlackCalibration.
        EXPECT_FALSE(sensor->NeedsBlackCalibration());
        sensor->Initialize(0, 1);
        EXPECT_TRUE(sensor->DeviceIsPresent());
        EXPECT_TRUE(sensor->NeedsBlackCalibration());
        EXPECT_EQ(sensor->DoBlackCalibration(), 0);
        EXPECT_FALSE(sensor->NeedsBlackCalibration());
        QString version, serial;
        EXPECT_EQ(sensor->GetDeviceInformation(version, serial), 0);
        EXPECT_EQ(serial, World::Current().instrument.serial);
        EXPECT_FALSE(version.isEmpty());
    }
}

TEST_F(SimulatedSensor, OutsideSimulationModeNoDeviceIsPresent) {
    // SetUp's world, backend and placement remain installed, so the refusals below come from
    // simulation mode being off.
    qunsetenv("TAMSIN_SIMULATION");
    std::vector<std::unique_ptr<Probex>> sensors;
    sensors.push_back(std::make_unique<Probex>());
    sensors.push_back(std::make_unique<CTamsin>());
    for (const std::unique_ptr<Probex>& sensor : sensors) {
        sensor->Initialize(1, 0);
        EXPECT_FALSE(sensor->DeviceIsPresent());
        sensor->SetColor(255, 255, 255);
        XYZColor xyz{1, 2, 3};
        const int64_t status = sensor->ReadXYZ(50, xyz, 0, 0);
        EXPECT_NE(status, 0);
        EXPECT_NE(status, 1);
        EXPECT_NE(status, 2);
        EXPECT_EQ(xyz.X + xyz.Y + xyz.Z, 0.0);
        // Refilled before the next call, since the one before has already zeroed it and a call
        // that left it alone would go unnoticed.
        xyz = XYZColor{1, 2, 3};
        EXPECT_NE(sensor->ReadXYZ(xyz, 0, 0), 0);
        EXPECT_EQ(xyz.X + xyz.Y + xyz.Z, 0.0);
        double luminance = 5;
        EXPECT_NE(sensor->ReadLuminance(luminance), 0);
        EXPECT_EQ(luminance, 0.0);
        xyz = XYZColor{1, 2, 3};
        EXPECT_NE(sensor->ReadAmbientLight(xyz), 0);
        EXPECT_EQ(xyz.X + xyz.Y + xyz.Z, 0.0);
        QString version = "old", serial = "old";
        sensor->GetDeviceInformation(version, serial);
        EXPECT_TRUE(version.isEmpty());
        EXPECT_TRUE(serial.isEmpty());
    }
}

TEST_F(SimulatedSensor, InjectedFaultsMeetTheirReading) {
    using Kind = simulation::InstrumentFault::Kind;
    struct Case {
        const char* what;
        Kind kind;
        int64_t wantStatus;  // status of the third reading
        bool nan;            // the third reading is NaN
        bool presentAfter;   // DeviceIsPresent after it
        int64_t laterStatus; // status of the fourth reading
    };
    // The code 7777 is scheduled in all three cases, but only the Fail case is to report it; a
    // disconnection has its own status and a NaN reading succeeds.
    const Case cases[] = {
        {"fail", Kind::Fail, 7777, false, true, 0},
        {"disconnect", Kind::Disconnect, Probex::kErrorDisconnected, false, false, Probex::kErrorDisconnected},
        {"nan", Kind::NaN, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        World world = QuietWorld();
        // The fault is set for the third reading of this world. ReadXYZ, ReadLuminance and
        // ReadAmbientLight share one count, whereas Initialize, SetColor and DeviceIsPresent do
        // not advance it.
        world.instrument.faults.push_back({3, c.kind, 7777});
        UseWorld(world);
        CTamsin sensor;
        ASSERT_EQ(sensor.Initialize(1, 0), 0) << c.what;
        sensor.SetColor(255, 255, 255);
        XYZColor xyz;
        // The first two readings use ASSERT because a failure there would make the checks on the
        // third meaningless.
        ASSERT_EQ(sensor.ReadXYZ(50, xyz, 0, 0), 0) << c.what;
        double luminance = 0;
        ASSERT_EQ(sensor.ReadLuminance(luminance), 0) << c.what; // the second reading
        EXPECT_GT(luminance, 100.0) << c.what;

        const int64_t status = sensor.ReadXYZ(50, xyz, 0, 0);
        EXPECT_EQ(status, c.wantStatus) << c.what;
        EXPECT_NE(status, 1) << c.what;
        EXPECT_NE(status, 2) << c.what;
        EXPECT_EQ(std::isnan(xyz.X) && std::isnan(xyz.Y) && std::isnan(xyz.Z), c.nan) << c.what;
        if (!c.nan && status != 0) {
            EXPECT_EQ(xyz.Y, 0.0) << c.what;
        }
        EXPECT_EQ(sensor.DeviceIsPresent(), c.presentAfter) << c.what;

        XYZColor ambient;
        // The fourth reading shows which faults last: a failure or a NaN is gone again, while a
        // disconnection stays. The colour is finite in all cases, as a failed reading leaves
        // zeros.
        EXPECT_EQ(sensor.ReadAmbientLight(ambient), c.laterStatus) << c.what;
        EXPECT_EQ(std::isfinite(ambient.Y), true) << c.what;
        if (!c.presentAfter) {
            QString version, serial;
            EXPECT_NE(sensor.GetDeviceInformation(version, serial), 0) << c.what;
            EXPECT_NE(sensor.Initialize(1, 0), 0) << c.what;
        }
    }
    // A fresh world reconnects the instrument.
    UseWorld(QuietWorld());
    // Disconnection is kept by the world and not by the sensor object, so what brings the device
    // back is the new world.
    CTamsin sensor;
    EXPECT_TRUE(sensor.DeviceIsPresent());
}
