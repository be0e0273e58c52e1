#include "analyzer/app/About.h"
#include "analyzer/app/App.h"
#include "analyzer/app/AppAlerts.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/InteractiveHelp.h"
#include "analyzer/app/MenuBarMac.h"
#include "analyzer/app/ShareInfoLocal.h"
#include "analyzer/app/Startup.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/tests/DisplayLUT.h"
#include "analyzer/windows/main/wndMain.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/PageSetup.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpViewer.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/RavelStartup.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/RecordServices.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/ActivationChannel.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/TakenLockFolders.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mPreviousHook = framework::SetMessageBoxHook([this](const QString& text) { mMessages.append(text); });
    }
    void TearDown() override {
        wndMain::Release();
        App::SetReportHooks({});
        App::SetPageSetupHook({});
        AlertDialog::SetShowHook({});
        About::SetShowHook({});
        About::SetControlKeyQuery({});
        App::fMutex.reset();
        App::fMutexEntered = false;
        App::fQuitting = false;
        App::fPrintSetup.reset();
        globals::gGamma.reset();
        globals::gGammaTracker.reset();
        globals::gNewPrefs.reset();
        globals::gSensorMode = 2;
        // The simulated displays hold the tables a test loaded: the next test starts from fresh, linear ones.
        display::DisplayServices::SetBackend(nullptr);
        framework::SetMessageBoxHook(mPreviousHook);
    }
    // Start-up as the program runs it; the test fails unless it goes through.
    void Start() {
        bool refused = true;
        ASSERT_TRUE(App::Event_Open(&refused));
        ASSERT_FALSE(refused);
    }
    QDir PrefsFolder() const {
        // The test program's name stands for the shared name here.
        return PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"),
                                                                   globals::GetApplicationNameForRavelPrefsFolder());
    }
    static std::vector<float> Lut(const Lutrix& display) { return analyzertest::ReadLUT(display.GetMonitorHandle()); }
    // What a test does to the display it measures: correction off, a LUT of its own.
    static void MeasureUncorrected(Lutrix& display) {
        display.GammaOff();
        ASSERT_EQ(display::DisplayServices::SetTransferByFormula(display.GetMonitorHandle(), 0.1f, 0.8f, 1.7f, 0.f,
                                                                 0.9f, 0.6f, 0.05f, 1.f, 1.2f),
                  0);
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    framework::MessageBoxHook mPreviousHook;
};

