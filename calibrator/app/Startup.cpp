#include "calibrator/app/Startup.h"

#include "calibrator/core/App.h"
#include "calibrator/core/FileTypes.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/IntroLog.h"
#include "calibrator/core/UtilsErrorDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/MonitorList.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/LutrixModule.h"

bool StartUp(QString& error) {
    App::Logger = std::make_unique<IntroLog>(2, QString(), std::nullopt);
    App::FoldersInit();
    FileTypes::Initialize();
    App::CheckStartupKey();
    if (simulation::World::Enabled()) {
        try {
            simulation::World::Current();
        } catch (const simulation::WorldError& e) {
            error = QString::fromUtf8(e.what());
            framework::ShowMessageBox(error, framework::MessageIcon::Error);
            return false;
        }
    }
    Globals::LoadPreferences();
    // The monitor list shipped with the program serves until a newer one is downloaded.
    MonitorList::InstallShippedList();
    if (!App::IsOneClickCalibration())
        Utils::DisplayWelcomeWagon(QStringLiteral("Welcome.htm"));
    if (!Globals::Constructor()) {
        error = QStringLiteral("No monitors found -- exiting application");
        return false;
    }
    Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t{2});
    return true;
}

void ShutDown() {
    if (Globals::gGammaTracker)
        LoadAllLUTs(Globals::gGammaTracker);
    Globals::Destructor();
}
