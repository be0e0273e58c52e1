/*
 * Passes the current display's room light to the sibling utility as formatted text, doing nothing
 * while the display object or the utility's store is absent.
 */
#include "calibrator/state/AppSiblingUtility.h"

#include "calibrator/state/Globals.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"

#include <cmath>

namespace App {

QString FormatAmbientLevel(double level) {
    if (!std::isfinite(level))
        level = 0;
    // The sign is left off here so that the "0." test also works for negative levels: -0.5 becomes
    // "0.50", then ".50", then "-.50".
    QString digits = QString::number(std::fabs(level), 'f', 2);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    // Tested on the rounded digits, so -0.004 gives ".00" without a minus.
    const bool negative = level < 0 && digits != QLatin1String(".00");
    return negative ? QLatin1Char('-') + digits : digits;
}

void DoUpdateUtilityInfoFile() {
    // The sibling utility's file carries the room light of the program's current display.
    if (!Globals::gGamma || !Globals::gHxu_Prefs)
        return;
    double level = 0;
    if (Globals::gGamma->mAmbientLight == lutrix::AmbientLight::Measured) {
        XYZColor reading;
        Globals::gGamma->GetAmbientLight(reading);
        level = reading.Y;
    }
    Globals::gHxu_Prefs->SetValue(PrefKeys::kAmbientLevel, FormatAmbientLevel(level), true);
}

} // namespace App
