/*
 * Builds help page paths from a help folder, a language code and file names, and hands pages to a
 * view or to the help engine. The lookups compose paths and leave a missing file to the caller;
 * DisplayHelpFile checks for the file itself and tells the user when there is none. Both ways pass
 * the language code through HelpLanguageFolder before it enters a path.
 */
#include "common/help/HelpFiles.h"

#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"

#include <algorithm>

namespace Utils {

namespace {

// Joins names without looking at the disk, so only a missing help folder gives nullopt; the folder
// returned need not exist.
std::optional<QDir> InteractiveFolder(const std::optional<QDir>& helpFolder, const QString& language) {
    if (!helpFolder)
        return std::nullopt;
    return QDir(QDir(helpFolder->filePath(HelpLanguageFolder(language))).filePath(QStringLiteral("Interactive")));
}

} // namespace

QString HelpLanguageFolder(const QString& languageCode) {
    // The ranges are spelled out because QChar::isLetter also accepts letters outside ASCII. "enu"
    // passes with its case kept; "EN" and "EN1" become "ENU".
    const bool plain =
        languageCode.size() == 3 && std::all_of(languageCode.begin(), languageCode.end(), [](QChar c) {
            return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        });
    return plain ? languageCode : QStringLiteral("ENU");
}

QString HelpPageBaseName(const QString& pageHelpFileName) {
    const qsizetype dot = pageHelpFileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? pageHelpFileName : pageHelpFileName.left(dot);
}

std::optional<QFileInfo> GetWizardPageHelpFile(const std::optional<QDir>& helpFolder, const QString& language,
                                               const QString& pageHelpFileName) {
    const std::optional<QDir> interactive = InteractiveFolder(helpFolder, language);
    if (!interactive)
        return std::nullopt;
    return QFileInfo(interactive->filePath(pageHelpFileName));
}

std::optional<QFileInfo> GetControlHelpFile(const std::optional<QDir>& helpFolder, const QString& language,
                                            const QString& pageHelpFileName, const QString& controlHelpName) {
    const std::optional<QDir> interactive = InteractiveFolder(helpFolder, language);
    if (!interactive)
        return std::nullopt;
    const QString fileName = controlHelpName + QStringLiteral(".htm");
    // For page "Start.htm" and control "Name" this is Interactive/Start/Name.htm; the fallback
    // below is Interactive/Name.htm.
    const QFileInfo own(QDir(interactive->filePath(HelpPageBaseName(pageHelpFileName))).filePath(fileName));
    if (own.exists())
        return own;
    return QFileInfo(interactive->filePath(fileName));
}

void LoadEithaHelp(HelpPageView* view, const QFileInfo& page) {
    if (!view)
        throw framework::NilObjectException(QStringLiteral("Utils.LoadEithaHelp: no view"));
    view->LoadPage(page);
}

void LoadEithaHelp(HelpPageView* view, const QString& html, const QFileInfo& page) {
    if (!view)
        throw framework::NilObjectException(QStringLiteral("Utils.LoadEithaHelp: no view"));
    view->LoadPage(html, page);
}

void DisplayHelpFile(const std::optional<QDir>& helpFolder, const QString& languageCode, const QString& name) {
    const QString language = HelpLanguageFolder(languageCode);
    if (helpFolder) {
        const QFileInfo item(QDir(helpFolder->filePath(language)).filePath(name));
        // Only a file is a page: an empty name would otherwise name the language folder itself.
        if (item.isFile()) {
            // Checked only once the file is found, so a missing page gives the message box even
            // when there is no engine.
            if (!UniHelpGlobals::UniHelp)
                throw framework::NilObjectException(QStringLiteral("Utils.DisplayHelpFile: no help engine"));
            UniHelpGlobals::UniHelp->Run(item);
            return;
        }
    }
    // Names the folder searched, not the code passed in: a code of "xx" is reported as "ENU/" and
    // the name.
    framework::ShowMessageBox(QStringLiteral("Couldn't locate Help file named ") + language + QLatin1Char('/') + name +
                              QLatin1Char('.'));
}

} // namespace Utils
