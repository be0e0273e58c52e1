#pragma once

#include "common/colour/Types.h"

#include <QString>

// Fixed-width number texts of the report's tables: leading zeros and the sign of positive numbers become spaces so
// that a column of numbers lines up in a fixed-width font. The report window and the page builders share them; each
// caller says what a value that is not finite becomes and which decimal mark it writes.
namespace ReportFormat {

// A value that is not finite: as many blanks as the text's width, or "-" or "na" (not read) right-aligned in that
// width.
enum class NonFinite { Blanks, Dash, NotRead };

// The value by a number mask: "0" a digit always written, "#" a digit written only when needed, "." the decimal
// point, "+" the sign written in front of positive and negative numbers alike (a negative number gets its "-" in
// any case). The value is rounded to the mask's decimals with halves away from zero, digits before the point are a
// minimum, a value that rounds to zero has no "-", and the point is written as `point`. Not a number or an infinity
// gives an empty text.
QString FormatMask(double value, const QString& mask, const QString& point = QStringLiteral("."));

// "+00.00" with the leading "+0", "+" and "-0" made blank: 3.14159 gives "  3.14", -3.1 gives " -3.10"; six
// characters from -99.99 to 99.99, also for a value that is not finite.
QString getFString(double value, NonFinite nonFinite, const QString& point = QStringLiteral("."));
// getFString of L, a and b, joined by single spaces.
QString getLabString(const Types::LabColor& color, NonFinite nonFinite, const QString& point = QStringLiteral("."));
// The value by mask with its leading zeros made spaces, keeping the last zero before the decimal point so that a
// value below 1 still shows its "0" ("000.00": 95.047 gives " 95.05", 0.5 gives "  0.50"); a sign in front keeps
// the zeros after it ("-005.20"). A value that is not finite keeps the mask's width.
QString MyFormat(double value, const QString& mask, NonFinite nonFinite, const QString& point = QStringLiteral("."));

} // namespace ReportFormat
