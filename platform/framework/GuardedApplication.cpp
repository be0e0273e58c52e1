#include "platform/framework/GuardedApplication.h"

#include "platform/framework/PlainTextLabels.h"
#include "platform/framework/WidgetAlerts.h"

namespace framework {

GuardedApplication::GuardedApplication(int& argc, char** argv, ErrorHandler handler)
    : QApplication(argc, argv), mHandler(handler) {
    InstallPlainTextLabels(*this);
    UseWidgetAlerts();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        mHandler(&error);
    } catch (...) {
        mHandler(nullptr);
    }
    return true;
}

} // namespace framework
