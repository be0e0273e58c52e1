#pragma once

#include "calibrator/measure/RunReports.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <vector>

class Lutrix;

// The start of soft proofing and the profile tests: the sample profiles shipped beside the application that the
// user's profile folder lacks, their installation, and whether a display's profile was made by this system and
// may be fine-tuned. The offer and the soft-proof window are shown by calibrator/runs/windows/SoftProofJobs.h.
namespace App {

// The sample profiles ("icc"/"icm" files of fSampleProfilesFolder, by name) missing from the user's profile
// folder, and that folder. None without either folder.
struct SampleProfiles {
    QDir userFolder;
    std::vector<QFileInfo> missing;
};
SampleProfiles MissingSampleProfiles();
// The question offering them.
RunQuestion SampleProfilesQuestion(const SampleProfiles& profiles);
// Copies the missing profiles into the user's folder, never replacing a file: how many were copied.
int64_t InstallSampleProfiles(const SampleProfiles& profiles);
// True only when the display's profile has a 'vcgt' and a 'TCPt' tag, the display device class, and a 'cprt'
// text that names "Corvane" (letter case ignored). False without a display, a profile, or a readable profile.
bool IsVireoTuneableProfile(const Lutrix* display);
// Nothing to install on this platform.
void DoTestAndInstallCorvaneLinearProfiles();

} // namespace App
