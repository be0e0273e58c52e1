/*
 * Turns row changes in up to three preset menus into changes of the display's target, leaving the
 * row contents and the target itself to Popups. The page's display is asked for at each call, and
 * the selecting and changing methods dereference it, so one has to be current then. The handlers
 * drop changes made while the menu is hidden or the page's flag is set, resolve separators by
 * re-entering through the change signal, ask the guard, and only then apply. The page and the
 * menus are borrowed and must outlive this object.
 */
#include "calibrator/pages/TargetPresetMenus.h"

#include "calibrator/pages/Popups.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/WizardPage.h"

#include <QComboBox>
#include <QSignalBlocker>

TargetPresetMenus::TargetPresetMenus(const WizardPage* page, QComboBox* gamma, QComboBox* whitePoint,
                                     QComboBox* luminance, const bool* suppressed)
    : mPage(page), mGamma(gamma), mWhitePoint(whitePoint), mLuminance(luminance), mSuppressed(suppressed) {}

void TargetPresetMenus::SetUpGamma() const { Popups::GammaPopup_Setup(mGamma); }

void TargetPresetMenus::SetUpWhitePointAndLuminance() const {
    Popups::WhitePointPopup_Setup(mWhitePoint, mPage->Display().get());
    if (mLuminance)
        Popups::LuminancePopup_Setup(mLuminance, mPage->Display().get());
}

void TargetPresetMenus::SetUp() const {
    SetUpGamma();
    SetUpWhitePointAndLuminance();
}

void TargetPresetMenus::SetToCurrentTarget() const {
    Popups::GammaPopup_SetToCurrentTarget(mGamma, *mPage->Display());
    Popups::WhitePointPopup_SetToCurrentTarget(mWhitePoint, *mPage->Display());
    if (mLuminance)
        Popups::LuminancePopup_SetToCurrentTarget(mLuminance, *mPage->Display());
}

void TargetPresetMenus::ActivateGamma() const {
    if (mPage->IsShownPage())
        Popups::GammaPopup_SetToCurrentTarget(mGamma, *mPage->Display());
}

void TargetPresetMenus::ActivateWhitePoint() const {
    if (mPage->IsShownPage())
        Popups::WhitePointPopup_SetToCurrentTarget(mWhitePoint, *mPage->Display());
}

void TargetPresetMenus::ActivateLuminance() const {
    if (mLuminance && mPage->IsShownPage())
        Popups::LuminancePopup_SetToCurrentTarget(mLuminance, *mPage->Display());
}

void TargetPresetMenus::GammaChange() const {
    if (mGamma->isHidden() || Suppressed())
        return;
    const int index = mGamma->currentIndex();
    const QString text = mGamma->currentText();
    if (index < 0 || text == Tolva3_10_Strings::IDS_CustomCurve())
        return;
    // The check on index keeps a separator in row 0 from moving to -1, which would clear the
    // selection. From row 5 the menu goes to 4 and the nested call does the rest; returning here
    // keeps the guard from being asked twice.
    if (text == Popups::Separator() && index > 0) {
        mGamma->setCurrentIndex(index - 1); // runs this handler again for the row above
        return;
    }
    if (!Allowed()) {
        Popups::GammaPopup_SetToCurrentTarget(mGamma, *mPage->Display());
        return;
    }
    Popups::GammaPopup_Hit(*mPage->Display(), mGamma, index, text);
}

void TargetPresetMenus::PresetChange(QComboBox* menu, Hit hit, Back back) const {
    if (menu->isHidden() || Suppressed())
        return;
    if (menu->currentIndex() < 0) {
        // The signal is blocked because this same call goes on to apply row 0; unblocked, the
        // nested handler would apply it as well.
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
        back(menu, *mPage->Display());
        return;
    }
    hit(*mPage->Display(), menu, text);
}

void TargetPresetMenus::WhitePointChange() const {
    PresetChange(mWhitePoint, &Popups::WhitePointPopup_Hit, &Popups::WhitePointPopup_SetToCurrentTarget);
}

void TargetPresetMenus::LuminanceChange() const {
    if (mLuminance)
        PresetChange(mLuminance, &Popups::LuminancePopup_Hit, &Popups::LuminancePopup_SetToCurrentTarget);
}
