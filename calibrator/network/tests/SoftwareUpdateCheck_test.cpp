#include "calibrator/network/SoftwareUpdateCheckDialog.h"

#include "calibrator/core/App.h"
#include "calibrator/core/tests/SimulatedProgram.h"
#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "common/dialogs/AlertDialog.h"
#include "common/network/HttpClient.h"
#include "common/prefs/XmlPreferences.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>

namespace {

using testsupport::LocalHttpServer;

// The update document with both entries; an empty upgrade version leaves the "Upgrade" entry out.
QByteArray UpdateDocument(const QString& updateVersion, const QString& upgradeVersion, const QString& url) {
    auto entry = [&](const char* name, const QString& version) {
        return QStringLiteral("<%1><Version>%2</Version><Build>77</Build><ENU><URL>%3</URL><Reason>What changed in "
                              "%2</Reason></ENU></%1>")
            .arg(QString::fromLatin1(name), version, url.toHtmlEscaped());
    };
    QString body = QStringLiteral("<Updates><Windows/><MACINTOSH>") + entry("Update", updateVersion);
    if (!upgradeVersion.isEmpty())
        body += entry("Upgrade", upgradeVersion);
    return (body + QStringLiteral("</MACINTOSH></Updates>")).toUtf8();
}

class UpdateCheck : public SimulatedProgram {
protected:
    void SetUp() override {
        SimulatedProgram::SetUp();
        QCoreApplication::setApplicationVersion(QStringLiteral("5.2.1"));
        ASSERT_TRUE(mStandIn.server.IsListening());
        mStandIn.Use();
        Globals::LoadPreferences();
    }
    void TearDown() override {
        QCoreApplication::setApplicationVersion(QString());
        SimulatedProgram::TearDown();
    }

    // One check as the program runs it; whether it went ahead.
    static bool RunCheck(bool automatic) {
        SoftwareUpdateCheckDialog check;
        if (!check.FinishCreateSelf(automatic))
            return false;
        bool updateNewer = false;
        bool upgradeNewer = false;
        check.CheckForUpdateOrUpgrade(true, true, true, updateNewer, upgradeNewer);
        return true;
    }
    QByteArray Target() const { return "/" + SoftwareUpdateCheckDialog::RequestPath().toUtf8(); }

