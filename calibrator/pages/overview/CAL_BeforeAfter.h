#pragma once

#include "calibrator/softproof/proof/WizardProofer.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BSSliderControl;
class HelpPopupMenu;
class HelpPushButton;
class HelpRectangleAmpla;
class Lutrix;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class ShiftKeyTimer;
class VireoTune;

namespace softproof {
class ProofCanvas;
}

// The before/after page (page 0): the proof image of the display the page works on, rendered through that
// display's profile (the calibrated view) or as read (the uncalibrated view), beside two tabs. The proof tab
// switches between the views; the tune tab fine-tunes the display's calibrated video LUT with four sliders
// (brightness, gamma, the white point's x and y), loads each movement at once and saves the tuning into the
// display profile (the tuned table as its video-card gamma, the positions and values in the tuning record), or
// resets it. The same class is the pane of the before/after window of every further display, each instance with a
// tuning model of its own.
class CAL_BeforeAfter : public softproof::WizardProofer {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // The tabs of m_TabPanel.
    static constexpr int64_t kProofTab = 0;
    static constexpr int64_t kTuneTab = 1;
    // The sliders of m_Slider by index, and their neutral positions.
    enum Slider : size_t { kBright = 0, kGamma = 1, kWhiteX = 2, kWhiteY = 3, kSliderCount = 4 };
    static constexpr std::array<int64_t, kSliderCount> kNeutralSliders{100, 50, 50, 50};
    // The adjustment vector: brightness, gamma offset, red, green and blue gains.
    static constexpr size_t kAdjustmentCount = 5;
    static constexpr std::array<double, kAdjustmentCount> kNeutralAdjustment{1.0, 0.0, 1.0, 1.0, 1.0};

    explicit CAL_BeforeAfter(const PageContext& context, QWidget* parent = nullptr);
    ~CAL_BeforeAfter() override;

    // The page works on that display from now on, with the calibrated view selected and the display's saved
    // tuning loaded into its LUT and the sliders, and loads its proof image for it (the matching track's image
    // there, else the standard or the custom image shown last); it opens on the shared tab.
    virtual void Init(const std::shared_ptr<Lutrix>& display);
    void OnSetActive() override;
    // Back to the calibrated view, the unsaved-changes question, the further displays' windows closed. Always true.
    bool OnKillActive() override;
    // The wizard's Next, Back, Help and Action buttons on this page (the matching images are stepped here).
    void OnButtonClick(bool& handled, int64_t button) override;
    // Switches between the calibrated and the uncalibrated view (the full-screen window's Space).
    void DoSwitchButton() override { OnSwitchButton(); }
    // Asks whether to save slider positions that differ from the last loaded, saved or reset ones. Yes saves;
    // No puts the saved state back: the sliders where they were and the display's LUT as its profile holds it.
    virtual void CheckForUnsavedChanges();
    // Shows the tab (kProofTab or kTuneTab; any other value the tune tab) unless it was the one shown last; press
    // marks that tab's button down.
    virtual void DoUpdateProofTuneButtons(int64_t tab, bool press);

    void OnSwitchButton();
    // Writes the tuning into the profile (only one this system made) and says whether it was saved. A write that
    // fails says so and leaves the positions unsaved, so that leaving the page asks again.
    void OnSaveButton();
    // Neutral sliders and LUT, no tuning in the profile any more, the display's LUT reloaded from that profile. A
    // removal that fails says so and puts the saved tuning back.
    void OnResetButton();
    void OnChangeTab();
    void EnableDisableControls(bool enable);
    void SetTitles();
    void SetMessageText(const QString& line1, const QString& line2);

    // The slider operations: each turns its slider's position into the live adjustment and loads the LUT.
    void BrightSlider(BSSliderControl* slider);
    void GammaSlider(BSSliderControl* slider);
    void xySlider(BSSliderControl* xSlider, BSSliderControl* ySlider);
    // Neutral sliders and adjustment; loads the LUT when apply is set. The committed and reference copies stay.
    void SlidersReset(bool apply);
    // The committed positions and adjustment back to the sliders and the live adjustment; loads nothing.
    void SlidersRestore();
    // The live positions and adjustment become the committed ones.
    void SlidersSave();
    // The live positions become the reference of the unsaved-changes question.
    void SlidersSaveOriginal();

    // The white-point gains (red, green, blue; the largest exactly 1) for the two slider positions, or none when
    // the sRGB matrix cannot be inverted.
    static std::optional<std::array<double, 3>> WhitePointGains(int64_t xValue, int64_t yValue);
    // The gamma offset for the slider position within the model's gamma limits.
    static double GammaOffset(int64_t value, double gammaMin, double gammaMax);

    bool SelectCustomImageInPopup() override;

