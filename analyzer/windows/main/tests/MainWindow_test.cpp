#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/MenuBarMac.h"
#include "analyzer/app/Startup.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/gamut/GammutThread.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/task/Task.h"
#include "analyzer/measurements/tests/DisplayLUT.h"
#include "analyzer/report/wndReport.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/controls/StautsBarCanvas.h"
#include "analyzer/windows/main/TestStarts.h"
#include "analyzer/windows/main/wndMain.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "analyzer/windows/testwindows/wndCalibrationAccuracy.h"
#include "analyzer/windows/testwindows/wndCalibrationProgress.h"
#include "analyzer/windows/testwindows/wndNext.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/KeyHandling.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpViewer.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/RavelStartup.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/QuitRequest.h"
#include "platform/testsupport/Waits.h"
#include "platform/testsupport/XvfbProcess.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include <signal.h>
#include <sys/prctl.h>

// The X headers come last: their macros clash with other headers.
#include <X11/Xlib.h>

namespace {

constexpr const char* kOnServer = testsupport::XvfbProcess::kClientDisplay;

// Runs one test of this executable again as the only client of a private X server without a window manager; false,
// with what it wrote, when it did not pass.
::testing::AssertionResult PassesOnABareXServer(const QString& test) {
    testsupport::XvfbProcess server;
    QString error;
    if (!server.Start(QStringLiteral("1600x1000x24"), {}, error))
        return ::testing::AssertionFailure() << error.toStdString();
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kOnServer), server.Name());
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    const bool finished = client.waitForFinished(2 * testsupport::kHangBoundMs);
    const QString output = QString::fromLocal8Bit(client.readAll());
    if (finished && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0 &&
        output.contains(QLatin1String("[  PASSED  ] 1 test")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << output.toStdString();
}

// The X window that has the keyboard, as the server says.
Window KeyboardWindow(Display* display) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// True once the server gives the keyboard to the window and the program has heard of it (bounded wait).
bool KeyboardGoesTo(Display* display, const QWidget& window) {
    return testsupport::WaitUntil([&] {
        return KeyboardWindow(display) == Window(window.winId()) &&
               QGuiApplication::focusWindow() == window.windowHandle();
    });
}

// Whether the window is mapped and lies above every other mapped window of the screen.
bool OnTop(Display* display, const QWidget& window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    Window top = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            top = children[i];
    }
    if (children)
        XFree(children);
    return top == Window(window.winId());
}

// A test of the run as the measurement tests are built: its worker asks the main thread to switch the display's
// correction off and then waits for an answer that never comes, until the run is cancelled.
class StuckTest : public Task {
public:
    StuckTest(std::shared_ptr<RunToken> token, TestHost& host, bool fail)
        : Task(std::move(token)), mHost(host), mFail(fail) {}
    std::atomic<bool> bodyEnded{false};
    std::atomic<bool> correctionOff{false};

protected:
    void Event_Run() override {
        UpdateUI({{QStringLiteral("where"), 1}});
        const bool answered = Suspend(1);
        bodyEnded = true;
        if (answered && mFail)
            throw std::runtime_error("the sensor went away");
        if (answered)
            Suspend(2);
    }
    void Event_UpdateUI(const QVariantMap& message) override {
        if (message.value(QStringLiteral("where")).toInt() == 1) {
            mHost.CorrectionOff();
            correctionOff = true;
            Resume(1);
        }
    }

private:
    TestHost& mHost;
    bool mFail;
};

// Starts openbox on the X server the test runs on and waits, bounded, until it has taken the screen; false when it
// is not installed or did not.
bool StartOpenbox(QProcess& manager, Display* display) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        return false;
    manager.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    manager.start(openbox, {QStringLiteral("--sm-disable")});
    if (!manager.waitForStarted(5000))
        return false;
    const Atom selection = XInternAtom(display, "WM_S0", False);
    return testsupport::WaitUntil([&] { return XGetSelectionOwner(display, selection) != 0; });
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        ASSERT_TRUE(QDir().mkpath(mHome.HomeDir() + QStringLiteral("/Documents")));
        framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
        mPreviousMessage = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        // The user places the sensor whenever a test asks; a test answers its prompts otherwise where it must.
        TestWindows::SetModalHook(
            [](QDialog& prompt) { TestWindows::Press(prompt, QStringLiteral("cmdOKforMeasurement")); });
        mPreviousAlert = AlertDialog::SetShowHook([this](AlertDialog& dialog) {
            mMessages << dialog.AlertText()->text();
            dialog.OKButton_Action();
        });
        mPreviousDialog = wndReport::SetFileDialogHook([this](wndReport::FileDialog kind, const QString& proposed) {
            mDialogs << proposed;
            return kind == wndReport::FileDialog::Save ? mSaveAnswer : mOpenAnswer;
        });
        mPreviousModal = wndReport::SetModalHook([this](wndReport& report) {
            QStringList rows;
            for (QDomElement e = report.Document().documentElement().firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement())
                rows << e.tagName();
            mReportsShown << rows.join(u',');
            mMainVisibleDuringReport = wndMain::Instance().isVisible();
        });
        // Fakes stand in for the tests (the program's own starts come back after the test).
        for (const char* start : kStarts)
            mProgramStarts << TestStarts::Set(QLatin1String(start), [this, start](wndMain& window) {
                mStarts << QLatin1String(start);
                if (mOnStart)
                    mOnStart(window, QLatin1String(start));
            });
    }
    // The program's own starts of the tests in place of the fakes.
    void UseTheProgramsTests() {
        for (size_t i = 0; i < std::size(kStarts); ++i)
            TestStarts::Set(QLatin1String(kStarts[i]), mProgramStarts[qsizetype(i)]);
    }
    // Answers a test's prompt as a user ready to measure: OK for the measurement, or Measure.
    static void PressMeasure(QDialog& prompt) {
        for (const char* button : {"cmdOKforMeasurement", "Measure"})
            if (TestWindows::Press(prompt, QLatin1String(button)))
                break;
    }
    void TearDown() override {
        Stop();
        for (size_t i = 0; i < std::size(kStarts); ++i)
            TestStarts::Set(QLatin1String(kStarts[i]), mProgramStarts[qsizetype(i)]);
        TestWindows::SetModalHook({});
        framework::SetClock(nullptr);
        framework::SetMessageBoxHook(mPreviousMessage);
        AlertDialog::SetShowHook(mPreviousAlert);
        wndReport::SetFileDialogHook(mPreviousDialog);
        wndReport::SetModalHook(mPreviousModal);
    }
    void Start() {
        bool refused = true;
        ASSERT_TRUE(App::Event_Open(&refused));
    }
    void Stop() {
        wndMain::Release();
        App::Event_Close();
        App::fMutex.reset();
        App::fMutexEntered = false;
        App::fQuitting = false;
        globals::gGamma.reset();
        globals::gGammaTracker.reset();
        globals::gNewPrefs.reset();
        globals::gReportXML.reset();
        globals::gSensorMode = 2;
        globals::calibrationAccuracy.reset();
        simulation::SensorPlacement::Clear();
    }
    // Outside the bare X server: runs this test again there, or skips it without Xvfb.
    static void RunOnABareXServer() {
        if (!testsupport::XvfbProcess::Installed())
            GTEST_SKIP() << "Xvfb is needed";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        EXPECT_TRUE(PassesOnABareXServer(QLatin1String(test->test_suite_name()) + u'.' + QLatin1String(test->name())));
    }
    // On the bare X server: the program's own boxes, questions and modal report as its start installs them, and the
    // main window open with the keyboard. The server's connection; none when the window never got the keyboard.
    Display* OpenOnTheServer() {
        KeyHandling::InstallKeyboardReturn();
        framework::SetMessageBoxHook({});
        framework::SetMessageBoxWindow(
            [](const QString& text, framework::MessageIcon) { AlertDialog::ShowPlain(text); });
        AlertDialog::SetShowHook({});
        OKCancelDialog::SetShowHook({});
        wndReport::SetModalHook({});
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return nullptr;
        Start();
        wndMain& window = wndMain::Instance();
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window, testsupport::kHangBoundMs);
        window.activateWindow();
        if (!exposed || !KeyboardGoesTo(display, window)) {
            XCloseDisplay(display);
            return nullptr;
        }
        return display;
    }
    // OpenOnTheServer with openbox managing the server's windows until the manager is stopped; display stays none
    // when the test cannot go on (skipped without openbox).
    void OpenUnderOpenbox(QProcess& manager, Display*& display) {
        display = OpenOnTheServer();
        ASSERT_TRUE(display);
        if (!StartOpenbox(manager, display)) {
            XCloseDisplay(display);
            display = nullptr;
            GTEST_SKIP() << "openbox is needed";
        }
    }
    static QDir PrefsFolder() {
        return PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"),
                                                                   globals::GetApplicationNameForRavelPrefsFolder());
    }
    static QDir ResultsFolder() { return QDir(PreferencesUtils::DocumentsFolderToOpen()); }
    static QStringList Children(const QDomDocument& document) {
        QStringList names;
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        return names;
    }
    static std::vector<float> Lut(const Lutrix& display) { return analyzertest::ReadLUT(display.GetMonitorHandle()); }
    // The stage bar's captions, each with its state after a colon.
    static QStringList Stages(const wndMain& window) {
        QStringList stages;
        for (const StatusBar& item : window.StatusBar1()->Steps())
            stages << item.Caption + u':' + QString::number(item.ProgressBarState);
        return stages;
    }
    inline static const QStringList kStages = {"Welcome:2",      "Select Workflow:2", "Calibration:2",     "Save:2",
                                               "View Results:2", "Overview:1",        "Display Analysis:1"};
    static void Serve(const std::function<bool()>& until, int ms = 20000) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!until() && elapsed.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // The program open on page 0 with every test ticked, its prompts answered as by a user ready to measure; each
    // offer of the finished tests' report goes into offers and is answered, to view the report or to discard it.
    wndMain& OpenForEveryTest(QStringList& offers, bool view) {
        mMessages.clear();
        mReportsShown.clear();
        Start();
        wndMain& window = wndMain::Instance();
        window.show();
        TestWindows::SetModalHook(&PressMeasure);
        OKCancelDialog::SetShowHook([&offers, view](OKCancelDialog& box) {
            offers << box.m_Message->text();
            view ? box.m_OK_Action() : box.m_Third_Action();
        });
        for (int test = 1; test <= 6; ++test)
            window.TestBox(test)->setChecked(true);
        return window;
    }
    // Begins a run of the ticked tests past the sensor's dark calibration; the results are saved under the name.
    QString BeginTheRun(wndMain& window, const QString& name) {
        const QString path = ResultsFolder().filePath(name);
        mSaveAnswer = path;
        window.Button(QStringLiteral("cmdBeginTests"))->click();
        window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        return path;
    }
    // One step of a run of the program's tests: on a test's start page its start button (once per page visit,
    // the pages seen so far in pages), in the colour-accuracy window its start. True when a start was clicked.
    static bool TakeTheNextTurn(wndMain& window, QList<int>& pages) {
        const int page = window.PagePanel1()->currentIndex();
        const QMap<int, QString> starts = {{2, "cmdNext_Page2"},
                                           {4, "cmdMeasureWhite"},
                                           {6, "cmdNoGammaSetting"},
                                           {9, "cmdStartContrast"},
                                           {11, "cmdMeasureBlack11"}};
        bool clicked = false;
        if (window.isVisible() && starts.contains(page) && (pages.isEmpty() || pages.last() != page)) {
            pages << page;
            window.Button(starts.value(page))->click();
            clicked = true;
        }
        if (wndCalibrationAccuracy::Exists() && wndCalibrationAccuracy::Instance().isVisible())
            wndCalibrationAccuracy::Instance().cmdStart_Action();
        return clicked;
    }

    // A run of the gamut test (a fake that finishes at once) whose results cannot be saved where the save dialog
    // points: the report holds them unsaved after the box that says so.
    void EndARunWithUnsavedResults(wndMain& window) {
        mOnStart = [](wndMain& host, const QString&) {
            host.Document().documentElement().appendChild(host.Document().createElement(QStringLiteral("gamut")));
            host.NextTest(1);
        };
        window.TestBox(1)->setChecked(true);
        QFile blocker(QDir(mHome.Root()).filePath(QStringLiteral("notafolder")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        mSaveAnswer = blocker.fileName() + QStringLiteral("/Desk.xml");
    }
    // The windows shown, the report under the boxes over it: each one shown, else none.
    struct Shown {
        AlertDialog* alert = nullptr;
        OKCancelDialog* question = nullptr;
        wndReport* report = nullptr; // only while no box is over it
    };
    static Shown ShownWindows() {
        Shown shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* a = qobject_cast<AlertDialog*>(window); a && a->isVisible())
                shown.alert = a;
            if (auto* q = qobject_cast<OKCancelDialog*>(window); q && q->isVisible())
                shown.question = q;
        }
        if (!shown.alert && !shown.question && wndReport::Exists() && wndReport::Instance().isVisible())
            shown.report = &wndReport::Instance();
        return shown;
    }

    static constexpr const char* kStarts[] = {"cmdNext_Page2", "cmdMeasureWhite", "cmdYesGammaSetting",
                                              "cmdStartContrast", "cmdOSDpresent"};
    testsupport::PrivateHome mHome;
    QList<TestStarts::Handler> mProgramStarts;
    QStringList mMessages;
    QStringList mDialogs;
    QStringList mReportsShown;
    QStringList mStarts;
    std::function<void(wndMain&, const QString&)> mOnStart;
    std::optional<QString> mSaveAnswer;
    std::optional<QString> mOpenAnswer;
    bool mMainVisibleDuringReport = true;
    framework::MessageBoxHook mPreviousMessage;
    AlertDialog::ShowHook mPreviousAlert;
    wndReport::FileDialogHook mPreviousDialog;
    wndReport::ModalHook mPreviousModal;
};

