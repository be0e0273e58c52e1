#pragma once

#include <QString>

// Button captions shared by the dialogs and the wizard (the notices of the splash and About windows are shared
// with the analysis program: common/dialogs/SplashTexts.h).
// Each function returns the text of the key "DialogStrings.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace DialogStrings {

QString IDS_Back(const QString& language = {});
QString IDS_Cancel(const QString& language = {});
QString IDS_Finish(const QString& language = {});
QString IDS_Later(const QString& language = {});
QString IDS_Next(const QString& language = {});
QString IDS_NO(const QString& language = {});
QString IDS_OK(const QString& language = {});
QString IDS_Quit(const QString& language = {});
QString IDS_YES(const QString& language = {});

} // namespace DialogStrings
