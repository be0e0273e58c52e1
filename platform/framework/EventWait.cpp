#include "platform/framework/EventWait.h"

#include "platform/framework/Clock.h"

#include <QCoreApplication>
#include <QThread>

namespace framework {

void AllowEventsFor(int64_t ticks) {
    const QCoreApplication* app = QCoreApplication::instance();
    CurrentClock()->Pass(static_cast<double>(ticks), app && QThread::currentThread() == app->thread());
}

} // namespace framework
