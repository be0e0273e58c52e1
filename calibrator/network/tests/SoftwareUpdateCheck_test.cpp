#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"

#include "calibrator/network/ServerRequest.h"
#include "calibrator/network/windows/SoftwareUpdateAvailable.h"
#include "calibrator/network/windows/SoftwareUpdateCurrent.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/StyledStaticText.h"
#include "platform/framework/ManualClock.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "calibrator/state/App.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/dialogs/AlertDialog.h"
#include "common/network/HttpClient.h"
#include "common/prefs/XmlPreferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using testsupport::LocalHttpServer;

// The update document with both entries; an empty upgrade version leaves the "Upgrade" entry out.
QByteArray UpdateDocument(const QString& updateVersion, const QString& upgradeVersion, const QString& url) {
    // The three values go in with one arg() call, so a percent sign inside the address is not
    // taken for a further placeholder. The address is escaped because the pages used here contain
    // "&", which would otherwise make the XML unreadable and turn an offer into a failed reply.
    auto entry = [&](const char* name, const QString& version) {
        return QStringLiteral("<%1><Version>%2</Version><Build>77</Build><ENU><URL>%3</URL><Reason>What changed in "
                              "%2</Reason></ENU></%1>")
            .arg(QString::fromLatin1(name), version, url.toHtmlEscaped());
    };
    // The Windows element stays empty and the entries sit under MACINTOSH, so a check that looked
    // in the wrong platform's element would find no entry at all.
    QString body = QStringLiteral("<Updates><Windows/><MACINTOSH>") + entry("Update", updateVersion);
    if (!upgradeVersion.isEmpty())
        body += entry("Upgrade", upgradeVersion);
    return (body + QStringLiteral("</MACINTOSH></Updates>")).toUtf8();
}

// Fixture for a whole check against the local server. Each test starts as version 5.2.1 with
// automatic checks on, so "newer" in the tables means newer than 5.2.1. Tests read the outcome
// from mOpened, mAlerts and mMessages, which keep growing until a test clears them.
class UpdateCheck : public SimulatedProgram {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so everything below happens inside the
        // simulated program's lifetime.
        SimulatedProgram::SetUp();
        QCoreApplication::setApplicationVersion(QStringLiteral("5.2.1"));
        // A fatal failure here makes the framework skip the test body, so no check is run against
        // a server that never came up.
        ASSERT_TRUE(mStandIn.server.IsListening());
        mStandIn.Use();
        // gNewPrefs is used on the very next statement, so the preferences have to be loaded by
        // then.
        Globals::LoadPreferences();
        // The user agreed to automatic checks.
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
        // The check window's minimum time up passes at once; the replies still take their real time.
        mPreviousClock = framework::SetClock(mClock);
    }
    void TearDown() override {
        // The clock goes back before the base is torn down, and the version is emptied because it
        // belongs to the application object and would otherwise carry over into later tests.
        framework::SetClock(mPreviousClock);
        QCoreApplication::setApplicationVersion(QString());
        SimulatedProgram::TearDown();
    }

    // One check as the program runs it; whether it went ahead.
    static bool RunCheck(bool automatic, bool* windowShown = nullptr) {
        // The dialog lives just as long as this call. Its destruction writes changed preferences
        // back, so a test may read the preferences file as soon as RunCheck has returned. The
        // return value tells whether the check was let through, not whether it succeeded: a failed
        // reply still gives true.
        SoftwareUpdateCheckDialog check;
        if (!check.FinishCreateSelf(automatic))
            return false;
        // Visibility is read between creation and the wait for the reply, since the window is
        // hidden again by the time the result shows. When the check is not let through,
        // windowShown is left untouched.
        if (windowShown)
            *windowShown = check.isVisible();
        // Both answers are dropped here; callers judge a check by the windows, messages and
        // requests it caused.
        bool updateNewer = false;
        bool upgradeNewer = false;
        check.CheckForUpdateOrUpgrade(true, true, true, updateNewer, upgradeNewer);
        return true;
    }
    // RequestPath has no leading slash while the server files its replies and counts under the
    // full request target. The path contains the major version, so it is worked out anew on each
    // call rather than kept.
    QByteArray Target() const { return "/" + SoftwareUpdateCheckDialog::RequestPath().toUtf8(); }

    // The pointer is shared with the framework while the clock is installed, and tests read the
    // same clock to time the windows.
    const std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>();
    std::shared_ptr<framework::Clock> mPreviousClock;
    UpdateServerStandIn mStandIn;
    // These references must be declared after mStandIn: members are initialised in declaration
    // order, and the references bind to parts of it.
    LocalHttpServer& mServer = mStandIn.server;
    QStringList& mOpened = mStandIn.opened;
    QStringList& mAlerts = mStandIn.alerts;
};

