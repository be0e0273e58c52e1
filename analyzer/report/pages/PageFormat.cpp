/*
 * Writes the numbers of the report pages as text. Fixed, PointFixed and Percent first turn away a
 * value that is not finite and then share Digits, which rounds, pads, and sets the decimal mark
 * and the sign. The three functions at the end pass the locale's mark and the "na" choice on to
 * ReportFormat.
 */
#include "analyzer/report/pages/PageFormat.h"
#include "analyzer/report/fill/ReportFormat.h"

#include <QLocale>

#include <cmath>

namespace PageFormat {
namespace {

const QString kNone = QStringLiteral("na");

double RoundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The rounded value with at least integerDigits digits before the point, with the decimal mark.
QString Digits(double value, int integerDigits, int decimals, const QString& mark = QLocale().decimalPoint()) {
    // The sign is taken from the rounded value, so -0.04 at one decimal gives "0.0" and not
    // "-0.0".
    const double rounded = RoundHalfAway(value, decimals);
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? text.size() : point;
    if (whole < integerDigits)
        text.prepend(QString(integerDigits - whole, QLatin1Char('0')));
    if (point >= 0)
        text.replace(text.indexOf(QLatin1Char('.')), 1, mark);
    if (rounded < 0.0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

double RoundTo(double value, double unit) {
    // Written as a negated comparison so that a NaN unit is turned away along with zero and
    // negative ones.
    if (!std::isfinite(value) || !(unit > 0.0))
        return value;
    return std::round(value / unit) * unit;
}

QString Fixed(double value, int decimals, bool integerDigit) {
    if (!std::isfinite(value))
        return kNone;
    QString text = Digits(value, 1, decimals);
    // The rounded value decides: 0.96 at one decimal shows "1.0" and keeps its digit, while -0.5
    // gives "-.5".
    if (!integerDigit && decimals > 0 && std::fabs(RoundHalfAway(value, decimals)) < 1.0)
        text.remove(text.indexOf(QLatin1Char('0')), 1);
    return text;
}

QString PointFixed(double value, int decimals) {
    return std::isfinite(value) ? Digits(value, 1, decimals, QStringLiteral(".")) : kNone;
}

QString Percent(double fraction) {
    if (!std::isfinite(fraction * 100.0))
        return kNone;
    return Digits(fraction * 100.0, 1, 0) + QLatin1Char('%');
}

QString getFString(double value) {
    return ReportFormat::getFString(value, ReportFormat::NonFinite::NotRead, QLocale().decimalPoint());
}

QString getLabString(const Types::LabColor& colour) {
    return ReportFormat::getLabString(colour, ReportFormat::NonFinite::NotRead, QLocale().decimalPoint());
}

QString MyFormat(double value, const QString& mask) {
    return ReportFormat::MyFormat(value, mask, ReportFormat::NonFinite::NotRead, QLocale().decimalPoint());
}

} // namespace PageFormat
