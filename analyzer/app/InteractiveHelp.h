#pragma once

#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>

class HelpPageView;
class QWidget;

// The analysis program's help: whole-topic pages in the help viewer window, and interactive help for the window or
// the help-aware control under the pointer in the viewer docked in the main window. The files are looked up again
// at every request (App::fMyHelp / <language> / "Interactive"); without one the blank page "Blank.htm" of
// App::fMyHelp is shown. With the Control key held, a hint window names the file looked for.
namespace Utils {

// Opens App::fHelpFolder / <language> / name in the help viewer window, or says that it cannot be found.
void DisplayHelpFile(const QString& name);
// The interactive help file of a control of a window (the window's own folder first, then the shared one).
std::optional<QFileInfo> GetControlHelpFile(const QString& windowName, const QString& controlName);
// The path of the file in the window's own folder, whether it exists or not: the hint names it.
QString GetControlHelpPath(const QString& windowName, const QString& controlName);

} // namespace Utils

namespace InteractiveHelp {

// The viewer interactive help is loaded into; the help-aware controls report to this module from now on.
void Init(HelpPageView* viewer);
HelpPageView* Viewer();
// The help of a control, looked up under the class name of its window and the control's help name.
void DisplayControlHelp(const QWidget* window, const QWidget* control);
// The help of a window or page, its name serving as both the folder and the file name.
void DisplayWizardPageHelp(const QString& name);
// Loads "Blank.htm" of App::fMyHelp when it exists; otherwise the viewer keeps what it shows.
void SetToBlank();
// Shows the text in the hint window (1024 x 50, bottom-left corner of the display under test) while the Control
// key is held; otherwise nothing.
void ShowHelpHint(const QString& text);

// The Control key's state as the hint reads it; tests install their own (an empty function restores the
// keyboard's).
using ControlKeyQuery = std::function<bool()>;
ControlKeyQuery SetControlKeyQuery(ControlKeyQuery query);
// The hint window, once one was shown.
QWidget* HintWindow();

} // namespace InteractiveHelp