// The running version is 5.2.1 in each row. "5.10.0" is newer because 10 and 2 compare as numbers,
// whereas as text "10" would sort before "2". "5.3" and "6" are decided by an earlier field and
// need no third one; "5.2" and "5.2." tie on the first two and count as not newer.
TEST(UpdateCheckVersion, NumbersCompareFieldByFieldAndAThirdFieldIsNeeded) {
    struct Case {
        const char* version;
        bool newer;
    };
    const Case cases[] = {{"5.2.2", true},   {"5.3", true},    {"5.2", false},  {"5.2.1", false}, {"6", true},
                          {"4.9.9", false},  {"5.10.0", true}, {"5.2.", false}, {"", false},      {"5.2.1.9", false},
                          {"5.2.01", false}, {"5.2.3b", true}, {"x.y.z", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(SoftwareUpdateCheckDialog::CheckVersion(5, 2, 1, QString::fromLatin1(c.version)), c.newer);
    }
}

TEST_F(UpdateCheck, AskedUnderTheProgramsNameAndMajorVersion) {
    // The file name is the application name followed directly by the major version, so 5.2.1 asks
    // for a name ending in "5.xml" and a later 5.x asks for the same file.
    EXPECT_EQ(SoftwareUpdateCheckDialog::RequestPath(),
              QStringLiteral("users/di_updates/calibrator_network_tests5.xml"));
    EXPECT_EQ(SoftwareUpdateCheckDialog::GetAppVersionString(), QStringLiteral("5.2.1"));
    // A zero third field is left out of the shown version, so 5.2.0 reads "5.2". TearDown clears
    // this version again.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.2.0"));
    EXPECT_EQ(SoftwareUpdateCheckDialog::GetAppVersionString(), QStringLiteral("5.2"));
    // With Control held the running build follows: the number of commits the test was built from.
    ASSERT_GT(Utils::GetApplicationBuild(), 0) << "built from a git checkout";
    // The hook plays a held Control key, which adds a hyphen and the build number. It is
    // process-wide, so the previous one is put back at the end of the test.
    const App::ControlKeyHook previous = App::SetControlKeyHook([] { return true; });
    EXPECT_EQ(SoftwareUpdateCheckDialog::GetAppVersionString(),
              QStringLiteral("5.2-") + QString::number(Utils::GetApplicationBuild()));
    App::SetControlKeyHook(previous);
}

// What each reply shows, for a check from the menu and one at start-up.
TEST_F(UpdateCheck, TheReplyDecidesWhatIsShown) {
    // The address carries placeholders in both upper and lower case. Each is replaced by a whole
    // name=value pair, for example "#lang#" becomes "Lang=ENU", and the "&" between them has to
    // survive the XML escaping for the opened address to match.
    const QString page = QStringLiteral("https://127.0.0.1/get?#PRODUCT#&#lang#&#version#&#platform#");
    const QString opened = QStringLiteral("https://127.0.0.1/get?Product=calibrator_network_tests&Lang=ENU&"
                                          "Version=5.2.1&Platform=Mac");
    // One reply with its expected effect. The three expectations are checked together, so a row
    // with empty ones asserts that nothing was shown, opened or reported.
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool automatic;
        QString alertStart; // the one alert shown; empty for none
        QStringList opened;
        QString message; // the one message box shown; empty for none
    };
    // The rows separate showing an offer from opening its page: an offer pointing to another host
    // or to plain http still shows, but accepting it opens nothing. "Entry missing" announces
    // 9.0.0 and still gives no offer, since a document without the Upgrade entry counts as a
    // failed reply. The last row has a perfectly readable document with newer versions, so silence
    // there shows that the HTTP status outranks the content.
    const Case cases[] = {
        {"newer update, menu",
         200,
         UpdateDocument("5.2.2", "5.0.0", page),
         false,
         QStringLiteral("A newer version of this application is available.\nClick OK"),
         {opened},
         {}},
        {"newer update, start-up",
         200,
         UpdateDocument("5.2.2", "5.0.0", page),
         true,
         QStringLiteral("A newer version of this application is available."),
         {opened},
         {}},
        {"newer upgrade only",
         200,
         UpdateDocument("5.2.1", "6.0.0", page),
         false,
         QStringLiteral("A paid upgrade for this application is available."),
         {opened},
         {}},
        {"offer on another host",
         200,
         UpdateDocument("5.2.2", "5.0.0", QStringLiteral("https://elsewhere.example/")),
         false,
         QStringLiteral("A newer version"),
         {},
         {}},
        {"offer over plain http",
         200,
         UpdateDocument("5.2.2", "5.0.0", QStringLiteral("http://127.0.0.1/get")),
         false,
         QStringLiteral("A newer version"),
         {},
         {}},
        {"nothing newer, menu",
         200,
         UpdateDocument("5.2.1", "5.2.1", page),
         false,
         QStringLiteral("Your software is up to date.\nThe newest version of the software is already installed on "
                        "this computer.\n\nInstalled Version: 5.2.1\nLatest Version: 5.2.1"),
         {},
         {}},
        {"nothing newer, start-up", 200, UpdateDocument("5.2.1", "5.2.1", page), true, {}, {}, {}},
        {"entry missing, start-up", 200, UpdateDocument("9.0.0", "", page), true, {}, {}, {}},
        {"entry missing, menu",
         200,
         UpdateDocument("9.0.0", "", page),
         false,
         {},
         {},
         QStringLiteral("There was a problem retrieving information about the latest release. Please try again "
                        "later (127.0.0.1: the reply lacks an entry of the update document).")},
        {"malformed, start-up", 200, "<Updates><MACINTOSH><Update>", true, {}, {}, {}},
        {"error page, menu",
         404,
         "<html><body>Not here</body></html",
         false,
         {},
         {},
         QStringLiteral("There was a problem retrieving information about the latest release. Please try again "
                        "later (127.0.0.1: HTTP status 404).")},
        {"an update document under an error status, start-up",
         503,
         UpdateDocument("9.0.0", "9.0.0", page),
         true,
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mServer.SetReply(Target(), LocalHttpServer::Answer(c.status, c.body));
        // The server's counter runs on through the loop, so each row compares with the count
        // before it. Exactly one more request rules out both a skipped check and a retry.
        const int before = mServer.RequestCount(Target());
        mOpened.clear();
        mAlerts.clear();
        mMessages.clear();
        EXPECT_TRUE(RunCheck(c.automatic));
        EXPECT_EQ(mServer.RequestCount(Target()), before + 1);
        if (c.alertStart.isEmpty()) {
            EXPECT_TRUE(mAlerts.isEmpty()) << mAlerts.join(QLatin1Char('|')).toStdString();
        } else {
            // This has to be a fatal check, because the next statement indexes the list.
            ASSERT_EQ(mAlerts.size(), 1);
            EXPECT_TRUE(mAlerts[0].startsWith(c.alertStart)) << mAlerts[0].toStdString();
        }
        // Whole lists are compared, so a page opened twice or an extra message box fails as well.
        EXPECT_EQ(mOpened, c.opened);
        EXPECT_EQ(mMessages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// A server that cannot be reached is reported only to a user who asked, saying what failed (the server and why, or
// the refused address), never a bare number; Cancel on an offer opens nothing.
TEST_F(UpdateCheck, NoServerIsReportedOnlyWhenAskedAndCancelOpensNothing) {
    qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:1/");
    // At start-up the failure stays silent, yet the check counts as having gone ahead. The same
    // failure from the menu yields exactly one message.
    EXPECT_TRUE(RunCheck(true));
    EXPECT_TRUE(mMessages.isEmpty());
    EXPECT_TRUE(RunCheck(false));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QStringLiteral("There was a problem retrieving information")))
        << mMessages[0].toStdString();
    EXPECT_TRUE(mMessages[0].contains(QStringLiteral("(127.0.0.1: "))) << mMessages[0].toStdString();
    EXPECT_FALSE(mMessages[0].contains(QStringLiteral("(2)")));

    // The checking window shows while a request is under way, and not for an address refused before it starts.
    bool shown = false;
    // Starts as false so that the expected true can come only from RunCheck. It is then left at
    // true, so the false expected after the refused address must have been written as well.
    mMessages.clear();
    EXPECT_TRUE(RunCheck(false, &shown));
    EXPECT_TRUE(shown);
    // With loopback http switched off, the same address is refused before a request starts. The
    // user who asked is still told, now with the whole address in the text.
    network::HttpClient::AllowLoopbackHttpForTests(false);
    mMessages.clear();
    EXPECT_TRUE(RunCheck(false, &shown));
    EXPECT_FALSE(shown);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QStringLiteral("There was a problem retrieving information about the latest "
                                                       "release. Please try again later (the address "
                                                       "http://127.0.0.1:1/users/di_updates/")))
        << mMessages[0].toStdString();
    EXPECT_TRUE(mMessages[0].endsWith(QStringLiteral(" is not allowed)."))) << mMessages[0].toStdString();

    // Both changes made above must be undone before the local server can be reached: the
    // permission for http and the server address.
    network::HttpClient::AllowLoopbackHttpForTests(true);
    mStandIn.Use();
    mServer.SetReply(Target(), LocalHttpServer::Answer(200, UpdateDocument("5.3.0", "5.0.0", "https://127.0.0.1/")));
    mStandIn.push = QStringLiteral("IDCANCEL");
    EXPECT_TRUE(RunCheck(false));
    EXPECT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mOpened.isEmpty());
}

