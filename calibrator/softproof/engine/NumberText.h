#pragma once

#include <QString>

#include <cstdint>

namespace softproof {

// value with exactly one decimal, rounded to the nearest tenth, in the locale's decimal mark, without grouping and
// without a zero before the mark below 1 ("###.0": 0.5 gives ".5", 12.34 gives "12.3").
QString OneDecimalText(double value);

// A file size in megabytes of 10^6 bytes in that form: 300,000 bytes give ".3".
QString MegabytesText(int64_t bytes);

} // namespace softproof
