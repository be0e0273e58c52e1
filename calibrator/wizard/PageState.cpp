/*
 * Defines the run-wide page values as plain globals, so every reader and writer shares one copy.
 * Each start value stands twice, in its definition and in Reset, and the two have to agree for a
 * reset run to begin like a fresh one. Reset also reaches into WizardSheet, whose track, monitor
 * indexes and return stack last as long.
 */
#include "calibrator/wizard/PageState.h"

#include "calibrator/core/WizardIds.h"
#include "calibrator/wizard/WizardSheet.h"

namespace PageState {

namespace INF_SelectInterface {
bool m_WorkflowWizard = false;
bool m_WorkflowHalcyra = false;
} // namespace INF_SelectInterface

namespace TGT_CalibrationSettings {
bool mAdvanced = false;
} // namespace TGT_CalibrationSettings

namespace TGT_AdvancedCalibrationSettings5 {
bool mBasic = false;
} // namespace TGT_AdvancedCalibrationSettings5

namespace TGT_RecalibrationSettings {
bool mAdvanced = false;
bool mChangeSettings = false;
int64_t mCalibrationAction = 0;
namespace {
// The default behind SetRadio: SetRadio(1) then simply leaves mCalibrationAction at 1.
void SelectAction(int64_t action) { mCalibrationAction = action; }
} // namespace
std::function<void(int64_t action)> SetRadio = SelectAction;
} // namespace TGT_RecalibrationSettings

namespace TGT_ExpertCalibrationSettings {
int64_t mNextAction = 2;
} // namespace TGT_ExpertCalibrationSettings

namespace TGT_Consona {
std::vector<bool> mMatchMonitor;
int64_t mProofImage = 0;
int64_t mMatchType = 0;
int64_t mOtherLuminance = 0;
bool IsChosen(int64_t displayIndex) {
    // Both bounds are tested before the cast, since a negative index would become a huge size_t;
    // with two entries, index 1 reads its flag while -1 and 2 answer false.
    return displayIndex >= 0 && displayIndex < static_cast<int64_t>(mMatchMonitor.size()) &&
           mMatchMonitor[static_cast<size_t>(displayIndex)];
}
} // namespace TGT_Consona

namespace TGT_AmbientAnalysis {
SorvanReadouts::RecommendedLuminance mTaken;
} // namespace TGT_AmbientAnalysis

namespace TGT_VeriloSummary {
bool mRecalibrate = false;
} // namespace TGT_VeriloSummary

namespace CAL_BeforeAfter {
int64_t mInitialTab = 0;
} // namespace CAL_BeforeAfter

void Reset() {
    INF_SelectInterface::m_WorkflowWizard = false;
    INF_SelectInterface::m_WorkflowHalcyra = false;
    TGT_CalibrationSettings::mAdvanced = false;
    TGT_AdvancedCalibrationSettings5::mBasic = false;
    TGT_RecalibrationSettings::mAdvanced = false;
    TGT_RecalibrationSettings::mChangeSettings = false;
    TGT_RecalibrationSettings::mCalibrationAction = 0;
    // Replaces a function that a page installed, so that later calls no longer reach that page.
    TGT_RecalibrationSettings::SetRadio = TGT_RecalibrationSettings::SelectAction;
    TGT_ExpertCalibrationSettings::mNextAction = 2;
    TGT_Consona::mMatchMonitor.clear();
    TGT_Consona::mProofImage = 0;
    TGT_Consona::mMatchType = 0;
    TGT_Consona::mOtherLuminance = 0;
    TGT_AmbientAnalysis::mTaken = {};
    TGT_VeriloSummary::mRecalibrate = false;
    CAL_BeforeAfter::mInitialTab = 0;
    // The sheet's track and the displays it walks are kept for the run as well.
    WizardSheet::mTrack = eTrack::Normal;
    WizardSheet::mainConsonaMonitor = 0;
    WizardSheet::mCurMonitor = 0;
    WizardSheet::ClearReturn();
}

} // namespace PageState
