/*
 * Checks the main window from its fixed layout to its behaviour: buttons and keys walking the page
 * route, quitting, activation, moves between displays and the shortcuts list. Most tests set the
 * program mode and calibration state through the fixture, open the window, drive it by real
 * clicks, key presses or direct event calls, and read the outcome from the page panel's current id
 * or from App's static state. WizardSheet::mTrack is static and outlives a window, so the tests
 * that change it put it back to Normal. The two layout tests need no window, as they call static
 * geometry functions with plain rectangles.
 */
#include "calibrator/core/Utils.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/StatusIndicatorControl.h"
#include "common/help/HelpPageView.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextBrowser>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using AppDialogTest = MainWindowFixture;

TEST_F(AppDialogTest, OpensWithTheControlsInTheirPlaces) {
    Open();
    const AppDialog& w = *mWindow;
    EXPECT_EQ(w.Content()->size(), QSize(1280, 677));
    EXPECT_EQ(w.size(), QSize(1280, 677));
    // Places are relative to each control's parent. A control can count as visible and still lie
    // outside the window: ShortcutsLabel starts at x 1491 in a content area 1280 wide, and
    // isVisible() only tells whether it and its parents are shown.
    const struct {
        const char* name;
        const QWidget* control;
        QRect place;
        bool visible;
    } rows[] = {
        {"PagePanel1", w.PagePanel1(), {0, 0, 999, 677}, true},
        {"BackButton", w.BackButton(), {761, 638, 100, 22}, true},
        {"NextButton", w.NextButton(), {875, 638, 100, 22}, true},
        {"HelpButton", w.HelpButton(), {875, 81, 100, 22}, false},
        {"StatusBar1", w.StatusBar1(), {10, 184, 167, 438}, true},
        // The panel's opening refresh shows the shortcuts on the first page.
        {"ShortcutsLabel", w.ShortcutsLabel(), {1491, 882, 153, 20}, true},
        {"ShortcutsCombo", w.ShortcutsCombo(), {14, 596, 135, 20}, true},
        {"btn_ClickToLearn", w.btn_ClickToLearn(), {990, 637, 280, 40}, true},
        {"txtInteractiveHelp", w.txtInteractiveHelp(), {990, 0, 280, 56}, true},
        {"DockHelpButton", w.DockHelpButton(), {939, 77, 29, 20}, true},
        {"HelpViewer", w.HelpViewer(), {988, 68, 292, 542}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->geometry(), row.place);
        EXPECT_EQ(row.control->isVisible(), row.visible);
    }
    // The Action button waits outside the window, hidden, its right edge where the layout put it.
    EXPECT_FALSE(w.ActionButton()->isVisible());
    // QRect::right() is left plus width minus 1, hence the 1 taken off. The width depends on the
    // font that measures the caption, so only the right edge and a minimum width are fixed.
    EXPECT_EQ(w.ActionButton()->geometry().right(), 1318 + 100 - 1);
    EXPECT_GE(w.ActionButton()->width(), 100);
    EXPECT_TRUE(w.NextButton()->isDefault());
    EXPECT_EQ(w.windowTitle(), Utils::GetApplicationName() + QStringLiteral(" ") + Utils::GetApplicationVersion());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The page panel opens on the first page of the program mode, beneath the controls it shares its area with.
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 54);
    // Qt stacks sibling widgets in child order, so index 0 is the bottom one. A panel higher up
    // would cover the buttons that overlap its area.
    EXPECT_EQ(w.Content()->children().indexOf(w.PagePanel1()), 0);
}

