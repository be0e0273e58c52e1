#pragma once

#include <QString>

// Shared button captions, rendering-intent names, profile-location choices, profile-name errors,
// animation-style lists, the release stage name and the three-letter user-interface language code.
// Each function returns the text of the key "Kestra_21_Strings.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace Kestra_21_Strings {

QString kSaveAs(const QString& language = {});
QString kOK(const QString& language = {});
QString kCancel(const QString& language = {});
QString kHelp(const QString& language = {});
QString kProfilingLocationThisUser(const QString& language = {});
QString kProfilingLocationAllUsers(const QString& language = {});
QString kReset(const QString& language = {});
QString kSaturation(const QString& language = {});
QString kRelativeColorimetric(const QString& language = {});
QString kAbsoluteColorimetric(const QString& language = {});
QString kRenderingIntent(const QString& language = {});
QString kPerceptual(const QString& language = {});
QString kStageReleaseLong(const QString& language = {});
QString kLanguage(const QString& language = {});
QString kErrBadProfileNameChars2(const QString& language = {});
QString kErrBadProfileNameChars1(const QString& language = {});
QString kAnimationStyles(const QString& language = {});
QString kAnimationStylesWindows(const QString& language = {});

} // namespace Kestra_21_Strings
