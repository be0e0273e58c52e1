#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <vector>

// The per-cell values of a screen-uniformity level: for colour, each cell's deltaE to the cell whose
// chromaticity is closest to the uniformity white, both taken to the geometric mean of their luminances; for
// luminance, the per cent by which each cell is darker than the brightest. A value that cannot be formed (a cell
// or reference without light) is not a number.
namespace UniformityValues {

// The white of the colour table: 0.950166, 1.0, 1.087654.
XYZColor White();

struct Colour {
    int reference = -1;                // -1 without cells
    std::vector<Types::LabColor> labs; // each cell at the common luminance, against White()
    std::vector<double> values;
};
Colour ColourDifferences(const std::vector<XYZColor>& cells);

struct Luminance {
    int reference = -1;
    std::vector<double> values;
};
Luminance LuminanceDifferences(const std::vector<XYZColor>& cells);

} // namespace UniformityValues
