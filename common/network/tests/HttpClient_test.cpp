/*
 * Drives HttpClient and HTTPSock against LocalHttpServer instances that a test starts, scripts
 * with SetReply and afterwards asks which requests arrived. The servers answer on their own
 * threads, so a test can simply block in a request. The switch for plain loopback http, the
 * HTTPSock progress hook and the TAMSIN_UPDATE_SERVER variable belong to the whole process, so
 * whoever changes one has to put it back before the next test runs. The NetworkSettings tests at
 * the end start no server and only compare addresses.
 */
#include "common/network/HTTPSock.h"
#include "common/network/HttpClient.h"
#include "common/network/NetworkSettings.h"
#include "common/network/tests/LocalHttpServer.h"
#include "platform/modules/tests/WithoutModules.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

using network::HttpClient;
using network::HttpResponse;
using testsupport::LocalHttpServer;

QUrl On(const LocalHttpServer& server, const char* target) { return QUrl(server.BaseUrl() + target); }

// The local servers of these tests speak plain http on 127.0.0.1, which the client requests only while tests allow
// it.
class LoopbackHttp : public ::testing::Test {
protected:
    void SetUp() override { HttpClient::AllowLoopbackHttpForTests(true); }
    // gtest runs this even when an ASSERT has ended the test body early, so the permission cannot
    // leak into a later test.
    void TearDown() override { HttpClient::AllowLoopbackHttpForTests(false); }
};
using HttpClientTest = LoopbackHttp;
using HTTPSockTest = LoopbackHttp;

TEST_F(HttpClientTest, OnlyHttpsIsRequestedAndTheLoopbackAddressOnlyWhileTestsAllowIt) {
    struct Case {
        const char* url;
        bool allowed;         // as the programs run
        bool allowedForTests; // after AllowLoopbackHttpForTests(true)
    };
    const Case cases[] = {
        {"https://updates.corvane.example/users/x?0", true, true},
        {"HTTPS://updates.corvane.example/", true, true},
        {"http://127.0.0.1:8080/x", false, true},
        {"http://localhost:8080/x", false, false},
        {"http://updates.corvane.example/x", false, false},
        {"http://127.0.0.2/x", false, false},
        {"ftp://127.0.0.1/x", false, false},
        {"file:///etc/passwd", false, false},
        {"https:///no-host", false, false},
        {"not an address", false, false},
    };
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    for (bool forTests : {false, true}) {
        // Overrides what SetUp chose; the fixture's TearDown still leaves the switch off
        // afterwards.
        HttpClient::AllowLoopbackHttpForTests(forTests);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.url) + (forTests ? " (tests allow loopback http)" : ""));
            const bool allowed = forTests ? c.allowedForTests : c.allowed;
            EXPECT_EQ(HttpClient::IsAllowedUrl(QUrl(c.url)), allowed);
            // Get is tried only for the refused addresses, as the allowed ones would need a real
            // server behind them. A refusal shows as status 0, which no HTTP reply carries.
            if (!allowed) {
                HttpClient client;
                const HttpResponse response = client.Get(QUrl(c.url));
                EXPECT_EQ(response.status, 0);
                EXPECT_FALSE(response.Completed());
            }
        }
    }
    // A running local server is not reached while the switch is off.
    HttpClient::AllowLoopbackHttpForTests(false);
    HttpClient client;
    EXPECT_FALSE(client.Get(On(server, "x")).Completed());
    // The count proves that nothing reached the server, which the failed response alone would not
    // show.
    EXPECT_EQ(server.RequestCount("/x"), 0);
}

