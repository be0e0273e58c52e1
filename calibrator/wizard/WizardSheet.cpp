/*
 * Builds the panel as a stack of blank slots whose index equals the page id, and fills a slot the
 * first time its id is asked for. Event_Open resets the shared track and return stack, marks the
 * ids that have pages and enters the first one. SetCurrentId goes through Page, which calls
 * MakePage for an id that is marked but not yet made. MakePage uses the maker registered for the
 * id in a table shared by all panels, or falls back to LeastPage. Next and Back hand over to the
 * current page and are refused while a SwitchScope is alive.
 */
#include "calibrator/wizard/WizardSheet.h"

#include "calibrator/core/WizardIds.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/wizard/LeastPage.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardServices.h"

#include <QHash>

#include <algorithm>
#include <memory>

int64_t WizardSheet::mTrack = eTrack::Normal;
// Index of the newest entry in mReturnStack, not a count: -1 is an empty stack, 0 holds one entry,
// 256 is full.
int64_t WizardSheet::mReturnTop = -1;
int64_t WizardSheet::mainConsonaMonitor = 0;
int64_t WizardSheet::mCurMonitor = 0;

namespace {

using namespace Enums::eWS;

struct PageRow {
    int64_t id;
    const char* role;
};

// The page table: every id that has a page, with the page's role.
const PageRow kPages[] = {
    {CAL_BeforeAfter, "Before and after: calibrated and uncalibrated proof images, fine tuning"},
    {CAL_PlaceSensor, "Place the sensor"},
    {CAL_ProfileName, "Name and save the display profile"},
    {INF_SelectInterface, "Choose the workflow"},
    {CLR_KelvinPreset, "Set the display's colour-temperature preset"},
    {CLR_KelvinSlider, "Set the display's colour-temperature slider"},
    {INF_Introduction, "Before you begin"},
    {TGT_IdentifyControls, "The display's controls"},
    {TGT_AmbientAnalysis, "Ambient light analysis"},
    {TGT_Curve, "Tone curve"},
    {TGT_CalibrationSettings, "Calibration target"},
    {TGT_AdvancedCalibrationSettings5, "Advanced calibration target"},
    {CAL_ProfileOverview, "Profile overview"},
    {TGT_ExpertCalibrationSettings, "Expert console"},
    {TGT_MonitorType, "Display type"},
    {TGT_VeriloSummary, "Calibration check result"},
    {TGT_AmbientMeasurement, "Measure the ambient light"},
    {CAL_MeasureBrightness, "Measure the displays' maximum luminance"},
    {TGT_ConsonaSettings, "Common target of the matched displays"},
    {CAL_SaveTarget, "Save the common target"},
    {CAL_ProfileCreated, "Profile created"},
    {TGT_RecalibrationSettings, "Calibrate again"},
    {TGT_Consona, "Match displays"},
    {TGT_MakeModel, "Display make and model"},
    {TGT_DisplayTechnology, "Display technology"},
    {TGT_Monitor, "Choose the display"},
    {INF_SoftProofWorkflow, "Calibration or soft proofing"},
    {INF_SoftProofStart, "Soft proofing"},
};

// The order in which the panel makes the pages after the soft-proof pages.
const int64_t kCreationOrder[] = {INF_Introduction,
                                  TGT_Monitor,
                                  TGT_MonitorType,
                                  TGT_MakeModel,
                                  TGT_DisplayTechnology,
                                  TGT_VeriloSummary,
                                  TGT_Curve,
                                  TGT_AmbientAnalysis,
                                  TGT_IdentifyControls,
                                  CLR_KelvinSlider,
                                  CLR_KelvinPreset,
                                  CAL_PlaceSensor,
                                  CAL_ProfileName,
                                  CAL_ProfileCreated,
                                  CAL_BeforeAfter,
                                  TGT_AmbientMeasurement,
                                  CAL_MeasureBrightness,
                                  TGT_ConsonaSettings,
                                  CAL_SaveTarget,
                                  INF_SelectInterface,
                                  TGT_CalibrationSettings,
                                  TGT_ExpertCalibrationSettings,
                                  TGT_Consona,
                                  TGT_AdvancedCalibrationSettings5,
                                  CAL_ProfileOverview,
                                  TGT_RecalibrationSettings};

// A function-local static is built on first use, so a registration that runs during static
// initialisation already finds the table.
QHash<int64_t, WizardSheet::PageMaker>& Makers() {
    static QHash<int64_t, WizardSheet::PageMaker> makers;
    return makers;
}

} // namespace

