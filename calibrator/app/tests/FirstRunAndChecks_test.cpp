#include "calibrator/app/SoftwareUpdate.h"
#include "calibrator/app/Startup.h"
#include "calibrator/app/StartupChecks.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "calibrator/network/windows/ConsentPrompt.h"
#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"
#include "calibrator/network/windows/TextPromptWindow.h"
#include "calibrator/state/App.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/network/NetworkSettings.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/MonitorList.h"
#include "platform/framework/NamedMutex.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

using testsupport::LocalHttpServer;

class FirstRunAndChecks : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(mServer.IsListening());
        mStandIn.Use();
    }
    void TearDown() override {
        ConsentPrompt::SetShowHook({});
        ShellFixture::TearDown();
    }
    static QByteArray UpdateTarget() { return "/" + SoftwareUpdateCheckDialog::RequestPath().toUtf8(); }
    static QByteArray WhatsNewTarget() { return QByteArray("/") + WhatsNewCheck::kPath; }

    UpdateServerStandIn mStandIn;
    LocalHttpServer& mServer = mStandIn.server;
    QStringList& mAlerts = mStandIn.alerts;
};

// Serves events until the start-up's checks have shown their results; false when they are still under way after
// the time allowed.
bool SettleChecks(int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (StartupChecks::Pending() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return !StartupChecks::Pending();
}

// Every request to the update server comes after the first-run questions and only after a yes to the update
// question (or one stored by an earlier start): the what's-new notice, the update document and the monitor-list
// announcement, each once. A No, a question closed without an answer and a one-click start send nothing.
TEST_F(FirstRunAndChecks, NothingGoesToTheUpdateServerBeforeAYes) {
    UseQuestionWindows();
    enum Answer { No, Yes, Closed };
    struct Case {
        const char* what;
        bool firstRun;
        bool storedUpdate; // "SU_Check" as an earlier start stored it (later starts only)
        Answer update, share;
        bool oneClick;
        QStringList asked;
        bool requests; // the three checks' requests, each once; otherwise none
    };
    const QStringList both{QStringLiteral("SU_Check"), QStringLiteral("shareInformation")};
    const Case cases[] = {
        {"first start answered No/No", true, false, No, No, false, both, false},
        {"first start, update question closed", true, false, Closed, No, false, {QStringLiteral("SU_Check")}, false},
        {"first start answered Yes/No", true, false, Yes, No, false, both, true},
        {"first one-click start answered Yes/Yes", true, false, Yes, Yes, true, both, false},
        {"later start, No stored", false, false, No, No, false, {}, false},
        {"later start, Yes stored", false, true, No, No, false, {}, true},
    };
    const QStringList checks = [] {
        QStringList targets{QString::fromUtf8(UpdateTarget()), QString::fromUtf8(WhatsNewTarget()),
                            QLatin1Char('/') + network::NetworkSettings::MonitorListVersionPath()};
        targets.sort();
        return targets;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(AppPrefsFile());
        Globals::LoadPreferences();
        if (!c.firstRun) {
            Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
            Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), c.storedUpdate);
        }
        if (c.oneClick)
            WriteFile(Startup::OneClickFilePath(), "1\nStudio Left\nfalse\n");
        const qsizetype before = mServer.Requests().size();
        QStringList asked;
        qsizetype sentWhileAsking = 0;
        ConsentPrompt::SetShowHook([&](ConsentPrompt& prompt) {
            asked << prompt.PreferenceKey();
            sentWhileAsking += mServer.Requests().size() - before;
            const Answer answer = prompt.PreferenceKey() == QLatin1String("SU_Check") ? c.update : c.share;
            if (answer == Closed)
                prompt.close();
            else
                (answer == Yes ? prompt.PB_OK() : prompt.PB_Cancel2())->click();
        });
        QString error;
        ASSERT_TRUE(StartUp(error)) << error.toStdString();
        EXPECT_TRUE(SettleChecks());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(sentWhileAsking, 0);
        QStringList seen;
        for (const LocalHttpServer::Request& request : mServer.Requests().mid(before))
            seen << QString::fromUtf8(request.target);
        seen.sort();
        EXPECT_EQ(seen, c.requests ? checks : QStringList());
        EXPECT_TRUE(mAlerts.isEmpty()) << mAlerts.join(QLatin1Char('|')).toStdString();
        App::fMutex.reset();
        App::fOneClickCalibrationDisplayName.clear();
    }
}

