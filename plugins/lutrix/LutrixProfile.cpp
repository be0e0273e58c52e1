#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/ProfileWriter.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/DisplayProfile.h"
#include "platform/files/AtomicWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringLiteral>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Texts of the callback object.
constexpr int64_t kTextSensorSerial = 5;
constexpr int64_t kTextAssociateFailed = 8;
constexpr int64_t kTextSaveFailed = 11;
constexpr int64_t kTextNoColorFolder = 12;
// Preferences of the callback object.
constexpr int64_t kPrefCAMMode = 0;
constexpr int64_t kPrefICCFileVersion = 1;

const QString kPlace = QStringLiteral("Lutrix-SaveProfileToDisk");

// The data this engine stored in the display's assigned profile.
std::optional<EngineProfileData> AssignedProfileData(const Lutrix& display) {
    QString path;
    display.GetProfilePath(path);
    return path.isEmpty() ? std::nullopt : ReadEngineProfileData(path);
}

// Writes bytes as the file path, replacing an existing file only once the new one is complete.
int64_t WriteWhole(const QString& path, const QByteArray& bytes) {
    if (!files::WriteAtomic(path, bytes)) {
        lutrix::ReportStrError(kTextSaveFailed, lutrix::kErrorProfileWrite, kPlace, 1);
        return lutrix::kErrorProfileWrite;
    }
    return lutrix::kSuccess;
}

// A recalibration saved under the name of an earlier profile keeps that profile beside the new one: a file at path
// that holds another calibration (another time of readings or another display) or that this engine did not write
// is renamed to its dated name (files::DatedName) first, which goes into kept. A save of the same calibration again
// replaces its own file.
int64_t KeepEarlierProfile(const QString& path, const EngineProfileData& now, QString& kept) {
    const QFileInfo earlier(path);
    if (!earlier.exists() && !earlier.isSymLink())
        return lutrix::kSuccess;
    const std::optional<EngineProfileData> data = ReadEngineProfileData(path);
    if (data && data->rawTimeStamp == now.rawTimeStamp && data->monitorName == now.monitorName)
        return lutrix::kSuccess;
    const QString dated = files::DatedName(earlier);
    if (dated.isEmpty() || ::rename(QFile::encodeName(path).constData(), QFile::encodeName(dated).constData()) != 0) {
        lutrix::ReportStrError(kTextSaveFailed, lutrix::kErrorProfileWrite, kPlace, 1);
        return lutrix::kErrorProfileWrite;
    }
    kept = dated;
    return lutrix::kSuccess;
}

// The profile SaveProfileToDisk writes for the display under name, built but not yet written.
lutrix::BuiltProfile BuildProfile(const Lutrix& display, const QString& name, std::optional<QString> qv02) {
    // Bad names come from program faults, not from the user (the callers filter typed names): the caller's own
    // "problem creating the profile" message with the code is all that is shown.
    if (!lutrix::IsValidProfileName(name))
        return {lutrix::kErrorBadProfileName, {}, {}};
    lutrix::ProfileSettings settings;
    settings.description = lutrix::ProfileNameWithoutExtension(name);
    settings.qv02 = std::move(qv02);
    if (const std::shared_ptr<RB_Access> access = lutrix::CallbackObject()) {
        int64_t value = 0;
        access->GetPrefsVal_(kPrefICCFileVersion, value);
        settings.version4 = value == 1;
        value = 0;
        access->GetPrefsVal_(kPrefCAMMode, value);
        settings.xyzScaling = value == 1;
        access->GetStringVal_(kTextSensorSerial, settings.sensorSerial);
    }
    return lutrix::BuildDisplayProfile(display, settings);
}

// Writes a built profile into the user's profile folder under name (an earlier profile of that name kept, see
// KeepEarlierProfile) and, with setSysProfile, makes it the display's profile.
int64_t InstallProfile(Lutrix& display, const QString& name, const QByteArray& bytes, const EngineProfileData& data,
                       bool setSysProfile) {
    const QString folder = colormgmt::EnsureUserProfileFolder();
    if (folder.isEmpty()) {
        lutrix::ReportStrError(kTextNoColorFolder, lutrix::kErrorNoProfileFolder, kPlace);
        return lutrix::kErrorNoProfileFolder;
    }
    const QString path = folder + QLatin1Char('/') + lutrix::ProfileFileName(name);
    if (const int64_t code = KeepEarlierProfile(path, data, display.mKeptEarlierProfile); code != lutrix::kSuccess)
        return code;
    if (const int64_t code = WriteWhole(path, bytes); code != lutrix::kSuccess)
        return code;

    if (setSysProfile && !colormgmt::UseProfile(display.GetMonitorHandle(), path)) {
        lutrix::ReportStrError(kTextAssociateFailed, lutrix::kErrorAssignProfile, kPlace);
        return lutrix::kErrorAssignProfile;
    }
    return lutrix::kSuccess;
}

int64_t SaveProfile(const std::shared_ptr<Lutrix>& display, const QString& name, std::optional<QString> qv02,
                    bool setSysProfile) {
    if (!display)
        return lutrix::kErrorNoObject;
    display->mKeptEarlierProfile.clear();
    const lutrix::BuiltProfile built = BuildProfile(*display, name, std::move(qv02));
    if (built.code != lutrix::kSuccess)
        return built.code;
    return InstallProfile(*display, name, built.bytes, built.engineData, setSysProfile);
}