// The automatic check runs only while allowed and when no later day is stored; the window writes back what it
// changed, and only that: a change made in the preferences while it lives stays.
TEST_F(UpdateCheck, TheGateAndThePreferencesWrittenBack) {
    // The days are counted from the current date, so the rows keep their meaning whenever the test
    // runs.
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // One stored state and one way of starting a check. The last field tells whether the check is
    // let through, which is also whether a request goes out.
    struct Case {
        bool check;
        QString after;
        bool automatic;
        bool runs;
    };
    // Each blocked start-up row has a twin from the menu that runs, since a user who asks is not
    // held back. "XXXXXXXX" and "soon" sort after any digits, so comparing stored text with
    // today's date as plain strings would wrongly hold those rows back; month 13 in "20261345"
    // tests a value that has the right shape but names no day.
    const Case cases[] = {{false, QStringLiteral("XXXXXXXX"), true, false},
                          {false, QStringLiteral("XXXXXXXX"), false, true},
                          {true, tomorrow, true, false},
                          {true, tomorrow, false, true},
                          {true, yesterday, true, true},
                          {true, QStringLiteral("XXXXXXXX"), true, true},
                          // The stored day itself checks again; a day that is no day holds nothing back.
                          {true, today, true, true},
                          {true, QStringLiteral("20261345"), true, true},
                          {true, QStringLiteral("soon"), true, true}};
    // Nothing is newer in this reply, so no offer is shown whose answer could change the
    // preferences under test.
    mServer.SetReply(Target(), LocalHttpServer::Answer(200, UpdateDocument("5.2.1", "5.2.1", "https://127.0.0.1/")));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.check ? "on, " : "off, ") + c.after.toStdString() + (c.automatic ? ", start-up" : ", menu"));
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), c.check);
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_CheckAfter"), c.after, true);
        const int before = mServer.RequestCount(Target());
        // The return value and the request counter are checked separately: a check that is held
        // back must not contact the server either.
        EXPECT_EQ(RunCheck(c.automatic), c.runs);
        EXPECT_EQ(mServer.RequestCount(Target()), before + (c.runs ? 1 : 0));
        // Neither a check that ran nor one that was held back may alter the stored values,
        // including those that name no real day.
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")),
                  c.check ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")), c.after);
    }
    // What the check object holds is what reaches the file when it goes.
    {
        // No check is started here; constructing and destroying the object is enough to write its
        // values. The inner block matters, since the file is read after the destructor has run.
        SoftwareUpdateCheckDialog check;
        check.mPrefCheckUpdate = false;
        check.mPrefCheckAfter = QStringLiteral("20990101");
    }
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")), QStringLiteral("False"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")), QStringLiteral("20990101"));
    {
        // This object starts out with the False left by the block above. The preference is then
        // set to true behind its back, and only the day is changed in the object. Writing both
        // fields back would restore False, so the True expected below shows that an unchanged
        // field is left alone.
        SoftwareUpdateCheckDialog check;
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
        check.mPrefCheckAfter = QStringLiteral("20990202");
    }
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")), QStringLiteral("True"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")), QStringLiteral("20990202"));
}

