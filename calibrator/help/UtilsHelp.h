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

} // namespace Utils
