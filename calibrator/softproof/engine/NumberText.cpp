#include "calibrator/softproof/engine/NumberText.h"

#include <QLocale>

#include <cmath>

namespace softproof {

QString OneDecimalText(double value) {
    if (!std::isfinite(value))
        value = 0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', 1);
    const QString minus = locale.negativeSign();
    const bool negative = text.startsWith(minus);
    if (negative)
        text.remove(0, minus.size());
    const QString zero = locale.zeroDigit();
    if (text.startsWith(zero) && text.size() > zero.size() && !text.at(zero.size()).isDigit())
        text.remove(0, zero.size());
    // "-.0" is no number a user expects: a value that rounds to zero shows without its sign.
    if (negative && text != locale.decimalPoint() + zero)
        text.prepend(minus);
    return text;
}

QString MegabytesText(int64_t bytes) { return OneDecimalText(static_cast<double>(bytes) / 1'000'000.0); }

} // namespace softproof
