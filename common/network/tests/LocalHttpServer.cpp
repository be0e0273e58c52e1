/*
 * Answers scripted HTTP replies from a thread of its own and makes the certificate with which it
 * can speak TLS. Constructing the server starts the thread and waits until run() has tried to
 * listen, so the port is settled when the constructor returns. From then on Serve collects one
 * request per connection, has it recorded, looks up the reply and closes the connection. The
 * replies and the recorded requests are shared between the test and the server's thread, and
 * mMutex guards both.
 */
#include "common/network/tests/LocalHttpServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <array>
#include <functional>
#include <memory>

namespace testsupport {

namespace {

// The default keeps the status line complete for other numbers.
QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Reads one request from a socket and answers it.
void Serve(QTcpSocket* socket, const std::function<LocalHttpServer::Reply(const QByteArray&)>& replyFor,
           const std::function<void(const LocalHttpServer::Request&)>& record) {
    // The handler outlives this function and is copied into the connection, so what it changes
    // between calls lives behind shared pointers, common to all its copies.
    auto buffer = std::make_shared<QByteArray>();
    // One connection carries one request; bytes that arrive after it has been taken are ignored.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto handle = [=] {
        if (*answered)
            return;
        buffer->append(socket->readAll());
        // TCP may deliver the request in pieces. Until the blank line that ends the headers has
        // arrived, the handler returns and waits for the next readyRead.
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        LocalHttpServer::Request request;
        const QByteArray head = buffer->left(headerEnd);
        const QList<QByteArray> lines = head.split('\n');
        // "GET /users/v.php?0 HTTP/1.1" gives "GET" and "/users/v.php?0". value() yields an empty
        // array where a malformed line has too few parts, instead of reading out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        request.headers = head.mid(lines.value(0).size() + 1);
        qsizetype length = 0;
        for (const QByteArray& line : lines) {
            // The name is 15 characters long with its colon. A request without this header keeps
            // length 0 and is complete as soon as its headers are.
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // The 4 stands for the blank line's "\r\n\r\n". With headerEnd at 100 and a length of 20,
        // the handler waits until 124 bytes are there.
        if (buffer->size() - (headerEnd + 4) < length)
            return;
        request.body = buffer->mid(headerEnd + 4, length);
        *answered = true;
        // Recording comes before replying, so a client that has its answer is sure to find its
        // request in Requests().
        record(request);
        const LocalHttpServer::Reply reply = replyFor(request.target);
        // A delayed reply may come due after the client has gone and the socket has deleted
        // itself; the pointer is then null.
        QPointer<QTcpSocket> guarded(socket);
        auto send = [guarded, reply] {
            if (!guarded)
                return;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) +
                             "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                             "\r\nConnection: close\r\n" + reply.extraHeaders + "\r\n" + reply.body;
            guarded->write(out);
            // Closes only after the bytes written above have been sent.
            guarded->disconnectFromHost();
        };
        // A timer is used instead of a sleep, so the thread goes on serving other connections
        // during the delay.
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, socket, send);
        else
            send();
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, handle);
    // Data that arrived before the connection to readyRead was made would not be signalled again,
    // so it is handled here.
    if (socket->bytesAvailable() > 0)
        handle();
}

} // namespace

void EnsureApplication() {
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps referring to argc and argv for its whole life, so they are static
        // like the object itself.
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

LocalHttpServer::LocalHttpServer() { Start(); }

LocalHttpServer::LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key)
    : mTls(true), mCertificatePem(certificate.toPem()), mKeyPem(key.toPem()) {
    Start();
}

LocalHttpServer::~LocalHttpServer() {
    // The thread uses the members of this class, so it has to be finished before they are
    // destroyed.
    quit();
    wait();
    (void)mEnded.load(std::memory_order_acquire);
    // The server's thread read the replies and recorded the requests under the lock, and the thread's end happens
    // inside QtCore, where ThreadSanitizer sees no order: both go under the lock too, after the thread's last use.
    QMutexLocker lock(&mMutex);
    mReplies.clear();
    mRequests.clear();
}

void LocalHttpServer::Start() {
    EnsureApplication();
    start();
    // run() sets the port (or leaves it 0) before it sets mStartDone.
    while (!mStartDone)
        QThread::msleep(5);
}

QString LocalHttpServer::BaseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(mTls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(Port());
}

void LocalHttpServer::SetReply(const QByteArray& target, const Reply& reply) {
    // Replies may be set while the server runs; a second one for the same target replaces the
    // first.
    QMutexLocker lock(&mMutex);
    mReplies.insert(target, reply);
}

