/*
 * Moves the wizard between pages: Next asks the sheet's route for the following id, Back pops the
 * sheet's return stack and WP_Go jumps to a given id. All three then switch the sheet, emit
 * PageHelpDue and call OnSetActive on the entered page, in that order. The sheet, its return stack
 * and the track are shared, so a move started through one page object changes what the others see.
 */
#include "calibrator/wizard/WizardPage.h"

#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QHash>
#include <QMenu>

// A QPointer becomes null by itself when the sheet is destroyed, so the methods test it before
// use.
QPointer<WizardSheet> WizardPage::mSheet;

bool WizardPage::IsShownPage() const { return mSheet && mSheet->CurrentPage() == this; }

WizardPage::WizardPage(const PageContext& context, QWidget* parent) : QWidget(parent), mContext(context) {}

void WizardPage::FinishCreateSelf(WizardSheet* sheet, int64_t id) {
    // Overwrites the pointer shared by all pages; until a first page has come through here, Next,
    // Back and WP_Go answer false.
    mSheet = sheet;
    mIndex = id;
    // An id without a help name brings up the message box of TranslateHelpIndex here, while the
    // page is still being made.
    fHelpFileName = TranslateHelpIndex(id);
}

void WizardPage::OnSetActive() {
    if (mSheet)
        emit mSheet->NextButtonFocusDue();
}

bool WizardPage::OnKillActive() { return true; }

bool WizardPage::IsMonitorChanged() { return false; }

bool WizardPage::OnQuitAsked() { return true; }

void WizardPage::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    Q_UNUSED(button);
}

// True also covers a click the page handled itself, a page that refused to be left and the end of
// the program; false means there is no sheet or a switch is under way.
bool WizardPage::WP_Next() {
    if (!mSheet || mSheet->IsSwitching())
        return false;
    bool handled = false;
    OnButtonClick(handled, Enums::ButtonClickType::Next);
    if (handled)
        return true;
    // Marks the switch as under way until the function returns, so that a Next or Back arriving
    // meanwhile, for instance while OnKillActive shows a message, is refused. It comes after
    // OnButtonClick, so a click the page takes over never opens it.
    WizardSheet::SwitchScope scope(mSheet);
    WizardSheet* sheet = mSheet;
    WizardPage* current = sheet->CurrentPage();
    if (!current || !current->OnKillActive())
        return true;
    const int64_t from = sheet->CurrentId();
    // The id is on the stack before the route is asked, so the branch for an id without a page has
    // to pop it again; at kEnd it stays there.
    sheet->PushReturn(from);
    const int64_t next = sheet->NextPage(from);
    if (next == Enums::eWS::kEnd) {
        emit sheet->ProgramEnds();
        return true;
    }
    if (!sheet->SetCurrentId(next)) {
        // A route never answers an id without a page; should one do so, the wizard stays where it was.
        sheet->PopReturn();
        sheet->UpdateStatusBar(from);
        return true;
    }
    WizardPage* entered = sheet->CurrentPage();
    emit sheet->PageHelpDue(entered);
    entered->OnSetActive();
    return true;
}

bool WizardPage::WP_Back() {
    if (!mSheet || mSheet->IsSwitching())
        return false;
    bool handled = false;
    OnButtonClick(handled, Enums::ButtonClickType::Back);
    if (handled)
        return true;
    WizardSheet::SwitchScope scope(mSheet);
    WizardSheet* sheet = mSheet;
    if (WizardPage* current = sheet->CurrentPage()) {
        // These two pages undo what they show only while current; Back cannot be refused.
        if (current->mIndex == Enums::eWS::INF_SoftProofStart ||
            current->mIndex == Enums::eWS::TGT_AdvancedCalibrationSettings5)
            current->OnKillActive();
    }
    // Noted before the pop and the page change, because the choice below depends on the track
    // being left.
    const bool wasInformationTrack = WizardSheet::mTrack == eTrack::DisplayInformation;
    const int64_t id = sheet->PopReturn();
    if (!sheet->SetCurrentId(id))
        return true;
    WizardPage* entered = sheet->CurrentPage();
    emit sheet->PageHelpDue(entered);
    // Keeps the track in step with the page gone back to: from the information track, reaching
    // INF_Introduction returns to Normal; from another track, reaching TGT_Monitor enters the
    // information track again. This precedes OnSetActive and UpdateStatusBar, so both run with the
    // new track.
    if (wasInformationTrack) {
        if (id == Enums::eWS::INF_Introduction || id == Enums::eWS::NoPage10)
            WizardSheet::mTrack = eTrack::Normal;
    } else if (id == Enums::eWS::TGT_Monitor || id == Enums::eWS::TGT_MonitorType || id == Enums::eWS::TGT_MakeModel ||
               id == Enums::eWS::TGT_IdentifyControls) {
        WizardSheet::mTrack = eTrack::DisplayInformation;
    }
    entered->OnSetActive();
    sheet->UpdateStatusBar(id);
    return true;
}