// The opened window: its title, a fixed size, page 0 with Begin focused, the seven stages of the bar, and the help
// link that lights up under the pointer and opens the analysis help page.
TEST_F(MainWindow, TheOpenedWindowShowsItsStartingPageStagesAndHelpLink) {
    Start();
    wndMain& window = wndMain::Instance();
    EXPECT_EQ(window.windowTitle(), globals::GetApplicationNameForTitle() + u' ' + globals::GetApplicationVersion());
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_EQ(window.centralWidget()->size(), QSize(1280, 677));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
    EXPECT_EQ(window.ControlAs<QLabel>(QStringLiteral("UniformityTextExpl"))->text(),
              Ravel_Strings1::kUniformityExpl4());
    EXPECT_EQ(Stages(window), kStages);
    EXPECT_EQ(window.StatusBar1()->Steps().last().CaptionOffsetX, 8);
    EXPECT_EQ(window.StatusBar1()->PictureCurrent().isNull(), false) << "the step pictures are set";

    auto* link = window.ControlAs<QLabel>(QStringLiteral("btn_ClickToLearn"));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(111, 205, 228));
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    mMessages.clear();
    QTest::mouseClick(link, Qt::LeftButton);
    // The shipped analysis help page opens in the help viewer.
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'\n').toStdString();
    ASSERT_TRUE(UniHelpViewer::Open());
    EXPECT_EQ(UniHelpViewer::Open()->HelpView()->CurrentPage().fileName(), QStringLiteral("INF_AdvancedAnalysis.htm"));
    EXPECT_FALSE(UniHelpViewer::Open()->HelpView()->document()->firstBlock().text().trimmed().isEmpty());
    // The analysis program's first viewer of a run opens in its own size, over the window.
    EXPECT_EQ(UniHelpViewer::Open()->size(), QSize(900, 600));
    EXPECT_LE((UniHelpViewer::Open()->geometry().center() - window.geometry().center()).manhattanLength(), 2);
    UniHelpViewer::CloseOpen();
}

// The help column shows the window's page when the window opens, and the page of every help-aware control the
// pointer enters: each test box, the display and backlight menus and the help link, from the shipped help.
TEST_F(MainWindow, TheHelpColumnShowsThePageOfEveryControlThePointerEnters) {
    Start();
    wndMain& window = wndMain::Instance();
    const HelpPageView* column = window.HelpViewer();
    const QString interactive = App::fMyHelp->filePath(QStringLiteral("ENU/Interactive/wndMain/"));
    EXPECT_EQ(column->CurrentPage().filePath().toStdString(),
              (interactive + QStringLiteral("wndMain.htm")).toStdString());
    QStringList controls;
    for (QWidget* control : window.findChildren<QWidget*>())
        if (control->inherits("HelpRectangle") || control->inherits("HelpPopupMenu"))
            controls << control->objectName();
    controls << QStringLiteral("btn_ClickToLearn");
    for (const char* box : {"GamutRect", "ToneResponseRect", "WhiteLumAndContrastRect", "WhitePointOSDRect",
                            "UniformityRect", "CalibrationAccuracyRect", "cmbDisplay", "BacklightPopup"})
        EXPECT_TRUE(controls.contains(QLatin1String(box))) << box;
    QString before = column->toPlainText();
    for (const QString& name : controls) {
        SCOPED_TRACE(name.toStdString());
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(window.Control(name), &enter);
        EXPECT_EQ(column->CurrentPage().filePath().toStdString(),
                  (interactive + name + QStringLiteral(".htm")).toStdString());
        const QString shown = column->toPlainText();
        EXPECT_FALSE(column->document()->firstBlock().text().trimmed().isEmpty());
        EXPECT_NE(shown, before);
        before = shown;
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'\n').toStdString();
}

