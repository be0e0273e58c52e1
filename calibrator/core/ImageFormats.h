#pragma once

#include <array>
#include <cstddef>

// The picture formats the program reads, one row each. The document types of FileTypeImages and the soft-proof
// engine's kinds, intake and open dialogs are made from these rows; the engine adds each kind's reader.
namespace ImageFormats {

// A picture's format as its file's extension names it; None for a file of no format below.
enum class Kind { None, Jpeg, Tiff, Png, Heic, Raw };

struct Format {
    Kind kind;
    // The document type: its name, its ".ext" entries separated by ";" (letter case is ignored when a file is
    // matched), and the classic type and creator codes kept as data.
    const char* typeName;
    const char* extensions;
    const char* macType;
    const char* macCreator;
    // Entries of extensions that the images' open dialog does not show, separated by ";".
    const char* notInOpenDialog;
};

// In the order a file's kind is looked for and the types are registered; row i is of Kind(i + 1).
inline constexpr std::array kFormats{
    Format{Kind::Jpeg, "image/jpeg", ".jpe;.jpeg;.jpg", "JPEG", "????", ".jpe"},
    Format{Kind::Tiff, "image/tiff", ".tif;.tiff", "TIFF", "????", ""},
    Format{Kind::Png, "image/png", ".png", "PNG", "", ""},
    Format{Kind::Heic, "image/heic", ".heic", "HEIC", "", ""},
    Format{Kind::Raw, "image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW", "RAW", "", ""},
};

// The row of a format's kind; kind is not None.
constexpr std::size_t RowOf(Kind kind) { return static_cast<std::size_t>(kind) - 1; }

constexpr bool RowsFollowTheKinds() {
    for (std::size_t row = 0; row < kFormats.size(); ++row)
        if (RowOf(kFormats[row].kind) != row)
            return false;
    return true;
}
static_assert(RowsFollowTheKinds(), "each kind has one row, in the order of the kinds");

} // namespace ImageFormats
