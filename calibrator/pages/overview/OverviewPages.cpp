#include "calibrator/pages/Pages.h"

#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/overview/CAL_ProfileOverview.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterOverviewPages() {
    WizardSheet::SetPageMaker(Enums::eWS::CAL_ProfileOverview, [] { return new ::CAL_ProfileOverview; });
    WizardSheet::SetPageMaker(Enums::eWS::CAL_BeforeAfter, [] { return new ::CAL_BeforeAfter; });
}

} // namespace Pages
