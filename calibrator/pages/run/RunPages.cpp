#include "calibrator/pages/Pages.h"
#include "calibrator/pages/run/CAL_ProfileCreated.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterRunPages() {
    WizardSheet::SetPageMaker(Enums::eWS::CAL_ProfileName, [] { return new CAL_ProfileName; });
    WizardSheet::SetPageMaker(Enums::eWS::CAL_ProfileCreated, [] { return new CAL_ProfileCreated; });
    WizardSheet::SetPageMaker(Enums::eWS::CAL_SaveTarget, [] { return new CAL_SaveTarget; });
}

} // namespace Pages
