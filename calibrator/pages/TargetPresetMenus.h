#pragma once

#include <QString>

#include <functional>

class Lutrix;
class QComboBox;
class WizardPage;

// The gamma, white-point and (on a page that has one) luminance preset menus of a target page as one control: it
// fills them, selects the rows of the current target, selects them again while its page is the one shown, and
// applies the user's choice of a row to the display the page works on. The page builds, places, shows and hides the
// menus and connects their changes to the control's handlers.
//
// A change is the user's choice only while its menu is shown and the page's suppression flag (when it has one) is
// off; a separator row moves the selection one row up, a preset menu without a selection takes its first row, and
// the gamma menu's tone-curve row applies nothing. A page may ask before a choice is applied: refused, the menu goes
// back to the current target's row.
class TargetPresetMenus {
public:
    using Guard = std::function<bool()>;

    // luminance may be null; suppressed, when given, is the page's own flag and outlives the control.
    TargetPresetMenus(const WizardPage* page, QComboBox* gamma, QComboBox* whitePoint, QComboBox* luminance,
                      const bool* suppressed = nullptr);

    void SetGuard(Guard guard) { mGuard = std::move(guard); }

    // Fills the gamma menu with its presets.
    void SetUpGamma() const;
    // Fills the white-point and luminance menus with theirs.
    void SetUpWhitePointAndLuminance() const;
    void SetUp() const;
    // Selects each menu's row of the current target (a row is added for a target the presets lack).
    void SetToCurrentTarget() const;
    // The same for one menu, only while the page is the one its sheet shows.
    void ActivateGamma() const;
    void ActivateWhitePoint() const;
    void ActivateLuminance() const;

    // The menus' change handlers.
    void GammaChange() const;
    void WhitePointChange() const;
    void LuminanceChange() const;

private:
    bool Suppressed() const { return mSuppressed && *mSuppressed; }
    bool Allowed() const { return !mGuard || mGuard(); }
    using Hit = void (*)(Lutrix& display, QComboBox* menu, const QString& text);
    using Back = void (*)(QComboBox* menu, const Lutrix& display);
    void PresetChange(QComboBox* menu, Hit hit, Back back) const;

    const WizardPage* mPage;
    QComboBox* mGamma;
    QComboBox* mWhitePoint;
    QComboBox* mLuminance;
    const bool* mSuppressed;
    Guard mGuard;
};
