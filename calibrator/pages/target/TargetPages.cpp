/*
 * Ties the identifiers of the target pages to their page classes, so that the wizard sheet can
 * build a page when its identifier is asked for. A caller hands this function to the sheet's
 * set-up or runs it before it moves to one of these pages.
 */
#include "calibrator/pages/Pages.h"

#include "calibrator/pages/target/CLR_KelvinPreset.h"
#include "calibrator/pages/target/CLR_KelvinSlider.h"
#include "calibrator/pages/target/TGT_AdvancedCalibrationSettings5.h"
#include "calibrator/pages/target/TGT_AmbientAnalysis.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TGT_Curve.h"
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterTargetPages() {
    namespace id = Enums::eWS;
    // Class and identifier share one spelling: the leading :: takes the page class from the global
    // scope, id:: takes the value from Enums::eWS. Both must name the same page on each line.
    WizardSheet::SetPageMaker<::TGT_Curve>(id::TGT_Curve);
    WizardSheet::SetPageMaker<::TGT_CalibrationSettings>(id::TGT_CalibrationSettings);
    WizardSheet::SetPageMaker<::TGT_AdvancedCalibrationSettings5>(id::TGT_AdvancedCalibrationSettings5);
    WizardSheet::SetPageMaker<::TGT_RecalibrationSettings>(id::TGT_RecalibrationSettings);
    WizardSheet::SetPageMaker<::TGT_AmbientMeasurement>(id::TGT_AmbientMeasurement);
    WizardSheet::SetPageMaker<::TGT_AmbientAnalysis>(id::TGT_AmbientAnalysis);
    WizardSheet::SetPageMaker<::CLR_KelvinPreset>(id::CLR_KelvinPreset);
    WizardSheet::SetPageMaker<::CLR_KelvinSlider>(id::CLR_KelvinSlider);
    WizardSheet::SetPageMaker<::TGT_ExpertCalibrationSettings>(id::TGT_ExpertCalibrationSettings);
}

} // namespace Pages
