/*
 * Answers feature and platform questions without keeping any state. The feature gates all reduce
 * to two comparisons with Utils::AppFlavor(), while the platform checks are pure functions of the
 * facts passed in.
 */
#include "calibrator/state/AppGates.h"

#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "platform/l10n/Localization.h"

namespace App {

bool IsRunningAsVantor() { return Utils::AppFlavor() == ProgramMode::Large; }

bool IsRunningAsQuell() { return Utils::AppFlavor() == ProgramMode::Medium; }

bool IsSoftProofAllowed() { return IsRunningAsVantor(); }

bool IsTopLevelFeatures() { return IsRunningAsVantor(); }

bool IsOneClickCalibrationAllowed() { return IsRunningAsQuell() || IsRunningAsVantor(); }

bool IsRoomLightSwitchingAllowed() { return IsRunningAsQuell() || IsRunningAsVantor(); }

QString kCompanyName(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kCompanyName"), QStringLiteral("Corvane"), language);
}

bool IsBigSurOrLaterOnIntel(bool isBigSur, bool isARM, int isTranslated) {
    // ARM is ruled out first, then translated code. For example, (true, false, 0) gives true, but
    // (true, false, 1) and (true, true, 0) give false.
    if (isARM)
        return false;
    return isTranslated != 1 && isBigSur;
}

// The translation fact is left unnamed because it does not affect this answer.
bool IsBigSurOrLaterOnM1(bool isBigSur, bool isARM, int) { return isARM && isBigSur; }

// This platform has no such system version: the first fact is false.
bool IsBigSurOrLaterOnIntel() { return IsBigSurOrLaterOnIntel(false, false, 0); }

bool IsBigSurOrLaterOnM1() { return IsBigSurOrLaterOnM1(false, false, 0); }

} // namespace App
