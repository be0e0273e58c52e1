/*
 * Gives the tests a display system they control: a backend that answers from a scripted state,
 * fixtures with temporary folders and two simulated panels, and helpers that write ICC profiles.
 * The scripted backend locks its state in each call and keeps gamma tables by display id.
 * ReadTables goes through DisplayServices and so reads from whichever backend is installed.
 */
#include "plugins/lutrix/tests/LutrixTestWorld.h"

#include "plugins/lutrix/LutrixModule.h"

#include "platform/simulation/World.h"

#include <QDir>
#include <QtEndian>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace lutrixtest {

std::vector<display::ActiveDisplay> ScriptedBackend::ActiveDisplays() {
    std::lock_guard lock(mState->mutex);
    return mState->displays;
}

// The count check comes before the index, since operator[] would add an entry for an unknown id.
// Inactive displays report 0 even when a capacity is scripted.
uint32_t ScriptedBackend::GammaTableCapacity(uint32_t id) {
    std::lock_guard lock(mState->mutex);
    const bool active = std::any_of(mState->displays.begin(), mState->displays.end(),
                                    [id](const display::ActiveDisplay& d) { return d.id == id; });
    return active && mState->capacity.count(id) ? mState->capacity[id] : 0;
}

int32_t ScriptedBackend::GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                                            uint32_t& sampleCount) {
    std::lock_guard lock(mState->mutex);
    sampleCount = 0;
    auto it = mState->tables.find(id);
    if (it == mState->tables.end())
        return display::kErrorNoDisplay;
    const uint32_t n = std::min<uint32_t>(capacity, static_cast<uint32_t>(it->second.size() / 3));
    for (uint32_t i = 0; i < n; ++i) {
        red[i] = it->second[i];
        green[i] = it->second[n + i];
        blue[i] = it->second[2 * n + i];
    }
    sampleCount = n;
    return display::kSuccess;
}

int32_t ScriptedBackend::SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                                            const float* blue) {
    std::lock_guard lock(mState->mutex);
    const bool active = std::any_of(mState->displays.begin(), mState->displays.end(),
                                    [id](const display::ActiveDisplay& d) { return d.id == id; });
    // refuseId makes writes to an active display fail on demand; returning here leaves the table
    // of the last successful write in place.
    if (!active || id == mState->refuseId)
        return display::kErrorNoDisplay;
    // One vector holds red, green and blue back to back: with size 256, green starts at 256, blue
    // at 512, and the total is 768. assign drops a former table of another length.
    std::vector<float>& t = mState->tables[id];
    t.assign(red, red + size);
    t.insert(t.end(), green, green + size);
    t.insert(t.end(), blue, blue + size);
    return display::kSuccess;
}

display::ActiveDisplay ScriptedDisplay(uint32_t id, const QString& name) {
    display::ActiveDisplay d;
    d.id = id;
    d.productName = name;
    d.screenName = name;
    d.uuid = QStringLiteral("uuid-%1").arg(id);
    d.bounds = QRect(0, 0, 800, 600);
    return d;
}

// A failed read yields three empty vectors, and a capacity of 0 skips the read altogether.
Tables ReadTables(uint32_t displayId) {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(displayId);
    Tables t;
    t.red.resize(capacity);
    t.green.resize(capacity);
    t.blue.resize(capacity);
    uint32_t count = 0;
    if (capacity == 0 || display::DisplayServices::GetTransferByTable(displayId, capacity, t.red.data(), t.green.data(),
                                                                      t.blue.data(), count) != 0)
        count = 0;
    t.red.resize(count);
    t.green.resize(count);
    t.blue.resize(count);
    return t;
}

// Numbers are stored high byte first. The result has 18 + 6 * entries bytes, 1554 for 256 entries,
// and entries has to fit 16 bits.
QByteArray VcgtTag(int entries, const std::function<double(int, double)>& value) {
    QByteArray tag("vcgt\0\0\0\0", 8);
    auto put16 = [&tag](uint16_t v) {
        tag.append(static_cast<char>(v >> 8));
        tag.append(static_cast<char>(v & 0xff));
    };
    put16(0); // gammaType 0: table form (32 bits)
    put16(0);
    put16(3); // channels
    put16(static_cast<uint16_t>(entries));
    put16(2); // bytes per entry
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < entries; ++i) {
            // Three entries give 0, 0.5 and 1; a single entry takes 1, which avoids 0/0.
            const double x = entries > 1 ? static_cast<double>(i) / (entries - 1) : 1.0;
            // The clamp keeps the cast from wrapping for results outside 0 to 1. A value of 0.5
            // gives 32767.5, which rounds to 32768, the bytes 80 00.
            put16(static_cast<uint16_t>(std::lround(std::clamp(value(channel, x), 0.0, 1.0) * 65535.0)));
        }
    return tag;
}

bool WriteDisplayProfile(const QString& path, const QByteArray& vcgtTag) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (profile == nullptr)
        return false;
    bool ok = true;
    // An empty tag leaves the plain sRGB profile. A failed tag write skips saving, but the profile
    // is closed in either case.
    if (!vcgtTag.isEmpty())
        ok = cmsWriteRawTag(profile, static_cast<cmsTagSignature>(0x76636774), vcgtTag.constData(),
                            static_cast<cmsUInt32Number>(vcgtTag.size())) != 0;
    ok = ok && cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()) != 0;
    cmsCloseProfile(profile);
    return ok;
}

void TemporaryUserFolders::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    ASSERT_TRUE(QDir().mkpath(mHome.Path(QStringLiteral("data/icc"))));
}

void SimulatedDisplays::SetUp() {
    TemporaryUserFolders::SetUp();
    // An ASSERT in the base SetUp returns from that function only, so the failure has to be
    // checked here to stop.
    if (HasFatalFailure())
        return;
    qputenv("TAMSIN_SIMULATION", "1");

    simulation::World world = simulation::World::BuiltIn();
    ASSERT_FALSE(world.panels.empty());
    simulation::Panel left = world.panels.front();
    left.name = QStringLiteral("Left panel");
    left.productName = QStringLiteral("CV-27 Pro");
    left.uuid = QStringLiteral("5f2a0c1e-0000-4000-8000-000000000001");
    left.bounds = QRect(0, 0, 1920, 1080);
    left.gammaTableSize = 1024;
    // The copy shares whatever is not set below. The panels differ in table size, 256 entries
    // against 1024, and the right one starts where the left one ends, at x = 1920.
    simulation::Panel right = left;
    right.name = QStringLiteral("Right panel");
    right.productName.clear();
    right.uuid = QStringLiteral("5f2a0c1e-0000-4000-8000-000000000002");
    right.bounds = QRect(1920, 0, 1280, 1024);
    right.depth = 30;
    right.gammaTableSize = 256;
    right.serialNumber = left.serialNumber + 1;
    world.panels = {left, right};
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

// Googletest calls this even when SetUp failed. The backend is process-wide, so it is reset here
// before another test starts.
void TemporaryUserFolders::TearDown() {
    RBA_SetObject(nullptr);
    display::DisplayServices::SetBackend(nullptr);
}

QString TemporaryUserFolders::UserPath(const QString& name) const { return mHome.Path(name); }

} // namespace lutrixtest