// The replies over https, from a server whose certificate the test made and trusts, for a check from the menu: an
// offer, up to date, or a message that says what failed. A server with a certificate nobody vouches for is
// refused before anything is read, and a reply past the client's cap is not read as the document. A check at
// start-up shows only an offer.
TEST_F(UpdateCheck, RepliesOverHttps) {
    // Both certificates come from the same helper and differ only in that the first one is put
    // into the CA file. A refusal of the second is therefore a matter of trust, not of form.
    QSslCertificate certificate, stranger;
    QSslKey key, strangerKey;
    ASSERT_TRUE(testsupport::MakeLoopbackCertificate(certificate, key));
    ASSERT_TRUE(testsupport::MakeLoopbackCertificate(stranger, strangerKey));
    // The directory is deleted with this object, so it must live until the last check has used the
    // CA file.
    QTemporaryDir dir;
    QFile pem(dir.filePath(QStringLiteral("ca.pem")));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write(certificate.toPem());
    // Closing flushes the certificate to disk before the file name is handed over.
    pem.close();
    ServerRequest::SetCaFile(pem.fileName());
    LocalHttpServer trusted(certificate, key);
    LocalHttpServer untrusted(stranger, strangerKey);
    ASSERT_TRUE(trusted.IsListening() && untrusted.IsListening());
    // SetUp allowed plain http on the loopback address. Taking that back means a good result below
    // can have come over https only.
    network::HttpClient::AllowLoopbackHttpForTests(false);

    const QString page = QStringLiteral("https://127.0.0.1/get");
    // The text stops right after the server's name. Rows that add a reason pin the exact wording;
    // the refused certificate and the oversized reply use it bare, so any reason is accepted
    // there.
    const QString failed = QStringLiteral("There was a problem retrieving information about the latest release. "
                                          "Please try again later (127.0.0.1: ");
    // One reply and what a user who asked would see. The start-up expectation is derived from the
    // same row in the loop, so there is no second table to keep in step.
    struct Case {
        const char* what;
        LocalHttpServer* server;
        int status;
        QByteArray body;
        int delayMs;
        QString alertStart; // the one window shown to the user who asked
        QString messageStart;
    };
    // The error, timeout, certificate and oversized rows all carry a document that offers 5.3.0.
    // Had any of them been read in spite of the failure, an offer would show up in mAlerts. The
    // oversized one stays well-formed XML and is blown up by a comment of 2 * 1024 * 1024 =
    // 2097152 bytes, so its size is the only thing wrong with it.
    const Case cases[] = {
        {"update available",
         &trusted,
         200,
         UpdateDocument("5.3.0", "5.0.0", page),
         0,
         QStringLiteral("A newer version of this application is available."),
         {}},
        {"up to date",
         &trusted,
         200,
         UpdateDocument("5.2.1", "5.0.0", page),
         0,
         QStringLiteral("Your software is up to date."),
         {}},
        {"malformed",
         &trusted,
         200,
         "<Updates><MACINTOSH>",
         0,
         {},
         failed + QStringLiteral("the reply is not a readable update document).")},
        {"error status",
         &trusted,
         500,
         UpdateDocument("5.3.0", "5.0.0", page),
         0,
         {},
         failed + QStringLiteral("HTTP status 500).")},
        {"timeout",
         &trusted,
         200,
         UpdateDocument("5.3.0", "5.0.0", page),
         20000,
         {},
         failed + QStringLiteral("no reply in time).")},
        {"refused certificate", &untrusted, 200, UpdateDocument("5.3.0", "5.0.0", page), 0, {}, failed},
        {"oversized",
         &trusted,
         200,
         UpdateDocument("5.3.0", "5.0.0", page) + "<!--" + QByteArray(2 * 1024 * 1024, 'x') + "-->",
         0,
         {},
         failed},
    };
    for (const Case& c : cases) {
        for (const bool automatic : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (automatic ? ", start-up" : ", menu"));
            // Each row picks its own server, so the address is set again on every turn.
            qputenv("TAMSIN_UPDATE_SERVER", c.server->BaseUrl().toUtf8());
            c.server->SetReply(Target(), LocalHttpServer::Answer(c.status, c.body, c.delayMs));
            mAlerts.clear();
            mMessages.clear();
            mOpened.clear();
            // The delayed row runs under a clock of its own. The fixture's clock is put back
            // straight after the check, so the rows that follow are not affected.
            std::shared_ptr<framework::Clock> previous;
            if (c.delayMs > 0)
                previous = framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 5.0));
            EXPECT_TRUE(RunCheck(automatic));
            if (c.delayMs > 0)
                framework::SetClock(previous);
            // At start-up an offer is shown but "up to date" is not, and the two are told apart by
            // the first word. "A newer version..." gives true both ways, "Your software..." gives
            // true from the menu and false at start-up, and an empty text gives false.
            const bool shown = !c.alertStart.isEmpty() && (!automatic || !c.alertStart.startsWith("Your"));
            ASSERT_EQ(mAlerts.size(), shown ? 1 : 0) << mAlerts.join(QLatin1Char('|')).toStdString();
            if (shown) {
                EXPECT_TRUE(mAlerts[0].startsWith(c.alertStart)) << mAlerts[0].toStdString();
            }
            // Failures are told to a user who asked and kept quiet at start-up.
            const bool told = !c.messageStart.isEmpty() && !automatic;
            ASSERT_EQ(mMessages.size(), told ? 1 : 0) << mMessages.join(QLatin1Char('|')).toStdString();
            if (told) {
                EXPECT_TRUE(mMessages[0].startsWith(c.messageStart)) << mMessages[0].toStdString();
            }
            EXPECT_EQ(mOpened, shown && c.alertStart.startsWith("A newer") ? QStringList{page} : QStringList());
        }
    }
    // The untrusted server was addressed twice, once from the menu and once at start-up. No
    // request may have arrived, because the connection has to fail at the certificate before
    // anything is sent over it.
    EXPECT_EQ(untrusted.RequestCount(Target()), 0) << "a request reached a server the client must refuse";
    // The CA file is a process-wide setting, and the file it names disappears with the temporary
    // directory.
    ServerRequest::SetCaFile({});
}

