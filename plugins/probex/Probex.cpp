/*
 * Simulates a colorimeter: a reading waits for the instrument's time, meets the fault scheduled
 * for it, then finds where the sensor sits and computes the light emitted there. The patch set
 * beforehand passes through the display's current video LUT into the panel model, and noise is
 * added to the result. The simulated world is shared by all sensor objects, while the patch and
 * the calibration flag belong to one object and are guarded by its mutex. SetColor has to come
 * before ReadXYZ, since an object that was given no patch reads black.
 */
#include "plugins/probex/Probex.h"

#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/EventWait.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

std::mutex gCallbackMutex;
std::shared_ptr<RB_Access> gCallback;

// A plain QCoreApplication fails the cast, so the window functions, which need a QGuiApplication,
// are not reached without one.
bool OnGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && qobject_cast<QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}

// Turns a global point into a display id and a position relative to that display's bounds. On a
// display 1920 wide starting at x = 0, x = 480 gives u = 0.25. An empty rectangle is refused
// because the division below needs a positive width and height.
std::optional<simulation::Placement> PlacementAt(const QPoint& point) {
    const uint32_t id = display::DisplayServices::DisplayAtPoint(point);
    if (id == 0)
        return std::nullopt;
    const std::optional<display::ActiveDisplay> found = display::DisplayServices::Find(id);
    if (!found || found->bounds.width() <= 0 || found->bounds.height() <= 0)
        return std::nullopt;
    const QRect& b = found->bounds;
    return simulation::Placement{id, std::clamp(double(point.x() - b.x()) / b.width(), 0.0, 1.0),
                                 std::clamp(double(point.y() - b.y()) / b.height(), 0.0, 1.0)};
}

// The window the sensor is held against: the focused one, else the last visible top-level window.
QWindow* MeasuringWindow() {
    if (QWindow* focus = QGuiApplication::focusWindow())
        return focus;
    QWindow* last = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            last = window;
    return last;
}

// The display and position the sensor reads: a placement set explicitly; else, on the GUI thread, the centre of
// the measuring window; else where it was last found; else the centre of the main display.
std::optional<simulation::Placement> SensorPlacementNow() {
    if (const auto pinned = simulation::SensorPlacement::Get())
        return pinned;
    // Windows are looked at on the GUI thread alone. The position found is remembered, which is
    // how a later reading on a worker thread gets one. A window whose centre lies on no display
    // falls through to the remembered place.
    if (OnGuiThread()) {
        if (QWindow* window = MeasuringWindow()) {
            if (const auto found = PlacementAt(window->frameGeometry().center())) {
                simulation::SensorPlacement::Remember(*found);
                return found;
            }
        }
    }
    if (const auto remembered = simulation::SensorPlacement::Remembered())
        return remembered;
    const uint32_t main = display::DisplayServices::MainDisplay();
    if (main == 0)
        return std::nullopt;
    return simulation::Placement{main, 0.5, 0.5};
}

// The table's value at the relative position (0..1), linear between entries.
double TableAt(const std::vector<float>& table, uint32_t count, double position) {
    if (count == 1)
        return table[0];
    const double at = std::clamp(position, 0.0, 1.0) * (count - 1);
    // Stopping at count - 2 keeps i + 1 inside the table: position 1.0 gives f = 1 and so exactly
    // the last entry. With 1024 entries, level 128 of 255 falls at 513.506, a blend of entries 513
    // and 514.
    const uint32_t i = std::min(uint32_t(at), count - 2);
    const double f = at - i;
    return table[i] * (1.0 - f) + table[i + 1] * f;
}

// Turns a load failure into null so that callers can answer kErrorWorld. The pointer refers to the
// shared current world and is not owned by the caller.
simulation::World* LoadedWorld() {
    try {
        return &simulation::World::Current();
    } catch (const simulation::WorldError&) {
        return nullptr;
    }
}

