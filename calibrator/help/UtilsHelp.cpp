#include "calibrator/help/UtilsHelp.h"

#include "calibrator/core/App.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/help/HelpFiles.h"

namespace Utils {

void DisplayHelpFile(const QString& name) { DisplayHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), name); }

std::optional<QFileInfo> GetWizardPageHelpFile(const QString& pageHelpFileName) {
    return GetWizardPageHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), pageHelpFileName);
}

std::optional<QFileInfo> GetControlHelpFile(const QString& pageHelpFileName, const QString& controlHelpName) {
    return GetControlHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), pageHelpFileName, controlHelpName);
}

} // namespace Utils