// Records the program's clock when the window it watches is hidden first.
class HideWatch : public QObject {
public:
    // Qt keeps no ownership of an event filter and drops it when the filter object is destroyed.
    // The clock is held by reference and must outlive the watch.
    HideWatch(QWidget& window, framework::ManualClock& clock) : mClock(clock) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // A negative hiddenAt means "not hidden yet", so the first hide is recorded and later ones
        // leave the time alone.
        if (event->type() == QEvent::Hide && hiddenAt < 0)
            hiddenAt = mClock.Position();
        // False passes the event on, so watching does not change how the window behaves.
        return false;
    }
    double hiddenAt = -1;

private:
    framework::ManualClock& mClock;
};

// However fast the reply, the check window stays up 120 ticks (2 s) after the request went out before the result
// shows; Cancel hides it sooner and the result still comes; a failed check hides it at once.
TEST_F(UpdateCheck, TheWindowStaysUpTwoSecondsBeforeTheResult) {
    // All rows use the same readable body; in the error row it is the status alone that makes the
    // check fail.
    const QByteArray upToDate = UpdateDocument("5.2.1", "5.2.1", "https://127.0.0.1/");
    struct Case {
        const char* what;
        int status;
        int64_t cancelAfterMs; // 0: not pushed
        bool held;
        bool result; // the up-to-date window, else the failure message
    };
    const Case cases[] = {{"fast reply", 200, 0, true, true},
                          {"Cancel after half a second", 200, 500, false, true},
                          {"error status", 500, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mServer.SetReply(Target(), LocalHttpServer::Answer(c.status, upToDate));
        mAlerts.clear();
        mMessages.clear();
        double resultAt = -1;
        const auto previous = SoftwareUpdateCurrent::SetShowHook({});
        SoftwareUpdateCurrent::SetShowHook([&](SoftwareUpdateCurrent& window) {
            resultAt = mClock->Position();
            previous(window);
        });
        {
            // The watch is declared after the dialog and so is destroyed before it; it never sees
            // the dialog's own destruction.
            SoftwareUpdateCheckDialog check;
            HideWatch watch(check, *mClock);
            // Read before the request can go out, as the window's time is.
            const double shownAt = mClock->Position();
            ASSERT_TRUE(check.FinishCreateSelf(false));
            EXPECT_TRUE(check.isVisible());
            // The push is scheduled beforehand because the next call does not return until the
            // result has been dealt with. It therefore arrives while the check is waiting.
            if (c.cancelAfterMs > 0)
                framework::CallAfter(c.cancelAfterMs, &check, [&check] { check.PB_Cancel_Action(); });
            bool updateNewer = true;
            bool upgradeNewer = true;
            // False covers both outcomes in the table: nothing newer was found, or the check
            // failed.
            EXPECT_FALSE(check.CheckForUpdateOrUpgrade(true, true, true, updateNewer, upgradeNewer));
            // This must stop the test: with hiddenAt still at -1 the upper limits below would be
            // met by a window that was never hidden.
            ASSERT_GE(watch.hiddenAt, 0) << "the window was never hidden";
            if (c.held) {
                EXPECT_GT(watch.hiddenAt - shownAt, double(SoftwareUpdateCheckDialog::kMinimumShowTicks));
            } else if (c.cancelAfterMs > 0) {
                // The clock counts 60 ticks a second, so 500 ms are 30 ticks, and one more is
                // allowed for the step in which the push is noticed: 31 at most, far below the 120
                // of an undisturbed wait.
                EXPECT_LE(watch.hiddenAt - shownAt, c.cancelAfterMs * 60.0 / 1000.0 + 1);
            } else {
                EXPECT_LT(watch.hiddenAt - shownAt, double(SoftwareUpdateCheckDialog::kMinimumShowTicks));
            }
            if (c.result) {
                EXPECT_EQ(mAlerts.size(), 1);
                // The order matters as well as the time: the result must not appear while the
                // check window is still up. Cancel shortens only the display of that window, so in
                // the cancelled row too the result comes after more than 120 ticks.
                EXPECT_GE(resultAt, watch.hiddenAt);
                EXPECT_GT(resultAt - shownAt, double(SoftwareUpdateCheckDialog::kMinimumShowTicks));
            } else {
                EXPECT_EQ(mMessages.size(), 1);
            }
        }
        SoftwareUpdateCurrent::SetShowHook(previous);
    }
}

// The answers of the update-available window: OK opens the page unless the don't-show-again box is ticked; Later
// holds automatic checks back for seven days from the moment the offer was prepared; the box turns the automatic
// check off whatever was pushed; Cancel changes nothing.
TEST_F(UpdateCheck, TheOfferAnswersReachThePreferences) {
    const QString page = QStringLiteral("https://127.0.0.1/get");
    mServer.SetReply(Target(), LocalHttpServer::Answer(200, UpdateDocument("5.3.0", "5.0.0", page)));
    // Worked out with the same function the program uses, so this test covers whether the day is
    // stored; the date arithmetic has a test of its own further down.
    const QString later = SoftwareUpdateCheckDialog::LaterDay(QDateTime::currentDateTime());
    // What is pushed and ticked, followed by the effects. The two preferences are expected
    // separately because one answer can change both.
    struct Case {
        const char* push;
        bool never;
        bool opens;
        bool checkStaysOn;
        bool postponed;
    };
    // The box and the button act independently: Later with the box ticked both turns the check off
    // and stores the day. OK is the one button whose own effect the box suppresses, since the page
    // then stays closed.
    const Case cases[] = {{"IDOK", false, true, true, false},      {"IDOK", true, false, false, false},
                          {"IDLATER", false, false, true, true},   {"IDLATER", true, false, false, true},
                          {"IDCANCEL", false, false, true, false}, {"IDCANCEL", true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.push) + (c.never ? ", box ticked" : ""));
        // Both preferences are reset for each row, because the previous answer may have switched
        // the check off or postponed it.
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_CheckAfter"), QStringLiteral("XXXXXXXX"), true);
        mStandIn.push = QString::fromLatin1(c.push);
        mStandIn.never = c.never;
        mOpened.clear();
        EXPECT_TRUE(RunCheck(false));
        EXPECT_EQ(mOpened, c.opens ? QStringList{page} : QStringList());
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")),
                  c.checkStaysOn ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")),
                  c.postponed ? later : QStringLiteral("XXXXXXXX"));
        // The next start-up check runs only when it is on and not held back.
        const int before = mServer.RequestCount(Target());
        // The follow-up check would meet the same offer again. Cancel without the box answers it
        // without touching the preferences.
        mStandIn.push = QStringLiteral("IDCANCEL");
        mStandIn.never = false;
        // Follows from the two columns: only OK and Cancel without the box leave the check on and
        // not postponed, so those two rows send one more request and the other four send none.
        EXPECT_EQ(RunCheck(true), c.checkStaysOn && !c.postponed);
        EXPECT_EQ(mServer.RequestCount(Target()), before + (c.checkStaysOn && !c.postponed ? 1 : 0));
    }
}

