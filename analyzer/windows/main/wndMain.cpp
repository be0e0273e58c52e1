/*
 * Drives the main window of a display-analysis program: the user picks a display and ticks tests,
 * and the window leads them through those tests with one shared sensor. Begin opens the sensor and
 * starts a new token and results document; NextTest then shows the page of the next ticked test,
 * until none is left and EndRun shows the report. Buttons on the test pages go to handlers from
 * TestStarts, which get this window as their argument. A run that ends early passes through
 * StopRunEarly, after which finished results may be offered. Run state lives partly in members and
 * partly in process-wide globals, so the order of steps matters.
 */
#include "analyzer/windows/main/wndMain.h"

#include "analyzer/app/App.h"
#include "analyzer/app/AppAlerts.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/InteractiveHelp.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/MenuBarMac.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/contrast/ContrastThread.h"
#include "analyzer/measurements/gamut/GammutThread.h"
#include "analyzer/measurements/osd/OSDTest.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/task/Task.h"
#include "analyzer/measurements/tone/ToneTest.h"
#include "analyzer/measurements/uniformity/UniformityThread.h"
#include "analyzer/report/wndReport.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/texts/Ravel_StringsCHANGED.h"
#include "analyzer/windows/controls/StautsBarCanvas.h"
#include "analyzer/windows/main/MainLayout.h"
#include "analyzer/windows/main/MeasuringTests.h"
#include "analyzer/windows/main/TestSequence.h"
#include "analyzer/windows/main/TestStarts.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "analyzer/windows/testwindows/TestWindowsScreen.h"
#include "analyzer/windows/testwindows/wndCalibrationAccuracy.h"
#include "analyzer/windows/testwindows/wndCalibrationProgress.h"
#include "analyzer/windows/testwindows/wndNext.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/help/HelpPageView.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/RavelStartup.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ProfilingInhibition.h"
#include "platform/framework/ActivationChannel.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Owns the one window. Instance() fills it and Release() empties it; code that must not create a
// window tests or reads this pointer directly.
std::unique_ptr<wndMain> gInstance;

// Text of this window, looked up under its own prefix: the key "kNotKept" becomes
// "wndMain.kNotKept".
QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("wndMain.") + QLatin1String(key), QString::fromUtf8(english));
}

// The text of a display's row: the name the user gave it, else the display's own name.
QString RowText(const Lutrix* display) {
    const QString user = DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), QString());
    return user.isEmpty() ? DisplayInfo::GetValue(display, QStringLiteral("DisplayName"), QString()) : user;
}

// A display's sensor mode: its record's "Backlight", else the "SensorMode" the calibration program keeps for the
// same choice, -1 without either.
int64_t SensorModeOf(const Lutrix* display) {
    // A value of blanks counts as missing here, so a "Backlight" of two spaces still leads on to
    // "SensorMode".
    QString value = DisplayInfo::GetValue(display, QStringLiteral("Backlight"), QString());
    if (value.trimmed().isEmpty())
        value = DisplayInfo::GetValue(display, QStringLiteral("SensorMode"), QString());
    return value.trimmed().isEmpty() ? -1 : RavelStartup::NumericValue(value);
}

