/*
 * Checks for and removes a tuning tag in the profile of a display's monitor. Both calls open the
 * profile by monitor handle and close it before returning; nothing is kept between them.
 */
#include "calibrator/pages/VireoTuneCall.h"

#include "common/icc/ICCSupport.h"
#include "plugins/lutrix/Lutrix.h"

#include <cstdint>

namespace VireoTuneCall {

namespace {

uint32_t Tuning() { return static_cast<uint32_t>(ICCSupport::GetTagSig(QStringLiteral("QV01"))); }

} // namespace

bool Active(const Lutrix& display) {
    ICCSupport::ProfileHandle profile;
    if (ICCSupport::ICC_OpenMonitorProfile(display.GetMonitorHandle(), profile) != 0)
        return false;
    const bool tuned = ICCSupport::ICC_TagExists(profile, Tuning());
    ICCSupport::ICC_CloseProfile(profile);
    return tuned;
}

int64_t Remove(const Lutrix& display) {
    // The table goes back first, so a failure here returns before the tag is deleted.
    int64_t code = ICCSupport::RestoreVCGT(display.GetMonitorHandle());
    if (code != 0)
        return code;
    ICCSupport::ProfileHandle profile;
    if ((code = ICCSupport::ICC_OpenMonitorProfile(display.GetMonitorHandle(), profile)) != 0)
        return code;
    // The profile is saved only when the deletion worked, and closed either way.
    if ((code = ICCSupport::ICC_DeleteTag(profile, Tuning())) == 0)
        code = ICCSupport::ICC_UpdateProfile(profile);
    ICCSupport::ICC_CloseProfile(profile);
    return code;
}

} // namespace VireoTuneCall
