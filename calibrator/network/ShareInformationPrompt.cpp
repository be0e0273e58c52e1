/*
 * Asks the user for consent to share calibration data and error messages; Ask shows a temporary
 * prompt modally and passes on its optional answer.
 */
#include "calibrator/network/ShareInformationPrompt.h"

#include "calibrator/network/SoftwareUpdateSTRs.h"

ShareInformationPrompt::ShareInformationPrompt()
    : ConsentPrompt(QStringLiteral("shareInformation"), SoftwareUpdateSTRs::IDS_ShareInformation1(), 60,
                    SoftwareUpdateSTRs::IDS_ShareInformation2()) {}

std::optional<bool> ShareInformationPrompt::Ask() {
    ShareInformationPrompt prompt;
    return prompt.ShowModal();
}