TEST(UpdateCheckLater, SevenDaysOnAcrossMonthAndYearEnds) {
    struct Case {
        QDateTime moment;
        const char* day;
    };
    // Seven days after 26 February is 4 March in 2024, which has a 29th, and 5 March in 2023,
    // which has not. The last row crosses the year end, and its time of 23:59 shows that a late
    // hour does not push the result on by a day.
    const Case cases[] = {{QDateTime(QDate(2024, 2, 26), QTime(9, 0)), "20240304"},
                          {QDateTime(QDate(2023, 2, 26), QTime(9, 0)), "20230305"},
                          {QDateTime(QDate(2026, 12, 28), QTime(23, 59)), "20270104"}};
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareUpdateCheckDialog::LaterDay(c.moment), QString::fromLatin1(c.day));
}

// The window is as high as the panes it shows; a pane without information text loses its information area and
// keeps its box and buttons inside; the dotted line shows only between two panes.
TEST(UpdateAvailableWindow, ArrangesThePanesItShows) {
    // Which panes are shown, with which text, and the layout expected. A paidTop of -1 marks a
    // hidden paid pane, whose position is not checked.
    struct Case {
        bool showFree;
        const char* freeInfo;
        bool showPaid;
        const char* paidInfo;
        int height;
        int paidTop;
        bool line;
    };
    // A pane is 330 high with information text and 182 without, and the window is the sum: 182 +
    // 330 = 512, 182 + 182 = 364. The paid pane starts where the free one ends, or at 0 when it
    // stands alone.
    const Case cases[] = {{true, "Fixes", false, "", 330, -1, false},   {true, "", false, "", 182, -1, false},
                          {false, "", true, "New", 330, 0, false},      {false, "", true, "", 182, 0, false},
                          {true, "Fixes", true, "New", 660, 330, true}, {true, "", true, "New", 512, 182, true},
                          {true, "", true, "", 364, 182, true}};
    // Pictures of the window are saved only when this variable names a directory; a normal run
    // writes nothing.
    const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        SoftwareUpdateAvailable window;
        window.FreeUpdate()->mLatest()->setText(QStringLiteral("Latest Version: 5.3.0"));
        window.FreeUpdate()->mCurrent()->setText(QStringLiteral("Installed Version: 5.2.1"));
        // ShowModal reports the button pushed in each pane through these two. They start as null,
        // which is also the value expected for a pane left unanswered.
        QPushButton* free = nullptr;
        QPushButton* paid = nullptr;
        // The checks run inside the hook, while ShowModal has the window arranged and before it is
        // answered.
        const auto previous = SoftwareUpdateAvailable::SetShowHook([&](SoftwareUpdateAvailable& shown) {
            EXPECT_EQ(shown.height(), c.height);
            // isVisibleTo asks whether the pane would show with its window, so the answer does not
            // depend on the window itself being on the screen.
            EXPECT_EQ(shown.FreeUpdate()->isVisibleTo(&shown), c.showFree);
            EXPECT_EQ(shown.PaidUpgrade()->isVisibleTo(&shown), c.showPaid);
            if (c.showPaid) {
                EXPECT_EQ(shown.PaidUpgrade()->y(), c.paidTop);
                EXPECT_EQ(shown.PaidUpgrade()->mLine()->isVisibleTo(&shown), c.line);
            }
            // The dividing line belongs to the paid pane, so the free pane's own line stays hidden
            // in every row.
            EXPECT_FALSE(shown.FreeUpdate()->mLine()->isVisibleTo(&shown));
            // Both panes are measured, the hidden one too, so the geometry holds whichever of them
            // is shown.
            for (SoftwareUpdateUpgrade* pane : {shown.FreeUpdate(), shown.PaidUpgrade()}) {
                EXPECT_LE(pane->IDOK()->geometry().bottom(), pane->height());
                EXPECT_LE(pane->StaticTextEX1()->geometry().bottom(), pane->height());
                EXPECT_GT(pane->IDNEVER()->y(), pane->mLatest()->geometry().bottom());
            }
            if (!grabs.isEmpty())
                shown.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/available-%1.png").arg(++n));
            // Return and Escape push nothing; a push in one pane leaves the other unanswered.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The key and reject(), which is what Escape calls in a Qt dialog, come before the
            // click. If either of them answered the window, the buttons expected after ShowModal
            // would not be the ones returned.
            QCoreApplication::sendEvent(&shown, &enter);
            shown.reject();
            (c.showFree ? shown.FreeUpdate() : shown.PaidUpgrade())->IDLATER()->click();
        });
        window.ShowModal(c.showFree, QString::fromLatin1(c.freeInfo), free, c.showPaid, QString::fromLatin1(c.paidInfo),
                         paid);
        SoftwareUpdateAvailable::SetShowHook(previous);
        // The click went to the free pane when it was shown and otherwise to the paid one. With
        // both shown, free holds its Later button and paid stays null.
        EXPECT_EQ(free, c.showFree ? window.FreeUpdate()->IDLATER() : nullptr);
        EXPECT_EQ(paid, c.showFree ? nullptr : window.PaidUpgrade()->IDLATER());
    }
}

