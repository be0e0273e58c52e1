/*
 * Defines and holds the tone-curve document type and names it in a filter.
 */
#include "calibrator/core/FileTypeCurve.h"

#include <memory>

namespace FileTypeCurve {

namespace {

std::unique_ptr<FileType> gCurveFile;

} // namespace

void _Initialize() { gCurveFile = FileType::Define("Curve File", ".crv", "curv", "Vorz"); }

const FileType* CurveFile() { return gCurveFile.get(); }

// Must equal the name given to Define, since filters find types by name.
QString All() { return QStringLiteral("Curve File"); }

} // namespace FileTypeCurve
