#include "common/records/MonitorListUpdater.h"

#include "common/network/NetworkSettings.h"
#include "common/records/MonitorList.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/TickCount.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace {

const QString kPrefix = QStringLiteral("MonitorListUpdater.DownloadMonitorList-");

QString Address(const QString& path) {
    return network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(), path)
        .toString(QUrl::FullyEncoded);
}

} // namespace

MonitorListUpdater::MonitorListUpdater(std::function<void(bool replaced)> whenDone, const QString& announcement)
    : mWhenDone(std::move(whenDone)), mAnnouncement(announcement) {}

MonitorListUpdater::~MonitorListUpdater() {
    Abort();
    wait();
    // wait() orders the thread's end inside QtCore, where ThreadSanitizer sees no order; the flag the thread sets last
    // orders it where it can, before the members the thread used go.
    (void)mEnded.load(std::memory_order_acquire);
}

void MonitorListUpdater::Abort() { mSocket.Close(); }

void MonitorListUpdater::run() {
    // Nothing may leave the thread: whatever fails ends the download with the list as it was.
    try {
        mReplaced = DownloadMonitorList();
    } catch (const std::exception& e) {
        MonitorList::DebugMsgBox(kPrefix + QStringLiteral("failed: ") + QString::fromUtf8(e.what()));
        mReplaced = false;
    }
    if (mWhenDone)
        mWhenDone(mReplaced);
    mEnded.store(true, std::memory_order_release);
}

bool MonitorListUpdater::Transfer(const QString& address, const QString& filePath) {
    std::mutex mutex;
    std::condition_variable signal;
    bool ended = false;
    bool replied = false;
    // The watch's start, taken before the request can leave: a transfer's time counts from before it began, however
    // late this thread runs again once the transfer thread is started.
    const double start = Utils::TickCountD();
    // The socket's own limit only backs the watch below up.
    std::thread transfer([&] {
        bool got = false;
        try {
            got = mSocket.Get(address, filePath, kTransferSeconds + kBackstopSeconds);
        } catch (const std::exception& e) {
            MonitorList::DebugMsgBox(kPrefix + QStringLiteral("transfer failed: ") + QString::fromUtf8(e.what()));
        }
        {
            std::lock_guard lock(mutex);
            replied = got;
            ended = true;
        }
        signal.notify_all();
    });
    // Looked at once a second on the program's clock: a transfer still running 20 seconds after its start is
    // closed. The end of the transfer is noticed at once.
    bool inTime = true;
    {
        std::unique_lock lock(mutex);
        while (!signal.wait_for(lock, std::chrono::seconds(1), [&] { return ended; })) {
            if (Utils::TickCountD() - start > kTransferSeconds * 60.0) {
                inTime = false;
                mSocket.Close();
                break;
            }
        }
    }
    transfer.join();
    return inTime && (replied || !mSocket.TimedOut());
}

bool MonitorListUpdater::DownloadMonitorList() {
    QString reply = mAnnouncement;
    if (reply.isEmpty()) {
        mSocket.SetMaxBodySize(MonitorList::kMaxAnnouncementBytes);
        reply = mSocket.Get(Address(network::NetworkSettings::MonitorListVersionPath()), 5);
        if (mSocket.GetStatus() != 200) {
            MonitorList::DebugMsgBox(kPrefix + QStringLiteral("HTTPSock.Get (filesize) Failed ") +
                                     QString::number(mSocket.GetStatus()));
            return false;
        }
    }
    // The announcement: the published list's MD5 digest, "-", its size in bytes. Without both nothing fetched
    // could be checked, so nothing is fetched.
    const QString digest = reply.section(QLatin1Char('-'), 0, 0).trimmed().toLower();
    bool sizeOk = false;
    const qint64 size = reply.section(QLatin1Char('-'), 1, 1).trimmed().toLongLong(&sizeOk);
    static const QRegularExpression digestForm(QStringLiteral("^[0-9a-f]{32}$"));
    if (!digestForm.match(digest).hasMatch() || !sizeOk || size <= 0 || size > MonitorList::kMaxListFileSize) {
        MonitorList::DebugMsgBox(kPrefix + QStringLiteral("unusable announcement ") + reply.left(80));
        return false;
    }
    mSocket.mShowProgress = size > kProgressThreshold;

    const QDir folder = MonitorList::ListFolder();
    const QString listPath = folder.filePath(QStringLiteral("spectrum"));
    const QString newPath = folder.filePath(QStringLiteral("spectrum-NEW"));
    QFile::remove(newPath);
    // No more is fetched than was announced: a longer reply is not the list, however long it runs.
    mSocket.SetMaxBodySize(size);
    auto discard = [&newPath](const QString& text) {
        QFile::remove(newPath);
        MonitorList::DebugMsgBox(kPrefix + text);
        return false;
    };
    if (!Transfer(Address(network::NetworkSettings::MonitorListPath()), newPath))
        return discard(QStringLiteral("HTTPSock.Get transfer taking too long-ABORT"));
    if (mSocket.GetStatus() != 200)
        return discard(QStringLiteral("HTTPSock.Get (download file) Failed ") + QString::number(mSocket.GetStatus()));

    const std::optional<QByteArray> fetched = files::ReadCapped(newPath, MonitorList::kMaxListFileSize);
    if (!fetched)
        return discard(QStringLiteral("cannot read the downloaded list"));
    const QByteArray& bytes = *fetched;
    if (bytes.size() != size || QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() != digest.toLatin1())
        return discard(QStringLiteral("the downloaded list does not have the announced size and digest"));
    QString why;
    if (!MonitorList::IsReadableList(bytes, &why))
        return discard(QStringLiteral("the downloaded list is not a readable list") +
                       (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
    // The list is replaced whole by the bytes just checked: a reader sees either the old or the new list, never none.
    if (!files::WriteAtomic(listPath, bytes))
        return discard(QStringLiteral("cannot replace the list"));
    QFile::remove(newPath);
    return true;
}
