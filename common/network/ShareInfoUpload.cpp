// The compression and upload half of ShareInfo: the zip archive of a report and its transfers.
#include "common/network/ShareInfo.h"

#include "common/network/HttpClient.h"
#include "common/network/NetworkSettings.h"
#include "platform/files/CappedRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <minizip/zip.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ShareInfo {

namespace {

// Reports are small; an archive or report past this is not sent.
constexpr qint64 kMaxReportBytes = 16 * 1024 * 1024;

QString& CaFile() {
    static QString path;
    return path;
}

// One transfer of one archive: the archive's bytes, read when the transfer is made, and the client that posts
// them as the form part "Report".
class UploadCURL {
public:
    UploadCURL(const QFileInfo& archive, const QUrl& address, QByteArray bytes)
        : mSrcFile(archive), mURL(address), mBuf(std::move(bytes)) {
        mClient.SetConnectTimeout(kTransferSeconds);
        mClient.SetTimeout(kTransferSeconds);
        mClient.SetMaxBodySize(kMaxReplyBytes);
        if (!CaFile().isEmpty())
            mClient.SetCaFile(CaFile());
    }

    network::HttpResponse Perform() {
        return mClient.PostMultipart(mURL, {{QStringLiteral("Report"), mBuf, mSrcFile.fileName(), {}}});
    }
    // From any thread: the running transfer ends soon.
    void Cancel() { mClient.Abort(); }
    const QFileInfo& Archive() const { return mSrcFile; }

private:
    QFileInfo mSrcFile;
    QUrl mURL;
    QByteArray mBuf;
    network::HttpClient mClient;
};

// A background upload: its transfer and the thread that performs it, then removes the archive.
struct UploadCURLThread {
    std::shared_ptr<UploadCURL> Sender;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

// The running uploads. One the program never told to stop at its end is stopped here, so that no thread outlives
// its object: joined when it has ended, else let go with what it holds.
struct UploadList : std::vector<std::unique_ptr<UploadCURLThread>> {
    ~UploadList() {
        for (const auto& upload : *this) {
            upload->Sender->Cancel();
            if (upload->done->load())
                upload->thread.join();
            else
                upload->thread.detach();
        }
    }
};
UploadList mRunningUploads;

std::function<void()>& FailureNotice() {
    static std::function<void()> notice;
    return notice;
}

// A background transfer failed when the server never took the report: no reply, or one that is no success. A
// transfer the program stopped (its quit) is no failure to tell of.
bool UploadFailed(const network::HttpResponse& response) {
    if (response.aborted)
        return false;
    return !response.Completed() || response.status < 200 || response.status > 299;
}

// Joins and releases the uploads that have ended.
void ReleaseFinished() {
    for (auto it = mRunningUploads.begin(); it != mRunningUploads.end();) {
        if ((*it)->done->load()) {
            (*it)->thread.join();
            it = mRunningUploads.erase(it);
        } else {
            ++it;
        }
    }
}

void StartUpload(std::shared_ptr<UploadCURL> sender) {
    auto upload = std::make_unique<UploadCURLThread>();
    upload->Sender = sender;
    // The thread owns what it touches: its transfer and its flag, shared with the list.
    upload->thread = std::thread([sender, done = upload->done] {
        const bool failed = UploadFailed(sender->Perform());
        QFile::remove(sender->Archive().filePath());
        done->store(true);
        // The main thread releases it as soon as it serves events, and tells of a failed transfer.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [failed] {
                    ReleaseFinished();
                    if (failed && FailureNotice())
                        FailureNotice()();
                },
                Qt::QueuedConnection);
    });
    mRunningUploads.push_back(std::move(upload));
}

} // namespace

void SetCaFile(const QString& path) { CaFile() = path; }

void SetUploadFailedNotice(std::function<void()> notice) { FailureNotice() = std::move(notice); }

std::optional<QFileInfo> CompressXML(const QFileInfo& report) {
    const std::optional<QByteArray> bytes = files::ReadCapped(report.filePath(), kMaxReportBytes);
    if (!bytes)
        return std::nullopt;
    const QDateTime now = QDateTime::currentDateTime();
    const QString entryName = CreateUniqueName(QStringLiteral("xml"), now);
    const QFileInfo archive(report.dir().filePath(CreateUniqueName(QStringLiteral("zip"), now)));
    QFile::remove(archive.filePath());
    zipFile zip = zipOpen64(QFile::encodeName(archive.filePath()).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("ShareInfo.CompressXML: the archive cannot be made");
    zip_fileinfo info{};
    info.tmz_date.tm_sec = uInt(now.time().second());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_mday = uInt(now.date().day());
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_year = uInt(now.date().year());
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = 0;
    const QByteArray name = entryName.toUtf8();
    bool ok = zipOpenNewFileInZip3_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, "comressed xml report",
                                      Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, bytes->constData(), unsigned(bytes->size())) == ZIP_OK;
    ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok) {
        QFile::remove(archive.filePath());
        throw std::runtime_error("ShareInfo.CompressXML: the archive cannot be written");
    }
    return archive;
}

QString SendXML(const std::optional<QFileInfo>& report, bool error) {
    std::optional<QFileInfo> archive;
    try {
        ReleaseFinished();
        const QUrl address = network::NetworkSettings::Address(network::NetworkSettings::ReportServer(),
                                                               error ? network::NetworkSettings::ErrorReportPath()
                                                                     : network::NetworkSettings::UsageReportPath());
        if (!report)
            return {};
        archive = CompressXML(*report);
        if (!archive)
            return {};
        std::optional<QByteArray> bytes = files::ReadCapped(archive->filePath(), kMaxReportBytes);
        if (!bytes) {
            QFile::remove(archive->filePath());
            return {};
        }
        auto sender = std::make_shared<UploadCURL>(*archive, address, std::move(*bytes));
        if (!error) {
            StartUpload(std::move(sender));
            return {};
        }
        const network::HttpResponse response = sender->Perform();
        QFile::remove(archive->filePath());
        // Only a success is a reply: an error page is never read as the address of a help page.
        if (!response.Completed() || response.status < 200 || response.status > 299)
            return {};
        return QString::fromUtf8(response.body).trimmed();
    } catch (...) {
        // DebugBuild: ShareInfo.SendXML-Unhandled Exception; the archive made goes with it.
        if (archive)
            QFile::remove(archive->filePath());
        return {};
    }
}

void CleanUpThreads(int timeLimitMs) {
    for (const auto& upload : mRunningUploads)
        upload->Sender->Cancel();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeLimitMs, 0));
    const auto allDone = [] {
        for (const auto& upload : mRunningUploads)
            if (!upload->done->load())
                return false;
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(10);
    ReleaseFinished();
    // A transfer that did not end in time holds only its own objects: it is let go rather than waited for.
    for (auto& upload : mRunningUploads)
        upload->thread.detach();
    mRunningUploads.clear();
}

int RunningUploads() { return int(mRunningUploads.size()); }

} // namespace ShareInfo
