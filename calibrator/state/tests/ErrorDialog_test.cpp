#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/XmlPreferences.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

struct Shown {
    QString msg, where, what;
    bool help = false;
    int64_t code = 0;
};

// Records what each error dialog shows and presses OK.
class ErrorDialog : public SimulatedProgram {
protected:
    void SetUp() override {
        SimulatedProgram::SetUp();
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            // The Help button is hidden before the dialog is shown: what the user would see is its own flag.
            mShown.push_back({dialog.msg->text(), dialog.where->text(), dialog.what->text(),
                              !dialog.PB_HELP->isHidden(), dialog.mErrorCode});
            dialog.PB_OK->click();
        });
        DisplayErrorDial::SetReportSender([this](const DisplayErrorDial::ErrorReport& report) {
            mReports.push_back(report.code);
            return std::optional<QUrl>();
        });
    }
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        DisplayErrorDial::SetReportSender({});
        Utils::SetWelcomeWindow({});
        App::SetOpenUrlHook({});
        App::fHelpFolder.reset();
        SimulatedProgram::TearDown();
    }

    std::vector<Shown> mShown;
    std::vector<int64_t> mReports;
};

TEST_F(ErrorDialog, ShowsMessagePlaceAndCode) {
    const QString F16 = "FFFFFFFFFFFFFFFF";
    const struct {
        QString where, name;
        int64_t code;
        QString expectWhere, expectWhat;
    } cases[] = {
        {"CoreSample", "ReadPatch", 99, "CoreSample ReadPatch", "99 (0x63)"},
        {"CMSSupportMac", "GetColorDirectory_Mac", -1, "CMSSupportMac GetColorDirectory_Mac", "-1 (0x" + F16 + ")"},
        {"one/two/three", "Run", 3001, "three Run", "3001 (0xBB9)"},
        {"App-SaveCurve", "", 747, "App-SaveCurve ", "747 (0x2EB)"},
        {"", "Run", 1, " Run", "1 (0x1)"},
        {"ends/", "Run", 2, " Run", "2 (0x2)"},
        {"CoreSample", "ReadPatch", 0, "", ""},
    };
    for (const bool flag : {false, true}) {
        for (const auto& c : cases) {
            mShown.clear();
            Utils::DisplayError("Something failed", c.code, c.where, c.name, flag, 6);
            ASSERT_EQ(mShown.size(), 1u);
            EXPECT_EQ(mShown[0].msg, "Something failed");
            EXPECT_EQ(mShown[0].where, c.expectWhere) << c.where.toStdString();
            EXPECT_EQ(mShown[0].what, c.expectWhat) << c.code;
            EXPECT_EQ(mShown[0].help, c.code != 0) << c.code;
            EXPECT_EQ(mShown[0].code, c.code);
        }
    }
}

TEST_F(ErrorDialog, PluginErrorsShowTheNumberAfterThePlace) {
    StartGlobals();
    AppRB_Access access;
    access.DisplayError_("Reading failed", 3001, "plugins/sensor/Reader", 42, 7, 8);
    access.DisplayStrError_(34, 12, "Probex", 5, 0, 0);
    access.DisplayStrError_(3, 0, "Probex", 5, 0, 0);
    ASSERT_EQ(mShown.size(), 3u);
    EXPECT_EQ(mShown[0].msg, "Reading failed");
    EXPECT_EQ(mShown[0].where, "Reader 42");
    EXPECT_EQ(mShown[0].what, "3001 (0xBB9)");
    EXPECT_EQ(mShown[1].msg, "Sorry, but no sensor was detected. Please check that your device is selected in the "
                             "Preferences dialog.");
    EXPECT_EQ(mShown[1].where, "Probex 5");
    EXPECT_EQ(mShown[2].msg, "unknown string 3");
    EXPECT_EQ(mShown[2].where, "");
    EXPECT_FALSE(mShown[2].help);
}

TEST_F(ErrorDialog, SensorTextBeforeTheSensorExistsIsNotAFailure) {
    // A plug-in may report while the display list is being built, before the sensor object exists.
    Globals::gSensor.reset();
    AppRB_Access access;
    EXPECT_NO_THROW(access.DisplayStrError_(4, 9, "Lutrix", 1, 0, 0));
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0].msg, "not present");
}

