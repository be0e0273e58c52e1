/*
 * Looks up colour-space names, profile-installation errors, display-adjustment steps and a few
 * fixed names, one l10n::Lookup call per function. Some of these texts serve as more than wording,
 * such as a file name or a target name, yet they pass through the same translation step as the
 * rest, so a translation entry can change what the caller gets.
 */
#include "calibrator/texts/STRs.h"

#include "platform/l10n/Localization.h"

namespace STRs {

QString IDS_ACES_AP0(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_ACES_AP0"), QStringLiteral(u"ACES AP0"), language);
}

QString IDS_ACES_AP1(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_ACES_AP1"), QStringLiteral(u"ACES AP1"), language);
}

QString IDS_AdobeRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_AdobeRGB"), QStringLiteral(u"AdobeRGB"), language);
}

QString IDS_Davinci(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_Davinci"), QStringLiteral(u"Davinci"), language);
}

// IDS_DefaultTargetCRT_Small and IDS_DefaultTargetLCD_Small in Tolva3_10_Strings have the same
// default, so the text alone does not tell which display type is meant.
QString IDS_DefaultTargetLaptop(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_DefaultTargetLaptop"), QStringLiteral(u"2.2-6500"), language);
}

// The word in brackets is the name of the Windows colour function concerned. It helps support
// staff find the failing step, so translations should leave it as it is.
QString IDS_ICM_ErrAssociateProfile(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("STRs.IDS_ICM_ErrAssociateProfile"),
        QStringLiteral(
            u"Sorry, there was a problem associating the profile with the display (AssociateColorProfileWithDevice)"),
        language);
}

QString IDS_ICM_ErrGetColorDirectory(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("STRs.IDS_ICM_ErrGetColorDirectory"),
        QStringLiteral(u"Sorry, there was a problem getting the Color directory name (GetColorDirectory)"), language);
}

QString IDS_ICM_ErrGetMonitorName(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_ICM_ErrGetMonitorName"),
                        QStringLiteral(u"Sorry, there was a problem getting the display name (GetPrimaryMonitorName)"),
                        language);
}

QString IDS_ICM_ErrInstallProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_ICM_ErrInstallProfile"),
                        QStringLiteral(u"Sorry, there was a problem installing the profile (InstallColorProfile)"),
                        language);
}

QString IDS_NTSC(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_NTSC"), QStringLiteral(u"NTSC"), language);
}

QString IDS_P3(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_P3"), QStringLiteral(u"P3"), language);
}

// A translation under this key would change the file name with the language, and settings written
// under one name would not be found under the other.
QString IDS_PrefsFileName(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_PrefsFileName"), QStringLiteral(u"Preferences.xml"), language);
}

QString IDS_Rec2020(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_Rec2020"), QStringLiteral(u"Rec2020"), language);
}

QString IDS_sRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_sRGB"), QStringLiteral(u"sRGB"), language);
}

// The break before "When done" is a carriage return and not a line feed, so a caller that splits
// or wraps on line feeds sees a single line.
QString IDS_Text04(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("STRs.IDS_Text04"),
        QStringLiteral(u"If you used Sorvan then click Continue, otherwise set the display's Contrast control to "
                       u"maximum and the Brightness control to minimum.\rWhen done, click Continue."),
        language);
}

QString IDS_Text05(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("STRs.IDS_Text05"),
        QStringLiteral(u"If you used Sorvan then click Continue, otherwise increase the display's Brightness control "
                       u"until the Lumora logo is just visible.\rWhen done, click Continue."),
        language);
}

// The marker is followed by a full stop: with 64 put in for #1 this gives "64.", while
// IDS_TGT_AmbientAnalysis6 gives "64".
QString IDS_TGT_AmbientAnalysis1(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_TGT_AmbientAnalysis1"), QStringLiteral(u"#1."), language);
}

QString IDS_TGT_AmbientAnalysis6(const QString& language) {
    return l10n::Lookup(QStringLiteral("STRs.IDS_TGT_AmbientAnalysis6"), QStringLiteral(u"#1"), language);
}

} // namespace STRs
