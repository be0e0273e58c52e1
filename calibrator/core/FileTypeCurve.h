#pragma once

#include "calibrator/core/FileType.h"

#include <QString>

// Tone-curve files. The accessors give nullptr until _Initialize has run.
namespace FileTypeCurve {

// Creates and registers the types of this module, in their fixed order.
void _Initialize();

// "Curve File"
const FileType* CurveFile();

// The filter "Curve File".
QString All();

} // namespace FileTypeCurve
