#pragma once

#include <QFileInfo>
#include <QString>

#include <optional>

// The calibration program's help lookups: its help folder (App::fHelpFolder) and its interface language code
// (Kestra_21_Strings::kLanguage, read anew at every call).
namespace Utils {

// Opens "Help Files"/<language>/<name> in the help viewer window. When there is no such file, says "Couldn't locate
// Help file named <language>/<name>." and changes nothing else (an open viewer stays open).
void DisplayHelpFile(const QString& name);

std::optional<QFileInfo> GetWizardPageHelpFile(const QString& pageHelpFileName);
std::optional<QFileInfo> GetControlHelpFile(const QString& pageHelpFileName, const QString& controlHelpName);

// The same places as a path text for the diagnostic line, from the support folder (App::fSupportFolder) down:
// .../Help Files/<language>/Interactive/<page help file name>, and for a control the file in the page's own
// folder, .../Interactive/<page base name>/<control help name>.htm, even when the shared file is the one found.
// They test nothing; without a support folder the text starts at "Help Files".
QString GetWizardPageHelpPath(const QString& pageHelpFileName);
QString GetControlHelpPath(const QString& pageHelpFileName, const QString& controlHelpName);

} // namespace Utils
