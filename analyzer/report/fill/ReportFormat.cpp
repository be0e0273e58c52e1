/*
 * Every number goes through FormatMask, which rounds it and lays out sign, digits and point.
 * getFString and MyFormat then turn leading zeros into spaces without changing the length, so
 * columns keep their width. Both catch values that are not finite first, because FormatMask
 * answers those with an empty text.
 */
#include "analyzer/report/fill/ReportFormat.h"

#include <algorithm>
#include <cmath>

namespace ReportFormat {
namespace {

QString NonFiniteText(qsizetype width, NonFinite nonFinite) {
    // Width 6 with NotRead gives four blanks and "na"; a width shorter than the mark gives the
    // bare mark.
    if (nonFinite == NonFinite::Blanks)
        return QString(width, QLatin1Char(' '));
    const QString mark = nonFinite == NonFinite::Dash ? QStringLiteral("-") : QStringLiteral("na");
    return QString(std::max<qsizetype>(width - mark.size(), 0), QLatin1Char(' ')) + mark;
}

} // namespace

QString FormatMask(double value, const QString& mask, const QString& point) {
    if (!std::isfinite(value))
        return {};
    // The mask is split at "." whatever `point` is; `point` appears only in the result.
    const qsizetype at = mask.indexOf(QLatin1Char('.'));
    const QString whole = at < 0 ? mask : mask.left(at);
    const QString fraction = at < 0 ? QString() : mask.mid(at + 1);
    const int minimumDigits = static_cast<int>(whole.count(QLatin1Char('0')));
    const int decimals = static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));

    // Halves away from zero, as the page numbers round, rather than the nearest binary value's digits.
    const double scale = std::pow(10.0, decimals);
    // A value so large that scaling overflows to infinity is used unrounded, since dividing
    // infinity back would lose it.
    const double rounded =
        std::isfinite(std::fabs(value) * scale) ? std::round(std::fabs(value) * scale) / scale : std::fabs(value);
    QString digits = QString::number(rounded, 'f', decimals);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString integer = dot < 0 ? digits : digits.left(dot);
    const QString decimalsText = dot < 0 ? QString() : digits.mid(dot + 1);
    if (integer == QLatin1String("0") && minimumDigits == 0)
        integer.clear();
    if (integer.size() < minimumDigits)
        integer = QString(minimumDigits - integer.size(), QLatin1Char('0')) + integer;
    // True when every character but the point is "0". It tests the rounded digits, so -0.004 at
    // two decimals counts as zero and gets no "-".
    const bool zero = digits.count(QLatin1Char('0')) + (dot < 0 ? 0 : 1) == digits.size();

    QString sign;
    if (value < 0 && !zero)
        sign = QStringLiteral("-");
    else if (whole.contains(QLatin1Char('+')))
        sign = QStringLiteral("+");
    return sign + integer + (at < 0 ? QString() : point + decimalsText);
}

QString getFString(double value, NonFinite nonFinite, const QString& point) {
    if (!std::isfinite(value))
        return NonFiniteText(6, nonFinite);
    // At most one replacement applies: "+03.14" loses "+0", "+12.50" only its "+", and "-03.10"
    // becomes " -3.10".
    QString text = FormatMask(value, QStringLiteral("+00.00"), point);
    // Each replacement acts on the first occurrence only; the sign only ever stands in front.
    if (const qsizetype at = text.indexOf(QLatin1String("+0")); at >= 0)
        text.replace(at, 2, QStringLiteral("  "));
    if (const qsizetype at = text.indexOf(QLatin1Char('+')); at >= 0)
        text.replace(at, 1, QStringLiteral(" "));
    if (const qsizetype at = text.indexOf(QLatin1String("-0")); at >= 0)
        text.replace(at, 2, QStringLiteral(" -"));
    return text;
}

QString getLabString(const Types::LabColor& color, NonFinite nonFinite, const QString& point) {
    return getFString(color.L, nonFinite, point) + u' ' + getFString(color.a, nonFinite, point) + u' ' +
           getFString(color.b, nonFinite, point);
}

QString MyFormat(double value, const QString& mask, NonFinite nonFinite, const QString& point) {
    if (!std::isfinite(value))
        return NonFiniteText(mask.size(), nonFinite);
    QString text = FormatMask(value, mask, point);
    int zeros = 0;
    while (zeros < text.size() && text.at(zeros) == QLatin1Char('0'))
        ++zeros;
    // The zero just before the point (or the text's end) stays: 0.5 reads "  0.50", not "   .50".
    if (zeros > 0 && (zeros == text.size() || text.mid(zeros).startsWith(point)))
        --zeros;
    // Blanks replace zeros one for one: 0 by "000" counts three zeros, gives one back and reads "
    // 0".
    return QString(zeros, QLatin1Char(' ')) + text.mid(zeros);
}

} // namespace ReportFormat
