#pragma once

#include "calibrator/tools/SettingsWindow.h"
#include "plugins/lutrix/TargetBounds.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <array>
#include <cstdint>

class Lutrix;
class QFrame;
class QGroupBox;
class QRadioButton;
class StaticTextEX;

// The custom white point of the white point preset menu's "Other..." row, as a colour temperature or as CIE x, y.
// The entry of the active mode is converted into the other mode's fields as it is typed; in chromaticity mode the
// readout shows the distance (Delta E*ab against D50) from the black-body colour of the entry's own temperature.
// An accepted OK writes the entry into the target of the display it was made for; Cancel leaves that target exactly
// as found.
class CustomColorTemperatureDialog : public SettingsWindow {
    Q_OBJECT
public:
    // Kelvin mode accepts 3000 to 13000 K; chromaticity mode a correlated colour temperature of 4000 to 13000 K
    // and a distance from the black-body colour of at most 1.0 (the standard daylight whites D50 to D75 lie near
    // 0.3); all bounds included. They are the bounds every store of a target keeps to (TargetBounds.h).
    static constexpr int64_t kKelvinLow = lutrix::kMinTargetKelvin;
    static constexpr int64_t kKelvinHigh = lutrix::kMaxTargetKelvin;
    static constexpr int64_t kCIEKelvinLow = lutrix::kMinChromaticityKelvin;
    static constexpr int64_t kCIEKelvinHigh = lutrix::kMaxChromaticityKelvin;
    static constexpr double kMaxDeltaAB = lutrix::kMaxWhiteDistance;
    // The temperature field takes a whole number of up to five digits, x and y one digit and three decimals.
    static constexpr NumberForm kKelvinForm{5, 0};
    static constexpr NumberForm kChromaticityForm{1, 3};

    // The dialog reads and sets the target of the display; the display outlives it.
    explicit CustomColorTemperatureDialog(Lutrix& display, QWidget* parent = nullptr);

    // Runs the window on the display's target until an accepted OK (1: the entry is the new target) or
    // Cancel (2: the target as it was).
    int64_t DoModal();

    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void m_RadioHit(int64_t index);

    // The chromaticity in the two fields, as x, y, 1 - x - y.
    XYZColor FieldChromaticity() const;

    using ShowHook = DialogHook<CustomColorTemperatureDialog>::Function;
    static ShowHook SetShowHook(ShowHook hook) {
        return DialogHook<CustomColorTemperatureDialog>::Set(std::move(hook));
    }

    // The first activation (DoModal runs it before the window shows) fills the fields from the target and selects
    // its mode; later ones, such as the return to the front after an error message, leave the user's entry as it is.
    void Event_Activate() override;

    int64_t mMsg = 0;
    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_Cancel1 = nullptr;
    QPushButton* m_Measure = nullptr;
    QLabel* Canvas1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    CopyPasteTextField* m_x = nullptr;
    CopyPasteTextField* m_y = nullptr;
    std::array<QRadioButton*, 2> m_Radio{};
    QLabel* ScreenTitle = nullptr;
    QFrame* Separator1 = nullptr;
    CopyPasteTextField* m_Kelvin = nullptr;
    QLabel* m_deltaAB = nullptr;
    StaticTextEX* StaticTextEX1 = nullptr;
    StaticTextEX* StaticTextEX2 = nullptr;

protected:
    void Event_Open() override;

private:
    void SetupValues();
    void HandleKelvinChangedMsg();
    void HandleCIEChangedMsg();
    void HandleKelvinRadioButtonHit();
    void HandleCIERadioButtonHit();
    void UpdateDeltaAB(bool usable);
    // True when the entry passes the tests of its mode; otherwise the error is shown and the dialog stays open. A
    // field's text that its form does not take is named before any limit is tested.
    bool OnOK();
    // Refuses the field's text when it is there and its form does not take it, followed by the limit's message if any.
    bool RefusedText(const CopyPasteTextField* field, NumberForm form, const QString& limit);
    void Refuse(const QString& message);

    Lutrix& mDisplay;
    bool mFilled = false;
};
