#include "calibrator/wizard/LeastPage.h"

#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"

#include <QLabel>
#include <QVBoxLayout>

LeastPage::LeastPage(QWidget* parent) : WizardPage(parent), mTitle(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    mTitle->setWordWrap(true);
    layout->addWidget(mTitle);
    layout->addStretch();
}

void LeastPage::FinishCreateSelf(WizardSheet* sheet, int64_t id) {
    WizardPage::FinishCreateSelf(sheet, id);
    mTitle->setText(WizardSheet::PageTitle(id));
}

void LeastPage::OnSetActive() {
    using namespace Enums::eWS;
    switch (mIndex) {
    case INF_SelectInterface:
    case TGT_ExpertCalibrationSettings:
        WizardSheet::mTrack = eTrack::Normal;
        break;
    case TGT_RecalibrationSettings:
        WizardSheet::mTrack = eTrack::Normal;
        PageState::TGT_RecalibrationSettings::mChangeSettings = false;
        break;
    case TGT_Consona:
        WizardSheet::mTrack = eTrack::Matching;
        PageState::TGT_Consona::mProofImage = 21;
        break;
    case TGT_AdvancedCalibrationSettings5:
        PageState::TGT_AdvancedCalibrationSettings5::mBasic = false;
        break;
    case TGT_VeriloSummary:
        PageState::TGT_VeriloSummary::mRecalibrate = false;
        break;
    default:
        break;
    }
    WizardPage::OnSetActive();
}

void LeastPage::OnButtonClick(bool& handled, int64_t button) {
    if (mIndex == Enums::eWS::TGT_Consona && button == Enums::ButtonClickType::Back)
        WizardSheet::mTrack = eTrack::Normal;
    WizardPage::OnButtonClick(handled, button);
}

QString LeastPage::Title() const { return mTitle->text(); }
