/*
 * Supplies the consent window with the key and texts of the sharing question; Ask builds a window
 * for one question and discards it afterwards.
 */
#include "calibrator/network/windows/ShareInformationPrompt.h"

#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "common/prefs/PrefKeys.h"

ShareInformationPrompt::ShareInformationPrompt()
    : ConsentPrompt(PrefKeys::kShareInformation, SoftwareUpdateSTRs::IDS_ShareInformation1(), 60,
                    SoftwareUpdateSTRs::IDS_ShareInformation2()) {}

std::optional<bool> ShareInformationPrompt::Ask() {
    ShareInformationPrompt prompt;
    return prompt.ShowModal();
}
