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
    WizardSheet::SetPageMaker(Enums::eWS::CAL_PlaceSensor, [] { return new CAL_PlaceSensor; });
    WizardSheet::SetPageMaker(Enums::eWS::TGT_MonitorType, [] { return new TGT_MonitorType; });
    WizardSheet::SetPageMaker(Enums::eWS::TGT_MakeModel, [] { return new TGT_MakeModel; });
    WizardSheet::SetPageMaker(Enums::eWS::TGT_DisplayTechnology, [] { return new TGT_DisplayTechnology; });
    WizardSheet::SetPageMaker(Enums::eWS::TGT_IdentifyControls, [] { return new TGT_IdentifyControls; });
    WizardSheet::SetPageMaker(Enums::eWS::TGT_VeriloSummary, [] { return new TGT_VeriloSummary; });
}

} // namespace Pages