// The hand-off file places the window, preselects the display it names (a name holding "," comes back whole)
// and is deleted whatever it held; without a match the first display stays.
TEST_F(MainWindow, TheHandoffPreselectsItsDisplayAndIsDeleted) {
    Start();
    wndMain& window = wndMain::Instance();
    auto first = globals::gGammaTracker->GetFirstGammaObject();
    auto second = globals::gGammaTracker->GetNextGammaObject(first);
    DisplayInfo::SetValue(second.get(), QStringLiteral("DisplayName"), QStringLiteral("Desk, left"));
    const QString file = PrefsFolder().filePath(QStringLiteral("ravel_startup"));
    const struct {
        const char* what;
        const char* text; // none: no file
        QPoint position;
        int row;
    } cases[] = {
        {"a name with a comma", "100,200,desk, left,1", {100, 200}, 1},
        {"fractions and no number", "12.7,-5.5,Desk, left,x", {12, -5}, 1},
        {"the name cut at a comma", "1,2,Desk, left", {1, 2}, 0},
        {"no comma", "Desk", {-1, -1}, 0},
        {"no match", "5,6,Other,3", {5, 6}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.move(-1, -1);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.text);
        out.close();
        window.Event_Open();
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(window.pos(), c.position);
        EXPECT_EQ(window.cmbDisplay()->currentIndex(), c.row);
        EXPECT_EQ(globals::gGamma, c.row == 1 ? second : first);
        EXPECT_EQ(globals::Displayname, window.cmbDisplay()->currentText());
        EXPECT_EQ(window.cmbDisplay()->count(), 2);
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// A display the system names differently since its record was written: at the next start the chooser shows the
// name the display has now, and the name the user gave it where there is one.
TEST_F(MainWindow, TheDisplayChooserShowsTheDisplaysNameNowUnlessTheUserGaveOne) {
    const struct {
        const char* userName;
        bool given;
    } cases[] = {{"Vireo 27-1", false}, {"", false}, {"Left screen", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userName);
        Start();
        auto first = globals::gGammaTracker->GetFirstGammaObject();
        const QString now = DisplayInfo::GetValue(first.get(), QStringLiteral("DisplayName"), QString());
        ASSERT_FALSE(now.isEmpty());
        DisplayInfo::SetValue(first.get(), QStringLiteral("DisplayName"), QStringLiteral("Vireo 27-1"));
        DisplayInfo::SetValue(first.get(), QStringLiteral("DisplayNameUser"), QString::fromLatin1(c.userName));
        DisplayInfo::WriteRecord(globals::kCompanyName(), globals::GetApplicationNameForRavelPrefsFolder(),
                                 first.get());
        Stop();
        Start();
        wndMain& window = wndMain::Instance();
        window.Event_Open();
        EXPECT_EQ(window.cmbDisplay()->itemText(0), c.given ? QString::fromLatin1(c.userName) : now);
        Stop();
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// The measured display's record gives the sensor mode and the backlight row; choosing a row gives its mode.
TEST_F(MainWindow, DisplayAndBacklightChoiceSetTheSensorMode) {
    Start();
    wndMain& window = wndMain::Instance();
    auto second = globals::gGammaTracker->GetGammaObject(1);
    const struct {
        const char* record; // "Backlight" of the second display, none: no value
        int row;
        int64_t mode;
    } records[] = {{"0", 2, 0}, {"1", 1, 1}, {"2", 0, 2}, {"3", 3, 3}, {nullptr, 0, 2}, {"5", -2, 5}};
    for (const auto& c : records) {
        SCOPED_TRACE(c.record ? c.record : "none");
        DisplayInfo::SetValue(second.get(), QStringLiteral("Backlight"), c.record ? QString::fromLatin1(c.record) : "");
        DisplayInfo::SetValue(second.get(), QStringLiteral("SensorMode"), QString());
        window.cmbDisplay()->setCurrentIndex(0);
        const int before = window.BacklightPopup()->currentIndex();
        window.cmbDisplay()->setCurrentIndex(1);
        EXPECT_EQ(globals::gGamma, second);
        EXPECT_EQ(window.BacklightPopup()->currentIndex(), c.row == -2 ? before : c.row);
        EXPECT_EQ(globals::gSensorMode, c.mode);
    }
    for (const auto& [row, mode] : {std::pair{1, 1}, {2, 0}, {3, 3}, {0, 2}}) {
        window.BacklightPopup()->setCurrentIndex(row);
        EXPECT_EQ(globals::gSensorMode, mode) << row;
    }
}

// A press on a test's area ticks its own box and no other; two presses leave it as it was. A test without a
// registered start cannot be ticked.
TEST_F(MainWindow, TestAreasTickTheirOwnBox) {
    Start();
    wndMain& window = wndMain::Instance();
    const char* areas[] = {"GamutRect",         "UniformityRect",         "ToneResponseRect", "WhiteLumAndContrastRect",
                           "WhitePointOSDRect", "CalibrationAccuracyRect"};
    for (int test = 1; test <= 6; ++test) {
        auto* area = window.ControlAs<HelpRectangle>(QLatin1String(areas[test - 1]));
        ASSERT_TRUE(area);
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(300, 60));
        for (int other = 1; other <= 6; ++other)
            EXPECT_EQ(window.TestBox(other)->isChecked(), other == test) << test << " " << other;
        QTest::mouseClick(window.TestBox(test), Qt::LeftButton);
        EXPECT_FALSE(window.TestBox(test)->isChecked());
    }
    TestStarts::Set(QStringLiteral("cmdNext_Page2"), {});
    window.UpdateTestAvailability();
    EXPECT_FALSE(window.TestBox(1)->isEnabled());
    QTest::mouseClick(window.ControlAs<HelpRectangle>(QStringLiteral("GamutRect")), Qt::LeftButton);
    EXPECT_FALSE(window.TestBox(1)->isChecked());
}

// Begin without a tick only tells the user (the display name is taken all the same); with ticks it starts a new
// document and a new run, cancelling the previous one.
TEST_F(MainWindow, BeginStartsANewDocumentAndRun) {
    Start();
    wndMain& window = wndMain::Instance();
    window.cmbDisplay()->setCurrentIndex(1);
    globals::Displayname.clear();
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    EXPECT_EQ(mMessages, QStringList{Ravel_Strings1::kSelectAtLeastOneTest()});
    EXPECT_EQ(globals::Displayname, window.cmbDisplay()->currentText());
    EXPECT_FALSE(globals::gReportXML);
    EXPECT_FALSE(window.CurrentToken());

    // The simulated sensor asks for its dark calibration first; the document is started before it.
    window.TestBox(1)->setChecked(true);
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    ASSERT_TRUE(globals::gReportXML);
    EXPECT_EQ(Children(*globals::gReportXML), QStringList({"Version", "DisplayName"}));
    EXPECT_EQ(globals::gReportXML->documentElement().firstChildElement("DisplayName").text(),
              window.cmbDisplay()->currentText());
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 1);
    // The dark calibration's notice is up while the calibration runs and gone after it.
    ASSERT_TRUE(globals::gmeasure->mCalibrationProgress);
    QList<bool> noticeShown;
    globals::gmeasure->mCalibrationProgress = [&noticeShown, hook = globals::gmeasure->mCalibrationProgress](bool on) {
        hook(on);
        noticeShown << (wndCalibrationProgress::Exists() && wndCalibrationProgress::Instance().isVisible());
    };
    window.Button(QStringLiteral("cmdNextForCalibration"))->click();
    EXPECT_EQ(noticeShown, QList<bool>({true, false}));
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 2);
    // Ending the run closes the prompts it may have left open.
    wndCalibrationProgress::Show();
    wndNext::Show();
    window.StopRun();
    EXPECT_FALSE(wndCalibrationProgress::Exists());
    EXPECT_FALSE(wndNext::Exists());
    const std::shared_ptr<RunToken> first = window.CurrentToken();
    ASSERT_TRUE(first);
    window.DoStartingPage();
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    EXPECT_TRUE(first->Cancelled());
    EXPECT_NE(window.CurrentToken(), first);
    EXPECT_FALSE(window.CurrentToken()->Cancelled());
}

// Results that could not be saved (a folder no one may write) stay in the report with its Save button; quitting
// from the File menu or closing the main window asks first, and Go Back (or Escape) keeps the program; closing the
// report asks too, and Return saves them into another folder and lets it close. Discard lets the program quit.
TEST_F(MainWindow, UnsavedResultsAreAskedAboutBeforeTheProgramQuits) {
    enum class Answer { Discard, GoBack, Escape, Return };
    std::vector<Answer> answers; // the next questions' answers, in order
    QStringList asked;
    OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
        asked << box.m_Message->text();
        EXPECT_EQ((QStringList{box.m_OK->text(), box.m_Cancel->text(), box.m_Third->text()}),
                  (QStringList{"Save", "Go Back", "Discard"}));
        ASSERT_FALSE(answers.empty());
        const Answer answer = answers.front();
        answers.erase(answers.begin());
        box.show();
        if (answer == Answer::Discard)
            box.m_Third->click();
        else if (answer == Answer::GoBack)
            box.m_Cancel->click();
        else
            QTest::keyClick(&box, answer == Answer::Escape ? Qt::Key_Escape : Qt::Key_Return);
    });
    struct Restore {
        ~Restore() {
            OKCancelDialog::SetShowHook({});
            testsupport::TakeBackQuitRequest();
        }
    } restore;
    const QString quit =
        QStringLiteral("The results of this analysis have not been saved. Do you want to save them before you quit?");
    const QString close = QStringLiteral(
        "The results of this analysis have not been saved. Do you want to save them before you close the report?");
    QFile blocker(QDir(mHome.Root()).filePath(QStringLiteral("notafolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = blocker.fileName() + QStringLiteral("/Desk.xml");
    const QString writable = ResultsFolder().filePath(QStringLiteral("Desk.xml"));

    for (const bool discard : {false, true}) {
        SCOPED_TRACE(discard ? "Discard" : "Go Back, then saved");
        Start();
        wndMain& window = wndMain::Instance();
        window.show();
        mOnStart = [](wndMain& host, const QString&) {
            host.Document().documentElement().appendChild(host.Document().createElement(QStringLiteral("gamut")));
            host.NextTest(1);
        };
        window.TestBox(1)->setChecked(true);
        auto* menu = qobject_cast<MenuBarMac*>(window.menuBar());
        ASSERT_TRUE(menu);
        bool shown = false;
        wndReport::SetModalHook([&](wndReport& report) {
            shown = true;
            EXPECT_TRUE(report.UnsavedResults());
            EXPECT_TRUE(report.Save->isVisible());
            asked.clear();
            if (discard) {
                answers = {Answer::Discard};
                menu->FileQuit->trigger();
                EXPECT_EQ(asked, QStringList{quit});
                EXPECT_TRUE(App::fQuitting);
                return;
            }
            answers = {Answer::GoBack, Answer::Escape};
            menu->FileQuit->trigger();
            window.close();
            EXPECT_EQ(asked, (QStringList{quit, quit}));
            EXPECT_FALSE(App::fQuitting);
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(report.isVisible());
            mSaveAnswer = writable;
            answers = {Answer::Return};
            report.Close->click();
            EXPECT_EQ(asked, (QStringList{quit, quit, close}));
            EXPECT_FALSE(report.isVisible());
        });
        mSaveAnswer = blocked;
        mMessages.clear();
        window.Button(QStringLiteral("cmdBeginTests"))->click();
        window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        window.Button(QStringLiteral("cmdNext_Page2"))->click();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(answers.empty());
        ASSERT_FALSE(mMessages.isEmpty());
        EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("The results could not be saved")));
        EXPECT_EQ(QFileInfo::exists(writable), !discard);
        EXPECT_EQ(window.LastResultsFile(), discard ? QString() : writable);
        if (!discard) {
            EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
            // Saved: the program quits without a question.
            asked.clear();
            menu->FileQuit->trigger();
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_TRUE(App::fQuitting);
        }
        testsupport::TakeBackQuitRequest();
        QFile::remove(writable);
        Stop();
    }
}