// Counts a reading and applies the fault the world schedules for it: a status to return, or NaN to report.
struct ReadingOutcome {
    int64_t status = 0;
    bool nan = false;
};
// Call it once per reading, because NextReading advances the count that schedules faults. A NaN
// fault keeps status 0, so the reading carries on and may still fail later for want of a display
// or LUT.
ReadingOutcome MeetFaults(simulation::World& world) {
    const std::optional<simulation::InstrumentFault> fault = world.NextReading();
    if (!fault)
        return {};
    switch (fault->kind) {
    case simulation::InstrumentFault::Kind::Fail:
        return {fault->code, false};
    case simulation::InstrumentFault::Kind::Disconnect:
        return {Probex::kErrorDisconnected, false};
    case simulation::InstrumentFault::Kind::NaN:
        return {0, true};
    }
    return {};
}

XYZColor NaNColor() {
    XYZColor c;
    c.X = c.Y = c.Z = std::numeric_limits<double>::quiet_NaN();
    return c;
}

XYZColor ToXYZColor(const simulation::Tristimulus& t) {
    XYZColor c;
    c.X = t.X;
    c.Y = t.Y;
    c.Z = t.Z;
    return c;
}

} // namespace

void RBA_SetObject_Probex(std::shared_ptr<RB_Access> object) {
    std::lock_guard<std::mutex> lock(gCallbackMutex);
    gCallback = std::move(object);
}

int64_t Probex::Initialize(int64_t, int64_t) {
    {
        // Set ahead of the checks below, so a calibration is due even when Initialize fails.
        std::lock_guard<std::mutex> lock(mMutex);
        mNeedsBlackCalibration = true;
    }
    if (!simulation::World::Enabled())
        return kErrorNoDevice;
    simulation::World* world = LoadedWorld();
    if (!world)
        return kErrorWorld;
    return world->InstrumentDisconnected() ? kErrorDisconnected : 0;
}

bool Probex::DeviceIsPresent() {
    if (!simulation::World::Enabled())
        return false;
    simulation::World* world = LoadedWorld();
    return world && !world->InstrumentDisconnected();
}

int64_t Probex::GetSensorType() { return Number(SensorType::Generic); }

int64_t Probex::GetSensorPort() { return 0; }

QString Probex::GetPortType() { return QStringLiteral("USB "); }

void Probex::GetPortName(QString& name) { name = QStringLiteral("USB"); }

int64_t Probex::GetDeviceInformation(QString& version, QString& serial) {
    // Cleared first, so that a caller's old text does not survive an error return.
    version.clear();
    serial.clear();
    if (!simulation::World::Enabled())
        return kErrorNoDevice;
    simulation::World* world = LoadedWorld();
    if (!world)
        return kErrorWorld;
    if (world->InstrumentDisconnected())
        return kErrorDisconnected;
    version = world->instrument.version;
    serial = world->instrument.serial;
    return 0;
}

void Probex::ResetCalibration(int64_t) {}

void Probex::SetAttached(int64_t) {}

void Probex::SetColor(int64_t red, int64_t blu, int64_t grn) {
    // Clamps in 64 bits before narrowing to int, so a huge value becomes 255 instead of wrapping.
    auto level = [](int64_t value) { return int(std::clamp<int64_t>(value, 0, 255)); };
    std::lock_guard<std::mutex> lock(mMutex);
    // The second argument carries green and the third blue.
    mPatch = Patch{level(red), level(blu), level(grn)};
}

void Probex::WaitForReading(int64_t duration) {
    simulation::World* world = LoadedWorld();
    if (!world || duration <= 0)
        return;
    // Duration 50 stands for one full reading: with readMs 100, a duration of 20 waits 40 ms. The
    // cap of 1000000 bounds the wait.
    const double ms = double(world->instrument.readMs) * double(std::min<int64_t>(duration, 1000000)) / 50.0;
    if (ms <= 0.0)
        return;
    // Both waits are counted in sixtieths of a second. The GUI thread takes whole ones, at least 1
    // (40 ms is 2.4, so 2), while other threads pass the exact fraction.
    if (OnGuiThread())
        framework::AllowEventsFor(std::max<int64_t>(1, std::llround(ms * 60.0 / 1000.0)));
    else
        framework::CurrentClock()->Pass(ms * 60.0 / 1000.0, false);
}

