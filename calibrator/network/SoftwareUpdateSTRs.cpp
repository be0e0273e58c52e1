/*
 * Supplies the texts for the update check and the consent prompts. Each function hands a key, an
 * English default and the caller's language to l10n::Lookup and keeps no state of its own. The key
 * repeats the namespace and function name as literal text, so renaming a function does not change
 * its key, while altering the key changes which translation is looked up.
 */
#include "calibrator/network/SoftwareUpdateSTRs.h"

#include "platform/l10n/Localization.h"

namespace SoftwareUpdateSTRs {

QString IDS_ShareInformation1(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_ShareInformation1"),
                        QStringLiteral(u"Are you willing to share calibration data and error messages to allow us to "
                                       u"improve our products?"),
                        language);
}

// Second text of the sharing prompt, after the question itself. The doubled "\r" leaves an empty
// line between its two paragraphs.
QString IDS_ShareInformation2(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_ShareInformation2"),
                        QStringLiteral(u"You can change this setting at any time in the Preferences dialog.\r\rNo "
                                       u"personal information will be transferred and the data will only be used to "
                                       u"improve Corvane Vireo products."),
                        language);
}

QString IDS_SoftwareUpdatePrompt1(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SoftwareUpdatePrompt1"),
                        QStringLiteral(u"Would you like the application to automatically check for software updates?"),
                        language);
}

QString IDS_SoftwareUpdatePrompt2(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SoftwareUpdatePrompt2"),
                        QStringLiteral(u"You can change this setting at any time in the Preferences dialog.\r\rYou may "
                                       u"also check for updates manually from the application menu."),
                        language);
}

QString IDS_SU_AutomaticallyCheck(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_AutomaticallyCheck"),
                        QStringLiteral(u"Check for software updates"), language);
}

// Serves as the title of the update check's progress window.
QString IDS_SU_Checking(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_Checking"),
                        QStringLiteral(u"Checking for updates..."), language);
}

// CheckForUpdateOrUpgrade replaces "#1" with the request's error text. A translation must keep
// this marker, or the message no longer says what failed.
QString IDS_SU_CommError(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_CommError"),
                        QStringLiteral(u"There was a problem retrieving information about the latest release. Please "
                                       u"try again later (#1)."),
                        language);
}

QString IDS_SU_DontShowAgain(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_DontShowAgain"),
                        QStringLiteral(u"Don't show me this again"), language);
}

// The label ends at the colon; the update dialog adds the blank and the version number, so a
// translation needs no trailing blank.
QString IDS_SU_InstalledVersion(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_InstalledVersion"),
                        QStringLiteral(u"Installed Version:"), language);
}

QString IDS_SU_LatestVersion(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_LatestVersion"), QStringLiteral(u"Latest Version:"),
                        language);
}

// Headline of the update offer. The dialog adds the latest and installed versions and the reason
// below it, and turns "\r" into "\n" before showing the alert. The wording relies on the alert's
// OK button leading to the page.
QString IDS_SU_NewVersionAvailable(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_NewVersionAvailable"),
                        QStringLiteral(u"A newer version of this application is available.\rClick OK to download from "
                                       u"the web site."),
                        language);
}

// Headline of the upgrade offer, shown in the same layout as the update's but in an alert of its
// own, so a user may see both one after the other.
QString IDS_SU_PaidUpgradeAvailable(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_PaidUpgradeAvailable"),
                        QStringLiteral(u"A paid upgrade for this application is available.\rClick OK to see the new "
                                       u"features and purchase the upgrade."),
                        language);
}

QString IDS_SU_UpToDate(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_UpToDate"),
                        QStringLiteral(u"Your software is up to date."), language);
}

// CurrentIsLatest puts this on the line below IDS_SU_UpToDate, so the two texts must read well in
// sequence.
QString IDS_SU_UpToDate1(const QString& language) {
    return l10n::Lookup(QStringLiteral("SoftwareUpdateSTRs.IDS_SU_UpToDate1"),
                        QStringLiteral(u"The newest version of the software is already installed on this computer."),
                        language);
}

} // namespace SoftwareUpdateSTRs
