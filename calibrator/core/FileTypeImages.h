#pragma once

#include "calibrator/core/FileType.h"

#include <QString>

// Photographs for soft proofing and proof views: the document type of each picture format (ImageFormats.h) and
// "image/All". The accessors give nullptr until _Initialize has run.
namespace FileTypeImages {

// Creates and registers the types of this module, in their fixed order.
void _Initialize();

// "image/jpeg"
const FileType* ImageJpeg();
// "image/tiff"
const FileType* ImageTiff();
// "image/All"
const FileType* ImageAll();
// "image/png"
const FileType* ImagePNG();
// "image/heic"
const FileType* ImageHEIC();
// "image/raw"
const FileType* ImageRAW();

} // namespace FileTypeImages
