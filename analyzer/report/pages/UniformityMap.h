#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The uniformity page's map: a 640 x 500 chart whose plot area (20, 20, 600 x 337) shows the 3 x 3 screen cells
// as a contour map (cell 1 top left, cell 9 bottom right) with each cell's value written at its centre, and a
// colour scale across the bottom (20, 370, 600 long): 20 bands from 0 to 10 deltaE, or 25 bands from 0 to 25 %
// for luminance. Cells beyond the values given are left blank. The logo stands in a band of its own under the
// scale (from y 440), clear of every value.
namespace UniformityMap {

struct Texts {
    QString font, scaleTitle;
};
// The value of cell n; n beyond the values, or a value that is not finite, shows no colour and no number.
QImage Draw(const std::vector<double>& values, bool colour, const Texts& texts, const QImage& logo);
// The point of a cell's centre on the picture.
QPointF CellCentre(int cell);

} // namespace UniformityMap