// The results reach the user in their order whatever order the replies come in (the notice's comes last, after
// start-up): the what's-new notice, then the update offer, then the download of a newer monitor list, which asks
// for the announcement no second time.
TEST_F(FirstRunAndChecks, ResultsFollowInTheirOrderAfterStartUp) {
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
    const QString entry = QStringLiteral("<Version>99.0.0</Version><Build>1</Build><ENU><URL>https://127.0.0.1/"
                                         "</URL><Reason>-</Reason></ENU>");
    mServer.SetReply(UpdateTarget(),
                     LocalHttpServer::Answer(200, QStringLiteral("<u><Macintosh><Update>%1</Update>"
                                                                 "<Upgrade>%1</Upgrade></Macintosh></u>")
                                                      .arg(entry)
                                                      .toUtf8()));
    const QString expiry = QDate::currentDate().addDays(30).toString(QStringLiteral("M.d.yy"));
    mServer.SetReply(WhatsNewTarget(),
                     LocalHttpServer::Answer(200,
                                             QStringLiteral("<n><ENU><Version>9.0</Version><Expiration>%1</Expiration>"
                                                            "<URL>https://127.0.0.1/n</URL><Reason>Notice</Reason>"
                                                            "</ENU></n>")
                                                 .arg(expiry)
                                                 .toUtf8(),
                                             3000));
    const QByteArray announcement = QByteArray(32, 'a') + "-10";
    const QByteArray announcementTarget = "/" + network::NetworkSettings::MonitorListVersionPath().toUtf8();
    mServer.SetReply(announcementTarget, LocalHttpServer::Answer(200, announcement));
    mStandIn.push = QStringLiteral("IDCANCEL");
    TextPromptWindow::SetShowHook([this](TextPromptWindow& window) {
        mAlerts << QStringLiteral("notice: ") + window.PromptText()->text();
        window.CancelButton_Action();
    });
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    EXPECT_TRUE(mAlerts.isEmpty()) << "nothing is shown before start-up is over";
    EXPECT_TRUE(SettleChecks());
    ASSERT_EQ(mAlerts.size(), 2) << mAlerts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mAlerts[0], QStringLiteral("notice: Notice"));
    EXPECT_TRUE(mAlerts[1].startsWith(QStringLiteral("A newer version of this application is available.")));
    // The announced list is fetched (and refused, being no list of the announced size and digest).
    EXPECT_TRUE(MonitorList::FinishDownload(false));
    EXPECT_EQ(mServer.RequestCount(announcementTarget), 1);
    EXPECT_EQ(mServer.RequestCount("/" + network::NetworkSettings::MonitorListPath().toUtf8()), 1);
    TextPromptWindow::SetShowHook({});
    App::fMutex.reset();
}

// An update server that takes its requests and never answers holds neither the start nor the window back: start-up
// ends with all three requests out and waiting, and a window answers typing meanwhile. The program read no more
// of a reply than its form allows: a long announcement is no announcement.
TEST_F(FirstRunAndChecks, AStallingServerHoldsNeitherTheStartNorTheWindowBack) {
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
    const QByteArray announcementTarget = "/" + network::NetworkSettings::MonitorListVersionPath().toUtf8();
    for (const QByteArray& target : {UpdateTarget(), WhatsNewTarget(), announcementTarget})
        mServer.SetReply(target, LocalHttpServer::Answer(200, "", 120000));
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    EXPECT_TRUE(StartupChecks::Pending());
    QDeadlineTimer deadline(10000);
    while (mServer.Requests().size() < 3 && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(mServer.Requests().size(), 3);
    // Typing handed to the event loop is taken at its next turn.
    QLineEdit field;
    field.show();
    QTimer::singleShot(0, &field, [&field] { QTest::keyClicks(&field, QStringLiteral("typed")); });
    QDeadlineTimer turn(5000);
    while (field.text().isEmpty() && !turn.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(field.text(), QStringLiteral("typed"));
    EXPECT_TRUE(StartupChecks::Pending()) << "the checks still wait for the server";
    StartupChecks::Abort();
    EXPECT_FALSE(StartupChecks::Pending());
    EXPECT_TRUE(mAlerts.isEmpty());
    App::fMutex.reset();

    // An announcement of a list's digest and size is a few dozen bytes; a long reply is not read as one.
    QFile::remove(AppPrefsFile());
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
    mServer.SetReply(UpdateTarget(), LocalHttpServer::Answer(404, ""));
    mServer.SetReply(WhatsNewTarget(), LocalHttpServer::Answer(404, ""));
    mServer.SetReply(announcementTarget,
                     LocalHttpServer::Answer(200, QByteArray(32, 'b') + "-10" + QByteArray(4096, ' ')));
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    EXPECT_TRUE(SettleChecks());
    EXPECT_TRUE(MonitorList::FinishDownload(false));
    EXPECT_EQ(mServer.RequestCount("/" + network::NetworkSettings::MonitorListPath().toUtf8()), 0);
    App::fMutex.reset();
}

// Once the program has started, the error dialog's OK sends its report to the report server when the user agreed
// to share: the program's senders and sections are in place.
TEST_F(FirstRunAndChecks, AfterStartUpTheErrorDialogsReportReachesTheReportServer) {
    testsupport::ReportServerStandIn reports;
    ASSERT_TRUE(reports.IsListening());
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), true);
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    {
        DisplayErrorDial dialog;
        dialog.SetError(QStringLiteral("Failed"), 42, QStringLiteral("a/Place"), QStringLiteral("Run"));
        dialog.PB_OK1->click();
    }
    ASSERT_EQ(reports.Settle(1), 1);
    const testsupport::ReportServerStandIn::Received received = reports.Reports().first();
    EXPECT_EQ(received.target, "/shareinfo/");
    EXPECT_EQ(testsupport::ElementText(received.report, QStringLiteral("ReportType")), "ErrorReport");
    EXPECT_EQ(testsupport::ElementText(received.report, QStringLiteral("Code")), "42");
    EXPECT_FALSE(received.report.elementsByTagName(QStringLiteral("Calibration")).isEmpty());
    App::fMutex.reset();
}

