#include "calibrator/network/TextPromptWindow.h"
#include "calibrator/network/WhatsNewCheck.h"

#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/controls/BetterLookingButton.h"
#include "common/network/HttpClient.h"
#include "platform/framework/ManualClock.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

namespace {

using testsupport::LocalHttpServer;

class WhatsNewFetch : public SimulatedProgram {
protected:
    void SetUp() override {
        SimulatedProgram::SetUp();
        ASSERT_TRUE(mStandIn.server.IsListening());
        mStandIn.Use();
    }
    void Reply(int status, const QByteArray& body, int delayMs = 0) {
        mStandIn.server.SetReply(QByteArray("/") + WhatsNewCheck::kPath,
                                 LocalHttpServer::Answer(status, body, delayMs));
    }

    struct Notice {
        bool found = false;
        QString version = QStringLiteral("untouched"), expiration, url, reason;
    };
    static Notice Fetch() {
        Notice notice;
        WhatsNewCheck check;
        if (check.FinishCreateSelf())
            notice.found = check.CheckForWhatsNewInfo(notice.version, notice.expiration, notice.url, notice.reason);
        return notice;
    }

    UpdateServerStandIn mStandIn;
};

// The record of the interface language is read whatever the letter case, with every text at any depth below it
// and the first record of the name counting; anything else leaves the texts alone without a message.
TEST_F(WhatsNewFetch, ReadsTheRecordOfTheInterfaceLanguage) {
    Reply(200, "<WhatsNew><FRA><Version>9</Version></FRA>"
               "<enu><VERSION>1.5</VERSION><Expiration>3.15.25</Expiration>"
               "<Links><url>https://127.0.0.1/news</url></Links><Reason>New &amp; better</Reason></enu>"
               "<ENU><Version>2.0</Version></ENU></WhatsNew>");
    Notice notice = Fetch();
    ASSERT_TRUE(notice.found);
    EXPECT_EQ(notice.version, QStringLiteral("1.5"));
    EXPECT_EQ(notice.expiration, QStringLiteral("3.15.25"));
    EXPECT_EQ(notice.url, QStringLiteral("https://127.0.0.1/news"));
    EXPECT_EQ(notice.reason, QStringLiteral("New & better"));
    EXPECT_TRUE(mMessages.isEmpty());

    struct Case {
        const char* what;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"no record of the language", 200, "<WhatsNew><FRA><Version>9</Version></FRA></WhatsNew>"},
        {"an error page", 404, "<html><body>gone</body>"},
        {"a notice under an error status", 500, "<x><ENU><Version>3</Version></ENU></x>"},
        {"a document type", 200, "<!DOCTYPE x [<!ENTITY e 'x'>]><x><ENU><Version>&e;</Version></ENU></x>"},
        {"an empty reply", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        Reply(c.status, c.body);
        notice = Fetch();
        EXPECT_FALSE(notice.found);
        EXPECT_EQ(notice.version, QStringLiteral("untouched"));
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
    }
}

// No server, or one that does not answer in time: the check gives up without a message, and a late reply is
// not waited for.
TEST_F(WhatsNewFetch, GivesUpQuicklyWithoutAServer) {
    for (const char* server : {"http://127.0.0.1:1/", "https://127.0.0.1:1/"}) {
        SCOPED_TRACE(server);
        qputenv("TAMSIN_UPDATE_SERVER", server);
        EXPECT_FALSE(Fetch().found);
    }
    network::HttpClient::AllowLoopbackHttpForTests(false);
    mStandIn.Use();
    EXPECT_FALSE(Fetch().found) << "plain http is refused";
    network::HttpClient::AllowLoopbackHttpForTests(true);

    Reply(200, "<x><ENU><Version>1</Version></ENU></x>", 20000);
    const std::shared_ptr<framework::Clock> previous =
        framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 5.0));
    QElapsedTimer elapsed;
    elapsed.start();
    const Notice late = Fetch();
    framework::SetClock(previous);
    EXPECT_FALSE(late.found);
    EXPECT_LT(elapsed.elapsed(), 10000) << "the late reply was waited for";
    EXPECT_TRUE(mMessages.isEmpty());
}

// The notice window: the entry field hidden; Learn More and Cancel with the link, a single OK without it.
TEST(WhatsNewWindow, ButtonsFollowTheLink) {
    struct Case {
        bool link;
        QString ok;
        bool cancel;
    };
    for (const Case& c : {Case{true, QStringLiteral("Learn More"), true}, Case{false, QStringLiteral("OK"), false}}) {
        SCOPED_TRACE(c.link);
        TextPromptWindow window(QStringLiteral("News"), c.link);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("What's New with Corvane Tamsin"));
        EXPECT_EQ(window.PromptText()->text(), QStringLiteral("News"));
        EXPECT_FALSE(window.ProfileNameText()->isVisibleTo(&window));
        EXPECT_EQ(window.OKButton()->text(), c.ok);
        EXPECT_EQ(window.CancelButton()->isVisibleTo(&window), c.cancel);
        window.OKButton_Action();
        EXPECT_FALSE(window.DidCancel());
    }
}

} // namespace
