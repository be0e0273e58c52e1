#include "plugins/lutrix/LutrixCallback.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <mutex>

namespace lutrix {

namespace {

Q_LOGGING_CATEGORY(lcLutrix, "tamsin.lutrix")

std::mutex gMutex;
std::shared_ptr<RB_Access> gObject;

bool OnMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

} // namespace

void SetCallbackObject(std::shared_ptr<RB_Access> object) {
    std::lock_guard lock(gMutex);
    gObject = std::move(object);
}

std::shared_ptr<RB_Access> CallbackObject() {
    std::lock_guard lock(gMutex);
    return gObject;
}

void ReportStrError(int64_t textId, int64_t code, const QString& place, int64_t number) {
    // Taken out of the lock: the dialog is modal and its event loop may call back into the plug-in.
    const std::shared_ptr<RB_Access> object = CallbackObject();
    if (!object || !OnMainThread()) {
        qCWarning(lcLutrix) << "error text" << textId << "code" << code << "at" << place << number;
        return;
    }
    object->DisplayStrError_(textId, code, place, number, 0, 0);
}

} // namespace lutrix
