// The routes of the normal track: the dispatch of Next by track and program mode, the three route tables, the
// display-controls page list and the make-and-model predicates.
#include "calibrator/wizard/WizardSheet.h"

#include "calibrator/core/PresentDisplay.h"
#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace Enums::eWS;

namespace {

QString RecordValue(const Lutrix* display, const QString& key) {
    return DisplayInfo::GetValue(display, key, QString());
}

// An exact match: any text other than "1" counts as not being the first calibration.
bool FirstCalibration(const Lutrix* display) {
    return RecordValue(display, QStringLiteral("FirstCal")) == QLatin1String("1");
}

// The number a text starts with, 0 when it starts with none ("" counts as 0).
double LeadingNumber(const QString& text) {
    // Takes leading spaces, a sign and a decimal part: "2.5 x" gives 2.5, "-1" gives -1 and "x2"
    // gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

constexpr char kRoutes[] = "WizardSheet.NextPage";

} // namespace

// The track is read once, on entry. A route that changes mTrack also picks the page for this step
// itself, and the new track's table takes over at the next call. The small-mode table can call
// back into this method, so one step may announce the same id more than once.
int64_t WizardSheet::NextPage(int64_t id) {
    int64_t next = 0;
    switch (mTrack) {
    case eTrack::Matching:
        next = NextPageMMD(id);
        break;
    case eTrack::DisplayInformation:
        next = NextPageEDI(id);
        break;
    case eTrack::ProfileOnly:
        next = NextPageConCal(id);
        break;
    case eTrack::CalibrationCheck:
        next = NextPageConVerilo(id);
        break;
    default:
        next = NextPageNormal(id);
        break;
    }
    UpdateStatusBar(next);
    return next;
}

// Any mode other than Large and Medium takes the small table.
int64_t WizardSheet::NextPageNormal(int64_t id) {
    switch (App::ProgramMode{Utils::AppFlavor()}) {
    case App::ProgramMode::Large:
        return NextPageNormalLarge(id);
    case App::ProgramMode::Medium:
        return NextPageNormalMedium(id);
    default:
        return NextPageNormalSmall(id);
    }
}

// In large mode with soft proofing allowed this gives INF_SoftProofWorkflow, INF_Introduction,
// INF_SelectInterface; in medium mode without it, INF_Introduction alone.
std::vector<int64_t> WizardSheet::RouteToRepeatCalibration() {
    std::vector<int64_t> route;
    // The page the wizard opens on comes first, as at a start.
    if (App::IsSoftProofAllowed())
        route.push_back(INF_SoftProofWorkflow);
    route.push_back(INF_Introduction);
    if (Utils::AppFlavor() == App::ProgramMode::Large)
        route.push_back(INF_SelectInterface);
    return route;
}

// The settings rows call this before they ask for FirstControlsPage, so the list matches the
// current display. A display with presets, no slider and ambient adjustment gives CAL_PlaceSensor,
// CLR_KelvinPreset, TGT_AmbientMeasurement: the route starts at the preset page and goes on to the
// ambient measurement. With none of these the list is CAL_PlaceSensor twice, and the route goes
// straight to the sensor.
void WizardSheet::FillControlsScreenList() {
    const Lutrix& display = PresentDisplay(Display(), kRoutes);
    controlsScreensList.clear();
    controlsScreensList.push_back(CAL_PlaceSensor);
    if (display.mHasKelvinPresets == 1)
        controlsScreensList.push_back(CLR_KelvinPreset);
    if (display.mHasKelvinSlider == 1)
        controlsScreensList.push_back(CLR_KelvinSlider);
    controlsScreensList.push_back(App::DoingAmbientLight(Display().get()) ? TGT_AmbientMeasurement : CAL_PlaceSensor);
}

// The route starts at entry 1, because entry 0 serves as the fallback of ControlsPageAfter. A
// filled list has at least two entries.
int64_t WizardSheet::FirstControlsPage() const {
    // A list that was never filled leads to the sensor placement, as its leading entry would.
    return controlsScreensList.size() > 1 ? controlsScreensList[1] : CAL_PlaceSensor;
}

// With CAL_PlaceSensor, CLR_KelvinPreset, CLR_KelvinSlider, CAL_PlaceSensor, the preset page leads
// to the slider page and the slider page to the sensor. An id that is not in the list falls back
// to the leading entry.
int64_t WizardSheet::ControlsPageAfter(int64_t id) const {
    const auto found = std::find(controlsScreensList.begin(), controlsScreensList.end(), id);
    if (found == controlsScreensList.end())
        return controlsScreensList.empty() ? CAL_PlaceSensor : controlsScreensList.front();
    const auto after = found + 1;
    return after != controlsScreensList.end() ? *after : CAL_PlaceSensor;
}

bool WizardSheet::MonitorListMakeModel(QString& make, QString& model) const {
    const Lutrix* display = Display().get();
    // Without a display the lookup is not called. Any answer but -1, 0 included, counts as a known
    // display.
    return display && WizardServices::Current().getMonitorMakeModel(display->GetMonitorHandle(), make, model) != -1;
}

bool WizardSheet::SkipMakeAndModel() {
    QString make;
    QString model;
    if (!MonitorListMakeModel(make, model))
        return false;
    // The route takes the monitor list's make and model for the display whose page it may pass by.
    DisplayInfo::SetMakeModel(Display().get(), make, model);
    // Asked after the record is written, so holding Control brings up the make-and-model page
    // without keeping the list's values out of the record.
    return !WizardServices::Current().controlKeyDown();
}

// The opposite answer to SkipMakeAndModel, without its write to the record. The two conditions
// must change together, or the stage bar and the route would disagree.
bool WizardSheet::ShowMakeAndModel() const {
    QString make;
    QString model;
    return !MonitorListMakeModel(make, model) || WizardServices::Current().controlKeyDown();
}

// One reason is enough to ask for the display's information. In medium mode a sensor mode below 2
// is a reason too, and a value that does not start with a number reads as 0 and so counts.
bool WizardSheet::DisplayInformationNeeded(bool mediumMode) {
    const QString userName = RecordValue(Display().get(), QStringLiteral("DisplayNameUser")).trimmed();
    const bool needed = FirstCalibration(Display().get()) ||
                        PresentDisplay(Display(), kRoutes).GetMonitorType() == lutrix::MonitorType::None ||
                        RecordValue(Display().get(), QStringLiteral("NewMonitorList")) == QLatin1String("1") ||
                        userName == QLatin1String("-1") || userName == QLatin1String("-2") ||
                        (mediumMode && LeadingNumber(RecordValue(Display().get(), QStringLiteral("SensorMode"))) < 2);
    return needed;
}

// FillControlsScreenList must have run first, since two of the three outcomes read the list.
// Action 1 moves to the check track, so the step after the sensor placement comes from
// NextPageConVerilo. Action 0 clears gVediRezibration, and any other value sets it.
int64_t WizardSheet::RepeatCalibrationAction() {
    switch (PageState::TGT_RecalibrationSettings::mCalibrationAction) {
    case 1:
        mTrack = eTrack::CalibrationCheck;
        return CAL_PlaceSensor;
    case 0:
        Globals::gVediRezibration = false;
        return FirstControlsPage();
    default:
        Globals::gVediRezibration = true;
        return FirstControlsPage();
    }
}

// A normal run goes on to the name page, or with room-light switching to the before-and-after
// page. A one-click run that asks for no name ends here, before any room-light switch. One that
// does ask ends after the switch on a room-light display, and otherwise goes on to the name page.
int64_t WizardSheet::LeaveSensorPlacement(bool largeMode) {
    WizardServices& services = WizardServices::Current();
    const bool roomLight = PresentDisplay(Display(), kRoutes).mAmbientLight == lutrix::AmbientLight::Switching;
    if (!services.isOneClickCalibration()) {
        // The switch comes before the message, which reports the state after it.
        if (roomLight) {
            // The run saved its three profiles itself (no name page follows): the user is told what and where.
            services.doRoomLightSwitch(mContext, Display().get());
            if (services.showRoomLightProfiles)
                services.showRoomLightProfiles(Display().get());
            return CAL_BeforeAfter;
        }
        return CAL_ProfileName;
    }
    // In large mode a one-click run sets this flag even when it ends right below.
    if (largeMode)
        Globals::gVediRezibration = true;
    if (!services.oneClickPromptForName())
        return kEnd;
    if (roomLight) {
        services.doRoomLightSwitch(mContext, Display().get());
        return kEnd;
    }
    return CAL_ProfileName;
}

// A one-click run without the name prompt has already ended at the sensor placement on the normal
// routes, so the prompt is what marks a one-click run here.
int64_t WizardSheet::LeaveProfileName() {
    const WizardServices& services = WizardServices::Current();
    return services.isOneClickCalibration() && services.oneClickPromptForName() ? kEnd : CAL_BeforeAfter;
}

// Changing the track here sends the following steps through NextPageEDI. With fewer than two
// displays there is nothing to choose, so the route starts at the display type instead of the
// display list.
int64_t WizardSheet::IntroductionRoute(bool mediumMode, int64_t otherwise) {
    if (!DisplayInformationNeeded(mediumMode))
        return otherwise;
    mTrack = eTrack::DisplayInformation;
    return mContext.DisplayCount() < 2 ? TGT_MonitorType : TGT_Monitor;
}

// An empty answer means the id has no shared row, and the caller supplies its own fallback:
// INF_SelectInterface in large mode, INF_Introduction in medium mode. The callers' own rows are
// matched first, so a row added there overrides one here.
std::optional<int64_t> WizardSheet::CalibrationPassRoute(int64_t id, bool largeMode) {
    switch (id) {
    case TGT_IdentifyControls:
        return FirstCalibration(Display().get()) ? TGT_CalibrationSettings : TGT_RecalibrationSettings;
    case CLR_KelvinPreset:
    case CLR_KelvinSlider:
        return ControlsPageAfter(id);
    case TGT_AmbientMeasurement:
        return TGT_AmbientAnalysis;
    case TGT_AmbientAnalysis:
        return CAL_PlaceSensor;
    case CAL_PlaceSensor:
        return LeaveSensorPlacement(largeMode);
    case CAL_ProfileName:
        return LeaveProfileName();
    case TGT_VeriloSummary:
        return CAL_BeforeAfter;
    case CAL_BeforeAfter:
        return CAL_ProfileOverview;
    case CAL_ProfileOverview:
        return kEnd;
    default:
        return std::nullopt;
    }
}

int64_t WizardSheet::NextPageNormalLarge(int64_t id) {
    switch (id) {
    case INF_SoftProofWorkflow:
        return Globals::gNewPrefs->GetValueBoolean(PrefKeys::kSoftproofAtStartup) ? INF_SoftProofStart
                                                                                  : INF_Introduction;
    case INF_SoftProofStart:
        // Answers its own id, so Next does not lead away from this page.
        return INF_SoftProofStart;
    case INF_Introduction:
        return IntroductionRoute(false, INF_SelectInterface);
    case INF_SelectInterface:
        // The flags are tested in this order, so m_WorkflowWizard wins if both are set; with
        // neither, the expert console follows.
        if (PageState::INF_SelectInterface::m_WorkflowWizard)
            return TGT_RecalibrationSettings;
        if (PageState::INF_SelectInterface::m_WorkflowHalcyra) {
            mTrack = eTrack::Matching;
            return TGT_Consona;
        }
        return TGT_ExpertCalibrationSettings;
    case TGT_CalibrationSettings:
        // Filled before the branch because FirstControlsPage reads the list. The advanced page
        // fills it again when it is left.
        FillControlsScreenList();
        return PageState::TGT_CalibrationSettings::mAdvanced ? TGT_AdvancedCalibrationSettings5 : FirstControlsPage();
    case TGT_AdvancedCalibrationSettings5:
        FillControlsScreenList();
        if (PageState::TGT_AdvancedCalibrationSettings5::mBasic) {
            // Back on the settings page then leads where it led before the advanced page was opened.
            LowerReturnTop(2);
            // The same choice as after TGT_IdentifyControls: a first calibration returns to the
            // plain settings, a repeated one to the repeat settings.
            return FirstCalibration(Display().get()) ? TGT_CalibrationSettings : TGT_RecalibrationSettings;
        }
        return RepeatCalibrationAction();
    case TGT_RecalibrationSettings:
        FillControlsScreenList();
        return PageState::TGT_RecalibrationSettings::mAdvanced ? TGT_AdvancedCalibrationSettings5
                                                               : RepeatCalibrationAction();
    case TGT_ExpertCalibrationSettings:
        FillControlsScreenList();
        // Actions 0 and 1 differ in the flag alone and start at the controls pages just listed.
        // Actions 2 and 3 change the track, so the step after the sensor placement comes from
        // another table. Any other value skips measuring and goes to the before-and-after page.
        switch (PageState::TGT_ExpertCalibrationSettings::mNextAction) {
        case 0:
            Globals::gVediRezibration = false;
            return FirstControlsPage();
        case 1:
            Globals::gVediRezibration = true;
            return FirstControlsPage();
        case 2:
            mTrack = eTrack::CalibrationCheck;
            return CAL_PlaceSensor;
        case 3:
            mTrack = eTrack::ProfileOnly;
            return CAL_PlaceSensor;
        default:
            return CAL_BeforeAfter;
        }
    default:
        return CalibrationPassRoute(id, true).value_or(INF_SelectInterface);
    }
}

int64_t WizardSheet::NextPageNormalMedium(int64_t id) {
    switch (id) {
    case INF_Introduction:
        return IntroductionRoute(true, TGT_RecalibrationSettings);
    case TGT_Monitor:
        return TGT_MonitorType;
    case TGT_CalibrationSettings:
        FillControlsScreenList();
        // With mChangeSettings set, this page was reached from the repeat settings, so the action
        // chosen there is carried out now. Otherwise the calibration starts directly and
        // gVediRezibration keeps its value.
        return PageState::TGT_RecalibrationSettings::mChangeSettings ? RepeatCalibrationAction() : FirstControlsPage();
    case TGT_RecalibrationSettings:
        FillControlsScreenList();
        // Changing the settings puts the action off until the settings page is left. With action
        // 1, for example, the route is TGT_CalibrationSettings, then CAL_PlaceSensor on the check
        // track.
        return PageState::TGT_RecalibrationSettings::mChangeSettings ? TGT_CalibrationSettings
                                                                     : RepeatCalibrationAction();
    default:
        return CalibrationPassRoute(id, false).value_or(INF_Introduction);
    }
}

int64_t WizardSheet::NextPageNormalSmall(int64_t id) {
    const WizardServices& services = WizardServices::Current();
    switch (id) {
    case INF_Introduction:
        return mContext.DisplayCount() > 1 ? TGT_Monitor : TGT_MonitorType;
    case TGT_Monitor:
        return TGT_MonitorType;
    case TGT_MonitorType:
        // A page that is passed by is treated as if it had just been left. For a display the
        // monitor list knows, with Control up, the calls run on through TGT_MakeModel and
        // TGT_DisplayTechnology and answer CAL_PlaceSensor.
        return SkipMakeAndModel() ? NextPage(TGT_MakeModel) : TGT_MakeModel;
    case TGT_MakeModel:
        return SkipDisplayTechnology() ? NextPage(TGT_DisplayTechnology) : TGT_DisplayTechnology;
    case TGT_DisplayTechnology:
        return CAL_PlaceSensor;
    case CAL_PlaceSensor:
        // Unlike LeaveSensorPlacement, this row does no room-light switching; a one-click run
        // without the name prompt ends here.
        return services.isOneClickCalibration() && !services.oneClickPromptForName() ? kEnd : CAL_ProfileName;
    case CAL_ProfileName:
        return LeaveProfileName();
    case CAL_BeforeAfter:
    case CAL_ProfileOverview:
    case CAL_ProfileCreated:
        return kEnd;
    default:
        // An id without a row in this table restarts the route at the display type.
        return TGT_MonitorType;
    }
}
