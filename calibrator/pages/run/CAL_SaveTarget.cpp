/*
 * Carries the page that saves a matching run's common target and then confirms it. The save
 * control's OnSave signal drives the change to the saved state, which is recorded per display
 * handle in the static map isTargetSaved. OnSetActive reads that map to choose which state to
 * show, while construction and OnKillActive empty it.
 */
#include "calibrator/pages/run/CAL_SaveTarget.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/run/TargetCreatedControl.h"
#include "calibrator/pages/run/TargetSaveControl.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>

using namespace PageControls;

QHash<uint32_t, bool> CAL_SaveTarget::isTargetSaved;

namespace {
// Without a display the handle is 0, so lookups and saves made then share the map entry 0.
uint32_t HandleOf(const Lutrix* display) { return display ? display->GetMonitorHandle() : 0; }
} // namespace

CAL_SaveTarget::CAL_SaveTarget(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("CAL_SaveTarget"));
    SetUpPage(this, kWidth, kHeight);
    const QColor black(0, 0, 0);
    ScreenTitle = Label(this, this, "ScreenTitle", {175, 81, 798, 28},
                        Tolva3_10_WizardStrings::IDS_TGT_MatchSaveTarget(), 20, kTitleColor, false);
    StaticText2 = Label(this, this, "StaticText2", {182, 135, 790, 24}, Tolva3_10_WizardStrings::IDS_CAL_SaveTarget_1(),
                        16, kTitleColor, true);
    Rectangle3 = Panel(this, this, "Rectangle3", {172, 269, 800, 351}, kFrameLaidOut, black, black, 1);
    CongratulationsRectangle =
        Panel(Rectangle3, this, "CongratulationsRectangle", {170, 269, 800, 200}, kFrameNotChosen, black, black, 1);
    CongratulationsRectangle->setVisible(false);
    TargetCreatedControl1 = new TargetCreatedControl(CongratulationsRectangle);
    Place(TargetCreatedControl1, this, {170, 269, 800, 200});
    Rectangle4 = Panel(this, this, "Rectangle4", {172, 170, 800, 101}, kFrameLaidOut, black, black, 1);
    TargetSaveControl1 = new TargetSaveControl(Context(), Rectangle4);
    Place(TargetSaveControl1, this, {210, 190, 503, 60});
    connect(TargetSaveControl1, &TargetSaveControl::OnSave, this, &CAL_SaveTarget::TargetSaveControl1_OnSave);
    // The map is static and would otherwise carry marks from an earlier page object into this one.
    isTargetSaved.clear();
}

// A handle without an entry counts as not saved, and value() adds no entry for it.
bool CAL_SaveTarget::IsTargetSaved(uint32_t displayHandle) { return isTargetSaved.value(displayHandle, false); }

void CAL_SaveTarget::SetNextEnabled(bool enabled) {
    if (AppDialog* main = MainWindow(this))
        main->NextButton()->setEnabled(enabled);
}

void CAL_SaveTarget::OnSetActive() {
    // Only the unsaved branch resets the panel and the text; once saved, what
    // TargetSaveControl1_OnSave showed stays up. With a save recorded for handle 7 alone,
    // activating the page while handle 9 is current takes the unsaved branch and disables Next.
    if (!IsTargetSaved(HandleOf(Display().get()))) {
        SetNextEnabled(false);
        CongratulationsRectangle->setVisible(false);
        SetText(StaticText2, Tolva3_10_WizardStrings::IDS_CAL_SaveTarget_1());
        TargetSaveControl1->setEnabled(true);
    } else {
        TargetSaveControl1->setEnabled(false);
    }
    TargetSaveControl1->OnSetActive();
    TargetCreatedControl1->OnSetActive();
}

bool CAL_SaveTarget::OnKillActive() {
    // Forward, the matching run goes on to calibrate its displays: its target is done with. A later run sets a new
    // common target, which must be saved again.
    isTargetSaved.clear();
    return TargetSaveControl1->OnKillActive();
}

void CAL_SaveTarget::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    // Back does not ask OnKillActive, and the previous page must not find Next disabled.
    if (button == Enums::ButtonClickType::Back)
        SetNextEnabled(true);
}

// Brings the page to its saved state. The save control then stays disabled until OnSetActive finds
// a current display without a mark.
void CAL_SaveTarget::TargetSaveControl1_OnSave() {
    SetNextEnabled(true);
    SetText(StaticText2, Tolva3_10_Strings::IDS_Target_Created_Saved());
    CongratulationsRectangle->setVisible(true);
    TargetCreatedControl1->setVisible(true);
    TargetCreatedControl1->OnSetActive();
    TargetSaveControl1->setEnabled(false);
    TargetSaveControl1->OnSetActive();
    isTargetSaved[HandleOf(Display().get())] = true;
}
