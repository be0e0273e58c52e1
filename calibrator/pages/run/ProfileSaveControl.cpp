#include "calibrator/pages/run/ProfileSaveControl.h"

#include "calibrator/core/Utils.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/SaveNameField.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/AppSiblingUtility.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/icc/ICCSupport.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QEvent>
#include <QGuiApplication>

namespace {
// The program's usage report, unless a test puts another sender in place.
ProfileSaveControl::UsageReportSender gUsageReport = [](Lutrix& display) { ShareInfoLocal::SendUsageReport(&display); };

// A tuning saved in the display's profile, read before a new calibration's profile replaces it and put into the
// new profile once that is installed, so that the tuning survives the new calibration.
class TuningCarryOver {
public:
    // Reads the display's tuning, if its profile has one.
    explicit TuningCarryOver(Lutrix& display) {
        if (!VireoTune::Active(display))
            return;
        TuneStatus read = mModel.InitFromVideo(display);
        if (read.ok() && !mModel.TuneValuesLoad(display, mSliders, mAdjustments))
            read = TuneStatus::Failure(TuneStatus::Code::RecordUndecodable,
                                       QStringLiteral("The tuning of the display's former profile cannot be read."));
        mPending = read.ok();
        mFailure = read;
    }

    // After the new profile is installed: the tuning applied to the new calibration, its LUT stored as vcgt (the
    // new profile's own vcgt kept as the untuned backup) and the record written. Neutral values move nothing, so
    // the new calibration's vcgt stays as written and only the record follows. A step that fails stops the rest
    // and leaves the new profile untuned, with the LUT loaded from it.
    TuneStatus Apply(Lutrix& display) {
        if (!mPending)
            return mFailure;
        mPending = false;
        const bool moves = !VireoTune::IsNeutral(mAdjustments);
        TuneStatus status = mModel.InitFromProfile(display);
        if (status.ok() && moves)
            status = mModel.AdjustLUT(display, mAdjustments);
        if (!status.ok()) {
            display.LoadLUTFromProfile();
            return status;
        }
        if (moves)
            status = mModel.UpdateMonitorProfileVCGT(display);
        if (status.ok())
            status = mModel.TuneValuesSave(display, mSliders, mAdjustments);
        if (!status.ok()) {
            if (const TuneStatus removed = VireoTune::Remove(display); !removed.ok())
                status.message += QLatin1Char(' ') + removed.message;
        }
        return status;
    }

private:
    VireoTune mModel;
    std::vector<int64_t> mSliders = VireoTune::DefaultSliderValues();
    std::vector<double> mAdjustments = VireoTune::NeutralAdjustments();
    bool mPending = false;
    TuneStatus mFailure;
};

// The profile's private text of the uncorrected readings: the XML with its closing NUL, without the tag's type
// signature and reserved bytes.
QString UncorrectedTagText(Lutrix& display) { return QString::fromUtf8(ICCSupport::QV02_Write1(display).mid(8)); }

} // namespace

ProfileSaveControl::ProfileSaveControl(const PageContext& context, QWidget* parent)
    : QWidget(parent), mContext(context) {
    setObjectName(QStringLiteral("ProfileSaveControl1"));
    SaveNameField::CreateControls(this, 155, m_ProfileName, SaveButton);
    setFocusPolicy(Qt::NoFocus);
    connect(SaveButton, &QPushButton::clicked, this, &ProfileSaveControl::OnSaveButton);
    connect(m_ProfileName, &QLineEdit::textChanged, this, &ProfileSaveControl::m_ProfileName_TextChange);
}

ProfileSaveControl::UsageReportSender ProfileSaveControl::SetUsageReportSender(UsageReportSender sender) {
    std::swap(gUsageReport, sender);
    return sender;
}

void ProfileSaveControl::changeEvent(QEvent* event) {
    // The window holding the control became active: the Save button follows the control's own state.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SaveButton->setEnabled(isEnabled());
    QWidget::changeEvent(event);
}

void ProfileSaveControl::m_ProfileName_TextChange() {
    SaveNameField::FilterField(m_ProfileName, SaveNameField::ProfileNameCharacters(), false);
}

