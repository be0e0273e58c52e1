#include "calibrator/pages/TargetPresetMenus.h"

#include "calibrator/pages/Popups.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <utility>

TargetPresetMenus::TargetPresetMenus(const WizardPage* page, QComboBox* gamma, QComboBox* whitePoint,
                                     QComboBox* luminance, DisplayOf display, const bool* suppressed)
    : mPage(page), mGamma(gamma), mWhitePoint(whitePoint), mLuminance(luminance), mDisplay(std::move(display)),
      mSuppressed(suppressed) {}

void TargetPresetMenus::SetUpGamma() const { Popups::GammaPopup_Setup(mGamma); }

void TargetPresetMenus::SetUpWhitePointAndLuminance() const {
    Popups::WhitePointPopup_Setup(mWhitePoint);
    if (mLuminance)
        Popups::LuminancePopup_Setup(mLuminance);
}

void TargetPresetMenus::SetUp() const {
    SetUpGamma();
    SetUpWhitePointAndLuminance();
}

void TargetPresetMenus::SetToCurrentTarget() const {
    Popups::GammaPopup_SetToCurrentTarget(mGamma);
    Popups::WhitePointPopup_SetToCurrentTarget(mWhitePoint);
    if (mLuminance)
        Popups::LuminancePopup_SetToCurrentTarget(mLuminance);
}

bool TargetPresetMenus::IsShownPage() const { return WizardPage::mSheet && WizardPage::mSheet->CurrentPage() == mPage; }

void TargetPresetMenus::ActivateGamma() const {
    if (IsShownPage())
        Popups::GammaPopup_SetToCurrentTarget(mGamma);
}

void TargetPresetMenus::ActivateWhitePoint() const {
    if (IsShownPage())
        Popups::WhitePointPopup_SetToCurrentTarget(mWhitePoint);
}

void TargetPresetMenus::ActivateLuminance() const {
    if (mLuminance && IsShownPage())
        Popups::LuminancePopup_SetToCurrentTarget(mLuminance);
}

void TargetPresetMenus::GammaChange() const {
    if (mGamma->isHidden() || Suppressed())
        return;
    const int index = mGamma->currentIndex();
    const QString text = mGamma->currentText();
    if (index < 0 || text == Tolva3_10_Strings::IDS_CustomCurve())
        return;
    if (text == Popups::Separator() && index > 0) {
        mGamma->setCurrentIndex(index - 1); // runs this handler again for the row above
        return;
    }
    if (!Allowed()) {
        Popups::GammaPopup_SetToCurrentTarget(mGamma);
        return;
    }
    Popups::GammaPopup_Hit(mDisplay(), mGamma, index, text);
}

void TargetPresetMenus::PresetChange(QComboBox* menu, Hit hit, Back back) const {
    if (menu->isHidden() || Suppressed())
        return;
    if (menu->currentIndex() < 0) {
        const QSignalBlocker blocker(menu);
        menu->setCurrentIndex(0);
    }
    const int index = menu->currentIndex();
    const QString text = menu->currentText();
    if (text == Popups::Separator() && index > 0) {
        menu->setCurrentIndex(index - 1); // runs this handler again for the row above
        return;
    }
    if (!Allowed()) {
        back(menu);
        return;
    }
    hit(mDisplay(), menu, text);
}

void TargetPresetMenus::WhitePointChange() const {
    PresetChange(mWhitePoint, &Popups::WhitePointPopup_Hit, &Popups::WhitePointPopup_SetToCurrentTarget);
}

void TargetPresetMenus::LuminanceChange() const {
    if (mLuminance)
        PresetChange(mLuminance, &Popups::LuminancePopup_Hit, &Popups::LuminancePopup_SetToCurrentTarget);
}
