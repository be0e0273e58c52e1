#include "analyzer/app/UtilsTextForms.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace Utils {

namespace {

// "-#0.0000": four decimals, no grouping, "." as the decimal mark whatever the locale.
QString Fixed4(double value) { return QString::number(value, 'f', 4); }

QString Triple(double a, double b, double c) {
    return Fixed4(a) + QLatin1Char(';') + Fixed4(b) + QLatin1Char(';') + Fixed4(c);
}

// The number at the start of the text: an optional minus sign, digits and a decimal part; 0 when there is none.
double LeadingNumber(const QString& text) {
    qsizetype end = 0;
    if (end < text.size() && text[end] == QLatin1Char('-'))
        ++end;
    bool digits = false;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) {
        ++end;
        digits = true;
    }
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) {
            ++end;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.left(end), &ok);
    return ok ? value : 0.0;
}

// Field n (1 to 3) of a ";"-separated text; empty when the text has fewer fields.
double Field(const QStringList& fields, int n) { return n <= fields.size() ? LeadingNumber(fields[n - 1]) : 0.0; }

// A component truncated toward zero and kept to its byte; values beyond the integer range read as 0.
int64_t Component(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e15)
        return 0;
    return static_cast<int64_t>(std::trunc(value)) & 0xFF;
}

} // namespace

QString XYZ2Str(const XYZColor& color) { return Triple(color.X, color.Y, color.Z); }

QString Lab2Str(const Types::LabColor& color) { return Triple(color.L, color.a, color.b); }

QString RGB2Str(const QColor& color) {
    const auto part = [](int v) { return QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0')); };
    return part(color.red()) + QLatin1Char(';') + part(color.green()) + QLatin1Char(';') + part(color.blue());
}

QString DeltaE2Str(double deltaE) { return Fixed4(deltaE); }

XYZColor Str2XYZ(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(';'));
    return {Field(fields, 1), Field(fields, 2), Field(fields, 3)};
}

Types::LabColor Str2Lab(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(';'));
    return {Field(fields, 1), Field(fields, 2), Field(fields, 3)};
}

int64_t Str2RGB(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(';'));
    return Component(Field(fields, 1)) << 16 | Component(Field(fields, 2)) << 8 | Component(Field(fields, 3));
}

double Str2DeltaE(const QString& text) {
    return LeadingNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

} // namespace Utils
