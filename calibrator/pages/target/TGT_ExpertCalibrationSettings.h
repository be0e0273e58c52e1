#pragma once

#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/wizard/WizardPage.h"

#include <QString>

#include <cstdint>
#include <optional>

class CopyPasteTextField;
class HelpMultiPopupMenu;
class HelpPopupMenu;
class HelpPushButton;
class HelpRectangle;
class Lutrix;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class SelectMonitorControl;
class StaticTextEX;

// The expert console: every target setting of the current display on one page (target file, gamma or tone curve,
// white point, white luminance with its visual or measured mode, room-light compensation and a room-light reading,
// gray balance, the display's tuning and the switch that loads or unloads the calibrated LUT), a display chooser,
// and the menu of what the assistant does next. The page keeps no copy of the target: every control is filled from
// the current display's correction object on entry and every choice is written into it at once.
//
// The gamma and curve menus and their mode buttons are parked below the page; the combined menu offers their rows
// as two sub-menus. Code that sets a menu, a mode button or a luminance field hides it for the change, and the
// handlers do nothing for a hidden control; while the page refills itself (fOpening) the check boxes' handlers do
// nothing either, so nothing the page shows by itself counts as the user's choice.
//
// Before any change of the display's target a tuning of that display is reset: the user is asked, the tuning is
// removed and the LUT is loaded again from the untuned profile; a refusal leaves the target as it was.
class TGT_ExpertCalibrationSettings : public WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    explicit TGT_ExpertCalibrationSettings(const PageContext& context, QWidget* parent = nullptr);

    // ---- The page's life (entering, leaving, the main window's buttons)
    void OnSetActive() override;
    // Refuses a typed luminance that a target cannot hold (in words), settles the display choice, then asks
    // whether to remove a tuning whose box the user cleared; false keeps the page.
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    // Next stores the typed luminance (refusing one that a target cannot hold) and asks the better gray-balance
    // question; Cancel keeps the page.
    void OnButtonClick(bool& handled, int64_t button) override;
    void OnMonitorSelectPopupChange() override;
    void DoInitUI(bool entering);

    // ---- Control events
    void m_selectMonitorControl_Open();
    void TargetPopup_Change();
    void SaveTargetButton_Action();
    void WhitepointPopup_Change();
    void CombinedCurveMenu_Open();
    void CombinedCurveMenu_Change(QComboBox* menu, int64_t row);
    void WhiteLumVal_TextChange();
    void BlackLumVal_TextChange();
    void VisualButton_Action();
    void MeasuredButton_Action();
    void AmbientLightBox_Action();
    void VideoLutsBox_Action();
    void GrayBalancePopup_Change();
    void MeasureAmbientButton_Action();
    void ActionPopup_Change();
    void VireoTuneBox_Action();
    void GammaPopup_Change();
    void CurvePopup_Change();
    void NonGammaButton_Action();
    void GammaButton_Action();
    void CertifiedBox_Action();

    // ---- Target, tone response and white point
    void TargetPopupBuild(bool entering);
    void GammaPopupBuild(bool entering);
    void CurvePopupBuild(bool entering);
    void WhitePointPopupBuild(bool entering);
    void TargetPopupChange(QComboBox* menu, bool initializing);
    void GammaPopupChange(QComboBox* menu);
    void CurvePopupChange(QComboBox* menu, bool flag);
    void WhitepointPopupChange(QComboBox* menu);
    void GammaButtonAction();
    void NonGammaButtonAction();
    // The tone response of the display's target on the page: the gamma or the curve mode with its header, menu
    // and caption. A change refused (No to the tuning question) shows the target as it stays.
    void ShowToneOfTarget(const Lutrix& display);
    void DoSaveTarget();

    // ---- Luminance, room light, gray balance and the display options
    void VisualButtonChange(bool update);
    void MeasuredButtonChange(bool update);
    void WhiteLumValChange(CopyPasteTextField* field);
    void BlackLumValChange(CopyPasteTextField* field);
    // Stores the typed luminances into the display in the measured mode; report: on a way on (Next, leaving, saving
    // the target), which takes them. False, with a message when reporting, when a field holds a luminance that a
    // target cannot hold; the display then holds the luminances last taken (shown on entry or taken by a way on),
    // so that no way out of the program keeps a refused text.
    bool SaveLuminanceTargetValues(Lutrix& display, bool report = true);
    void AmbientLightBoxChange();
    void SetAmbientLightBox();
    // The room-light level of the reading the display keeps, "unknown" when it keeps none.
    void ShowKeptRoomLight();
    void SetCertifiedBox();
    void SetVireoTuneBox();
    void MeasureAmbientButtonAction();
    void CertifiedBoxChange();
    void ToggleVideoLuts();
    // Asks before a change of the target of a tuned display and removes the tuning on Yes; asked tells whether the
    // display carried a tuning. False: the change must not be made.
    bool VireoTuneCheck(bool& asked);
    static bool IsGrayBalanceRecommended(const Lutrix* display, const QString& text);

    // The rows of the gray-balance menu as the page fills it, and the value each row stands for (row 0 Better 2,
    // row 1 Faster 1, row 2 Off 0); the row of a value, -1 for a value that has none.
    static std::optional<int64_t> GrayBalanceOfRow(int64_t row);
    static int64_t RowOfGrayBalance(int64_t value);
    // A luminance typed into a console field: the value when it is one that a target can hold (for the white the
    // bounds of the custom luminance dialog, 2 to 4096 cd/m2; 0 to 4096 for the black), -1 for an empty field where
    // that means "not set", nothing otherwise.
    static std::optional<double> ConsoleLuminance(const QString& text, bool white, bool emptyAllowed);

    bool fOpening = false;
    bool fExpandedBasics = false;
    bool fExpandedAmbientLight = false;

    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText8 = nullptr;
    HelpRectangle* Rectangle5 = nullptr;
    HelpRectangle* m_monitor = nullptr;
    SelectMonitorControl* m_selectMonitorControl = nullptr;
    HelpRectangle* RoundRectangle1 = nullptr;
    HelpPopupMenu* TargetPopup = nullptr;
    HelpPushButton* SaveTargetButton = nullptr;
    QLabel* GammaHeader = nullptr;
    HelpPopupMenu* WhitepointPopup = nullptr;
    QLabel* WhitepointHeader = nullptr;
    QLabel* VireoTuneText = nullptr;
    HelpMultiPopupMenu* CombinedCurveMenu = nullptr;
    HelpRectangle* RoundRectangle2 = nullptr;
    HelpRectangle* expert_white_luminance = nullptr;
    CopyPasteTextField* WhiteLumVal = nullptr;
    QLabel* BlackLuminanceText = nullptr;
    CopyPasteTextField* BlackLumVal = nullptr;
    HelpRectangle* expert_visual_mode = nullptr;
    HelpRectangle* expert_measured_mode = nullptr;
    QLabel* WhiteLuminanceText = nullptr;
    HelpRectangle* Rectangle1 = nullptr;
    QRadioButton* VisualButton = nullptr;
    QRadioButton* MeasuredButton = nullptr;
    StaticTextEX* StaticTextEX3 = nullptr;
    StaticTextEX* StaticTextEX4 = nullptr;
    HelpRectangle* RoundRectangle3 = nullptr;
    HelpRectangle* expert_ambient_light = nullptr;
    QCheckBox* AmbientLightBox = nullptr;
    HelpRectangle* expert_calibration_on = nullptr;
    QCheckBox* VideoLutsBox = nullptr;
    StaticTextEX* StaticTextEX5 = nullptr;
    StaticTextEX* StaticTextEX7 = nullptr;
    HelpPopupMenu* GrayBalancePopup = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* SelectDisplayHeader = nullptr;
    QLabel* AmbientLightLevel = nullptr;
    HelpPushButton* MeasureAmbientButton = nullptr;
    HelpPopupMenu* ActionPopup = nullptr;
    QLabel* StaticText13 = nullptr;
    QCheckBox* VireoTuneBox = nullptr;
    StaticTextEX* StaticTextEX2 = nullptr;
    HelpPopupMenu* GammaPopup = nullptr;
    QComboBox* CurvePopup = nullptr;
    QRadioButton* NonGammaButton = nullptr;
    QRadioButton* GammaButton = nullptr;
    StaticTextEX* StaticTextEX1 = nullptr;
    StaticTextEX* StaticTextEX6 = nullptr;
    QCheckBox* CertifiedBox = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void ConnectHandlers();
    void Event_Open();
    // Sets a radio button of a pair on (its partner off) with both hidden, so that no handler takes it for a choice.
    static void SetRadioQuietly(QRadioButton* on, QRadioButton* off);
    // The untitled target, shown in the target menu; and the information window's refresh.
    void UntitledTarget(Lutrix& display);
    // The combined menu's caption: the selected row of the tone-response menu in use.
    void ShowCurveCaption(QComboBox* menu);
    // The tone-response menu in use (the gamma menu in the gamma mode, else the curve menu).
    QComboBox* ToneMenuInUse() const;
    void FillGrayBalancePopup();
    // Shows the display's luminance targets in the fields; they are then the ones last taken.
    void FillLuminanceFields();
    void TakeLuminances(const Lutrix& display);
    void PutBackTakenLuminances(Lutrix& display) const;

    // The display's luminance targets as last taken, user and target-file values with who set each last.
    struct TakenLuminances {
        const Lutrix* display = nullptr;
        double userWhite, fileWhite;
        int whiteSource;
        double userBlack, fileBlack;
        int blackSource;
    };
    std::optional<TakenLuminances> mTaken;
};
