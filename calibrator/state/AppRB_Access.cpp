/*
 * Answers numbered requests from plug-ins: a number goes in and a text, an integer or a preference
 * comes out, with a marker value for a number that has no answer. GetStringVal_ is the hub for
 * texts: it serves a few ids itself, asks the sensor for two and finds the rest through a table of
 * functions, and DisplayStrError_ shows its result through DisplayError_. The profile-name dialog
 * is one function shared by all instances, and it has to be installed before ProfileName_ can
 * answer OK.
 */
#include "calibrator/state/AppRB_Access.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/STRs.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/RecordFileName.h"
#include "common/shell/PlacementModes.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/ProfileWriter.h"
#include "plugins/probex/Probex.h"

#include <QRegularExpression>

const QString AppRB_Access::kNotice = QStringLiteral("Copyright 2026 Corvane. All rights reserved.");

namespace {

const QString kNotPresent = QStringLiteral("not present");

using TextFunction = QString (*)(const QString&);

// Ids 6 to 48 without the fixed texts (16, 17, 18), in id order.
TextFunction ConstantFor(int64_t id) {
    namespace T = Tolva3_10_Strings;
    switch (id) {
    case 6:
        return &T::IDS_CMS_ErrGetMonitorProfile;
    case 7:
        return &T::IDS_Download;
    case 8:
        return &STRs::IDS_ICM_ErrAssociateProfile;
    case 9:
        return &T::IDS_ErrProfileCreation;
    case 10:
        return &T::IDS_ProfileTitle;
    case 11:
        return &T::IDS_ProblemSavingProfile;
    case 12:
        return &STRs::IDS_ICM_ErrGetColorDirectory;
    case 13:
        return &T::IDS_DisplayItem;
    case 14:
        return &T::IDS_ErrMisc;
    case 15:
        return &STRs::IDS_ICM_ErrGetMonitorName;
    case 19:
        return &T::IDS_GammaItem;
    case 20:
        return &T::IDS_UntitledTarget;
    case 21:
        return &T::IDS_Text22;
    case 22:
        return &T::IDS_AdjustGainAgain;
    case 23:
        return &T::IDS_CalcNSF;
    case 24:
        return &T::IDS_CalcProblem;
    case 25:
        return &T::IDS_ErrInsufficientMemory;
    case 26:
        return &T::IDS_ErrSetLinearGamma;
    case 27:
        return &T::IDS_PastCalibration;
    case 28:
        return &T::IDS_ErrTargetRead;
    case 29:
        return &T::IDS_ErrTargetWrite;
    case 30:
        return &T::IDS_ICC20;
    case 31:
        return &T::IDS_OnlyMonitorProfiles;
    case 32:
        return &T::IDS_SaveProfileAs;
    case 33:
        return &T::IDS_OpenTargetPrompt;
    case 34:
        return &T::IDS_DeviceNotFound;
    case 35:
        return &T::IDS_CantDetermineConfig;
    case 36:
        return &T::IDS_AllFilesTitle;
    case 37:
        return &STRs::IDS_ICM_ErrInstallProfile;
    case 38:
        return &T::IDS_ErrProfileOpen;
    case 39:
        return &T::IDS_ErrProfileTagMissing;
    case 40:
        return &T::IDS_ErrProfileTagLength;
    case 41:
        return &T::IDS_ErrProfileMemory;
    case 42:
        return &T::IDS_ErrProfileTagData;
    case 43:
        return &T::IDS_ErrProfileUnexpectedValues;
    case 44:
        return &T::IDS_ErrProfileBadLUT;
    case 45:
        return &T::IDS_ErrProfileDownloadLUT;
    case 46:
        return &T::IDS_ProfileSelectAnother;
    case 47:
        return &T::IDS_ProfileSavedAs;
    case 48:
        return &T::IDS_RaskSensorRequired;
    default:
        // Id 3, negative ids and ids above 48 have no function; GetStringVal_ turns the null
        // pointer into its "unknown string" answer. The ids it serves itself never get this far.
        return nullptr;
    }
}

// Ids 4 (version) and 5 (serial number). Before the sensor object exists (early start-up, while the display list
// is built) the answer is "not present", as for a sensor without a device: a plug-in asking then must not fail.
QString SensorInformation(int64_t id) {
    QString result = kNotPresent;
    QString other;
    // The local copy keeps the sensor object alive through the calls below, even if the global
    // slot is given another one meanwhile.
    const std::shared_ptr<Probex> sensor = Globals::gSensor;
    if (sensor && sensor->DeviceIsPresent()) {
        // The version comes out first and the serial number second, so exchanging the arguments
        // puts the requested one in result.
        if (id == 4)
            sensor->GetDeviceInformation(result, other);
        else
            sensor->GetDeviceInformation(other, result);
    }
    // Asking for the version refreshes the stored serial number too. Without a device, id 4 stores
    // an empty string here and id 5 stores "not present".
    Globals::gSensorSerial = id == 4 ? other : result;
    return result;
}

} // namespace

