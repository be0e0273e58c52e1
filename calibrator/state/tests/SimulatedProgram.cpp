/*
 * Plays the program on a simulated machine and clears process-wide state for the next test. SetUp
 * prepares the world, the virtual displays and the message recorder but leaves the program's
 * globals unmade. A test calls StartGlobals when it wants them, and may release and start them
 * again to play a second run. The LUT helpers need them started, since they ask gGamma for the
 * display.
 */
#include "calibrator/state/tests/SimulatedProgram.h"

#include "calibrator/core/DeviceSupport.h"

#include "common/records/DisplayInfo.h"

#include <cmath>

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QDomDocument>
#include <QFile>

void SimulatedProgram::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    qputenv("TAMSIN_SIMULATION", "default");
    simulation::World::SetCurrent(simulation::World::BuiltIn());
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    framework::SetMessageBoxHook([this](const QString& text) { mMessages.append(text); });
}

void SimulatedProgram::UseSecondPanel(const QString& name, const QRect& bounds) {
    // Starts from the built-in world, not the current one, so a second call replaces the earlier
    // added panel instead of adding another.
    simulation::World world = simulation::World::BuiltIn();
    simulation::Panel panel = world.panels.at(0);
    panel.name = name;
    panel.serialNumber += 1;
    panel.uuid.clear();
    panel.bounds = bounds;
    world.panels.push_back(panel);
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

void SimulatedProgram::ReleaseProgramGlobals() {
    // The plug-ins drop their callback object before gRBA lets go of it, so they are not left
    // pointing at it.
    RBA_SetObject(nullptr);
    RBA_SetObject_Probex(nullptr);
    Globals::Destructor();
    Globals::gNewPrefs.reset();
    Globals::gHxu_Prefs.reset();
    Globals::gGamma.reset();
    Globals::gRBA.reset();
    Globals::gSensorSerial.clear();
    DisplayInfo::ClearTable();
}

std::vector<uint32_t> SimulatedProgram::CurrentLUT() {
    std::vector<uint32_t> r, g, b;
    int64_t n = 0;
    EXPECT_EQ(DeviceSupport::GetLUT(Globals::gGamma->GetMonitorHandle(), r, g, b, n), 0);
    r.insert(r.end(), g.begin(), g.end());
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

std::vector<uint32_t> SimulatedProgram::LoadBentLUT() {
    std::vector<uint32_t> r, g, b;
    int64_t n = 0;
    const uint32_t id = Globals::gGamma->GetMonitorHandle();
    EXPECT_EQ(DeviceSupport::GetLUT(id, r, g, b, n), 0);
    const double top = double(n - 1);
    for (int64_t i = 0; i < n; ++i) {
        // The position scaled to 0..1. In a table of 256 entries, i = 128 gives v = 0.502 and the
        // entries 104 for red, 140 for green and 108 for blue, where a linear table holds 128.
        const double v = double(i) / top;
        r[size_t(i)] = uint32_t(std::lround(std::pow(v, 1.3) * top));
        g[size_t(i)] = uint32_t(std::lround(std::pow(v, 0.8) * top * 0.95));
        b[size_t(i)] = uint32_t(std::lround(std::pow(v, 1.1) * top * 0.9));
    }
    r.back() = uint32_t(top);
    EXPECT_EQ(DeviceSupport::SetLUT(id, r, g, b, n, false), 0);
    return CurrentLUT();
}

void SimulatedProgram::TearDown() {
    ReleaseProgramGlobals();
    // The folders a test found as start-up finds them are not the next test's: unset as before start-up.
    for (std::optional<QDir>* folder : {&App::fAppFolder, &App::fSupportFolder, &App::fHelpFolder,
                                        &App::fResourcesFolder, &App::fWorkingSpacesFolder, &App::fDataFolder,
                                        &App::fProofFolder, &App::fSampleProfilesFolder})
        folder->reset();
    App::fSoftProofFolderItem.reset();
    // The hook holds this fixture's address, so it must be gone before the fixture is destroyed.
    framework::SetMessageBoxHook({});
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

void SimulatedProgram::StartGlobals() {
    Globals::LoadPreferences();
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(Globals::Constructor());
}

// Looks only at direct children of the root element. A file that can't be opened or parsed gives
// the same empty text as a missing key.
QString SimulatedProgram::FileValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    if (!document.setContent(&file))
        return {};
    return document.documentElement().firstChildElement(key).text();
}

QString SimulatedProgram::AppPrefsFile() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvane/") +
           Utils::GetApplicationNameForPrefsFolder() + QStringLiteral("/Preferences.xml");
}

QString SimulatedProgram::UtilityPrefsFile() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvane/VireoUtility/Preferences.xml");
}
