/*
 * Fills one table of callbacks and installs it for the shared windows. The callbacks look up their
 * globals when they are called, not when they are installed. That lets Event_Open install the
 * table before globals::Constructor has made the preference store and found the display.
 */
#include "analyzer/app/SharedServices.h"

#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/UtilsWindowPlacement.h"
#include "analyzer/app/globals.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "common/dialogs/DialogServices.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/MessageBox.h"

#include <QMainWindow>

namespace App {

void InstallSharedServices() {
    DialogServices::Services services;
    // The pointer does not own the store, which gNewPrefs keeps alive; it is null until
    // LoadPreferencesMonitor has run.
    services.preferences = [] { return static_cast<Preferences*>(globals::gNewPrefs.get()); };
    // Name and version are joined by a space on each call: "TamsinQuell" and "1.0.0" give
    // "TamsinQuell 1.0.0".
    const auto title = [] {
        return globals::GetApplicationNameForTitle() + QLatin1Char(' ') + globals::GetApplicationVersion();
    };
    services.windowTitle = title;
    // The plain message boxes carry the same title as the program's windows.
    framework::SetMessageBoxTitle(title);
    services.icon = [] { return GetVireoIcon(); };
    services.placeWindow = [](QWidget* window, uint32_t display, int64_t mode) {
        Utils::PositionWindowOnThisDevice(window, display, mode);
    };
    services.currentDisplay = [] { return Utils::DisplayUnderTest(); };
    services.sharingAllowed = [] { return ErrorReportAllowed(); };
    services.processKeyDown = [](QWidget* window, const QString& key) { return globals::ProcessKeyDown(window, key); };
    services.quitting = [] { return fQuitting; };
    services.mainWindow = []() -> QWidget* { return ExistingMainWindow(); };
    services.textsProvider = [] {
        DialogServices::Texts texts;
        texts.ok = Ravel_Strings1::kOK();
        texts.cancel = Ravel_Strings1::kCancel();
        texts.next = Ravel_Strings1::kNext();
        texts.help = Ravel_Strings1::IDS_Help();
        return texts;
    };
    DialogServices::Install(std::move(services));
}

} // namespace App
