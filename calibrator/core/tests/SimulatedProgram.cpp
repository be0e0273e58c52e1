/*
 * Runs each test of the fixture against the built-in simulated world and takes the program's
 * global objects down again afterwards. SetUp installs the world, the virtual backend and a hook
 * that collects message box texts; a test that needs the global objects then calls StartGlobals
 * itself.
 */
#include "calibrator/core/tests/SimulatedProgram.h"

#include "common/records/DisplayInfo.h"

#include "calibrator/core/Utils.h"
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

// These objects are global and outlive the fixture, so whatever one test left here would be seen
// by the next.
void SimulatedProgram::ReleaseProgramGlobals() {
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

void SimulatedProgram::TearDown() {
    ReleaseProgramGlobals();
    // The hook captures this, so it must go before the fixture is destroyed.
    framework::SetMessageBoxHook({});
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

void SimulatedProgram::StartGlobals() {
    Globals::LoadPreferences();
    // A failed assertion here leaves this helper but not the calling test, which runs on.
    ASSERT_TRUE(Globals::Constructor());
}

// Takes the first direct child of the root element with this tag. An unreadable file and malformed
// XML also give an empty string.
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
