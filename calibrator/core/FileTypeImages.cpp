#include "calibrator/core/FileTypeImages.h"

#include "calibrator/core/ImageFormats.h"

#include <array>
#include <memory>

namespace FileTypeImages {

namespace {

using ImageFormats::Kind;

// The type of each picture format, in the rows' order.
std::array<std::unique_ptr<FileType>, ImageFormats::kFormats.size()> gImages;
std::unique_ptr<FileType> gImageAll;

const FileType* TypeOf(Kind kind) { return gImages[ImageFormats::RowOf(kind)].get(); }

} // namespace

void _Initialize() {
    for (const ImageFormats::Format& format : ImageFormats::kFormats) {
        gImages[ImageFormats::RowOf(format.kind)] =
            FileType::Define(format.typeName, format.extensions, format.macType, format.macCreator);
        // "image/All" holds the TIFF and JPEG files together and is registered right after those two.
        if (format.kind == Kind::Tiff)
            gImageAll = FileType::Define("image/All", ".tif;.tiff;.jpe;.jpeg;.jpg", "????", "????");
    }
}

const FileType* ImageJpeg() { return TypeOf(Kind::Jpeg); }

const FileType* ImageTiff() { return TypeOf(Kind::Tiff); }

const FileType* ImageAll() { return gImageAll.get(); }

const FileType* ImagePNG() { return TypeOf(Kind::Png); }

const FileType* ImageHEIC() { return TypeOf(Kind::Heic); }

const FileType* ImageRAW() { return TypeOf(Kind::Raw); }

} // namespace FileTypeImages