// The blank widgets are added in id order, so a slot's stack index is its page id and a plain cast
// converts between them. The stack makes its first widget current, so CurrentId answers 0 before
// opening while CurrentPage is still null.
WizardSheet::WizardSheet(const PageContext& context, QWidget* parent) : QStackedWidget(parent), mContext(context) {
    for (int64_t id = 0; id < Enums::eWS::kPanelCount; ++id)
        addWidget(new QWidget(this));
}

WizardSheet::~WizardSheet() = default;

// A maker set or removed after an id's page was made changes nothing in that panel, because mMade
// stops a second making.
void WizardSheet::SetPageMaker(int64_t id, PageMaker maker) {
    if (maker)
        Makers().insert(id, std::move(maker));
    else
        Makers().remove(id);
}

void WizardSheet::ResetPageMakers() { Makers().clear(); }

bool WizardSheet::HasOwnPage(int64_t id) { return Makers().contains(id); }

bool WizardSheet::InPageTable(int64_t id) {
    return std::any_of(std::begin(kPages), std::end(kPages), [id](const PageRow& row) { return row.id == id; });
}

QString WizardSheet::PageTitle(int64_t id) {
    for (const PageRow& row : kPages)
        if (row.id == id)
            return QString::fromUtf8(row.role);
    return {};
}

// The order matters: OpenMonitor must mark the ids before SetCurrentId can find a page, and the
// slot must be entered before CurrentId and CurrentPage are read for the signals. SetCurrentId
// does not activate the page it shows, so OnSetActive is called here, last.
void WizardSheet::Event_Open() {
    mTrack = eTrack::Normal;
    ClearReturn();
    OpenMonitor();
    // Pages made before are embedded again; every other page is embedded as it is made.
    setVisible(false);
    for (int64_t id = 0; id < Enums::eWS::kPanelCount; ++id)
        if (WizardPage* page = mPage[static_cast<size_t>(id)])
            Embed(page);
    setVisible(true);
    if (WizardServices::Current().isOneClickCalibration()) {
        // The calibration settings are made for the run without being shown.
        if (WizardPage* settings = Page(Enums::eWS::TGT_CalibrationSettings))
            settings->OnSetActive();
        SetCurrentId(Enums::eWS::CAL_PlaceSensor);
    } else {
        // OpenMonitor tests the same condition, so the soft-proof choice has been given its page
        // whenever it is picked here.
        SetCurrentId(App::IsSoftProofAllowed() ? Enums::eWS::INF_SoftProofWorkflow : Enums::eWS::INF_Introduction);
    }
    emit HelpDockDue();
    UpdateStatusBar(CurrentId());
    if (WizardPage* first = CurrentPage()) {
        emit PageHelpDue(first);
        first->OnSetActive();
    }
}

void WizardSheet::AddSoftProofPages() {
    AddPage(Enums::eWS::INF_SoftProofWorkflow);
    AddPage(Enums::eWS::INF_SoftProofStart);
}

void WizardSheet::OpenMonitor() {
    if (App::IsSoftProofAllowed())
        AddSoftProofPages();
    for (int64_t id : kCreationOrder)
        AddPage(id);
}

// Sets a bit and builds nothing, so marking the ids again at a later opening changes nothing.
void WizardSheet::AddPage(int64_t id) { mHasPage.set(static_cast<size_t>(id)); }

// mMade is set before the maker runs, so a request for the same id from inside the page's
// constructor gets null instead of starting a second page.
WizardPage* WizardSheet::MakePage(int64_t id) {
    // A page is made once and lives as long as the panel.
    mMade.set(static_cast<size_t>(id));
    const auto found = Makers().constFind(id);
    std::unique_ptr<WizardPage> page(found != Makers().constEnd() ? (*found)(mContext) : new LeastPage(mContext));
    page->setParent(widget(static_cast<int>(id)));
    // Stored before FinishCreateSelf, so that Page can already return the new page during that
    // call.
    mPage[static_cast<size_t>(id)] = page.get();
    page.release()->FinishCreateSelf(this, id);
    // Read again through the QPointer, which is null if the page was deleted during
    // FinishCreateSelf.
    WizardPage* made = mPage[static_cast<size_t>(id)];
    if (made)
        Embed(made);
    return made;
}

