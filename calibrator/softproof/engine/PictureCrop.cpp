/*
 * Copies a rectangle of a picture row by row through a caller's read function, going on after a
 * row that fails so that the others still arrive.
 */
#include "calibrator/softproof/engine/PictureCrop.h"

#include <cstring>

namespace softproof {

bool CopyCrop(const PixelSpanReader& read, int64_t x, int64_t y, RgbRows& destination) {
    if (!read || !destination.Validate() || destination.bytesPerSample != 1 || x < 0 || y < 0)
        return false;
    bool whole = true;
    for (int64_t row = 0; row < destination.height; ++row) {
        uint8_t* out = destination.data + row * destination.stride;
        if (!read(x, y + row, destination.width, out)) {
            // Clears the whole row, including pixels a failed read may already have written.
            std::memset(out, 0, static_cast<size_t>(destination.RowBytes()));
            whole = false;
        }
    }
    return whole;
}

} // namespace softproof
