#pragma once

#include "calibrator/softproof/engine/ImageRead.h"

#include <QString>

namespace softproof {

// JPEG files through libjpeg, with an error manager that returns to the reader instead of ending the program.
namespace JpegReader {

// Size and colour type of the file's header; false (info zero, colour type -1) when the file has no readable JPEG
// header, *error then says why.
bool GetJPEGInfo(const QString& path, ImageInfo* info, QString* error = nullptr);

// Reads the whole image row by row into a new picture with its embedded ICC profile. The colour type is the one
// GetJPEGInfo gave for the file: gray rows are expanded, CMYK and YCCK rows converted, RGB and YCbCr rows taken as
// libjpeg delivers them in RGB; with colour type -1 no row is stored. A truncated or damaged file is an error.
ReadResult OpenJPEG(const QString& path, int64_t colorType, const ReadOptions& options);

} // namespace JpegReader
} // namespace softproof
