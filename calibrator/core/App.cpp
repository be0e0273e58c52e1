/*
 * Holds the state that start-up and the other parts of the program share, together with small
 * services around it. The folder values are empty until FoldersInit has run, so it must come
 * before any code that reads them. Two hooks stand in front of the keyboard query and the opening
 * of addresses; while one is set, the desktop is not asked.
 */
#include "calibrator/core/App.h"

#include "calibrator/core/IntroLog.h"
#include "calibrator/core/Utility.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>

namespace App {

std::unique_ptr<IntroLog> Logger;
std::optional<QDir> fAppFolder;
std::optional<QDir> fHelpFolder;
std::optional<QFileInfo> fSoftProofFolderItem;
// A QPointer turns null by itself when the window is destroyed, so a test for null is enough
// before use.
QPointer<QWidget> mMainAppWindow;

namespace {
ControlKeyHook gControlKeyHook;
OpenUrlHook gOpenUrlHook;

bool ControlKeyDown() {
    if (gControlKeyHook)
        return gControlKeyHook();
    // The keyboard's state at this moment, not a key event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}
} // namespace

void DoBeep() { framework::Beep(); }

QColor GetCustomBackColor() { return QColor(47, 47, 47); }

QImage GetVireoIcon() {
    const QIcon icon = QGuiApplication::windowIcon();
    // Without an application icon the result is a null image, which callers have to expect.
    if (icon.isNull())
        return {};
    return icon.pixmap(64, 64).toImage();
}

void FoldersInit() {
    // Beside the application means the shipped data folder.
    fAppFolder = QDir(framework::ResourcesFolder());
    fHelpFolder = QDir(fAppFolder->filePath(QStringLiteral("Support/Help Files")));
    const QFileInfo sample(fAppFolder->filePath(QStringLiteral("Test Image/MatrixLarge.jpg")));
    if (sample.exists())
        fSoftProofFolderItem = sample;
    else
        fSoftProofFolderItem = QFileInfo(fAppFolder->filePath(QStringLiteral("Data/Proof")));
}

bool IsOneClickCalibration() { return false; }

void CheckStartupKey() {
    if (!ControlKeyDown())
        return;
    DoBeep();
    Utility window;
    Utility::ShowModal(window);
}

ControlKeyHook SetControlKeyHook(ControlKeyHook hook) {
    ControlKeyHook previous = std::move(gControlKeyHook);
    // The former hook goes back to the caller, who can put it in place again later.
    gControlKeyHook = std::move(hook);
    return previous;
}

} // namespace App

namespace App {

bool OpenURL(const QUrl& url) {
    if (gOpenUrlHook)
        return gOpenUrlHook(url);
    return QDesktopServices::openUrl(url);
}

OpenUrlHook SetOpenUrlHook(OpenUrlHook hook) {
    OpenUrlHook previous = std::move(gOpenUrlHook);
    gOpenUrlHook = std::move(hook);
    return previous;
}

} // namespace App
