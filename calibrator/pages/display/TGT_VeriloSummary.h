#pragma once

#include "calibrator/pages/display/QuickCheck.h"
#include "calibrator/wizard/WizardPage.h"

#include <QDateTime>

#include <array>
#include <cstdint>

class HelpPushButton;
class HelpRectangle;
class PageCanvas;
class QLabel;

// The quick-check result page: for gamma, white point and brightness the value measured by the check, the target
// and a pass or fail mark (QuickCheck), with the date of the last calibration and the display profile's name.
// When no mark fails, the display's last-calibration date is renewed. Recalibrate leaves the check for the
// repeat-calibration settings.
class TGT_VeriloSummary : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // The record's date-time form.
    static constexpr const char* kSqlDateTime = "yyyy-MM-dd HH:mm:ss";

    explicit TGT_VeriloSummary(const PageContext& context, QWidget* parent = nullptr);

    // Re-reads the display object and its record and re-evaluates; it leaves the Next button's focus alone.
    void OnSetActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;
    void RecalibrateButton_Action();

    // The evaluation, in the order OnSetActive runs it (index 0 the measured slot, 2 the target slot).
    void SaveValues(size_t index);
    void SaveValuesTarget(size_t index);
    void DisplayValueGamma(size_t index, QLabel* label);
    void DisplayValueBrightness(size_t index, QLabel* label);
    void DisplayValueWhitePoint(size_t index, QLabel* label);
    void DisplayTargetGamma(size_t index, QLabel* label);
    void DisplayTargetBrightness(size_t index, QLabel* label);
    void DisplayTargetWhitepoint(size_t index, QLabel* label);
    // Sets the three marks; true when no quantity failed.
    bool DisplayFlags();
    static void SetFlag(PageCanvas* canvas, bool ok);
    static void ClearFlag(PageCanvas* canvas);

    // The date line for a stored "LastCalibrated" value: the date in the system's short date format, the
    // "Uncalibrated" text for a display never calibrated, nothing for a value that is no date.
    static QString LastCalibrationText(const QString& stored);
    // The profile line: the name and the extension, which gets its leading "." when it lacks one.
    static QString ProfileNameText(const QString& name, const QString& extension);

    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText11 = nullptr;
    HelpRectangle* Rectangle1 = nullptr;
    HelpRectangle* RectangleWhitepoint = nullptr;
    QLabel* LabelWhitepoint = nullptr;
    QLabel* m_targWhitepoint = nullptr;
    QLabel* m_currWhitepoint = nullptr;
    HelpRectangle* RectangleBrightness = nullptr;
    QLabel* LabelBrightness = nullptr;
    QLabel* m_currBrightness = nullptr;
    QLabel* m_targBrightness = nullptr;
    HelpRectangle* RectangleGamma = nullptr;
    QLabel* LabelGamma = nullptr;
    QLabel* m_currGamma = nullptr;
    QLabel* m_targGamma = nullptr;
    std::array<PageCanvas*, 3> m_Acceptable{}; // gamma, white point, brightness
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText12 = nullptr;
    QWidget* Line1 = nullptr;
    HelpPushButton* RecalibrateButton = nullptr;
    PageCanvas* LCDIcon = nullptr;
    QLabel* ProfileNameLabel = nullptr;
    QLabel* LastCalibrationDateLabel = nullptr;

    std::array<QuickCheck::Values, 5> mValues{}; // mGamma, mWhitePoint and mWhiteLevel by index
    QuickCheck::Inputs mInputs;                  // the display object as this arrival read it

private:
    void CreateControls();
};
