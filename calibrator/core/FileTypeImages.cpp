#include "calibrator/core/FileTypeImages.h"

#include <memory>

namespace FileTypeImages {

namespace {

std::unique_ptr<FileType> gImageJpeg;
std::unique_ptr<FileType> gImageTiff;
std::unique_ptr<FileType> gImageAll;
std::unique_ptr<FileType> gImagePNG;
std::unique_ptr<FileType> gImageHEIC;
std::unique_ptr<FileType> gImageRAW;

} // namespace

void _Initialize() {
    gImageJpeg = FileType::Define("image/jpeg", ".jpe;.jpeg;.jpg", "JPEG", "????");
    gImageTiff = FileType::Define("image/tiff", ".tif;.tiff", "TIFF", "????");
    gImageAll = FileType::Define("image/All", ".tif;.tiff;.jpe;.jpeg;.jpg", "????", "????");
    gImagePNG = FileType::Define("image/png", ".png", "PNG", "");
    gImageHEIC = FileType::Define("image/heic", ".heic", "HEIC", "");
    gImageRAW = FileType::Define("image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW", "RAW", "");
}

const FileType* ImageJpeg() { return gImageJpeg.get(); }

const FileType* ImageTiff() { return gImageTiff.get(); }

const FileType* ImageAll() { return gImageAll.get(); }

const FileType* ImagePNG() { return gImagePNG.get(); }

const FileType* ImageHEIC() { return gImageHEIC.get(); }

const FileType* ImageRAW() { return gImageRAW.get(); }

} // namespace FileTypeImages
