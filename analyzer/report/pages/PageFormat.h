#pragma once

#include "common/colour/Types.h"

#include <QString>

// The number texts of the report pages. Values are rounded to the places shown with halves away from zero and
// written with the decimal mark of the user's locale; a value that is not finite is written "-", so no such
// value is ever rounded into an integer.
namespace PageFormat {

// The value rounded to a multiple of unit (10 for a contrast ratio, 100 for a colour temperature).
double RoundTo(double value, double unit);
// The value with the given decimals: "#0.0" is Fixed(v, 1), "#0" Fixed(v, 0). integerDigit false drops a lone
// leading zero ("#.0": 0.5 gives ".5").
QString Fixed(double value, int decimals, bool integerDigit = true);
// A fraction as a whole per cent with "%" ("-#0%": 0.12 gives "12%").
QString Percent(double fraction);
// The fixed-width table numbers: "+00.00" with a leading "+0" and "+" made blanks and "-0" made " -".
QString getFString(double value);
QString getLabString(const Types::LabColor& colour);
// The value by a pattern of zeros ("000.00") with the leading zeros made blanks; the last digit before the
// point stays.
QString MyFormat(double value, int integerDigits, int decimals);

} // namespace PageFormat