TEST_F(Shell, StartsOnTheHandoffDisplayCentredWithItsMenus) {
    // The calibration program hands over the second display, at a position on the first one.
    RavelStartup::Handoff handoff{40, 30, {}, QStringLiteral("3")};
    {
        LutrixTracker probe;
        probe.Initialize(0);
        auto second = probe.GetNextGammaObject(probe.GetFirstGammaObject());
        ASSERT_TRUE(second);
        handoff.displayName = RecordServices::DisplayNameOf(second->GetMonitorHandle());
    }
    ASSERT_TRUE(RavelStartup::Write(PrefsFolder(), handoff));
    Start();
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(PrefsFolder().filePath(QStringLiteral("ravel_startup")))) << "read and deleted";
    EXPECT_TRUE(QFileInfo::exists(PrefsFolder().filePath(QStringLiteral("Preferences.xml"))));
    ASSERT_TRUE(globals::gGamma);
    EXPECT_EQ(DisplayInfo::GetValue(globals::gGamma.get(), QStringLiteral("DisplayName"), QString()),
              handoff.displayName);
    // The chosen display's record (no backlight recorded: the first row, mode 2) replaces the hand-off's mode.
    EXPECT_EQ(globals::gSensorMode, 2);
    // Whatever position the hand-off gave, the window ends centred on the display under test.
    wndMain& window = wndMain::Instance();
    const QRect screen = display::DisplayServices::Find(globals::gGamma->GetMonitorHandle())->bounds;
    EXPECT_EQ(window.geometry().center().x() / 2, screen.center().x() / 2);
    EXPECT_TRUE(screen.contains(window.geometry()));
    EXPECT_EQ(window.cmbDisplay()->count(), 2);
    EXPECT_TRUE(window.TestBox(1) && window.TestBox(6));

    auto* bar = qobject_cast<MenuBarMac*>(window.menuBar());
    ASSERT_TRUE(bar);
    // File with Page Setup and Quit, Help with About; every menu and item has its mnemonic.
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Help"));
    const QList<QAction*> items = bar->mFileMenu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Page Setup..."));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Quit"));
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    const QList<QAction*> help = bar->mHelpMenu->actions();
    ASSERT_EQ(help.size(), 2);
    EXPECT_EQ(help[0], bar->MenuItemHelp);
    EXPECT_TRUE(help[0]->text().startsWith(QLatin1Char('&')));
    EXPECT_TRUE(help[0]->text().endsWith(QLatin1String(" Help")));
    EXPECT_EQ(help[1], bar->MenuItemAbout);
    EXPECT_EQ(help[1]->text(), QStringLiteral("&About"));
    // Help opens the help viewer on this program's own page, of the program's first size of a run and over the
    // window on its display.
    help[0]->trigger();
    ASSERT_TRUE(UniHelpViewer::Open());
    EXPECT_EQ(UniHelpViewer::Open()->HelpView()->CurrentPage().fileName(), QStringLiteral("INF_AdvancedAnalysis.htm"));
    EXPECT_EQ(UniHelpViewer::Open()->size(), QSize(900, 600));
    EXPECT_LE((UniHelpViewer::Open()->geometry().center() - window.geometry().center()).manhattanLength(), 2);
    UniHelpViewer::CloseOpen();

    // Another display from the popup becomes the display under test, with the sensor mode of its record.
    window.cmbDisplay()->setCurrentIndex(0);
    EXPECT_EQ(globals::gGamma, globals::gGammaTracker->GetFirstGammaObject());

    // The Quit item leaves the mutex for the next start.
    items[1]->trigger();
    EXPECT_TRUE(App::fQuitting);
    framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
    EXPECT_TRUE(probe.TryEnter());
}

TEST_F(Shell, ASecondStartIsRefusedAndTouchesNothing) {
    framework::NamedMutex other(QStringLiteral("PelwinRavel"));
    ASSERT_TRUE(other.TryEnter());
    bool refused = false;
    EXPECT_FALSE(App::Event_Open(&refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("The application is already running in another window")});
    EXPECT_FALSE(QFileInfo::exists(PrefsFolder().filePath(QStringLiteral("Preferences.xml"))));
    EXPECT_FALSE(globals::gNewPrefs);
    EXPECT_FALSE(wndMain::Exists());
    EXPECT_TRUE(App::fQuitting);
    EXPECT_TRUE(other.IsHeld()) << "the running copy keeps its mutex";
}

// While the running copy says it is busy (it shows a patch), a second start keeps its box back until the copy is no
// longer busy, so the box never covers the patch; a copy that is not busy has the box at once.
TEST_F(Shell, ASecondStartKeepsItsBoxBackWhileTheRunningCopyShowsAPatch) {
    framework::NamedMutex other(QStringLiteral("PelwinRavel"));
    ASSERT_TRUE(other.TryEnter());
    for (const int busyMs : {0, 1500}) {
        SCOPED_TRACE(busyMs);
        std::atomic<bool> busy{busyMs > 0};
        std::atomic<int> activated{0};
        std::atomic<bool> listening{false};
        // The running copy answers from its own event loop.
        std::unique_ptr<QThread> copy(QThread::create([&] {
            framework::ActivationListener listener(other, [&] { ++activated; });
            listener.SetBusy([&] { return busy.load(); });
            listening = listener.IsListening();
            QEventLoop loop;
            loop.exec();
        }));
        copy->start();
        // The copy holds this pass's locals: its loop ends and it is waited for whatever the expectations do.
        const auto endCopy = qScopeGuard([&copy] {
            copy->quit();
            copy->wait();
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return listening.load(); }, 60000));
        QElapsedTimer clock;
        clock.start();
        std::thread patchGoes([&] {
            QThread::msleep(ulong(busyMs));
            busy = false;
        });
        qint64 boxAt = -1;
        framework::SetMessageBoxHook([&](const QString& text) {
            mMessages << text;
            boxAt = clock.elapsed();
        });
        bool refused = false;
        EXPECT_FALSE(App::Event_Open(&refused));
        patchGoes.join();
        copy->quit();
        copy->wait();
        EXPECT_TRUE(refused);
        EXPECT_EQ(mMessages, QStringList{QStringLiteral("The application is already running in another window")});
        EXPECT_GE(boxAt, busyMs) << "the box waited for the patch to go";
        EXPECT_LT(boxAt, busyMs + 3000);
        EXPECT_GE(activated.load(), 1);
        mMessages.clear();
        App::fMutex.reset();
        App::fQuitting = false;
    }
}

