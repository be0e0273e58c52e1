#pragma once

#include <QFileInfo>
#include <QString>

#include <optional>

class HelpPageView;
class HelpPane;
class HelpViewerWindow;
class QWidget;

// The interactive help: the short page of the wizard page shown, or of the help-aware control under the pointer,
// in the help strip of the main window. The file is looked up again at every request ("Help Files"/<language>/
// "Interactive"); when there is none the blank page "Blank.htm" of the help folder is shown. It can be switched
// off (the full-screen proof view does so) and shows control help only while the main window is active.
namespace InteractiveHelp {

void Enable();
void Disable();
bool IsEnabled();

// Binds the module to the main window's help strip: widens the window to show it, makes the strip's viewer the
// one pages go to, creates the separate help window hidden, puts back the blank page or the last file found, and
// has the help-aware controls report to it. Undock lets go of that window again (when the window goes away).
void Dock(HelpPane* pane);
void Undock(HelpPane* pane);

// The page help of a wizard page, given by the page's help file name; page help is served whatever window is
// active.
void DisplayWizardPageHelp(const QString& pageHelpFileName);
// The help of a control on the page: its help name as a text, or the control itself with its control-set index
// and, for the extended help, "_Ampla" appended. The page's own folder is looked at first, then the shared files
// of "Interactive"; a control with neither shows the blank page.
void DisplayControlHelp(const QString& pageHelpFileName, const QString& controlHelpName);
void DisplayControlHelp(const QString& pageHelpFileName, const QWidget* control, bool extended);
// Loads the blank page and marks the viewer as blank.
void SetToBlank();
// The diagnostic line of every request; this program shows and keeps nothing of it.
void ShowHelpHint(const QString& line);

// The module's state, as the help strip and the tests read it.
HelpPageView* Viewer();
std::optional<QFileInfo> CurrentFile();
bool IsBlank();
HelpViewerWindow* SeparateWindow();
// Back to the state at start: on, no viewer, no file, not blank.
void Reset();

} // namespace InteractiveHelp
