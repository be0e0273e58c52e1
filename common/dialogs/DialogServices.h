#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

class Preferences;
class QWidget;

// What the shared windows need from the program that shows them. The shared windows live below the programs, so
// each program installs its own services at start-up; until then the defaults below serve (no preference store,
// English captions, the main screen, nothing leaves the machine).
namespace DialogServices {

// The captions and messages of the shared windows, in the program's language.
struct Texts {
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancel");
    QString next = QStringLiteral("Next");
    QString back = QStringLiteral("Back");
    QString help = QStringLiteral("Help");
    QString dontShowAgain = QStringLiteral("Don't show again");
    QString update = QStringLiteral("Update");
    QString getHelp = QStringLiteral("Get Online Help");
    QString noHelpAvailable = QStringLiteral("Sorry, no information available.");
    QString netbookControls = QStringLiteral("Tablet/Netbook Controls");
};

struct Services {
    // The application preference store; none while the program has not made it.
    std::function<Preferences*()> preferences;
    // The application's name, one blank and its version: the title of every shared window.
    std::function<QString()> windowTitle;
    // The application icon (shown at 64 x 64).
    std::function<QImage()> icon;
    // Places a window on the display with that id (0 = the main display) by placement mode.
    std::function<void(QWidget* window, uint32_t displayId, int64_t mode)> placeWindow;
    // The id of the display being worked on (0 when there is none).
    std::function<uint32_t()> currentDisplay;
    // Whether a report may leave the machine (the user agreed to sharing).
    std::function<bool()> sharingAllowed;
    // Opens an address outside the program; false when nothing could open it.
    std::function<bool(const QUrl& url)> openUrl;
    // The program's shared key handling (Return/Enter/Escape); true when a button was pushed.
    std::function<bool(QWidget* window, const QString& key)> processKeyDown;
    // True once the application has begun to quit.
    std::function<bool()> quitting;
    // The program's main window once it has been created; none before.
    std::function<QWidget*()> mainWindow;
    // Fixed texts, or a provider that gives them in the program's current language at each use (it wins).
    Texts texts;
    std::function<Texts()> textsProvider;
};

// The installed services; Install replaces them all and returns the previous set.
const Services& Current();
Services Install(Services services);

// Accessors that apply the defaults of missing services.
Preferences* Prefs();
QString WindowTitle();
QImage Icon();
void PlaceWindow(QWidget* window, uint32_t displayId, int64_t mode);
// Places an alert (a message box, question or error window) sized as it will show: it goes over the window it belongs
// to, the modal window in front, else the active window, else the main window, when that window is shown on the
// alert's display (any display for id 0), and else in the middle of the display. The corner modes (2, 3) keep their
// corner over a window that covers its display, so that a measuring window's middle stays free for the sensor; the
// other modes (0, 4, 5, 7) place it as PlaceWindow does.
void PlaceAlert(QWidget* alert, uint32_t displayId, int64_t mode);
// The window an alert belongs to (see PlaceAlert); none when no such window is shown.
QWidget* AlertOwner(const QWidget* alert);
uint32_t CurrentDisplay();
bool SharingAllowed();
// Through the program's opener; without one with the desktop's (ProgramShell::OpenWithDesktop).
bool OpenUrl(const QUrl& url);
bool ProcessKeyDown(QWidget* window, const QString& key);
bool Quitting();
QWidget* MainWindow();
Texts Text();

// The background colour of the self-painted windows: RGB 47, 47, 47.
QColor GetCustomBackColor();
// Gives a self-painted window (or a control on it) that background colour in its palette as well, so that what the
// style draws against the ground (a check box, a radio button, the focus mark) stands out from the ground painted.
void UseCustomBackColor(QWidget* widget);
// The colour of the plain texts on that background: RGB 154, 154, 154 (black would not stand out from it).
QColor GetCustomTextColor();

} // namespace DialogServices
