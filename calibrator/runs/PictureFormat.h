#pragma once

#include <QString>

// Numbers written by a picture pattern, as the measuring windows show their readouts. In a pattern, "0" is a digit
// position that is always printed, "#" one printed only when significant (no leading zeros before the point, no
// trailing zeros after it), "." the decimal point, "-" the place of the sign of a negative value (nothing for others;
// without it the sign stands before the digits), and a backslash prints the next character literally; any other
// character is printed as it stands. The value is rounded to the pattern's number of decimal positions; an integer
// part longer than its positions is printed whole, and a value that rounds to zero has no sign. The decimal point
// is always ".", whatever the locale. A value that is not a number or is infinite gives an empty text.
namespace PictureFormat {

QString Format(double value, const QString& pattern);

} // namespace PictureFormat
