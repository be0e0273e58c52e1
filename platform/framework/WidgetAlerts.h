#pragma once

namespace framework {

// The toolkit's side of the plain message boxes and of the alert sound (MessageBox.h): a modal QMessageBox with the
// box's icon and title, and the application's beep. The program's application object installs them; a test that
// looks at the boxes themselves installs them too.
void UseWidgetAlerts();

} // namespace framework
