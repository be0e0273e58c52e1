/*
 * Repacks rows of 8-bit pixels as RGB triples, one stateless loop per source layout; the four-byte
 * sources are read at 4k and written at 3k, and their fourth byte never reaches the output.
 */
#include "calibrator/softproof/engine/PixelRows.h"

#include <algorithm>
#include <cmath>

namespace softproof {

namespace {

// The clamp comes before the cast because converting an out-of-range double to uint8_t is
// undefined.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(std::round(value), 0.0, 255.0)); }

} // namespace

void ConvertCMYKPixelsToRGBPixels(const uint8_t* src, uint8_t* dst, int64_t count) {
    for (int64_t k = 0; k < count; ++k) {
        dst[3 * k] = static_cast<uint8_t>(255 - src[4 * k]);
        dst[3 * k + 1] = static_cast<uint8_t>(255 - src[4 * k + 1]);
        dst[3 * k + 2] = static_cast<uint8_t>(255 - src[4 * k + 2]);
    }
}

void ConvertYCCKPixelsToRGBPixels(const uint8_t* src, uint8_t* dst, int64_t count) {
    for (int64_t k = 0; k < count; ++k) {
        const double y = src[4 * k];
        const double cb = src[4 * k + 1];
        const double cr = src[4 * k + 2];
        // The constants fold in the 128 offset of Cb and Cr: 179.456 is 1.402 x 128. Y 100, Cb
        // 128, Cr 228 gives 240, 29, 100.
        dst[3 * k] = ToByte(y + 1.402 * cr - 179.456);
        dst[3 * k + 1] = ToByte(y - 0.34414 * cb - 0.71414 * cr + 135.45984);
        dst[3 * k + 2] = ToByte(y + 1.772 * cb - 226.816);
    }
}

void ExpandGrayPixelsToRGBPixels(const uint8_t* src, uint8_t* dst, int64_t count) {
    for (int64_t k = 0; k < count; ++k)
        dst[3 * k] = dst[3 * k + 1] = dst[3 * k + 2] = src[k];
}

void DropAlphaPixels(const uint8_t* src, uint8_t* dst, int64_t count) {
    for (int64_t k = 0; k < count; ++k) {
        dst[3 * k] = src[4 * k];
        dst[3 * k + 1] = src[4 * k + 1];
        dst[3 * k + 2] = src[4 * k + 2];
    }
}

} // namespace softproof
