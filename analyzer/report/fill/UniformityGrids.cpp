/*
 * Both builders share one check that empties the outputs before it counts the values, so a failed
 * call leaves no old data. The outputs must therefore not be the vector passed as values.
 */
#include "analyzer/report/fill/UniformityGrids.h"

namespace UniformityGrids {

namespace {

bool Enough(const std::vector<double>& values, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) {
    x.clear();
    y.clear();
    z.clear();
    return values.size() >= kCells;
}

} // namespace

bool BuildUniformityData(const std::vector<double>& values, std::vector<double>& x, std::vector<double>& y,
                         std::vector<double>& z, bool /*colour*/) {
    if (!Enough(values, x, y, z))
        return false;
    // The inner coordinates are the cell centres, 0 and 3 the screen's edges.
    x = {0.0, 0.5, 1.5, 2.5, 3.0};
    y = x;
    z.assign(25, 0.0);
    for (size_t m = 0; m < 3; ++m)
        for (size_t n = 0; n < 3; ++n)
            z[5 * (m + 1) + (n + 1)] = values[3 * m + n];
    // Sides come before the top and bottom rows, which copy whole rows: cell 0 goes to z[6], then
    // z[5], and from there to the corner z[0].
    for (size_t p = 1; p <= 3; ++p) {
        z[5 * p] = z[5 * p + 1];
        z[5 * p + 4] = z[5 * p + 3];
    }
    for (size_t q = 0; q < 5; ++q) {
        z[q] = z[5 + q];
        z[20 + q] = z[15 + q];
    }
    return true;
}

bool BuildUniformityData1(const std::vector<double>& values, std::vector<double>& x, std::vector<double>& y,
                          std::vector<double>& z, bool /*colour*/) {
    if (!Enough(values, x, y, z))
        return false;
    // Cell 5 lands at x 2.5, y 1.5.
    for (size_t i = 0; i < kCells; ++i) {
        x.push_back(double(i % 3) + 0.5);
        y.push_back(double(i / 3) + 0.5);
        z.push_back(values[i]);
    }
    return true;
}

} // namespace UniformityGrids
