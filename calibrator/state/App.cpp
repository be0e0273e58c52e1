/*
 * Holds the application-wide state as plain globals and supplies the small services that read it
 * or forward to ProgramShell and the framework. FoldersInit and IndexBacklightPopupsInit fill
 * their globals and must run before anything reads them. DoQuit and Event_Close use the mutex, the
 * quitting flag and the main window pointer from here at shutdown. Two file-local hooks can
 * replace the keyboard query and the opening of addresses; while a hook is empty, the real service
 * answers.
 */
#include "calibrator/state/App.h"

#include "calibrator/state/AppGates.h"
#include "calibrator/state/IntroLog.h"
#include "common/shell/ProgramShell.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/Resources.h"

#include <QGuiApplication>

namespace App {

// App.h only forward-declares IntroLog and NamedMutex, so their headers are included here:
// destroying what these unique_ptr globals own needs the complete types.
std::unique_ptr<IntroLog> Logger;
std::optional<QDir> fAppFolder;
std::optional<QDir> fSupportFolder;
std::optional<QDir> fHelpFolder;
std::optional<QDir> fResourcesFolder;
std::optional<QDir> fWorkingSpacesFolder;
std::optional<QDir> fDataFolder;
std::optional<QDir> fProofFolder;
std::optional<QDir> fSampleProfilesFolder;
std::optional<QFileInfo> fSoftProofFolderItem;
std::optional<QDir> fVMFolder;
// A QPointer does not own its widget and becomes null when the widget is destroyed, so test it
// before each use.
QPointer<QWidget> mMainAppWindow;
QPointer<QMenuBar> fMbar;
bool AppDialogExists = false;
bool fIsWizard = true;
std::unique_ptr<framework::NamedMutex> fMutex;
bool fMutexEntered = false;
bool fQuitting = false;
std::optional<QFileInfo> fOneClickCalibrationFile;
QString fOneClickCalibrationDisplayName;
bool fOneClickCalibrationPromptForName = false;
int64_t fIndexWideLED = -1, fIndexStandardLED = -1, fIndexGeneral = -1, fIndexGBLED = -1, fIndexHighBrightness = -1,
        fIndexOLED = -1, fIndexMiniLED = -1;
bool fUserCancel = false;
bool fDSA = false;

namespace {
ControlKeyHook gControlKeyHook;
OpenUrlHook gOpenUrlHook;
} // namespace

bool ControlKeyDown() {
    if (gControlKeyHook)
        return gControlKeyHook();
    // The keyboard's state at this moment, not a key event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void DoBeep() { framework::Beep(); }

QColor GetCustomBackColor() { return QColor(47, 47, 47); }

QImage GetVireoIcon() { return ProgramShell::IconPicture(); }

void FoldersInit() {
    // Beside the application means the shipped data folder.
    fAppFolder = QDir(framework::ResourcesFolder());
    // Only joins paths and never touches the disk. Each parent must be assigned before its
    // children below, because dereferencing an empty optional is undefined behaviour.
    const auto child = [](const QDir& parent, const QString& name) { return QDir(parent.filePath(name)); };
    fSupportFolder = child(*fAppFolder, QStringLiteral("Support"));
    fHelpFolder = child(*fSupportFolder, QStringLiteral("Help Files"));
    fResourcesFolder = child(*fSupportFolder, QStringLiteral("Resources"));
    fWorkingSpacesFolder = child(*fResourcesFolder, QStringLiteral("Defs"));
    fDataFolder = child(*fAppFolder, QStringLiteral("Data"));
    fProofFolder = child(*fDataFolder, QStringLiteral("Proof"));
    const QFileInfo sample(fAppFolder->filePath(QStringLiteral("Test Image/MatrixLarge.jpg")));
    // Without the sample picture the item names a folder instead of a file, so users of it must
    // handle both kinds.
    if (sample.exists())
        fSoftProofFolderItem = sample;
    else
        fSoftProofFolderItem = QFileInfo(fProofFolder->path());
    fSampleProfilesFolder = child(*fAppFolder, QStringLiteral("Sample Profiles"));
}

QDir resourcesFolder() { return ProgramShell::ResourcesFolder(); }

void IndexBacklightPopupsInit() {
    fIndexWideLED = 0;
    fIndexStandardLED = 1;
    fIndexGeneral = 2;
    fIndexGBLED = 3;
    fIndexHighBrightness = 4;
    fIndexOLED = 5;
    fIndexMiniLED = 6;
}

// Both parts are needed: a stored display name alone gives false in a mode without the feature,
// and the mode is asked again at each call.
bool IsOneClickCalibration() { return IsOneClickCalibrationAllowed() && !fOneClickCalibrationDisplayName.isEmpty(); }

ControlKeyHook SetControlKeyHook(ControlKeyHook hook) {
    // The old hook is handed back so that the caller can restore it later by passing it in again.
    ControlKeyHook previous = std::move(gControlKeyHook);
    gControlKeyHook = std::move(hook);
    return previous;
}

} // namespace App

namespace App {

bool OpenURL(const QUrl& url) {
    if (gOpenUrlHook)
        return gOpenUrlHook(url);
    return ProgramShell::OpenWithDesktop(url);
}

OpenUrlHook SetOpenUrlHook(OpenUrlHook hook) {
    OpenUrlHook previous = std::move(gOpenUrlHook);
    gOpenUrlHook = std::move(hook);
    return previous;
}

} // namespace App
