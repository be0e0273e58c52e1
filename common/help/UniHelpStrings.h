#pragma once

#include <QString>

// The texts of the help viewer window. Each function returns the text of the key "UniHelpStrings.<name>" in the
// given language (empty = the current user-interface language), or its English default.
namespace UniHelpStrings {

QString kUHBack(const QString& language = {});
QString kUHNext(const QString& language = {});
QString kUHHome(const QString& language = {});
QString kUHErrorHelp(const QString& language = {});
QString kUHNoHelpFolder(const QString& language = {});

} // namespace UniHelpStrings