TEST_F(HttpClientTest, GetAnswersStatusAndExactBody) {
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    // The explicit length of 10 is needed because the text holds a zero byte; without it the array
    // would end after "a". The zero, the line break and the 0xff byte show that the body is
    // handled as bytes and not as text.
    const QByteArray binary("a\0b\r\n\xff-end", 10);
    // The query is part of the key, so "/users/v.php" without "?0" would get a 404.
    server.SetReply("/users/v.php?0", LocalHttpServer::Answer(200, binary));
    server.SetReply("/moved", LocalHttpServer::Answer(302, "elsewhere", 0, "Location: https://elsewhere.example/\r\n"));

    HttpClient client;
    HttpResponse ok = client.Get(On(server, "users/v.php?0"));
    EXPECT_TRUE(ok.Completed()) << ok.error.toStdString();
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, binary);

    HttpResponse missing = client.Get(On(server, "nothing"));
    // A 404 is still a completed transfer: Completed() tells whether a reply arrived, not whether
    // it was a good one.
    EXPECT_TRUE(missing.Completed());
    EXPECT_EQ(missing.status, 404);

    // A redirect is a reply, never followed.
    HttpResponse moved = client.Get(On(server, "moved"));
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.body, "elsewhere");
    // Three calls of Get gave three requests, so none was repeated.
    EXPECT_EQ(server.Requests().size(), 3);
}

TEST_F(HttpClientTest, GetToFileWritesTheBodyAndTheSizeCapEndsATransfer) {
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    const QByteArray big(300000, 'x');
    server.SetReply("/big", LocalHttpServer::Answer(200, big));
    QTemporaryDir dir;
    const QString path = dir.filePath("download");

    HttpClient client;
    // The callback overwrites these on each call, so after the transfer they hold the values of
    // its last report.
    int64_t lastReceived = 0, lastTotal = 0;
    client.SetProgressCallback([&](int64_t received, int64_t total) {
        lastReceived = received;
        lastTotal = total;
        // Returning true lets the transfer go on; the test of refusals below returns false.
        return true;
    });
    HttpResponse response = client.GetToFile(On(server, "big"), path);
    EXPECT_TRUE(response.Completed()) << response.error.toStdString();
    EXPECT_EQ(response.status, 200);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The response of GetToFile carries the status, while the 300000 bytes are looked for in the
    // file.
    EXPECT_EQ(file.readAll(), big);
    EXPECT_EQ(lastReceived, big.size());
    // The total can be known because the server sends a Content-Length of 300000.
    EXPECT_EQ(lastTotal, big.size());

    // The cap is set on the client that has just fetched the same body in full, so the cap alone
    // makes the difference.
    client.SetMaxBodySize(1000);
    HttpResponse capped = client.Get(On(server, "big"));
    EXPECT_FALSE(capped.Completed());
    EXPECT_EQ(capped.status, 0);
    // A part of the body may remain after the cap struck, but no more than the 1000 bytes allowed.
    // The status is 0 although the server answered 200.
    EXPECT_LE(capped.body.size(), 1000);
}

TEST_F(HttpClientTest, MultipartPostSendsEveryField) {
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetReply("/upload/", LocalHttpServer::Answer(200, "thanks"));
    HttpClient client;
    const HttpResponse response =
        client.PostMultipart(On(server, "upload/"), {{"kind", "error", {}, {}},
                                                     {"file", QByteArray("PK\0\1zip", 7), "r.zip", "application/zip"}});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "thanks");
    const QList<LocalHttpServer::Request> requests = server.Requests();
    // This must be an ASSERT, since requests[0] below would be out of range on an empty list.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "POST");
    // Header names have no fixed case, so the headers are lowered before the search.
    EXPECT_TRUE(requests[0].headers.toLower().contains("content-type: multipart/form-data"));
    const QByteArray& body = requests[0].body;
    // A field without a file name and type has no header line after its name: the blank line
    // follows at once, then the value.
    EXPECT_TRUE(body.contains("name=\"kind\"\r\n\r\nerror\r\n"));
    // The seven archive bytes include a zero byte, so finding them whole shows that the value was
    // not cut at it.
    EXPECT_TRUE(body.contains("name=\"file\"; filename=\"r.zip\"\r\nContent-Type: application/zip\r\n\r\n" +
                              QByteArray("PK\0\1zip", 7)));
}

