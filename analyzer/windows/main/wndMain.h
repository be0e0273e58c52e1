#pragma once

#include "analyzer/measurements/osd/OSDHost.h"
#include "analyzer/measurements/tone/ToneHost.h"
#include "common/controls/StatusBar.h"

#include <QMainWindow>

#include <memory>

class ContrastThread;
class CopyPasteTextField;
class GammutThread;
namespace colormgmt {
class ProfilingInhibition;
}
class HelpPageView;
class HelpPopupMenu;
class HelpRectangle;
class OSDTest;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class RunToken;
class StautsBarCanvas;
class Task;
class TestScreen;
class TestWindowsScreen;
class ToneTest;
class UniformityThread;

// The analysis program's main window: a wizard whose first page chooses the display under test, its backlight
// (the sensor mode) and the tests, and whose other pages lead through the ticked tests in their fixed order; the
// stage bar on the left, the interactive help on the right. Opening takes the hand-off of the calibration program
// ("ravel_startup", read and deleted). Begin opens the sensor, starts a new results document and a new run; each
// finished test calls NextTest, and after the last one the report window saves and shows the document. The window
// is the host of the run's tests: they switch the display's correction, write into the document, read the pages'
// fields and go on through it. Closing the window quits the program (the user's quit asks about the report's
// unsaved results first); quitting ends a run under way with the display corrected.
class wndMain : public QMainWindow, public ToneHost, public OSDHost {
    Q_OBJECT
public:
    // The single instance, created (and opened) on first use; Release drops it, ending a run under way.
    static wndMain& Instance();
    static bool Exists();
    static void Release();
    // Installs the program's opener of the main window (start-up, the shared dialogs and the quit use it).
    static void Register();
    // A second start of the program asked for this one: the main window comes to the front, or the modal window or
    // report open in its place, unless a test has the screen (the main window hidden under its patch and prompts),
    // which then stays as it is.
    static void SecondStart();
    // A test shows its patch, which the sensor reads: a second start's box waits rather than cover it.
    static bool PatchShown();
    // The program ends without its user (a signal): what Quit or the run's end would have asked about, the report's
    // unsaved results or the finished tests whose report is offered, is kept for the next start (wndReport's
    // KeepForNextStart). What it says, one line each: the file kept, or why it could not be.
    static QStringList KeepForNextStart();
    // At start, for each file kept so: the user is offered its report, saved and shown as at a run's end (View
    // Report, also Return, Escape and the window system's close), or Discard lets it go.
    static void OfferKeptResults();
    // True while a run's test has the screen: the run is under way (up to its report's close) and the main window
    // hidden.
    bool TestHasTheScreen() const;
    ~wndMain() override;

    // A control of the layout by its name, none for another name.
    QWidget* Control(const QString& name) const;
    template <class T> T* ControlAs(const QString& name) const { return qobject_cast<T*>(Control(name)); }
    HelpPageView* HelpViewer() const;
    HelpPopupMenu* cmbDisplay() const;
    HelpPopupMenu* BacklightPopup() const;
    QStackedWidget* PagePanel1() const;
    StautsBarCanvas* StatusBar1() const;
    // The box of test 1-6 (TestSequence's numbers).
    QCheckBox* TestBox(int test) const;
    QPushButton* Button(const QString& name) const;
    CopyPasteTextField* txtGamma() const;
    CopyPasteTextField* txtOSDSetting() const;
    QListWidget* lstOSDSettings() const;

    // The opening sequence (also run by Instance when it makes the window).
    void Event_Open();
    void cmbDisplay_Change();
    void BacklightPopup_Change();
    void Quit_Action();

    // Page 0.
    void TestArea_MouseDown(int test);
    void btn_ClickToLearn_MouseEnter();
    void btn_ClickToLearn_MouseExit();
    void btn_ClickToLearn_MouseDown();
    void ShowPrevious_Action();
    // Boxes of tests that no start is registered for cannot be ticked.
    void UpdateTestAvailability();

    // The run.
    void cmdBeginTests_Action();
    void cmdNextForCalibration_Action();
    void DoStartingPage();
    // A test page's button: its registered handler, or a note that the test is not part of this program.
    void TestButton_Action(const QString& button);

    // The stage bar: the fixed seven stages.
    void UpdateProgressStatusBar();
    static StatusBar SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t offset, bool shown,
                                                const QString& language);

    // The run's cancellation, none before the first Begin.
    const std::shared_ptr<RunToken>& CurrentToken() const { return mToken; }
    // The tests of the run, each kept until its next start or the next run replaces it (and destroyed, which
    // joins its worker, when the window goes); KeepTask keeps a test of any other kind.
    void KeepTask(std::shared_ptr<Task> task);
    std::shared_ptr<GammutThread> gammut;
    std::shared_ptr<UniformityThread> uniformity;
    std::shared_ptr<ContrastThread> contrast;
    // The tone-response and on-screen-menu tests as pages 6-8 and 11-12 drive them, made for each run.
    ToneTest& Tone();
    OSDTest& OSD();
    // The test windows as the measuring tests drive them.
    TestScreen& Screen();
    // The file the last run's results were saved to, empty when they were not.
    QString LastResultsFile() const { return mLastResultsFile; }

    // Ends a run under way (quit, close, an unhandled error): its token cancelled, its workers joined, the
    // display's correction restored and the test windows closed.
    void StopRun();

    // TestHost.
    Measurements& Sensor() override;
    void CorrectionOff() override;
    void RestoreCorrection() override;
    QDomDocument& Document() override;
    void HideMain() override;
    void ShowMainPage(int page, const QString& focusControl = {}) override;
    void NextTest(int test) override;
    // The run ends; when tests finished before the user's Cancel, the user is offered their report (the tests not
    // finished show as not performed), saved and shown as at a run's end.
    void AbandonRun() override;
    void DiscardRun() override;
    // The run ends as abandoned and the user is told why, then offered the finished tests' report as above.
    void FailRun(const QString& message) override;
    // ToneHost and OSDHost: the pages' fields.
    QString GammaPresetName() const override;
    void SetGammaPresetName(const QString& name) override;
    QStringList OSDSettings() const override;
    void ClearOSDSettings() override;
    void AddOSDSetting(const QString& name) override;
    QString OSDSettingTyped() const override;
    void SetOSDSettingTyped(const QString& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    wndMain();
    void ConnectHandlers();
    void EndRun();
    void CloseTestWindows();
    void StopWorkers();
    // While a run measures, the screen stays awake and the desktop leaves the display's calibration alone.
    void HoldDisplay();
    void ReleaseDisplay();

    QWidget* mContent = nullptr;
    QStackedWidget* mPages = nullptr;
    std::shared_ptr<RunToken> mToken;
    // The run's end without its report: cancelled, correction restored, test windows closed, page 0 shown.
    void StopRunEarly();
    // Offers the report of the tests the run's document holds, once per document, from the event loop.
    void OfferFinishedTests(const QString& question);
    std::shared_ptr<QDomDocument> mOffered;
    // While the offer is up (its box waiting or about to come); the offered document once an end without the user
    // kept it.
    bool mOfferOpen = false;
    std::shared_ptr<QDomDocument> mOfferKept;
    // From Begin to the run's end (its report closed, or ended early).
    bool mRunning = false;
    std::shared_ptr<Task> mTask;
    std::unique_ptr<TestWindowsScreen> mScreen;
    std::unique_ptr<ToneTest> mTone;
    std::unique_ptr<OSDTest> mOSD;
    uint64_t mAwake = 0;
    std::unique_ptr<colormgmt::ProfilingInhibition> mInhibition;
    QString mLastResultsFile;
};