// The folder of the colour-accuracy test's reference patch files, shipped with the program.
QDir PatchFolder() { return QDir(QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Data/Ravel"))); }

// Destroys the single instance of a test window at once, when there is one.
template <class Window> void DeleteNow() {
    if (Window::Exists())
        delete &Window::Instance();
}

QDir ResultsFolder() { return QDir(PreferencesUtils::DocumentsFolderToOpen()); }

// The areas of the six tests on page 0, by test number.
const char* const kTestAreas[] = {"GamutRect",         "UniformityRect",
                                  "ToneResponseRect",  "WhiteLumAndContrastRect",
                                  "WhitePointOSDRect", "CalibrationAccuracyRect"};

} // namespace

// The pointer is filled before Event_Open runs, so code reached during the opening that asks for
// the instance gets this window instead of building a second one.
wndMain& wndMain::Instance() {
    if (!gInstance) {
        gInstance.reset(new wndMain());
        gInstance->Event_Open();
    }
    return *gInstance;
}

bool wndMain::Exists() { return gInstance != nullptr; }

// The unique_ptr is already null while the window's destructor runs, so Exists() answers false
// there and a call to Instance() from it would build a new window.
void wndMain::Release() {
    gInstance.reset();
    wndReport::Release();
}

// Hands the application the callbacks through which it reaches this window. "open" and
// "helpViewer" create the window when there is none; "existing" and "stopRun" leave it uncreated.
void wndMain::Register() {
    App::MainWindowOpener opener;
    opener.open = []() -> QMainWindow* { return &Instance(); };
    opener.existing = []() -> QMainWindow* { return gInstance.get(); };
    opener.helpViewer = [] { return Instance().HelpViewer(); };
    opener.stopRun = [] {
        if (gInstance)
            gInstance->StopRun();
    };
    opener.release = [] { Release(); };
    // Without a report window there are no results to ask about, so quitting is allowed at once.
    // The check of Exists() comes first to keep the question from creating a report.
    opener.mayQuit = [] {
        return !wndReport::Exists() || wndReport::Instance().AskToKeepResults(wndReport::Leaving::Quit);
    };
    App::SetMainWindowOpener(std::move(opener));
    MeasuringTests::Register();
}

wndMain::~wndMain() {
    // Cancelling comes before destruction: StopRun cancels the token and raises App::stopThread,
    // so the tests have been told to stop by the time StopWorkers destroys their objects.
    StopRun();
    StopWorkers();
    // The event loop may be over: the test windows go now rather than later.
    DeleteNow<wndCalibrationProgress>();
    DeleteNow<wndNext>();
    DeleteNow<wndTarget>();
    DeleteNow<wndPatch>();
    DeleteNow<wndProgress>();
    // The sensor the patch window reports to goes with the program's globals.
    TestWindows::SetShownHook({});
    // The cancel hook captures this window; left in place, a later Cancel would call into a
    // destroyed object.
    TestWindows::SetCancelHook({});
}

wndMain::wndMain() {
    setObjectName(QStringLiteral("wndMain"));
    setWindowTitle(Ravel_StringsCHANGED::kRavel_Title());
    // A document window that can be minimised and closed, not zoomed or resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMenuBar(new MenuBarMac(this));
    // The analysis program's fields show no help of their own on entry.
    CopyPasteTextField::SetMouseEnterHandling(false);
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("Content"));
    mContent->setFixedSize(MainLayout::kWidth, MainLayout::kHeight);
    mContent->setAutoFillBackground(true);
    QPalette palette = mContent->palette();
    palette.setColor(QPalette::Window, MainLayout::WindowBackground());
    mContent->setPalette(palette);
    // The cast is unchecked, so Build has to return the QStackedWidget that holds the pages; the
    // page numbers passed to ShowMainPage are indexes into it.
    mPages = static_cast<QStackedWidget*>(MainLayout::Build(mContent));
    setCentralWidget(mContent);
    // The layout pins the window to its size hint, which follows the fixed size of the content, so
    // the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    // Runs after Build because the handlers are attached to controls found by object name.
    ConnectHandlers();
    mScreen = std::make_unique<TestWindowsScreen>();
    // A test window's Cancel where the progress window offers none (the patch window's Escape or its close by the
    // window system) abandons the run that is measuring, as Cancel does.
    TestWindows::SetCancelHook([this] {
        // Only a live run is abandoned. StopRunEarly clears mRunning and cancels the token before
        // it closes any window, so a Cancel raised by that closing does not come back in here.
        if (mRunning && mToken && !mToken->Cancelled())
            AbandonRun();
    });
}

void wndMain::ConnectHandlers() {
    connect(cmbDisplay(), &QComboBox::currentIndexChanged, this, [this] { cmbDisplay_Change(); });
    connect(BacklightPopup(), &QComboBox::currentIndexChanged, this, [this] { BacklightPopup_Change(); });
    connect(Button(QStringLiteral("Quit")), &QPushButton::clicked, this, &wndMain::Quit_Action);
    connect(Button(QStringLiteral("cmdBeginTests")), &QPushButton::clicked, this, &wndMain::cmdBeginTests_Action);
    connect(Button(QStringLiteral("cmdNextForCalibration")), &QPushButton::clicked, this,
            &wndMain::cmdNextForCalibration_Action);
    connect(Button(QStringLiteral("ShowPrevious")), &QPushButton::clicked, this, &wndMain::ShowPrevious_Action);
    // Test numbers start at 1 and the table at 0: test 3 takes kTestAreas[2], "ToneResponseRect".
    for (int test = 1; test <= TestSequence::kTests; ++test)
        connect(ControlAs<HelpRectangle>(QLatin1String(kTestAreas[test - 1])), &HelpRectangle::MouseDown, this,
                [this, test] { TestArea_MouseDown(test); });
    // These buttons share one slot that passes on the button's name; TestStarts decides by that
    // name what happens. A new test button needs its name here as well as a handler there.
    for (const char* name : {"cmdNext_Page2", "cmdMeasureWhite", "cmdYesGammaSetting", "cmdNoGammaSetting",
                             "cmdMeasureGamma", "cmdNewMeasurentGamma", "cmdNextForLuminance", "cmdStartContrast",
                             "cmdOSDpresent", "cmdMeasureBlack11", "cmdAddOSDSetting", "cmdNextGotoOSDMeasurement"}) {
        const QString button = QLatin1String(name);
        connect(Button(button), &QPushButton::clicked, this, [this, button] { TestButton_Action(button); });
    }
    // The link is a plain label without a clicked signal, so eventFilter turns its enter, leave
    // and press events into calls.
    Control(QStringLiteral("btn_ClickToLearn"))->installEventFilter(this);
}

QWidget* wndMain::Control(const QString& name) const {
    // An empty name means no control. Passed on, a null string would make findChild accept a child
    // of any name, and ShowMainPage would give the focus to an arbitrary widget.
    if (name.isEmpty())
        return nullptr;
    return mContent->findChild<QWidget*>(name);
}

