#include "calibrator/pages/matching/CAL_MeasureBrightness.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/matching/MatchingTrack.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/ShownTable.h"
#include "plugins/probex/Probex.h"

#include <QLabel>

#include <algorithm>

using namespace PageControls;

namespace {

const QColor kPanel(0x3B, 0x3B, 0x3B);
const QColor kInstructions(0x22, 0x22, 0x22);

// Keeps the display as it was before the run, on whichever correction object the display has when the run is over:
// its modes, the tube flag, and its correction with the table it showed. The run measures the maximum white only;
// the white-point table it loads is no calibration, and a display whose matching ends before its own calibration
// must show what it showed before the track. The measured maximum (the corrected white) stays.
class RunKept {
public:
    explicit RunKept(const std::shared_ptr<Lutrix>& current)
        : mCurrent(current), mRealCRT(Globals::gRealCRT), mCalibration(current->Calibration()),
          mShown(ShownTable(current->GetMonitorHandle())) {
        const Lutrix& display = *mCurrent;
        mGrayBalanced = display.mGrayBalanced;
        mAmbientLight = display.mAmbientLight;
        mLuminanceMode = display.mLuminanceMode;
    }
    ~RunKept() {
        if (Lutrix* display = mCurrent.get()) {
            display->mLuminanceMode = mLuminanceMode;
            display->mAmbientLight = mAmbientLight;
            display->mGrayBalanced = mGrayBalanced;
            // A table that could not be read is not put back: the display keeps what the run left.
            if (!mShown.IsEmpty())
                display->RestoreCorrection(mCalibration, mShown);
        }
        Globals::gRealCRT = mRealCRT;
    }
    RunKept(const RunKept&) = delete;
    RunKept& operator=(const RunKept&) = delete;

private:
    // The slot of the current display, read again when the run is over.
    const std::shared_ptr<Lutrix>& mCurrent;
    int64_t mRealCRT;
    int64_t mGrayBalanced = 0;
    int64_t mAmbientLight = 0;
    int64_t mLuminanceMode = 0;
    LutrixCalibration mCalibration;
    VideoLUT mShown;
};

} // namespace

CAL_MeasureBrightness::CAL_MeasureBrightness(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    setObjectName(QStringLiteral("CAL_MeasureBrightness"));
    SetUpPage(this);
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 798, 28},
                        Tolva3_10_WizardStrings::IDS_CAL_MeasureBrightness(), 20, kTitleColor);
    BeforeYouBegin = Label(this, this, QStringLiteral("BeforeYouBegin"), {182, 135, 790, 24},
                           Tolva3_10_Strings::IDS_Place_Sensor(), 16, kTitleColor, true);
    Rectangle1 = Panel(this, this, QStringLiteral("Rectangle1"), {171, 169, 500, 450}, kPanel, Qt::black, Qt::black, 1);
    Canvas2 = Picture(Rectangle1, this, QStringLiteral("Canvas2"), {171, 169, 500, 450}, QString());
    Message = Label(Canvas2, this, QStringLiteral("Message"), {227, 360, 388, 50},
                    Tolva3_10_Strings::IDS_Place_Sensor_Here(), 16, Qt::white, true, Qt::AlignHCenter | Qt::AlignTop);
    Line(Canvas2, this, QStringLiteral("Line1"), {171, 169}, {171, 619}, 2);
    MeasureButton =
        Button(this, QStringLiteral("MeasureButton"), {172, 632, 191, 22}, Tolva3_10_Strings::IDS_CustomWhitePoint3());
    MeasureButton->setAutoDefault(false);
    connect(MeasureButton, &QPushButton::clicked, this, [this] { Measure(); });
    Rectangle2 = Panel(this, this, QStringLiteral("Rectangle2"), {672, 169, 300, 450}, kInstructions, kInstructions,
                       kInstructions, 0);
    Message1 = Label(Rectangle2, this, QStringLiteral("Message1"), {684, 193, 276, 93},
                     Tolva3_10_WizardStrings::IDS_TGT_MeasureBrightness_1(), 14, kDescriptionColor, true,
                     Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = Message1->font();
    bold.setBold(true);
    Message1->setFont(bold);
    Message2 = Label(Rectangle2, this, QStringLiteral("Message2"), {684, 365, 276, 24},
                     Tolva3_10_WizardStrings::IDS_TGT_MeasureBrightness_2(), 14, kDescriptionColor);
    RectangleMessages = Panel(Rectangle2, this, QStringLiteral("RectangleMessages"), {672, 401, 299, 218},
                              kInstructions, kInstructions, kInstructions, 0);
    for (int i = 0; i < kMessages; ++i) {
        DisplayMessage[size_t(i)] = Label(RectangleMessages, this, QStringLiteral("DisplayMessage"),
                                          {683, 401 + 25 * i, 276, 24}, QString(), 14, kDescriptionColor, true);
        Name(DisplayMessage[size_t(i)], QStringLiteral("DisplayMessage"), i);
    }
}

void CAL_MeasureBrightness::SetNextEnabled(bool enabled) {
    if (AppDialog* main = MainWindow(this))
        main->NextButton()->setEnabled(enabled);
}

void CAL_MeasureBrightness::OnSetActive() {
    WizardPage::OnSetActive();
    for (QLabel* line : DisplayMessage)
        SetText(line, QString());
    Message2->hide();
    // The first chosen display still unmeasured becomes current; when none is, the last chosen one stays current.
    if (DisplayList()) {
        const int64_t count = std::min(DisplayList()->GetCount(), Matching::kMaxDisplays);
        for (int64_t j = 0; j < count; ++j) {
            if (!PageState::TGT_Consona::IsChosen(j))
                continue;
            Context().MakeDisplayCurrent(j);
            if (Matching::IsUnmeasured(*Display()))
                break;
        }
    }
    Lutrix& display = *Display();
    Utils::PositionWindowOnThisDevice(window(), display.GetMonitorHandle(), Utils::ePlacement::MainWindow);
    if (display.GetMonitorType() == lutrix::MonitorType::Projector) {
        Canvas2->SetPicture(QStringLiteral("ProjectorPlaceSensor"));
        Message->hide();
    } else {
        Message->show();
        Canvas2->SetPicture(QStringLiteral("TamsinOutline"));
    }
    SetDisplayMessages();
    SetNextEnabled(!Matching::IsUnmeasured(display));
    MeasureButton->setFocus();
}

bool CAL_MeasureBrightness::OnKillActive() { return true; }

void CAL_MeasureBrightness::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    // Back does not ask OnKillActive, and the previous page must not find Next disabled.
    if (button == Enums::ButtonClickType::Back)
        SetNextEnabled(true);
}

void CAL_MeasureBrightness::SetDisplayMessages() {}

int64_t CAL_MeasureBrightness::Measure() {
    Sensor()->SetAttached(0);
    int64_t result = 0;
    {
        const RunKept keep(Display());
        // The plain white-point measurement: no gray balance, no room-light switching, no luminance target.
        Globals::gRealCRT = 1;
        Display()->mGrayBalanced = 0;
        Display()->mAmbientLight = 0;
        Display()->mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Visual);
        result = App::CalibrateOnly(Context().Session(), 0, CalibrateG::kRunModeWhitePointOnly);
    }
    SetDisplayMessages();
    // A completed run that left no maximum behind measured nothing: the track would only come back here.
    if (result == 1 && !Matching::IsUnmeasured(*Display())) {
        Canvas2->SetPicture(QString());
        Message->hide();
        SetNextEnabled(true);
        PushNext(this);
    } else {
        App::DoBeep();
    }
    return result;
}
