#include "calibrator/measure/CalibrateGBL_ARLS.h"

#include "calibrator/core/Utils.h"
#include "calibrator/measure/RecipeLists.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/icc/ICCSupport.h"
#include "common/records/DisplayInfo.h"
#include "common/records/RecordFileName.h"
#include "common/records/RecordServices.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/DisplayProfile.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The black is read again (21) right before the ramps that the correction is computed from: the luminance phases
// move the display's controls, and with them its black. Each profile save follows a white reading (19) through
// that level's final correction: the profile describes the white its level shows, and the next level's white-point
// loop starts from the white on screen.
const std::vector<Enums::eCS> kPrefix = {0,   17, 54, 56, 7,  10, 19,  21,  98, 20, 22, 23, 24,
                                         112, 58, 19, 84, 77, 84, 113, 101, 83, 84, 78, 74, 33};
const std::vector<Enums::eCS> kFull = {7,   21,  26,  27, 28,  25,  102, 111, 21, 25,  67, 107, 7,
                                       19,  104, 108, 19, 116, 114, 84,  78,  74, 56,  25, 102, 19,
                                       117, 115, 84,  78, 74,  56,  25,  102, 19, 118, 18, 29,  33};
const std::vector<Enums::eCS> kFast = {7,  21, 25, 103, 111, 21,  25,  67, 107, 7,  19, 104, 108, 19, 116, 114, 84, 78,
                                       74, 56, 25, 103, 19,  117, 115, 84, 78,  74, 56, 25,  103, 19, 118, 18,  29, 33};

} // namespace

void CalibrateGBL_ARLS::AimAtLevel(Lutrix& gamma, double luminance) {
    const double before = gamma.GetTargetWhiteLuminance();
    gamma.SetTargetFileWhiteLuminance(luminance);
    // A level's luminance makes another target than the one named: its profile stores it untitled, as a changed
    // target is, so that a name never tells of a luminance the profile does not hold.
    if (gamma.GetTargetWhiteLuminance() != before)
        gamma.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
}

void CalibrateGBL_ARLS::InitTaskList(int64_t /*runMode*/) {
    const bool full = VediRezGB();
    SetTaskList(RecipeLists::Compose(kPrefix, full ? kFull : kFast));
}

int64_t CalibrateGBL_ARLS::Dispatch(int64_t& done) {
    done = 0;
    Lutrix& gamma = RunDisplay();
    switch (mTask) {
    case kTargetHigh:
        AimAtLevel(gamma, kRecommendedWhite[2]);
        break;
    case kTargetMedium:
        AimAtLevel(gamma, kRecommendedWhite[1]);
        break;
    case kTargetLow:
        AimAtLevel(gamma, kRecommendedWhite[0]);
        break;
    case kSaveHigh:
    case kSaveMedium:
    case kSaveLow: {
        // A level without its profile would leave room-light switching without it: the run fails.
        const QString suffix = mTask == kSaveHigh     ? QStringLiteral("_high")
                               : mTask == kSaveMedium ? QStringLiteral("_med")
                                                      : QStringLiteral("_low");
        const uint32_t display = gamma.GetMonitorHandle();
        if (!mAssignedBefore)
            mAssignedBefore = colormgmt::AssignedProfilePath(display);
        if (const int64_t code = SaveProfile(suffix); code != 0) {
            // The failed run leaves the display's profile as it was before: no level saved earlier stays in use.
            if (colormgmt::AssignedProfilePath(display) != *mAssignedBefore) {
                if (mAssignedBefore->isEmpty())
                    colormgmt::ClearAssignment(display);
                else
                    colormgmt::UseProfile(display, *mAssignedBefore);
            }
            return code;
        }
        break;
    }
    default:
        // 102 and 103 are the gray-balanced downloads, every download keeping its own history record.
        return CoreGrayBalanced::Dispatch(done);
    }
    Advance();
    return 0;
}

QString CalibrateGBL_ARLS::ProfileBaseName(const QString& userName, const QString& displayName) {
    const auto clean = [](const QString& name) {
        QString cleaned = RecordFileName::Clean(name, kMaxBaseNameBytes);
        cleaned.removeIf([](QChar c) {
            return c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
        });
        qsizetype lead = 0;
        while (lead < cleaned.size() && (cleaned[lead] == QLatin1Char('.') || cleaned[lead].isSpace()))
            ++lead;
        return cleaned.mid(lead).trimmed();
    };
    for (const QString& name : {userName, displayName})
        if (const QString cleaned = clean(name); !cleaned.isEmpty())
            return cleaned;
    return QStringLiteral("Display");
}

int64_t CalibrateGBL_ARLS::SaveProfile(const QString& suffix) {
    Lutrix& gamma = RunDisplay();
    const QString now = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The three profiles must share one name before their endings, or room-light switching cannot find them as
    // siblings: the name is taken once, after a display seen for the first time has got its record (and with it
    // the user's display name).
    if (!mProfileBaseName) {
        if (gamma.mDI_Index == -1)
            UpdateRecordAfterRun(&gamma);
        mProfileBaseName = ProfileBaseName(DisplayInfo::GetValue(&gamma, QStringLiteral("DisplayNameUser"), QString()),
                                           RecordServices::MonitorName(gamma.GetMonitorHandle()));
    }
    const QString name = *mProfileBaseName + suffix;
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The profile describes this level: the white read through its correction and the black of the pass (the
    // levels differ in their LUTs' tops only, so the black read before the ramps holds for each of them). Without
    // a usable reading the object keeps the corrected readings it has.
    if (!IsBadReading(mWhitePoint) && mWhitePoint.Y > 0.0)
        gamma.SetCorrectedWhite(mWhitePoint);
    if (!IsBadReading(mBlackPoint))
        gamma.SetCorrectedBlack(mBlackPoint); // a black of no light is a reading too
    // The uncorrected primaries and white travel with each profile as its private text tag.
    const QString uncorrected = QString::fromUtf8(ICCSupport::QV02_Write1(gamma).mid(8));
    // The profile writer only reads through its pointer; the run's binder keeps the display alive.
    const std::shared_ptr<Lutrix> borrowed(std::shared_ptr<Lutrix>(), &gamma);
    const int64_t code = SaveProfileToDisk(borrowed, name, uncorrected, 1, true);
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
    if (code != 0) {
        ReportFailure(ReportedFailure(RunReport::ProfileSaveFailed, code));
        // The usage report tells of failed saves too.
        ShareInfoLocal::SendUsageReport(&gamma);
        return code;
    }
    DisplayInfo::SetValue(&gamma, QStringLiteral("LastCalibrated"), now);
    DisplayInfo::SetValue(&gamma, QStringLiteral("LastVerilo"), now);
    if (Globals::gVediRezibration) {
        Globals::gVediRezibration = false;
        DisplayInfo::SetValue(&gamma, QStringLiteral("LastVediREZ"), now);
    }
    DisplayInfo::UpdateRecord(&gamma);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &gamma);
    ShareInfoLocal::SendUsageReport(&gamma);
    return 0;
}
