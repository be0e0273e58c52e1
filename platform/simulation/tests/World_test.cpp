#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using simulation::Chromaticity;
using simulation::Panel;
using simulation::Tristimulus;
using simulation::World;
using simulation::WorldError;

namespace {

Chromaticity XyOf(const Tristimulus &t) {
    const double sum = t.X + t.Y + t.Z;
    return {t.X / sum, t.Y / sum};
}

Tristimulus Minus(const Tristimulus &a, const Tristimulus &b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

// Owns the per-user folders and TAMSIN_SIMULATION for the tests that touch files.
class WorldFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mSaved = qgetenv("TAMSIN_SIMULATION");
    }
    void TearDown() override { qputenv("TAMSIN_SIMULATION", mSaved); }

    QString Write(const QString &name, const QByteArray &content) {
        const QString path = mHome.Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    testsupport::PrivateHome mHome;
    QByteArray mSaved;
};

} // namespace

TEST(BuiltInWorld, WhiteIsTheNativeWhiteAndFallsBelowTheSumOfTheChannels) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const Tristimulus white = panel.Emit(1, 1, 1);
    EXPECT_NEAR(white.Y, 250.0, 1e-9);
    EXPECT_NEAR(XyOf(white).x, 0.3050, 1e-9);
    EXPECT_NEAR(XyOf(white).y, 0.3200, 1e-9);

    const Tristimulus black = panel.Emit(0, 0, 0);
    EXPECT_NEAR(black.Y, 0.30, 1e-12);
    EXPECT_NEAR(XyOf(black).x, 0.2650, 1e-9);
    EXPECT_NEAR(XyOf(black).y, 0.2500, 1e-9);

    const Tristimulus r = Minus(panel.Emit(1, 0, 0), black);
    const Tristimulus g = Minus(panel.Emit(0, 1, 0), black);
    const Tristimulus b = Minus(panel.Emit(0, 0, 1), black);
    const Tristimulus w = Minus(white, black);
    EXPECT_NEAR(w.X, 0.98 * (r.X + g.X + b.X), 1e-9);
    EXPECT_NEAR(w.Y, 0.98 * (r.Y + g.Y + b.Y), 1e-9);
    EXPECT_NEAR(w.Z, 0.98 * (r.Z + g.Z + b.Z), 1e-9);
}

TEST(BuiltInWorld, EachChannelHasItsPrimarysChromaticity) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const Tristimulus black = panel.Emit(0, 0, 0);
    const Chromaticity expected[3] = {{0.655, 0.335}, {0.310, 0.620}, {0.152, 0.058}};
    for (int c = 0; c < 3; ++c) {
        for (double level : {1.0, 0.5}) {
            const double d[3] = {c == 0 ? level : 0, c == 1 ? level : 0, c == 2 ? level : 0};
            const Chromaticity xy = XyOf(Minus(panel.Emit(d[0], d[1], d[2]), black));
            EXPECT_NEAR(xy.x, expected[c].x, 1e-9) << c << " at " << level;
            EXPECT_NEAR(xy.y, expected[c].y, 1e-9) << c << " at " << level;
        }
    }
}

TEST(BuiltInWorld, ToneResponsesAreMonotonicMeasuredCurvesNearTheirGammas) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const double gammas[3] = {2.40, 2.25, 2.10};
    double largest[3] = {0, 0, 0};
    double signedAtQuarter[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        const simulation::ToneResponse &tone = panel.tone[size_t(c)];
        EXPECT_GE(tone.points.size(), 17u);
        EXPECT_EQ(tone.Evaluate(0.0), 0.0);
        EXPECT_EQ(tone.Evaluate(1.0), 1.0);
        double before = -1.0;
        for (int i = 0; i <= 4000; ++i) {
            const double v = i / 4000.0;
            const double out = tone.Evaluate(v);
            ASSERT_GE(out, before) << "channel " << c << " falls at " << v;
            before = out;
            if (v >= 0.05) {
                const double power = std::pow(v, gammas[c]);
                const double departure = (out - power) / power;
                EXPECT_LE(std::abs(departure), 0.03) << "channel " << c << " at " << v;
                largest[c] = std::max(largest[c], std::abs(departure));
            }
        }
        signedAtQuarter[c] = tone.Evaluate(0.75) / std::pow(0.75, gammas[c]) - 1.0;
        // Not the formula: a calibration that fitted a power law would be caught out.
        EXPECT_GT(largest[c], 0.015) << "channel " << c;
    }
    // A different shape per channel: at 75 % they do not all bend the same way.
    EXPECT_FALSE(signedAtQuarter[0] > 0 && signedAtQuarter[1] > 0 && signedAtQuarter[2] > 0);
    EXPECT_FALSE(signedAtQuarter[0] < 0 && signedAtQuarter[1] < 0 && signedAtQuarter[2] < 0);
}