// Three ways to end a transfer early are told apart by the flags: timedOut for the time limit,
// aborted both for Abort() from another thread and for a progress callback that returns false.
TEST_F(HttpClientTest, TimeOutAbortAndProgressRefusalEndATransferUnfinished) {
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    // The delay of 4000 ms keeps the request waiting long enough for the time limit and for the
    // Abort() after 300 ms to strike first.
    server.SetReply("/slow", LocalHttpServer::Answer(200, "late", 4000));
    server.SetReply("/body", LocalHttpServer::Answer(200, QByteArray(50000, 'y')));

    HttpClient timed;
    timed.SetTimeout(1);
    const HttpResponse late = timed.Get(On(server, "slow"));
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.status, 0);

    HttpClient aborted;
    // Get blocks this thread, so Abort() has to come from another one. The pause gives Get time to
    // be under way.
    std::thread canceller([&aborted] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        aborted.Abort();
    });
    const HttpResponse cancelled = aborted.Get(On(server, "slow"));
    // The thread uses the client by reference and must be joined before either goes out of scope;
    // destroying a joinable std::thread ends the program.
    canceller.join();
    EXPECT_TRUE(cancelled.aborted);
    EXPECT_EQ(cancelled.status, 0);
    // A closed client stays closed.
    EXPECT_TRUE(aborted.Get(On(server, "body")).aborted);

    HttpClient refusing;
    refusing.SetProgressCallback([](int64_t, int64_t) { return false; });
    const HttpResponse refused = refusing.Get(On(server, "body"));
    EXPECT_TRUE(refused.aborted);
    EXPECT_FALSE(refused.Completed());
}

// The transfers are a module: without it (an empty module folder) every request answers with an error naming it,
// sends nothing and gives no status; with it back, the same client is answered.
TEST_F(HttpClientTest, AMissingTransferModuleIsTheRequestsError) {
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetReply("/here", LocalHttpServer::Answer(200, "here"));
    HttpClient client;
    {
        // The module is away for as long as this object lives, so the inner block marks where it
        // comes back.
        const modules::WithoutModules without;
        const QString file = without.Folder() + QStringLiteral("/reply");
        // All three requests are made while the list is built, before the loop looks at the first
        // response.
        for (const HttpResponse& response :
             {client.Get(On(server, "here")), client.GetToFile(On(server, "here"), file),
              client.PostMultipart(On(server, "here"), {network::MultipartField{QStringLiteral("a"), "b", {}, {}}})}) {
            EXPECT_FALSE(response.Completed());
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(
                response.error.contains(QStringLiteral("the module libtamsinquell-network.so is not installed")))
                << response.error.toStdString();
        }
        // Asked after all three calls, so it covers each way of sending.
        EXPECT_TRUE(server.Requests().isEmpty());
    }
    const HttpResponse answered = client.Get(On(server, "here"));
    EXPECT_EQ(answered.status, 200) << answered.error.toStdString();
    EXPECT_EQ(answered.body, "here");
}

TEST_F(HttpClientTest, HttpsChecksTheServerCertificate) {
    QSslCertificate certificate;
    QSslKey key;
    ASSERT_TRUE(testsupport::MakeLoopbackCertificate(certificate, key));
    LocalHttpServer server(certificate, key);
    ASSERT_TRUE(server.IsListening());
    server.SetReply("/v", LocalHttpServer::Answer(200, "secure"));

    // The certificate is self-signed and this client was not told of it, so the connection fails
    // before any HTTP reply and the status stays 0.
    HttpClient untrusting;
    const HttpResponse refused = untrusting.Get(On(server, "v"));
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.Completed());

    QTemporaryDir dir;
    QFile pem(dir.filePath("ca.pem"));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write(certificate.toPem());
    // Closing writes out what is buffered, so the client finds the whole certificate when it reads
    // the file.
    pem.close();
    HttpClient trusting;
    // A self-signed certificate is its own issuer, so the same PEM serves as the CA file.
    trusting.SetCaFile(pem.fileName());
    const HttpResponse accepted = trusting.Get(On(server, "v"));
    EXPECT_EQ(accepted.status, 200) << accepted.error.toStdString();
    EXPECT_EQ(accepted.body, "secure");
}

