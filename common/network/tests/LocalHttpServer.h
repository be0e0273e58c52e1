#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 for tests, run on its own thread so that the code under test may block in
// a request. Each request gets the reply set for its target (path and query, e.g. "/users/x.php?0"), 404 when none
// is set; the connection is closed after each reply. With a certificate and key it speaks TLS (https).
class LocalHttpServer : public QThread {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        int delayMs = 0;         // wait this long before replying
        QByteArray extraHeaders; // whole header lines, each ending in "\r\n"
    };
    struct Request {
        QByteArray method;
        QByteArray target;
        QByteArray headers;
        QByteArray body;
    };

    static Reply Answer(int status, const QByteArray& body, int delayMs = 0, const QByteArray& extraHeaders = {}) {
        return Reply{status, body, delayMs, extraHeaders};
    }

    LocalHttpServer();
    LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key);
    ~LocalHttpServer() override;

    bool IsListening() const { return mPort != 0; }
    quint16 Port() const { return mPort; }
    // "http://127.0.0.1:<port>/" (or https).
    QString BaseUrl() const;

    void SetReply(const QByteArray& target, const Reply& reply);
    QList<Request> Requests() const;
    int RequestCount(const QByteArray& target) const;

protected:
    void run() override;

private:
    void Start();
    Reply ReplyFor(const QByteArray& target) const;
    void Record(const Request& request);

    friend class LocalHttpConnection;

    bool mTls = false;
    QByteArray mCertificatePem;
    QByteArray mKeyPem;
    std::atomic<quint16> mPort{0};
    std::atomic<bool> mStartDone{false};
    std::atomic<bool> mEnded{false};
    mutable QMutex mMutex;
    QHash<QByteArray, Reply> mReplies;
    QList<Request> mRequests;
};

// Makes the application object the server threads need, when the test program has none.
void EnsureApplication();

// A self-signed certificate for the address 127.0.0.1 and its private key, made afresh (for TLS tests).
bool MakeLoopbackCertificate(QSslCertificate& certificate, QSslKey& key);

} // namespace testsupport
