#include "calibrator/network/windows/DownloadProgress.h"

#include "common/dialogs/Progress.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QPointer>

#include <memory>

namespace {

// One transfer with a window. The socket is known only until the transfer has ended, so that a Cancel pushed
// after the end (the window closes a moment later, on the main thread) never reaches a socket that is gone.
struct Transfer {
    QMutex mutex;
    HTTPSock* socket = nullptr;
    QPointer<Progress> window; // main thread only
};

QMutex gMutex;
QHash<HTTPSock*, std::shared_ptr<Transfer>> gTransfers;

void OnMainThread(std::function<void()> work) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void Report(HTTPSock& socket, int64_t received, int64_t total, bool ended) {
    std::shared_ptr<Transfer> transfer;
    {
        QMutexLocker lock(&gMutex);
        transfer = ended ? gTransfers.take(&socket) : gTransfers.value(&socket);
        if (!transfer && !ended) {
            transfer = std::make_shared<Transfer>();
            transfer->socket = &socket;
            gTransfers.insert(&socket, transfer);
        }
    }
    if (!transfer)
        return;
    if (ended) {
        {
            QMutexLocker lock(&transfer->mutex);
            transfer->socket = nullptr;
        }
        OnMainThread([transfer] {
            if (transfer->window)
                transfer->window->close();
        });
        return;
    }
    OnMainThread([transfer, received, total] {
        if (!transfer->window) {
            auto* window = new Progress;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->SetSocket([transfer] {
                QMutexLocker lock(&transfer->mutex);
                if (transfer->socket)
                    transfer->socket->Close();
            });
            transfer->window = window;
        }
        transfer->window->SetValue(received, total);
    });
}

} // namespace

namespace DownloadProgress {

HTTPSock::ProgressHook Install() { return HTTPSock::SetProgressHook(&Report); }

} // namespace DownloadProgress