// A run with fakes of the tests: each ticked test's page in order with its start button focused, each test's
// element in the document, then the document saved under the display name and shown, and page 0 again.
TEST_F(MainWindow, ARunVisitsTheTickedTestsInOrderAndSavesTheDocument) {
    Start();
    wndMain& window = wndMain::Instance();
    window.show();
    const QMap<QString, std::pair<int, const char*>> tests = {{"cmdNext_Page2", {1, "gamut"}},
                                                              {"cmdMeasureWhite", {2, "uniformity"}},
                                                              {"cmdYesGammaSetting", {3, "tone"}},
                                                              {"cmdStartContrast", {4, "contrast"}},
                                                              {"cmdOSDpresent", {5, "osd"}}};
    QList<int> pages;
    mOnStart = [&](wndMain& host, const QString& start) {
        pages << host.PagePanel1()->currentIndex();
        EXPECT_EQ(QApplication::focusWidget(), host.Control(start));
        // The first test leaves its patch and target windows up; the next turn hides the patch window.
        EXPECT_FALSE(wndPatch::Exists() && wndPatch::Instance().isVisible());
        if (start == QLatin1String("cmdNext_Page2")) {
            wndPatch::Show();
            wndTarget::Show();
        }
        const auto [number, element] = tests.value(start);
        host.Document().documentElement().appendChild(host.Document().createElement(QLatin1String(element)));
        host.NextTest(number);
    };
    for (int test : {1, 3, 5})
        window.TestBox(test)->setChecked(true);
    const QString path = ResultsFolder().filePath(QStringLiteral("run.xml"));
    mSaveAnswer = path;
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    window.Button(QStringLiteral("cmdNextForCalibration"))->click();
    for (int turn = 0; turn < 3 && mReportsShown.isEmpty(); ++turn) {
        QApplication::setActiveWindow(&window);
        window
            .Button(mStarts.isEmpty()     ? QStringLiteral("cmdNext_Page2")
                    : mStarts.size() == 1 ? QStringLiteral("cmdYesGammaSetting")
                                          : QStringLiteral("cmdOSDpresent"))
            ->click();
    }
    EXPECT_EQ(mStarts, QStringList({"cmdNext_Page2", "cmdYesGammaSetting", "cmdOSDpresent"}));
    EXPECT_EQ(pages, QList<int>({2, 6, 11}));
    ASSERT_EQ(mDialogs.size(), 1);
    EXPECT_EQ(mDialogs[0], ResultsFolder().filePath(window.cmbDisplay()->currentText() + ".xml"));
    EXPECT_EQ(mReportsShown, QStringList{"Version,DisplayName,gamut,tone,osd"});
    EXPECT_FALSE(wndPatch::Exists());
    EXPECT_FALSE(wndTarget::Exists());
    EXPECT_FALSE(wndProgress::Exists()) << "a window never opened stays closed";
    EXPECT_EQ(window.LastResultsFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(&file));
    EXPECT_EQ(Children(saved), QStringList({"Version", "DisplayName", "gamut", "tone", "osd"}));
    EXPECT_EQ(saved.documentElement().firstChildElement("Version").text(), "2");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(wndReport::Instance().isVisible());
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(window.TestBox(3)->isChecked()) << "the ticks stay";
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// The whole road on the simulated panel with the colour-accuracy test: Begin, the dark calibration, the test's
// start window with the target, the run with the main window hidden, the results saved and shown, and the saved
// document reopened from page 0.
TEST_F(MainWindow, AColourAccuracyRunIsSavedAndReopens) {
    Start();
    wndMain& window = wndMain::Instance();
    window.TestBox(6)->setChecked(true);
    const QString path = ResultsFolder().filePath(QStringLiteral("accuracy.xml"));
    mSaveAnswer = path;
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    window.Button(QStringLiteral("cmdNextForCalibration"))->click();
    ASSERT_TRUE(wndCalibrationAccuracy::Exists() && wndCalibrationAccuracy::Instance().isVisible());
    EXPECT_TRUE(wndTarget::Exists() && wndTarget::Instance().isVisible());
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(wndCalibrationAccuracy::Instance().cmdStart_Action());
    Serve([&] { return !mReportsShown.isEmpty(); });
    ASSERT_EQ(mReportsShown, QStringList{"Version,DisplayName,coloraccuracy"}) << mMessages.join(u'|').toStdString();
    EXPECT_FALSE(mMainVisibleDuringReport);
    EXPECT_EQ(window.LastResultsFile(), path);
    EXPECT_TRUE(globals::gGamma->IsGammaOn());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
    EXPECT_FALSE(wndTarget::Exists() || wndPatch::Exists());

    mReportsShown.clear();
    mOpenAnswer = path;
    window.Button(QStringLiteral("ShowPrevious"))->click();
    EXPECT_EQ(mReportsShown, QStringList{"Version,DisplayName,coloraccuracy"});
    EXPECT_FALSE(mMainVisibleDuringReport);
    EXPECT_FALSE(wndReport::Instance().openprev) << "closing the reopened report ends it";
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(wndReport::Instance().isVisible());
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// The whole road with every test the program has on the simulated panel: each ticked test in the fixed order from
// its page, its prompts answered, and one saved results document holding their elements in that order, with the
// display corrected at the end.
TEST_F(MainWindow, ARunOfTheProgramsTestsSavesTheirElementsInOrder) {
    UseTheProgramsTests();
    Start();
    wndMain& window = wndMain::Instance();
    window.show();
    QStringList prompts;
    TestWindows::SetModalHook([&](QDialog& prompt) {
        prompts << prompt.objectName();
        for (const char* button : {"cmdOKforMeasurement", "Measure", "Cancel"})
            if (TestWindows::Press(prompt, QLatin1String(button)))
                break;
    });
    QStringList ticked;
    for (int test = 1; test <= 6; ++test)
        if (window.TestBox(test)->isEnabled()) {
            window.TestBox(test)->setChecked(true);
            ticked << QString::number(test);
        }
    EXPECT_EQ(ticked, QStringList({"1", "2", "3", "4", "5", "6"}));
    const QString path = BeginTheRun(window, QStringLiteral("all.xml"));
    QList<int> pages;
    Serve(
        [&] {
            if (!mReportsShown.isEmpty())
                return true;
            if (TakeTheNextTurn(window, pages)) {
                EXPECT_EQ(Stages(window), kStages) << "the bar does not change while the tests run";
            }
            return false;
        },
        60000);
    EXPECT_EQ(pages, QList<int>({2, 4, 6, 9, 11})) << "stopped on page " << window.PagePanel1()->currentIndex();
    ASSERT_EQ(mReportsShown.size(), 1) << mMessages.join(u'|').toStdString();
    EXPECT_EQ(mReportsShown[0], "Version,DisplayName,gamut,uniformity,tone,contrast,osd,coloraccuracy");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(&file));
    EXPECT_EQ(Children(saved), QStringList({"Version", "DisplayName", "gamut", "uniformity", "tone", "contrast", "osd",
                                            "coloraccuracy"}));
    EXPECT_TRUE(globals::gGamma->IsGammaOn());
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
    EXPECT_EQ(Stages(window), kStages);
    EXPECT_TRUE(prompts.contains("wndPlaceSensor"));
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// A sensor fault during a run of every test: the run ends with the sensor's message; the tests finished before it
// keep their elements and the user is offered their report: viewed, it is saved and shown like a run's report
// (the failed test and those not run show as not performed); discarded, nothing is written. A fault in the first
// test has nothing to offer.
TEST_F(MainWindow, ASensorFaultLateInARunKeepsTheFinishedTests) {
    const struct {
        const char* what;
        int64_t reading; // the reading that fails
        bool view;
        QStringList kept;
    } cases[] = {
        {"in the gamut test", 3, true, {}},
        {"in the uniformity test, viewed", 30, true, {"gamut"}},
        {"in the contrast test, discarded", 60, false, {"gamut", "uniformity", "tone"}},
        {"in the colour-accuracy test, viewed", 75, true, {"gamut", "uniformity", "tone", "contrast", "osd"}},
    };
    const simulation::World previous = simulation::World::Current();
    UseTheProgramsTests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults = {{c.reading, simulation::InstrumentFault::Kind::Fail, 3005}};
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        QStringList offers;
        wndMain& window = OpenForEveryTest(offers, c.view);
        QStringList notPerformed;
        wndReport::SetModalHook([&](wndReport& report) {
            mReportsShown << Children(report.Document()).join(u',');
            for (int page = 0; page < wndReport::kRating; ++page)
                if (report.PageText(page)->plainText().contains(QStringLiteral("Test was not performed.")))
                    notPerformed << QString::number(page);
        });
        const QString path = BeginTheRun(window, QStringLiteral("fault.xml"));
        QList<int> pages;
        Serve(
            [&] {
                if (!mMessages.isEmpty() && window.isVisible() && !offers.isEmpty() == !c.kept.isEmpty() &&
                    (!c.view || c.kept.isEmpty() || !mReportsShown.isEmpty()))
                    return true;
                if (mMessages.isEmpty())
                    TakeTheNextTurn(window, pages);
                return false;
            },
            60000);
        QTest::qWait(50);
        ASSERT_EQ(mMessages.size(), 1) << mMessages.join(u'|').toStdString();
        EXPECT_TRUE(mMessages[0].contains(QStringLiteral("no reading"))) << mMessages[0].toStdString();
        EXPECT_EQ(Children(*globals::gReportXML), QStringList({"Version", "DisplayName"}) + c.kept);
        EXPECT_EQ(offers.size(), c.kept.isEmpty() ? 0 : 1);
        const bool shown = c.view && !c.kept.isEmpty();
        EXPECT_EQ(mReportsShown,
                  shown ? QStringList{(QStringList({"Version", "DisplayName"}) + c.kept).join(u',')} : QStringList());
        EXPECT_EQ(QFileInfo::exists(path), shown);
        if (shown) {
            // Gamut, tone, contrast, OSD, uniformity, accuracy: the pages of the tests not kept.
            const char* elements[] = {"gamut", "tone", "contrast", "osd", "uniformity", "coloraccuracy"};
            QStringList expected;
            for (int page = 0; page < 6; ++page)
                if (!c.kept.contains(QLatin1String(elements[page])))
                    expected << QString::number(page);
            EXPECT_EQ(notPerformed, expected);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QDomDocument saved;
            ASSERT_TRUE(saved.setContent(&file));
            EXPECT_EQ(Children(saved), QStringList({"Version", "DisplayName"}) + c.kept);
            QFile::remove(path);
        }
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
        EXPECT_TRUE(globals::gGamma->IsGammaOn());
        EXPECT_FALSE(wndPatch::Exists() || wndProgress::Exists());
        OKCancelDialog::SetShowHook({});
        Stop();
    }
    simulation::World::SetCurrent(previous);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

// A second start of the program while a test measures leaves the patch window where the sensor sits and the main
// window hidden, and the copy counts as showing a patch (a second start's box waits); outside a run it brings the
// main window back.
TEST_F(MainWindow, ASecondStartDuringAMeasurementLeavesThePatchOnTop) {
    UseTheProgramsTests();
    Start();
    wndMain& window = wndMain::Instance();
    window.show();
    TestWindows::SetModalHook(&PressMeasure);
    window.TestBox(1)->setChecked(true);
    BeginTheRun(window, QStringLiteral("second.xml"));
    QList<int> pages;
    int asked = 0;
    Serve(
        [&] {
            if (!mReportsShown.isEmpty())
                return true;
            if (wndPatch::Exists() && wndPatch::Instance().isVisible() && asked < 3) {
                ++asked;
                wndMain::SecondStart();
                EXPECT_FALSE(window.isVisible());
                EXPECT_TRUE(wndPatch::Instance().isVisible());
                EXPECT_TRUE(wndMain::PatchShown());
            }
            TakeTheNextTurn(window, pages);
            return false;
        },
        60000);
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(mReportsShown.size(), 1) << mMessages.join(u'|').toStdString();
    EXPECT_FALSE(wndMain::PatchShown());
    window.hide();
    wndMain::SecondStart();
    EXPECT_TRUE(window.isVisible());
}

// The user's own Cancel late in a run, at a prompt or mid-reading: the tests finished before it keep their elements
// and their report is offered, as after a sensor fault; viewed, it is saved and shown.
TEST_F(MainWindow, TheUsersCancelLateInARunKeepsTheFinishedTests) {
    const struct {
        const char* what;
        bool atPrompt;     // else the progress window's Cancel while a reading is under way
        const char* after; // the element whose test is the last to finish
        QStringList kept;
    } cases[] = {
        {"at the brightness prompt of the contrast test", true, "tone", {"gamut", "uniformity", "tone"}},
        {"mid-reading in the on-screen-menu test", false, "contrast", {"gamut", "uniformity", "tone", "contrast"}},
    };
    UseTheProgramsTests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        mReportsShown.clear();
        Start();
        wndMain& window = wndMain::Instance();
        window.show();
        const auto holds = [&](const char* element) {
            return globals::gReportXML && Children(*globals::gReportXML).contains(QLatin1String(element));
        };
        TestWindows::SetModalHook([&](QDialog& prompt) {
            if (c.atPrompt && holds(c.after) && TestWindows::Press(prompt, QStringLiteral("Cancel")))
                return;
            PressMeasure(prompt);
        });
        QStringList offers;
        OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
            offers << box.m_Message->text();
            box.m_OK_Action();
        });
        wndReport::SetModalHook([&](wndReport& report) { mReportsShown << Children(report.Document()).join(u','); });
        for (int test = 1; test <= 6; ++test)
            window.TestBox(test)->setChecked(true);
        const QString path = BeginTheRun(window, QStringLiteral("cancelled.xml"));
        QList<int> pages;
        Serve(
            [&] {
                if (!mReportsShown.isEmpty())
                    return true;
                if (!c.atPrompt && holds(c.after) && wndProgress::Exists() && wndProgress::Instance().isVisible())
                    wndProgress::Instance().Cancel();
                else if (offers.isEmpty())
                    TakeTheNextTurn(window, pages);
                return false;
            },
            60000);
        ASSERT_EQ(offers.size(), 1) << mMessages.join(u'|').toStdString();
        EXPECT_TRUE(offers[0].contains(QStringLiteral("before you cancelled"))) << offers[0].toStdString();
        EXPECT_EQ(mReportsShown, QStringList{(QStringList({"Version", "DisplayName"}) + c.kept).join(u',')});
        EXPECT_TRUE(QFileInfo::exists(path));
        QFile::remove(path);
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
        EXPECT_TRUE(globals::gGamma->IsGammaOn());
        OKCancelDialog::SetShowHook({});
        Stop();
    }
}

