#include "platform/testsupport/QuitRequest.h"

#include <QCoreApplication>
#include <QTimer>

namespace testsupport {

void TakeBackQuitRequest() {
    // The application loop clears the pending request when it starts and again when it ends; the zero timer ends
    // the loop it starts here at once.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace testsupport