// These accessors look their control up by object name at each call, so renaming a control in the
// layout breaks them at run time and not at compile time.
HelpPageView* wndMain::HelpViewer() const { return ControlAs<HelpPageView>(QStringLiteral("HelpViewer")); }
HelpPopupMenu* wndMain::cmbDisplay() const { return ControlAs<HelpPopupMenu>(QStringLiteral("cmbDisplay")); }
HelpPopupMenu* wndMain::BacklightPopup() const { return ControlAs<HelpPopupMenu>(QStringLiteral("BacklightPopup")); }
QStackedWidget* wndMain::PagePanel1() const { return mPages; }
StautsBarCanvas* wndMain::StatusBar1() const { return ControlAs<StautsBarCanvas>(QStringLiteral("StatusBar1")); }
QPushButton* wndMain::Button(const QString& name) const { return ControlAs<QPushButton>(name); }
CopyPasteTextField* wndMain::txtGamma() const { return ControlAs<CopyPasteTextField>(QStringLiteral("txtGamma")); }
CopyPasteTextField* wndMain::txtOSDSetting() const {
    return ControlAs<CopyPasteTextField>(QStringLiteral("txtOSDSetting"));
}
QListWidget* wndMain::lstOSDSettings() const { return ControlAs<QListWidget>(QStringLiteral("lstOSDSettings")); }

// Gives null for a number missing from the table of tests. The loops over 1 to kTests use the
// result unchecked, so each of those numbers needs an entry whose check box exists in the layout.
QCheckBox* wndMain::TestBox(int test) const {
    for (const TestSequence::Test& t : TestSequence::Tests())
        if (t.number == test)
            return ControlAs<QCheckBox>(QLatin1String(t.checkBox));
    return nullptr;
}

// ---- Opening, display and backlight ----

void wndMain::Event_Open() {
    // Any failure ends the opening where it happened; the window stays as far as it got.
    try {
        if (globals::kLanguage().toUpper() == QLatin1String("RUS")) {
            QFont font = Button(QStringLiteral("ShowPrevious"))->font();
            font.setPointSize(11);
            Button(QStringLiteral("ShowPrevious"))->setFont(font);
        }
        setWindowTitle(globals::GetApplicationNameForTitle() + u' ' + globals::GetApplicationVersion());
        ControlAs<QLabel>(QStringLiteral("UniformityTextExpl"))->setText(Ravel_Strings1::kUniformityExpl4());

        // The hand-off of the calibration program: the window's place, the display to preselect and the sensor
        // mode. The file is deleted whatever it held; a display name with "," comes back whole.
        QString preselect;
        // The hand-off has a try block of its own: if reading it fails, the opening still goes on
        // to fill the list of displays.
        try {
            const std::optional<RavelStartup::Handoff> handoff =
                RavelStartup::Take(PreferencesUtils::GetFolderItemForPreferencesFolder(
                    globals::kCompanyName(), globals::GetApplicationNameForRavelPrefsFolder()));
            if (handoff) {
                move(int(handoff->left), int(handoff->top));
                preselect = handoff->displayName;
                // A blank mode leaves gSensorMode as it was, and the popup below is then set from
                // that value.
                if (!handoff->sensorMode.trimmed().isEmpty())
                    globals::gSensorMode = RavelStartup::NumericValue(handoff->sensorMode);
            }
            // A mode that has no row in the popup leaves the selection alone. A row that differs
            // from the current one fires BacklightPopup_Change, which writes the row's mode back
            // to gSensorMode.
            const int row = int(App::IndexFirmwareToBacklightPopup(globals::gSensorMode));
            if (row >= 0 && row < BacklightPopup()->count())
                BacklightPopup()->setCurrentIndex(row);
        } catch (...) {
        }

        // Without a tracker there are no displays to list, and the opening ends here.
        if (!globals::gGammaTracker)
            return;
        const std::shared_ptr<LutrixTracker>& tracker = globals::gGammaTracker;
        globals::gGamma = tracker->GetFirstGammaObject();
        // Row 0 and the first display stand unless the hand-off names another one.
        int chosen = 0;
        {
            // Adding the first item to an empty combo box selects it and emits a change. Blocked,
            // the change handler does not run on a half-filled list.
            const QSignalBlocker quiet(cmbDisplay());
            cmbDisplay()->clear();
            // Rows are counted in the tracker's own order, because cmbDisplay_Change later passes
            // the row to GetGammaObject as an index. Sorting or filtering the list would pair
            // names with the wrong displays.
            int row = 0;
            for (auto display = tracker->GetFirstGammaObject(); display;
                 display = tracker->GetNextGammaObject(display), ++row) {
                cmbDisplay()->addItem(RowText(display.get()));
                // Compares the display's own name, not the user's name that the row may show. The
                // loop does not stop at a match, so with equal names in rows 0 and 2, row 2 is
                // chosen.
                if (DisplayInfo::GetValue(display.get(), QStringLiteral("DisplayName"), QString())
                        .compare(preselect, Qt::CaseInsensitive) == 0) {
                    chosen = row;
                    globals::gGamma = display;
                }
            }
            // The box has selected row 0 by itself while it was filled. Without this reset,
            // choosing row 0 would be no change, no signal would come, and the display and its
            // backlight would not be taken over.
            cmbDisplay()->setCurrentIndex(-1);
        }
        // From no row to the chosen one: the change handler takes the display and its backlight.
        cmbDisplay()->setCurrentIndex(chosen);
        Button(QStringLiteral("cmdBeginTests"))->setFocus();
        UpdateProgressStatusBar();
        UpdateTestAvailability();
        // The program comes to the front (a window system without windows of its own has no front).
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            raise();
            activateWindow();
        }
    } catch (...) {
    }
}

