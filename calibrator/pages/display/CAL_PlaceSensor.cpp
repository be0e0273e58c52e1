/*
 * Shows where the sensor goes, then runs the jobs of the wizard's track when the page is left.
 * OnSetActive starts the blinking guide; OnKillActive stops it and passes control to RunTrack,
 * which runs a check, a profile or a calibration and keeps the outcome in mCalStat, 1 meaning
 * done. An unfinished job keeps the page. A one-click save also keeps it once, through
 * mOneClickSaved, to show the result. Jobs may replace the display object, so it is fetched
 * through PresentDisplay again after them.
 */
#include "calibrator/pages/display/CAL_PlaceSensor.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/PresentDisplay.h"
#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/AppSiblingUtility.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/BrindleStrings2.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/ProfileCreatedControl.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/icc/ICCSupport.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "platform/framework/TickCount.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <cmath>

namespace {

const QString kCompany = QStringLiteral("Corvane");

constexpr char kPage[] = "CAL_PlaceSensor";

// Formats the moment it is given in the format FullCalibrationDue parses. The two have to stay the
// same, or a stored date would read as none and make the next run a full one.
QString SqlNow(const QDateTime& when) { return when.toString(QLatin1String(TGT_VeriloSummary::kSqlDateTime)); }

void WriteDisplayRecord(const Lutrix* display) {
    DisplayInfo::WriteRecord(kCompany, Utils::GetApplicationNameForPrefsFolder(), display);
}

void SensorDetached(const std::shared_ptr<Probex>& sensor) {
    if (sensor)
        sensor->SetAttached(0);
}

// Keeps the machine awake from the first job to the last, however the forward step ends.
class StayingAwake {
public:
    StayingAwake() : mHandle(StayAwake()) {}
    ~StayingAwake() { GoBackToSleep(mHandle); }
    // A copy would release the same handle a second time.
    StayingAwake(const StayingAwake&) = delete;
    StayingAwake& operator=(const StayingAwake&) = delete;

private:
    uint64_t mHandle;
};

// A hint shown 250 ms after the page is entered, unless its don't-show-again box was ticked.
void QueueHint(const QString& message, const QString& key, uint32_t displayId) {
    OKCancelDialog::DoTimer(message, false, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true, key, 1,
                            displayId, 1);
}

// The whites the displays chosen for matching other than display show through the corrections their matching left
// (Lutrix::RefinedWhite), in display-list order.
std::vector<XYZColor> OthersMatchedWhites(const std::shared_ptr<LutrixTracker>& list, const Lutrix& display) {
    std::vector<XYZColor> whites;
    if (!list)
        return whites;
    for (int64_t i = 0; i < list->GetCount(); ++i) {
        const std::shared_ptr<Lutrix> other = list->GetGammaObject(i);
        // The index i serves both the list and the chosen flags. Displays without a refined white
        // add nothing, so the result can be shorter than the number chosen.
        if (!other || other.get() == &display || !PageState::TGT_Consona::IsChosen(i))
            continue;
        if (const std::optional<XYZColor> white = other->RefinedWhite())
            whites.push_back(*white);
    }
    return whites;
}

} // namespace

