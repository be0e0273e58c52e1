/*
 * Builds one linear ramp and copies it to every channel.
 */
#include "plugins/lutrix/VideoLUT.h"

VideoLUT VideoLUT::Identity(std::size_t size) {
    VideoLUT lut;
    lut.red.resize(size);
    // A single entry is 1, which avoids 0 / 0.
    for (std::size_t i = 0; i < size; ++i)
        lut.red[i] = size > 1 ? static_cast<double>(i) / static_cast<double>(size - 1) : 1.0;
    lut.green = lut.red;
    lut.blue = lut.red;
    return lut;
}