// Where another user has taken every folder the locks could use, the start ends with that said, not with a
// claim that another copy runs.
TEST_F(Shell, ALockFolderThatCannotBeMadeIsSaidAsSuch) {
    const testsupport::TakenLockFolders taken(mHome.Path(QStringLiteral("shared-tmp")), true);
    ASSERT_TRUE(taken.IsValid());
    bool refused = false;
    EXPECT_FALSE(App::Event_Open(&refused));
    EXPECT_FALSE(refused) << "no other copy runs";
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(mMessages[0], framework::NamedMutex::FolderProblem());
    EXPECT_TRUE(mMessages[0].contains(mHome.CacheDir() + QStringLiteral("/tamsin-locks")));
    EXPECT_FALSE(globals::gNewPrefs);
    EXPECT_FALSE(wndMain::Exists());
}

// An error escaping a handler while a test has the display uncorrected: the box, the display's correction and
// its LUT from its profile back, the event loop ended; a report only with a sender and the user's yes.
TEST_F(Shell, AnErrorDuringATestPutsTheDisplayBackAndReportsOnlyWithConsent) {
    Start();
    const std::vector<float> corrected = Lut(*globals::gGamma);
    struct Case {
        const char* what;
        bool share;
        bool firstRunDone;
        bool sender;
        int reports;
    };
    const Case cases[] = {{"no consent", false, true, true, 0},
                          {"yes stored, the question never answered", true, false, true, 0},
                          {"consent but no sender", true, true, false, 0},
                          {"consent and a sender", true, true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), c.share);
        globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), !c.firstRunDone);
        int reports = 0;
        App::ErrorReport sent;
        App::ReportHooks hooks;
        if (c.sender)
            hooks.sendErrorReport = [&](const App::ErrorReport& report) {
                ++reports;
                sent = report;
            };
        App::SetReportHooks(hooks);
        mMessages.clear();
        MeasureUncorrected(*globals::gGamma);
        ASSERT_NE(Lut(*globals::gGamma), corrected);
        QTimer::singleShot(0, qApp, [] { throw framework::NilObjectException(QString()); });
        // The guard ends the loop should the error never arrive, and goes with this pass: left running, it would end
        // a later test's loop.
        const QObject guard;
        QTimer::singleShot(10000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].startsWith(
            QStringLiteral("App.UnhandledException\nNilObjectException\nError = 0\nMessage = \n\nStack\n")))
            << mMessages[0].toStdString();
        EXPECT_TRUE(globals::gGamma->IsGammaOn());
        EXPECT_EQ(Lut(*globals::gGamma), corrected);
        EXPECT_EQ(reports, c.reports);
        if (reports == 1) {
            EXPECT_EQ(sent.message, QStringLiteral("UnhandledException"));
            EXPECT_EQ(sent.place, QStringLiteral("App.UnhandledException"));
            EXPECT_EQ(sent.display, globals::gGamma.get());
        }
    }
}