// Reads runs of digits and ignores what separates them: "3.10.2" with build 45 gives 3, 10, 2 and
// 45, while "4.1" leaves revision at 0.
AppRB_Access::VersionNumbers AppRB_Access::ParseVersion(const QString& version, int64_t build) {
    static const QRegularExpression numbers(QStringLiteral("\\d+"));
    VersionNumbers parsed;
    parsed.nonRelease = build;
    int64_t* fields[] = {&parsed.major, &parsed.minor, &parsed.revision};
    size_t i = 0;
    // Stops at the third number or the last match, whichever comes first. Each run is cut to nine
    // digits because toLongLong returns 0 for a number that does not fit.
    for (auto it = numbers.globalMatch(version); it.hasNext() && i < std::size(fields); ++i)
        *fields[i] = it.next().captured().left(9).toLongLong();
    return parsed;
}

AppRB_Access::VersionNumbers AppRB_Access::ProgramVersion() {
    return ParseVersion(Utils::GetApplicationVersion(), Utils::GetApplicationBuild());
}

void AppRB_Access::DisplayError_(const QString& message, int64_t code, const QString& place, int64_t number, int64_t,
                                 int64_t) {
    Utils::DisplayError(message, code, place, QString::number(number), false, Utils::ePlacement::SecondaryWindow);
}

void AppRB_Access::DisplayStrError_(int64_t textId, int64_t code, const QString& place, int64_t number, int64_t fifth,
                                    int64_t sixth) {
    QString message;
    // An id without a text still leads to a dialog: 3 shows "unknown string 3".
    GetStringVal_(textId, message);
    DisplayError_(message, code, place, number, fifth, sixth);
}

void AppRB_Access::GetIntegerVal_(int64_t index, int64_t& value) {
    if (index != 0) {
        value = -777;
        return;
    }
    const VersionNumbers v = ProgramVersion();
    // Minor, revision and build get two decimal digits each, so 3.10.2 with build 45 gives
    // 3100245. A part of 100 or more carries into the one above: build 145 of 3.10.2 and build 45
    // of 3.10.3 both give 3100345.
    value = v.major * 1000000 + v.minor * 10000 + v.revision * 100 + v.nonRelease;
}

void AppRB_Access::GetPrefsVal_(int64_t index, int64_t& value) {
    const PrefKeys::Key* key = nullptr;
    // The index is settled before the store is looked at, so an unknown one gets -888 even without
    // a store, whereas a known one then throws and leaves value untouched.
    switch (index) {
    case 0:
        key = &PrefKeys::kCAMMode;
        break;
    case 1:
        key = &PrefKeys::kICCFileVersion;
        break;
    case 3:
        key = &PrefKeys::kSensorType;
        break;
    case 4:
        key = &PrefKeys::kSensorPort;
        break;
    default:
        value = -888;
        return;
    }
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("RB_Access.GetPrefsVal_: no preference store"));
    value = Globals::gNewPrefs->GetValueInteger(*key);
}

void AppRB_Access::GetStringVal_(int64_t id, QString& text) {
    switch (id) {
    case 0:
        text = kNotice;
        return;
    case 1:
        text = Utils::GetApplicationName(false);
        return;
    case 2:
        text = Utils::GetApplicationVersion() + QLatin1Char('-') + QString::number(ProgramVersion().nonRelease);
        return;
    case 4:
    case 5:
        text = SensorInformation(id);
        return;
    case 16:
        text = QStringLiteral("Targets");
        return;
    case 17:
        text = QStringLiteral("Curves");
        return;
    case 18:
        text = QStringLiteral("2.2-6500");
        return;
    default:
        break;
    }
    if (const TextFunction constant = ConstantFor(id)) {
        text = constant(QString());
        return;
    }
    text = QStringLiteral("unknown string ") + QString::number(id);
}

namespace {
// Empty until SetProfileNameDialog is called, which ProfileName_ tests for.
AppRB_Access::ProfileNameDialog gProfileNameDialog;
} // namespace

AppRB_Access::ProfileNameDialog AppRB_Access::SetProfileNameDialog(ProfileNameDialog dialog) {
    // After the swap the parameter holds the former dialog, which the caller can install again
    // later. Passing an empty function takes the dialog away.
    std::swap(gProfileNameDialog, dialog);
    return dialog;
}

QString AppRB_Access::CleanProfileName(const QString& name) {
    // The byte limit is applied first; the trimming below only removes characters, so the result
    // stays within it. If Clean returns ". Desk 2 ", start stops at 2 and "Desk 2" is left. A name
    // of nothing but blanks and dots ends up empty.
    QString cleaned = RecordFileName::Clean(name, lutrix::kMaxProfileNameBytes);
    qsizetype start = 0;
    while (start < cleaned.size() && (cleaned.at(start).isSpace() || cleaned.at(start) == QLatin1Char('.')))
        ++start;
    cleaned.remove(0, start);
    while (!cleaned.isEmpty() && cleaned.back().isSpace())
        cleaned.chop(1);
    return cleaned;
}

int64_t AppRB_Access::ProfileName_(QString& name) {
    if (!gProfileNameDialog)
        return 2;
    QString edited = name;
    const int64_t result = gProfileNameDialog(edited);
    name = CleanProfileName(edited);
    // Any dialog result other than 1 is reported as 2, so callers see just these two values.
    return result == 1 && !name.isEmpty() ? 1 : 2;
}
