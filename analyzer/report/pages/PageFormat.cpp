#include "analyzer/report/pages/PageFormat.h"

#include <QLocale>

#include <cmath>

namespace PageFormat {
namespace {

const QString kNone = QStringLiteral("-");

double RoundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The rounded value with at least integerDigits digits before the point, with the locale's decimal mark.
QString Digits(double value, int integerDigits, int decimals) {
    const double rounded = RoundHalfAway(value, decimals);
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? text.size() : point;
    if (whole < integerDigits)
        text.prepend(QString(integerDigits - whole, QLatin1Char('0')));
    if (point >= 0)
        text.replace(text.indexOf(QLatin1Char('.')), 1, QLocale().decimalPoint());
    if (rounded < 0.0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

double RoundTo(double value, double unit) {
    if (!std::isfinite(value) || !(unit > 0.0))
        return value;
    return std::round(value / unit) * unit;
}

QString Fixed(double value, int decimals, bool integerDigit) {
    if (!std::isfinite(value))
        return kNone;
    QString text = Digits(value, 1, decimals);
    if (!integerDigit && decimals > 0 && std::fabs(RoundHalfAway(value, decimals)) < 1.0)
        text.remove(text.indexOf(QLatin1Char('0')), 1);
    return text;
}

QString Percent(double fraction) {
    if (!std::isfinite(fraction * 100.0))
        return kNone;
    return Digits(fraction * 100.0, 1, 0) + QLatin1Char('%');
}

QString getFString(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("     -");
    QString text = Digits(value, 2, 2);
    if (!text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char('+'));
    // Each replacement acts on its first occurrence only, in this order.
    auto replaceFirst = [&text](const QString& from, const QString& to) {
        const qsizetype at = text.indexOf(from);
        if (at >= 0)
            text.replace(at, from.size(), to);
    };
    replaceFirst(QStringLiteral("+0"), QStringLiteral("  "));
    replaceFirst(QStringLiteral("+"), QStringLiteral(" "));
    replaceFirst(QStringLiteral("-0"), QStringLiteral(" -"));
    return text;
}

QString getLabString(const Types::LabColor& colour) {
    return getFString(colour.L) + QLatin1Char(' ') + getFString(colour.a) + QLatin1Char(' ') + getFString(colour.b);
}

QString MyFormat(double value, int integerDigits, int decimals) {
    const int width = integerDigits + (decimals > 0 ? decimals + 1 : 0);
    if (!std::isfinite(value))
        return QString(width - 1, QLatin1Char(' ')) + kNone;
    QString text = Digits(value, integerDigits, decimals);
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = sign; i + 1 < text.size() && text[i] == QLatin1Char('0') && text[i + 1].isDigit(); ++i)
        text[i] = QLatin1Char(' ');
    return text;
}

} // namespace PageFormat