QList<LocalHttpServer::Request> LocalHttpServer::Requests() const {
    QMutexLocker lock(&mMutex);
    // The copy is made under the lock, so the caller's list does not change as more requests
    // arrive.
    return mRequests;
}

int LocalHttpServer::RequestCount(const QByteArray& target) const {
    QMutexLocker lock(&mMutex);
    int count = 0;
    for (const Request& request : mRequests)
        count += request.target == target ? 1 : 0;
    return count;
}

LocalHttpServer::Reply LocalHttpServer::ReplyFor(const QByteArray& target) const {
    QMutexLocker lock(&mMutex);
    const auto it = mReplies.constFind(target);
    if (it != mReplies.constEnd())
        return *it;
    Reply missing;
    missing.status = 404;
    missing.body = "not here";
    return missing;
}

void LocalHttpServer::Record(const Request& request) {
    QMutexLocker lock(&mMutex);
    mRequests.append(request);
}

// The server object is made here and not in the constructor, so that it and its sockets belong to
// this thread and are served by its event loop.
void LocalHttpServer::run() {
    std::unique_ptr<QTcpServer> server;
    if (mTls) {
        auto ssl = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(mCertificatePem, QSsl::Pem));
        // The key type must match the key given: MakeLoopbackCertificate makes an elliptic curve
        // key.
        configuration.setPrivateKey(QSslKey(mKeyPem, QSsl::Ec, QSsl::Pem));
        // Clients are not asked for a certificate of their own.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(configuration);
        server = std::move(ssl);
    } else {
        server = std::make_unique<QTcpServer>();
    }
    auto replyFor = [this](const QByteArray& target) { return ReplyFor(target); };
    auto record = [this](const Request& request) { Record(request); };
    QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(), [&] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server->nextPendingConnection())
            Serve(socket, replyFor, record);
    });
    // Port 0 lets the system pick a free port, so several servers can run side by side.
    const bool listening = server->listen(QHostAddress(QHostAddress::LocalHost), 0);
    if (listening)
        mPort = server->serverPort();
    // Set after a failed listen too, or Start() would wait forever; IsListening() then tells the
    // test.
    mStartDone = true;
    if (listening)
        exec();
    server->close();
    // The thread's last touch of this object, read by the destructor after wait(): the thread's end happens inside
    // QtCore, where ThreadSanitizer sees no order, and a server that served nothing took no lock after its start.
    mEnded.store(true, std::memory_order_release);
}

// Builds the certificate with OpenSSL and passes it to Qt as PEM. The two output arguments are
// assigned only after signing has succeeded; an earlier failure leaves them as they were.
bool MakeLoopbackCertificate(QSslCertificate& certificate, QSslKey& key) {
    EnsureApplication();
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), &X509_free);
    if (!pkey || !x509)
        return false;
    // The stored value counts from zero, so 2 means X.509 version 3, the version that allows
    // extensions.
    X509_set_version(x509.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
    // Valid from an hour ago until an hour from now, in seconds.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
    X509_set_pubkey(x509.get(), pkey.get());
    X509_NAME* name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x509.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x509.get(), x509.get(), nullptr, nullptr, 0);
    // The address is given as an IP entry because clients match an address against that and not
    // against a DNS name. CA:TRUE lets the certificate act as its own authority in a CA file.
    const std::array<std::array<const char*, 2>, 2> extensions = {
        {{"subjectAltName", "IP:127.0.0.1"}, {"basicConstraints", "critical,CA:TRUE"}}};
    for (const auto& ext : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf(nullptr, &context, ext[0], ext[1]);
        if (!extension)
            return false;
        X509_add_ext(x509.get(), extension, -1);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last, because the signature covers the names, dates and extensions set above.
    if (!X509_sign(x509.get(), pkey.get(), EVP_sha256()))
        return false;
    auto toPem = [](auto write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        write(bio.get());
        char* data = nullptr;
        // The data belongs to the BIO, so it is copied into the QByteArray before the BIO is
        // freed.
        const long size = BIO_get_mem_data(bio.get(), &data);
        return QByteArray(data, size);
    };
    const QByteArray certPem = toPem([&](BIO* bio) { PEM_write_bio_X509(bio, x509.get()); });
    const QByteArray keyPem =
        toPem([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, pkey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    certificate = QSslCertificate(certPem, QSsl::Pem);
    key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    return !certificate.isNull() && !key.isNull();
}

} // namespace testsupport