QString ProfileSaveControl::DefaultName(const Lutrix* display) {
    const WizardServices& services = WizardServices::Current();
    const bool askedName = services.isOneClickCalibration() && services.oneClickPromptForName();
    QString name = DisplayInfo::GetValue(
        display, askedName ? QStringLiteral("ProfileName") : QStringLiteral("DisplayNameUser"), QString());
    Utils::ValidateFileName(name);
    if (name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void ProfileSaveControl::OnSetActive() {
    SaveButton->setEnabled(isEnabled());
    const QString name = DefaultName(mContext.Display().get());
    if (!CAL_ProfileName::IsProfileSaved(mContext.Display()->GetMonitorHandle()))
        m_ProfileName->setText(name);
    if (isEnabled())
        m_ProfileName->setFocus();
}

bool ProfileSaveControl::OnKillActive() {
    if (AppDialog* main = PageControls::MainWindow(this))
        main->NextButton()->setEnabled(true);
    return true;
}

void ProfileSaveControl::OnSaveButton() {
    const QString now = framework::Now().toString(QLatin1String(TGT_VeriloSummary::kSqlDateTime));

    // Only single-byte characters can stand in a profile name.
    const QString typed = m_ProfileName->text();
    QString singleByte;
    for (const QChar c : typed)
        if (c.unicode() <= 127)
            singleByte.append(c);
    if (singleByte.size() != typed.size()) {
        App::DoAlert(singleByte.isEmpty() ? Kestra_21_Strings::kErrBadProfileNameChars2()
                                          : Kestra_21_Strings::kErrBadProfileNameChars1(),
                     false, false, true);
        m_ProfileName->setText(singleByte);
    }
    const QString name = SaveNameField::TakeName(m_ProfileName, singleByte);
    if (name.isEmpty())
        return;

    Lutrix& display = *mContext.Display();
    TuningCarryOver tuning(display);
    const int64_t rc = SaveProfile(name);
    if (rc != 0) {
        Utils::DisplayStrError(Tolva3_10_Strings::IDS_ErrProfileCreation(), rc, QStringLiteral("ProfileSaveControl"),
                               QStringLiteral("SaveProfile"), false);
        return;
    }
    // The profile is saved either way; a tuning that could not follow it is only reported.
    if (const TuneStatus carried = tuning.Apply(display); !carried.ok())
        Utils::DisplayStrError(QStringLiteral("The display's tuning could not be carried over to the new profile. ") +
                                   carried.message,
                               0, QStringLiteral("ProfileSaveControl"), QStringLiteral("TuningCarryOver"), false);

    if (display.GetMonitorType() != lutrix::MonitorType::Projector)
        App::DoUpdateUtilityInfoFile();
    // A display seen for the first time gets its record before the dates go into it.
    CoreSample::UpdateRecordAfterRun(&display);
    DisplayInfo::SetValue(&display, QStringLiteral("LastCalibrated"), now);
    DisplayInfo::SetValue(&display, QStringLiteral("LastVerilo"), now);
    if (Globals::gVediRezibration) {
        Globals::gVediRezibration = false;
        DisplayInfo::SetValue(&display, QStringLiteral("CalibrationMode"), QStringLiteral("VediREZ"));
        DisplayInfo::SetValue(&display, QStringLiteral("LastVediREZ"), now);
    }
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &display);
    if (gUsageReport && Globals::SharingAllowed())
        gUsageReport(display);
    emit OnSave();
}

int64_t ProfileSaveControl::SaveProfile(const QString& name) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Lutrix& display = *mContext.Display();
    const QString text = UncorrectedTagText(display);
    const double gamma = display.GetTargetGamma();
    const int64_t singlePointGamma = gamma != -1 && gamma != 0 ? 1 : 0;
    const int64_t rc = SaveProfileToDisk(mContext.Display(), name, text, singlePointGamma, true);
    App::AllowEventsFor(0);
    QGuiApplication::restoreOverrideCursor();
    return rc;
}

QString ProfileSaveControl::NameToKeep() const {
    QString typed = m_ProfileName->text();
    typed.removeIf([](QChar c) { return c.unicode() > 127; });
    QString name = AppRB_Access::CleanProfileName(typed);
    if (name.isEmpty())
        name = AppRB_Access::CleanProfileName(DefaultName(mContext.Display().get()));
    if (name.isEmpty()) {
        QString display;
        mContext.Display()->GetMonitorName(display);
        Utils::ValidateFileName(display);
        display.removeIf([](QChar c) { return c.unicode() > 127; });
        name = AppRB_Access::CleanProfileName(display);
    }
    return name.isEmpty() ? QStringLiteral("Display") : name;
}

int64_t ProfileSaveControl::ProfileBytes(const QString& name, QByteArray& bytes) const {
    return BuildProfileBytes(mContext.Display(), name, UncorrectedTagText(*mContext.Display()), bytes);
}
