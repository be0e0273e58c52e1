#pragma once

#include <cstdint>

// The wizard's page ids and workflow tracks: the numbers the page panel, its routes and the stage bar share.
namespace Enums {

// The wizard's page ids. Each id is also the index of the page panel's slot that shows the page; the ids between
// them have no page and keep their numbers.
namespace eWS {
constexpr int64_t CAL_BeforeAfter = 0;
constexpr int64_t CAL_PlaceSensor = 1;
constexpr int64_t CAL_ProfileName = 2;
constexpr int64_t INF_SelectInterface = 4;
constexpr int64_t CLR_KelvinPreset = 5;
constexpr int64_t CLR_KelvinSlider = 6;
constexpr int64_t NoPage10 = 10; // no page; Back still tests for it
constexpr int64_t INF_Introduction = 12;
constexpr int64_t TGT_IdentifyControls = 15;
constexpr int64_t TGT_AmbientAnalysis = 18;
constexpr int64_t TGT_Curve = 20;
constexpr int64_t TGT_CalibrationSettings = 21;
constexpr int64_t TGT_AdvancedCalibrationSettings5 = 22;
constexpr int64_t CAL_ProfileOverview = 23;
constexpr int64_t TGT_ExpertCalibrationSettings = 24;
constexpr int64_t TGT_MonitorType = 25;
constexpr int64_t TGT_VeriloSummary = 29;
constexpr int64_t TGT_AmbientMeasurement = 34;
constexpr int64_t CAL_MeasureBrightness = 35;
constexpr int64_t TGT_ConsonaSettings = 41;
constexpr int64_t CAL_SaveTarget = 43;
constexpr int64_t CAL_ProfileCreated = 46;
constexpr int64_t TGT_RecalibrationSettings = 47;
constexpr int64_t TGT_Consona = 49;
constexpr int64_t TGT_MakeModel = 51;
constexpr int64_t TGT_DisplayTechnology = 52;
constexpr int64_t TGT_Monitor = 53;
constexpr int64_t INF_SoftProofWorkflow = 54;
constexpr int64_t INF_SoftProofStart = 55;

// The panel's slots (ids 0 to 55) and the page table's slots (ids 0 to 57).
constexpr int64_t kPanelCount = 56;
constexpr int64_t kPageSlots = 58;
// The answer of a route that ends the program.
constexpr int64_t kEnd = -1;
} // namespace eWS

} // namespace Enums

// The workflow tracks of the wizard (WizardSheet::mTrack). There is no track 3.
namespace eTrack {
constexpr int64_t Normal = 0;
constexpr int64_t Matching = 1;
constexpr int64_t DisplayInformation = 2;
constexpr int64_t ProfileOnly = 4;
constexpr int64_t CalibrationCheck = 5;
} // namespace eTrack
