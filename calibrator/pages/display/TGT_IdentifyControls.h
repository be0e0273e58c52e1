#pragma once

#include "calibrator/wizard/WizardPage.h"
#include "plugins/lutrix/DisplayKinds.h"

#include <array>
#include <cstdint>

class HelpRectangle;
class PageCanvas;
class QCheckBox;
class QLabel;
class StaticTextEX;

// The display-controls page: which of its own controls the display offers, Brightness (the backlight of a
// desktop LCD or a laptop), Kelvin Presets and, when the preference "showRGBSliders" is on and the display is no
// projector, RGB Sliders. Contrast and Kelvin Slider exist hidden and keep their flags. Leaving the page by Next,
// a jump or Back stores the boxes in the display object's capability flags and writes the display's record; RGB
// sliders chosen on the page for an LCD or a laptop bring a warning first, whose Cancel keeps the page.
class TGT_IdentifyControls : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // Choice indexes.
    static constexpr size_t kContrast = 0, kBrightness = 1, kPresets = 2, kSlider = 3, kRGB = 4;

    explicit TGT_IdentifyControls(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // Paints the frame of the choice after its check box.
    void ToggleRect(size_t index);
    void m_controlTypeRect_MouseDown(size_t index);
    void m_ControlType_Action(size_t index);

    std::array<HelpRectangle*, 5> m_controlTypeRect{};
    std::array<QCheckBox*, 5> m_ControlType{};
    std::array<PageCanvas*, 5> mIcons{};   // ContrastIcon, BrightnessIcon, KelvinPresetsIcon, KelvinSliderIcon,
                                           // RGBSlidersIcon
    std::array<StaticTextEX*, 5> mTexts{}; // TextContrast, TextBrightness, TextPresets, TextSlider, TextSliders
    QLabel* ScreenTitle = nullptr;
    QLabel* ScreenSubTitle = nullptr;
    PageCanvas* ControlsIcon = nullptr;
    QWidget* Line1 = nullptr;

private:
    void CreateControls();
    // Whether the Brightness box stands for the backlight (desktop LCDs and laptops) or the brightness control.
    static bool BrightnessIsBacklight(lutrix::MonitorType monitorType);

    // The RGB choice was shown on this arrival, so the user could set it here.
    bool mRGBChoiceShown = false;
};