TEST(BuiltInWorld, ControlsPresetsAndUniformityChangeTheLight) {
    Panel panel = World::BuiltIn().panels.at(0);
    const double centre = panel.Emit(1, 1, 1).Y;
    EXPECT_LT(panel.Emit(1, 1, 1, 0, 0).Y, 0.97 * centre);
    EXPECT_LT(panel.Emit(1, 1, 1, 1, 1).Y, 0.97 * centre);
    EXPECT_GT(panel.Emit(1, 1, 1, 0, 0).Y, 0.90 * centre);

    panel.controls.backlight = 50;
    EXPECT_NEAR(panel.Emit(1, 1, 1).Y, centre / 2, 1e-9);
    EXPECT_NEAR(panel.Emit(0, 0, 0).Y, 0.15, 1e-12);
    panel.controls.backlight = 100;

    // The 6500K preset pulls the white towards D65.
    for (size_t i = 0; i < panel.presets.size(); ++i)
        if (panel.presets[i].name == QLatin1String("6500K"))
            panel.controls.preset = int(i);
    ASSERT_GE(panel.controls.preset, 0);
    const Chromaticity xy = XyOf(panel.Emit(1, 1, 1));
    EXPECT_NEAR(xy.x, 0.3127, 0.002);
    EXPECT_NEAR(xy.y, 0.3290, 0.002);
    panel.controls.preset = -1;

    // Contrast 25 halves the drive signal before the tone response.
    panel.controls.contrast = 25;
    const double halved = panel.Emit(1, 0, 0).Y - panel.Emit(0, 0, 0).Y;
    EXPECT_NEAR(halved, panel.tone[0].Evaluate(0.5) * panel.ChannelMaxima()[0].Y, 1e-9);
}

TEST(BuiltInWorld, EdidIsAValidBaseBlockWithTheIdentity) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const QByteArray edid = panel.Edid();
    ASSERT_EQ(edid.size(), 128);
    EXPECT_EQ(edid.left(8), QByteArray::fromHex("00ffffffffffff00"));
    int sum = 0;
    for (char c : edid)
        sum += uint8_t(c);
    EXPECT_EQ(sum % 256, 0);
    const int maker = (uint8_t(edid[8]) << 8) | uint8_t(edid[9]);
    const QString vendor = QString(QChar('A' - 1 + ((maker >> 10) & 31))) + QChar('A' - 1 + ((maker >> 5) & 31)) +
                           QChar('A' - 1 + (maker & 31));
    EXPECT_EQ(vendor, QStringLiteral("CVN"));
    EXPECT_EQ(uint8_t(edid[10]) | (uint8_t(edid[11]) << 8), int(panel.productCode));
    EXPECT_EQ(uint8_t(edid[18]), 1);
    EXPECT_EQ(uint8_t(edid[19]), 3);
    EXPECT_TRUE(uint8_t(edid[20]) & 0x80);
    QString name, serial;
    for (int d = 54; d < 126; d += 18) {
        if (edid[d] != 0 || edid[d + 1] != 0)
            continue;
        const QString text = QString::fromLatin1(edid.mid(d + 5, 13)).section(QLatin1Char('\n'), 0, 0);
        if (uint8_t(edid[d + 3]) == 0xFC)
            name = text;
        if (uint8_t(edid[d + 3]) == 0xFF)
            serial = text;
    }
    EXPECT_EQ(name, QStringLiteral("Corvane CV24"));
    EXPECT_EQ(serial, QString::number(panel.serialNumber));
}

TEST(Noise, IsReproducibleForASeedAndHasTheConfiguredSpread) {
    World a = World::BuiltIn();
    World b = World::BuiltIn();
    const Tristimulus exact{95.0, 100.0, 108.0};
    for (int i = 0; i < 50; ++i) {
        const Tristimulus na = a.AddNoise(exact);
        const Tristimulus nb = b.AddNoise(exact);
        ASSERT_EQ(na.X, nb.X);
        ASSERT_EQ(na.Y, nb.Y);
        ASSERT_EQ(na.Z, nb.Z);
    }
    b.instrument.seed = 99;
    b.ReseedNoise();
    a.ReseedNoise();
    EXPECT_NE(a.AddNoise(exact).Y, b.AddNoise(exact).Y);

    // rel 0.2 % of 100 and 0.002 absolute: a standard deviation of about 0.2 in each component, independently.
    const int n = 20000;
    double sum = 0, sumSq = 0, cross = 0;
    for (int i = 0; i < n; ++i) {
        const Tristimulus t = a.AddNoise(exact);
        sum += t.Y;
        sumSq += (t.Y - 100.0) * (t.Y - 100.0);
        cross += (t.X - 95.0) * (t.Y - 100.0);
    }
    const double sd = std::sqrt(sumSq / n);
    EXPECT_NEAR(sum / n, 100.0, 0.01);
    EXPECT_GT(sd, 0.18);
    EXPECT_LT(sd, 0.22);
    EXPECT_LT(std::abs(cross / n) / (0.19 * 0.2), 0.05); // X and Y uncorrelated

    World quiet = World::BuiltIn();
    quiet.instrument.relativeNoise = 0;
    quiet.instrument.absoluteNoise = 0;
    EXPECT_EQ(quiet.AddNoise(exact).Y, 100.0);
}

