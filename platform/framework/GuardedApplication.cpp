#include "platform/framework/GuardedApplication.h"

#include "platform/framework/PlainTextLabels.h"

namespace framework {

GuardedApplication::GuardedApplication(int& argc, char** argv, ErrorHandler handler)
    : QApplication(argc, argv), mHandler(handler) {
    InstallPlainTextLabels(*this);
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
