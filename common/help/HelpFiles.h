#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <optional>

class HelpPageView;

// Where the help pages lie and how a page gets into a view. Below the help folder ("Help Files"), each interface
// language has its folder; whole-topic pages lie in it directly, interactive help in its "Interactive" folder: one
// file per wizard page, named by the page's help file name, and per page a folder named by that name less its
// extension, holding one file per control; control files directly in "Interactive" serve every page without its
// own. Each program passes its own help folder and language code (see HelpLanguageFolder). A lookup never fails for a
// missing folder: it answers no file, or a file that does not exist, and the caller treats both as no page.
namespace Utils {

// The folder name of a language code: the code when it is three ASCII letters ("ENU", "JPN"), else "ENU". A
// translation file supplies the code, so nothing else may name a folder: "..", "/" or an empty code would lead the
// lookups out of the help folder or into it instead of a language folder.
QString HelpLanguageFolder(const QString& languageCode);

// The page help file name less its last extension ("a.b.htm" gives "a.b"; a name without "." stays whole).
QString HelpPageBaseName(const QString& pageHelpFileName);

// <help folder>/<language>/Interactive/<page help file name>, whether it exists or not; none without a folder.
std::optional<QFileInfo> GetWizardPageHelpFile(const std::optional<QDir>& helpFolder, const QString& language,
                                               const QString& pageHelpFileName);
// The control's file in the page's own folder when it exists there, else the shared one in "Interactive",
// whether that exists or not; none without a folder.
std::optional<QFileInfo> GetControlHelpFile(const std::optional<QDir>& helpFolder, const QString& language,
                                            const QString& pageHelpFileName, const QString& controlHelpName);

// Loads the page file into the view; a view that is not there raises framework::NilObjectException.
void LoadEithaHelp(HelpPageView* view, const QFileInfo& page);
// Shows the page's HTML text in the view, its relative references resolved against the page file; a view that is
// not there raises framework::NilObjectException.
void LoadEithaHelp(HelpPageView* view, const QString& html, const QFileInfo& page);

// Opens <help folder>/<language>/<name> in a new help viewer window (UniHelpGlobals::UniHelp). When there is no
// such file, or no help folder, says "Couldn't locate Help file named <language>/<name>." and changes nothing else.
void DisplayHelpFile(const std::optional<QDir>& helpFolder, const QString& language, const QString& name);

} // namespace Utils
