/*
 * Turns numbers into text whose width stays steady, so that columns line up. FormatMask does the
 * rounding, zero padding and sign; getFString and MyFormat call it and then turn leading zeros
 * into spaces. Values that are not finite give empty text in FormatMask and blanks in the other
 * two.
 */
#include "analyzer/report/ReportFormat.h"

#include <cmath>

namespace ReportFormat {

QString FormatMask(double value, const QString& mask) {
    if (!std::isfinite(value))
        return {};
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? mask : mask.left(point);
    const QString fraction = point < 0 ? QString() : mask.mid(point + 1);
    const int minimumDigits = static_cast<int>(whole.count(QLatin1Char('0')));
    // A "#" after the point counts like a "0", so trailing zeros are kept. The mask "+00.00" gives
    // two minimum digits and two decimals: 5.678 becomes "+05.68".
    const int decimals = static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));

    QString digits = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString integer = dot < 0 ? digits : digits.left(dot);
    const QString decimalsText = dot < 0 ? QString() : digits.mid(dot + 1);
    if (integer == QLatin1String("0") && minimumDigits == 0)
        integer.clear();
    if (integer.size() < minimumDigits)
        integer = QString(minimumDigits - integer.size(), QLatin1Char('0')) + integer;
    // Tested on the rounded digits, so -0.001 with two decimals counts as zero and gets no minus.
    // It uses digits because integer may have been cleared or padded by now.
    const bool zero = digits.count(QLatin1Char('0')) + (dot < 0 ? 0 : 1) == digits.size();

    QString sign;
    if (value < 0 && !zero)
        sign = QStringLiteral("-");
    else if (whole.contains(QLatin1Char('+')))
        sign = QStringLiteral("+");
    return sign + integer + (point < 0 ? QString() : QStringLiteral(".") + decimalsText);
}

QString getFString(double value) {
    if (!std::isfinite(value))
        return QString(6, QLatin1Char(' '));
    // The order matters: "+0" goes before the lone "+", or 5.678 would keep its zero. Results are
    // six wide below 100: "  5.68", " 12.30", " -5.68", "-12.30"; 123.4 takes seven.
    QString text = FormatMask(value, QStringLiteral("+00.00"));
    // Each replacement acts on the first occurrence only; the sign only ever stands in front.
    if (const qsizetype at = text.indexOf(QLatin1String("+0")); at >= 0)
        text.replace(at, 2, QStringLiteral("  "));
    if (const qsizetype at = text.indexOf(QLatin1Char('+')); at >= 0)
        text.replace(at, 1, QStringLiteral(" "));
    if (const qsizetype at = text.indexOf(QLatin1String("-0")); at >= 0)
        text.replace(at, 2, QStringLiteral(" -"));
    return text;
}

QString getLabString(const Types::LabColor& color) {
    return getFString(color.L) + u' ' + getFString(color.a) + u' ' + getFString(color.b);
}

// Only zeros at the very start are blanked, so a sign in front keeps the padding: with "000.00",
// 0.5 gives "  0.50" but -5 gives "-005.00".
QString MyFormat(double value, const QString& mask) {
    if (!std::isfinite(value))
        return QString(mask.size(), QLatin1Char(' '));
    QString text = FormatMask(value, mask);
    int zeros = 0;
    while (zeros < text.size() && text.at(zeros) == QLatin1Char('0'))
        ++zeros;
    // The zero just before the point (or the text's end) stays: 0.5 reads "  0.50", not "   .50".
    if (zeros > 0 && (zeros == text.size() || text.at(zeros) == QLatin1Char('.')))
        --zeros;
    return QString(zeros, QLatin1Char(' ')) + text.mid(zeros);
}

} // namespace ReportFormat