bool WizardPage::WP_Go(int64_t id) {
    // An id without a page is turned down before the current page is asked to leave, and a page
    // that refuses does so before anything is pushed, so a failed jump leaves the return stack as
    // it was.
    if (!mSheet || !mSheet->Page(id))
        return false;
    WizardSheet* sheet = mSheet;
    WizardPage* current = sheet->CurrentPage();
    if (current && !current->OnKillActive())
        return false;
    sheet->PushReturn(sheet->CurrentId());
    sheet->SetCurrentId(id);
    WizardPage* entered = sheet->CurrentPage();
    emit sheet->PageHelpDue(entered);
    entered->OnSetActive();
    sheet->UpdateStatusBar(id);
    return true;
}

void WizardPage::WP_Help() {
    bool handled = false;
    OnButtonClick(handled, Enums::ButtonClickType::Help);
    if (!handled)
        Utils::DisplayHelpFile(fHelpFileName);
}

void WizardPage::WP_Action() {
    bool handled = false;
    OnButtonClick(handled, Enums::ButtonClickType::Action);
}

void WizardPage::EditDisplayInformation() {
    if (!mSheet)
        return;
    const int64_t count = DisplayCount();
    // The track is set before the jump so that the pages and the stage bar see the information track; a page
    // that refuses to be left keeps the wizard on its track with its return stack.
    const int64_t previousTrack = WizardSheet::mTrack;
    WizardSheet::mTrack = eTrack::DisplayInformation;
    if (!WP_Go(count > 1 ? Enums::eWS::TGT_Monitor : Enums::eWS::TGT_MonitorType)) {
        WizardSheet::mTrack = previousTrack;
        return;
    }
    // Drops every return id, including the one WP_Go has just pushed, so Back cannot pop a page
    // from before the jump.
    WizardSheet::ClearReturn();
}

bool WizardPage::MenuItemGoVediRezibration_Action() {
    // Set before the jump, so that the entered page's OnSetActive already finds it true.
    Globals::gVediRezibration = true;
    const int64_t count = DisplayCount();
    if (count > 1 && Utils::AppFlavor() != App::ProgramMode::Small)
        WP_Go(Enums::eWS::TGT_Monitor);
    else
        WP_Go(Enums::eWS::CAL_PlaceSensor);
    return true;
}

void WizardPage::Event_EnableMenuItems() {
    if (Globals::MenuItemGoVediRezibration)
        Globals::MenuItemGoVediRezibration->setEnabled(true);
    if (Globals::MenuGo)
        Globals::MenuGo->setEnabled(WizardSheet::mTrack == eTrack::Normal);
}

// The table is built once, on the first call. Several ids may share a help page, as 21 and 47 do;
// an id missing from it, such as 3, shows the message box and yields an empty name.
QString WizardPage::TranslateHelpIndex(int64_t id) {
    static const QHash<int64_t, QString> names = {
        {0, QStringLiteral("INF_VireoProof.htm")},
        {1, QStringLiteral("CAL_PlaceSensor.htm")},
        {2, QStringLiteral("CAL_SaveProfile.htm")},
        {4, QStringLiteral("INF_SelectWorkflow.htm")},
        {5, QStringLiteral("CLR_AdjustKelvinPresets.htm")},
        {6, QStringLiteral("CLR_AdjustKelvinSlider.htm")},
        {12, QStringLiteral("INF_Welcome.htm")},
        {15, QStringLiteral("LCD_IdentifyControls.htm")},
        {18, QStringLiteral("TGT_AmbientAnalysis.htm")},
        {20, QStringLiteral("TGT_SelectCurve.htm")},
        {21, QStringLiteral("TGT_CalibrationSettings.htm")},
        {22, QStringLiteral("TGT_AdvCalibrationSettings.htm")},
        {23, QStringLiteral("INF_ProfileOverview.htm")},
        {24, QStringLiteral("INF_ExpertConsole.htm")},
        {25, QStringLiteral("TGT_DisplayType.htm")},
        {29, QStringLiteral("TGT_VeriloSummary.htm")},
        {34, QStringLiteral("MeasureAmbientLight.htm")},
        {35, QStringLiteral("ConsonaOne-3.htm")},
        {41, QStringLiteral("ConsonaOne-2.htm")},
        {43, QStringLiteral("ConsonaMany-2.htm")},
        {46, QStringLiteral("CAL_ProfileCreated.htm")},
        {47, QStringLiteral("TGT_CalibrationSettings.htm")},
        {49, QStringLiteral("ConsonaOne-1.htm")},
        {51, QStringLiteral("TGT_MakeModel.htm")},
        {52, QStringLiteral("TGT_DisplayTechnology.htm")},
        {53, QStringLiteral("kTGT_Monitor.htm")},
        {54, QStringLiteral("INF_SoftproofWorkflow.htm")},
        {55, QStringLiteral("INF_SoftproofStart.htm")},
    };
    const auto found = names.constFind(id);
    if (found != names.constEnd())
        return *found;
    framework::ShowMessageBox(QStringLiteral("WizardPage.TranslateHelpIndex - unknown index ") + QString::number(id));
    return {};
}