// With consent, an unhandled error's report reaches the report server as this program's error report.
TEST_F(Shell, AnUnhandledErrorsReportReachesTheReportServer) {
    Start();
    testsupport::ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    ShareInfoLocal::Install();
    globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), true);
    mMessages.clear();
    const framework::IOException error(QStringLiteral("disk gone"), 5);
    App::Event_UnhandledException(&error);
    ASSERT_EQ(mMessages.size(), 1);
    const QList<testsupport::ReportServerStandIn::Received> reports = server.Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].target, "/errorreport/");
    EXPECT_EQ(reports[0].entries, 1);
    const QDomDocument& report = reports[0].report;
    EXPECT_EQ(testsupport::ElementText(report, QStringLiteral("ReportType")), "ErrorReportRavel");
    EXPECT_EQ(report.documentElement().elementsByTagName(QStringLiteral("Information")).size(), 1);
    EXPECT_EQ(testsupport::ElementText(report, QStringLiteral("Where")), "App.UnhandledException");
    EXPECT_EQ(testsupport::ElementText(report, QStringLiteral("Message")), "disk gone");
    EXPECT_EQ(testsupport::ElementText(report, QStringLiteral("ExceptionType")), "IOException");
    EXPECT_EQ(testsupport::ElementText(report, QStringLiteral("Code")), "5");
    App::fQuitting = false;
}

// Quit outside a test leaves the display as it is; during a test it puts every uncorrected display back. The
// quit may run twice; the mutex goes once.
TEST_F(Shell, QuitPutsBackOnlyWhatATestLeftUncorrected) {
    Start();
    auto first = globals::gGammaTracker->GetFirstGammaObject();
    auto second = globals::gGammaTracker->GetNextGammaObject(first);
    const std::vector<float> corrected = Lut(*second);
    // A LUT the calibration program loaded with correction on stays.
    ASSERT_EQ(
        display::DisplayServices::SetTransferByFormula(first->GetMonitorHandle(), 0, 1, 1.3f, 0, 1, 1.3f, 0, 1, 1.3f),
        0);
    const std::vector<float> own = Lut(*first);
    MeasureUncorrected(*second);
    App::DoQuit();
    EXPECT_EQ(Lut(*first), own);
    EXPECT_TRUE(second->IsGammaOn());
    EXPECT_EQ(Lut(*second), corrected);
    App::DoQuit();
    EXPECT_FALSE(App::fMutex);
    framework::NamedMutex probe(QStringLiteral("PelwinRavel"));
    EXPECT_TRUE(probe.TryEnter());
}

TEST_F(Shell, AlertAnswersCancelOnlyWhenCancelWasPressed) {
    struct Case {
        bool withBox, showCancel;
        bool pressCancel;
        bool answer;
    };
    const Case cases[] = {
        {false, false, false, false}, {false, true, true, true}, {false, true, false, false}, {true, true, true, true}};
    for (const Case& c : cases) {
        bool cancelShown = false, boxShown = false;
        AlertDialog::SetShowHook([&](AlertDialog& dialog) {
            EXPECT_EQ(dialog.AlertText()->text(), QStringLiteral("No sensor"));
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->text() == AlertDialog::kCancel())
                    cancelShown = !b->isHidden();
            for (QWidget* w : dialog.findChildren<QWidget*>())
                if (w->objectName().contains(QStringLiteral("DontShow"), Qt::CaseInsensitive) && !w->isHidden())
                    boxShown = true;
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->text() == (c.pressCancel ? AlertDialog::kCancel() : AlertDialog::kOK()))
                    b->click();
        });
        EXPECT_EQ(App::DoAlert(QStringLiteral("No sensor"), c.withBox, c.showCancel), c.answer);
        EXPECT_EQ(cancelShown, c.showCancel);
        EXPECT_EQ(boxShown, c.withBox);
    }
}

TEST_F(Shell, PageSetupKeepsOneSettingsObject) {
    EXPECT_FALSE(App::getPrinter());
    bool confirm = false;
    int shown = 0;
    App::SetPageSetupHook([&](QPrinter&) {
        ++shown;
        return confirm;
    });
    App::fPrinterWidth = 5;
    EXPECT_FALSE(App::DoPageSetup(true));
    const std::shared_ptr<QPrinter> kept = App::getPrinter();
    ASSERT_TRUE(kept) << "a cancelled first page setup keeps its settings object";
    EXPECT_EQ(App::fPrinterWidth, 0);
    confirm = true;
    EXPECT_TRUE(App::DoPageSetup(true));
    EXPECT_EQ(App::getPrinter(), kept);
    EXPECT_EQ(shown, 2);
    EXPECT_GT(App::fPrinterWidth, 0);
    EXPECT_DOUBLE_EQ(App::fPageWidthInches, App::fPrinterWidth / 72.0);
    EXPECT_GT(App::fPrinterHorizontalDPI, 0);
}