    // Control handlers.
    void ProofModePopup_Change();
    void OpenCustomButton_Action();
    void FullScreenButton_Action() { DoFullScreen(); }
    void ActionButtonSwitch_Action() { OnSwitchButton(); }
    void m_VireoTuneSave_Action();
    void m_Slider_ValueChanged(int64_t index);
    // Arrow keys nudge the slider under the pointer, given the key's character code; never handled.
    bool Event_KeyDown(const QString& key);
    // Re-fits the message labels to their texts after SetMessageText.
    void Event_Paint();

    QLabel* VireoProofTitle = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    softproof::ProofCanvas* BeforeAfterCanvas = nullptr;
    QStackedWidget* m_TabPanel = nullptr;
    HelpRectangleAmpla* BrightnessSlider = nullptr;
    HelpRectangleAmpla* GammaSliderArea = nullptr; // named "GammaSlider"
    HelpRectangleAmpla* WhitePointSliders = nullptr;
    HelpPushButton* ActionButtonSwitch = nullptr;
    QLabel* Message11 = nullptr;
    QLabel* Message1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    std::array<BSSliderControl*, kSliderCount> m_Slider{};
    // The headings (StaticText2, 3, 12) and end labels (StaticText4-11) of the tune tab.
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    HelpPushButton* m_VireoTuneSwitch = nullptr;
    HelpPushButton* m_VireoTuneReset = nullptr;
    HelpPushButton* m_VireoTuneSave = nullptr;
    HelpPopupMenu* ProofModePopup = nullptr;
    QLabel* ProofModeLabel = nullptr;
    ShiftKeyTimer* ShiftTimer = nullptr;
    HelpPushButton* FullScreenButton = nullptr;
    HelpPushButton* OpenCustomButton = nullptr;
    QPushButton* VireoProofButton = nullptr;
    QPushButton* VireoTuneButton = nullptr;
    QPushButton* MagnifierButton = nullptr;
    QPushButton* HandButton = nullptr;
    QPushButton* FullScreenB = nullptr;
    QLabel* DarkModeLabel = nullptr;
    QCheckBox* DarkModeBox = nullptr;

    int64_t fLastProofTuneButton = -1;
    int64_t fProofTuneButton = 0;
    bool fUpdateMsgText = false;
    std::vector<double> mAdjustment{kNeutralAdjustment.begin(), kNeutralAdjustment.end()};
    std::vector<double> mAdjustmentSave{kNeutralAdjustment.begin(), kNeutralAdjustment.end()};
    bool mIgnoreSliderChange = false;
    std::vector<int64_t> mSliderValue{kNeutralSliders.begin(), kNeutralSliders.end()};
    std::vector<int64_t> mSliderValueOriginal = std::vector<int64_t>(kSliderCount, 0);
    std::unique_ptr<VireoTune> mTuner;

    // Makes the tuning model of each initialisation (tests stand in models of their own; none: a VireoTune).
    using TunerMaker = std::function<std::unique_ptr<VireoTune>()>;
    static TunerMaker SetTunerMaker(TunerMaker maker);

    // The before/after window of one further display, as the page drives it while it is active: placed centred on
    // its display, prepared for it, shown (not modal) and given the program's menu bar when there is one; when the
    // page is left, asked about its own unsaved changes and closed.
    class FurtherDisplayWindow {
    public:
        virtual ~FurtherDisplayWindow() = default;
        virtual QWidget* Window() = 0;
        virtual void Init(const std::shared_ptr<Lutrix>& display) = 0;
        virtual bool OnKillActive() = 0;
        virtual void SetMenuBar(QMenuBar* bar) = 0;
    };
    // Makes those windows on the page's context (installed by the window's module; none: no windows).
    using FurtherDisplayWindowMaker = std::function<std::unique_ptr<FurtherDisplayWindow>(const PageContext& context)>;
    static FurtherDisplayWindowMaker SetFurtherDisplayWindowMaker(FurtherDisplayWindowMaker maker);
    // The open windows, one per display other than the current one, in the display list's order.
    std::vector<std::unique_ptr<FurtherDisplayWindow>> VireoTuneWindow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateTunePanel(QWidget* panel);
    // Loads the LUT of the live adjustment through the page's tuning model.
    void ApplyLUT();
    void OpenFurtherDisplayWindows();
    void CloseFurtherDisplayWindows();
    // Shows a message box OK only on the page's display.
    void Tell(const QString& message) const;
    // The saved tuning back in the sliders and the display's LUT reloaded from its profile.
    void RestoreSavedState();
    // Why the display cannot be tuned (its calibration could not be read), empty when it can; whether the tune tab
    // has said so since the last initialisation.
    QString mTuneRefusal;
    bool mTuneRefusalShown = false;
    // The window whose key presses the page watches (its own window), while it is installed there.
    QPointer<QWidget> mKeyWindow;
};
