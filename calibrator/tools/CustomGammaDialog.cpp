/*
 * Formats a gamma for the entry field of the shared number dialog and runs that dialog on it,
 * returning which button ended it.
 */
#include "calibrator/tools/CustomGammaDialog.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/CopyPasteTextField.h"

#include <QLocale>

#include <cmath>

CustomGammaDialog::CustomGammaDialog(QWidget* parent)
    : NumberValueDialog(parent, {Tolva3_10_Strings::IDS_CustomGamma(), Tolva3_10_Strings::IDS_Gamma(),
                                 QRect(143, 66, 80, 20), QStringLiteral("2.22"), 2, 2, kLow, kHigh}) {}

// Rounding to two decimals comes first, so 0.996 becomes "1.00" and then "1.0" with its digit
// kept, while 0.5 goes from "0.50" to "0.5" to ".5".
QString CustomGammaDialog::GammaText(double gamma) {
    if (!std::isfinite(gamma))
        return {};
    const QLocale locale = NumberLocale();
    QString text = locale.toString(gamma, 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // No integer digit when the integer part is 0.
    const QString zero = QLatin1Char('0') + locale.decimalPoint();
    if (text.startsWith(zero))
        text.remove(0, 1);
    return text;
}

void CustomGammaDialog::SetValue(double gamma) {
    m_Value->setText(GammaText(gamma));
    m_Value->setFocus();
}

int64_t CustomGammaDialog::DoModal(double gamma) {
    SetValue(gamma);
    Run(HookedRun(*this));
    return mMsg;
}
