/*
 * Supplies user-interface texts through one localization lookup: a function passes its fixed key,
 * an English default and the caller's language to l10n::Lookup and returns the result.
 */
#include "analyzer/texts/Ravel_StringsCHANGED.h"

#include "platform/l10n/Localization.h"

namespace Ravel_StringsCHANGED {

QString kRavel_Title(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_StringsCHANGED.kRavel_Title"), QStringLiteral(u"Display Analysis"),
                        language);
}

QString kAdvancedAnalysis(const QString& language) {
    // The default text equals that of kRavel_Title, but the separate key lets a translation word
    // the two differently.
    return l10n::Lookup(QStringLiteral("Ravel_StringsCHANGED.kAdvancedAnalysis"), QStringLiteral(u"Display Analysis"),
                        language);
}

QString IDS_InteractiveHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_StringsCHANGED.IDS_InteractiveHelp"), QStringLiteral(u"Interactive Help"),
                        language);
}

QString IDS_ClickToLearn(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_StringsCHANGED.IDS_ClickToLearn"),
                        QStringLiteral(u"Click to learn more..."), language);
}

} // namespace Ravel_StringsCHANGED
