#include "calibrator/help/UtilsHelp.h"

#include "calibrator/core/App.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/help/HelpFiles.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"

namespace Utils {

void DisplayHelpFile(const QString& name) {
    const QString language = Kestra_21_Strings::kLanguage();
    if (App::fHelpFolder) {
        const QFileInfo item(QDir(App::fHelpFolder->filePath(language)).filePath(name));
        // Only a file is a page: an empty name would otherwise name the language folder itself.
        if (item.isFile()) {
            if (!UniHelpGlobals::UniHelp)
                throw framework::NilObjectException(QStringLiteral("Utils.DisplayHelpFile: no help engine"));
            UniHelpGlobals::UniHelp->Run(item);
            return;
        }
    }
    framework::ShowMessageBox(QStringLiteral("Couldn't locate Help file named ") + language + QLatin1Char('/') + name +
                              QLatin1Char('.'));
}

std::optional<QFileInfo> GetWizardPageHelpFile(const QString& pageHelpFileName) {
    return GetWizardPageHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), pageHelpFileName);
}

std::optional<QFileInfo> GetControlHelpFile(const QString& pageHelpFileName, const QString& controlHelpName) {
    return GetControlHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), pageHelpFileName, controlHelpName);
}

} // namespace Utils
