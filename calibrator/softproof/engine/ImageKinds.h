#pragma once

#include "calibrator/core/ImageFormats.h"
#include "calibrator/softproof/engine/ImageRead.h"

#include <QString>

#include <cstdint>

namespace softproof {

// The image kinds the soft-proof engine takes (the picture formats), found from a file's extension without regard to
// case.
using ImageKind = ImageFormats::Kind;

ImageKind KindOfFile(const QString& path);

// What the intake test found: the kind, and whether the file was refused as a CMYK image (a CMYK or YCCK JPEG, a
// TIFF whose photometric interpretation is separated inks; an RGB or gray TIFF with alpha is no CMYK image). lab is
// never set; the image list counts it as a refused Lab image.
struct Intake {
    ImageKind kind = ImageKind::None;
    bool cmyk = false;
    bool lab = false;
    // Refused for samples its reader does not read: the format's name for the skipped-images report ("12-bit TIFF",
    // "32-bit floating-point TIFF"); empty when not.
    QString unreadForm;
    // Refused as no regular file: a FIFO, a device, or a link to one.
    bool notAFile = false;
    // Refused as a file that may not be read: its permissions forbid it.
    bool unreadable = false;
    // Refused as a TIFF of which a strip or tile was never written.
    bool unwritten = false;
    bool taken = false;
};

// The intake test of the image list: a regular file (or a link to one) of a known kind is taken unless it may not be
// read, or its header shows a CMYK image, a TIFF of samples the reader does not read or one not all written; anything
// else under an image's name (a FIFO, a device) is not. A JPEG or TIFF whose header cannot be read is taken (the read
// reports it later).
Intake UseThisFile(const QString& path);

// The header query of the file's kind; false (info zero) for a file of no known kind or an unreadable header.
bool GetImageInfo(const QString& path, ImageInfo* info, QString* error = nullptr);

// Reads the file by the reader of its kind into a new picture (a JPEG with the colour type of its header). A file
// that changes while it is read (written, truncated or replaced) gives no picture and the error of one that cannot be
// opened, in an alert.
ReadResult ReadImage(const QString& path, const ReadOptions& options);

// The open dialogs' item filter: kind 0 shows folders and profiles (.icc, .icm), kind 1 folders and images, any
// other kind every item. True hides the item.
bool HideInOpenDialog(int64_t kind, const QString& name, bool isDirectory);

// The module of the decoder that reads a kind; nullptr for a kind whose decoder is built into the program.
const char* DecoderModule(ImageKind kind);

} // namespace softproof
