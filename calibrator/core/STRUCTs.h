#pragma once

#include <cstdint>

namespace STRUCTs {

// A display's bounds in global desktop coordinates: right = left + width, bottom = top + height.
struct MyRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

} // namespace STRUCTs
