#pragma once

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class IntroLog;

// The application object's services that the global objects and the start-up use: the alert sound, the colours
// and icon of the self-painted windows, the folders found at start-up, the main window, the start-up log and the
// Control-key check that opens the maintenance window.
namespace App {

// The start-up log (memory mode, empty template, no file); lives until the process ends.
extern std::unique_ptr<IntroLog> Logger;
// The folders beside the application, unset before FoldersInit. A folder named here need not exist.
extern std::optional<QDir> fAppFolder;
// "Help Files" in the folder "Support" of fAppFolder.
extern std::optional<QDir> fHelpFolder;
// The soft-proof sample: "Test Image/MatrixLarge.jpg" when that file exists, else the folder "Data/Proof".
extern std::optional<QFileInfo> fSoftProofFolderItem;
// The main window once start-up has created it.
extern QPointer<QWidget> mMainAppWindow;

// Sounds the system alert.
void DoBeep();
// The background colour of the self-painted windows: RGB(47,47,47).
QColor GetCustomBackColor();
// The application's icon.
QImage GetVireoIcon();
// Locates the folders beside the application (help and soft-proof samples).
void FoldersInit();
// True when a one-click calibration was handed over at start; no such hand-off exists yet.
bool IsOneClickCalibration();

// When the Control key is held down right now, sounds the alert and runs the maintenance window modally.
void CheckStartupKey();

// Opens an address outside the program (a web page, a mail, a folder in the desktop's file browser) through the
// desktop services, never a shell. False when nothing could open it.
bool OpenURL(const QUrl& url);
// Tests record the addresses instead of opening them (an empty function removes the hook).
using OpenUrlHook = std::function<bool(const QUrl& url)>;
OpenUrlHook SetOpenUrlHook(OpenUrlHook hook);

// Tests answer the keyboard-state question instead of the real keyboard (an empty function removes the hook).
using ControlKeyHook = std::function<bool()>;
ControlKeyHook SetControlKeyHook(ControlKeyHook hook);

} // namespace App
