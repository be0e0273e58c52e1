#pragma once

#include <cstdint>

namespace softproof {

// Conversions of decoder rows into RGB rows of count pixels (count x 3 bytes written to dst).
// CMYK: 255 - cyan, 255 - magenta, 255 - yellow; black is not used.
void ConvertCMYKPixelsToRGBPixels(const uint8_t* src, uint8_t* dst, int64_t count);
// YCCK: the JFIF YCbCr equations on Y, Cb, Cr, rounded half away from zero and limited to 0..255; black not used.
void ConvertYCCKPixelsToRGBPixels(const uint8_t* src, uint8_t* dst, int64_t count);
// Gray: g -> g, g, g.
void ExpandGrayPixelsToRGBPixels(const uint8_t* src, uint8_t* dst, int64_t count);
// RGBA: drops the alpha byte.
void DropAlphaPixels(const uint8_t* src, uint8_t* dst, int64_t count);

} // namespace softproof
