#pragma once

#include "calibrator/tools/NumberEntry.h"
#include "common/dialogs/HackWindow.h"
#include "common/dialogs/WindowMovedTimer.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class CopyPasteTextField;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class StaticTextEX;

// The modal advanced settings, opened from the preferences dialog: the program mode (Basic, Classic, Advanced), the
// colour-difference warning level (stored as ten times the level shown, Advanced mode only), whether the
// identify-controls page offers its RGB sliders, and the way to the ICC settings (not in Basic mode). The other
// controls of the window stay hidden or outside its visible area; of them only the black-luminance box stores
// anything, at once.
//
// Stored values reach the window through the store's checked conversions: a warning level outside its bounds (0.1 to
// 9.9) opens as the default 3.0, a program mode outside 0 to 2 as Advanced. OK stores only what differs from the
// store (a level as shown at opening counts as unchanged, so a stored 27.4 shown as 2.7 stays 27.4) and nothing of a
// hidden control; Cancel stores nothing. A number field holding a text its form does not take is named in a message,
// as is a warning level that is empty or outside its bounds, with the bounds; the window stays open with the text,
// storing nothing.
class AdvancedSettings : public HackWindow, public WindowMovedTarget {
    Q_OBJECT
public:
    static constexpr int kWidth = 618;
    static constexpr int kHeight = 327;
    // The warning level takes one digit on each side of the decimal mark, the gamut region two digits.
    static constexpr NumberForm kDeltaEForm{1, 1};
    static constexpr NumberForm kRegionForm{2, 0};

    explicit AdvancedSettings(QWidget* parent = nullptr);

    // Shows the window modally: through the test hook when one is installed, else with exec().
    void ShowModal();
    using ShowHook = std::function<void(AdvancedSettings& window)>;
    static ShowHook SetShowHook(ShowHook hook);

    // Called after OK has stored the settings, so that the main window shows them at once: the stage bar and the
    // shortcuts of the program mode now stored, and the identify-controls page's RGB sliders choice. The main
    // window's part installs it (nothing without it).
    static std::function<void()> sRefreshMainWindow;

    // The warning level as the field shows it (one decimal, the user's decimal mark) for a stored value, nothing for
    // one outside the level's bounds (WarningLevel.h); the stored value for the field's text, nothing for a text that
    // is empty, not a number the field takes or outside the bounds; and the words that name the bounds.
    static std::optional<QString> DeltaEText(double stored);
    static std::optional<double> DeltaEValue(const QString& text);
    static QString DeltaERange();

    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void PB_ICCSettings_Action();
    void PB_Help_Action();
    void CheckBox_GeekLuminance_Action();
    // Flip their LUT-export boxes; true (the press is taken).
    bool m_UseCalibrationLutLabel_MouseDown();
    bool m_GamutMappingLabel_MouseDown();
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;

    QPushButton* PB_Help = nullptr;
    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_Cancel1 = nullptr;
    QGroupBox* FlavorGroup = nullptr;
    QRadioButton* m_ProgramMode[3] = {};
    QLabel* m_MaxDeltaE_Title = nullptr;
    CopyPasteTextField* m_MaxDeltaE = nullptr;
    CopyPasteTextField* mRegion = nullptr; // the gamut region percentage
    QPushButton* PB_ICCSettings = nullptr;
    QCheckBox* m_ShowRGB = nullptr;
    QLabel* m_ProfileLocationTitle = nullptr;
    QComboBox* m_ProfileLocation = nullptr;
    QCheckBox* CheckBox_GeekLuminance = nullptr;
    StaticTextEX* StaticTextEX4 = nullptr;
    QCheckBox* CheckBox_DarkMode = nullptr;
    QCheckBox* CheckBox_ContinuousMeasuring = nullptr;
    QCheckBox* Checkbox_UseCalibrationLUT = nullptr;
    QCheckBox* Checkbox_GamutLightness = nullptr;

    bool fExpansionDone = false;
    bool fUpdateControlPosition = false;

protected:
    void Event_Open() override;
    void Event_Paint(QPainter& g) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();

    QLabel* mLutLabels[2] = {};

    WindowMovedTimer* fWindowMovedTimer = nullptr;
    // What opening found.
    std::optional<QString> mDeltaEShown; // the field's text, when the stored level could be shown
    bool mShowRGBAtOpen = false;
    int64_t mStoredMode = 2;
    bool mEnded = false;
};

namespace AdvancedSettingsStrings {
QString kGamutMappingIncludesLightness(const QString& language = {});
QString kRegionPercentForGamutMappedColors(const QString& language = {});
QString kUseCalibrationLUT(const QString& language = {});
} // namespace AdvancedSettingsStrings
