#pragma once

#include <QString>

// The texts of the update check and of the two first-run consent questions. Each answers the translation for the
// language (empty: the current interface language) or its English default; "\r" marks a line break.
namespace SoftwareUpdateSTRs {

QString IDS_ShareInformation1(const QString& language = {});
QString IDS_ShareInformation2(const QString& language = {});
QString IDS_SoftwareUpdatePrompt1(const QString& language = {});
QString IDS_SoftwareUpdatePrompt2(const QString& language = {});
QString IDS_SU_AutomaticallyCheck(const QString& language = {});
QString IDS_SU_Checking(const QString& language = {});
QString IDS_SU_CommError(const QString& language = {});
QString IDS_SU_DontShowAgain(const QString& language = {});
QString IDS_SU_InstalledVersion(const QString& language = {});
QString IDS_SU_LatestVersion(const QString& language = {});
QString IDS_SU_NewVersionAvailable(const QString& language = {});
QString IDS_SU_PaidUpgradeAvailable(const QString& language = {});
QString IDS_SU_UpToDate(const QString& language = {});
QString IDS_SU_UpToDate1(const QString& language = {});

} // namespace SoftwareUpdateSTRs
