#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <array>
#include <cstdint>
#include <memory>

class CopyPasteTextField;
class HelpPopupMenu;
class HelpRectangle;
class Lutrix;
class PageCanvas;
class QLabel;
class TargetPresetMenus;

// The page of the display-matching track that settles the common target: it lists every chosen display with its
// measured maximum white luminance (and the other computers' displays when their lowest luminance was typed),
// proposes the common luminance and offers the gamma and white-point menus of the current display's target. Next
// copies that target with the common luminance to every chosen display; a luminance it cannot use keeps the page.
class TGT_ConsonaSettings : public WizardPage {
    Q_OBJECT
public:
    // A row per display the track can match, and one for the other computers' displays.
    static constexpr int kRows = 7;

    explicit TGT_ConsonaSettings(const PageContext& context, QWidget* parent = nullptr);
    ~TGT_ConsonaSettings() override;

    void OnSetActive() override;
    // Refuses (with a message) a common luminance that is empty, not a number, below the lowest a target holds or
    // above every display's measured maximum (Matching::CommonLuminanceRefusal); otherwise applies the common target
    // and leaves.
    bool OnKillActive() override;

    // Copies the source display's gamma, tone curve and white point with the common luminance to every chosen
    // display, each with its matched gray balance (Matching::MatchedGrayBalance); false (nothing copied) when the
    // typed luminance cannot be used.
    bool SetAllDisplaysToTheseTargetValues(const Lutrix& source);
    void ActivateGamma();
    void ActivateWhitePoint();
    void Event_Activate();
    void m_ListGamma_Change();
    void m_ListWhitePoint_Change();

    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText2 = nullptr;
    HelpRectangle* Rect = nullptr;
    QLabel* Title1 = nullptr;
    HelpRectangle* Rectangle1 = nullptr;
    std::array<QLabel*, kRows> Name{};
    std::array<QLabel*, kRows> Brightness{};
    HelpRectangle* Rectangle2 = nullptr;
    CopyPasteTextField* m_LuminanceTargetValue = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText3 = nullptr;
    HelpRectangle* RectangleGamma = nullptr;
    QLabel* StaticTextGamma = nullptr;
    HelpPopupMenu* m_ListGamma = nullptr;
    HelpRectangle* RectangleWhitePoint = nullptr;
    QLabel* StaticTextWhitePoint = nullptr;
    HelpPopupMenu* m_ListWhitePoint = nullptr;
    PageCanvas* HalcyraIcon = nullptr;

    // The lowest of the rows' maxima (measured ones less their margin, see UsableMaximum), floored: it caps the
    // common luminance and is proposed for it.
    double mLowestMax = 0.0;
    // The highest of the measured maxima listed (0 when none is): a common luminance above it no display reaches.
    double mHighestMeasured = 0.0;
    bool m_popupsSet = false;
    bool m_supressHit = false;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lays out the rows in use: the designed look for up to six, a smaller one when seven are needed.
    void SetRowLook(int used);

    std::unique_ptr<TargetPresetMenus> mPresetMenus;
};
