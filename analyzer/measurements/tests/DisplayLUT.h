#pragma once

#include "platform/display/DisplayServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace analyzertest {

// A display's video LUT as the analysis tests compare it: the three channels one after the other.
inline std::vector<float> ReadLUT(uint32_t display) {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(display);
    std::vector<float> r(capacity), g(capacity), b(capacity);
    uint32_t count = 0;
    EXPECT_EQ(display::DisplayServices::GetTransferByTable(display, capacity, r.data(), g.data(), b.data(), count),
              display::kSuccess);
    r.resize(count);
    r.insert(r.end(), g.begin(), g.begin() + count);
    r.insert(r.end(), b.begin(), b.begin() + count);
    return r;
}

} // namespace analyzertest
