#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/windows/TextPromptWindow.h"

#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/network/HttpClient.h"
#include "platform/framework/ManualClock.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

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

// The notice form: no reply field, enlarged and titled; Learn More and Cancel with the link, both grown to the same
// width with their gap and margin kept, a single OK without it; centred on the main display by itself.
class TextPromptWindowTest : public SimulatedProgram {};

TEST_F(TextPromptWindowTest, TheNoticeFormFollowsTheLink) {
    struct Case {
        bool link;
        QString ok;
        QRect okGeometry, cancelGeometry;
    };
    const Case cases[] = {
        {true, QStringLiteral("Learn More"), QRect(521, 212, 178, 22), QRect(314, 212, 178, 22)},
        {false, QStringLiteral("OK"), QRect(600, 212, 99, 22), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        TextPromptWindow window(QStringLiteral("News"), c.link);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("What's New with Corvane Tamsin"));
        EXPECT_EQ(window.size(), QSize(726, 262));
        EXPECT_EQ(window.pos(), QPoint(597, 409)) << "centred on the 1920 by 1080 main display";
        EXPECT_EQ(window.PromptText()->text(), QStringLiteral("News"));
        EXPECT_EQ(window.PromptText()->geometry(), QRect(123, 26, 526, 196));
        EXPECT_FALSE(window.ReplyText()->isVisibleTo(&window));
        EXPECT_EQ(window.OKButton()->text(), c.ok);
        EXPECT_EQ(window.OKButton()->geometry(), c.okGeometry);
        EXPECT_EQ(window.CancelButton()->isVisibleTo(&window), c.cancelGeometry.isValid());
        if (c.cancelGeometry.isValid()) {
            EXPECT_EQ(window.CancelButton()->geometry(), c.cancelGeometry);
        }
        window.OKButton_Action();
        EXPECT_FALSE(window.DidCancel());
        EXPECT_TRUE(window.Reply().isEmpty());
        EXPECT_FALSE(window.isVisible()) << "OK ends the modal run";
    }
}

// The plain form: the default reply in the field and the edited text as the reply after OK; no field and a prompt as
// high as the icon without a default; Cancel only when asked for; centred on the screen of the index, not by itself
// for a negative index or one that names no display; Escape ends nothing.
TEST_F(TextPromptWindowTest, ThePlainFormAsksForOneLine) {
    struct Case {
        QString defaultReply;
        bool showCancel;
        int64_t screen;
        bool cancel;
        bool centred;
    };
    const Case cases[] = {
        {QStringLiteral("Studio"), true, 0, false, true},
        {QStringLiteral("Studio"), true, -1, true, false},
        {QString(), false, 0, false, true},
        {QString(), true, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defaultReply.toStdString() << " " << c.screen);
        TextPromptWindow window(QStringLiteral("Name the display:"), c.defaultReply, c.showCancel, c.screen);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.windowTitle().isEmpty());
        EXPECT_EQ(window.size(), QSize(519, 164));
        EXPECT_EQ(window.pos() == QPoint(700, 458), c.centred) << window.pos().x() << "," << window.pos().y();
        EXPECT_EQ(window.PromptText()->text(), QStringLiteral("Name the display:"));
        const bool field = !c.defaultReply.isEmpty();
        EXPECT_EQ(window.ReplyText()->isVisibleTo(&window), field);
        EXPECT_EQ(window.PromptText()->height(), field ? 28 : 64);
        EXPECT_EQ(window.ReplyText()->text(), c.defaultReply);
        EXPECT_EQ(window.CancelButton()->isVisibleTo(&window), c.showCancel);
        EXPECT_EQ(window.OKButton()->geometry(), QRect(393, 114, 99, 22));
        EXPECT_EQ(window.OKButton()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(window.OKButton()->isDefault());

        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible()) << "Escape ends nothing";
        window.ReplyText()->setText(QStringLiteral("Studio Left"));
        if (c.cancel) {
            window.CancelButton_Action();
            EXPECT_TRUE(window.DidCancel());
            EXPECT_TRUE(window.Reply().isEmpty());
        } else {
            window.OKButton_Action();
            EXPECT_FALSE(window.DidCancel());
            EXPECT_EQ(window.Reply(), QStringLiteral("Studio Left"));
        }
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
