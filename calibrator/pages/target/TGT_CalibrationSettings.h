#pragma once

#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/wizard/WizardPage.h"

#include <QString>

#include <cstdint>
#include <memory>

class PageCanvas;
class HelpRectangle;
class HelpPopupMenu;
class HelpPushButton;
class QLabel;
class SelectMonitorControl;
class TargetPresetMenus;

// The main target page of the assistant: the target gamma, white point and white luminance of the current display
// through the shared preset menus, the room-light handling, the display to calibrate when several are attached,
// the date of the display's last calibration and its profile's name. In program mode 2 "Advanced Settings" leads on
// to the advanced settings page.
class TGT_CalibrationSettings : public WizardPage, public MultimonitorWizardPage {
    Q_OBJECT
public:
    explicit TGT_CalibrationSettings(const PageContext& context, QWidget* parent = nullptr);
    ~TGT_CalibrationSettings() override;

    void OnSetActive() override;
    // Hides the gamma and white-point menus and commits the display choice; false (the page stays) when the user
    // declined the move to the chosen display.
    bool OnKillActive() override;
    bool IsMonitorChanged() override;
    // Next: stores the room-light row and may ask the iterative gray-balance question (Cancel keeps the page).
    void OnButtonClick(bool& handled, int64_t button) override;
    void OnMonitorSelectPopupChange() override;

    // Clears the advanced flag and commits the display choice (the advanced page's Next).
    bool OnMonitorSelectKillActive();
    // Re-selects the menus from the current target when the main window becomes active again.
    void Event_Activate();
    void ActivateGamma();
    void ActivateLuminance();
    void ActivateWhitePoint();
    void SetDisplayTech();
    void ActionButton_Action();
    void m_ListGamma_Change();
    void m_ListWhitePoint_Change();
    void m_ListLuminance_Change();

    // Whether a room-light row ("On" or "Off", mark removed) is the recommended one for the display kind.
    static bool IsAmbientLightRecommended(const Lutrix& display, const QString& text);
    // The room-light mode a row stores, and the row a mode selects, by program mode.
    static int64_t AmbientModeOfRow(int64_t row, int64_t programMode);
    static int64_t RowOfAmbientMode(int64_t mode, int64_t programMode);
    // The display technology text: gamut and backlight names joined by "/", or "" when a class is unknown.
    static QString DisplayTechText(int64_t gamut, int64_t backlight);

    HelpPushButton* ActionButton = nullptr;
    QLabel* AmbientLightHelpLabel = nullptr;
    HelpRectangle* RectangleAmbientLight = nullptr;
    QLabel* StaticTexAmbientlight = nullptr;
    HelpPopupMenu* m_ListAmbientLight = nullptr;
    PageCanvas* QuestionHelpLink = nullptr;
    HelpRectangle* RectangleLuminance = nullptr;
    QLabel* StaticTextLuminance = nullptr;
    HelpPopupMenu* m_ListLuminance = nullptr;
    HelpRectangle* RectangleWhitePoint = nullptr;
    QLabel* StaticTextWhitePoint = nullptr;
    HelpPopupMenu* m_ListWhitePoint = nullptr;
    HelpRectangle* RectangleGamma = nullptr;
    QLabel* StaticTextGamma = nullptr;
    HelpPopupMenu* m_ListGamma = nullptr;
    HelpRectangle* m_selectMonitorRect = nullptr;
    SelectMonitorControl* m_selectMonitorControl = nullptr;
    PageCanvas* MonitorIcon = nullptr;
    QLabel* LastCalibrationDateLabel = nullptr;
    QLabel* ProfileNameLabel = nullptr;
    QLabel* m_DisplayTech = nullptr;

    bool m_multipleMonitors = false;
    bool m_supressHit = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Event_Open();
    void FillAmbientLightMenu();
    void FillTargetMenus();

    std::unique_ptr<TargetPresetMenus> mPresetMenus;
};
