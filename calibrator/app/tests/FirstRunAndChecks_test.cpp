#include "calibrator/app/SoftwareUpdate.h"
#include "calibrator/app/Startup.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/network/ConsentPrompt.h"
#include "calibrator/network/SoftwareUpdateCheckDialog.h"
#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "calibrator/state/App.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/NamedMutex.h"

#include <QFile>
#include <QPushButton>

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

// The first run asks both questions through their windows, the update question first, also for a one-click
// start; the answers are stored and decide the automatic update check of that very start. The what's-new and
// update checks are left out of a one-click start, and no update check runs while "SU_Check" is off.
TEST_F(FirstRunAndChecks, FirstRunQuestionsThenTheAutomaticChecks) {
    UseQuestionWindows();
    struct Case {
        const char* what;
        bool oneClick;
        bool firstRun;
        bool updateYes; // the answer to the update question; on a later run the stored "SU_Check"
        QStringList asked;
        int updateChecks;
        int whatsNewChecks;
    };
    const QStringList both{QStringLiteral("SU_Check"), QStringLiteral("shareInformation")};
    const Case cases[] = {
        {"first run, checks allowed", false, true, true, both, 1, 1},
        {"first run, checks refused", false, true, false, both, 0, 1},
        {"first run, one-click start", true, true, true, both, 0, 0},
        {"later run, checks off", false, false, false, {}, 0, 1},
        {"later run, checks on", false, false, true, {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(AppPrefsFile());
        Globals::LoadPreferences();
        Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), c.firstRun);
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), c.updateYes);
        if (c.oneClick)
            WriteFile(Startup::OneClickFilePath(), "1\nStudio Left\nfalse\n");
        QStringList asked;
        ConsentPrompt::SetShowHook([&](ConsentPrompt& prompt) {
            asked << prompt.PreferenceKey();
            const bool yes = prompt.PreferenceKey() == QLatin1String("SU_Check") ? c.updateYes : true;
            (yes ? prompt.PB_OK() : prompt.PB_Cancel2())->click();
        });
        const int updates = mServer.RequestCount(UpdateTarget());
        const int notices = mServer.RequestCount(WhatsNewTarget());
        QString error;
        ASSERT_TRUE(StartUp(error)) << error.toStdString();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("firstRun")), QStringLiteral("False"));
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")),
                  c.updateYes ? QStringLiteral("True") : QStringLiteral("False"));
        if (c.firstRun) {
            EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("shareInformation")), QStringLiteral("True"));
        }
        EXPECT_EQ(mServer.RequestCount(UpdateTarget()) - updates, c.updateChecks);
        EXPECT_EQ(mServer.RequestCount(WhatsNewTarget()) - notices, c.whatsNewChecks);
        EXPECT_TRUE(mAlerts.isEmpty()) << mAlerts.join(QLatin1Char('|')).toStdString();
        App::fMutex.reset();
        App::fOneClickCalibrationDisplayName.clear();
    }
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
    EXPECT_EQ(mServer.RequestCount(WhatsNewTarget()), 2);
    ASSERT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mAlerts[0].startsWith(QStringLiteral("There isn't any What's New information to show.")));
}

} // namespace
