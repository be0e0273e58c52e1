/*
 * Ties the three matching page ids to the classes that make those pages and hands the wizard's
 * services the check that looks for chosen displays still unmeasured, so that the route can decide
 * about the measurement page without knowing the track.
 */
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/matching/CAL_MeasureBrightness.h"
#include "calibrator/pages/matching/MatchingTrack.h"
#include "calibrator/pages/matching/TGT_Consona.h"
#include "calibrator/pages/matching/TGT_ConsonaSettings.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterMatchingPages() {
    namespace id = Enums::eWS;
    WizardSheet::SetPageMaker<::TGT_Consona>(id::TGT_Consona);
    WizardSheet::SetPageMaker<::CAL_MeasureBrightness>(id::CAL_MeasureBrightness);
    WizardSheet::SetPageMaker<::TGT_ConsonaSettings>(id::TGT_ConsonaSettings);
    // The route asks the track's own check whether the measurement page comes again.
    WizardServices::Current().isBrightnessMeasurementNecessary = Utils::isBrightnessMeasurementNecessary;
}

} // namespace Pages