// The patch window closed by the window system (its close command, Alt+F4) while a test measures is that test's
// Cancel: the test stores no reading; the tests finished before it keep their elements and their report is offered
// (viewed, it holds only those); page 0 is back with the display corrected and no test window left.
TEST_F(MainWindow, ClosingThePatchWindowMidTestCancelsTheTest) {
    const struct {
        const char* what;
        QStringList kept;                               // the elements of the tests finished before
        std::function<bool(const wndPatch&)> measuring; // the patch the closed test shows
    } cases[] = {
        {"the gamut test's readings", {}, [](const wndPatch&) { return globals::currentthread == 1; }},
        {"a uniformity cell, no progress window up", {"gamut"}, [](const wndPatch& p) { return p.uniformity; }},
        {"the contrast test's readings",
         {"gamut", "uniformity", "tone"},
         [](const wndPatch& p) { return p.checkboard; }},
        {"the colour-accuracy test's readings",
         {"gamut", "uniformity", "tone", "contrast", "osd"},
         [](const wndPatch& p) { return p.AccuracyMode(); }},
    };
    UseTheProgramsTests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList offers;
        wndMain& window = OpenForEveryTest(offers, true);
        wndReport::SetModalHook([&](wndReport& report) { mReportsShown << Children(report.Document()).join(u','); });
        const QString path = BeginTheRun(window, QStringLiteral("closed.xml"));
        int seen = 0;
        bool closed = false;
        TestWindows::SetShownHook([&, sensor = TestWindows::SensorHook(*globals::gmeasure)](const wndPatch& patch) {
            sensor(patch);
            // The second patch of the test: the window system closes the window while the reading is taken.
            if (closed || !c.measuring(patch) || ++seen != 2)
                return;
            closed = true;
            QTimer::singleShot(0, [] {
                if (wndPatch::Exists() && wndPatch::Instance().isVisible())
                    wndPatch::Instance().windowHandle()->close();
            });
        });
        QList<int> pages;
        Serve(
            [&] {
                if (closed && window.isVisible() && !wndPatch::Exists() &&
                    (c.kept.isEmpty() || !mReportsShown.isEmpty()))
                    return true;
                if (!closed)
                    TakeTheNextTurn(window, pages);
                return false;
            },
            60000);
        QTest::qWait(50);
        ASSERT_TRUE(closed);
        const QStringList kept = QStringList({"Version", "DisplayName"}) + c.kept;
        EXPECT_EQ(Children(*globals::gReportXML), kept);
        EXPECT_EQ(offers.size(), c.kept.isEmpty() ? 0 : 1);
        EXPECT_EQ(mReportsShown, c.kept.isEmpty() ? QStringList() : QStringList{kept.join(u',')});
        EXPECT_EQ(QFileInfo::exists(path), !c.kept.isEmpty());
        QFile::remove(path);
        EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
        EXPECT_TRUE(globals::gGamma->IsGammaOn());
        EXPECT_FALSE(wndPatch::Exists() || wndProgress::Exists());
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
        OKCancelDialog::SetShowHook({});
        Stop();
    }
}

