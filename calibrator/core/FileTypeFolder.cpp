/*
 * Defines and holds the folder type, whose "fold" code is what FileType::IsFolderType looks for.
 */
#include "calibrator/core/FileTypeFolder.h"

#include <memory>

namespace FileTypeFolder {

namespace {

std::unique_ptr<FileType> gSpecialFolder;

} // namespace

void _Initialize() { gSpecialFolder = FileType::Define("special/folder", "", "fold", "MACS"); }

const FileType* SpecialFolder() { return gSpecialFolder.get(); }

} // namespace FileTypeFolder