// Back and Next carry mnemonics of their own letters, chosen again when a page gives Next another caption.
TEST_F(AppDialogTest, BackAndNextHaveMnemonics) {
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    EXPECT_EQ(mWindow->BackButton()->text(), QStringLiteral("&Back"));
    EXPECT_EQ(mWindow->NextButton()->text(), QStringLiteral("&Next"));
    // Back keeps B throughout. "Quit" can use its first letter, "Begin" has to move on to e
    // because B is taken, and a caption that brings its own mnemonic is kept. The cases run on one
    // window, so each caption also has to replace the mnemonic of the one before.
    const struct {
        const char* caption;
        const char* back;
        const char* next;
    } cases[] = {{"Quit", "&Back", "&Quit"}, {"Begin", "&Back", "B&egin"}, {"&Next", "&Back", "&Next"}};
    for (const auto& c : cases) {
        mWindow->SetNextCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(mWindow->BackButton()->text(), QString::fromUtf8(c.back)) << c.caption;
        EXPECT_EQ(mWindow->NextButton()->text(), QString::fromUtf8(c.next)) << c.caption;
    }
}

// Under a scale factor that leaves the logical screen smaller than the window, the window fits the screen and its
// content scrolls; at the test's own factor of 1 it keeps its fixed size. The scaled case runs in a child of this test
// program, since the factor is read once, at start.
TEST_F(AppDialogTest, TheWindowFitsALogicalScreenSmallerThanItself) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    mWindow->menuBar()->addMenu(QStringLiteral("File"));
    // Called after the menu is added, so that the bar's height is part of the size being fixed.
    mWindow->FixSize();
    mWindow->show();
    const QSize whole(1280, 677 + mWindow->menuBar()->height());
    // This branch is the child's run. As an example, a 1920 by 1080 screen at factor 2 has 960 by
    // 540 logical pixels, too few for a content area of 1280 by 677; the window shrinks while the
    // content inside the scroller keeps its full size.
    if (screen->devicePixelRatio() > 1.0) {
        const QSize room = screen->availableGeometry().size();
        EXPECT_LT(mWindow->width(), room.width());
        EXPECT_LT(mWindow->height(), room.height());
        EXPECT_LT(mWindow->width(), whole.width());
        auto* scroller = mWindow->findChild<QScrollArea*>(QStringLiteral("ContentScroller"));
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->widget(), mWindow->Content());
        EXPECT_EQ(mWindow->Content()->size(), QSize(1280, 677));
        return;
    }
    EXPECT_EQ(mWindow->size(), whole);
    EXPECT_EQ(mWindow->findChild<QScrollArea*>(QStringLiteral("ContentScroller")), nullptr);
    // Stops a chain of processes: a run that already has the variable set but still sees a ratio
    // of 1 would otherwise start a child in the same situation, and so on.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    QProcess child;
    // Starts from a copy of the system environment because setProcessEnvironment replaces
    // everything the child would inherit.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AppDialogTest.TheWindowFitsALogicalScreenSmallerThanItself")});
    // Has to be fatal, since the exit code means something only once the child has finished. A
    // failed expectation in the child gives a nonzero code, and its output is then attached to
    // this failure.
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

// The menu bar goes above the content area, which keeps its size.
TEST_F(AppDialogTest, TheMenuBarAddsToTheWindowNotToTheContent) {
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    mWindow->menuBar()->addMenu(QStringLiteral("File"));
    mWindow->FixSize();
    mWindow->show();
    EXPECT_EQ(mWindow->Content()->size(), QSize(1280, 677));
    EXPECT_EQ(mWindow->Content()->pos(), QPoint(0, mWindow->menuBar()->height()));
    EXPECT_EQ(mWindow->height(), 677 + mWindow->menuBar()->height());
    // Equal minimum and maximum sizes are how Qt expresses a window that can't be resized.
    EXPECT_EQ(mWindow->minimumSize(), mWindow->maximumSize());
}

