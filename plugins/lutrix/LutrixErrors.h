#pragma once

#include <cstdint>

// Result codes of the display-correction plug-in. 0 is success. The codes stay clear of 1 and 2 (the measuring
// windows' "done" and "cancelled"), of the colour engine's 747 and 767 and of the tag reader's 112233 and 332211.
namespace lutrix {

constexpr int64_t kSuccess = 0;
constexpr int64_t kErrorNoDisplay = 5101; // the display is no longer active or has no video LUT
constexpr int64_t kErrorLoadLUT = 5102;   // the system refused the video LUT
constexpr int64_t kErrorBadVcgt = 5103;   // the profile's calibration table cannot be used; the LUT is kept
constexpr int64_t kErrorNoProfile = 5104; // the display has no profile assigned
constexpr int64_t kErrorNoObject = 5105;  // an operation was given no display object or display list

// Profile writing (SaveProfileToDisk): nothing is written outside the profile folder and the display keeps its
// profile after each of these.
constexpr int64_t kErrorBadProfileName =
    5201; // empty, blank, leading ".", "/", "\\", "..", control characters, > 200 bytes
constexpr int64_t kErrorNoMeasurements = 5202;  // no primaries and white to describe the display with
constexpr int64_t kErrorProfileBuild = 5203;    // the colour engine could not build the profile
constexpr int64_t kErrorNoProfileFolder = 5204; // the user's profile folder cannot be created (text 12)
constexpr int64_t kErrorProfileWrite = 5205;    // the profile file cannot be written (text 11)
constexpr int64_t kErrorProfileInstall = 5206;  // the written file could not replace the old one (text 37)
constexpr int64_t kErrorAssignProfile = 5207;   // the profile was written but not made the display's (text 8)

// Target and curve files (the target stays as it was after each of these).
constexpr int64_t kErrorTargetFileOpen = 5301;     // the file cannot be opened or read (missing, a folder, no rights)
constexpr int64_t kErrorTargetFileFormat = 5302;   // not a target/curve document, malformed, truncated, out of range
constexpr int64_t kErrorTargetFileTooLarge = 5303; // larger than a target or curve file can be
constexpr int64_t kErrorTargetFileVersion = 5304;  // a document of a newer format version
constexpr int64_t kErrorTargetFileDoctype = 5305;  // the document declares a DTD or entities: refused
constexpr int64_t kErrorProfileTooOld = 5306;      // an ICC profile older than version 2.0 (text 30)
constexpr int64_t kErrorNotDisplayProfile = 5307;  // an ICC profile of another class than display (text 31)
constexpr int64_t kErrorForeignProfile = 5308;     // a display profile that this engine did not write
constexpr int64_t kErrorTargetFileWrite = 5309;    // the file cannot be written (nothing of it is left behind)
constexpr int64_t kErrorNoTargetCurve = 5310;      // the target has no tone curve to write (gamma 0)

// Corrections (ApplyCorrection, ApplyCorrectionWP): no LUT is loaded after each of these; the previous one stays.
constexpr int64_t kErrorCorrectionNoData = 5401;      // no samples, fewer than 2 levels, or missing readings (text 23)
constexpr int64_t kErrorCorrectionBadSamples = 5402;  // NaN, zero/negative or non-increasing luminance (text 24)
constexpr int64_t kErrorCorrectionUnreachable = 5403; // the target white is outside what the display can show (24)
constexpr int64_t kErrorCorrectionFailed = 5404;      // the correction could not be computed (text 24)

} // namespace lutrix
