#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The 25 standard proof images of the before/after page, drawn from their positions alone: 0 the overview of the
// four quadrant overviews, 1 to 4 the overviews of their four images each, 5 to 20 the sixteen images, 21 to 24
// the yellow, purple, cyan and gray-ramp images of the display-matching sequence.
namespace StandardSet {

constexpr int kWidth = 1148;
constexpr int kHeight = 900;
constexpr int kCount = 25;

// The file names by index.
const QStringList& Names();
// Image index at kWidth x kHeight (RGB32, no colour space).
QImage Draw(int index);

} // namespace StandardSet
