#pragma once

#include "calibrator/wizard/PageContext.h"
#include "calibrator/wizard/WizardEnums.h"

#include <QPointer>
#include <QStackedWidget>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Lutrix;
class WizardPage;

// The wizard's page panel: one slot per page id (0 to 55), each page made once, on its first request (the first
// page when the panel opens, any other when it is entered or asked for by Page), the shared workflow track that picks
// the route of Next, the return stack that Back unwinds, and the routes themselves.
// The main window hosts it and calls Next, Back and CurrentPage; it follows the panel through the signals.
class WizardSheet : public QStackedWidget {
    Q_OBJECT
public:
    // Makes a new page (without parent) for an id of the page table, on the context the panel hands it.
    using PageMaker = std::function<WizardPage*(const PageContext& context)>;

    // The context is what the panel hands each page it makes.
    explicit WizardSheet(const PageContext& context, QWidget* parent = nullptr);
    ~WizardSheet() override;

    // The page class for an id; an empty maker gives the id its least page again.
    static void SetPageMaker(int64_t id, PageMaker maker);
    // The page class Page (made from the context alone) for an id.
    template <typename Page> static void SetPageMaker(int64_t id) {
        SetPageMaker(id, [](const PageContext& context) { return new Page(context); });
    }
    static void ResetPageMakers();
    // Whether the id has a page of its own registered (without one it shows its least page).
    static bool HasOwnPage(int64_t id);
    // Whether the page table has a page for the id, and the page's role as its title shows it ("" otherwise).
    static bool InPageTable(int64_t id);
    static QString PageTitle(int64_t id);

    // Resets the track and the stack, gives every id of the program mode its page (made when first asked for), and
    // enters the first page.
    void Event_Open();
    // Gives the two soft-proof ids their pages.
    void AddSoftProofPages();

    // ---- What the main window calls
    // Next and Back on the current page; false when refused (a page switch is under way, or no page is current).
    bool Next();
    bool Back();
    // The page of the current slot (none before opening).
    WizardPage* CurrentPage() const;
    int64_t CurrentId() const;
    // Next and Back can be pressed: no page switch is under way.
    bool IsSwitching() const { return mSwitching; }
    bool NextEnabled() const { return !mSwitching; }
    bool BackEnabled() const { return !mSwitching; }

    // ---- Pages and slots
    // The context handed to every page, and the display it reads (for the routes).
    const PageContext& Context() const { return mContext; }
    const std::shared_ptr<Lutrix>& Display() const { return mContext.Display(); }
    // The id's page, made and embedded in its slot on the first request; none for an id without a page.
    WizardPage* Page(int64_t id);
    // Whether the id's page has been made yet.
    bool IsPageMade(int64_t id) const;
    // Shows the slot of the id; false (nothing changes) for an id without a page.
    bool SetCurrentId(int64_t id);

    // ---- Return stack (257 entries; a push onto a full stack drops the oldest entry)
    static constexpr int64_t kReturnStackSize = 257;
    void PushReturn(int64_t id);
    // The id on top, or, with an empty stack, the alert sound and the current id.
    int64_t PopReturn();
    static void ClearReturn();
    // Drops up to count entries from the top; never below an empty stack.
    static void LowerReturnTop(int64_t count);
    // The ids on the stack, oldest first.
    std::vector<int64_t> ReturnStack() const;

    // Asks the main window to rebuild its stage bar for the id (-1 when the program ends).
    void UpdateStatusBar(int64_t id);

    // ---- Routes
    // The id that follows the page left, by the track (or, on the normal track, the program mode); -1 ends the
    // program. Refreshes the stage bar for its answer.
    int64_t NextPage(int64_t id);
    int64_t NextPageNormal(int64_t id);
    int64_t NextPageNormalLarge(int64_t id);
    int64_t NextPageNormalMedium(int64_t id);
    int64_t NextPageNormalSmall(int64_t id);
    int64_t NextPageMMD(int64_t id);
    int64_t NextPageEDI(int64_t id);
    int64_t ExitEDI(int64_t id);
    int64_t NextPageConCal(int64_t id);
    int64_t NextPageConVerilo(int64_t id);

