/*
 * On the calibration-check track, leaving the page runs the check and then stamps its time into
 * the display's record; on other tracks the base class decides.
 */
#include "calibrator/pages/CAL_PlaceSensor.h"

#include "calibrator/core/Globals.h"
#include "calibrator/core/Utils.h"
#include "calibrator/pages/TGT_VeriloSummary.h"
#include "calibrator/runs/AppJobs.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"

bool CAL_PlaceSensor::OnKillActive() {
    if (WizardSheet::mTrack != eTrack::CalibrationCheck)
        return LeastPage::OnKillActive();
    // Any result but 1 returns before the stamp, so a check that did not complete leaves the
    // earlier time as it was.
    if (App::Validate(1, false) != 1)
        return false;
    const QString now = framework::Now().toString(QLatin1String(TGT_VeriloSummary::kSqlDateTime));
    DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("LastVerilo"), now);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(),
                             Globals::gGamma.get());
    return true;
}
