#include "calibrator/wizard/tests/TrackPages.h"

#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"

void TrackPage::OnSetActive() {
    using namespace Enums::eWS;
    switch (mIndex) {
    case INF_SelectInterface:
    case TGT_RecalibrationSettings:
    case TGT_ExpertCalibrationSettings:
        WizardSheet::mTrack = eTrack::Normal;
        break;
    case TGT_Consona:
        WizardSheet::mTrack = eTrack::Matching;
        break;
    case TGT_VeriloSummary:
        PageState::TGT_VeriloSummary::mRecalibrate = false;
        break;
    default:
        break;
    }
    LeastPage::OnSetActive();
}

void TrackPage::OnButtonClick(bool& handled, int64_t button) {
    // The base class handles the click first; the track then goes back to normal whatever that
    // handling leaves in handled.
    LeastPage::OnButtonClick(handled, button);
    if (mIndex == Enums::eWS::TGT_Consona && button == Enums::ButtonClickType::Back)
        WizardSheet::mTrack = eTrack::Normal;
}

void TrackPage::Register() {
    using namespace Enums::eWS;
    for (int64_t id : {INF_SelectInterface, TGT_RecalibrationSettings, TGT_ExpertCalibrationSettings, TGT_Consona,
                       TGT_VeriloSummary})
        WizardSheet::SetPageMaker(id, [](const PageContext& context) { return new TrackPage(context); });
}