CAL_PlaceSensor::CAL_PlaceSensor(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("CAL_PlaceSensor"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CreateControls();
    // ShowPlacement moves the projector canvas here: it is built at (240, 800) and takes over this
    // canvas's place at (240, 182).
    mPlaceVireoCanvasLeft = PlaceVireoCanvas->x();
    mPlaceVireoCanvasTop = PlaceVireoCanvas->y();
}

CAL_PlaceSensor::~CAL_PlaceSensor() = default;

void CAL_PlaceSensor::CreateControls() {
    using namespace PageControls;
    ScreenTitle =
        Label(this, this, "ScreenTitle", {174, 81, 798, 28}, Tolva3_10_Strings::IDS_STAT_C(), 20, kTitleColor, false);
    PlaceVireoCanvas = new PageCanvas(this);
    Name(PlaceVireoCanvas, "PlaceVireoCanvas");
    Place(PlaceVireoCanvas, this, {240, 182, 500, 427});
    Message = Label(PlaceVireoCanvas, this, "Message", {358, 366, 264, 50}, Tolva3_10_Strings::IDS_Place_Sensor_Here(),
                    16, kTitleColor, true);
    Message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    BeforeYouBegin = Label(this, this, "BeforeYouBegin", {182, 135, 790, 24}, Tolva3_10_Strings::IDS_Place_Sensor(), 16,
                           kTitleColor, true);
    m_DisplayTech = Label(this, this, "m_DisplayTech", {631, 589, 352, 20}, QString(), 14, kDescriptionColor, false);
    m_DisplayTech->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceProjectorCanvas = new PageCanvas(this);
    Name(PlaceProjectorCanvas, "PlaceProjectorCanvas");
    Place(PlaceProjectorCanvas, this, {240, 800, 500, 427});
    PlaceProjectorCanvas->SetPicture(QStringLiteral("ProjectorPlaceSensor"));
    PlaceProjectorCanvas->setVisible(false);
    Message1 = Label(this, this, "Message1", {675, 535, 264, 55}, Tolva3_10_Strings::IDS_Click_Next_Calibrate(), 14,
                     kTitleColor, true);
    Message1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void CAL_PlaceSensor::OnSetActive() {
    WizardPage::OnSetActive();
    const Lutrix& display = PresentDisplay(Display(), kPage);
    const uint32_t handle = display.GetMonitorHandle();
    if (QWidget* main = PageControls::MainWindow(this))
        Utils::PositionWindowOnThisDevice(main, handle, Utils::ePlacement::MainWindow);
    // Both names have to be set before ShowPlacement, which starts the timer that alternates
    // between them.
    mPlaceSensor = QStringLiteral("TamsinOutline");
    mPlaceSensorArrows = QStringLiteral("TamsinOutlineWithArrows");
    if (WizardServices::Current().isOneClickCalibration())
        Globals::gVediRezibration = true; // a one-click calibration is always a full one
    // The page may be entered again after a one-click save, so the saved state and the sentence
    // ShowOneClickSaved wrote are undone.
    mOneClickSaved = false;
    PageControls::SetText(BeforeYouBegin, Tolva3_10_Strings::IDS_Place_Sensor());
    ShowPlacement();
    if (display.GetMonitorType() == lutrix::MonitorType::Projector) {
        InteractiveHelp::DisplayControlHelp(fHelpFileName, QStringLiteral("PlaceProjectorCanvas"));
        return;
    }
    if (WizardSheet::mTrack == eTrack::Matching)
        QueueHint(BrindleStrings2::IDS_CAL_PlaceSensor2(), QStringLiteral("dontShowAgain_ConsonaCalibrateAll"), handle);
    // The two hints are independent: a matching run with measured luminance queues both. A
    // projector has left the method before either.
    if (WizardSheet::mTrack != eTrack::CalibrationCheck && (display.mLuminanceMode == lutrix::LuminanceMode::Measured ||
                                                            display.mAmbientLight == lutrix::AmbientLight::Switching))
        QueueHint(Tolva3_10_WizardStringsCHANGED::IDS_CAL_PlaceSensor1(),
                  QStringLiteral("dontShowAgain_WaitToAdjustBrightness"), handle);
}

void CAL_PlaceSensor::ShowPlacement() {
    Message1->setVisible(true);
    m_DisplayTech->setVisible(false);
    // Only the canvas for a sensor placed on a screen blinks; a projector gets a still picture and
    // no timer is started, which is why StopBlinking has to cope with none.
    if (PresentDisplay(Display(), kPage).GetMonitorType() != lutrix::MonitorType::Projector) {
        Message->setVisible(true);
        PlaceVireoCanvas->setVisible(true);
        PlaceProjectorCanvas->setVisible(false);
        PlaceVireoCanvas->SetPicture(mPlaceSensor);
        StartBlinking(kBlinkDuration, kBlinkPeriod);
        return;
    }
    Message->setVisible(false);
    PlaceProjectorCanvas->SetPicture(QStringLiteral("ProjectorPlaceSensor"));
    PlaceVireoCanvas->setVisible(false);
    PlaceProjectorCanvas->move(int(mPlaceVireoCanvasLeft), int(mPlaceVireoCanvasTop));
    PlaceProjectorCanvas->setVisible(true);
}

void CAL_PlaceSensor::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    // OnKillActive stops the blinking too; the second call finds no timer and returns.
    if (button == Enums::ButtonClickType::Next || button == Enums::ButtonClickType::Back)
        StopBlinking();
}

void CAL_PlaceSensor::StartBlinking(int64_t duration, int64_t period) {
    mLastState = 0;
    mBlinkCount = 0;
    // A restart drops the old timer, so that two do not tick side by side.
    delete mTimer;
    mTimer = new QTimer(this);
    mTimer->setInterval(int(period));
    connect(mTimer, &QTimer::timeout, this, &CAL_PlaceSensor::PerformAction);
    mTimer->start();
    // Milliseconds become ticks of a sixtieth of a second: 5000 ms give 300. Dividing as double
    // keeps the fraction until the cast, so 250 ms give 15, not 0.
    mFinishBlinking = Utils::TickCount() + int64_t(double(duration) / 1000.0 * 60.0);
}

void CAL_PlaceSensor::StopBlinking() {
    if (!mTimer)
        return;
    mTimer->stop();
    // OnTimer reaches this from the timer's own timeout signal, where deleting it at once would
    // destroy the sender in mid-call.
    mTimer->deleteLater();
    mTimer = nullptr;
    // The guide comes to rest on the picture with arrows, whichever one the last tick showed.
    PlaceVireoCanvas->SetPicture(mPlaceSensorArrows);
    PlaceProjectorCanvas->SetPicture(QStringLiteral("ProjectorPlaceSensor"));
}

void CAL_PlaceSensor::PerformAction() { OnTimer(); }

void CAL_PlaceSensor::OnTimer() {
    try {
        // The count is tested before it goes up, so a limit of 4 lets five changes through; the
        // time limit can end the blinking sooner. The first tick shows the arrows, as
        // StartBlinking sets the state to 0.
        if (mFinishBlinking < Utils::TickCount() || mBlinkCount > kBlinkChanges) {
            StopBlinking();
        } else {
            ++mBlinkCount;
            mLastState = mLastState == 0 ? 1 : 0;
            const QString& picture = mLastState == 1 ? mPlaceSensorArrows : mPlaceSensor;
            if (PlaceVireoCanvas && !picture.isEmpty())
                PlaceVireoCanvas->SetPicture(picture);
        }
        Message1->update();
        m_DisplayTech->update();
    } catch (...) {
        // A tick's failure only costs that picture change; the guide goes on.
    }
}

bool CAL_PlaceSensor::FullCalibrationDue(const QString& lastVediREZ, const QString& certifyDays, const QDateTime& now) {
    if (lastVediREZ.isEmpty())
        return true;
    const QDateTime last = QDateTime::fromString(lastVediREZ, QLatin1String(TGT_VeriloSummary::kSqlDateTime));
    if (!last.isValid())
        return true; // a date that cannot be read counts as none
    bool ok = false;
    // An empty or unreadable preference, or 0, falls back to the default number of days.
    int64_t days = certifyDays.trimmed().toLongLong(&ok);
    if (!ok || days == 0)
        days = kCertifyDaysDefault;
    // With 14 days the limit is 1,209,600 seconds: a run exactly 14 days later is not yet due, one
    // second more makes it so. A last date in the future gives a negative span and is not due
    // either.
    return last.secsTo(now) > days * 24 * 60 * 60;
}

std::optional<double> CAL_PlaceSensor::AdjustedLuminanceTarget(double target, double achieved) {
    // A value of -1 on either side leaves nothing to compare; infinities and NaN are turned away
    // as well.
    if (!std::isfinite(target) || !std::isfinite(achieved) || target == -1 || achieved == -1)
        return std::nullopt;
    // Deviations count in both directions. For a target of 120 the tolerance is 12: 110 changes
    // nothing, 100.7 gives 100 and 135.4 gives 135.
    if (!(std::abs(target - achieved) > target / 10.0))
        return std::nullopt;
    return std::floor(achieved);
}

bool CAL_PlaceSensor::OnKillActive() {
    if (mOneClickSaved)
        return true; // the one-click run is over and the user told: Next ends the program
    // Taken before the jobs, so that the due check and the dates OneClickSave writes refer to the
    // start of the run, however long it lasts.
    const QDateTime started = framework::Now();
    Message1->setVisible(false);
    StopBlinking();
    const AppDialog* main = PageControls::MainWindow(this);
    if (main && main->shortcutChanged)
        return true; // a jump through the shortcuts never starts a run
    bool completed = false;
    {
        // The inner scope lets go of the wake handle before a result is shown or the page is set
        // up again.
        StayingAwake awake;
        completed = RunTrack(started);
    }
    // The page is kept once to show the result; the next attempt to leave finds mOneClickSaved set
    // and returns true at the top.
    if (completed && mOneClickSaved) {
        ShowOneClickSaved();
        return false;
    }
    if (completed)
        return true;
    // A run that did not complete keeps the page, shown as on entry, so the user can place the sensor again.
    ShowPlacement();
    return false;
}

bool CAL_PlaceSensor::RunTrack(const QDateTime& started) {
    switch (WizardSheet::mTrack) {
    case eTrack::CalibrationCheck:
        mCalStat = 1;
        SensorDetached(Sensor());
        mCalStat = App::Validate(Context().Session(), 1, false);
        // This precedes the look at mCalStat, so an unfinished check gets here too.
        if (PresentDisplay(Display(), kPage).GetMonitorType() != lutrix::MonitorType::Projector)
            App::DoUpdateUtilityInfoFile();
        if (mCalStat != 1)
            return false; // an unfinished check is not recorded as one
        // A check is dated by its end, unlike the one-click dates, which use the start.
        DisplayInfo::SetValue(&PresentDisplay(Display(), kPage), QStringLiteral("LastVerilo"),
                              SqlNow(framework::Now()));
        WriteDisplayRecord(Display().get());
        update();
        return true;
    case eTrack::ProfileOnly:
        mCalStat = 1;
        SensorDetached(Sensor());
        mCalStat = App::Profile(Context().Session());
        if (mCalStat != 1)
            return false;
        CAL_ProfileName::missedTarget.remove(PresentDisplay(Display(), kPage).GetMonitorHandle()); // no target
        update();
        return true;
    default:
        return RunCalibration(started);
    }
}

bool CAL_PlaceSensor::RunCalibration(const QDateTime& started) {
    // The jobs may give the display a new correction object: the display is read afresh after each of them.
    const QString certify = Globals::gHxu_Prefs ? Globals::gHxu_Prefs->GetValue(PrefKeys::kCertifyVediREZ) : QString();
    // This can only set the flag; one set earlier, as for a one-click calibration, stays even when
    // no full run is due. A successful OneClickSave clears it.
    if (FullCalibrationDue(
            DisplayInfo::GetValue(&PresentDisplay(Display(), kPage), QStringLiteral("LastVediREZ"), QString()), certify,
            started))
        Globals::gVediRezibration = true;
    mCalStat = 1;
    SensorDetached(Sensor());

    // While displays are matched, their brightness controls stay untouched by the jobs; the flag comes back
    // however the jobs end, to the display current then (the slot is read at that time).
    struct BrightnessKept {
        const std::shared_ptr<Lutrix>& display;
        bool matching;
        int64_t kept;
        ~BrightnessKept() {
            if (matching && display)
                display->mHasBrightness = kept;
        }
    } brightness{Display(), WizardSheet::mTrack == eTrack::Matching, PresentDisplay(Display(), kPage).mHasBrightness};
    // The struct above has to read the old value first; the other way round it would put back 0.
    if (brightness.matching)
        PresentDisplay(Display(), kPage).mHasBrightness = 0;

    // Runs only for a display with RGB sliders and a target colour temperature other than -1.
    // Returning on failure still restores mHasBrightness through the struct.
    if (PresentDisplay(Display(), kPage).mHasRGBSliders == 1 &&
        PresentDisplay(Display(), kPage).GetTargetKelvin() != -1) {
        mCalStat = App::PreCalibrate(Context().Session(), PageState::TGT_AmbientAnalysis::mTaken);
        if (mCalStat != 1)
            return false;
        repaint();
    }
    const double gamma = PresentDisplay(Display(), kPage).GetTargetGamma();
    // A display matched to the others has its white refined through its new correction, towards the whites the
    // others matched show.
    const int64_t runMode = brightness.matching ? CoreSample::kRunModeMatching : 0;
    // An empty list is set outside matching as well, so whites from an earlier matching run do not
    // steer this one.
    PresentDisplay(Display(), kPage)
        .SetWhitesToMatch(brightness.matching ? OthersMatchedWhites(DisplayList(), PresentDisplay(Display(), kPage))
                                              : std::vector<XYZColor>{});
    // A gamma of -1 or 0 takes the combined job; 2.2, for one, takes CalibrateOnly, which also
    // receives the run mode.
    mCalStat = gamma == -1 || gamma == 0 ? App::CalibrateAndProfile(Context().Session(), 0, 1)
                                         : App::CalibrateOnly(Context().Session(), 1, runMode);
    if (mCalStat != 1)
        return false;
    Lutrix& display = PresentDisplay(Display(), kPage);
    DisplayInfo::SetValue(&display, QStringLiteral("FirstCal"), QStringLiteral("0"));
    WizardServices& services = WizardServices::Current();
    // A failed save does not fail the run: mOneClickSaved stays false and OnKillActive then lets
    // the wizard go on.
    if (services.isOneClickCalibration() && !services.oneClickPromptForName())
        OneClickSave(started);
    // What the run missed of its target by its own readings, against the target the user asked for: where the box
    // then lowers the luminance target to what the display reached, the words still tell how far short of the asked
    // one that is.
    CAL_ProfileName::missedTarget[display.GetMonitorHandle()] = CAL_ProfileName::TargetMissSentences(display);
    if (display.mLuminanceMode == lutrix::LuminanceMode::Measured &&
        display.mAmbientLight != lutrix::AmbientLight::Switching)
        CorrectLuminanceTarget(display);
    CAL_ProfileName::isProfileSaved[display.GetMonitorHandle()] = false;
    return true;
}

void CAL_PlaceSensor::OneClickSave(const QDateTime& started) {
    Lutrix& display = PresentDisplay(Display(), kPage);
    // The record's name as a profile file can carry it.
    const QString name =
        AppRB_Access::CleanProfileName(DisplayInfo::GetValue(&display, QStringLiteral("ProfileName"), QString()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray tag = ICCSupport::QV02_Write1(display);
    // The text starts after the tag's first eight bytes; a tag no longer than that gives an empty
    // text.
    const QString text = QString::fromUtf8(tag.mid(8));
    const double gamma = display.GetTargetGamma();
    // The fourth argument follows the job choice in RunCalibration: 0 after the combined job, 1
    // after CalibrateOnly.
    const int64_t rc = SaveProfileToDisk(Display(), name, text, gamma == -1 || gamma == 0 ? 0 : 1, true);
    if (rc != 0)
        Utils::DisplayStrError(Tolva3_10_Strings::IDS_ErrProfileCreation(), rc, QStringLiteral("CAL_PlaceSensor"),
                               QStringLiteral("OnKillActive"), false);
    // Restored before the early return, so the wait cursor goes on failure too.
    QApplication::restoreOverrideCursor();
    if (rc != 0) {
        // The usage report tells of failed saves too.
        ShareInfoLocal::SendUsageReport(&display);
        return;
    }
    // A display seen for the first time gets its record before the dates go into it.
    CoreSample::UpdateRecordAfterRun(&display);
    DisplayInfo::SetValue(&display, QStringLiteral("LastCalibrated"), SqlNow(started));
    DisplayInfo::SetValue(&display, QStringLiteral("LastVerilo"), SqlNow(started));
    // Only a full calibration renews this date, so ordinary runs do not put off the next full one.
    // Clearing the flag keeps this run's setting from carrying over to the next.
    if (Globals::gVediRezibration) {
        Globals::gVediRezibration = false;
        DisplayInfo::SetValue(&display, QStringLiteral("LastVediREZ"), SqlNow(started));
    }
    WriteDisplayRecord(Display().get());
    ShareInfoLocal::SendUsageReport(&display);
    // Set last, and only after a save that worked; OnKillActive goes by it.
    mOneClickSaved = true;
}

void CAL_PlaceSensor::ShowOneClickSaved() {
    for (QWidget* placement :
         std::initializer_list<QWidget*>{PlaceVireoCanvas, PlaceProjectorCanvas, Message, Message1, m_DisplayTech})
        placement->setVisible(false);
    const Lutrix& display = PresentDisplay(Display(), kPage);
    QString path, file, folder;
    CMSSupport::GetProfilePath(&display, path);
    ProfileCreatedControl::SplitPath(path, file, folder);
    QString text =
        ProfileCreatedControl::SavedToSentence(Tolva3_10_Strings::IDS_Profile_Created_FullPath(), file, folder);
    if (const QString kept = CAL_ProfileName::KeptEarlierSentence(display); !kept.isEmpty())
        text += QLatin1Char('\n') + kept;
    // A missed target is told first, so that it is not read as part of the saved profile's success.
    if (const QString missed = CAL_ProfileName::missedTarget.value(display.GetMonitorHandle()); !missed.isEmpty())
        text = missed + QStringLiteral("\n\n") + text;
    PageControls::SetText(BeforeYouBegin, text);
    // The label was made 24 high; the longer text wraps, so its height is asked for at the present
    // width and does not fall below 24.
    BeforeYouBegin->resize(BeforeYouBegin->width(),
                           std::max(24, BeforeYouBegin->heightForWidth(BeforeYouBegin->width())));
    if (AppDialog* main = PageControls::MainWindow(this))
        main->SetNextCaption(DialogStrings::IDS_Quit());
}

void CAL_PlaceSensor::CorrectLuminanceTarget(Lutrix& display) {
    const double target = display.GetTargetWhiteLuminance();
    XYZColor white;
    display.GetCorrectedWhite(white);
    const std::optional<double> adjusted = AdjustedLuminanceTarget(target, white.Y);
    if (!adjusted)
        return;
    QString message = Tolva3_10_Strings::IDS_AdjustedBrightnessTarget();
    message.replace(QLatin1String("#1"), Utils::LuminanceText(target, 1));
    message.replace(QLatin1String("#2"), Utils::LuminanceText(*adjusted, 1));
    // The answer is not used: the new target applies however the box is closed. For 120 asked and
    // 100.7 reached, the box is filled with 120 and 100, and 100 becomes the user's luminance.
    OKCancelDialog::DoModal(message, false, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), false, QString(), 1,
                            display.GetMonitorHandle(), 1);
    display.SetUserWhiteLuminance(*adjusted);
    display.SetTargetFileWhiteLuminance(-1);
}
