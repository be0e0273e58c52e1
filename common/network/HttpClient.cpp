#include "common/network/HttpClient.h"

#include <QFile>

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace network {

namespace {

// Set by tests alone (AllowLoopbackHttpForTests).
std::atomic<bool> gLoopbackHttpAllowed{false};

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

// What the curl callbacks of one request work on.
struct HttpClient::Transfer {
    HttpClient* client = nullptr;
    QByteArray body;
    QFile* file = nullptr;
    int64_t written = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool aborted = false;

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (self->written + int64_t(bytes) > self->client->mMaxBodySize) {
            self->tooLarge = true;
            return 0; // ends the transfer
        }
        if (self->file) {
            if (self->file->write(data, qint64(bytes)) != qint64(bytes)) {
                self->writeFailed = true;
                return 0;
            }
        } else {
            self->body.append(data, qsizetype(bytes));
        }
        self->written += int64_t(bytes);
        return bytes;
    }

    static int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        auto* self = static_cast<Transfer*>(user);
        if (self->client->mAbort) {
            self->aborted = true;
            return 1;
        }
        if (self->client->mProgress && received > 0 && !self->client->mProgress(received, total)) {
            self->aborted = true;
            return 1;
        }
        return 0;
    }
};

HttpClient::HttpClient() { InitializeCurlOnce(); }

HttpClient::~HttpClient() = default;

bool HttpClient::IsAllowedUrl(const QUrl& url, QString* why) {
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!url.isValid() || url.host().isEmpty())
        return refuse(QStringLiteral("not a complete address"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1") && gLoopbackHttpAllowed)
        return true;
    return refuse(QStringLiteral("only https addresses are fetched"));
}

void HttpClient::AllowLoopbackHttpForTests(bool allow) { gLoopbackHttpAllowed = allow; }

HttpResponse HttpClient::Get(const QUrl& url) {
    Transfer transfer;
    return Run(url, transfer, nullptr);
}

HttpResponse HttpClient::GetToFile(const QUrl& url, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        HttpResponse response;
        response.error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return response;
    }
    Transfer transfer;
    transfer.file = &file;
    HttpResponse response = Run(url, transfer, nullptr);
    if (!file.flush() && response.Completed())
        response.error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    file.close();
    return response;
}

HttpResponse HttpClient::PostMultipart(const QUrl& url, const std::vector<MultipartField>& fields) {
    Transfer transfer;
    return Run(url, transfer, &fields);
}

HttpResponse HttpClient::Run(const QUrl& url, Transfer& transfer, const std::vector<MultipartField>* fields) {
    HttpResponse response;
    QString why;
    if (!IsAllowedUrl(url, &why)) {
        response.error = QStringLiteral("refused address %1: %2").arg(url.toDisplayString(), why);
        return response;
    }
    if (mAbort) {
        response.aborted = true;
        response.error = QStringLiteral("aborted");
        return response;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = QStringLiteral("the HTTP library could not start a request");
        return response;
    }
    transfer.client = this;
    CURL* h = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(mConnectTimeout > 0 ? mConnectTimeout : 0));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(mTimeout > 0 ? mTimeout : 0));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(mMaxBodySize));
    // The loopback server is reached directly, whatever proxy the environment names.
    if (url.host() == QLatin1String("127.0.0.1"))
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    const QByteArray caFile = QFile::encodeName(mCaFile);
    if (!mCaFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    // An HTTP error status is a reply like any other: the caller reads the status.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 0L);

    std::unique_ptr<curl_mime, MimeDeleter> mime;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    std::vector<QByteArray> keep; // texts curl reads while the request runs
    if (fields) {
        mime.reset(curl_mime_init(h));
        for (const MultipartField& field : *fields) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            keep.push_back(field.name.toUtf8());
            curl_mime_name(part, keep.back().constData());
            curl_mime_data(part, field.data.constData(), size_t(field.data.size()));
            if (!field.fileName.isEmpty()) {
                keep.push_back(field.fileName.toUtf8());
                curl_mime_filename(part, keep.back().constData());
            }
            if (!field.contentType.isEmpty()) {
                keep.push_back(field.contentType.toUtf8());
                curl_mime_type(part, keep.back().constData());
            }
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
        // The body goes at once, without waiting for a "100 Continue".
        headers.reset(curl_slist_append(nullptr, "Expect:"));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.body = std::move(transfer.body);
    if (code == CURLE_OK) {
        response.status = status;
        return response;
    }
    // A transfer that did not complete gives no status its caller could trust.
    response.status = 0;
    response.aborted = transfer.aborted;
    response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (transfer.aborted)
        response.error = QStringLiteral("aborted");
    else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        response.error = QStringLiteral("the reply is larger than %1 bytes").arg(mMaxBodySize);
    else if (transfer.writeFailed)
        response.error = QStringLiteral("the reply could not be written");
    else
        response.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return response;
}

} // namespace network
