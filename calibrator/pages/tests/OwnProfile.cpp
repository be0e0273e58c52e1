/*
 * Gives a display fixed readings, loads a bent table into its LUT and then saves both as a
 * profile. The saving comes last, once readings and table are in place, and a failed step returns
 * early, leaving the later ones undone.
 */
#include "calibrator/pages/tests/OwnProfile.h"

#include "calibrator/core/DeviceSupport.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

void WriteOwnProfile(const std::shared_ptr<Lutrix>& display, const QString& name, int variant) {
    const auto scaled = [](XYZColor c, double f) { return XYZColor{c.X * f, c.Y * f, c.Z * f}; };
    display->SetPhosphors(scaled({0.4124, 0.2126, 0.0193}, 150.0), scaled({0.3576, 0.7152, 0.1192}, 150.0),
                          scaled({0.1805, 0.0722, 0.9505}, 150.0));
    display->SetUncorrectedWhite({143.0, 150.0, 163.0});
    display->SetUncorrectedBlack({0.2, 0.21, 0.25});
    display->SetCorrectedWhite({135.1, 142.2, 154.9});
    display->SetCorrectedBlack({0.19, 0.2, 0.24});
    std::vector<uint32_t> r, g, b;
    int64_t n = 0;
    ASSERT_EQ(DeviceSupport::GetLUT(display->GetMonitorHandle(), r, g, b, n), 0);
    // A single entry would make top 0 and the division below 0/0.
    ASSERT_GE(n, 2);
    const double top = double(n - 1);
    for (int64_t k = 0; k < n; ++k) {
        const double v = double(k) / top;
        r[size_t(k)] = uint32_t(std::lround(std::pow(v, 1.2 + 0.1 * variant) * top));
        g[size_t(k)] = uint32_t(std::lround(std::pow(v, 0.9) * 0.95 * top));
        // Blue ends at 0.85 + 0.05 * variant of the top, so variants 0 to 3 stay within the
        // table's range: with 256 entries, variant 0 ends at 217.
        b[size_t(k)] = uint32_t(std::lround(v * (0.85 + 0.05 * variant) * top));
    }
    ASSERT_EQ(DeviceSupport::SetLUT(display->GetMonitorHandle(), r, g, b, n, true), 0);
    ASSERT_EQ(SaveProfileToDisk(display, name, 1, true), 0);
}