// The widened buttons grow to the left and keep their right edges: help goes from 875 + 100 to 825
// + 150, both 975, and back from 761 + 100 to 756 + 105, both 861. The stage bar only shifts from
// x 10 to 6. Codes come in upper, lower and mixed case, and "FRANCE" shows that a longer word
// beginning with a known code is no match.
TEST(AppDialogLayout, LanguageMovesTheHelpAndBackButtonsAndTheStageBar) {
    const AppDialog::LanguageGeometry opened{{875, 81, 100, 22}, {761, 638, 100, 22}, {10, 184, 167, 438}};
    const struct {
        const char* code;
        QRect help, back, statusBar;
    } rows[] = {
        {"RUS", {825, 81, 150, 22}, opened.back, {6, 184, 167, 438}},
        {"kor", {825, 81, 150, 22}, opened.back, {6, 184, 167, 438}},
        {"fra", opened.help, {756, 638, 105, 22}, opened.statusBar},
        {"JPN", opened.help, opened.back, {6, 184, 167, 438}},
        {"Deu", opened.help, opened.back, {6, 184, 167, 438}},
        {"ENU", opened.help, opened.back, opened.statusBar},
        {"", opened.help, opened.back, opened.statusBar},
        {"FRANCE", opened.help, opened.back, opened.statusBar},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        const AppDialog::LanguageGeometry got = AppDialog::AdjustedForLanguage(QString::fromLatin1(row.code), opened);
        EXPECT_EQ(got.help, row.help);
        EXPECT_EQ(got.back, row.back);
        EXPECT_EQ(got.statusBar, row.statusBar);
    }
}

TEST(AppDialogLayout, ActionButtonWidensToItsCaptionKeepingItsRightEdge) {
    const QRect laidOut(1318, 836, 100, 22);
    const double inf = std::numeric_limits<double>::infinity();
    // The rows pin down two different margins. The button widens only when its 100 is less than
    // the measured width plus 10, and then takes the measured width plus 20 with the fraction cut:
    // 90.01 gives 110 and 95.7 gives 115. The left edge follows from the fixed end at 1418, so
    // 1418 - 110 = 1308 and 1418 - 115 = 1303. NaN, the infinities and 1e12 have no int value and
    // leave the rectangle as laid out.
    const struct {
        double measured;
        QRect expected;
    } rows[] = {
        {90.0, laidOut}, // 100 is not less than 100
        {89.5, laidOut},
        {90.01, {1308, 836, 110, 22}},
        {95.7, {1303, 836, 115, 22}}, // fraction dropped
        {0.0, laidOut},
        {-50.0, laidOut},
        {std::nan(""), laidOut},
        {inf, laidOut},
        {-inf, laidOut},
        {1e12, laidOut}, // no window holds it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.measured);
        EXPECT_EQ(AppDialog::FittedToCaption(laidOut, row.measured), row.expected);
    }
}

TEST_F(AppDialogTest, ButtonsAndKeysWalkTheRouteThroughThePage) {
    SetMode(1);
    MarkCalibrated();
    Open();
    AppDialog& w = *mWindow;
    // Fatal, because every later page number is counted from this start: 12, 47, 1, 2 forwards and
    // the same way back.
    ASSERT_EQ(w.PagePanel1()->CurrentId(), 12);
    QTest::mouseClick(w.NextButton(), Qt::LeftButton);
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 47);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 1);
    // Qt gives the keypad's Enter a key code of its own, so it is tried apart from Return.
    QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 2);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 1);
    QTest::mouseClick(w.BackButton(), Qt::LeftButton);
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 47);

    // A disabled button is not pushed by its key, and the key is not used.
    w.NextButton()->setEnabled(false);
    // Called directly because the return value is what counts: false says the key was not used.
    // Character 13 is Return and 27 is Escape.
    EXPECT_FALSE(w.Event_KeyDown(QString(QChar(13))));
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 47);
    w.BackButton()->setEnabled(false);
    EXPECT_FALSE(w.Event_KeyDown(QString(QChar(27))));
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 47);
    EXPECT_FALSE(w.Event_KeyDown(QStringLiteral("a")));
    EXPECT_FALSE(App::fQuitting);
}

TEST_F(AppDialogTest, TheEndOfTheRouteQuits) {
    SetMode(0);
    MarkCalibrated();
    Open();
    // The limit of 20 steps turns a route that never ends into a failed expectation instead of a
    // hang.
    for (int step = 0; step < 20 && !App::fQuitting; ++step)
        mWindow->NextButton_Action();
    EXPECT_TRUE(App::fQuitting);
    // Reaching the end of the route leaves the window registered, whereas closing it, in the next
    // test, clears the pointer.
    EXPECT_EQ(App::mMainAppWindow, mWindow.get());
}

