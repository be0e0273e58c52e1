#pragma once

#include "calibrator/wizard/WizardPage.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <functional>

class QLabel;

// The instruction page that asks the user to set the display's own colour-temperature control to the target
// white. The preset and the slider variants share this code and differ only in their names, texts, picture and
// the instructions' size. The page takes no input and stores nothing.
class CLR_KelvinPage : public WizardPage {
    Q_OBJECT
public:
    struct Form {
        QString panelName;       // the framing panel
        QString pictureName;     // the picture control
        QString picture;         // its picture
        QRect instructionsPlace; // m_Instructions on the page
        std::function<QString()> title;
        std::function<QString()> instructions; // "#1" stands for the colour temperature
    };
    CLR_KelvinPage(const PageContext& context, Form form, QWidget* parent = nullptr);

    // Puts the colour temperature of the current target white into the instructions, rebuilt from the constant.
    void OnSetActive() override;

    // The temperature the instructions name for a target coded as the correction object codes it: 6500 for a
    // white that is not adjusted, the correlated temperature of the daylight white Dn or of a chromaticity white
    // (and of the target white for a Dn outside the daylight series), else the kelvin value.
    static int64_t InstructedKelvin(int64_t targetKelvin, const XYZColor& targetWhite);

    QLabel* ScreenTitle = nullptr;
    QLabel* m_Instructions = nullptr;
    QLabel* StaticText2 = nullptr;

private:
    Form mForm;
};
