#pragma once

#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/wizard/WizardPage.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class HelpPopupMenu;
class HelpPushButton;
class HelpRectangle;
class PageCanvas;
class QLabel;
class QRadioButton;
class SelectMonitorControl;
class TargetPresetMenus;

// The repeat-calibration page, shown in place of the calibration settings for a display calibrated before: calibrate
// again with the stored target ("Wendl"), check the calibration ("Verilo") or calibrate fully ("VediREZ"), with the
// stored target shown and changeable, the display chooser, the display's picture, its last calibration date and its
// profile's name. Leaving forward stores the action in the display's record; the page routes read it.
class TGT_RecalibrationSettings : public WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    explicit TGT_RecalibrationSettings(const PageContext& context, QWidget* parent = nullptr);
    ~TGT_RecalibrationSettings() override;

    void OnSetActive() override;
    // Settles the display choice, then stores the action; false (the page stays) without an action or when the
    // user declined the move to the chosen display.
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    // Next: the gray-balance question for a calibration with the slow method (Cancel keeps the page).
    void OnButtonClick(bool& handled, int64_t button) override;
    void OnMonitorSelectPopupChange() override;

    // The advanced page's Next: settles the display choice left pending and stores the action for the display
    // then current; false when the user declined the move (the choice stays pending).
    bool OnMonitorSelectKillActive();
    void Event_Activate();
    void ActivateGamma();
    void ActivateWhitePoint();
    void ActivateLuminance();
    void SelectRect(int64_t index);
    void UnselectRects(int64_t index);
    // Empty: only a full calibration can be chosen; otherwise every action can.
    void SetupCalTypeRadios(const QString& lastCalibration);
    void SetMonitorPicture();
    void SetDisplayTech();
    void DisplayValues();
    void VireoTuneWarning();
    void BeforeEDI();
    void ActionButton_Action();
    void ChangeSettingsButton_Action();
    void m_CalButton_Action(int64_t index);
    void m_CalRect_MouseDown(int64_t index);
    void m_ListGamma_Change();
    void m_ListWhitePoint_Change();
    void m_ListLuminance_Change();

    // The date line for a stored "LastCalibrated": "Uncalibrated" without a date, the short date of a valid one,
    // "Unknown" for a value that is no date.
    static QString LastCalibrationText(const QString& stored, bool present);
    // The record value of an action: "Wendl", "Verilo" or "VediREZ".
    static QString CalibrationModeText(int64_t action);

    QLabel* ScreenTitle = nullptr;
    HelpPushButton* ActionButton = nullptr;
    HelpPushButton* ChangeSettingsButton = nullptr;
    HelpRectangle* SettingsSummaryRectangle = nullptr;
    QLabel* m_Str1 = nullptr;
    QLabel* ProfileNameLabel = nullptr;
    QLabel* LastCalibrationDateLabel = nullptr;
    PageCanvas* MonitorIcon = nullptr;
    std::array<HelpRectangle*, 3> settingsRect{};
    HelpPopupMenu* m_ListLuminance = nullptr;
    HelpPopupMenu* m_ListWhitePoint = nullptr;
    HelpPopupMenu* m_ListGamma = nullptr;
    std::array<HelpRectangle*, 3> m_CalRect{};
    std::array<QRadioButton*, 3> m_CalButton{};
    HelpRectangle* m_selectMonitorRect = nullptr;
    SelectMonitorControl* m_selectMonitorControl = nullptr;
    QLabel* VireoTuneText = nullptr;
    QLabel* m_DisplayTech = nullptr;

    bool m_multipleMonitors = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Event_Open();
    void FillTargetMenus(bool* flagStep);
    void ShowDisplayLabels();
    void StoreCalibrationMode();
    // Asks before a target change would drop the display's saved tuning; false when the user keeps it.
    bool VireoTuneCheck(bool& reset);
    // Whether a choice in a target menu may be applied: a saved tuning it would drop is removed first (the LUT
    // loaded again from the profile), or the user keeps it and the menu goes back to the current target.
    bool PresetChoiceAllowed();

    std::unique_ptr<TargetPresetMenus> mPresetMenus;
};
