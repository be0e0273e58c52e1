#include "calibrator/pages/Pages.h"

#include "calibrator/pages/display/CAL_PlaceSensor.h"
#include "calibrator/pages/display/TGT_DisplayTechnology.h"
#include "calibrator/pages/display/TGT_IdentifyControls.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterDisplayPages() {
    // The sensor placement, whose forward step runs the quick check as well as the other tracks' measuring runs.
    WizardSheet::SetPageMaker<CAL_PlaceSensor>(Enums::eWS::CAL_PlaceSensor);
    WizardSheet::SetPageMaker<TGT_MonitorType>(Enums::eWS::TGT_MonitorType);
    WizardSheet::SetPageMaker<TGT_MakeModel>(Enums::eWS::TGT_MakeModel);
    WizardSheet::SetPageMaker<TGT_DisplayTechnology>(Enums::eWS::TGT_DisplayTechnology);
    WizardSheet::SetPageMaker<TGT_IdentifyControls>(Enums::eWS::TGT_IdentifyControls);
    WizardSheet::SetPageMaker<TGT_VeriloSummary>(Enums::eWS::TGT_VeriloSummary);
}

} // namespace Pages
