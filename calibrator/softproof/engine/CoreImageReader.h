#pragma once

#include "calibrator/softproof/engine/ImageRead.h"

#include <QString>

namespace softproof {

// The kinds no row-wise decoder handles, decoded whole and copied into the picture: HEIC through libheif and camera
// RAW (.cr2, .cr3, .dng, .nef, .arw) through LibRaw with its default development into sRGB, each in its module.
// No progress is shown; without the module of a kind each call fails with the error that names it.
namespace CoreImageReader {

// Whether the file's extension makes it a camera RAW file (else it is read as HEIC).
bool IsRawFile(const QString& path);

// Size of the (primary) image as it is decoded; false (info zero) when the file cannot be read.
bool GetCoreImageInfo(const QString& path, ImageInfo* info, QString* error = nullptr);

// Decodes the whole image into a new picture. A HEIC image carries its ICC profile when it has one; a RAW image is
// developed into sRGB and carries none.
ReadResult OpenCoreImage(const QString& path, const ReadOptions& options);

} // namespace CoreImageReader
} // namespace softproof