TEST_F(HTTPSockTest, ReportsStatusAndProgressWhileAskedTo) {
    LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetReply("/list", LocalHttpServer::Answer(200, QByteArray(200000, 'z')));
    int reports = 0, ends = 0;
    // The hook refers to the local counters and has to be taken out before the test returns. The
    // checks up to that point are EXPECTs, which do not leave the function, so the last line is
    // reached even after a failure.
    const HTTPSock::ProgressHook previous =
        HTTPSock::SetProgressHook([&](HTTPSock&, int64_t, int64_t, bool ended) { ++(ended ? ends : reports); });

    HTTPSock quiet;
    EXPECT_EQ(quiet.Get(server.BaseUrl() + "list", 5).size(), 200000);
    EXPECT_EQ(quiet.GetStatus(), 200);
    EXPECT_TRUE(quiet.mDone);
    // mShowProgress was left as constructed, so this transfer must not have called the hook at
    // all.
    EXPECT_EQ(reports + ends, 0);

    QTemporaryDir dir;
    HTTPSock shown;
    shown.mShowProgress = true;
    EXPECT_TRUE(shown.Get(server.BaseUrl() + "list", dir.filePath("list"), 5));
    EXPECT_EQ(shown.GetStatus(), 200);
    EXPECT_GT(reports, 0);
    // Any number of running reports may come, but exactly one with the ended flag set.
    EXPECT_EQ(ends, 1);

    HTTPSock missing;
    missing.Get(server.BaseUrl() + "nothing", 5);
    EXPECT_EQ(missing.GetStatus(), 404);
    HTTPSock::SetProgressHook(previous);
}

TEST(NetworkSettingsTest, ServerAndPathsAreSettingsWithDefaults) {
    // A value inherited from the environment of the test run would hide the built-in default.
    qunsetenv("TAMSIN_UPDATE_SERVER");
    EXPECT_EQ(network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(),
                                                network::NetworkSettings::MonitorListVersionPath()),
              QUrl("https://updates.corvane.example/users/di_updates/version.php?0"));
    // This address has no trailing slash and the path starts with one, so joining them gives a
    // single slash between port and path.
    qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:4567");
    EXPECT_EQ(network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(), "/users/di_updates/spectrum"),
              QUrl("http://127.0.0.1:4567/users/di_updates/spectrum"));
    qunsetenv("TAMSIN_UPDATE_SERVER");
}

// An address from a server's reply opens only as https on the update server's host.
TEST(NetworkSettingsTest, RepliedAddressesOpenOnlyOnTheUpdateServerHost) {
    // Mixed case, a path and a trailing slash are given on purpose: only the host counts, compared
    // without regard to case. A different port such as 8443 still passes, while a host that merely
    // begins with the server's name does not.
    qputenv("TAMSIN_UPDATE_SERVER", "https://Updates.Corvane.example/base/");
    const struct {
        const char* address;
        bool opens;
    } cases[] = {{"https://updates.corvane.example/news?x=1", true},
                 {"HTTPS://UPDATES.corvane.example:8443/news", true},
                 {"http://updates.corvane.example/news", false},
                 {"https://updates.corvane.example.evil.example/news", false},
                 {"https://evil.example/updates.corvane.example", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(network::NetworkSettings::IsOnUpdateServerHost(QUrl(QString::fromLatin1(c.address))), c.opens);
    }
    qunsetenv("TAMSIN_UPDATE_SERVER");
}

} // namespace
