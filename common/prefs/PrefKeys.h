#pragma once

#include <QString>

#include <span>

class Preferences;

// The keys of the two preference stores: the text each is stored under (its element name in the store file) and
// the text the store holds for it before the file is read.
namespace PrefKeys {

// The store that holds a key: the program's own (XmlPreferences), the soft-proof settings in it (set again by
// XmlPreferences::SetDefaultBrindleValues), or the sibling utility's (Hxu_Prefs).
enum class Store { Program, SoftProof, Utility };

struct Key {
    const char* name;
    // nullptr: the store sets no default, so the key reads as the empty text and is not in the file until written.
    const char* fallback;
    Store store;

    // The text the key is stored under. A key does not turn into a text by itself: where a key is expected (the
    // stores' key forms, the callers that hand one on) a text does not compile, so every named key is one of these.
    QString Name() const { return QString::fromLatin1(name); }
    QString Default() const { return fallback ? QString::fromLatin1(fallback) : QString(); }
};

// The program's store.
inline constexpr Key kFirstRun{"firstRun", "True", Store::Program};
inline constexpr Key kMaxDeltaE{"maxDeltaE", "30", Store::Program};
inline constexpr Key kStartupCounter{"startupCounter", "0", Store::Program};
inline constexpr Key kSuctionCup{"suctionCup", "False", Store::Program};
inline constexpr Key kFollowSteps{"followSteps", "False", Store::Program};
inline constexpr Key kShowRGBSliders{"showRGBSliders", "False", Store::Program};
inline constexpr Key kProgramMode{"programMode", "2", Store::Program};
inline constexpr Key kSensorPort{"sensorPort", "0", Store::Program};
inline constexpr Key kSensorType{"sensorType", "1", Store::Program};
inline constexpr Key kICCFileVersion{"ICC_FileVersion", "0", Store::Program};
inline constexpr Key kCAMMode{"CAM_Mode", "0", Store::Program};
inline constexpr Key kProfileLocation{"profileLocation", "1", Store::Program};
inline constexpr Key kLCDNative{"LCD_Native", "False", Store::Program};
// Where the small controls window was left; read as 0 where there is no store.
inline constexpr Key kNetbookLeft{"netbook_left", "100", Store::Program};
inline constexpr Key kNetbookTop{"netbook_top", "100", Store::Program};
inline constexpr Key kNetbookControls{"netbook_controls", "False", Store::Program};
inline constexpr Key kOtherTarget{"otherTarget", "", Store::Program};
inline constexpr Key kOtherCurve{"otherCurve", nullptr, Store::Program};
inline constexpr Key kGeekLuminance{"geekLuminance", "False", Store::Program};
inline constexpr Key kDarkMode{"Dark_Mode", nullptr, Store::Program};
inline constexpr Key kContinuousMeasuring{"Cont_Meas_Sorvan", nullptr, Store::Program};
inline constexpr Key kSUCheck{"SU_Check", "False", Store::Program};
inline constexpr Key kSUCheckAfter{"SU_CheckAfter", "XXXXXXXX", Store::Program};
inline constexpr Key kShareInformation{"shareInformation", "False", Store::Program};
inline constexpr Key kHasHighBrightness{"hasHighBrightness", "False", Store::Program};
inline constexpr Key kProductWebPage{"productWebPage", nullptr, Store::Program};
inline constexpr Key kDontShowFirstTimeVideo{"dontShowAgain_FirstTimeVideo", nullptr, Store::Program};
inline constexpr Key kDontShowIterativeGray{"dontShowAgain_IterativeGray", nullptr, Store::Program};
inline constexpr Key kDontShowSilentRLSCallout{"dontShowAgain_Silent_RLS_CalloutSeen", nullptr, Store::Program};
// The sets of connected displays that report one identity the user was told of, one a line.
inline constexpr Key kSharedIdentitiesTold{"sharedIdentitiesTold", nullptr, Store::Program};

// The program's soft-proof settings. The content path's default is the sample content instead where it exists.
inline constexpr Key kSoftproofAtStartup{"SoftproofAtStartup", "False", Store::SoftProof};
inline constexpr Key kSoftProofIncludeSubfolders{"SoftProofIncludeSubfolders", "True", Store::SoftProof};
inline constexpr Key kDefaultSPContentPath{"defaultSPContentPath", "e-mpty", Store::SoftProof};
inline constexpr Key kSoftProofWorkingSpaceName{"SoftProofWorkingSpaceName", "Adobe RGB", Store::SoftProof};
inline constexpr Key kGamutWarningColorRed{"GamutWarningColorRed", "127", Store::SoftProof};
inline constexpr Key kGamutWarningColorGreen{"GamutWarningColorGreen", "127", Store::SoftProof};
inline constexpr Key kGamutWarningColorBlue{"GamutWarningColorBlue", "127", Store::SoftProof};

// The sibling utility's store.
inline constexpr Key kWendlDays{"WendlDays", "30", Store::Utility};
inline constexpr Key kAmbientLevel{"AmbientLevel", "0", Store::Utility};
inline constexpr Key kActivityIndicator{"ActivityIndicator", "1", Store::Utility};
inline constexpr Key kStartupDialogs{"StartupDialogs", "Always", Store::Utility};
inline constexpr Key kDismissDialogs{"DismissDialogs", "30", Store::Utility};
inline constexpr Key kMeasureAmbient{"MeasureAmbient", "10", Store::Utility};
inline constexpr Key kCheckCertification{"CheckCertification", "1", Store::Utility};
inline constexpr Key kCheckRecalibration{"CheckRecalibration", "1", Store::Utility};
inline constexpr Key kLoadLookUpTables{"LoadLookUpTables", "1", Store::Utility};
inline constexpr Key kCertifyVerilo{"CertifyVerilo", "7", Store::Utility};
// Read as the empty text where there is no store.
inline constexpr Key kCertifyVediREZ{"CertifyVediREZ", "180", Store::Utility};
inline constexpr Key kCalibrationOn{"CalibrationOn", "True", Store::Utility};
inline constexpr Key kNotificationsOnStartup{"NotificationsOnStartup", "True", Store::Utility};
inline constexpr Key kAllowWhatsNewChecking{"AllowWhatsNewChecking", "True", Store::Utility};
inline constexpr Key kWhatsNewVersionLastSeen{"WhatsNewVersionLastSeen", "0.0", Store::Utility};
inline constexpr Key kWhatsNewVersionCurrent{"WhatsNewVersionCurrent", "0.0", Store::Utility};
inline constexpr Key kWhatsNewExpiration{"WhatsNewExpiration", "0.0", Store::Utility};
inline constexpr Key kWhatsNewURL{"WhatsNewURL", "", Store::Utility};
inline constexpr Key kWhatsNewReason{"WhatsNewReason", "", Store::Utility};
inline constexpr Key kUtilityHasHighBrightness{"hasHighBrightness", "False", Store::Utility};
// Days until the reminder to calibrate again; absent, the reminder menus take 30 days.
inline constexpr Key kRecalDays{"RecalDays", nullptr, Store::Utility};

// Every key above.
std::span<const Key> All();

// Sets, in memory only, the default of every key of that store that has one.
void SetDefaults(Preferences& store, Store which);

} // namespace PrefKeys
