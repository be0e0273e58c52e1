#pragma once

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class IntroLog;
class QMenuBar;
class QWidget;
namespace framework {
class NamedMutex;
}

// The application object's services that the global objects and the start-up use: the alert sound, the colours
// and icon of the self-painted windows, the folders found at start-up, the main window, the start-up log and the
// Control key's state (the maintenance window it opens at start is windows/Utility.h's).
namespace App {

// The start-up log (memory mode, empty template, no file); lives until the process ends.
extern std::unique_ptr<IntroLog> Logger;
// The folders beside the application, unset before FoldersInit. A folder named here need not exist.
extern std::optional<QDir> fAppFolder;
extern std::optional<QDir> fSupportFolder;        // "Support" in fAppFolder
extern std::optional<QDir> fHelpFolder;           // "Help Files" in fSupportFolder
extern std::optional<QDir> fResourcesFolder;      // "Resources" in fSupportFolder
extern std::optional<QDir> fWorkingSpacesFolder;  // "Defs" in fResourcesFolder
extern std::optional<QDir> fDataFolder;           // "Data" in fAppFolder
extern std::optional<QDir> fProofFolder;          // "Proof" in fDataFolder
extern std::optional<QDir> fSampleProfilesFolder; // "Sample Profiles" in fAppFolder
// The soft-proof sample: "Test Image/MatrixLarge.jpg" when that file exists, else the folder "Data/Proof".
extern std::optional<QFileInfo> fSoftProofFolderItem;
// The application's preference folder, the scratch folder of file-backed pictures; set at start-up.
extern std::optional<QDir> fVMFolder;
// The main window once start-up has created it.
extern QPointer<QWidget> mMainAppWindow;
// The menu bar of the program mode that start-up made for the main window; windows that show the program's menus
// too (the before/after windows of further displays) show its menus.
extern QPointer<QMenuBar> fMbar;
extern bool AppDialogExists;
// The assistant is the running workflow (true from start-up on).
extern bool fIsWizard;

// The single-instance mutex "Pelwin", held from start-up to DoQuit.
extern std::unique_ptr<framework::NamedMutex> fMutex;
extern bool fMutexEntered;
// Set when DoQuit begins; a second DoQuit then does nothing.
extern bool fQuitting;

// A one-click calibration request handed over by the sibling utility at start-up: where its file was, the user
// name of the display to calibrate (empty: no request) and whether the profile name is to be asked.
extern std::optional<QFileInfo> fOneClickCalibrationFile;
extern QString fOneClickCalibrationDisplayName;
extern bool fOneClickCalibrationPromptForName;

// The place of each backlight type in the backlight popup menus; -1 until IndexBacklightPopupsInit.
extern int64_t fIndexWideLED, fIndexStandardLED, fIndexGeneral, fIndexGBLED, fIndexHighBrightness, fIndexOLED,
    fIndexMiniLED;
// Wide-gamut LED 0, standard LED 1, general 2, GB-LED 3, high brightness 4, OLED 5, mini-LED 6.
void IndexBacklightPopupsInit();

// The answers of the last alert or text prompt: cancelled, and the don't-show-again box's state.
extern bool fUserCancel;
extern bool fDSA;

// Sounds the system alert.
void DoBeep();
// The background colour of the self-painted windows: RGB(47,47,47).
QColor GetCustomBackColor();
// The program's icon at 64 x 64 for alerts, prompts and the soft-proof window: the application's window icon, else
// the shipped one.
QImage GetVireoIcon();
// Locates the folders beside the application, creating none (only "MatrixLarge.jpg" is tested for existence).
void FoldersInit();
// The folder of the program's shipped resources (the chart pictures of the gamut page), kept while it exists.
QDir resourcesFolder();
// True when the program mode allows one-click calibration and start-up took over a request for a display.
bool IsOneClickCalibration();

// Opens an address outside the program (a web page, a mail, a folder in the desktop's file browser) through the
// desktop services, never a shell. False when nothing could open it.
bool OpenURL(const QUrl& url);
// Tests record the addresses instead of opening them (an empty function removes the hook).
using OpenUrlHook = std::function<bool(const QUrl& url)>;
OpenUrlHook SetOpenUrlHook(OpenUrlHook hook);

// Whether the Control key is held down right now (the keyboard's state, not a queued key event).
bool ControlKeyDown();
// Tests answer the keyboard-state question instead of the real keyboard (an empty function removes the hook).
using ControlKeyHook = std::function<bool()>;
ControlKeyHook SetControlKeyHook(ControlKeyHook hook);

} // namespace App
