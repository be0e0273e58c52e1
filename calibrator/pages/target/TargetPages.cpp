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
    WizardSheet::SetPageMaker(id::TGT_Curve, [] { return new ::TGT_Curve; });
    WizardSheet::SetPageMaker(id::TGT_CalibrationSettings, [] { return new ::TGT_CalibrationSettings; });
    WizardSheet::SetPageMaker(id::TGT_AdvancedCalibrationSettings5,
                              [] { return new ::TGT_AdvancedCalibrationSettings5; });
    WizardSheet::SetPageMaker(id::TGT_RecalibrationSettings, [] { return new ::TGT_RecalibrationSettings; });
    WizardSheet::SetPageMaker(id::TGT_AmbientMeasurement, [] { return new ::TGT_AmbientMeasurement; });
    WizardSheet::SetPageMaker(id::TGT_AmbientAnalysis, [] { return new ::TGT_AmbientAnalysis; });
    WizardSheet::SetPageMaker(id::CLR_KelvinPreset, [] { return new ::CLR_KelvinPreset; });
    WizardSheet::SetPageMaker(id::CLR_KelvinSlider, [] { return new ::CLR_KelvinSlider; });
    WizardSheet::SetPageMaker(id::TGT_ExpertCalibrationSettings, [] { return new ::TGT_ExpertCalibrationSettings; });
}

} // namespace Pages
