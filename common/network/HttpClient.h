#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The one HTTP client of both programs: every request, GET or POST, goes through it.
//
// Only https addresses with a host are fetched, with the server's certificate and host name checked against the
// system's trusted authorities (or an extra authority file given with SetCaFile). Plain http is refused, except
// for the loopback address 127.0.0.1 once a test has called AllowLoopbackHttpForTests (its local servers listen
// there); the programs never call it. Redirects are not followed, and a reply body larger than the set maximum ends
// the transfer as a failure.
namespace network {

struct HttpResponse {
    int64_t status = 0;   // the HTTP status of the reply; 0 when no reply came
    QByteArray body;      // the reply body (empty when it went to a file)
    QString error;        // empty when the transfer completed; otherwise what went wrong
    bool aborted = false; // Abort or the progress callback ended the transfer
    bool timedOut = false;

    bool Completed() const { return error.isEmpty(); }
};

// One part of a multipart/form-data body.
struct MultipartField {
    QString name;
    QByteArray data;
    QString fileName;    // when not empty, the part is sent as a file of this name
    QString contentType; // when not empty, the part's content type
};

class HttpClient {
public:
    // Called during a transfer with the bytes received so far and the announced total (0 when unknown); a false
    // answer aborts the transfer. Runs on the thread that runs the request.
    using ProgressCallback = std::function<bool(int64_t received, int64_t total)>;

    static constexpr int64_t kDefaultMaxBodySize = 32 * 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Seconds allowed for making the connection (default 10) and for the whole transfer (default 0: no limit).
    void SetConnectTimeout(int seconds) { mConnectTimeout = seconds; }
    void SetTimeout(int seconds) { mTimeout = seconds; }
    void SetProgressCallback(ProgressCallback callback) { mProgress = std::move(callback); }
    // An extra certificate-authority file (PEM) to trust besides the system's; empty for the system's alone.
    void SetCaFile(const QString& path) { mCaFile = path; }
    void SetMaxBodySize(int64_t bytes) { mMaxBodySize = bytes; }

    HttpResponse Get(const QUrl& url);
    // Writes the reply body to the file at path (created or truncated); on failure the file holds what came.
    HttpResponse GetToFile(const QUrl& url, const QString& path);
    HttpResponse PostMultipart(const QUrl& url, const std::vector<MultipartField>& fields);

    // Ends the running transfer soon (from any thread); it answers with aborted set. Also refuses the next
    // request of this client until ResetAbort.
    void Abort() { mAbort = true; }
    void ResetAbort() { mAbort = false; }

    // Whether an address may be requested: https with a host (or http on 127.0.0.1 while tests allow it). When not,
    // why is set.
    static bool IsAllowedUrl(const QUrl& url, QString* why = nullptr);

    // For tests only: while allowed, plain http to 127.0.0.1 is requested too. Off unless a test turns it on.
    static void AllowLoopbackHttpForTests(bool allow);

private:
    struct Transfer;
    HttpResponse Run(const QUrl& url, Transfer& transfer, const std::vector<MultipartField>* fields);

    int mConnectTimeout = 10;
    int mTimeout = 0;
    int64_t mMaxBodySize = kDefaultMaxBodySize;
    QString mCaFile;
    ProgressCallback mProgress;
    std::atomic<bool> mAbort{false};
};

} // namespace network