TEST_F(ErrorDialog, ReportLeavesOnlyAfterTheUserAgreedToSharing) {
    Globals::LoadPreferences();
    const struct {
        const char* label;
        bool firstRun, share;
        int64_t code;
        size_t reports;
    } cases[] = {
        {"consent question not yet answered", true, true, 99, 0},
        {"answered no", false, false, 99, 0},
        {"answered yes", false, true, 99, 1},
        {"answered yes, no code", false, true, 0, 0},
    };
    for (const auto& c : cases) {
        mReports.clear();
        Globals::gNewPrefs->SetValue("firstRun", c.firstRun);
        Globals::gNewPrefs->SetValue("shareInformation", c.share);
        Utils::DisplayError("Failed", c.code, "CoreSample", "ReadPatch", false, 6);
        EXPECT_EQ(mReports.size(), c.reports) << c.label;
    }
}

TEST_F(ErrorDialog, HelpOpensOnlyAnHttpsPageOfTheHelpHost) {
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue("firstRun", false);
    Globals::gNewPrefs->SetValue("shareInformation", true);
    qputenv("TAMSIN_HELP_HOST", "help.example.org");
    std::vector<QUrl> opened;
    App::SetOpenUrlHook([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const struct {
        QString reply;
        bool opens;
    } cases[] = {{"https://help.example.org/e/99", true},
                 {"http://help.example.org/e/99", false},
                 {"https://elsewhere.example.com/e/99", false},
                 {"file:///etc/passwd", false},
                 {"", false}};
    for (const auto& c : cases) {
        opened.clear();
        mMessages.clear();
        DisplayErrorDial::SetReportSender([&](const DisplayErrorDial::ErrorReport&) {
            return c.reply.isEmpty() ? std::optional<QUrl>() : std::optional<QUrl>(QUrl(c.reply));
        });
        DisplayErrorDial dialog;
        dialog.mErrorCode = 99;
        dialog.PB_HELP_Action();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.reply.toStdString();
        EXPECT_EQ(mMessages.size(), c.opens ? 0 : 1) << c.reply.toStdString();
    }
    qunsetenv("TAMSIN_HELP_HOST");
}

TEST_F(ErrorDialog, WelcomePageUntilTheUserTicksDontShowAgain) {
    Globals::LoadPreferences();
    const QDir help(mHome.Path("Help Files"));
    QDir().mkpath(help.filePath(Kestra_21_Strings::kLanguage()));
    QDir().mkpath(help.filePath(Kestra_21_Strings::kLanguage() + "/Folder.htm"));
    QFile page(help.filePath(Kestra_21_Strings::kLanguage() + "/Welcome.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><a href=\"https://example.org/\">web</a></body></html>");
    page.close();
    App::fHelpFolder = help;

    // Until the program sets its window, no page is shown.
    Utils::DisplayWelcomeWagon("Welcome.htm");

    // The window stands in for the user: it records the page and stores the box as the user left it.
    std::vector<QString> shown;
    bool tick = false;
    Utils::SetWelcomeWindow([&](const QFileInfo& page) {
        shown.push_back(page.absoluteFilePath());
        Globals::gNewPrefs->SetValue("dontShowAgain_FirstTimeVideo", tick);
    });

    // No help folder, a missing page, a folder of that name: nothing is shown.
    App::fHelpFolder.reset();
    Utils::DisplayWelcomeWagon("Welcome.htm");
    App::fHelpFolder = help;
    Utils::DisplayWelcomeWagon("Missing.htm");
    Utils::DisplayWelcomeWagon("Folder.htm");
    EXPECT_TRUE(shown.empty());

    Utils::DisplayWelcomeWagon("Welcome.htm");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], QFileInfo(page).absoluteFilePath());
    tick = true;
    Utils::DisplayWelcomeWagon("Welcome.htm");
    EXPECT_EQ(shown.size(), 2u);
    Utils::DisplayWelcomeWagon("Welcome.htm");
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ErrorDialog, AppFlavorReadsTheProgramModeAfresh) {
    Globals::LoadPreferences();
    EXPECT_EQ(Utils::AppFlavor(), 2);
    XmlPreferences other("Corvane", Utils::GetApplicationNameForPrefsFolder(), "Preferences.xml");
    other.SetValue("programMode", int64_t{0});
    EXPECT_EQ(Utils::AppFlavor(), 0);
}

} // namespace
