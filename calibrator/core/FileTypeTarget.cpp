/*
 * Defines and holds the types for target files, profiles and the match-everything entry, and
 * offers them as one filter.
 */
#include "calibrator/core/FileTypeTarget.h"

#include <memory>

namespace FileTypeTarget {

namespace {

std::unique_ptr<FileType> gTargetFile;
std::unique_ptr<FileType> gICCProfile;
std::unique_ptr<FileType> gICMProfile;
std::unique_ptr<FileType> gAllFiles;

} // namespace

void _Initialize() {
    gTargetFile = FileType::Define("Target File", ".tgt", "trgt", "Vorz");
    gICCProfile = FileType::Define("ICC Profile", ".icc", "prof", "sync");
    gICMProfile = FileType::Define("ICM Profile", ".icm", "", "");
    gAllFiles = FileType::Define("All Files", "", "????", "");
}

const FileType* TargetFile() { return gTargetFile.get(); }

const FileType* ICCProfile() { return gICCProfile.get(); }

const FileType* ICMProfile() { return gICMProfile.get(); }

const FileType* AllFiles() { return gAllFiles.get(); }

// These names must stay identical to those in _Initialize, or the filter silently skips them.
QString All() { return QStringLiteral("Target File;ICC Profile;ICM Profile;All Files"); }

} // namespace FileTypeTarget