// The tone-response and on-screen-menu tests with named settings, through the pages' fields: two gamma presets
// named in txtGamma, two menu settings added from txtOSDSetting to lstOSDSettings, each measured under its name.
TEST_F(MainWindow, NamedTonePresetsAndMenuSettingsComeFromThePagesFields) {
    UseTheProgramsTests();
    Start();
    wndMain& window = wndMain::Instance();
    window.show();
    TestWindows::SetModalHook(&PressMeasure);
    window.TestBox(3)->setChecked(true);
    window.TestBox(5)->setChecked(true);
    mSaveAnswer = ResultsFolder().filePath(QStringLiteral("named.xml"));
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    window.Button(QStringLiteral("cmdNextForCalibration"))->click();
    ASSERT_EQ(window.PagePanel1()->currentIndex(), 6);
    window.Button(QStringLiteral("cmdYesGammaSetting"))->click();
    for (const char* preset : {"Gamma 2.2", "Gamma 1.8"}) {
        ASSERT_EQ(window.PagePanel1()->currentIndex(), 7);
        window.txtGamma()->setText(QLatin1String(preset));
        window.Button(QStringLiteral("cmdMeasureGamma"))->click();
        Serve([&] { return window.isVisible() && window.PagePanel1()->currentIndex() == 8; });
        ASSERT_EQ(window.PagePanel1()->currentIndex(), 8) << preset;
        window.Button(QString::fromLatin1(preset[6] == '2' ? "cmdNewMeasurentGamma" : "cmdNextForLuminance"))->click();
    }
    ASSERT_EQ(window.PagePanel1()->currentIndex(), 11);
    window.Button(QStringLiteral("cmdOSDpresent"))->click();
    ASSERT_EQ(window.PagePanel1()->currentIndex(), 12);
    for (const char* setting : {"Standard", "Movie"}) {
        window.txtOSDSetting()->setText(QLatin1String(setting));
        window.Button(QStringLiteral("cmdAddOSDSetting"))->click();
    }
    EXPECT_EQ(window.OSDSettings(), QStringList({"Standard", "Movie"}));
    EXPECT_TRUE(window.txtOSDSetting()->text().isEmpty());
    window.Button(QStringLiteral("cmdNextGotoOSDMeasurement"))->click();
    Serve([&] { return !mReportsShown.isEmpty(); });
    ASSERT_EQ(mReportsShown, QStringList{"Version,DisplayName,tone,osd"}) << mMessages.join(u'|').toStdString();
    QFile file(*mSaveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(&file));
    const auto titles = [&](const char* element, const char* group) {
        QStringList names;
        const QDomElement parent = saved.documentElement().firstChildElement(QLatin1String(element));
        for (QDomElement e = parent.firstChildElement(QLatin1String(group)); !e.isNull();
             e = e.nextSiblingElement(QLatin1String(group)))
            names << e.firstChildElement(QStringLiteral("title")).text();
        return names;
    };
    EXPECT_EQ(titles("tone", "set"), QStringList({"Gamma 2.2", "Gamma 1.8"}));
    EXPECT_EQ(titles("osd", "meas"), QStringList({"Standard", "Movie"}));
    EXPECT_TRUE(globals::gGamma->IsGammaOn());
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// Cancel during the gamut test's readings abandons the run: page 0 with the display corrected and no element; the
// next run's document gets only that run's gamut element, however the abandoned worker ends.
TEST_F(MainWindow, AnAbandonedGamutRunLeavesNothingInTheNextRun) {
    UseTheProgramsTests();
    Start();
    wndMain& window = wndMain::Instance();
    window.show();
    TestWindows::SetModalHook(
        [](QDialog& prompt) { TestWindows::Press(prompt, QStringLiteral("cmdOKforMeasurement")); });
    window.TestBox(1)->setChecked(true);
    mSaveAnswer = ResultsFolder().filePath(QStringLiteral("gamut.xml"));
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        int shown = 0;
        bool progressAtCancel = false;
        window.Button(QStringLiteral("cmdBeginTests"))->click();
        window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        TestWindows::SetShownHook([&, sensor = TestWindows::SensorHook(*globals::gmeasure)](const wndPatch& patch) {
            ++shown;
            sensor(patch);
            // The user cancels while the second patch is on the screen: a run served by the event loop can end
            // between two looks at it, so the Cancel comes from the patch itself.
            if (cancel && shown == 2) {
                progressAtCancel = wndProgress::Exists();
                wndProgress::Instance().Cancel();
            }
        });
        const std::shared_ptr<QDomDocument> document = globals::gReportXML;
        window.Button(QStringLiteral("cmdNext_Page2"))->click();
        if (cancel) {
            Serve([&] { return shown >= 2; });
            ASSERT_TRUE(progressAtCancel);
            EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
            EXPECT_TRUE(window.isVisible());
            // The cancelled worker ends; whatever it sent before is delivered now.
            ASSERT_TRUE(window.gammut);
            window.gammut->Join();
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(globals::gGamma->IsGammaOn());
            EXPECT_EQ(Children(*document), QStringList({"Version", "DisplayName"}));
            EXPECT_TRUE(mReportsShown.isEmpty());
        } else {
            Serve([&] { return !mReportsShown.isEmpty(); });
            EXPECT_EQ(mReportsShown, QStringList{"Version,DisplayName,gamut"});
            EXPECT_TRUE(globals::gGamma->IsGammaOn());
        }
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// No sensor, a busy sensor, a failed or not-a-number reading of the colour-accuracy test: the run ends with the
// message of the sensor wrapper or the test, page 0 is back with the display corrected, and nothing goes into
// the results document or the results folder.
TEST_F(MainWindow, AFailedColourAccuracyRunTellsWhyAndWritesNothing) {
    using Kind = simulation::InstrumentFault::Kind;
    const struct {
        const char* what;
        std::vector<simulation::InstrumentFault> faults;
        bool noSensor;
        bool busy;
        const char* message;
    } cases[] = {
        {"white reading fails", {{1, Kind::Fail, 3005}}, false, false, "no reading"},
        {"patch reading is not a number", {{9, Kind::NaN, 0}}, false, false, "no reading"},
        {"unplugged during the patches", {{12, Kind::Disconnect, 3006}}, false, false, "no reading"},
        {"no sensor", {}, true, false, "Can't open"},
        {"sensor held by the utility", {}, false, true, "still in use"},
    };
    const simulation::World previous = simulation::World::Current();
    const QByteArray simulated = qgetenv("TAMSIN_SIMULATION");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults = c.faults;
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        Start();
        if (c.noSensor)
            qunsetenv("TAMSIN_SIMULATION");
        framework::NamedMutex utility(QStringLiteral("PelwinBusy"));
        if (c.busy) {
            ASSERT_TRUE(utility.TryEnter());
        }
        wndMain& window = wndMain::Instance();
        window.show();
        window.TestBox(6)->setChecked(true);
        window.Button(QStringLiteral("cmdBeginTests"))->click();
        if (window.PagePanel1()->currentIndex() == 1)
            window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        if (wndCalibrationAccuracy::Exists() && wndCalibrationAccuracy::Instance().isVisible()) {
            EXPECT_TRUE(wndCalibrationAccuracy::Instance().cmdStart_Action());
        }
        Serve([&] { return !mMessages.isEmpty() && window.isVisible(); });
        if (c.busy)
            utility.Leave();
        qputenv("TAMSIN_SIMULATION", simulated);
        ASSERT_EQ(mMessages.size(), 1) << mMessages.join(u'|').toStdString();
        EXPECT_TRUE(mMessages[0].contains(QLatin1String(c.message))) << mMessages[0].toStdString();
        EXPECT_TRUE(!globals::gReportXML ||
                    globals::gReportXML->documentElement().firstChildElement("coloraccuracy").isNull());
        EXPECT_TRUE(mReportsShown.isEmpty());
        EXPECT_TRUE(ResultsFolder().entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
        EXPECT_TRUE(globals::gGamma->IsGammaOn());
        EXPECT_FALSE(wndPatch::Exists() || wndTarget::Exists());
        Stop();
    }
    simulation::World::SetCurrent(previous);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

// Cancel in the progress window during the colour-accuracy run abandons it: page 0 at once, no further patch, the
// worker ends, and nothing is written; the display is corrected.
TEST_F(MainWindow, CancellingTheColourAccuracyRunWritesNothing) {
    Start();
    wndMain& window = wndMain::Instance();
    window.TestBox(6)->setChecked(true);
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    window.Button(QStringLiteral("cmdNextForCalibration"))->click();
    // Counts the patches shown, and goes on telling the simulated sensor about them.
    int shown = 0;
    TestWindows::SetShownHook([&, sensor = TestWindows::SensorHook(*globals::gmeasure)](const wndPatch& patch) {
        ++shown;
        sensor(patch);
    });
    ASSERT_TRUE(wndCalibrationAccuracy::Instance().cmdStart_Action());
    Serve([&] { return shown >= 8; });
    ASSERT_GE(shown, 8);
    wndProgress::Instance().Cancel();
    const int shownAtCancel = shown;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.PagePanel1()->currentIndex(), 0);
    EXPECT_TRUE(window.CurrentToken()->Cancelled());
    CalibrationAccuracyThread* test = wndCalibrationAccuracy::Instance().Test();
    ASSERT_TRUE(test);
    Serve([&] { return !test->IsRunning(); }, 5000);
    EXPECT_FALSE(test->IsRunning());
    // Whatever the worker sent before it ended is delivered now.
    test->Join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown, shownAtCancel) << "no patch after the cancel";
    EXPECT_TRUE(globals::gReportXML->documentElement().firstChildElement("coloraccuracy").isNull());
    EXPECT_TRUE(mReportsShown.isEmpty());
    EXPECT_TRUE(ResultsFolder().entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(globals::gGamma->IsGammaOn());
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// Reopening: a cancelled dialog loads nothing, a file that is not a safe results document is refused with a
// message; the main window comes back either way.
TEST_F(MainWindow, ReopeningRefusesWhatIsNotAResultsDocument) {
    Start();
    wndMain& window = wndMain::Instance();
    window.show();
    const QString bad = ResultsFolder().filePath(QStringLiteral("bad.xml"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<!DOCTYPE Ravel [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Ravel>&e;</Ravel>");
    out.close();
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(bad)}) {
        mMessages.clear();
        mOpenAnswer = answer;
        window.Button(QStringLiteral("ShowPrevious"))->click();
        EXPECT_TRUE(mReportsShown.isEmpty());
        EXPECT_EQ(mMessages.size(), answer ? 1 : 0);
        EXPECT_FALSE(wndReport::Instance().openprev);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(wndReport::Instance().isVisible());
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

// Without a window manager (a bare X server, a kiosk session) nothing but the program moves the keyboard: the report
// opened in the main window's place gets it back from the box that tells what the file lacks, and a second start of
// the program brings the report forward instead of putting the hidden main window over it; once the report closes,
// the main window has the keyboard.
TEST_F(MainWindow, WithoutAWindowManagerTheReportKeepsTheKeyboardAndTheFront) {
    if (!qEnvironmentVariableIsSet(kOnServer))
        return RunOnABareXServer();
    Display* display = OpenOnTheServer();
    ASSERT_TRUE(display);
    wndMain& window = wndMain::Instance();

    // A results file whose white reads no light: the report says so in a box.
    const QString path = ResultsFolder().filePath(QStringLiteral("dark.xml"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<Ravel><Version>2</Version><DisplayName>Desk</DisplayName><contrast><meas><black>0;0.2;0</black>"
              "<white>0;0;0</white></meas></contrast></Ravel>");
    out.close();
    mOpenAnswer = path;
    QStringList seen; // what the user met, in order
    QString told;
    bool acting = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (acting)
            return;
        acting = true;
        auto* alert = qobject_cast<AlertDialog*>(QApplication::activeModalWidget());
        const bool reportShown = wndReport::Exists() && wndReport::Instance().isVisible();
        if (alert && alert->isVisible() && seen.isEmpty()) {
            seen << QStringLiteral("box");
            told = alert->AlertText()->text();
            EXPECT_TRUE(KeyboardGoesTo(display, *alert));
            alert->OKButton_Action();
        } else if (!alert && reportShown && seen.size() == 1) {
            seen << QStringLiteral("report");
            wndReport& report = wndReport::Instance();
            EXPECT_TRUE(KeyboardGoesTo(display, report)) << "after the box";
            wndMain::SecondStart();
            EXPECT_TRUE(KeyboardGoesTo(display, report)) << "after a second start";
            XSync(display, False);
            EXPECT_TRUE(OnTop(display, report));
            EXPECT_FALSE(window.isVisible());
            report.Close_Action();
        }
        acting = false;
    });
    look.start(20);
    window.Button(QStringLiteral("ShowPrevious"))->click();
    look.stop();
    EXPECT_EQ(seen, (QStringList{"box", "report"}));
    EXPECT_TRUE(told.contains(QLatin1String("contrast step 1 white"))) << told.toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(KeyboardGoesTo(display, window)) << "after the report closed";
    XCloseDisplay(display);
}

// Without a window manager, results that could not be saved: after the box that says so the report has the
// keyboard; its Close asks, the question takes the keyboard, Escape goes back to the report with the keyboard and
// the results still held, and Return at the next Close saves them into another folder and closes the report.
TEST_F(MainWindow, WithoutAWindowManagerTheQuestionOfUnsavedResultsTakesReturnAndEscape) {
    if (!qEnvironmentVariableIsSet(kOnServer))
        return RunOnABareXServer();
    Display* display = OpenOnTheServer();
    ASSERT_TRUE(display);
    wndMain& window = wndMain::Instance();
    EndARunWithUnsavedResults(window);
    const QString writable = ResultsFolder().filePath(QStringLiteral("Desk.xml"));

    QStringList seen; // what the user met, in order
    bool acting = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (acting)
            return;
        acting = true;
        const auto [alert, question, report] = ShownWindows();
        // The report's Close, from the event loop: the question runs a loop of its own.
        const auto close = [](wndReport* shown) { QTimer::singleShot(0, shown, [shown] { shown->Close->click(); }); };
        if (alert && seen.isEmpty()) {
            seen << QStringLiteral("not saved");
            EXPECT_TRUE(KeyboardGoesTo(display, *alert));
            alert->OKButton_Action();
        } else if (report && (seen.size() == 1 || seen.size() == 3)) {
            seen << QStringLiteral("report");
            EXPECT_TRUE(KeyboardGoesTo(display, *report)) << seen.size();
            EXPECT_TRUE(report->UnsavedResults());
            if (seen.size() == 4)
                mSaveAnswer = writable;
            close(report);
        } else if (question && (seen.size() == 2 || seen.size() == 4)) {
            seen << question->m_OK->text() + u'/' + question->m_Cancel->text() + u'/' + question->m_Third->text();
            EXPECT_TRUE(KeyboardGoesTo(display, *question));
            QTest::keyClick(question, seen.size() == 3 ? Qt::Key_Escape : Qt::Key_Return);
        }
        acting = false;
    });
    look.start(20);
    window.Button(QStringLiteral("cmdBeginTests"))->click();
    window.Button(QStringLiteral("cmdNextForCalibration"))->click();
    window.Button(QStringLiteral("cmdNext_Page2"))->click();
    look.stop();
    EXPECT_EQ(seen, (QStringList{"not saved", "report", "Save/Go Back/Discard", "report", "Save/Go Back/Discard"}));
    EXPECT_TRUE(QFileInfo::exists(writable));
    EXPECT_EQ(window.LastResultsFile(), writable);
    EXPECT_FALSE(wndReport::Exists());
    EXPECT_TRUE(KeyboardGoesTo(display, window)) << "after the report closed";
    XCloseDisplay(display);
}

// Quit, closing the main window or an unhandled error while a test has the display uncorrected: the display gets
// its correction and its LUT back, and the test's worker has ended once the window is gone.
TEST_F(MainWindow, EndingTheProgramDuringATestRestoresTheDisplayAndEndsTheWorker) {
    const struct {
        const char* what;
        bool workerFails;
        std::function<void()> end;
    } cases[] = {
        {"Quit", false, [] { wndMain::Instance().Button(QStringLiteral("Quit"))->click(); }},
        {"window closed", false, [] { wndMain::Instance().close(); }},
        {"unhandled error", false,
         [] {
             const framework::NilObjectException error(QStringLiteral("lost"));
             App::Event_UnhandledException(&error);
         }},
        // The error reaches the program's unhandled-error handling on the main thread.
        {"error in the test's worker", true, [] { Serve([] { return App::fQuitting; }, 5000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        wndMain& window = wndMain::Instance();
        const std::vector<float> corrected = Lut(*globals::gGamma);
        std::weak_ptr<StuckTest> started;
        mOnStart = [&](wndMain& host, const QString&) {
            auto test = std::make_shared<StuckTest>(host.CurrentToken(), host, c.workerFails);
            started = test;
            host.KeepTask(test);
            test->Run();
        };
        window.TestBox(1)->setChecked(true);
        window.Button(QStringLiteral("cmdBeginTests"))->click();
        window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        window.Button(QStringLiteral("cmdNext_Page2"))->click();
        const auto correctionOff = [&] {
            const std::shared_ptr<StuckTest> test = started.lock();
            return test && test->correctionOff;
        };
        Serve(correctionOff);
        ASSERT_TRUE(correctionOff());
        std::shared_ptr<StuckTest> test = started.lock();
        if (!c.workerFails) {
            ASSERT_FALSE(globals::gGamma->IsGammaOn());
        }
        c.end();
        EXPECT_TRUE(App::fQuitting);
        EXPECT_TRUE(globals::gGamma->IsGammaOn());
        EXPECT_EQ(Lut(*globals::gGamma), corrected);
        EXPECT_TRUE(window.CurrentToken()->Cancelled());
        // The cancelled run wakes the waiting worker, which ends without touching anything more.
        Serve([&] { return test->bodyEnded.load(); }, 5000);
        EXPECT_TRUE(test->bodyEnded);
        test.reset();
        wndMain::Release();
        EXPECT_TRUE(started.expired()) << "the window let go of the test and joined its worker";
        EXPECT_EQ(mMessages.size(), c.workerFails || std::string(c.what) == "unhandled error" ? 1 : 0);
        mMessages.clear();
        Stop();
    }
}

} // namespace

namespace {

// How the user answers a box of ours: its buttons as they are pressed, or the keys and the window system's close.
enum class BoxAnswer { Return, Escape, Close, Discard };

// Answers the box as the user does: Return and Escape at the box shown, the window system's close, or a press of
// its Discard button; returns "OK/Cancel/third" captions of the shown buttons.
QString Answer(OKCancelDialog& box, BoxAnswer answer) {
    QStringList captions;
    for (const QPushButton* button : {box.m_OK, box.m_Cancel, box.m_Third})
        if (!button->isHidden())
            captions << button->text();
    box.show();
    switch (answer) {
    case BoxAnswer::Return:
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case BoxAnswer::Escape:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case BoxAnswer::Close:
        box.close();
        break;
    case BoxAnswer::Discard:
        box.m_Third->click();
        break;
    }
    if (box.isVisible())
        box.done(QDialog::Rejected);
    return captions.join(u'/');
}

// The results document of a run whose gamut test finished.
std::shared_ptr<QDomDocument> GamutResults() {
    auto document = std::make_shared<QDomDocument>(ResultsDocument::New(QStringLiteral("Desk 27")));
    QDomElement gamut = document->createElement(QStringLiteral("gamut"));
    gamut.setAttribute(QStringLiteral("kept"), QStringLiteral("1"));
    document->documentElement().appendChild(gamut);
    return document;
}

} // namespace

// The question after a run ended early with finished tests (the user's Cancel, a sensor fault): only Discard lets
// the results go. Return, Escape and the window system's close show their report, saved and shown as at a run's end.
TEST_F(MainWindow, OnlyDiscardLetsTheFinishedTestsGo) {
    const struct {
        BoxAnswer answer;
        bool fault;
        bool shown;
    } cases[] = {{BoxAnswer::Return, false, true},
                 {BoxAnswer::Escape, false, true},
                 {BoxAnswer::Close, true, true},
                 {BoxAnswer::Escape, true, true},
                 {BoxAnswer::Discard, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer) * 10 + c.fault);
        mReportsShown.clear();
        Start();
        wndMain& window = wndMain::Instance();
        window.show();
        const QString path = ResultsFolder().filePath(QStringLiteral("ended early.xml"));
        mSaveAnswer = path;
        QStringList asked;
        OKCancelDialog::SetShowHook(
            [&](OKCancelDialog& box) { asked << box.m_Message->text() + u'|' + Answer(box, c.answer); });
        globals::gReportXML = GamutResults();
        if (c.fault)
            window.FailRun(QStringLiteral("The sensor went away."));
        else
            window.AbandonRun();
        Serve([&] { return !asked.isEmpty(); });
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(c.fault ? QStringLiteral("before the sensor fault")
                                              : QStringLiteral("before you cancelled")))
            << asked[0].toStdString();
        EXPECT_TRUE(asked[0].endsWith(QStringLiteral("|View Report/Discard"))) << asked[0].toStdString();
        EXPECT_EQ(mReportsShown, c.shown ? QStringList{"Version,DisplayName,gamut"} : QStringList());
        EXPECT_EQ(QFileInfo::exists(path), c.shown);
        QFile::remove(path);
        OKCancelDialog::SetShowHook({});
        Stop();
    }
}

// Results Quit would have asked about, when the program ends without its user (a signal, a logout): the report's
// unsaved results, or the finished tests whose report the question offers, are written to the program's kept folder
// and named on standard error; the next start offers them back. Return, Escape and the close view their report,
// saved and shown as at a run's end, and the kept file goes once they are saved; still unsaved, it stays for the
// start after; Discard lets it go.
TEST_F(MainWindow, ResultsKeptAtAnEndWithoutTheUserAreOfferedBackAtTheNextStart) {
    const struct {
        const char* what;
        bool atTheQuestion; // else at the report, its results unsaved
        BoxAnswer answer;   // at the next start
        bool savedThen;     // the save dialog of the next start answered
    } cases[] = {
        {"at the report, viewed with Return", false, BoxAnswer::Return, true},
        {"at the question, viewed with Escape", true, BoxAnswer::Escape, true},
        {"at the report, the box closed", false, BoxAnswer::Close, true},
        {"at the report, viewed and not saved", false, BoxAnswer::Return, false},
        {"at the question, discarded", true, BoxAnswer::Discard, false},
    };
    const QDir kept = KeptFiles::Folder(wndReport::KeptFolderName());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first day: the run ends early, its results unsaved, and the program is ended without its user.
        mReportsShown.clear();
        Start();
        wndMain& window = wndMain::Instance();
        window.show();
        mSaveAnswer = std::nullopt;
        QStringList said;
        OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
            if (c.atTheQuestion) {
                said << wndMain::KeepForNextStart();
                // The end closes the box as the window system does.
                box.close();
                return;
            }
            box.m_OK_Action();
        });
        wndReport::SetModalHook([&](wndReport& report) {
            mReportsShown << Children(report.Document()).join(u',');
            EXPECT_TRUE(report.UnsavedResults());
            said << wndMain::KeepForNextStart();
            EXPECT_FALSE(report.UnsavedResults()) << "the report lets go of them without its question";
        });
        globals::gReportXML = GamutResults();
        window.AbandonRun();
        Serve([&] { return !said.isEmpty(); });
        QCoreApplication::processEvents();
        EXPECT_EQ(mReportsShown, c.atTheQuestion ? QStringList() : QStringList{"Version,DisplayName,gamut"});
        const QStringList files = KeptFiles::Files(wndReport::KeptFolderName(), QStringLiteral(".xml"));
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(QFileInfo(files[0]).dir().absolutePath(), kept.absolutePath());
        EXPECT_EQ(said, QStringList{"The unsaved results are kept for the next start: " + files[0]});
        ASSERT_TRUE(ResultsDocument::Read(files[0]));
        EXPECT_EQ(Children(*ResultsDocument::Read(files[0])), QStringList({"Version", "DisplayName", "gamut"}));
        OKCancelDialog::SetShowHook({});
        wndReport::SetModalHook({});
        Stop();

        // The next start: the kept results offered back.
        mReportsShown.clear();
        Start();
        wndMain::Instance().show();
        const QString path = ResultsFolder().filePath(QStringLiteral("Desk 27.xml"));
        mSaveAnswer = c.savedThen ? std::optional<QString>(path) : std::nullopt;
        QStringList asked;
        OKCancelDialog::SetShowHook(
            [&](OKCancelDialog& box) { asked << box.m_Message->text() + u'|' + Answer(box, c.answer); });
        wndReport::SetModalHook([&](wndReport& report) {
            mReportsShown << Children(report.Document()).join(u',') +
                                 (report.UnsavedResults() ? QStringLiteral(" unsaved") : QString());
        });
        wndMain::OfferKeptResults();
        EXPECT_EQ(asked, QStringList{"Results that were not saved when the program last ended are kept. View and "
                                     "save their report?|View Report/Discard"});
        const bool viewed = c.answer != BoxAnswer::Discard;
        EXPECT_EQ(mReportsShown, viewed ? QStringList{QStringLiteral("Version,DisplayName,gamut") +
                                                      (c.savedThen ? QString() : QStringLiteral(" unsaved"))}
                                        : QStringList());
        EXPECT_EQ(QFileInfo::exists(path), viewed && c.savedThen);
        if (viewed && c.savedThen) {
            const std::optional<QDomDocument> saved = ResultsDocument::Read(path);
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->documentElement().firstChildElement(QStringLiteral("gamut")).attribute("kept"), "1");
        }
        QFile::remove(path);
        // Kept until the user saved or discarded them.
        EXPECT_EQ(KeptFiles::Files(wndReport::KeptFolderName(), QStringLiteral(".xml")).size(),
                  viewed && !c.savedThen ? 1 : 0);
        for (const QString& left : KeptFiles::Files(wndReport::KeptFolderName(), QStringLiteral(".xml")))
            QFile::remove(left);
        OKCancelDialog::SetShowHook({});
        wndReport::SetModalHook({});
        Stop();
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();
}

