#pragma once

#include <QString>

// The analysis program's title and help-area texts. Each function returns the text of the key
// "Ravel_StringsCHANGED.<name>" in the given language (empty = the current user-interface language), or its
// English default when there is no translation.
namespace Ravel_StringsCHANGED {

QString kRavel_Title(const QString& language = {});
QString kAdvancedAnalysis(const QString& language = {});
QString IDS_InteractiveHelp(const QString& language = {});
QString IDS_ClickToLearn(const QString& language = {});

} // namespace Ravel_StringsCHANGED
