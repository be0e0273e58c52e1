/*
 * Asks whether the program may check for updates automatically; Ask shows a temporary prompt
 * modally and passes on its optional answer.
 */
#include "calibrator/network/SoftwareUpdatePrompt.h"

#include "calibrator/network/SoftwareUpdateSTRs.h"

SoftwareUpdatePrompt::SoftwareUpdatePrompt()
    : ConsentPrompt(QStringLiteral("SU_Check"), SoftwareUpdateSTRs::IDS_SoftwareUpdatePrompt1(), 40,
                    SoftwareUpdateSTRs::IDS_SoftwareUpdatePrompt2()) {}

std::optional<bool> SoftwareUpdatePrompt::Ask() {
    SoftwareUpdatePrompt prompt;
    return prompt.ShowModal();
}
