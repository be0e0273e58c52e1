#pragma once

#include "common/colour/Types.h"

#include <QString>

// The number texts of the report pages. Values are rounded to the places shown with halves away from zero and
// written with the decimal mark of the user's locale; a value that is not finite (one not read from the results,
// or none to be had) is written "na", so no such value is ever rounded into an integer.
namespace PageFormat {

// The value rounded to a multiple of unit (10 for a contrast ratio, 100 for a colour temperature).
double RoundTo(double value, double unit);
// The value with the given decimals: "#0.0" is Fixed(v, 1), "#0" Fixed(v, 0). integerDigit false drops a lone
// leading zero ("#.0": 0.5 gives ".5").
QString Fixed(double value, int decimals, bool integerDigit = true);
// Fixed(value, decimals) with "." as the decimal mark in every locale: the chromaticity pair "(0.313,0.329)", which a
// decimal comma would run together into four numbers.
QString PointFixed(double value, int decimals);
// A fraction as a whole per cent with "%" ("-#0%": 0.12 gives "12%").
QString Percent(double fraction);
// The report's fixed-width table numbers (ReportFormat) with the locale's decimal mark and "na", right-aligned in
// the width, for a value that is not finite.
QString getFString(double value);
QString getLabString(const Types::LabColor& colour);
QString MyFormat(double value, const QString& mask);

} // namespace PageFormat