// A link in the server's information text opens only when it is an https page on the update server's host.
TEST(UpdateAvailableWindow, LinksInTheInformationOpenOnlyOnTheUpdateHost) {
    // The allowed host comes from this setting. No request is made in this test, so the server
    // need not exist.
    qputenv("TAMSIN_UPDATE_SERVER", "https://updates.example.org/");
    QStringList opened;
    App::SetOpenUrlHook([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    SoftwareUpdateAvailable window;
    StyledStaticText* info = window.FreeUpdate()->mInfo();
    // One link meets both conditions, and each of the other two breaks exactly one: the host, or
    // the https scheme.
    const QString text = QStringLiteral("See https://updates.example.org/notes and https://elsewhere.example/x and "
                                        "http://updates.example.org/plain");
    info->setPlainText(text);
    for (const char* link :
         {"https://updates.example.org/notes", "https://elsewhere.example/x", "http://updates.example.org/plain"}) {
        SCOPED_TRACE(link);
        // Two characters into the link, so the position is clearly inside it: the first link
        // starts at 4 after "See ", which gives 6.
        info->mCharPos = text.indexOf(QLatin1String(link)) + 2;
        // Makes sure the position really lies on a link in all three cases. Otherwise a refused
        // link could not be told from a click on ordinary text.
        ASSERT_TRUE(info->RunAt(info->mCharPos) && info->IsLink(*info->RunAt(info->mCharPos)));
        info->Event_MouseUp(5, 5);
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://updates.example.org/notes")});
    // The hook refers to the local list and must be gone before that list is. This test has no
    // fixture to undo the hook or the variable.
    App::SetOpenUrlHook({});
    qunsetenv("TAMSIN_UPDATE_SERVER");
}

} // namespace
