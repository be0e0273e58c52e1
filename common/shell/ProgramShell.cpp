/*
 * Gives the programs' shells their mutex, error, resource, icon and link handling as free
 * functions that do not depend on each other; only ResourcesFolder keeps state between calls.
 * Messages to the user go through framework::ShowMessageBox.
 */
#include "common/shell/ProgramShell.h"

#include "common/shell/UnhandledError.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/Resources.h"
#include "platform/l10n/Localization.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QUrl>

namespace ProgramShell {

void LeaveSingleInstance(std::unique_ptr<framework::NamedMutex>& mutex, bool entered) {
    // A mutex that start-up did not enter is neither left nor reset; the caller's pointer keeps
    // it.
    if (mutex && entered) {
        mutex->Leave();
        mutex.reset();
    }
}

ErrorReport ShowUnhandledError(const std::exception* error) {
    const UnhandledError::Description d = UnhandledError::Describe(error);
    framework::ShowMessageBox(UnhandledError::UnhandledExceptionText(d.className, d.number, d.message, d.stack),
                              framework::MessageIcon::Error);
    return {d.number,
            d.message.isEmpty() ? QStringLiteral("UnhandledException") : d.message,
            QStringLiteral("App.UnhandledException"),
            d.className,
            d.stack,
            d.rawStack};
}

QDir ResourcesFolder() {
    static std::optional<QDir> kept;
    // While the folder is missing it is looked up again on each call, so one that appears later is
    // found.
    if (!kept || !kept->exists())
        kept = QDir(framework::ResourcesFolder());
    return *kept;
}

QImage IconPicture() {
    QIcon icon = QGuiApplication::windowIcon();
    // An icon can be non-null and still hold no picture, so its sizes are checked too.
    if (icon.isNull() || icon.availableSizes().isEmpty())
        icon = framework::ProgramIcon();
    if (icon.isNull())
        return {};
    return icon.pixmap(64, 64).toImage();
}

bool OpenWithDesktop(const QUrl& url) {
    if (QDesktopServices::openUrl(url))
        return true;
    // User name and password are taken out of the address before it is shown; a local file is
    // named by its path.
    const QString address = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString(QUrl::RemoveUserInfo);
    framework::ShowMessageBox(
        l10n::Lookup(QStringLiteral("DialogServices.kCannotOpen"),
                     QStringLiteral("No program on this computer could open \"%1\": no web browser or file manager is "
                                    "set up for it. Open the address yourself."))
            .arg(address),
        framework::MessageIcon::Error);
    return false;
}

} // namespace ProgramShell