    UpdateServerStandIn mStandIn;
    LocalHttpServer& mServer = mStandIn.server;
    QStringList& mOpened = mStandIn.opened;
    QStringList& mAlerts = mStandIn.alerts;
};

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
    EXPECT_EQ(SoftwareUpdateCheckDialog::RequestPath(),
              QStringLiteral("users/di_updates/calibrator_network_tests5.xml"));
    EXPECT_EQ(SoftwareUpdateCheckDialog::GetAppVersionString(), QStringLiteral("5.2.1"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.2.0"));
    EXPECT_EQ(SoftwareUpdateCheckDialog::GetAppVersionString(), QStringLiteral("5.2"));
}

// What each reply shows, for a check from the menu and one at start-up.
TEST_F(UpdateCheck, TheReplyDecidesWhatIsShown) {
    const QString page = QStringLiteral("https://127.0.0.1/get?#PRODUCT#&#lang#&#version#&#platform#");
    const QString opened = QStringLiteral("https://127.0.0.1/get?Product=calibrator_network_tests&Lang=ENU&"
                                          "Version=5.2.1&Platform=Mac");
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool automatic;
        QString alertStart; // the one alert shown; empty for none
        QStringList opened;
        QString message; // the one message box shown; empty for none
    };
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
        {"entry missing",
         200,
         UpdateDocument("9.0.0", "", page),
         true,
         {},
         {},
         QStringLiteral("SoftwareUpdateCheck.GetProductInfoFromXmlNode - error while parsing xml file")},
        {"error page", 404, "<html><body>Not here</body></html", false, {}, {}, {}},
        {"well-formed page without the platform", 404, "<html><body/></html>", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mServer.SetReply(Target(), LocalHttpServer::Answer(c.status, c.body));
        const int before = mServer.RequestCount(Target());
        mOpened.clear();
        mAlerts.clear();
        mMessages.clear();
        EXPECT_TRUE(RunCheck(c.automatic));
        EXPECT_EQ(mServer.RequestCount(Target()), before + 1);
        if (c.alertStart.isEmpty()) {
            EXPECT_TRUE(mAlerts.isEmpty()) << mAlerts.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(mAlerts.size(), 1);
            EXPECT_TRUE(mAlerts[0].startsWith(c.alertStart)) << mAlerts[0].toStdString();
        }
        EXPECT_EQ(mOpened, c.opened);
        EXPECT_EQ(mMessages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

// A server that cannot be reached is reported only to a user who asked, saying what failed (the server and why, or
// the refused address), never a bare number; Cancel on an offer opens nothing.
TEST_F(UpdateCheck, NoServerIsReportedOnlyWhenAskedAndCancelOpensNothing) {
    qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:1/");
    EXPECT_TRUE(RunCheck(true));
    EXPECT_TRUE(mMessages.isEmpty());
    EXPECT_TRUE(RunCheck(false));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QStringLiteral("There was a problem retrieving information")))
        << mMessages[0].toStdString();
    EXPECT_TRUE(mMessages[0].contains(QStringLiteral("(127.0.0.1: "))) << mMessages[0].toStdString();
    EXPECT_FALSE(mMessages[0].contains(QStringLiteral("(2)")));

    network::HttpClient::AllowLoopbackHttpForTests(false);
    mMessages.clear();
    EXPECT_TRUE(RunCheck(false));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QStringLiteral("There was a problem retrieving information about the latest "
                                                       "release. Please try again later (the address "
                                                       "http://127.0.0.1:1/users/di_updates/")))
        << mMessages[0].toStdString();
    EXPECT_TRUE(mMessages[0].endsWith(QStringLiteral(" is not allowed)."))) << mMessages[0].toStdString();

    network::HttpClient::AllowLoopbackHttpForTests(true);
    mStandIn.Use();
    mServer.SetReply(Target(), LocalHttpServer::Answer(200, UpdateDocument("5.3.0", "5.0.0", "https://127.0.0.1/")));
    AlertDialog::SetShowHook([this](AlertDialog& alert) {
        mAlerts << alert.AlertText()->text();
        alert.CancelButton_Action();
    });
    EXPECT_TRUE(RunCheck(false));
    EXPECT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mOpened.isEmpty());
}

// The automatic check runs only while allowed and when no later day is stored; the window writes both
// preferences back, changed or not.
TEST_F(UpdateCheck, TheGateAndThePreferencesWrittenBack) {
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    struct Case {
        bool check;
        QString after;
        bool automatic;
        bool runs;
    };
    const Case cases[] = {{false, QStringLiteral("XXXXXXXX"), true, false},
                          {false, QStringLiteral("XXXXXXXX"), false, true},
                          {true, tomorrow, true, false},
                          {true, tomorrow, false, true},
                          {true, yesterday, true, true},
                          {true, QStringLiteral("XXXXXXXX"), true, true}};
    mServer.SetReply(Target(), LocalHttpServer::Answer(200, UpdateDocument("5.2.1", "5.2.1", "https://127.0.0.1/")));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.check ? "on, " : "off, ") + c.after.toStdString() + (c.automatic ? ", start-up" : ", menu"));
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), c.check);
        Globals::gNewPrefs->SetValue(QStringLiteral("SU_CheckAfter"), c.after, true);
        const int before = mServer.RequestCount(Target());
        EXPECT_EQ(RunCheck(c.automatic), c.runs);
        EXPECT_EQ(mServer.RequestCount(Target()), before + (c.runs ? 1 : 0));
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")),
                  c.check ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")), c.after);
    }
    // What the check object holds is what reaches the file when it goes.
    {
        SoftwareUpdateCheckDialog check;
        check.mPrefCheckUpdate = false;
        check.mPrefCheckAfter = QStringLiteral("20990101");
    }
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_Check")), QStringLiteral("False"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("SU_CheckAfter")), QStringLiteral("20990101"));
}

} // namespace