// The text of a profile's description tag, as the profile writer writes it (a textDescriptionType of ICC 2 or a
// multiLocalizedUnicodeType of ICC 4); empty when it has none.
QString ProfileDescription(const QByteArray& bytes) {
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!profile)
        return {};
    QString text;
    if (const cmsUInt32Number size =
            cmsGetProfileInfo(profile, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, nullptr, 0);
        size > sizeof(wchar_t)) {
        std::wstring wide(size / sizeof(wchar_t), L'\0');
        cmsGetProfileInfo(profile, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, wide.data(), size);
        text = QString::fromWCharArray(wide.c_str());
    }
    cmsCloseProfile(profile);
    return text;
}

} // namespace

void Lutrix::GetProfileSensorSN(QString& serial) const { serial = GetProfileSensorSN(); }

QString Lutrix::GetProfileSensorSN() const {
    const std::optional<EngineProfileData> data = AssignedProfileData(*this);
    return data ? data->sensorSerial : QString();
}

QString Lutrix::GetProfileMonitorName() const {
    const std::optional<EngineProfileData> data = AssignedProfileData(*this);
    return data ? data->monitorName : QString();
}

uint32_t Lutrix::GetRawTimeStamp(int64_t) const {
    const std::optional<EngineProfileData> data = AssignedProfileData(*this);
    return data ? data->rawTimeStamp : 0;
}

bool Lutrix::RestoreStoredCalibration() { return HasBeenCalibrated() != 1 && TakeStoredCalibration(); }

bool Lutrix::TakeStoredCalibration() {
    QString path;
    GetProfilePath(path);
    const std::optional<EngineProfileData> data = path.isEmpty() ? std::nullopt : ReadEngineProfileData(path);
    if (!data || data->correction[0].empty())
        return false;
    // The stored name is the display's name and its position then; the position may have changed since.
    QString name;
    GetMonitorName(name);
    if (data->monitorName.section(QLatin1Char('-'), 0, -2) != name)
        return false;
    // The correction is the table the profile loads (what the start shows), else the one stored beside it.
    std::array<std::vector<double>, 3> correction = data->correction;
    colormgmt::VideoCardGamma vcgt;
    const auto usable = [](const std::vector<double>& table) {
        return table.size() >= 2 && std::all_of(table.begin(), table.end(),
                                                [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; });
    };
    if (colormgmt::ReadVcgtFromFile(path, vcgt) == colormgmt::VcgtStatus::Ok && usable(vcgt.red) &&
        usable(vcgt.green) && usable(vcgt.blue))
        correction = {std::move(vcgt.red), std::move(vcgt.green), std::move(vcgt.blue)};
    mReadings = data->readings;
    mTarget = data->target;
    mTarget.changed = false;
    mCalibration = {};
    mCalibration.correction = std::move(correction);
    mCalibration.channelResponse = data->channelResponse;
    mCalibration.rawTimeStamp = data->rawTimeStamp;
    mCalibration.calibrated =
        mReadings.rampTime != 0 ? QDateTime::fromSecsSinceEpoch(mReadings.rampTime) : QFileInfo(path).lastModified();
    mCalibration.calibratedToTargetTemp = mTarget.kelvin != -1;
    mCalibration.validated = !mReadings.rampCorrectedGray.empty();
    if (data->hasModes) {
        mLuminanceMode = data->luminanceMode;
        mGrayBalanced = data->grayBalanced;
        mAmbientLight = data->ambientLight;
    } else {
        // The first tag format kept no modes: a luminance target of its own means one was aimed at.
        mLuminanceMode = GetTargetWhiteLuminance() > 0.0 ? 1 : 0;
    }
    return true;
}

// singlePointGamma is a caller's hint whose meaning the callers leave to this engine: the tone curves always come
// from the measured gray response (or the target), so it changes nothing.
int64_t SaveProfileToDisk(const std::shared_ptr<Lutrix>& display, const QString& name, const QString& QV02String,
                          int64_t, bool setSysProfile) {
    return SaveProfile(display, name, QV02String.isEmpty() ? std::nullopt : std::optional<QString>(QV02String),
                       setSysProfile);
}

int64_t SaveProfileToDisk(const std::shared_ptr<Lutrix>& display, const QString& name, int64_t, bool setSysProfile) {
    return SaveProfile(display, name, std::nullopt, setSysProfile);
}

int64_t BuildProfileBytes(const std::shared_ptr<Lutrix>& display, const QString& name, const QString& QV02String,
                          QByteArray& bytes) {
    if (!display)
        return lutrix::kErrorNoObject;
    lutrix::BuiltProfile built =
        BuildProfile(*display, name, QV02String.isEmpty() ? std::nullopt : std::optional<QString>(QV02String));
    if (built.code == lutrix::kSuccess)
        bytes = std::move(built.bytes);
    return built.code;
}

int64_t InstallProfileFile(const std::shared_ptr<Lutrix>& display, const QString& path) {
    if (!display)
        return lutrix::kErrorNoObject;
    display->mKeptEarlierProfile.clear();
    const std::optional<QByteArray> bytes = colormgmt::ReadProfileFile(path);
    const std::optional<EngineProfileData> data = ReadEngineProfileData(path);
    const QString name = bytes ? ProfileDescription(*bytes) : QString();
    if (!bytes || !data || !lutrix::IsValidProfileName(name))
        return lutrix::kErrorProfileBuild;
    return InstallProfile(*display, name, *bytes, *data, true);
}
