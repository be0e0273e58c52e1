/*
 * Passes error messages and the welcome page on to windows that are registered at run time, so
 * that callers need not know the window classes. SetErrorWindow and SetWelcomeWindow fill the two
 * handlers, which are empty until then. An error without a handler goes to a plain message box,
 * while a welcome page without one is not shown. AppFlavor reads the program mode from the
 * preferences.
 */
#include "calibrator/state/UtilsErrorDialog.h"

#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/shell/PlacementModes.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"

#include <utility>

namespace {

// A static inside a function is made at the first call, so a handler can be set at any time
// without depending on the order in which source files are initialized.
Utils::WelcomeWindow& TheWelcomeWindow() {
    static Utils::WelcomeWindow window;
    return window;
}

Utils::ErrorWindow& TheErrorWindow() {
    static Utils::ErrorWindow window;
    return window;
}

} // namespace

namespace Utils {

// "a/b/c.cpp" gives "c.cpp"; a text without a slash comes back unchanged.
QString ErrorPlace(const QString& where) {
    const qsizetype slash = where.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? where : where.mid(slash + 1);
}

// The unnamed bool is accepted but passed on to nobody.
void DisplayError(const QString& message, int64_t code, const QString& where, const QString& name, bool,
                  int64_t placement) {
    if (const ErrorWindow& window = TheErrorWindow()) {
        window(message, code, where, name, placement);
        return;
    }
    // Without the program's windows the message is not lost: it goes to the plain box.
    framework::ShowMessageBox(message, framework::MessageIcon::Error);
}

// The previous handler is returned so that the caller can put it back later; setting an empty one
// brings back the plain box.
ErrorWindow SetErrorWindow(ErrorWindow window) { return std::exchange(TheErrorWindow(), std::move(window)); }

void DisplayStrError(const QString& message, int64_t code, const QString& where, const QString& name, bool flag) {
    DisplayError(message, code, where, name, flag, ePlacement::SecondaryWindow);
}

void DisplayWelcomeWagon(const QString& page) {
    if (!App::fHelpFolder)
        return;
    const QDir language(App::fHelpFolder->filePath(Kestra_21_Strings::kLanguage()));
    const QFileInfo item(language.filePath(page));
    if (!item.exists() || item.isDir())
        return;
    // The store is needed only once the page has been found, so without a help folder or page the
    // function returns quietly even when there is no store.
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("Utils.DisplayWelcomeWagon: no preference store"));
    if (Globals::gNewPrefs->GetValueBoolean(PrefKeys::kDontShowFirstTimeVideo))
        return;
    if (const WelcomeWindow& window = TheWelcomeWindow())
        window(item);
}

WelcomeWindow SetWelcomeWindow(WelcomeWindow window) { return std::exchange(TheWelcomeWindow(), std::move(window)); }

int64_t AppFlavor() {
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("Utils.AppFlavor: no preference store"));
    // The number is returned as stored and may be none of the named modes, so callers must allow
    // for others.
    return Globals::gNewPrefs->GetValueInteger(PrefKeys::kProgramMode);
}

} // namespace Utils
