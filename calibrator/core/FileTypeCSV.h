#pragma once

#include "calibrator/core/FileType.h"

#include <QString>

// Comma-separated text files. The accessors give nullptr until _Initialize has run.
namespace FileTypeCSV {

// Creates and registers the types of this module, in their fixed order.
void _Initialize();

// "CSV File"
const FileType* CurveFile();

} // namespace FileTypeCSV
