#include "calibrator/network/windows/SoftwareUpdatePrompt.h"

#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "common/prefs/PrefKeys.h"

SoftwareUpdatePrompt::SoftwareUpdatePrompt()
    : ConsentPrompt(PrefKeys::kSUCheck, SoftwareUpdateSTRs::IDS_SoftwareUpdatePrompt1(), 40,
                    SoftwareUpdateSTRs::IDS_SoftwareUpdatePrompt2()) {}

std::optional<bool> SoftwareUpdatePrompt::Ask() {
    SoftwareUpdatePrompt prompt;
    return prompt.ShowModal();
}
