#include "calibrator/state/windows/ProgramWindows.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/CursorControl.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/KeyHandling.h"
#include "common/dialogs/NetbookControls.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/Lutrix.h"

#include <QUrl>

#include <utility>

namespace {

// The shared windows (common/dialogs, common/controls) reach this program's store, texts, placement, consent,
// address opening, key handling and cursor through these services.
void InstallSharedWindowServices() {
    DialogServices::Services services;
    services.preferences = [] { return static_cast<Preferences*>(Globals::gNewPrefs.get()); };
    services.windowTitle = [] {
        return Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion();
    };
    services.icon = [] { return App::GetVireoIcon(); };
    services.placeWindow = [](QWidget* window, uint32_t display, int64_t mode) {
        Utils::PositionWindowOnThisDevice(window, display, mode);
    };
    // The state hands the shared windows the program's current display, on which they open.
    services.currentDisplay = [] { return Globals::gGamma ? Globals::gGamma->GetMonitorHandle() : 0u; };
    services.sharingAllowed = [] { return Globals::SharingAllowed(); };
    services.openUrl = [](const QUrl& url) { return App::OpenURL(url); };
    services.processKeyDown = [](QWidget* window, const QString& key) {
        return KeyHandling::ProcessKeyDown(window, key);
    };
    services.quitting = [] { return App::fQuitting; };
    services.mainWindow = [] { return App::mMainAppWindow.data(); };
    services.textsProvider = [] {
        DialogServices::Texts texts;
        texts.ok = DialogStrings::IDS_OK();
        texts.cancel = DialogStrings::IDS_Cancel();
        texts.next = DialogStrings::IDS_Next();
        texts.back = DialogStrings::IDS_Back();
        texts.help = Tolva3_10_Strings::IDS_Help();
        texts.dontShowAgain = Tolva3_10_Strings::IDS_DontShowAgain();
        texts.update = Tolva3_10_Strings::IDS_Update();
        texts.getHelp = Tolva3_10_Strings::IDS_GetHelp();
        texts.noHelpAvailable = Tolva3_10_Strings::IDS_NoHelpAvailable();
        texts.netbookControls = Tolva3_10_Strings::IDS_Netbook_Controls();
        return texts;
    };
    DialogServices::Install(std::move(services));
    CursorControl::SetHandlers([](bool releaseLock) { Utils::CursorHide(releaseLock); },
                               [](bool lockShown) { Utils::CursorShow(lockShown); });
}

void ShowErrorDialog(const QString& message, int64_t code, const QString& where, const QString& name,
                     int64_t placement) {
    DisplayErrorDial dialog;
    dialog.SetError(message, code, where, name);
    // An error, raised anywhere in the program, shows on the program's current display.
    const uint32_t display = Globals::gGamma ? Globals::gGamma->GetMonitorHandle() : 0;
    // Over the window the error belongs to, like every alert; the display's middle when none is shown there.
    DialogServices::PlaceAlert(&dialog, display, placement);
    dialog.ShowModal();
}

} // namespace

namespace App {

void UseProgramWindows() {
    InstallSharedWindowServices();
    // Window placement finds the main window and the current display here.
    Utils::SetMainWindowSource([] { return mMainAppWindow.data(); });
    Utils::SetCurrentDisplaySource([]() -> std::optional<uint32_t> {
        if (!Globals::gGamma)
            return std::nullopt;
        return Globals::gGamma->GetMonitorHandle();
    });
    Utils::SetErrorWindow(&ShowErrorDialog);
    SetCloseWindows([] {
        if (mNetbookWind)
            mNetbookWind->deleteLater();
        mNetbookWind = nullptr;
    });
}

} // namespace App

namespace Utils {

QString ErrorCodeText(int64_t code) { return DisplayErrorDial::CodeText(code); }

} // namespace Utils
