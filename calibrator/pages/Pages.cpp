#include "calibrator/pages/Pages.h"

#include "calibrator/pages/display/ValidationResultsDialog.h"
#include "calibrator/runs/AppServices.h"

namespace Pages {

void RegisterAll() {
    RegisterIntroductionPages();
    RegisterDisplayPages();
    RegisterTargetPages();
    RegisterOverviewPages();
    RegisterRunPages();
    RegisterMatchingPages();
    // The results window of a validation started from the menu.
    App::SetValidationResultsHook(&ValidationResultsDialog::ShowResults);
}

} // namespace Pages
