#pragma once

#include "calibrator/softproof/engine/ImageRead.h"

#include <QString>

namespace softproof {

// PNG files through libpng, with error functions that return to the reader instead of ending the program.
namespace PngReader {

// Size of the file's header; false (info zero) when the file has no valid PNG header.
bool GetPNGInfo(const QString& path, ImageInfo* info, QString* error = nullptr);

// Reads the whole image row by row into a new picture, every colour type and depth as 8-bit RGB (palette and gray
// expanded, 16-bit reduced, alpha dropped, interlaced images assembled in the picture), with the profile of its
// iCCP chunk. A damaged file (bad checksum, truncated data) is an error.
ReadResult OpenPNG(const QString& path, const ReadOptions& options);

} // namespace PngReader
} // namespace softproof
