/*
 * Checks how the wizard's panel opens, makes its pages, moves between them and keeps its return
 * stack and track. Tests choose a mode and display record, replace chosen pages with probes, open
 * the sheet and then drive it through Next, Back, jumps and menu actions. The probes' counters and
 * the fixture's recorded stage ids, beeps and ends show what happened on the way. Mode, records
 * and page makers are set before opening, because the opening already picks and makes a page.
 */
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/LeastPage.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/TrackPages.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "platform/framework/EventWait.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QLabel>
#include <QMenu>

#include <map>
#include <stdexcept>

using namespace Enums::eWS;

namespace {

// A page that counts its activations and can refuse to be left or take a click over.
class ProbePage : public TrackPage {
public:
    using TrackPage::TrackPage;
    // Counts the entry before the base class acts on it, so entered also grows when a page is
    // prepared without being shown.
    void OnSetActive() override {
        ++entered;
        TrackPage::OnSetActive();
    }
    // Counts the question even when the answer is no. With refusals at 1 the first request to
    // leave is refused and the second is granted.
    bool OnKillActive() override {
        ++asked;
        if (refusals > 0) {
            --refusals;
            return false;
        }
        return true;
    }
    // Sets handled before passing the click on, so the base class already sees it as taken.
    void OnButtonClick(bool& handled, int64_t button) override {
        if (button == takeOver)
            handled = true;
        TrackPage::OnButtonClick(handled, button);
    }
    int entered = 0;
    int asked = 0;
    int refusals = 0;
    int64_t takeOver = -1;
};

// Gives tests access to probe pages. The makers belong to the class and not to one sheet, so they
// can be set before a sheet exists.
class SheetTest : public WizardFixture {
protected:
    // The given ids get probe pages.
    void UseProbes(std::initializer_list<int64_t> ids) {
        // A maker works when a page is first requested, so this has to come before the page has
        // been made.
        for (int64_t id : ids)
            WizardSheet::SetPageMaker(id, [](const PageContext& context) { return new ProbePage(context); });
    }
    // Gives null when the page is missing or is no probe. Asking for a page not made yet makes it,
    // without entering it.
    ProbePage* Probe(int64_t id) { return dynamic_cast<ProbePage*>(mSheet->Page(id)); }
};

TEST_F(SheetTest, OpensOnTheFirstPageOfTheProgramMode) {
    // Mode 2 starts at 54 and has pages 54 and 55; modes 1 and 0 start at 12 and have neither.
    const struct {
        int64_t mode;
        int64_t first;
        bool softProofPages;
    } cases[] = {{2, 54, true}, {1, 12, false}, {0, 12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        // The list belongs to the fixture and would otherwise still hold the ids of the previous
        // round.
        mStageIds.clear();
        OpenSheet();
        EXPECT_EQ(mSheet->CurrentId(), c.first);
        EXPECT_EQ(mStageIds, (std::vector<int64_t>{c.first}));
        EXPECT_EQ(mSheet->Page(54) != nullptr, c.softProofPages);
        EXPECT_EQ(mSheet->Page(55) != nullptr, c.softProofPages);
        // The slot count is the same in all three modes, as ids without a page keep an empty slot.
        // That lets a page id serve directly as the widget index below.
        EXPECT_EQ(mSheet->count(), kPanelCount);
        for (int64_t id = 0; id < kPageSlots; ++id) {
            WizardPage* page = mSheet->Page(id);
            // An id below 54 needs just its place in the page table; from 54 on the mode decides
            // as well.
            const bool expected = WizardSheet::InPageTable(id) && (id < 54 || c.softProofPages);
            ASSERT_EQ(page != nullptr, expected) << id;
            if (page) {
                EXPECT_EQ(page->parentWidget(), mSheet->widget(static_cast<int>(id))) << id;
                EXPECT_EQ(page->mIndex, id);
                EXPECT_FALSE(page->fHelpFileName.isEmpty()) << id;
            }
        }
        EXPECT_TRUE(mSheet->ReturnStack().empty());
    }
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(SheetTest, OneClickOpensOnTheSensorAfterPreparingTheSettings) {
    UseProbes({TGT_CalibrationSettings, CAL_PlaceSensor});
    mOneClick = true;
    OpenSheet();
    EXPECT_EQ(mSheet->CurrentId(), CAL_PlaceSensor);
    // The settings page is entered for its preparation although the sheet opens on another page.
    EXPECT_EQ(Probe(TGT_CalibrationSettings)->entered, 1);
    EXPECT_EQ(Probe(CAL_PlaceSensor)->entered, 1);
    // The opening leaves nothing to go back to. Back beeps, enters the current page again and
    // still returns true, so the sensor page's count rises from 1 to 2.
    EXPECT_TRUE(mSheet->Back());
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(mSheet->CurrentId(), CAL_PlaceSensor);
    EXPECT_EQ(Probe(CAL_PlaceSensor)->entered, 2);
}

TEST_F(SheetTest, PagesAreMadeOnTheirFirstRequestAndEmbeddedAsAtOpening) {
    // The makers count here by reference, so the map can be cleared between rounds without setting
    // them again.
    std::map<int64_t, int> made;
    for (int64_t id = 0; id < kPageSlots; ++id)
        if (WizardSheet::InPageTable(id))
            WizardSheet::SetPageMaker(id, [&made, id](const PageContext& context) {
                ++made[id];
                return new ProbePage(context);
            });
    const struct {
        int64_t mode;
        int64_t first;
    } cases[] = {{2, INF_SoftProofWorkflow}, {1, INF_Introduction}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        made.clear();
        SetMode(c.mode);
        OpenSheet();
        // Opening makes the first page only.
        EXPECT_EQ(made, (std::map<int64_t, int>{{c.first, 1}}));
        // IsPageMade is used for this check because Page would make the pages it asks about.
        for (int64_t id = 0; id < kPageSlots; ++id)
            EXPECT_EQ(mSheet->IsPageMade(id), id == c.first) << id;
        const WizardPage* first = mSheet->CurrentPage();
        ASSERT_NE(first, nullptr);

        // A page asked for is made once, embedded in its slot as the first page was, and not entered.
        WizardPage* page = mSheet->Page(TGT_CalibrationSettings);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(mSheet->Page(TGT_CalibrationSettings), page);
        EXPECT_EQ(made[TGT_CalibrationSettings], 1);
        EXPECT_EQ(page->parentWidget(), mSheet->widget(TGT_CalibrationSettings));
        EXPECT_EQ(page->geometry(), first->geometry());
        // The page itself is not hidden, but its slot is not the current one, so Qt does not count
        // it as visible. Entering the page then needs no separate show.
        EXPECT_FALSE(page->isHidden());
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(page->mIndex, TGT_CalibrationSettings);
        EXPECT_EQ(page->fHelpFileName, WizardPage::TranslateHelpIndex(TGT_CalibrationSettings));
        EXPECT_EQ(Probe(TGT_CalibrationSettings)->entered, 0);
        EXPECT_EQ(mSheet->CurrentId(), c.first);

        // Next makes the page it enters, which shows and is entered once.
        ASSERT_TRUE(mSheet->Next());
        const int64_t next = mSheet->CurrentId();
        ASSERT_NE(next, c.first);
        EXPECT_EQ(made[next], 1);
        EXPECT_EQ(Probe(next)->entered, 1);
        EXPECT_TRUE(Probe(next)->isVisible());
        // The three are the opening page, the settings page asked for above and the page Next
        // entered.
        EXPECT_EQ(made.size(), 3u);

        // Ids without a page get none, asked for or jumped to.
        for (const int64_t id : {int64_t{3}, kPanelCount, int64_t{-1}}) {
            // 3 lies within the slots but has no page, kPanelCount is one past the last slot and
            // -1 lies before the first.
            EXPECT_EQ(mSheet->Page(id), nullptr) << id;
            EXPECT_FALSE(mSheet->SetCurrentId(id)) << id;
        }
        // A maker is set for this id as well, yet outside mode 2 the sheet gives null and never
        // calls it.
        if (c.mode != 2) {
            EXPECT_EQ(mSheet->Page(INF_SoftProofStart), nullptr);
            EXPECT_EQ(made.count(INF_SoftProofStart), 0u);
        }
    }

    // A one-click start makes the settings it prepares and the sensor page it opens on.
    made.clear();
    // The new sheet starts with no pages, so the expected map holds both pages of this start and
    // nothing from the sheets before.
    mOneClick = true;
    OpenSheet();
    EXPECT_EQ(made, (std::map<int64_t, int>{{TGT_CalibrationSettings, 1}, {CAL_PlaceSensor, 1}}));
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(SheetTest, PagesReadTheDisplayOfTheSlotsTheSheetHandsThem) {
    // A sheet on a session over slots of its own: every page it makes reads them at each call, never a copy of the
    // display.
    StartDisplays(2);
    std::shared_ptr<LutrixTracker> list = Globals::gGammaTracker;
    std::shared_ptr<Lutrix> display = list->GetGammaObject(0);
    std::shared_ptr<Probex> sensor = Globals::gSensor;
    // The session refers to these variables themselves, which is why assigning to display below
    // reaches the pages. They must outlive it, and host, declared last, takes the sheet down
    // before the session goes.
    DisplaySession session(list, display, sensor);
    QWidget host;
    auto* sheet = new WizardSheet(PageContext{&session}, &host);
    sheet->Event_Open();
    WizardPage* page = sheet->Page(TGT_CalibrationSettings);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Display(), display);
    EXPECT_EQ(page->Sensor(), sensor);
    // Neither the session nor the sheet is told of the change; the next call to Display finds the
    // new object.
    display = Globals::gGammaTracker->GetGammaObject(1);
    EXPECT_EQ(page->Display(), display);
    EXPECT_EQ(sheet->Display(), display);
    EXPECT_EQ(sheet->CurrentPage()->Display(), display);
    // An emptied slot is read as null, with no earlier display kept in its place.
    display.reset();
    EXPECT_EQ(page->Display(), nullptr);
    // A page made on an empty context has no display.
    EXPECT_EQ(ProbePage(PageContext{}).Display(), nullptr);

    // The program's context follows the display made current, as the display chooser and the matching route make it.
    OpenSheet();
    WizardPage* settings = mSheet->Page(TGT_CalibrationSettings);
    // The first display is current at the start, so index 1 is a real change and index 0 then
    // changes back.
    for (const int64_t index : {int64_t{1}, int64_t{0}}) {
        DisplaySession::Program().MakeCurrent(index);
        EXPECT_EQ(settings->Display(), Globals::gGammaTracker->GetGammaObject(index)) << index;
        EXPECT_EQ(settings->Display(), Globals::gGamma) << index;
    }
}

TEST_F(SheetTest, ReturnStackPopsInReverseAndBeepsWhenEmpty) {
    OpenSheet();
    mSheet->PushReturn(12);
    mSheet->PushReturn(53);
    EXPECT_EQ(mSheet->PopReturn(), 53);
    EXPECT_EQ(mSheet->PopReturn(), 12);
    EXPECT_EQ(mBeeps, 0);
    // With nothing left to pop, the current id comes back along with a beep, so a caller that goes
    // to the result stays where it is.
    EXPECT_EQ(mSheet->PopReturn(), mSheet->CurrentId());
    EXPECT_EQ(mBeeps, 1);
    mSheet->PushReturn(25);
    // A static call, yet it empties the stack this sheet pops from: the 25 just pushed is gone and
    // the next pop beeps.
    WizardSheet::ClearReturn();
    EXPECT_EQ(mSheet->PopReturn(), mSheet->CurrentId());
    EXPECT_EQ(mBeeps, 2);
}

TEST_F(SheetTest, FullReturnStackDropsTheOldestEntry) {
    OpenSheet();
    // Forty more than fit, so the values 0 to 39 fall out and 40 up to the last one pushed remain.
    // The numbers need not be page ids, since pushing does not check them.
    const int64_t pushes = WizardSheet::kReturnStackSize + 40;
    for (int64_t i = 0; i < pushes; ++i)
        mSheet->PushReturn(i);
    const std::vector<int64_t> stack = mSheet->ReturnStack();
    ASSERT_EQ(static_cast<int64_t>(stack.size()), WizardSheet::kReturnStackSize);
    EXPECT_EQ(stack.front(), 40);
    EXPECT_EQ(stack.back(), pushes - 1);
    // Pops down to the oldest value kept, without a beep. The pop after the loop finds the stack
    // empty.
    for (int64_t i = pushes - 1; i >= 40; --i)
        ASSERT_EQ(mSheet->PopReturn(), i);
    EXPECT_EQ(mBeeps, 0);
    mSheet->PopReturn();
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(SheetTest, NextSwitchesAfterTheStageBarAndBackRetraces) {
    SetMode(1);
    MarkCalibrated();
    UseProbes({INF_Introduction, TGT_RecalibrationSettings});
    OpenSheet();
    std::vector<std::pair<int64_t, int64_t>> refreshes; // (stage id, page shown at that moment)
    // Connected after opening, so the first page's own refresh is not in the list.
    QObject::connect(mSheet, &WizardSheet::OnUpdateStatusBar, mHost.get(),
                     [&](qint64 id) { refreshes.emplace_back(id, mSheet->CurrentId()); });
    ASSERT_TRUE(mSheet->Next());
    EXPECT_EQ(mSheet->CurrentId(), TGT_RecalibrationSettings);
    EXPECT_EQ(Probe(TGT_RecalibrationSettings)->entered, 1);
    EXPECT_EQ(Probe(INF_Introduction)->asked, 1);
    ASSERT_TRUE(mSheet->Back());
    EXPECT_EQ(mSheet->CurrentId(), INF_Introduction);
    EXPECT_EQ(Probe(TGT_RecalibrationSettings)->asked, 0) << "Back asks no consent";
    // Once at opening and once on the return.
    EXPECT_EQ(Probe(INF_Introduction)->entered, 2);
    // Next announces 47 while 12 is still shown; Back announces 12 when 12 is already shown.
    // Changing either order changes the second number of its pair.
    const std::vector<std::pair<int64_t, int64_t>> expected = {{47, 12}, {12, 12}};
    EXPECT_EQ(refreshes, expected);
}

TEST_F(SheetTest, RefusedOrTakenOverNextChangesNothing) {
    UseProbes({INF_Introduction});
    SetMode(1);
    OpenSheet();
    ProbePage* intro = Probe(INF_Introduction);
    mStageIds.clear();
    // One refusal is used up by the first Next, so the second Next is stopped by takeOver alone.
    intro->refusals = 1;
    // True does not mean that the page changed: a refused Next returns it too.
    EXPECT_TRUE(mSheet->Next());
    intro->takeOver = Enums::ButtonClickType::Next;
    EXPECT_TRUE(mSheet->Next());
    EXPECT_EQ(intro->asked, 1) << "a page that takes the click over is not asked";
    EXPECT_EQ(mSheet->CurrentId(), INF_Introduction);
    EXPECT_TRUE(mSheet->ReturnStack().empty());
    EXPECT_TRUE(mStageIds.empty());
}

TEST_F(SheetTest, EndOfRouteEndsTheProgramWithoutEnteringAPage) {
    SetMode(0);
    OpenSheet();
    mSheet->SetCurrentId(CAL_BeforeAfter);
    // Cleared after the jump, so that the list holds what Next sends and nothing from the way
    // there.
    mStageIds.clear();
    EXPECT_TRUE(mSheet->Next());
    EXPECT_EQ(mEnds, 1);
    // The end of the route is announced as -1, which is no page id, and the last page stays
    // current.
    EXPECT_EQ(mStageIds, (std::vector<int64_t>{-1}));
    EXPECT_EQ(mSheet->CurrentId(), CAL_BeforeAfter);
}

// A click delivered while a page switch serves events (the shortcuts popup's redraw pause) is refused; so is one
// made from inside the switch.
TEST_F(SheetTest, NextAndBackAreRefusedWhileAPageSwitchRuns) {
    SetMode(1);
    MarkCalibrated();
    OpenSheet();
    std::vector<bool> answers;
    std::vector<bool> enabled;
    // Runs inside Next, before the page has changed. The two queued calls are delivered while
    // AllowEventsFor serves events, and the direct call follows from within the same switch.
    QObject::connect(mSheet, &WizardSheet::OnUpdateStatusBar, mHost.get(), [&](qint64) {
        QMetaObject::invokeMethod(
            mHost.get(), [&] { answers.push_back(mSheet->Next()); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            mHost.get(), [&] { answers.push_back(mSheet->Back()); }, Qt::QueuedConnection);
        enabled.push_back(mSheet->NextEnabled() || mSheet->BackEnabled());
        framework::AllowEventsFor(5);
        answers.push_back(mSheet->Next());
    });
    ASSERT_TRUE(mSheet->Next());
    EXPECT_EQ(mSheet->CurrentId(), TGT_RecalibrationSettings);
    // A single entry: the refused clicks pushed nothing of their own.
    EXPECT_EQ(mSheet->ReturnStack(), (std::vector<int64_t>{INF_Introduction}));
    // In order these are the queued Next, the queued Back and the direct Next.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    // One value means one refresh, and false means that both buttons were off during it.
    EXPECT_EQ(enabled, (std::vector<bool>{false}));
    EXPECT_TRUE(mSheet->NextEnabled());
    ASSERT_TRUE(mSheet->Back());
    EXPECT_EQ(mSheet->CurrentId(), INF_Introduction);
    EXPECT_TRUE(mSheet->ReturnStack().empty());
}

// An error raised by the page entered passes to the caller with the switch made, and navigation works again.
TEST_F(SheetTest, AnErrorInAPageSwitchLeavesNavigationUsable) {
    // Fails on being entered, which is the last place where the sheet could be left halfway
    // through a switch.
    struct ThrowingPage : LeastPage {
        using LeastPage::LeastPage;
        void OnSetActive() override {
            if (mThrow)
                throw std::runtime_error("page failed");
        }
        bool mThrow = true;
    };
    WizardSheet::SetPageMaker(TGT_RecalibrationSettings,
                              [](const PageContext& context) { return new ThrowingPage(context); });
    SetMode(1);
    MarkCalibrated();
    OpenSheet();
    EXPECT_THROW(mSheet->Next(), std::runtime_error);
    EXPECT_EQ(mSheet->CurrentId(), TGT_RecalibrationSettings);
    // The switching state has to end on the error path too; if it stayed set, Next and Back would
    // be refused from then on.
    EXPECT_FALSE(mSheet->IsSwitching());
    // The page left was pushed before the error arose, so Back still finds its way to it.
    EXPECT_TRUE(mSheet->Back());
    EXPECT_EQ(mSheet->CurrentId(), INF_Introduction);
}

// Returning to 15, 25, 51 or 53 gives track 2, even from 0 or 5, and returning to 12 gives track
// 0. Ids 0 and 1 keep the track they find, as with 1 and 4 in the last two cases.
TEST_F(SheetTest, BackCorrectsTheTrackByThePageReturnedTo) {
    const struct {
        int64_t trackBefore;
        int64_t returnedTo;
        int64_t trackAfter;
    } cases[] = {
        {2, 12, 0}, {2, 25, 2}, {0, 53, 2}, {0, 25, 2}, {0, 51, 2},
        {0, 15, 2}, {5, 15, 2}, {0, 12, 0}, {1, 0, 1},  {4, 1, 4},
    };
    SetMode(2);
    OpenSheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trackBefore << " back to " << c.returnedTo);
        mSheet->SetCurrentId(CAL_ProfileName);
        mSheet->PushReturn(c.returnedTo);
        // Set after the jump, because entering a page can change the track itself.
        WizardSheet::mTrack = c.trackBefore;
        ASSERT_TRUE(mSheet->Back());
        EXPECT_EQ(mSheet->CurrentId(), c.returnedTo);
        EXPECT_EQ(WizardSheet::mTrack, c.trackAfter);
    }
}

TEST_F(SheetTest, BackLetsOnlyTheSoftProofAndAdvancedPagesUndoTheirShow) {
    UseProbes({INF_SoftProofStart, TGT_AdvancedCalibrationSettings5, TGT_CalibrationSettings});
    SetMode(2);
    OpenSheet();
    for (int64_t id : {INF_SoftProofStart, TGT_AdvancedCalibrationSettings5, TGT_CalibrationSettings}) {
        SCOPED_TRACE(id);
        // Each probe is ready to refuse once. The first two are asked and their refusal is
        // ignored; the settings page is not asked, so its refusal stays unused.
        Probe(id)->refusals = 1;
        mSheet->SetCurrentId(id);
        mSheet->PushReturn(INF_Introduction);
        ASSERT_TRUE(mSheet->Back());
        EXPECT_EQ(mSheet->CurrentId(), INF_Introduction) << "Back cannot be refused";
        EXPECT_EQ(Probe(id)->asked, id == TGT_CalibrationSettings ? 0 : 1);
    }
}

TEST_F(SheetTest, EditDisplayInformationStartsTheInformationTrack) {
    for (int displays : {1, 2}) {
        SCOPED_TRACE(displays);
        StartDisplays(displays);
        SetMode(2);
        MarkCalibrated();
        OpenSheet();
        mSheet->Next(); // 54 -> 12
        mSheet->CurrentPage()->EditDisplayInformation();
        // With one display there is nothing to choose, so the track starts one page further on.
        EXPECT_EQ(mSheet->CurrentId(), displays == 1 ? TGT_MonitorType : TGT_Monitor);
        EXPECT_EQ(WizardSheet::mTrack, eTrack::DisplayInformation);
        // Next had pushed 54; starting the information track drops it, which is why the Back below
        // beeps.
        EXPECT_TRUE(mSheet->ReturnStack().empty());
        // The count runs on through both rounds, so the check compares it with the value just
        // before Back.
        const int beeps = mBeeps;
        mSheet->Back();
        EXPECT_EQ(mBeeps, beeps + 1);
    }
}

// A page that keeps itself leaves the wizard on its track with its stack: the next Next follows the normal route
// and the record is not rewritten by the information track's end.
TEST_F(SheetTest, EditDisplayInformationRefusedByThePageChangesNothing) {
    UseProbes({INF_Introduction});
    SetMode(2);
    MarkCalibrated();
    SetRecord(QStringLiteral("NewMonitorList"), QStringLiteral("0"));
    OpenSheet();
    mSheet->Next();
    ASSERT_EQ(mSheet->CurrentId(), INF_Introduction);
    Probe(INF_Introduction)->refusals = 1;
    mSheet->CurrentPage()->EditDisplayInformation();
    EXPECT_EQ(mSheet->CurrentId(), INF_Introduction);
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
    // The entry pushed by the first Next is still there, as the stack is kept when the page
    // refuses.
    EXPECT_EQ(mSheet->ReturnStack(), (std::vector<int64_t>{INF_SoftProofWorkflow}));
    SetRecord(QStringLiteral("NewMonitorList"), QStringLiteral("2")); // would become "0" through the track's end
    // The single refusal was used up by the edit request, so this Next is allowed to leave.
    mSheet->Next();
    EXPECT_EQ(mSheet->CurrentId(), INF_SelectInterface);
    EXPECT_EQ(Record(QStringLiteral("NewMonitorList")), QStringLiteral("2"));
}

TEST_F(SheetTest, FullCalibrationGoesToTheDisplayChoiceOrTheSensor) {
    // Page 53 needs both a second display and a mode other than 0; one display, or mode 0 with
    // two, leads to page 1.
    const struct {
        int displays;
        int64_t mode;
        int64_t expected;
    } cases[] = {{1, 2, 1}, {2, 2, 53}, {2, 1, 53}, {2, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displays << " displays, mode " << c.mode);
        StartDisplays(c.displays);
        SetMode(c.mode);
        OpenSheet();
        // The round before left this true, and without the reset the last check would pass even if
        // the action did nothing.
        Globals::gVediRezibration = false;
        EXPECT_TRUE(mSheet->CurrentPage()->MenuItemGoVediRezibration_Action());
        EXPECT_EQ(mSheet->CurrentId(), c.expected);
        EXPECT_TRUE(Globals::gVediRezibration);
    }
}

TEST_F(SheetTest, GoMenuIsAvailableOnlyOnTheNormalTrack) {
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Full Calibration..."));
    // Starts disabled, so that the check in the loop shows that the call enabled it. The item
    // stays enabled on the other tracks too, where the menu as a whole is switched off.
    item->setEnabled(false);
    Globals::MenuGo = &menu;
    Globals::MenuItemGoVediRezibration = item;
    OpenSheet();
    for (int64_t track : {0, 1, 2, 4, 5}) {
        WizardSheet::mTrack = track;
        mSheet->CurrentPage()->Event_EnableMenuItems();
        EXPECT_EQ(menu.isEnabled(), track == 0) << track;
        EXPECT_TRUE(item->isEnabled());
    }
    // The menu is a local object, so the globals must let go of it before the test returns. The
    // loop uses EXPECT and not ASSERT, so a failed check still gets here.
    Globals::MenuGo = nullptr;
    Globals::MenuItemGoVediRezibration = nullptr;
}

// A page not built yet shows its title as the built pages do: at their title's place, 20 points, light on the
// dark page.
TEST_F(SheetTest, APageNotBuiltYetShowsItsTitleAsTheOthersDo) {
    SetMode(1);
    OpenSheet();
    auto* page = dynamic_cast<LeastPage*>(mSheet->CurrentPage());
    ASSERT_TRUE(page);
    auto* title = page->findChild<QLabel*>(QStringLiteral("ScreenTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), WizardSheet::PageTitle(mSheet->CurrentId()));
    // Without this check, two empty texts would pass the comparison above.
    EXPECT_FALSE(title->text().isEmpty());
    EXPECT_EQ(title->geometry(), QRect(174, 81, 798, 28));
    EXPECT_EQ(title->font().pointSize(), 20);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0xFF, 0xFE, 0xFE));
    // The label has a fixed width of 798, so a title or font that needs more would lose its end.
    EXPECT_GE(title->width(), title->sizeHint().width()) << "the title is cut";
}

TEST_F(SheetTest, JumpsToIdsWithoutAPageAreRefused) {
    SetMode(1);
    OpenSheet();
    // Page 55 exists in mode 2 but not in the mode set here, and -1 lies before the first slot.
    for (int64_t id : {3, 10, 55, 56, 57, -1}) {
        EXPECT_FALSE(mSheet->CurrentPage()->WP_Go(id)) << id;
        EXPECT_EQ(mSheet->CurrentId(), INF_Introduction);
    }
    EXPECT_TRUE(mSheet->ReturnStack().empty());
    EXPECT_TRUE(WizardPage::TranslateHelpIndex(3).isEmpty());
    // The list holds this one message, so the refused jumps above were silent; it is the help
    // lookup that reports an unknown id.
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("WizardPage.TranslateHelpIndex - unknown index 3")});
    // Two different pages can share one help file, so a help file name does not identify a page.
    EXPECT_EQ(mSheet->Page(47)->fHelpFileName, mSheet->Page(21)->fHelpFileName);
}

} // namespace
