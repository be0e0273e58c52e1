#pragma once

#include "calibrator/softproof/engine/ImageRead.h"

#include <QString>

namespace softproof {

// TIFF files through the TIFF module (libtiff: contiguous RGB, RGBA, gray and gray-with-alpha strips and tiles of 8
// and 16 bits directly, every other layout through its RGBA interface), with per-file error handlers that collect the
// message for the reader; only the first image of a file is read. Without the module each call fails with the error
// that names it.
namespace TiffReader {

// Size, CMYK flag, bits a sample, sample format and whether a strip or tile was never written, of the first image;
// false (info zero) when the file is no readable TIFF.
bool GetTIFFInfo(const QString& path, ImageInfo* info, QString* error = nullptr);

// The samples of a header that are not read, named for the user ("12-bit", "32-bit floating-point"); empty for the
// integer samples of 1 to 8 and 16 bits, which are. The image list's intake refuses such a file, and a read of one
// gives the bit-depth alert.
QString UnreadSamples(const ImageInfo& info);

// Reads the first image in ten bands (and a remainder) into a new picture with its embedded ICC profile; samples
// that UnreadSamples names are refused with the bit-depth alert, and an image not all written in an alert that says
// so. A large image read into memory is shared among
// threads, each with the file opened once more, within each band; the call returns when it is read.
ReadResult OpenTIFF(const QString& path, const ReadOptions& options);

} // namespace TiffReader
} // namespace softproof
