/*
 * Ties the profile overview and before/after page classes to their Enums::eWS codes in
 * WizardSheet, once RegisterOverviewPages is called.
 */
#include "calibrator/pages/Pages.h"

#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/overview/CAL_ProfileOverview.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterOverviewPages() {
    WizardSheet::SetPageMaker<::CAL_ProfileOverview>(Enums::eWS::CAL_ProfileOverview);
    WizardSheet::SetPageMaker<::CAL_BeforeAfter>(Enums::eWS::CAL_BeforeAfter);
}

} // namespace Pages
