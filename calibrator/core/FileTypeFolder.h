#pragma once

#include "calibrator/core/FileType.h"

#include <QString>

// Folders, as a drop type. The accessors give nullptr until _Initialize has run.
namespace FileTypeFolder {

// Creates and registers the types of this module, in their fixed order.
void _Initialize();

// "special/folder"
const FileType* SpecialFolder();

} // namespace FileTypeFolder