void WizardSheet::Embed(WizardPage* page) {
    page->move(0, 0);
    // Grows to the size hint but does not shrink: a page of 640 by 300 with a hint of 600 by 400
    // becomes 640 by 400.
    page->resize(page->sizeHint().expandedTo(page->size()));
    page->show();
}

bool WizardSheet::Next() {
    WizardPage* page = CurrentPage();
    if (mSwitching || !page)
        return false;
    return page->WP_Next();
}

bool WizardSheet::Back() {
    WizardPage* page = CurrentPage();
    if (mSwitching || !page)
        return false;
    return page->WP_Back();
}

WizardPage* WizardSheet::CurrentPage() const {
    // The current slot's page was made when its slot was entered.
    const int64_t id = CurrentId();
    return id >= 0 && id < Enums::eWS::kPageSlots ? mPage[static_cast<size_t>(id)] : nullptr;
}

int64_t WizardSheet::CurrentId() const { return currentIndex(); }

WizardPage* WizardSheet::Page(int64_t id) {
    if (id < 0 || id >= Enums::eWS::kPageSlots)
        return nullptr;
    const auto slot = static_cast<size_t>(id);
    // A page that was made and later deleted is not made again: mMade stays set and the QPointer
    // answers null.
    if (mHasPage.test(slot) && !mMade.test(slot))
        return MakePage(id);
    return mPage[slot];
}

bool WizardSheet::IsPageMade(int64_t id) const {
    return id >= 0 && id < Enums::eWS::kPageSlots && mMade.test(static_cast<size_t>(id));
}

bool WizardSheet::SetCurrentId(int64_t id) {
    // Page comes first because it makes the page on demand and turns away ids outside the slot
    // range. Ids from kPanelCount up have no widget in the stack to show.
    if (!Page(id) || id >= Enums::eWS::kPanelCount)
        return false;
    setCurrentIndex(static_cast<int>(id));
    return true;
}

void WizardSheet::PushReturn(int64_t id) {
    if (mReturnTop >= kReturnStackSize - 1) {
        // Full: the oldest entry makes room, so Back still retraces the most recent pages.
        std::move(mReturnStack.begin() + 1, mReturnStack.end(), mReturnStack.begin());
        // A full stack has its top at 256. After the shift the top is set to 255, so the increment
        // below writes the new id at 256.
        mReturnTop = kReturnStackSize - 2;
    }
    mReturnStack[static_cast<size_t>(++mReturnTop)] = id;
}

int64_t WizardSheet::PopReturn() {
    if (mReturnTop < 0) {
        WizardServices::Current().beep();
        return CurrentId();
    }
    // The entry is read before the top is lowered: with one entry left, index 0 is returned and
    // the top becomes -1, empty.
    return mReturnStack[static_cast<size_t>(mReturnTop--)];
}

void WizardSheet::ClearReturn() { mReturnTop = -1; }

// Clamped at empty: a top of 0 lowered by 2 gives -1, not -2.
void WizardSheet::LowerReturnTop(int64_t count) { mReturnTop = std::max<int64_t>(-1, mReturnTop - count); }

std::vector<int64_t> WizardSheet::ReturnStack() const {
    const int64_t top = std::min(mReturnTop, kReturnStackSize - 1);
    // Adding 1 turns the top index into a count, so an empty stack gives an empty range.
    return {mReturnStack.begin(), mReturnStack.begin() + (top + 1)};
}

void WizardSheet::UpdateStatusBar(int64_t id) { emit OnUpdateStatusBar(id); }

// Scopes can nest: an inner one saves true and emits nothing, so SwitchingChanged fires at the
// outermost start and end. The flag is set before the signal, so its receivers already see Next
// and Back disabled. The sheet must not be null.
WizardSheet::SwitchScope::SwitchScope(WizardSheet* sheet) : mSheet(sheet), mWasSwitching(sheet->mSwitching) {
    sheet->mSwitching = true;
    if (!mWasSwitching)
        emit sheet->SwitchingChanged(true);
}

WizardSheet::SwitchScope::~SwitchScope() {
    // The QPointer is null when the panel was destroyed during the switch; there is then no flag
    // to restore.
    if (!mSheet)
        return;
    mSheet->mSwitching = mWasSwitching;
    if (!mWasSwitching)
        emit mSheet->SwitchingChanged(false);
}