// Ctrl+Q while the modal report holds unsaved results, with a window manager and without: the program's Quit asks
// the question of unsaved results with the keyboard in it; Escape goes back to the report, the results held and
// the program running; at the next Ctrl+Q, Discard lets the program quit.
class QuitFromTheReport : public MainWindow {
protected:
    void Run(bool windowManager) {
        QProcess manager;
        Display* display = nullptr;
        if (windowManager)
            OpenUnderOpenbox(manager, display);
        else
            display = OpenOnTheServer();
        if (!display)
            return;
        wndMain& window = wndMain::Instance();
        EndARunWithUnsavedResults(window);
        QStringList seen;
        bool acting = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (acting)
                return;
            acting = true;
            const auto [alert, question, report] = ShownWindows();
            if (alert) {
                EXPECT_TRUE(KeyboardGoesTo(display, *alert));
                alert->OKButton_Action();
            } else if (report && (seen.isEmpty() || seen.size() == 2) && KeyboardGoesTo(display, *report)) {
                seen << (report->UnsavedResults() ? QStringLiteral("report unsaved") : QStringLiteral("report"));
                // The question runs a loop of its own.
                QTimer::singleShot(0, report, [report] { QTest::keyClick(report, Qt::Key_Q, Qt::ControlModifier); });
            } else if (question && (seen.size() == 1 || seen.size() == 3) && KeyboardGoesTo(display, *question)) {
                seen << question->m_Message->text();
                if (seen.size() == 2)
                    QTest::keyClick(question, Qt::Key_Escape);
                else
                    question->m_Third->click();
            }
            acting = false;
        });
        look.start(20);
        window.Button(QStringLiteral("cmdBeginTests"))->click();
        window.Button(QStringLiteral("cmdNextForCalibration"))->click();
        window.Button(QStringLiteral("cmdNext_Page2"))->click();
        look.stop();
        const QString quitQuestion = QStringLiteral(
            "The results of this analysis have not been saved. Do you want to save them before you quit?");
        EXPECT_EQ(seen, (QStringList{"report unsaved", quitQuestion, "report unsaved", quitQuestion}));
        EXPECT_TRUE(App::fQuitting) << "Discard lets the program quit";
        XCloseDisplay(display);
        if (windowManager) {
            manager.terminate();
            manager.waitForFinished(5000);
        }
    }
};

