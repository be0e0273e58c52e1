/*
 * Gathers the named keys of the stores into one table, from which callers list them or load one
 * store's defaults into memory.
 */
#include "common/prefs/PrefKeys.h"

#include "common/prefs/Preferences.h"

namespace PrefKeys {

namespace {

// A key declared in the header but left out here gets no default from SetDefaults and is not in
// All(). Two entries share the text "hasHighBrightness"; only their store tells them apart.
constexpr Key kAll[] = {
    kFirstRun,
    kMaxDeltaE,
    kStartupCounter,
    kSuctionCup,
    kFollowSteps,
    kShowRGBSliders,
    kProgramMode,
    kSensorPort,
    kSensorType,
    kICCFileVersion,
    kCAMMode,
    kProfileLocation,
    kLCDNative,
    kNetbookLeft,
    kNetbookTop,
    kNetbookControls,
    kOtherTarget,
    kOtherCurve,
    kGeekLuminance,
    kDarkMode,
    kContinuousMeasuring,
    kSUCheck,
    kSUCheckAfter,
    kShareInformation,
    kHasHighBrightness,
    kProductWebPage,
    kDontShowFirstTimeVideo,
    kDontShowIterativeGray,
    kDontShowSilentRLSCallout,
    kSharedIdentitiesTold,
    kSoftproofAtStartup,
    kSoftProofIncludeSubfolders,
    kDefaultSPContentPath,
    kSoftProofWorkingSpaceName,
    kGamutWarningColorRed,
    kGamutWarningColorGreen,
    kGamutWarningColorBlue,
    kWendlDays,
    kAmbientLevel,
    kActivityIndicator,
    kStartupDialogs,
    kDismissDialogs,
    kMeasureAmbient,
    kCheckCertification,
    kCheckRecalibration,
    kLoadLookUpTables,
    kCertifyVerilo,
    kCertifyVediREZ,
    kCalibrationOn,
    kNotificationsOnStartup,
    kAllowWhatsNewChecking,
    kWhatsNewVersionLastSeen,
    kWhatsNewVersionCurrent,
    kWhatsNewExpiration,
    kWhatsNewURL,
    kWhatsNewReason,
    kUtilityHasHighBrightness,
    kRecalDays,
};

} // namespace

// The span views a constant with static lifetime, so it stays valid after the call.
std::span<const Key> All() { return kAll; }

void SetDefaults(Preferences& store, Store which) {
    // The test is on the pointer, not the text: kOtherTarget ("") is set to the empty text,
    // kOtherCurve (nullptr) is skipped. Passing true instead of false would write each default
    // over the user's value in the file.
    for (const Key& key : kAll)
        if (key.store == which && key.fallback)
            store.SetValue(key.Name(), key.Default(), false);
}

} // namespace PrefKeys