// Makes the selected row the display that is measured: its object, its monitor handle for the test
// windows, its sensor mode and its name. A row of -1 or one the tracker has no display for changes
// nothing.
void wndMain::cmbDisplay_Change() {
    const int row = cmbDisplay()->currentIndex();
    if (row < 0 || !globals::gGammaTracker)
        return;
    const std::shared_ptr<Lutrix> display = globals::gGammaTracker->GetGammaObject(row);
    if (!display)
        return;
    globals::gGamma = display;
    TestWindows::SetMeasuredDisplay(display->GetMonitorHandle());
    globals::gSensorMode = SensorModeOf(display.get());
    // The popup follows the mode and its row's mode replaces it (a display without a recorded backlight gets
    // the first row's); a mode without a row of its own (4 to 6) keeps the popup and the mode.
    const int backlight = int(App::IndexFirmwareToBacklightPopup(globals::gSensorMode));
    if (backlight >= 0 && backlight < BacklightPopup()->count()) {
        {
            // The signal is blocked and the handler called by hand below, since setCurrentIndex is
            // silent when the popup already stands on that row. This way the handler runs exactly
            // once in both cases.
            const QSignalBlocker quiet(BacklightPopup());
            BacklightPopup()->setCurrentIndex(backlight);
        }
        BacklightPopup_Change();
    }
    // Takes the text of the row, so a name given by the user ends up as the name passed to a new
    // results document.
    globals::Displayname = cmbDisplay()->currentText();
}

void wndMain::BacklightPopup_Change() {
    const int row = BacklightPopup()->currentIndex();
    if (row >= 0)
        globals::gSensorMode = App::IndexBacklightPopupToFirmware(row);
}

void wndMain::Quit_Action() { App::Quit(); }

// ---- Page 0: test areas, help link, saved results ----

void wndMain::UpdateTestAvailability() {
    // The loop stops short of the colour-accuracy test: it has a window of its own and no start
    // button on a page, so there is no handler to look for.
    for (int test = 1; test < TestSequence::kColourAccuracy; ++test) {
        QCheckBox* box = TestBox(test);
        const bool available = TestStarts::Available(test);
        box->setEnabled(available);
        // The tick is removed as well as the box disabled, because cmdBeginTests_Action looks only
        // at ticks when it decides whether anything was chosen.
        if (!available)
            box->setChecked(false);
        box->setToolTip(available ? QString() : Text("kNotInThisProgram", "This test is not part of this program."));
    }
}

// A click anywhere in a test's area toggles its box; a disabled box stays as it is.
void wndMain::TestArea_MouseDown(int test) {
    QCheckBox* box = TestBox(test);
    if (box && box->isEnabled())
        box->setChecked(!box->isChecked());
}

void wndMain::btn_ClickToLearn_MouseEnter() {
    auto* link = ControlAs<QLabel>(QStringLiteral("btn_ClickToLearn"));
    InteractiveHelp::DisplayControlHelp(this, link);
    setCursor(Qt::PointingHandCursor);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(111, 205, 228));
    link->setPalette(palette);
}

void wndMain::btn_ClickToLearn_MouseExit() {
    auto* link = ControlAs<QLabel>(QStringLiteral("btn_ClickToLearn"));
    setCursor(Qt::ArrowCursor);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
    link->setPalette(palette);
}

