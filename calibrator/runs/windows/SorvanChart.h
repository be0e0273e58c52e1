#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <optional>

class QPainter;

// The channel-balance chart of the pre-adjustment: three columns, red, green and blue, standing on the chart's
// bottom edge, their tops at the row of each channel's balance (balance 1 at mid-height, 2 the top, 0 the bottom),
// under the outline of a tolerance zone 8 rows high at mid-height, drawn 2 points wide while the colour difference
// is within tolerance. No background, axes or texts.
namespace SorvanChart {

// The rows of a chart of that height: the row of a balance (H (2 - b) / 2 + 0.5, truncated), none for a balance
// that is not finite; a row below 0 stands for the top edge.
std::optional<int> MarkRow(double balance, int height);
// The tolerance zone of a chart of that size.
QRect ToleranceZone(int width, int height);

// The column pictures "BarRed", "BarGreen" and "BarBlue" of the resources (each squeezed into one row of a column),
// loaded on first use and kept; a picture that cannot be loaded is drawn as its plain colour.
const std::array<QImage, 3>& ColumnPictures();

// Paints the chart into the rectangle (0, 0, width, height) of the painter. withinTolerance: -1 no reading yet
// (nothing is drawn), 1 within tolerance, 0 not. A channel whose balance is not finite gets no column.
void Paint(QPainter& g, int width, int height, const std::array<double, 3>& balance, int withinTolerance);

} // namespace SorvanChart