    // The pages the normal route of the program mode passes on its way to the repeat-calibration settings, in
    // order: the soft-proof choice where the wizard opens on it, the introduction, then in program mode 2 the
    // workflow page. A jump that starts a new pass there puts those the wizard holds on the return stack, so that
    // Back retraces them.
    static std::vector<int64_t> RouteToRepeatCalibration();

    // The display-controls pages of the current display: a leading 1, then 5 (presets), 6 (slider), and 34 for
    // ambient-light adjustment or else 1.
    void FillControlsScreenList();
    int64_t FirstControlsPage() const;
    int64_t ControlsPageAfter(int64_t id) const;

    // Whether the route passes the make-and-model page by: the monitor list knows the display (its make and model
    // are then stored in the display's record) and the Control key is not down.
    bool SkipMakeAndModel();
    // Whether the stage bar shows the make-and-model stage: the monitor list does not know the display, or the
    // Control key is down. A question only: the display's record is left as it is.
    bool ShowMakeAndModel() const;
    // The display-technology page is never shown.
    static bool SkipDisplayTechnology() { return true; }

    std::vector<int64_t> controlsScreensList;
    // The workflow track (eTrack), shared.
    static int64_t mTrack;
    // The matching pass: the display current when it began, and the display being calibrated.
    static int64_t mainConsonaMonitor;
    static int64_t mCurMonitor;

    // Marks a page switch as under way for its lifetime; Next and Back are refused meanwhile.
    class SwitchScope {
    public:
        explicit SwitchScope(WizardSheet* sheet);
        ~SwitchScope();
        SwitchScope(const SwitchScope&) = delete;
        SwitchScope& operator=(const SwitchScope&) = delete;

    private:
        QPointer<WizardSheet> mSheet;
        bool mWasSwitching;
    };

signals:
    // The wizard has entered, or is about to enter, that page: the main window sets its shortcuts popup and then
    // rebuilds its stage bar.
    void OnUpdateStatusBar(qint64 id);
    // The interactive help is to dock into the main window's help strip (once, when the panel opens).
    void HelpDockDue();
    // The interactive help of the page is due.
    void PageHelpDue(WizardPage* page);
    // The page shown wants the main window's Next button to have the keyboard focus.
    void NextButtonFocusDue();
    // The route answered -1: the program ends (the main window quits).
    void ProgramEnds();
    // A page switch began or ended.
    void SwitchingChanged(bool switching);

private:
    void OpenMonitor();
    // Gives the id a page, to be made on its first request.
    void AddPage(int64_t id);
    // Makes the id's page, hands it the panel and its id, and embeds it in its slot.
    WizardPage* MakePage(int64_t id);
    static void Embed(WizardPage* page);
    // The page 12 route of program modes 2 and 1: the information track when the display's information is
    // incomplete, else the given page.
    int64_t IntroductionRoute(bool mediumMode, int64_t otherwise);
    // The rows that the tables of program modes 2 and 1 share (controls, ambient, sensor, profile, results).
    std::optional<int64_t> CalibrationPassRoute(int64_t id, bool largeMode);
    int64_t RepeatCalibrationAction();
    int64_t LeaveSensorPlacement(bool largeMode);
    int64_t LeaveProfileName();
    bool DisplayInformationNeeded(bool mediumMode);
    // The shared end of the profiling-only and calibration-check tracks.
    int64_t ConsoleTrackEnd(int64_t id);
    void SwitchToDisplay(int64_t index);
    int64_t NextChosenDisplay();
    // The monitor list's make and model of the current display; false when there is no display or the list does
    // not know it.
    bool MonitorListMakeModel(QString& make, QString& model) const;

    PageContext mContext;
    std::array<QPointer<WizardPage>, Enums::eWS::kPageSlots> mPage;
    // The ids that have a page, and those whose page has been made.
    std::bitset<Enums::eWS::kPageSlots> mHasPage;
    std::bitset<Enums::eWS::kPageSlots> mMade;
    std::array<int64_t, kReturnStackSize> mReturnStack{};
    static int64_t mReturnTop;
    bool mSwitching = false;
};