void wndMain::btn_ClickToLearn_MouseDown() { Utils::DisplayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm")); }

void wndMain::ShowPrevious_Action() {
    wndReport& report = wndReport::Instance();
    // The report is shown before this window hides, and on the way back this window is shown
    // before the report hides, so one of the two is up throughout.
    report.show();
    hide();
    const std::optional<QString> file =
        wndReport::ChooseFile(wndReport::FileDialog::Open, ResultsFolder().absolutePath());
    // No file means the user cancelled the dialog; the code then falls through to restoring this
    // window.
    if (file) {
        // Override cursors stack, so each path has to restore this one exactly once: the catch
        // block does so before its message, the successful path before the modal report.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool loaded = false;
        try {
            report.LoadFromXML(*file);
            loaded = true;
        } catch (const framework::RuntimeException& e) {
            QApplication::restoreOverrideCursor();
            framework::ShowMessageBox(Text("kCannotOpen", "The results cannot be opened: ") + e.Message(),
                                      framework::MessageIcon::Error);
        }
        // The modal report runs outside the try block, so an exception from it is not reported as
        // a file that failed to open.
        if (loaded) {
            report.openprev = true;
            QApplication::restoreOverrideCursor();
            report.ShowModal();
        }
    }
    show();
    report.hide();
}

// ---- The run ----

void wndMain::cmdBeginTests_Action() {
    // Clears the flag that StopRun or StopRunEarly left raised; otherwise the new run would start
    // with the stop signal already set.
    App::stopThread = false;
    globals::Displayname = cmbDisplay()->currentText();
    bool any = false;
    for (int test = 1; test <= TestSequence::kTests; ++test)
        any = any || TestBox(test)->isChecked();
    if (!any) {
        framework::ShowMessageBox(Ravel_Strings1::kSelectAtLeastOneTest());
        return;
    }
    // Throws when the program has no sensor wrapper, before anything of the previous run has been
    // touched.
    Measurements& sensor = Sensor();
    // The mode and the progress hook are set before Init, which may already need them for the dark
    // calibration.
    sensor.mSensorMode = globals::gSensorMode;
    // The sensor's dark calibration blocks: its notice is up while it runs.
    sensor.mCalibrationProgress = wndCalibrationProgress::ProgressHook();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = sensor.Init();
    QApplication::restoreOverrideCursor();
    // Init has told the user why the sensor cannot be used.
    if (!opened)
        return;
    // A new run: whatever the previous one left running is cut off from this one.
    if (mToken)
        mToken->Cancel();
    // The old test objects go before the new token exists, so none of them can pick up the token
    // of the new run.
    StopWorkers();
    // A new token instead of the old one reset: whoever still holds the old one goes on seeing it
    // as cancelled.
    mToken = std::make_shared<RunToken>();
    mRunning = true;
    HoldDisplay();
    mLastResultsFile.clear();
    // The simulated instrument learns from the patch window what it shows and where the sensor is held.
    TestWindows::SetShownHook(TestWindows::SensorHook(sensor));
    // Replacing the document also retires a question still pending about the previous run, since
    // OfferFinishedTests compares its document with this pointer before it acts.
    globals::gReportXML = std::make_shared<QDomDocument>(ResultsDocument::New(globals::Displayname));
    // A sensor that needs calibration goes to page 1 first, whose button leads to NextTest(0);
    // otherwise the first test comes up directly.
    if (sensor.NeedsCalibration())
        ShowMainPage(1, QStringLiteral("cmdNextForCalibration"));
    else
        NextTest(0);
}

void wndMain::cmdNextForCalibration_Action() {
    // When the calibration fails, the page stays up and its button can be pressed again.
    if (Sensor().Calibrate())
        NextTest(0);
}

// The argument is the number of the test just finished, 0 at the start of a run. With boxes 1 and
// 3 ticked and 1 finished, ticked[0] and ticked[2] are true, and the turn is test 3 on page 6 with
// "cmdYesGammaSetting" focused.
void wndMain::NextTest(int test) {
    TestSequence::Ticks ticked{};
    // The boxes are read afresh at each step, so a tick counts as it stands now and not as it
    // stood at Begin.
    for (int n = 1; n <= TestSequence::kTests; ++n)
        ticked[size_t(n - 1)] = TestBox(n)->isChecked() && TestBox(n)->isEnabled();
    const TestSequence::Turn turn = TestSequence::Next(ticked, test);
    switch (turn.kind) {
    case TestSequence::Turn::Kind::Page:
        wndPatch::Hide();
        ShowMainPage(turn.page, turn.focus);
        return;
    case TestSequence::Turn::Kind::ColourAccuracy:
        // Its start window lets the user choose the reference patch file and runs the test.
        wndTarget::Show();
        hide();
        wndPatch::Hide();
        globals::currentthread = TestSequence::kColourAccuracy;
        // The window gets the token of this run, so a Cancel elsewhere reaches its test too.
        wndCalibrationAccuracy::ShowFor(*this, mToken, PatchFolder());
        return;
    case TestSequence::Turn::Kind::End:
        EndRun();
        return;
    }
}

// Ends a run with its report, both after the last test and when the user accepts the offer of an
// interrupted run. It returns only when the modal report is left.
void wndMain::EndRun() {
    ReleaseDisplay();
    CloseTestWindows();
    wndReport& report = wndReport::Instance();
    // Set before the report opens, so that closing it brings this window back to page 0.
    report.closedAfterRun = [this] { DoStartingPage(); };
    report.show();
    // The patch is closed once the report is up, not together with the other test windows.
    wndPatch::Close();
    // Document() creates an empty results document if there is none, so the report gets one to
    // show in any case.
    report.SaveAndShowReport(Document(), cmbDisplay()->currentText());
    report.ShowModal();
    // Saved from the report's dialog or later from its Save button.
    mLastResultsFile = report.SavedFile();
    mRunning = false;
    show();
    report.hide();
}

void wndMain::DoStartingPage() { ShowMainPage(0, QStringLiteral("cmdBeginTests")); }

// A button without a registered handler tells the user that the test is absent instead of doing
// nothing.
void wndMain::TestButton_Action(const QString& button) {
    if (const TestStarts::Handler handler = TestStarts::Get(button)) {
        handler(*this);
        return;
    }
    framework::ShowMessageBox(Text("kNotInThisProgram", "This test is not part of this program."));
}

// Keeping a new task lets go of the one before; StopWorkers drops the last.
void wndMain::KeepTask(std::shared_ptr<Task> task) { mTask = std::move(task); }

// Built on first use and kept until StopWorkers, so the several buttons of the tone pages work on
// the same object, while the next run starts with a new one.
ToneTest& wndMain::Tone() {
    if (!mTone)
        mTone = std::make_unique<ToneTest>(*this, *mScreen);
    return *mTone;
}

TestScreen& wndMain::Screen() { return *mScreen; }

// Same life as the tone test: one object for the whole run, dropped by StopWorkers. It refers to
// mScreen, which therefore has to outlive it.
OSDTest& wndMain::OSD() {
    if (!mOSD)
        mOSD = std::make_unique<OSDTest>(*this, *mScreen);
    return *mOSD;
}

// The patch window is not among these: callers close it themselves, as EndRun does only after the
// report is shown.
void wndMain::CloseTestWindows() {
    // The modal prompts end with their own loops; the windows a test leaves open are closed here.
    wndCalibrationProgress::Close();
    wndNext::Close();
    wndTarget::Close();
    wndProgress::Close();
}

// Callers cancel the run's token first. StopRunEarly does not come here, so after an early end the
// test objects stay alive until the next Begin or the window's destruction.
void wndMain::StopWorkers() {
    mTask.reset();
    gammut.reset();
    uniformity.reset();
    contrast.reset();
    mTone.reset();
    mOSD.reset();
    // The colour-accuracy window owns its test: destroying it joins the test's worker.
    DeleteNow<wndCalibrationAccuracy>();
}

void wndMain::HoldDisplay() {
    // Letting go first keeps a second call from overwriting mAwake and losing the earlier hold.
    ReleaseDisplay();
    mAwake = StayAwake();
    // Lasts as long as its object. It belongs to the display selected at this moment, and none is
    // made without a display.
    if (globals::gGamma)
        mInhibition = std::make_unique<colormgmt::ProfilingInhibition>(globals::gGamma->GetMonitorHandle());
}

void wndMain::ReleaseDisplay() {
    if (mAwake) {
        GoBackToSleep(mAwake);
        // Zero marks that nothing is held, which makes repeated calls harmless: StopRun may follow
        // EndRun or StopRunEarly.
        mAwake = 0;
    }
    mInhibition.reset();
}

// Stops the measuring without showing a page or asking anything, as fits the end of the program;
// the destructor and the application's stopRun callback use it. It also works when no run was ever
// begun.
void wndMain::StopRun() {
    if (mToken)
        mToken->Cancel();
    ReleaseDisplay();
    App::stopThread = true;
    // Touches the display only if its gamma is off, so stopping an idle program does not reload
    // the table. StopRunEarly restores it without asking.
    if (globals::gGamma && !globals::gGamma->IsGammaOn())
        RestoreCorrection();
    CloseTestWindows();
    wndPatch::Close();
}

// ---- The stage bar ----

void wndMain::UpdateProgressStatusBar() {
    StautsBarCanvas* bar = StatusBar1();
    // Emptied first, so that a repeated call replaces the stages instead of adding them again.
    bar->Clear();
    const QString language = globals::kLanguage();
    namespace S1 = Ravel_Strings1;
    const QList<StatusBar> stages = {
        SetStatusIndicatorProgress(S1::kWelcome(), 2, 0, true, language),
        SetStatusIndicatorProgress(S1::kSelectWorkflow(), 2, 0, true, language),
        SetStatusIndicatorProgress(S1::kCalibration(), 2, 0, true, language),
        SetStatusIndicatorProgress(S1::kSave(), 2, 0, true, language),
        SetStatusIndicatorProgress(S1::kViewResults(), 2, 0, true, language),
        SetStatusIndicatorProgress(S1::kOverview(), 1, 0, true, language),
        SetStatusIndicatorProgress(Ravel_StringsCHANGED::kAdvancedAnalysis(), 1, 8, true, language),
    };
    bar->AddStatusBars(stages);
}

// The language comes in as an argument, so the result depends on the arguments alone.
StatusBar wndMain::SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t offset, bool shown,
                                              const QString& language) {
    StatusBar item;
    item.Caption = caption;
    item.CaptionOffsetX = offset;
    item.ForeColor = QColor(0xBC, 0xBC, 0xBC);
    item.ForeColorCurrent = QColor(0xFF, 0xFF, 0xFF);
    item.ProgressBarState = state;
    item.visible = shown;
    item.FontName = QStringLiteral("System");
    // The comparison ignores case: "jpn" becomes "JPN" and gets size 11 with the caption one pixel
    // lower, while "DEU" gets size 12 and keeps the default vertical offset.
    const QString code = language.toUpper();
    if (code == QLatin1String("RUS") || code == QLatin1String("JPN")) {
        item.FontSize = 11;
        item.CaptionOffsetY = 1;
    } else {
        item.FontSize = 12;
    }
    return item;
}

