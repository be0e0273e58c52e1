#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QString>

#include <cstdint>

// The text forms of the values of the results document: XYZ and Lab triples with four decimals ("95.0470;
// 100.0000;108.8830"), RGB triples of three digits each ("255;128;007") and single colour differences
// ("1.2346"). The decimal mark is "." in every locale, so a document reads back the same on any machine. The
// readers never fail: a field that does not begin with a number reads as 0. Safe on any thread.
namespace Utils {

QString XYZ2Str(const XYZColor& color);
QString Lab2Str(const Types::LabColor& color);
QString RGB2Str(const QColor& color);
QString DeltaE2Str(double deltaE);

// Fields are separated by ";"; a missing field reads as 0 and fields after the third are ignored. A comma ends
// the number of its field.
XYZColor Str2XYZ(const QString& text);
Types::LabColor Str2Lab(const QString& text);
// The packed value red << 16 | green << 8 | blue. Each component is truncated toward zero and masked to its own
// byte, so a value outside 0 to 255 never spills into its neighbour's bits.
int64_t Str2RGB(const QString& text);
// The text read as one number after every "," has become ".".
double Str2DeltaE(const QString& text);

} // namespace Utils
