/*
 * Lays out an instruction page from the names, placements and texts in a Form, then fills in one
 * number. The constructor builds the controls once. On entry OnSetActive reads the display's coded
 * target, InstructedKelvin turns that code into kelvin, and the result goes into a fresh copy of
 * the instructions.
 */
#include "calibrator/pages/target/CLR_KelvinPage.h"

#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "common/controls/HelpRectangle.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>

using namespace PageControls;

CLR_KelvinPage::CLR_KelvinPage(const PageContext& context, Form form, QWidget* parent)
    : WizardPage(context, parent), mForm(std::move(form)) {
    SetUpPage(this);
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 798, 28}, mForm.title(), 20, kTitleColor);
    HelpRectangle* panel = Panel(this, this, mForm.panelName, {171, 169, 450, 450}, QColor(77, 77, 77),
                                 QColor(47, 47, 47), QColor(47, 47, 47), 1);
    m_Instructions = Label(panel, this, QStringLiteral("m_Instructions"), mForm.instructionsPlace, mForm.instructions(),
                           14, QColor(188, 188, 188), true);
    Line(panel, this, QStringLiteral("Line1"), {172, 169}, {172, 619}, 2);
    StaticText2 = Label(this, this, QStringLiteral("StaticText2"), {182, 135, 790, 24},
                        Tolva3_10_Strings::IDS_CLR_AdjustWhitepoint(), 16, QColor(255, 255, 255));
    Picture(this, this, mForm.pictureName, {654, 170, 288, 288}, mForm.picture);
}

int64_t CLR_KelvinPage::InstructedKelvin(int64_t targetKelvin, const XYZColor& targetWhite) {
    // This test must come before the negative branch, or -1 would be looked up there as D1. With
    // -65 the lookup below gets 65; with 0 both sign tests fail and targetWhite decides.
    if (targetKelvin == -1)
        return 6500;
    if (targetKelvin > 0)
        return targetKelvin;
    // A daylight target names its D number; the display's control wants kelvin. A Dn outside the daylight series
    // has no daylight white of its own: the white the target holds is named, as for a chromaticity target.
    if (targetKelvin < 0)
        if (const std::optional<XYZColor> daylight = ColorSpaces::DValueToXYZ(-targetKelvin))
            return ColorSpaces::XYZ2Kelvin(*daylight);
    return ColorSpaces::XYZ2Kelvin(targetWhite);
}

void CLR_KelvinPage::OnSetActive() {
    XYZColor white;
    const int64_t k = Display()->GetTargetKelvin();
    // A positive target needs no white point: InstructedKelvin returns k before it reads white, so
    // white may stay as constructed.
    if (k <= 0)
        Display()->GetTargetWhitePoint(white);
    m_Instructions->setText(Lines(Fill1(mForm.instructions(), QString::number(InstructedKelvin(k, white)))));
}