// A question window closed without an answer leaves both questions due for the next start and asks nothing
// more now.
TEST_F(FirstRunAndChecks, AnUnansweredQuestionIsAskedAgainNextTime) {
    UseQuestionWindows();
    Globals::LoadPreferences();
    int asked = 0;
    ConsentPrompt::SetShowHook([&](ConsentPrompt& prompt) {
        ++asked;
        prompt.close();
    });
    Startup::AskFirstRunQuestions();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("firstRun")), QStringLiteral("True"));
    EXPECT_FALSE(Globals::gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation")));
}

// The Help menu's What's New and Software Update run their checks on request and say what they found: an
// update, answered with Later, which holds the start-up check back; then, the server having nothing newer, that
// the software is up to date.
TEST_F(FirstRunAndChecks, TheHelpMenuRunsBothChecksOnRequest) {
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), false);
    QString error;
    ASSERT_TRUE(StartUp(error)) << error.toStdString();
    const auto reply = [this](const QString& version) {
        const QString entry = QStringLiteral("<Version>%1</Version><Build>1</Build><ENU><URL>https://127.0.0.1/"
                                             "</URL><Reason>-</Reason></ENU>")
                                  .arg(version);
        mServer.SetReply(UpdateTarget(),
                         LocalHttpServer::Answer(200, QStringLiteral("<u><Macintosh><Update>%1</Update>"
                                                                     "<Upgrade>%1</Upgrade></Macintosh></u>")
                                                          .arg(entry)
                                                          .toUtf8()));
    };
    reply(QStringLiteral("99.0.0"));
    mStandIn.push = QStringLiteral("IDLATER");
    EXPECT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemSoftwareUpdate")));
    ASSERT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mAlerts[0].startsWith(QStringLiteral("A newer version of this application is available.")))
        << mAlerts[0].toStdString();
    EXPECT_TRUE(mStandIn.opened.isEmpty());
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")),
              SoftwareUpdateCheckDialog::LaterDay(QDateTime::currentDateTime()));
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
    const int updates = mServer.RequestCount(UpdateTarget());
    App::RunSoftwareUpdateCheck(true);
    EXPECT_EQ(mServer.RequestCount(UpdateTarget()), updates) << "Later did not hold the start-up check back";
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), false);

    mAlerts.clear();
    reply(SoftwareUpdateCheckDialog::GetAppVersionString());
    EXPECT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemSoftwareUpdate")));
    ASSERT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mAlerts[0].startsWith(QStringLiteral("Your software is up to date."))) << mAlerts[0].toStdString();
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")), QStringLiteral("False"))
        << "a check from the menu leaves the automatic check off";

    mAlerts.clear();
    EXPECT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemWhatsNew")));
    EXPECT_EQ(mServer.RequestCount(WhatsNewTarget()), 1) << "only the request asked for";
    ASSERT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mAlerts[0].startsWith(QStringLiteral("There isn't any What's New information to show.")));
}

} // namespace