TEST(RoomLight, ReadsLuxOverPiAtItsChromaticity) {
    simulation::RoomLight room;
    room.lux = 314.159265358979;
    room.white = {0.3127, 0.3290};
    const Tristimulus t = room.Reading();
    EXPECT_NEAR(t.Y, 100.0, 1e-9);
    EXPECT_NEAR(XyOf(t).x, 0.3127, 1e-12);
    EXPECT_NEAR(XyOf(t).y, 0.3290, 1e-12);
}

TEST_F(WorldFiles, MalformedFilesNameTheFileAndTheField) {
    struct Case {
        const char *what;
        QByteArray json;
        QString field;
    };
    const QByteArray fallingPoints =
        R"({"panels": [{}, {"tone": {"red": {"points": [[0,0],[0.3,0.1],[0.6,0.4],[0.5,0.6],[1,1]]}}}]})";
    const Case cases[] = {
        {"not JSON", "{ panels: ", QString()},
        {"NaN", R"({"room": {"lux": NaN}})", QString()},
        {"not an object", "[1, 2]", QString()},
        {"wrong type of list", R"({"panels": {"name": "x"}})", "panels"},
        {"wrong type of field", R"({"panels": [{"whiteLuminance": "bright"}]})", "panels[0].whiteLuminance"},
        {"number out of range", R"({"instrument": {"relativeNoise": 1e999}})", QString()},
        {"negative luminance", R"({"panels": [{"blackLuminance": -0.1}]})", "panels[0].blackLuminance"},
        {"falling points", fallingPoints, "panels[1].tone.red.points[3]"},
        {"bad xy", R"({"panels": [{}, {"green": {"x": 0.7, "y": 0.5}}]})", "panels[1].green"},
        {"table too small", R"({"panels": [{"gammaTableSize": 1}]})", "panels[0].gammaTableSize"},
        {"table too large", R"({"panels": [{"gammaTableSize": 65537}]})", "panels[0].gammaTableSize"},
        {"white outside gamut", R"({"panels": [{"white": {"x": 0.1, "y": 0.8}}]})", "panels[0].white"},
        {"unknown preset", R"({"panels": [{"controls": {"preset": "4000K"}}]})", "panels[0].controls.preset"},
        {"faults not a list", R"({"instrument": {"faults": {"reading": 1}}})", "instrument.faults"},
        {"fault without reading", R"({"instrument": {"faults": [{"kind": "fail"}]}})", "instrument.faults[0].reading"},
        {"fault at reading 0", R"({"instrument": {"faults": [{"reading": 0, "kind": "nan"}]}})",
         "instrument.faults[0].reading"},
        {"unknown fault kind", R"({"instrument": {"faults": [{"reading": 2, "kind": "fail"}, {"reading": 3}]}})",
         "instrument.faults[1].kind"},
        {"fault code 2", R"({"instrument": {"faults": [{"reading": 1, "kind": "fail", "code": 2}]}})",
         "instrument.faults[0].code"},
    };
    int i = 0;
    for (const Case &c : cases) {
        const QString path = Write(QStringLiteral("case%1.json").arg(i++), c.json);
        try {
            World::FromFile(path);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const WorldError &e) {
            EXPECT_EQ(e.File(), path) << c.what;
            EXPECT_EQ(e.Field(), c.field) << c.what;
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << c.what;
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.field)) << c.what;
        }
    }
    const QString missing = mHome.Path(QStringLiteral("nowhere.json"));
    try {
        World::FromFile(missing);
        ADD_FAILURE() << "missing file accepted";
    } catch (const WorldError &e) {
        EXPECT_EQ(e.File(), missing);
    }
    // A FIFO would wait for a writer and a device never ends: neither is read.
    const QString fifo = mHome.Path(QStringLiteral("world.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& special : {fifo, QStringLiteral("/dev/zero")}) {
        try {
            World::FromFile(special);
            ADD_FAILURE() << special.toStdString() << " accepted";
        } catch (const WorldError& e) {
            EXPECT_EQ(e.File(), special);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("not a regular file"))) << e.what();
        }
    }
}