TEST_F(Shell, AboutShowsTheSharedNameAndTheNotices) {
    for (const bool control : {false, true}) {
        About::SetControlKeyQuery([control] { return control; });
        bool ran = false;
        About::SetShowHook([&](About& window) {
            ran = true;
            // The shared name, "+", a blank and the version (the name rule itself: ApplicationName below).
            EXPECT_EQ(window.windowTitle(),
                      globals::GetApplicationNameForTitle() + QStringLiteral("+ ") + globals::GetApplicationVersion());
            EXPECT_EQ(window.size(), QSize(660, 249));
            EXPECT_FALSE(window.m_Copyright->isHidden());
            EXPECT_FALSE(window.m_LSTAR->isHidden());
            EXPECT_EQ(window.MBS_Version->isHidden(), !control);
            EXPECT_EQ(window.m_Copyright->palette().color(QPalette::WindowText), QColor(0xFF, 0xFE, 0xFE));
        });
        About::DoModal();
        EXPECT_TRUE(ran);
    }
}

TEST_F(Shell, HelpLooksInTheLanguageFoldersAndSaysWhatIsMissing) {
    App::FoldersInit();
    Utils::DisplayHelpFile(QStringLiteral("NoSuchPage.htm"));
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("Couldn't locate Help file named ENU/NoSuchPage.htm.")});
    // A control's own page first, then the shared one.
    EXPECT_TRUE(Utils::GetControlHelpFile(QStringLiteral("wndMain"), QStringLiteral("TestArea"))
                    ->filePath()
                    .endsWith(QStringLiteral("Help Files/ENU/Interactive/TestArea.htm")));
    EXPECT_TRUE(Utils::GetControlHelpPath(QStringLiteral("Page.htm"), QStringLiteral("Box3"))
                    .endsWith(QStringLiteral("Help Files/ENU/Interactive/Page/Box3.htm")));
    // Without the Control key no hint window opens.
    InteractiveHelp::SetControlKeyQuery([] { return false; });
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("wndMain"));
    EXPECT_FALSE(InteractiveHelp::HintWindow());
    InteractiveHelp::SetControlKeyQuery([] { return true; });
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("wndMain"));
    ASSERT_TRUE(InteractiveHelp::HintWindow());
    EXPECT_EQ(InteractiveHelp::HintWindow()->size(), QSize(1024, 50));
    InteractiveHelp::HintWindow()->close();
    InteractiveHelp::SetControlKeyQuery({});
}

// Results an earlier version saved in its hidden folder, and its display records, are at their new places once the
// program has started: the results in the documents folder, the records in the data folder.
TEST_F(Shell, AStartMovesEarlierResultsAndRecordsToTheirPlaces) {
    const QString old = PrefsFolder().path();
    const QString record = DisplayInfo::RecordFolderName() + QStringLiteral("/host_Panel.xml");
    const QString results = QStringLiteral("Ravel/Panel results.xml");
    for (const QString& name : {record, results}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(old + QLatin1Char('/') + name).path()));
        QFile file(old + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name == record
                       ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayInformation DisplayName=\"Panel\"><Record "
                         "DateTime=\"x\"><DisplayName>Panel</DisplayName></Record></DisplayInformation>"
                       : "<results/>");
    }
    Start();
    EXPECT_FALSE(QFileInfo::exists(old + QLatin1Char('/') + record));
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/Ravel")));
    EXPECT_TRUE(QFileInfo(DisplayInfo::GetRecordFolder().filePath(QStringLiteral("host_Panel.xml"))).isFile());
    EXPECT_TRUE(DisplayInfo::GetRecordFolder().path().startsWith(mHome.DataDir() + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(mHome.HomeDir() + QStringLiteral("/Documents/Panel results.xml")).isFile());
}

} // namespace