// ---- TestHost ----

Measurements& wndMain::Sensor() {
    // Throws instead of returning null, so callers may use the reference without a check.
    if (!globals::gmeasure)
        throw framework::NilObjectException(QStringLiteral("The program has no sensor wrapper."));
    return *globals::gmeasure;
}

// Does nothing without a display. RestoreCorrection is its counterpart and has to follow before
// the user goes back to normal work.
void wndMain::CorrectionOff() {
    if (!globals::gGamma)
        return;
    globals::gGamma->GammaOff();
    globals::gGamma->SetLinear();
}

void wndMain::RestoreCorrection() {
    if (!globals::gGamma)
        return;
    globals::gGamma->GammaOn();
    // Switching gamma on is not the whole way back from SetLinear; the table is loaded again from
    // the display's profile.
    LoadLUTFromProfile(globals::gGamma);
}

// The reference is good only until a new run replaces gReportXML, so it should not be kept beyond
// the run.
QDomDocument& wndMain::Document() {
    if (!globals::gReportXML)
        globals::gReportXML = std::make_shared<QDomDocument>(ResultsDocument::New(globals::Displayname));
    return *globals::gReportXML;
}

void wndMain::HideMain() { hide(); }

void wndMain::ShowMainPage(int page, const QString& focusControl) {
    // The page is switched before the window shows, so the previous page does not flash up, and
    // the focus is set last. An empty or unknown control name leaves the focus where it is.
    mPages->setCurrentIndex(page);
    show();
    if (QWidget* control = Control(focusControl))
        control->setFocus();
}

