/*
 * Runs the shared number dialog on a luminance held by the caller, which is overwritten only when
 * OK ends the dialog.
 */
#include "calibrator/tools/CustomLuminanceDialog.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/controls/CopyPasteTextField.h"

#include <QLocale>

#include <cmath>

CustomLuminanceDialog::CustomLuminanceDialog(QWidget* parent)
    : NumberValueDialog(parent,
                        {Tolva3_10_Strings::IDS_CustomLuminance(), Tolva3_10_WizardStrings::IDS_TGT_Luminance2(),
                         QRect(127, 66, 96, 20), QStringLiteral("120"), kIntegerDigits, kDecimals, kLow, kHigh}) {}

// The 'g' format drops trailing zeros, so 120.0 shows as "120" and 120.5 as "120.5". The exact
// test for -1 keeps that mark from appearing as a number.
void CustomLuminanceDialog::SetValue(double luminance) {
    m_Value->setText(luminance == -1.0 || !std::isfinite(luminance) ? QString()
                                                                    : NumberLocale().toString(luminance, 'g', 12));
    m_Value->setFocus();
}

int64_t CustomLuminanceDialog::DoModal(double& luminance) {
    SetValue(luminance);
    Run(HookedRun(*this));
    if (mMsg == 1)
        luminance = GetValue();
    close();
    return mMsg;
}