TEST_F(AppDialogTest, ClosingTheWindowQuitsAndForgetsIt) {
    Open();
    ASSERT_FALSE(App::fQuitting);
    mWindow->close();
    EXPECT_TRUE(App::fQuitting);
    // The fixture still owns the window object here; closing it only removes it from App.
    EXPECT_EQ(App::mMainAppWindow, nullptr);
}

TEST_F(AppDialogTest, ActivationClosesTheSoftProofWindowOnce) {
    Open();
    // Not owned by the test, since the dialog deletes itself once closed.
    auto* softProof = new QDialog;
    softProof->setAttribute(Qt::WA_DeleteOnClose);
    softProof->show();
    App::fSoftProofDialog = softProof;
    mWindow->Event_Deactivate();
    EXPECT_FALSE(mWindow->IsActiveWindow);
    mWindow->Event_Activate();
    EXPECT_TRUE(mWindow->IsActiveWindow);
    EXPECT_EQ(App::fSoftProofDialog, nullptr);
    // Qt defers the deletion on close until events are processed, so the pointer can still be read
    // here. Processing events before this line would leave it dangling.
    EXPECT_FALSE(softProof->isVisible());
    // With no soft proof window left, a further activation must cope with the null pointer and
    // still keep the window marked active.
    mWindow->Event_Activate();
    EXPECT_TRUE(mWindow->IsActiveWindow);
}

// Where the window ends up after a move that drops it on the second display, by page and track.
TEST_F(AppDialogTest, AMoveReturnsToTheCalibratedDisplayOnlyOnSensorPlacementAndTheInformationTrack) {
    // The sensor page returns the window on the normal track, and the information track does so on
    // page 12, where the normal track lets it stay.
    const struct {
        const char* name;
        int64_t page;
        int64_t track;
        bool returns;
    } rows[] = {
        {"SensorPlacement", Enums::eWS::CAL_PlaceSensor, eTrack::Normal, true},
        {"OtherPage", 12, eTrack::Normal, false},
        {"InformationTrack", 12, eTrack::DisplayInformation, true},
    };
    StartDisplays(2);
    const uint32_t calibrated = Globals::gGamma->GetMonitorHandle();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        bool held = true;
        // Replaces the real mouse button, so the test decides when the drag ends.
        WindowMovedTimer::SetMouseButtonQuery([&held] { return held; });
        ASSERT_TRUE(mWindow->PagePanel1()->SetCurrentId(row.page));
        WizardSheet::mTrack = row.track;
        // The second display begins at x 1920. A window 1280 wide dropped at 2500 ends at 3779,
        // wholly on that display.
        const QRect dropped(2500, 100, mWindow->width(), mWindow->height());
        mWindow->setGeometry(dropped);
        mWindow->Event_Moved();
        // A QPointer turns null if the timer is deleted, so the comparisons below never touch a
        // dead object. The second move event has to keep this same timer: one drag, one timer.
        QPointer<WindowMovedTimer> timer = mWindow->fWindowMovedTimer;
        ASSERT_TRUE(timer);
        mWindow->Event_Moved();
        EXPECT_EQ(mWindow->fWindowMovedTimer, timer);
        timer->Action(); // the button is still held: the timer waits on
        EXPECT_EQ(mWindow->fWindowMovedTimer, timer);
        held = false;
        timer->Action();
        EXPECT_EQ(mWindow->fWindowMovedTimer, nullptr);
        const QRect first(0, 0, 1920, 1080);
        // Asks for the whole window to be on the first display, so a partial return counts as
        // none. The next check makes sure that dragging the window never changes which display is
        // being calibrated.
        EXPECT_EQ(first.contains(mWindow->geometry()), row.returns) << mWindow->geometry().x();
        EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), calibrated);
        mWindow.reset();
        WizardSheet::mTrack = eTrack::Normal;
    }
}

} // namespace

