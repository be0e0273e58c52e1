#pragma once

#include <cstddef>
#include <cstdint>

namespace softproof {

// A block of interleaved RGB rows, 8 or 16 bits a sample (16-bit samples in the machine's byte order), each row
// stride bytes after the one above it.
struct RgbRows {
    uint8_t* data = nullptr;
    int64_t width = 0;
    int64_t height = 0;
    int64_t stride = 0;
    int bytesPerSample = 1;

    // Bytes of pixel data in one row.
    int64_t RowBytes() const { return width * 3 * bytesPerSample; }
    // True when the block has data, a positive size, 1 or 2 bytes a sample and rows that do not overlap, with
    // every size small enough for the arithmetic on it.
    bool Validate() const;
    // Same size and sample depth.
    bool SameShape(const RgbRows& other) const {
        return width == other.width && height == other.height && bytesPerSample == other.bytesPerSample;
    }
};

} // namespace softproof
