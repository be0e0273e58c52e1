#include "common/network/HttpClient.h"

#include "common/network/CurlTransfer.h"
#include "platform/modules/ModuleLoader.h"

#include <QFile>

#include <atomic>

namespace network {

namespace {

// Set by tests alone (AllowLoopbackHttpForTests).
std::atomic<bool> gLoopbackHttpAllowed{false};

} // namespace

// What the transfer callbacks of one request work on.
struct HttpClient::Transfer {
    HttpClient* client = nullptr;
    QByteArray body;
    QFile* file = nullptr;
    int64_t written = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool aborted = false;

    size_t Write(const char* data, size_t bytes) {
        if (written + int64_t(bytes) > client->mMaxBodySize) {
            tooLarge = true;
            return 0; // ends the transfer
        }
        if (file) {
            if (file->write(data, qint64(bytes)) != qint64(bytes)) {
                writeFailed = true;
                return 0;
            }
        } else {
            body.append(data, qsizetype(bytes));
        }
        written += int64_t(bytes);
        return bytes;
    }

    bool Progress(int64_t received, int64_t total) {
        if (client->mAbort || (client->mProgress && received > 0 && !client->mProgress(received, total))) {
            aborted = true;
            return false;
        }
        return true;
    }
};

HttpClient::HttpClient() = default;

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
    const auto* curl = modules::Load<transfer::CurlTransfer>(&why);
    if (!curl) {
        response.error = why;
        return response;
    }
    transfer.client = this;
    transfer::Request request;
    request.address = url.toEncoded();
    request.connectTimeout = mConnectTimeout;
    request.timeout = mTimeout;
    request.maxBodySize = mMaxBodySize;
    request.caFile = QFile::encodeName(mCaFile);
    // The loopback server is reached directly, whatever proxy the environment names.
    request.direct = url.host() == QLatin1String("127.0.0.1");
    request.fields = fields;
    request.write = [&transfer](const char* data, size_t bytes) { return transfer.Write(data, bytes); };
    request.progress = [&transfer](int64_t received, int64_t total) { return transfer.Progress(received, total); };

    const transfer::Outcome outcome = curl->perform(request);
    response.body = std::move(transfer.body);
    if (outcome.completed) {
        response.status = outcome.status;
        return response;
    }
    // A transfer that did not complete gives no status its caller could trust.
    response.status = 0;
    response.aborted = transfer.aborted;
    response.timedOut = outcome.timedOut;
    if (transfer.aborted)
        response.error = QStringLiteral("aborted");
    else if (transfer.tooLarge || outcome.bodyTooLarge)
        response.error = QStringLiteral("the reply is larger than %1 bytes").arg(mMaxBodySize);
    else if (transfer.writeFailed)
        response.error = QStringLiteral("the reply could not be written");
    else
        response.error = outcome.error;
    return response;
}

} // namespace network
