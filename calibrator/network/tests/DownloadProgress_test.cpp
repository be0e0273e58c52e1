#include "calibrator/network/windows/DownloadProgress.h"

#include "common/dialogs/Progress.h"
#include "common/network/HttpClient.h"
#include "common/network/tests/LocalHttpServer.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

QList<Progress*> Windows() {
    QList<Progress*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Progress*>(widget); window && window->isVisible())
            found << window;
    return found;
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DownloadProgressTest : public ::testing::Test {
protected:
    void SetUp() override { mPrevious = DownloadProgress::Install(); }
    void TearDown() override { HTTPSock::SetProgressHook(mPrevious); }

    // The installed hook, called from another thread as a transfer's thread does.
    static void ReportFromWorker(HTTPSock& socket, int64_t received, int64_t total, bool ended) {
        const HTTPSock::ProgressHook hook = HTTPSock::SetProgressHook({});
        HTTPSock::SetProgressHook(hook);
        std::thread worker([&] { hook(socket, received, total, ended); });
        worker.join();
        Settle();
    }

    HTTPSock::ProgressHook mPrevious;
};

// A transfer's reports from its thread open one window on the main thread, which follows them and closes when the
// transfer has ended.
TEST_F(DownloadProgressTest, TheWindowFollowsTheTransferAndClosesAtItsEnd) {
    HTTPSock socket;
    ReportFromWorker(socket, 51200, 204800, false);
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows()[0]->m_Status->text(), QStringLiteral("Update 25 / 100"));
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
        Windows()[0]->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/download-progress.png"));
    ReportFromWorker(socket, 153600, 204800, false);
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows()[0]->m_Status->text(), QStringLiteral("Update 75 / 100"));
    ReportFromWorker(socket, 0, 0, true);
    EXPECT_TRUE(Windows().isEmpty());
}

// Cancel ends the transfer: the socket refuses to go on. A Cancel that comes after the transfer ended touches no
// socket.
TEST_F(DownloadProgressTest, CancelEndsTheTransfer) {
    testsupport::EnsureApplication();
    testsupport::LocalHttpServer server;
    ASSERT_TRUE(server.IsListening());
    server.SetReply("/list", testsupport::LocalHttpServer::Answer(200, "bytes"));
    network::HttpClient::AllowLoopbackHttpForTests(true);
    {
        HTTPSock socket;
        ReportFromWorker(socket, 1, 204800, false);
        ASSERT_EQ(Windows().size(), 1);
        Windows()[0]->m_Cancel->click();
        Settle();
        EXPECT_TRUE(Windows().isEmpty());
        socket.Get(server.BaseUrl() + QStringLiteral("list"), 5);
        EXPECT_EQ(socket.GetStatus(), 0) << "the cancelled socket went on";
        ReportFromWorker(socket, 0, 0, true);
    }
    {
        auto socket = std::make_unique<HTTPSock>();
        ReportFromWorker(*socket, 1, 204800, false);
        ASSERT_EQ(Windows().size(), 1);
        Progress* window = Windows()[0];
        // The end is reported, the socket goes, and Cancel is pushed before the window has closed.
        const HTTPSock::ProgressHook hook = HTTPSock::SetProgressHook({});
        HTTPSock::SetProgressHook(hook);
        hook(*socket, 0, 0, true);
        socket.reset();
        window->m_Cancel->click();
        Settle();
        EXPECT_TRUE(Windows().isEmpty());
    }
    network::HttpClient::AllowLoopbackHttpForTests(false);
}

} // namespace
