#pragma once

#include <cstddef>
#include <vector>

// A video lookup table as the correction plug-in loads it: one table per channel, values 0..1 (0 no output,
// 1 full output), entry i for the drive level i / (size - 1).
struct VideoLUT {
    std::vector<double> red;
    std::vector<double> green;
    std::vector<double> blue;

    bool IsEmpty() const { return red.empty() || green.empty() || blue.empty(); }
    // Entries per channel (that of red; the loaders only build tables with equal channel sizes).
    std::size_t Size() const { return red.size(); }

    // The linear table of that size: every drive level passes unchanged.
    static VideoLUT Identity(std::size_t size);
};