// During a run this window is hidden while a test uses the screen, so a hidden window together
// with mRunning tells that state.
bool wndMain::TestHasTheScreen() const { return mRunning && !isVisible(); }

void wndMain::SecondStart() {
    QMainWindow* window = App::ExistingMainWindow();
    if (!window)
        return;
    // A window brought to the front now could cover the patch being measured, so a second start is
    // ignored while a test has the screen.
    if (const auto* main = qobject_cast<wndMain*>(window); main && main->TestHasTheScreen())
        return;
    // The window the user works in comes to the front: a modal window open (the report, a box over it), else the
    // report shown in this window's place; this window would cover them, blocked or hidden as it is.
    QWidget* front = QApplication::activeModalWidget();
    if (!front || !front->isVisible())
        front = wndReport::Exists() && wndReport::Instance().isVisible() ? static_cast<QWidget*>(&wndReport::Instance())
                                                                         : window;
    framework::BringToFront(*front);
}

bool wndMain::PatchShown() { return wndPatch::Exists() && wndPatch::Instance().isVisible(); }

// The common part of cancelling, discarding and failing. mRunning and the token change first, so
// callbacks set off by the closing windows find the run already over; the starting page comes
// last, when the display is restored and the test windows are gone.
void wndMain::StopRunEarly() {
    mRunning = false;
    if (mToken)
        mToken->Cancel();
    ReleaseDisplay();
    App::stopThread = true;
    globals::currentthread = 0;
    RestoreCorrection();
    CloseTestWindows();
    wndPatch::Close();
    wndCalibrationAccuracy::Hide();
    DoStartingPage();
}

void wndMain::AbandonRun() {
    StopRunEarly();
    OfferFinishedTests(Text("kKeepCancelledTests", "The tests finished before you cancelled are kept. View and save "
                                                   "their report?"));
}

// Unlike AbandonRun and FailRun, asks nothing about the tests already finished.
void wndMain::DiscardRun() { StopRunEarly(); }

void wndMain::FailRun(const QString& message) {
    // The run is stopped before the message appears, so the box does not have to compete with the
    // patch and the test windows.
    StopRunEarly();
    framework::ShowMessageBox(message, framework::MessageIcon::Error);
    OfferFinishedTests(Text("kKeepFinishedTests", "The tests finished before the sensor fault are kept. View and "
                                                  "save their report?"));
}

void wndMain::OfferFinishedTests(const QString& question) {
    // This copy of the shared pointer also goes into the timer's lambda: it keeps the document
    // alive and serves as its identity when gReportXML has moved on.
    const std::shared_ptr<QDomDocument> document = globals::gReportXML;
    if (!document || !ResultsDocument::HasTestResults(*document))
        return;
    // Asked from the event loop once the ending test's handler has returned; a run begun since keeps its own, and
    // a run ended twice (a Cancel inside a fault's close) is offered once.
    if (mOffered == document)
        return;
    mOffered = document;
    // Raised now and not when the box opens, so KeepForNextStart also covers results whose
    // question is still waiting in the event loop.
    mOfferOpen = true;
    // The window is the timer's context object, so the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this, document, question] {
        // The question is dropped when a new run has its own document or when KeepForNextStart has
        // already stored this one.
        if (document != globals::gReportXML || document == mOfferKept) {
            mOfferOpen = false;
            return;
        }
        // Only Discard lets the results go: Return, Escape and a close of the box by the window system show the
        // report, whose own close asks before it lets unsaved results go.
        const int64_t answer =
            OKCancelDialog::DoModalThree(question, QString(), Ravel_Strings1::kViewReport(),
                                         Text("kDiscardFinishedTests", "Discard"), TestWindows::MeasuredDisplay(), 1);
        mOfferOpen = false;
        // Checked again because the modal box ran an event loop of its own, in which the document
        // may have been replaced or kept.
        if (answer != 3 && document == globals::gReportXML && document != mOfferKept)
            EndRun();
    });
}

