#pragma once

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace softproof {

// Little CMS's own out-of-gamut test, asked without its transform. A gamut-check transform of Little CMS puts out
// the alarm colour where its gamut table, interpolated at the input colour, is 1 or more, and the converted colour
// elsewhere. Taken from such a transform, the table answers that question for any colour by the library's own
// interpolation, without the conversion the transform makes around it; where the table is zero at every corner of
// the cell around a colour (or at least 1 at every corner), it answers without interpolating.
//
// A table may be asked on any number of threads at once.
class GamutTable {
public:
    // Builds a gamut-check transform with make(context) in a context of its own, lets it check one colour and takes
    // the table it checked against; none when make gives no transform or no table was taken. The transform must keep
    // no pixel cache (cmsFLAGS_NOCACHE): one with a cache checks a colour while it is built.
    static std::unique_ptr<GamutTable> Take(const std::function<cmsHTRANSFORM(cmsContext)>& make);

    // What the cell around the colour (8-bit or 16-bit red, green and blue) tells: inside or outside the gamut
    // wherever in the cell, or mixed, when Outside must interpolate (always so for tables of more inputs than three).
    enum Cell : uint8_t { kInside = 0, kMixed = 1, kOutside = 2 };
    // The cells of count colours, one Cell a byte.
    void CellsOf(const uint8_t* rgb, size_t count, uint8_t* cells) const;
    void CellsOf(const uint16_t* rgb, size_t count, uint8_t* cells) const;

    // Whether the colour is out of gamut, found by interpolating the table.
    bool Outside(const uint8_t* rgb) const;
    bool Outside(const uint16_t* rgb) const;

private:
    GamutTable() = default;

    cmsInterpParams params_{};
    std::vector<cmsUInt16Number> table_;
    std::vector<uint8_t> cells_;                          // three-input tables: the Cell at each cell's first corner
    std::array<std::array<uint32_t, 256>, 3> eightBit_{}; // a channel's 8-bit value: its part of the cell's place
};

} // namespace softproof
