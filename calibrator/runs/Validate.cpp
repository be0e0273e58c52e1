#include "calibrator/runs/Validate.h"

#include "calibrator/measure/RecipeLists.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/runs/RunHistory.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"

namespace {

const std::vector<Enums::eCS> kPrefix = {0, 17, 33};
const std::vector<Enums::eCS> kMeasureAll = {66, 55, 10, 19, 21, 98, 22, 23, 24, 25, 32, 18, 29, 33};
// Backlight test. The user is asked for the maximum output while the run waits on Continue (43, 18, then 70
// shown and 17 pending); a projector has no control to set.
const std::vector<Enums::eCS> kAskMaximum = {0, 17, 43, 18, 70, 17, 33};
const std::vector<Enums::eCS> kNoControl = {0, 17, 33};
const std::vector<Enums::eCS> kBacklight = {44, 55, 10, 19, 21, 98, 69, 43, 18, 71, 29, 33};

} // namespace

Validate::Validate() { Constructor(); }

void Validate::Constructor() { CoreSample::Constructor(); }

void Validate::Destructor() { CoreSample::Destructor(); }

std::vector<Enums::eCS> Validate::TaskList(int64_t runMode, lutrix::MonitorType monitorType) {
    if (runMode == 1)
        return RecipeLists::Compose(kPrefix, kMeasureAll);
    if (runMode == 2)
        return RecipeLists::Compose(monitorType == lutrix::MonitorType::Projector ? kNoControl : kAskMaximum,
                                    kBacklight);
    return {};
}

void Validate::InitTaskList(int64_t runMode) {
    const lutrix::MonitorType monitorType = runMode == 2 ? RunDisplay().GetMonitorType() : lutrix::MonitorType::LCD;
    SetTaskList(TaskList(runMode, monitorType));
}

QString Validate::Instruction(Enums::eCS step, int64_t hasBacklight) {
    const bool brightness = hasBacklight == lutrix::Control::Present;
    if (step == kStepAskMaximum)
        return brightness ? Tolva3_10_Strings::IDS_SetWhiteLuminanceMaxB()
                          : Tolva3_10_Strings::IDS_SetWhiteLuminanceMaxC();
    return brightness ? Tolva3_10_Strings::IDS_SetWhiteLuminanceDefaultB()
                      : Tolva3_10_Strings::IDS_SetWhiteLuminanceDefaultC();
}

int64_t Validate::Dispatch(int64_t& done) {
    done = 0;
    switch (mTask) {
    case kStepButtons:
        if (View())
            View()->DisableButtons();
        Advance();
        return 0;
    case kStepSaveValues:
        SaveValues();
        Advance();
        return 0;
    case kStepSaveUncorrectedWhite:
        SaveUncWhi();
        Advance();
        return 0;
    case kStepAskMaximum:
    case kStepAskFactoryLevel: {
        RunView* window = View();
        SetMessage(Instruction(mTask, RunDisplay().mHasBacklight));
        mPatchColor = 0xFFFFFF;
        if (window)
            window->SetColor(mPatchColor);
        Advance();
        return 0;
    }
    default:
        return CoreSample::Dispatch(done);
    }
}

void Validate::SaveUncWhi() { RunDisplay().SetUncorrectedWhite(mWhitePoint); }

void Validate::SaveValues() {
    // The window made the display's object a gray correction; any other kind is refused before anything changes.
    GrayCorrection();
    SetCorrected();
    // The record is written when the run completes, so a run cancelled after the hand-over leaves none.
    QueueHistoryRecord(RunHistory::GrayRunRecord(*this, RunDisplay(), RunSensor(), kHistoryProcess));
}