// Stores results that would be lost at the end of the program: those unsaved in the report window
// and those whose offer is still unanswered. Returns one sentence for each attempt, and an empty
// list when there was nothing to keep.
QStringList wndMain::KeepForNextStart() {
    QStringList said;
    // An empty path stands for failure and picks the sentence that carries the error.
    const auto say = [&said](const QString& kept, const QString& error) {
        said << (kept.isEmpty() ? Text("kNotKept", "The unsaved results could not be kept: ") + error
                                : Text("kKept", "The unsaved results are kept for the next start: ") + kept);
    };
    QString error;
    if (wndReport::Exists() && wndReport::Instance().UnsavedResults()) {
        const QString kept = wndReport::Instance().KeepForNextStart(&error);
        say(kept, error);
    }
    // Reads gInstance directly, so no window is created just to find out that nothing is open.
    // Results already kept, or replaced by a newer run, are passed over.
    if (gInstance && gInstance->mOfferOpen && gInstance->mOffered && gInstance->mOffered != gInstance->mOfferKept &&
        gInstance->mOffered == globals::gReportXML) {
        const QString kept =
            KeptFiles::Keep(wndReport::KeptFolderName(), wndReport::ProposedFileName(globals::Displayname),
                            gInstance->mOffered->toByteArray(2), {}, &error);
        // Marked only on success. The mark stops a second copy, and it stops the open question
        // from leading on to EndRun.
        if (!kept.isEmpty())
            gInstance->mOfferKept = gInstance->mOffered;
        say(kept, error);
    }
    return said;
}

// Goes through the files KeepForNextStart left behind and asks about each in turn. Discard deletes
// the file; an unreadable one stays and is offered again at the next start.
void wndMain::OfferKeptResults() {
    for (const QString& path : KeptFiles::Files(wndReport::KeptFolderName(), QStringLiteral(".xml"))) {
        const int64_t answer = OKCancelDialog::DoModalThree(
            Text("kKeptResults", "Results that were not saved when the program last ended are kept. View and save "
                                 "their report?"),
            QString(), Ravel_Strings1::kViewReport(), Text("kDiscardFinishedTests", "Discard"), 0, 1);
        if (answer == 3) {
            QFile::remove(path);
            continue;
        }
        QString error;
        const std::optional<QDomDocument> document = ResultsDocument::Read(path, &error);
        if (!document) {
            // Left where it is: the user is told where, and may look at it.
            framework::ShowMessageBox(Text("kKeptUnreadable", "The kept results cannot be opened: ") +
                                          QDir::toNativeSeparators(path) + QStringLiteral(": ") + error,
                                      framework::MessageIcon::Error);
            continue;
        }
        // A document without this element gives an empty name, since a null QDomElement has empty
        // text.
        const QString displayName =
            document->documentElement().firstChildElement(QStringLiteral("DisplayName")).text().trimmed();
        wndMain& window = Instance();
        wndReport& report = wndReport::Instance();
        report.show();
        window.hide();
        // The report also gets the path, which ties the results it shows to the kept file.
        report.TakeBackKept(*document, displayName, path);
        report.ShowModal();
        window.show();
        report.hide();
        // If the user quits from the report, the remaining files are not asked about and stay
        // where they are.
        if (App::fQuitting)
            return;
    }
}

// The tests read and write the fields of the pages through this group of methods and need not know
// the controls. Text is passed on as typed, without trimming.
QString wndMain::GammaPresetName() const { return txtGamma()->text(); }

void wndMain::SetGammaPresetName(const QString& name) { txtGamma()->setText(name); }

QStringList wndMain::OSDSettings() const {
    QStringList names;
    // The names come out in the order of the rows, which is the order in which AddOSDSetting
    // appended them.
    for (int row = 0; row < lstOSDSettings()->count(); ++row)
        names << lstOSDSettings()->item(row)->text();
    return names;
}

void wndMain::ClearOSDSettings() { lstOSDSettings()->clear(); }

void wndMain::AddOSDSetting(const QString& name) { lstOSDSettings()->addItem(name); }

QString wndMain::OSDSettingTyped() const { return txtOSDSetting()->text(); }

void wndMain::SetOSDSettingTyped(const QString& text) { txtOSDSetting()->setText(text); }

// ---- Window events ----

void wndMain::closeEvent(QCloseEvent* event) {
    // Go Back to the question of unsaved results keeps the window and the program.
    if (!App::MayQuit()) {
        event->ignore();
        return;
    }
    // Closing this window ends the whole program, so the test windows and the patch, which are
    // windows of their own, are closed first.
    event->accept();
    CloseTestWindows();
    wndPatch::Close();
    App::DoQuit();
}

void wndMain::keyPressEvent(QKeyEvent* event) {
    // Keys without text, such as the arrows or a lone Shift, go straight to Qt; a key that
    // ProcessKeyDown reports as handled stops here.
    if (!event->text().isEmpty() && globals::ProcessKeyDown(this, event->text()))
        return;
    QMainWindow::keyPressEvent(event);
}

bool wndMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Control(QStringLiteral("btn_ClickToLearn"))) {
        switch (event->type()) {
        case QEvent::Enter:
            btn_ClickToLearn_MouseEnter();
            break;
        case QEvent::Leave:
            btn_ClickToLearn_MouseExit();
            break;
        case QEvent::MouseButtonPress:
            btn_ClickToLearn_MouseDown();
            break;
        default:
            break;
        }
    }
    // The event is passed on after the link's handler has run, so the label still receives it.
    return QMainWindow::eventFilter(watched, event);
}
