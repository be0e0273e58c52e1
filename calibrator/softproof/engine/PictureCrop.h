#pragma once

#include "calibrator/softproof/engine/RgbRows.h"

#include <cstdint>
#include <functional>

namespace softproof {

// Copies count RGB pixels of row y from column x of a picture into dst; false when the span lies outside it. The
// large picture's ReadPixels has this form.
using PixelSpanReader = std::function<bool(int64_t x, int64_t y, int64_t count, uint8_t* dst)>;

// Fills an 8-bit destination with the crop of the picture whose top-left corner is (x, y) and whose size is the
// destination's. Rows the picture cannot give are left black; false when any row was missing.
bool CopyCrop(const PixelSpanReader& read, int64_t x, int64_t y, RgbRows& destination);

} // namespace softproof
