/*
 * Supplies the wording of the calibration history window by handing a fixed key, an English
 * default and the caller's language to l10n::Lookup. Each function makes just that one call and
 * returns its result unchanged, so nothing is kept here between calls. The key is a second copy of
 * the function name that the compiler does not check: a renamed function still compiles with its
 * old key, while a changed key cuts the text off from translations stored under the old one.
 */
#include "calibrator/texts/HistoryStrings.h"

#include "platform/l10n/Localization.h"

namespace HistoryStrings {

QString IDS_SelectDisplayFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_SelectDisplayFile"),
                        QStringLiteral(u"Select the Display you want the History Information for..."), language);
}

// The default ends in a colon and a space, so that a value can be put straight after it; the five
// average labels are built the same way. With the value "Left" the line reads "Display Name:
// Left", and a translation without the space would run the two together.
QString IDS_DisplayName(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_DisplayName"), QStringLiteral(u"Display Name: "), language);
}

// Y is luminance and xy is chromaticity, so this average and IDS_WhiteDeltaxy are different
// quantities; their keys differ only in that ending.
QString IDS_WhiteDeltaY(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_WhiteDeltaY"), QStringLiteral(u"White Delta Y Average: "),
                        language);
}

QString IDS_WhiteDeltaxy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_WhiteDeltaxy"), QStringLiteral(u"White Delta xy Average: "),
                        language);
}

QString IDS_RedDeltaxy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_RedDeltaxy"), QStringLiteral(u"Red Delta xy Average: "),
                        language);
}

QString IDS_GreenDeltaxy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_GreenDeltaxy"), QStringLiteral(u"Green Delta xy Average: "),
                        language);
}

QString IDS_HistoryTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_HistoryTitle"), QStringLiteral(u"Vireo History"), language);
}

QString IDS_Hostname(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Hostname"), QStringLiteral(u"hostname"), language);
}

QString IDS_Computername(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Computername"), QStringLiteral(u"-computerName-"), language);
}

QString IDS_Luminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Luminance"), QStringLiteral(u"Luminance"), language);
}

QString IDS_TimeofCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_TimeofCalibration"), QStringLiteral(u"Time of Calibration"),
                        language);
}

QString IDS_Date(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Date"), QStringLiteral(u"Date"), language);
}

// No colon or trailing space here, unlike the averages, so a caller that adds a value must bring
// its own separator; the same holds for the captions down to IDS_Greenxy.
QString IDS_WhiteLumY(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_WhiteLumY"), QStringLiteral(u"White Luminance Y"), language);
}

QString IDS_Whitexy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Whitexy"), QStringLiteral(u"White xy"), language);
}

QString IDS_WhiteKelvin(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_WhiteKelvin"), QStringLiteral(u"White Kelvin"), language);
}

QString IDS_Redxy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Redxy"), QStringLiteral(u"Red xy"), language);
}

QString IDS_Bluexy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Bluexy"), QStringLiteral(u"Blue xy"), language);
}

QString IDS_Greenxy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_Greenxy"), QStringLiteral(u"Green xy"), language);
}

QString IDS_BlueDeltaxy(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_BlueDeltaxy"), QStringLiteral(u"Blue Delta xy Average: "),
                        language);
}

QString IDS_LuminanceGraph(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_LuminanceGraph"), QStringLiteral(u"Luminance Graph"),
                        language);
}

QString IDS_DetailedData(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryStrings.IDS_DetailedData"), QStringLiteral(u"Detailed Data..."),
                        language);
}

} // namespace HistoryStrings