// Whether the shortcuts popup is shown and enabled, by program mode, page and track.
TEST_F(AppDialogTest, ShortcutsAreShownAndEnabledByModePageAndTrack) {
    using namespace Enums::eWS;
    // Mode 0 and the five monitor information pages hide the list, and a hidden list is still
    // expected to be enabled. Among the shown rows, the information track disables it on both
    // pages tried, the matching track does so except on CAL_ProfileName, and CAL_SaveTarget does
    // so on either track.
    const struct {
        const char* name;
        int64_t mode, page, track;
        bool shown, enabled;
    } rows[] = {
        {"ModeZero", 0, 12, eTrack::Normal, false, true},
        {"Mode1Normal", 1, 12, eTrack::Normal, true, true},
        {"Mode2Normal", 2, 12, eTrack::Normal, true, true},
        {"Monitor", 2, TGT_Monitor, eTrack::Normal, false, true},
        {"MonitorType", 1, TGT_MonitorType, eTrack::Normal, false, true},
        {"MakeModel", 2, TGT_MakeModel, eTrack::Normal, false, true},
        {"Technology", 2, TGT_DisplayTechnology, eTrack::Normal, false, true},
        {"IdentifyControls", 2, TGT_IdentifyControls, eTrack::Normal, false, true},
        {"InformationTrack", 2, 12, eTrack::DisplayInformation, true, false},
        {"InformationTrackProfileName", 2, CAL_ProfileName, eTrack::DisplayInformation, true, false},
        {"MatchingTrack", 2, 12, eTrack::Matching, true, false},
        {"MatchingProfileName", 2, CAL_ProfileName, eTrack::Matching, true, true},
        {"SaveTarget", 2, CAL_SaveTarget, eTrack::Normal, true, false},
        {"SaveTargetMatching", 1, CAL_SaveTarget, eTrack::Matching, true, false},
        {"ProfileOnlyTrack", 2, 12, eTrack::ProfileOnly, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetMode(row.mode);
        Open();
        AppDialog& w = *mWindow;
        ASSERT_TRUE(w.PagePanel1()->SetCurrentId(row.page));
        WizardSheet::mTrack = row.track;
        // Called by hand because the track was changed after the page was set.
        w.SetShortcutsVisibility();
        EXPECT_EQ(w.ShortcutsCombo()->isVisible(), row.shown);
        EXPECT_EQ(w.ShortcutsLabel()->isVisible(), row.shown);
        EXPECT_EQ(w.ShortcutsCombo()->isEnabled(), row.enabled);
        // A refresh must not leave the flag raised, or later choices from the list would be
        // ignored.
        EXPECT_FALSE(w.ignoreShortcutChange);
        // A shown list has 8 rows in mode 2 and 5 in mode 1. For a hidden list the count is
        // compared with itself and proves nothing, so mode 0 gets its own check below that the
        // list is empty.
        const int expectedRows = !row.shown ? w.ShortcutsCombo()->count() : row.mode == 2 ? 8 : 5;
        EXPECT_EQ(w.ShortcutsCombo()->count(), expectedRows);
        EXPECT_EQ(w.ShortcutsCombo()->currentIndex(), row.shown ? 0 : w.ShortcutsCombo()->currentIndex());
        if (row.mode == 0) {
            EXPECT_EQ(w.ShortcutsCombo()->count(), 0);
        }
        WizardSheet::mTrack = eTrack::Normal;
        mWindow.reset();
    }
}

// The rows run their jumps from the page shown; the entry of the page already shown stays put.
TEST_F(AppDialogTest, ShortcutRowsJumpFromThePageShown) {
    using namespace Enums::eWS;
    // The calibration row depends on where it is used: from page 12 it leads to the recalibration
    // settings once a calibration exists, but from TGT_CalibrationSettings it stays there.
    const struct {
        const char* name;
        int64_t from;
        QString row;
        int64_t to;
    } rows[] = {
        {"ExpertConsole", 12, Tolva3_10_Strings::IDS_Shortcut_ExpertConsole(), TGT_ExpertCalibrationSettings},
        {"ExpertConsoleThere", TGT_ExpertCalibrationSettings, Tolva3_10_Strings::IDS_Shortcut_ExpertConsole(),
         TGT_ExpertCalibrationSettings},
        {"Consona", 12, Tolva3_10_Strings::IDS_Shortcut_CalibrationConsona(), TGT_Consona},
        {"CalibrationRepeat", 12, Tolva3_10_Strings::IDS_STAT_C(), TGT_RecalibrationSettings},
        {"CalibrationThere", TGT_CalibrationSettings, Tolva3_10_Strings::IDS_STAT_C(), TGT_CalibrationSettings},
        {"VireoTune", 12, Tolva3_10_Strings::IDS_VireoTune(), CAL_BeforeAfter},
    };
    SetMode(2);
    MarkCalibrated();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        AppDialog& w = *mWindow;
        ASSERT_TRUE(w.PagePanel1()->SetCurrentId(row.from));
        w.SetShortcutsVisibility();
        const int index = w.ShortcutsCombo()->findText(row.row);
        // findText returns -1 for a missing row, and row 0 is the resting position, so a real
        // shortcut is above 0.
        ASSERT_GT(index, 0);
        // Changing the index emits the combo's signal, so the jump has already run when the call
        // returns.
        w.ShortcutsCombo()->setCurrentIndex(index);
        EXPECT_EQ(w.PagePanel1()->CurrentId(), row.to);
        // Back at row 0, the same shortcut can be chosen again; Qt emits no change signal for an
        // index that is already current.
        EXPECT_EQ(w.ShortcutsCombo()->currentIndex(), 0);
        EXPECT_FALSE(w.shortcutChanged);
        mWindow.reset();
    }
    // With no calibration done yet the calibration row goes to the first-calibration settings.
    SetRecord(QStringLiteral("FirstCal"), QStringLiteral("1"));
    Open();
    ASSERT_TRUE(mWindow->PagePanel1()->SetCurrentId(12));
    mWindow->SetShortcutsVisibility();
    mWindow->ShortcutsCombo()->setCurrentIndex(mWindow->ShortcutsCombo()->findText(Tolva3_10_Strings::IDS_STAT_C()));
    EXPECT_EQ(mWindow->PagePanel1()->CurrentId(), TGT_CalibrationSettings);
}

