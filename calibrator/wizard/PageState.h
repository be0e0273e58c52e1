#pragma once

#include "calibrator/runs/SorvanReadouts.h"

#include <cstdint>
#include <functional>
#include <vector>

// The values that wizard pages keep for the whole run and that the page routes read when a page is left, each
// under the name of the page class that owns it. The pages write them; Reset gives every value its start value.
namespace PageState {

namespace INF_SelectInterface {
extern bool m_WorkflowWizard;  // the assistant was chosen
extern bool m_WorkflowHalcyra; // display matching was chosen (neither: the expert console)
} // namespace INF_SelectInterface

namespace TGT_CalibrationSettings {
extern bool mAdvanced; // left with the advanced-settings button
} // namespace TGT_CalibrationSettings

namespace TGT_AdvancedCalibrationSettings5 {
extern bool mBasic; // left with the button back to the basic settings
} // namespace TGT_AdvancedCalibrationSettings5

namespace TGT_RecalibrationSettings {
extern bool mAdvanced;             // left with the advanced-settings button
extern bool mChangeSettings;       // left with the change-settings button
extern int64_t mCalibrationAction; // 0 calibrate again with the stored target, 1 check, 2 full calibration
// Selects the action's choice on the page. Until the page installs its own, the choice is the action itself.
extern std::function<void(int64_t action)> SetRadio;
} // namespace TGT_RecalibrationSettings

namespace TGT_ExpertCalibrationSettings {
extern int64_t mNextAction; // 0 calibrate again, 1 full calibration, 2 check, 3 profile only
} // namespace TGT_ExpertCalibrationSettings

namespace TGT_Consona {
extern std::vector<bool> mMatchMonitor; // by display index: chosen for matching (missing entries: not chosen)
extern int64_t mProofImage;             // the standard proof image the before/after page shows while matching
extern int64_t mMatchType;              // 1 this computer's displays only, 2 with other computers' displays
extern int64_t mOtherLuminance;         // whole cd/m2 typed for the other computers' displays, 0 none
bool IsChosen(int64_t displayIndex);
} // namespace TGT_Consona

namespace TGT_AmbientAnalysis {
// The white luminance the room light's recommendation last set, accepted on the page (none: display 0); the
// pre-adjustment names it as its target's origin while the target is still that value.
extern SorvanReadouts::RecommendedLuminance mTaken;
} // namespace TGT_AmbientAnalysis

namespace TGT_VeriloSummary {
extern bool mRecalibrate; // left with the button for a new calibration
} // namespace TGT_VeriloSummary

namespace CAL_BeforeAfter {
extern int64_t mInitialTab; // 0 the proof view, 1 the tuning view
} // namespace CAL_BeforeAfter

void Reset();

} // namespace PageState
