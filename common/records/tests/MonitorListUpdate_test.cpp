/*
 * These tests run the update of the monitor list against a local HTTP server. The server announces
 * a digest and a size at one address and serves the encrypted list at another. LocalIsCurrent
 * compares the announced digest with the local file, and DownloadNewVersion fetches the list on a
 * worker thread, checks it against the announcement and replaces the file only if all of it fits.
 * FinishDownload has to be called after each download, to wait for the worker or to cancel it. In
 * the failure cases the tests look at the diagnostic text and at the old list, which has to stay
 * byte for byte the same.
 */
#include "common/network/HTTPSock.h"
#include "common/network/HttpClient.h"
#include "common/network/tests/LocalHttpServer.h"
#include "common/records/MonitorListCipher.h"
#include "common/records/tests/MonitorListWorld.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/ManualClock.h"
#include "platform/testsupport/Waits.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <sys/stat.h>

namespace {

using testsupport::LocalHttpServer;

const QByteArray kVersion = "/users/di_updates/version.php?0";
const QByteArray kList = "/users/di_updates/spectrum";

// The digest comes out in lower-case hexadecimal, the form used in the announcements.
QByteArray Md5(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); }

// Points the updater at a server inside the test process and takes care that a download thread
// does not outlive the test that started it.
class MonitorListUpdateTest : public MonitorListWorld {
protected:
    void SetUp() override {
        MonitorListWorld::SetUp();
        // The local server speaks plain http on 127.0.0.1.
        network::HttpClient::AllowLoopbackHttpForTests(true);
        ASSERT_TRUE(mServer.IsListening());
        qputenv("TAMSIN_UPDATE_SERVER", mServer.BaseUrl().toUtf8());
    }
    void TearDown() override {
        // The base class is torn down first, while the server address and the permission for plain
        // http still hold; they are withdrawn afterwards so that no later test inherits them.
        MonitorListWorld::TearDown();
        qunsetenv("TAMSIN_UPDATE_SERVER");
        network::HttpClient::AllowLoopbackHttpForTests(false);
    }
    // Sets the reply to the version query, "digest-size" in its full form.
    void Announce(const QByteArray& reply, int status = 200) {
        mServer.SetReply(kVersion, LocalHttpServer::Answer(status, reply));
    }
    // The download thread holds the caller's locals: whatever the caller's expectations do, it is cancelled and
    // waited for before they go.
    static auto EndDownloadOnReturn() {
        // With true as its first argument FinishDownload cancels the transfer and then waits up to
        // the given bound. If the download has already ended this is harmless, so the guard can
        // stay in place after a normal finish.
        return qScopeGuard([] { EXPECT_TRUE(MonitorList::FinishDownload(true, testsupport::kHangBoundMs)); });
    }
    // Runs the download thread to its end; answers whether it replaced the list.
    bool Download() {
        // The callback may run on the download thread while this one waits, hence the atomics.
        std::atomic<int> calls{0};
        std::atomic<bool> replaced{false};
        MonitorList::DownloadNewVersion([&](bool r) {
            replaced = r;
            ++calls;
        });
        // Declared after the variables the callback captures, so it is destroyed before them and
        // the thread is gone by the time they are.
        const auto ended = EndDownloadOnReturn();
        // With false the call waits for the normal end and cancels nothing. The callback has run
        // exactly once when it returns, so replaced can be read.
        EXPECT_TRUE(MonitorList::FinishDownload(false));
        EXPECT_EQ(calls, 1);
        return replaced;
    }
    // The tests expect no file of this name after a download, whether it succeeded or failed.
    bool NewFileLeft() const { return MonitorList::ListFolder().exists(QStringLiteral("spectrum-NEW")); }

    LocalHttpServer mServer;
};

