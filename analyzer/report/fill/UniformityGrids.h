#pragma once

#include <cstddef>
#include <vector>

// The two shapes the uniformity chart takes the nine cell results of a 3 x 3 screen in (cell (m, n) at index
// 3m + n, row 0 at the top; the screen spans 0 to 3 in x and y).
namespace UniformityGrids {

// The number of cell values a chart needs.
constexpr size_t kCells = 9;

// The contour grid: x and y become (0, 0.5, 1.5, 2.5, 3) and z the 5 x 5 grid values (index 5p + q), the inner
// 3 x 3 the cell values and the outer ring repeating the nearest cell. Only the first nine values are used.
// With fewer than nine values the arrays come back empty and the result is false. The colour flag changes nothing.
bool BuildUniformityData(const std::vector<double>& values, std::vector<double>& x, std::vector<double>& y,
                         std::vector<double>& z, bool colour);
// The cell points: for cell i, x = n + 0.5, y = m + 0.5, z = value i; nine each. Fewer than nine values: empty
// arrays and false.
bool BuildUniformityData1(const std::vector<double>& values, std::vector<double>& x, std::vector<double>& y,
                          std::vector<double>& z, bool colour);

} // namespace UniformityGrids
