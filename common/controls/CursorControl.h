#pragma once

#include <functional>

// Hiding and showing the mouse cursor over the measurement patches. The program installs its own cursor
// handling (with its lock); until then the cursor is hidden with an application-wide blank cursor.
namespace CursorControl {

// Hides the cursor; releaseLock is handed to the program's handling.
void CursorHide(bool releaseLock = false);
// Shows the cursor again when it was hidden; lockShown is handed to the program's handling.
void CursorShow(bool lockShown = false);
// True while the default handling keeps the cursor hidden.
bool Hidden();

using Handler = std::function<void(bool flag)>;
// Installs the program's handling (empty functions restore the default).
void SetHandlers(Handler hide, Handler show);

} // namespace CursorControl
