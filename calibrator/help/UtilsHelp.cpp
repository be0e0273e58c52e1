/*
 * Fills in the program's help folder and language for the shared help lookups, which take both as
 * arguments. The path functions only build text for hints and do not check that the file exists.
 */
#include "calibrator/help/UtilsHelp.h"

#include "calibrator/state/App.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/help/HelpFiles.h"

namespace Utils {

namespace {

// <support folder>/Help Files/<language>/Interactive/
QString InteractivePath() {
    // Without a support folder the path is relative and starts at "Help Files/".
    const QString support = App::fSupportFolder ? App::fSupportFolder->absolutePath() + QLatin1Char('/') : QString();
    return support + QStringLiteral("Help Files/") + Kestra_21_Strings::kLanguage() + QStringLiteral("/Interactive/");
}

} // namespace

void DisplayHelpFile(const QString& name) { DisplayHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), name); }

std::optional<QFileInfo> GetWizardPageHelpFile(const QString& pageHelpFileName) {
    // The extra arguments select the longer overload, so this does not call itself.
    return GetWizardPageHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), pageHelpFileName);
}

std::optional<QFileInfo> GetControlHelpFile(const QString& pageHelpFileName, const QString& controlHelpName) {
    return GetControlHelpFile(App::fHelpFolder, Kestra_21_Strings::kLanguage(), pageHelpFileName, controlHelpName);
}

QString GetWizardPageHelpPath(const QString& pageHelpFileName) { return InteractivePath() + pageHelpFileName; }

QString GetControlHelpPath(const QString& pageHelpFileName, const QString& controlHelpName) {
    // For a page with base name P and a control C this ends in "Interactive/P/C.htm", the page's
    // own folder.
    return InteractivePath() + HelpPageBaseName(pageHelpFileName) + QLatin1Char('/') + controlHelpName +
           QStringLiteral(".htm");
}

} // namespace Utils
