/*
 * Defines and holds the CSV document type, which the accessor lends out without giving up
 * ownership.
 */
#include "calibrator/core/FileTypeCSV.h"

#include <memory>

namespace FileTypeCSV {

namespace {

std::unique_ptr<FileType> gCurveFile;

} // namespace

void _Initialize() { gCurveFile = FileType::Define("CSV File", ".csv", "TEXT", "Vorz"); }

const FileType* CurveFile() { return gCurveFile.get(); }

} // namespace FileTypeCSV
