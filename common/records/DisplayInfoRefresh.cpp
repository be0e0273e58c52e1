#include "common/records/DisplayInfo.h"
#include "common/records/DisplayInfoTable.h"

#include "common/records/MonitorList.h"
#include "common/records/RecordFileName.h"
#include "common/records/RecordServices.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDateTime>

namespace DisplayInfo {

namespace {
const QString kCompany = QStringLiteral("Corvane");

// The fields of the target the display is calibrated for and of the room light it was last given.
QString TargetText(const Lutrix& gamma) { return RecordServices::TargetName(gamma); }

QString AmbientText(const Lutrix& gamma) {
    XYZColor ambient;
    gamma.GetAmbientLight(ambient);
    return QString::number(ambient.Y, 'f', 4);
}

QString KindOf(const std::exception& error) {
    if (const auto* runtime = dynamic_cast<const framework::RuntimeException*>(&error))
        return runtime->ClassName();
    return QStringLiteral("UnknownException");
}
} // namespace

void UpdateRecord(Lutrix* gamma) {
    if (!gamma)
        throw framework::NilObjectException(QStringLiteral("DisplayInfo.UpdateRecord: no display"));
    const QDateTime now = QDateTime::currentDateTime();
    const auto number = [](int64_t value) { return QString::number(value); };

    if (!RecordOf(gamma)) {
        const int64_t slot = detail::AddRecord(std::make_unique<DisplayRecord>());
        if (slot < 0) {
            // Every slot is in use: the display goes on without a record rather than stopping the program.
            gamma->mDI_Index = -1;
            framework::ShowMessageBox(
                QStringLiteral("DisplayInfo.UpdateRecord - numRecords >= kRecordSlots: the display has no record"));
            return;
        }
        gamma->mDI_Index = slot;
        SetValue(gamma, QStringLiteral("FirstCal"), QStringLiteral("1"));
        SetValue(gamma, QStringLiteral("Gamut"), QStringLiteral("-1"));
        SetValue(gamma, QStringLiteral("Backlight"), QStringLiteral("-1"));
        gamma->SetMonitorType(lutrix::MonitorType::None);
    }

    int step = 3;
    try {
        // Files hold one form of date and time whatever the writer's locale.
        const QString moment = l10n::FileDateTime(now);
        SetValue(gamma, QStringLiteral("Version"), QStringLiteral("1"));
        step = 4;
        SetValue(gamma, QStringLiteral("DateCreated"), moment.section(QLatin1Char('T'), 0, 0));
        step = 5;
        SetValue(gamma, QStringLiteral("TimeCreated"), moment.section(QLatin1Char('T'), 1));
        step = 6;
        QString computer = RecordServices::ComputerName();
        RecordFileName::ValidateFileName(computer);
        SetValue(gamma, QStringLiteral("ComputerName"), computer);
        step = 7;
        const QString displayName = RecordServices::MonitorName(gamma->GetMonitorHandle());
        // The user's name follows the display's name unless the user gave one: a name that is empty or the
        // display's earlier name (any case) was filled in here, never typed.
        const QString earlierName = GetValue(gamma, QStringLiteral("DisplayName"), QString());
        const QString userName = GetValue(gamma, QStringLiteral("DisplayNameUser"), QString());
        SetValue(gamma, QStringLiteral("DisplayName"), displayName);
        if (userName.isEmpty() || userName.compare(earlierName, Qt::CaseInsensitive) == 0)
            SetValue(gamma, QStringLiteral("DisplayNameUser"), displayName);
        step = 8;
        SetValue(gamma, QStringLiteral("DisplayType"), number(gamma->mDisplayType));
        step = 9;
        SetValue(gamma, QStringLiteral("DisplayTechnology"), number(gamma->mDisplayTechnology));
        step = 10;
        SetValue(gamma, QStringLiteral("BacklightTechnology"), number(gamma->mBacklightTechnology));
        step = 11;
        SetValue(gamma, QStringLiteral("UseThisDisplay"), number(gamma->mCalibrateThisDisplay));
        step = 12;
        SetValue(gamma, QStringLiteral("CertifyThisDisplay"), number(gamma->mCertifyThisDisplay));
        step = 13;
        // The target and room light the display was calibrated for: a completed run stores them
        // (UpdateTargetFields). Until its first calibration the record follows the target the display is given.
        const bool firstTarget = !RecordOf(gamma)->Has(QStringLiteral("CertificationTarget")) ||
                                 GetValue(gamma, QStringLiteral("FirstCal"), QString()) == QStringLiteral("1");
        if (firstTarget)
            SetValue(gamma, QStringLiteral("CertificationTarget"), TargetText(*gamma));
        step = 15;
        QString profileName, extension;
        gamma->GetProfileName(profileName, extension);
        const QString profile = profileName + extension;
        SetValue(gamma, QStringLiteral("ProfileName"), profile.isEmpty() ? QStringLiteral("unknown") : profile);
        step = 16;
        if (firstTarget || !RecordOf(gamma)->Has(QStringLiteral("AmbientEnvironment")))
            SetValue(gamma, QStringLiteral("AmbientEnvironment"), AmbientText(*gamma));
        step = 17;
        int64_t top = 0, left = 0, width = 0, height = 0, depth = 0;
        gamma->GetMonitorBounds(top, left, width, height, depth);
        SetValue(gamma, QStringLiteral("ResolutionHorizontal"), number(width));
        SetValue(gamma, QStringLiteral("ResolutionVertical"), number(height));
        SetValue(gamma, QStringLiteral("DesktopLocationTop"), number(top));
        SetValue(gamma, QStringLiteral("DesktopLocationLeft"), number(left));
        SetValue(gamma, QStringLiteral("ColorDepth"), number(depth));
        step = 18;
        SetValue(gamma, QStringLiteral("HasBrightness"), number(gamma->mHasBrightness));
        SetValue(gamma, QStringLiteral("HasContrast"), number(gamma->mHasContrast));
        SetValue(gamma, QStringLiteral("HasBacklight"), number(gamma->mHasBacklight));
        step = 19;
        SetValue(gamma, QStringLiteral("HasKelvinPresets"), number(gamma->mHasKelvinPresets));
        SetValue(gamma, QStringLiteral("HasKelvinSlider"), number(gamma->mHasKelvinSlider));
        SetValue(gamma, QStringLiteral("HasRGBSliders"), number(gamma->mHasRGBSliders));
        step = 20;
        SetValue(gamma, QStringLiteral("MacID"), display::DisplayServices::MachineModel());
        QString uuid;
        gamma->GetDeviceUUIDString(uuid);
        SetValue(gamma, QStringLiteral("UUID"), uuid);
        step = 21;
        QString vendor, product;
        const int64_t found = MonitorList::GetMonitorVIDPID(gamma->GetMonitorHandle(), vendor, product);
        if (found == 0) {
            SetValue(gamma, QStringLiteral("VID"), vendor);
            SetValue(gamma, QStringLiteral("PID"), product);
        } else {
            RecordServices::DisplayError(QStringLiteral("GetMonitorVIDPID failed"), found,
                                         QStringLiteral("DisplayInfo"), QStringLiteral("UpdateRecord"), false, 6);
        }
    } catch (const std::exception& error) {
        framework::ShowMessageBox(QStringLiteral("DisplayInfo.UpdateRecord\nwhat=") + KindOf(error) +
                                  QStringLiteral("\nwhere=") + QString::number(step) + QLatin1Char('\n'));
    }
}

void UpdateTargetFields(const Lutrix* gamma) {
    if (!gamma)
        throw framework::NilObjectException(QStringLiteral("DisplayInfo.UpdateTargetFields: no display"));
    SetValue(gamma, QStringLiteral("CertificationTarget"), TargetText(*gamma));
    SetValue(gamma, QStringLiteral("AmbientEnvironment"), AmbientText(*gamma));
}

void SetMakeModel(Lutrix* gamma, const QString& manufacturer, const QString& model) {
    SetValue(gamma, QStringLiteral("Manufacturer"), manufacturer);
    SetValue(gamma, QStringLiteral("Model"), model);
    const QString displayName = GetValue(gamma, QStringLiteral("DisplayName"), QString());
    const QString userName = GetValue(gamma, QStringLiteral("DisplayNameUser"), QString());
    if (userName.compare(displayName, Qt::CaseInsensitive) == 0 || userName == QStringLiteral("-1") ||
        userName == QStringLiteral("-2")) {
        QString suffix = GetSequence(displayName);
        if (!suffix.isEmpty())
            suffix.prepend(QLatin1Char('-'));
        const QString newName = !manufacturer.isEmpty() || !model.isEmpty()
                                    ? manufacturer + QLatin1Char(' ') + model + suffix
                                    : displayName;
        SetValue(gamma, QStringLiteral("DisplayNameUser"), newName);
    }
    WriteRecord(kCompany, RecordServices::ApplicationNameForPrefsFolder(), gamma);
}

} // namespace DisplayInfo
