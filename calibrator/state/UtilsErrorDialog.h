#pragma once

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <functional>

// The error dialog, the welcome page and the program mode: the functions of Utils that need the global objects.
namespace Utils {

// Shows the error dialog modally and returns when the user has closed it. With a code: the message, the place
// reduced to its last "/"-separated part followed by a blank and name, and the code in decimal and upper-case
// hexadecimal ("99 (0x63)"). With code 0: the message alone, without the Help button. The flag is not read. The
// dialog is placed by the mode on the current display (the main display without one). The dialog is the window
// side's (SetErrorWindow); until it is set the message goes to the plain message box.
void DisplayError(const QString& message, int64_t code, const QString& where, const QString& name, bool flag,
                  int64_t placement);
// The window that shows an error modally: the message, code, place, name and placement mode of DisplayError. The
// program sets it first thing (the dialog lives in a library built on this one). Returns the previous one.
using ErrorWindow = std::function<void(const QString& message, int64_t code, const QString& where, const QString& name,
                                       int64_t placement)>;
ErrorWindow SetErrorWindow(ErrorWindow window);
// DisplayError with placement mode 6.
void DisplayStrError(const QString& message, int64_t code, const QString& where, const QString& name, bool flag);

// The place as the error dialog shows it: everything up to and including the last "/" dropped.
QString ErrorPlace(const QString& where);

// Shows the welcome window with the page of that name from the help folder's language folder, unless the help
// folder is unset, the page is missing or a folder, or the user asked not to see it again.
void DisplayWelcomeWagon(const QString& page);

// The window that shows a welcome page modally and returns when the user closed it. The program sets it at start-up
// (the window lives in a library built on this one); until then no welcome page is shown. Returns the previous one.
using WelcomeWindow = std::function<void(const QFileInfo& page)>;
WelcomeWindow SetWelcomeWindow(WelcomeWindow window);

// The program mode (preference "programMode", read afresh): 2 large, 1 medium, other values small.
int64_t AppFlavor();

} // namespace Utils
