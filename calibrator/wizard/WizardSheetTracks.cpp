// The routes of the matching, display-information, profiling-only and calibration-check tracks.
#include "calibrator/wizard/WizardSheet.h"

#include "calibrator/core/PresentDisplay.h"
#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/LutrixTracker.h"

using namespace Enums::eWS;

// Does nothing without a display list. Otherwise the context switches first and the window is
// placed second, by the monitor handle of whatever Display() returns after the switch; if that is
// null the window stays where it is.
void WizardSheet::SwitchToDisplay(int64_t index) {
    if (!mContext.DisplayList())
        return;
    mContext.MakeDisplayCurrent(index);
    if (const std::shared_ptr<Lutrix>& display = Display())
        Utils::PositionWindowOnThisDevice(window(), display->GetMonitorHandle(), Utils::ePlacement::MainWindow);
}

// The scan starts one past mCurMonitor, and mCurMonitor moves over unchosen displays too, so none
// is visited twice. With three displays, 0 and 2 chosen, the call after display 0 skips 1,
// switches to 2 and returns CAL_PlaceSensor; the next call finds the loop empty and ends at
// CAL_BeforeAfter.
int64_t WizardSheet::NextChosenDisplay() {
    const int64_t last = mContext.DisplayCount() - 1;
    for (int64_t i = mCurMonitor + 1; i <= last; ++i) {
        mCurMonitor = i;
        if (PageState::TGT_Consona::IsChosen(i)) {
            SwitchToDisplay(i);
            WizardServices::Current().refreshInformation();
            return CAL_PlaceSensor;
        }
    }
    // Every chosen display is calibrated: back to the display the matching began on, its tuning view first.
    SwitchToDisplay(mainConsonaMonitor);
    PageState::CAL_BeforeAfter::mInitialTab = 1;
    PageState::TGT_Consona::mProofImage = 21;
    return CAL_BeforeAfter;
}

int64_t WizardSheet::NextPageMMD(int64_t id) {
    switch (id) {
    case TGT_Consona:
        // Remembered before the brightness pages run, because the route returns to this display
        // after them and again when the last chosen display is done.
        mainConsonaMonitor = mContext.DisplayList() ? mContext.DisplayList()->GetCurrentGammaIndex() : 0;
        return CAL_MeasureBrightness;
    case CAL_MeasureBrightness:
        // The page follows itself until the service needs no further measurement; only then does
        // the window go back to the starting display.
        if (WizardServices::Current().isBrightnessMeasurementNecessary(mContext))
            return CAL_MeasureBrightness;
        SwitchToDisplay(mainConsonaMonitor);
        return TGT_AmbientMeasurement;
    case TGT_AmbientMeasurement:
        return TGT_ConsonaSettings;
    case TGT_ConsonaSettings:
        // If no display is chosen, the search under CAL_SaveTarget leaves this 0 untouched, and
        // NextChosenDisplay later continues from display 1.
        mCurMonitor = 0;
        return CAL_SaveTarget;
    case CAL_SaveTarget: {
        const int64_t last = mContext.DisplayCount() - 1;
        // Only the lowest chosen index is taken here. The break leaves the later ones to
        // NextChosenDisplay, which resumes from mCurMonitor.
        for (int64_t i = 0; i <= last; ++i) {
            if (PageState::TGT_Consona::IsChosen(i)) {
                SwitchToDisplay(i);
                mCurMonitor = i;
                WizardServices::Current().refreshInformation();
                break;
            }
        }
        // With no display chosen, the current display is calibrated.
        return CAL_PlaceSensor;
    }
    case CAL_PlaceSensor:
        return CAL_ProfileName;
    case CAL_ProfileName:
        return NextChosenDisplay();
    case CAL_ProfileOverview:
        return kEnd;
    default:
        mTrack = eTrack::Normal;
        return CAL_BeforeAfter;
    }
}

int64_t WizardSheet::NextPageEDI(int64_t id) {
    switch (id) {
    case TGT_Monitor:
        return TGT_MonitorType;
    case TGT_MonitorType:
        // A skipped page is passed by asking for the page after it, so the route beyond
        // TGT_MakeModel isn't repeated here.
        return SkipMakeAndModel() ? NextPage(TGT_MakeModel) : TGT_MakeModel;
    case TGT_MakeModel:
        return TGT_IdentifyControls;
    default:
        return ExitEDI(id);
    }
}

int64_t WizardSheet::ExitEDI(int64_t id) {
    Lutrix* display = &PresentDisplay(Display(), "WizardSheet.ExitEDI");
    DisplayInfo::UpdateRecord(display);
    // Set between the update and the write, so that the written record carries it.
    DisplayInfo::SetValue(display, QStringLiteral("NewMonitorList"), QStringLiteral("0"));
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), display);
    const int64_t next = NextPageNormal(id);
    // Whatever track the normal table chose, the information pages hand back to the normal flow.
    mTrack = eTrack::Normal;
    return next;
}

// CAL_BeforeAfter has no case here: it goes to ConsoleTrackEnd, which this track shares with
// NextPageConVerilo.
int64_t WizardSheet::NextPageConCal(int64_t id) {
    switch (id) {
    case TGT_ExpertCalibrationSettings:
        return CAL_PlaceSensor;
    case CAL_PlaceSensor:
        return CAL_BeforeAfter;
    default:
        return ConsoleTrackEnd(id);
    }
}

int64_t WizardSheet::NextPageConVerilo(int64_t id) {
    switch (id) {
    case TGT_CalibrationSettings:
        return CAL_PlaceSensor;
    case TGT_AdvancedCalibrationSettings5:
        // The basic choice leads back to the settings and keeps the track, unlike the
        // recalibration branch below, which leaves it.
        if (PageState::TGT_AdvancedCalibrationSettings5::mBasic) {
            LowerReturnTop(2);
            return TGT_RecalibrationSettings;
        }
        return CAL_PlaceSensor;
    case CAL_PlaceSensor:
        return TGT_VeriloSummary;
    case TGT_VeriloSummary:
        if (PageState::TGT_VeriloSummary::mRecalibrate) {
            // The flag and the track are both reset before the settings page is returned, so its
            // Next is answered by the normal flow and no longer by this table.
            Globals::gVediRezibration = false;
            mTrack = eTrack::Normal;
            PageState::TGT_RecalibrationSettings::SetRadio(0);
            return TGT_RecalibrationSettings;
        }
        return CAL_BeforeAfter;
    default:
        return ConsoleTrackEnd(id);
    }
}

int64_t WizardSheet::ConsoleTrackEnd(int64_t id) {
    switch (id) {
    case CAL_BeforeAfter:
        return CAL_ProfileOverview;
    case CAL_ProfileOverview:
        return kEnd;
    default:
        // A page outside the track (reached through the shortcuts): the normal flow takes over from it.
        mTrack = eTrack::Normal;
        // Runs after mTrack is set, so a track chosen by the normal table stays in force; ExitEDI
        // resets the track last and overrides it.
        return NextPageNormal(id);
    }
}