TEST_F(WorldFiles, AbsentFieldsTakeTheBuiltInPanelsValues) {
    const World world = World::FromJson(R"({"panels": [{}, {"whiteLuminance": 120, "unknownKey": 3}]})", "x.json");
    ASSERT_EQ(world.panels.size(), 2u);
    const Panel builtIn = World::BuiltIn().panels.at(0);
    EXPECT_EQ(world.panels[0].bounds, builtIn.bounds);
    EXPECT_EQ(world.panels[0].tone[1].points, builtIn.tone[1].points);
    EXPECT_EQ(world.panels[1].bounds, QRect(1920, 0, 1920, 1080)); // beside the first
    EXPECT_NE(world.panels[1].serialNumber, world.panels[0].serialNumber);
    EXPECT_NE(world.panels[1].uuid, world.panels[0].uuid);
    EXPECT_NEAR(world.panels[1].Emit(1, 1, 1).Y, 120.0, 1e-9);

    const World shipped =
        World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/two-panels.json"));
    ASSERT_EQ(shipped.panels.size(), 2u);
    EXPECT_FALSE(shipped.panels[0].bounds.intersects(shipped.panels[1].bounds));
    EXPECT_EQ(shipped.panels[0].bounds.top(), shipped.panels[1].bounds.top());
}

TEST_F(WorldFiles, CurrentNeedsSimulationModeAndAGoodWorld) {
    qunsetenv("TAMSIN_SIMULATION");
    EXPECT_FALSE(World::Enabled());
    EXPECT_THROW(World::Current(), WorldError);

    qputenv("TAMSIN_SIMULATION", "default");
    EXPECT_TRUE(World::Enabled());
    World mine = World::BuiltIn();
    mine.instrument.readMs = 7;
    World::SetCurrent(mine);
    World &current = World::Current();
    EXPECT_EQ(current.instrument.readMs, 7);
    mine.instrument.readMs = 8;
    World::SetCurrent(mine);
    EXPECT_EQ(current.instrument.readMs, 8); // references stay valid across SetCurrent
}

TEST(SensorPlacement, HoldsUntilClearedAndClampsThePosition) {
    using simulation::SensorPlacement::Clear;
    using simulation::SensorPlacement::Get;
    using simulation::SensorPlacement::Set;
    Clear();
    EXPECT_FALSE(Get().has_value());
    Set(0x56440002, 0.1, 1.5);
    ASSERT_TRUE(Get().has_value());
    EXPECT_EQ(Get()->displayId, 0x56440002u);
    EXPECT_DOUBLE_EQ(Get()->u, 0.1);
    EXPECT_DOUBLE_EQ(Get()->v, 1.0);
    Clear();
    EXPECT_FALSE(Get().has_value());
}

TEST_F(WorldFiles, InstrumentFaultsAreCountedByReadingAndDisconnectLasts) {
    World world = World::FromJson(R"({"instrument": {"faults": [
        {"reading": 2, "kind": "fail", "code": 4242}, {"reading": 3, "kind": "nan"}, {"reading": 4, "kind": "fail"},
        {"reading": 6, "kind": "disconnect"}]}})",
                                  "faults.json");
    ASSERT_EQ(world.instrument.faults.size(), 4u);
    using Kind = simulation::InstrumentFault::Kind;
    struct Step {
        bool fault;
        Kind kind;
        int64_t code;
    };
    const Step steps[] = {{false, Kind::Fail, 0},       {true, Kind::Fail, 4242},      {true, Kind::NaN, 0},
                          {true, Kind::Fail, 3005},     {false, Kind::Fail, 0},        {true, Kind::Disconnect, 0},
                          {true, Kind::Disconnect, 0}, {true, Kind::Disconnect, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto fault = world.NextReading();
        ASSERT_EQ(fault.has_value(), steps[i].fault) << "reading " << i + 1;
        if (!fault)
            continue;
        EXPECT_EQ(fault->kind, steps[i].kind) << "reading " << i + 1;
        if (steps[i].kind == Kind::Fail) {
            EXPECT_EQ(fault->code, steps[i].code) << "reading " << i + 1;
        }
    }
    EXPECT_TRUE(world.InstrumentDisconnected());
    EXPECT_EQ(world.ReadingsTaken(), 8);

    // Setting the world starts counting afresh with the instrument connected.
    qputenv("TAMSIN_SIMULATION", "default");
    World::SetCurrent(world);
    World &current = World::Current();
    EXPECT_FALSE(current.InstrumentDisconnected());
    EXPECT_EQ(current.ReadingsTaken(), 0);
    EXPECT_FALSE(current.NextReading().has_value());
    qunsetenv("TAMSIN_SIMULATION");
}
