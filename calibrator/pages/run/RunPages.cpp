/*
 * Registers the three run pages with WizardSheet, pairing each page class with its eWS value so
 * that the sheet can make the page from it.
 */
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/run/CAL_ProfileCreated.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterRunPages() {
    WizardSheet::SetPageMaker<CAL_ProfileName>(Enums::eWS::CAL_ProfileName);
    WizardSheet::SetPageMaker<CAL_ProfileCreated>(Enums::eWS::CAL_ProfileCreated);
    WizardSheet::SetPageMaker<CAL_SaveTarget>(Enums::eWS::CAL_SaveTarget);
}

} // namespace Pages
