#pragma once

#include "calibrator/core/FileType.h"

#include <QString>

// Calibration target files and display profiles. The accessors give nullptr until _Initialize has run.
namespace FileTypeTarget {

// Creates and registers the types of this module, in their fixed order.
void _Initialize();

// "Target File"
const FileType* TargetFile();
// "ICC Profile"
const FileType* ICCProfile();
// "ICM Profile"
const FileType* ICMProfile();
// "All Files"
const FileType* AllFiles();

// The filter "Target File;ICC Profile;ICM Profile;All Files".
QString All();

} // namespace FileTypeTarget