int64_t Probex::ReadXYZ(int64_t duration, XYZColor& xyz, int64_t, int64_t) {
    // Zeroed before anything can fail, so the error returns below need not touch xyz.
    xyz = XYZColor{};
    if (!simulation::World::Enabled())
        return kErrorNoDevice;
    if (!LoadedWorld())
        return kErrorWorld;
    WaitForReading(duration);
    // Fetched again because the wait may have served events, and the current world can be replaced
    // meanwhile; a pointer taken before the wait might no longer be the right one.
    simulation::World* world = LoadedWorld();
    if (!world)
        return kErrorWorld;
    // Comes before the display checks, so a reading that ends in kErrorNoDisplay or kErrorVideoLUT
    // has still been counted.
    const ReadingOutcome outcome = MeetFaults(*world);
    if (outcome.status != 0)
        return outcome.status;

    const std::optional<simulation::Placement> placement = SensorPlacementNow();
    if (!placement)
        return kErrorNoDisplay;
    const std::optional<display::ActiveDisplay> shown = display::DisplayServices::Find(placement->displayId);
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (!shown || shown->simulationPanel < 0 || size_t(shown->simulationPanel) >= world->panels.size())
        return kErrorNoDisplay;
    const simulation::Panel& panel = world->panels[size_t(shown->simulationPanel)];

    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(shown->id);
    if (capacity == 0)
        return kErrorVideoLUT;
    // Sized to the full capacity because the call fills them through raw pointers; count then says
    // how many entries are valid.
    std::vector<float> red(capacity), green(capacity), blue(capacity);
    uint32_t count = 0;
    if (display::DisplayServices::GetTransferByTable(shown->id, capacity, red.data(), green.data(), blue.data(),
                                                     count) != display::kSuccess ||
        count == 0 || count > capacity)
        return kErrorVideoLUT;

    // Copied after the wait, so a SetColor made during it decides this reading. The lock covers
    // just the copy, which keeps the three levels of one call together.
    Patch patch;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        patch = mPatch;
    }
    const simulation::Tristimulus exact =
        panel.Emit(TableAt(red, count, patch.red / 255.0), TableAt(green, count, patch.green / 255.0),
                   TableAt(blue, count, patch.blue / 255.0), placement->u, placement->v);
    xyz = outcome.nan ? NaNColor() : ToXYZColor(world->AddNoise(exact));
    return 0;
}

int64_t Probex::ReadXYZ(XYZColor& xyz, int64_t display, int64_t darkCounts) {
    return ReadXYZ(50, xyz, display, darkCounts);
}

int64_t Probex::ReadLuminance(double& luminance) {
    XYZColor xyz;
    const int64_t status = ReadXYZ(50, xyz, 0, 0);
    // A NaN reading has status 0, so the NaN reaches the caller here.
    luminance = status == 0 ? xyz.Y : 0.0;
    return status;
}

int64_t Probex::ReadAmbientLight(XYZColor& xyz) {
    xyz = XYZColor{};
    if (!simulation::World::Enabled())
        return kErrorNoDevice;
    if (!LoadedWorld())
        return kErrorWorld;
    // Follows the same order as ReadXYZ, wait then fault, but needs no placement, patch or LUT.
    WaitForReading(50);
    simulation::World* world = LoadedWorld();
    if (!world)
        return kErrorWorld;
    const ReadingOutcome outcome = MeetFaults(*world);
    if (outcome.status != 0)
        return outcome.status;
    xyz = outcome.nan ? NaNColor() : ToXYZColor(world->AddNoise(world->room.Reading()));
    return 0;
}

bool Probex::NeedsBlackCalibration() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mNeedsBlackCalibration;
}

int64_t Probex::DoBlackCalibration() {
    if (!simulation::World::Enabled())
        return kErrorNoDevice;
    simulation::World* world = LoadedWorld();
    if (!world)
        return kErrorWorld;
    if (world->InstrumentDisconnected())
        return kErrorDisconnected;
    // Waits before locking, so other threads can still set a patch or ask for the flag meanwhile.
    // The flag drops once the wait is over, and no reading is counted.
    WaitForReading(50);
    std::lock_guard<std::mutex> lock(mMutex);
    mNeedsBlackCalibration = false;
    return 0;
}

void Probex::SetLED(int64_t, int64_t) {}

int64_t CTamsin::GetSensorType() { return Number(SensorType::Tamsin); }

int64_t CQuiver::GetSensorType() { return Number(SensorType::Quiver); }

int64_t CMurra::GetSensorType() { return Number(SensorType::Murra); }