TEST_F(MonitorListUpdateTest, CurrencyCheckComparesTheLocalDigest) {
    // The digest is taken over the file's bytes as they lie on disk, which WriteList returns, not
    // over the XML inside.
    const QByteArray local = WriteList(ListXml({Entry("1A2B", "C3D4", "M", "N", "3")}));
    struct Case {
        const char* name;
        QByteArray reply;
        int status;
        bool current;
        QString diagnostic;
    };
    // The digest is compared without regard to letter case, and this check does without the size.
    // If the server gives no usable answer the local list counts as current, so a server in
    // trouble does not set off a download.
    const Case cases[] = {
        {"same digest, lower case", Md5(local) + "-" + QByteArray::number(local.size()), 200, true, {}},
        {"same digest, upper case, no size", Md5(local).toUpper(), 200, true, {}},
        {"another digest", Md5("other") + "-123", 200, false, {}},
        {"not found", "", 404, true, "MonitorList.LocalIsCurrent-HTTPSock.Get Failed 404"},
        {"empty reply", "", 200, true, "MonitorList.LocalIsCurrent-unexpected reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Announce(c.reply, c.status);
        // Diagnostics accumulate over the cases; the count taken here lets the test look at the
        // new ones alone.
        const int before = int(Diagnostics().size());
        EXPECT_EQ(MonitorList::LocalIsCurrent(), c.current);
        EXPECT_EQ(MonitorList::NewVersionAvailable(), !c.current);
        const QStringList added = Diagnostics().mid(before);
        if (c.diagnostic.isEmpty())
            EXPECT_TRUE(added.isEmpty());
        else
            EXPECT_EQ(added.value(0), c.diagnostic);
    }
    // Five cases with two calls each make ten requests, so the answer is asked for anew each time
    // and not remembered.
    EXPECT_EQ(mServer.RequestCount(kVersion), 10);
}

TEST_F(MonitorListUpdateTest, UnreachableServerCountsAsCurrentButAMissingListDoesNot) {
    WriteList(ListXml({}));
    // Nothing is expected to listen on port 1, so the connection fails and the status is 0, there
    // being no HTTP reply to take one from.
    qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:1/");
    EXPECT_TRUE(MonitorList::LocalIsCurrent());
    EXPECT_EQ(Diagnostics().value(0), "MonitorList.LocalIsCurrent-HTTPSock.Get Failed 0");

    QFile::remove(MonitorList::ListFile().absoluteFilePath());
    qputenv("TAMSIN_UPDATE_SERVER", mServer.BaseUrl().toUtf8());
    EXPECT_TRUE(MonitorList::NewVersionAvailable());
    // Without a local list there is nothing to compare, so the answer is yes without asking the
    // server.
    EXPECT_EQ(mServer.RequestCount(kVersion), 0);

    // Plain http elsewhere than the loopback address is refused, not fetched.
    WriteList(ListXml({}));
    qputenv("TAMSIN_UPDATE_SERVER", "http://updates.corvane.example/");
    EXPECT_TRUE(MonitorList::LocalIsCurrent());
    EXPECT_EQ(Diagnostics().last(), "MonitorList.LocalIsCurrent-HTTPSock.Get Failed 0");
}

TEST_F(MonitorListUpdateTest, DownloadReplacesTheListOnlyWhenItMatchesTheAnnouncement) {
    const QByteArray published = MonitorListCipher::Encrypt(
        ListXml({Entry("0ECE", "2418", "Corvane", "CV24 new", "5")}), MonitorListCipher::Key());
    // This one decrypts properly, but the text inside is not a list. It passes the size and digest
    // checks and has to be caught when the content is read.
    const QByteArray notAList = MonitorListCipher::Encrypt("no list at all <", MonitorListCipher::Key());
    const QByteArray announced = Md5(published) + "-" + QByteArray::number(published.size());
    struct Case {
        const char* name;
        QByteArray announcement;
        int versionStatus;
        QByteArray served;
        int listStatus;
        bool replaced;
        QString diagnostic; // the beginning of the last diagnostic text
    };
    const QString prefix = QStringLiteral("MonitorListUpdater.DownloadMonitorList-");
    // A replacement needs a usable announcement, a successful transfer, the announced size, the
    // announced digest and a readable list. Apart from the first, each case breaks one of these.
    // The last differs from the currency check, which accepts a digest without a size: here the
    // size is needed to limit the transfer.
    const Case cases[] = {
        {"matching", announced, 200, published, 200, true, {}},
        {"version not found", announced, 404, published, 200, false, prefix + "HTTPSock.Get (filesize) Failed 404"},
        {"size differs", Md5(published) + "-" + QByteArray::number(published.size() + 1), 200, published, 200, false,
         prefix + "the downloaded list does not have"},
        {"digest differs", Md5("x") + "-" + QByteArray::number(published.size()), 200, published, 200, false,
         prefix + "the downloaded list does not have"},
        {"truncated transfer", announced, 200, published.left(published.size() / 2), 200, false,
         prefix + "the downloaded list does not have"},
        // The transfer stops at the announced size: the rest is never fetched.
        {"longer than announced", announced, 200, published + QByteArray(4 << 20, 'x'), 200, false,
         prefix + "HTTPSock.Get (download file) Failed"},
        {"list not found", announced, 200, "gone", 404, false, prefix + "HTTPSock.Get (download file) Failed 404"},
        {"announced, but no list", Md5(notAList) + "-" + QByteArray::number(notAList.size()), 200, notAList, 200, false,
         prefix + "the downloaded list is not a readable list"},
        {"no size announced", Md5(published), 200, published, 200, false, prefix + "unusable announcement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old list is written anew for each case, since the matching case has replaced it. The
        // last value of an entry tells the two apart: 3 is the old list, 5 the published one.
        const QByteArray old = WriteList(ListXml({Entry("0ECE", "2418", "Corvane", "CV24 old", "3")}));
        Announce(c.announcement, c.versionStatus);
        mServer.SetReply(kList, LocalHttpServer::Answer(c.listStatus, c.served));
        EXPECT_EQ(Download(), c.replaced);
        EXPECT_EQ(ListFileBytes(), c.replaced ? published : old);
        EXPECT_FALSE(NewFileLeft());
        QString make, model;
        // The lookup returns the number of the entry it finds, which shows that the program also
        // uses the new list after a replacement and the old one after a failure.
        EXPECT_EQ(MonitorList::LookupMakeModelByVIDPID("0ECE", "2418", make, model), c.replaced ? 5 : 3);
        if (!c.diagnostic.isEmpty()) {
            EXPECT_TRUE(Diagnostics().last().startsWith(c.diagnostic)) << Diagnostics().last().toStdString();
        }
    }
    // A failed update is noted as a diagnostic and does not appear among the errors.
    EXPECT_TRUE(mErrors.empty());
}

// Only a list announced larger than 100 KiB is fetched with its progress shown: the window opens with the first
// report and closes when the transfer has ended.
TEST_F(MonitorListUpdateTest, ProgressIsShownForListsOver100KiB) {
    // 100 KiB is 102,400 bytes. A list of exactly that size is still fetched without progress; one
    // byte more shows it.
    const struct {
        int size;
        bool shown;
    } cases[] = {{102400, false}, {102401, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The bytes are no list, so the download is refused in the end. That does not matter here:
        // size and digest fit the announcement, and the progress belongs to the transfer before
        // the content is checked.
        const QByteArray served(c.size, 'x');
        Announce(Md5(served) + "-" + QByteArray::number(served.size()));
        mServer.SetReply(kList, LocalHttpServer::Answer(200, served));
        int reports = 0;
        int ends = 0;
        const HTTPSock::ProgressHook previous =
            HTTPSock::SetProgressHook([&](HTTPSock&, int64_t, int64_t, bool ended) { ++(ended ? ends : reports); });
        Download();
        // The hook refers to the local counters, so it has to be taken out before they go.
        // Download has waited for its thread, so no report can still arrive.
        HTTPSock::SetProgressHook(previous);
        EXPECT_EQ(reports > 0, c.shown);
        EXPECT_EQ(ends, c.shown ? 1 : 0);
    }
}

// A transfer still running 20 seconds after its start on the program's clock is closed, and so is one cancelled
// from outside (the progress window's Cancel, the end of the program): the thread ends without waiting for the
// reply, and the list stays as it was.
TEST_F(MonitorListUpdateTest, ATransferTooLongOrCancelledLeavesTheList) {
    const QByteArray published =
        MonitorListCipher::Encrypt(ListXml({Entry("0ECE", "2418", "Corvane", "CV24", "4")}), MonitorListCipher::Key());
    const QString prefix = QStringLiteral("MonitorListUpdater.DownloadMonitorList-");
    struct Case {
        const char* name;
        bool cancel;
        QString diagnostic;
    };
    const Case cases[] = {{"too long", false, prefix + "HTTPSock.Get transfer taking too long-ABORT"},
                          {"cancelled", true, prefix + "HTTPSock.Get (download file) Failed 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clock = std::make_shared<framework::ManualClock>();
        // Puts the previous clock back on each way out of the pass, a failing ASSERT included. It
        // is declared before the guard that ends the download, so the download ends first and the
        // clock changes after it.
        struct Restore {
            std::shared_ptr<framework::Clock> previous;
            ~Restore() { framework::SetClock(previous); }
        } restore{framework::SetClock(clock)};
        const QByteArray old = WriteList(ListXml({Entry("0ECE", "2418", "Corvane", "CV24 old", "3")}));
        Announce(Md5(published) + "-" + QByteArray::number(published.size()));
        // The reply would come long after the test has ended the transfer.
        mServer.SetReply(kList, LocalHttpServer::Answer(200, published, 60000));
        const int before = mServer.RequestCount(kList);
        std::atomic<int> calls{0};
        // Starts as true, so that finding false later proves the callback delivered it.
        std::atomic<bool> replaced{true};
        MonitorList::DownloadNewVersion([&](bool r) {
            replaced = r;
            ++calls;
        });
        const auto ended = EndDownloadOnReturn();
        // The request is on its way on the worker; no events are served meanwhile.
        for (const QDeadlineTimer sent(testsupport::kHangBoundMs);
             mServer.RequestCount(kList) == before && !sent.hasExpired();)
            QThread::msleep(5);
        // Time may only be moved once the transfer is under way, because the limit of 20 seconds
        // counts from its start.
        ASSERT_EQ(mServer.RequestCount(kList), before + 1);
        if (c.cancel) {
            EXPECT_TRUE(MonitorList::FinishDownload(true));
        } else {
            // 19 seconds on the manual clock stay below the limit. The real pause that follows is
            // longer than a second, so the worker looks at the clock at least once and has to let
            // the transfer run.
            clock->Advance(19000);
            // The next look at the clock, a second later, still lets it run.
            QThread::msleep(1500);
            EXPECT_EQ(calls, 0) << "abandoned before its time";
            // 19 and 2 make 21 seconds, past the limit. The wait of 10 real seconds is far shorter
            // than the 60 by which the reply is delayed, so success means that the thread did not
            // wait for the reply.
            clock->Advance(2000);
            EXPECT_TRUE(MonitorList::FinishDownload(false, 10000));
        }
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(replaced);
        EXPECT_EQ(ListFileBytes(), old);
        EXPECT_FALSE(NewFileLeft());
        // The two ends are told apart by their text: the time limit names itself, while a
        // cancelled transfer looks like a failed request with status 0.
        EXPECT_EQ(Diagnostics().value(Diagnostics().size() - 1), c.diagnostic);
    }
}

TEST_F(MonitorListUpdateTest, FirstDownloadCreatesTheListAndTheCheckThenAgrees) {
    const QByteArray published =
        MonitorListCipher::Encrypt(ListXml({Entry("0ECE", "2418", "Corvane", "CV24", "4")}), MonitorListCipher::Key());
    Announce(Md5(published) + "-" + QByteArray::number(published.size()));
    mServer.SetReply(kList, LocalHttpServer::Answer(200, published));
    // No list has been written in this test, and a missing one counts as outdated.
    ASSERT_TRUE(MonitorList::NewVersionAvailable());
    EXPECT_TRUE(Download());
    // The file now has the announced digest. If the download stored anything but the served bytes,
    // the check would ask for an update again and again.
    EXPECT_FALSE(MonitorList::NewVersionAvailable());
    QString make, model;
    // The entry's VID and PID are those of the simulated main display, so looking up that display
    // gives its number, 4.
    EXPECT_EQ(MonitorList::GetMonitorMakeModel(display::DisplayServices::MainDisplay(), make, model), 4);
}

// A FIFO or a device in place of the list is no list: the check neither hangs nor reads without end, and asks for
// the published one. A list kept as a link to a regular file is replaced through the link.
TEST_F(MonitorListUpdateTest, SpecialListFilesCountAsNoListAndLinksAreWrittenThrough) {
    const QByteArray published =
        MonitorListCipher::Encrypt(ListXml({Entry("0ECE", "2418", "Corvane", "CV24", "4")}), MonitorListCipher::Key());
    Announce(Md5(published) + "-" + QByteArray::number(published.size()));
    mServer.SetReply(kList, LocalHttpServer::Answer(200, published));
    const QString path = MonitorList::ListFile().absoluteFilePath();
    WriteList(ListXml({}));
    const QString target = mHome.Path(QStringLiteral("spectrum"));
    // The real list moves aside and is kept for the last part, where a link leads to it.
    ASSERT_TRUE(QFile::rename(path, target));
    const QString fifo = mHome.Path(QStringLiteral("list.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading can block until a writer comes, and /dev/zero never ends, so a
    // digest over it would never be finished. The file's kind has to be checked before it is read.
    for (const QString& special : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(special.toStdString());
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(special, path));
        EXPECT_TRUE(MonitorList::NewVersionAvailable());
        // The served list fits its announcement, yet the download reports no replacement: a
        // special file is neither written to nor exchanged for a regular one, and the link stays.
        EXPECT_FALSE(Download());
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }

    QFile::remove(path);
    ASSERT_TRUE(QFile::link(target, path));
    // The link now leads to a regular file holding the empty list, whose digest differs from the
    // announced one, so an update is offered in the ordinary way.
    EXPECT_TRUE(MonitorList::NewVersionAvailable());
    EXPECT_TRUE(Download());
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    // Reading through the link gives the published bytes. The link itself is still there, so it
    // was the target that changed.
    EXPECT_EQ(Md5(ListFileBytes()), Md5(published));
    EXPECT_FALSE(MonitorList::NewVersionAvailable());
}

} // namespace