TEST_F(AppDialogTest, TheAnalysisRowRunsTheRegisteredHandlerUnlessChangesAreIgnored) {
    int runs = 0;
    bool sawShortcut = false;
    SetMode(1);
    Open();
    AppDialog& w = *mWindow;
    MenuHandlers::Set(QStringLiteral("AdvancedAnalysis"), [&] {
        ++runs;
        // Recorded inside the handler, because shortcutChanged is raised only while the jump runs
        // and is down again afterwards.
        sawShortcut = w.shortcutChanged;
        return true;
    });
    ASSERT_TRUE(w.PagePanel1()->SetCurrentId(12));
    w.SetShortcutsVisibility();
    // Counted after the refresh, which fills the list for the mode and page.
    const int last = w.ShortcutsCombo()->count() - 1;
    EXPECT_EQ(w.ShortcutsCombo()->itemText(last), Tolva3_10_StringsCHANGED::IDS_AdvancedAnalysis());
    w.ShortcutsCombo()->setCurrentIndex(last);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawShortcut);
    EXPECT_EQ(w.ShortcutsCombo()->currentIndex(), 0);
    EXPECT_EQ(w.PagePanel1()->CurrentId(), 12);

    w.ignoreShortcutChange = true;
    // The list stood at row 0, so this is a real change of index; the count staying at 1 is
    // therefore due to the flag and not to a missing signal.
    w.ShortcutsCombo()->setCurrentIndex(last);
    EXPECT_EQ(runs, 1);
    w.ignoreShortcutChange = false;
    // The handler holds references to this test's locals, so it is removed before they go out of
    // scope.
    MenuHandlers::Set(QStringLiteral("AdvancedAnalysis"), {});
}