TEST_F(QuitFromTheReport, WithoutAWindowManager) {
    if (!qEnvironmentVariableIsSet(kOnServer))
        return RunOnABareXServer();
    Run(false);
}

TEST_F(QuitFromTheReport, UnderAWindowManager) {
    if (!qEnvironmentVariableIsSet(kOnServer))
        return RunOnABareXServer();
    Run(true);
}

// Under a window manager, its close of the question after a run ended early keeps the finished tests: their report
// comes, saved where the user says, as at a run's end.
TEST_F(MainWindow, UnderAWindowManagerItsCloseOfTheOfferShowsTheReport) {
    if (!qEnvironmentVariableIsSet(kOnServer))
        return RunOnABareXServer();
    QProcess manager;
    Display* display = nullptr;
    OpenUnderOpenbox(manager, display);
    if (!display)
        return;
    wndMain& window = wndMain::Instance();
    const QString path = ResultsFolder().filePath(QStringLiteral("closed offer.xml"));
    mSaveAnswer = path;
    QStringList seen;
    bool acting = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (acting)
            return;
        acting = true;
        const auto [alert, question, report] = ShownWindows();
        if (question && seen.isEmpty() && KeyboardGoesTo(display, *question)) {
            seen << question->m_Message->text();
            testsupport::AskWindowManagerToClose(qEnvironmentVariable("DISPLAY"), question->winId());
        } else if (report && seen.size() == 1 && KeyboardGoesTo(display, *report)) {
            seen << Children(report->Document()).join(u',');
            QTimer::singleShot(0, report, [report] { report->Close->click(); });
        }
        acting = false;
    });
    look.start(20);
    globals::gReportXML = GamutResults();
    window.AbandonRun();
    Serve([&] { return seen.size() == 2 && !wndReport::Exists(); }, testsupport::kHangBoundMs);
    look.stop();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("before you cancelled"))) << seen[0].toStdString();
    EXPECT_EQ(seen[1], QStringLiteral("Version,DisplayName,gamut"));
    EXPECT_TRUE(QFileInfo::exists(path));
    XCloseDisplay(display);
    manager.terminate();
    manager.waitForFinished(5000);
}
