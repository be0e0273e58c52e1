#pragma once

#include <QString>

// Colour-space names, a default target name, profile-installation errors, the preference file name,
// monitor-control instructions and room-light analysis placeholders.
// Each function returns the text of the key "STRs.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace STRs {

QString IDS_ACES_AP0(const QString& language = {});
QString IDS_ACES_AP1(const QString& language = {});
QString IDS_AdobeRGB(const QString& language = {});
QString IDS_Davinci(const QString& language = {});
QString IDS_DefaultTargetLaptop(const QString& language = {});
QString IDS_ICM_ErrAssociateProfile(const QString& language = {});
QString IDS_ICM_ErrGetColorDirectory(const QString& language = {});
QString IDS_ICM_ErrGetMonitorName(const QString& language = {});
QString IDS_ICM_ErrInstallProfile(const QString& language = {});
QString IDS_NTSC(const QString& language = {});
QString IDS_P3(const QString& language = {});
QString IDS_PrefsFileName(const QString& language = {});
QString IDS_Rec2020(const QString& language = {});
QString IDS_sRGB(const QString& language = {});
QString IDS_Text04(const QString& language = {});
QString IDS_Text05(const QString& language = {});
QString IDS_TGT_AmbientAnalysis1(const QString& language = {});
QString IDS_TGT_AmbientAnalysis6(const QString& language = {});

} // namespace STRs
