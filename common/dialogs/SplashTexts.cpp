/*
 * Supplies the two notice lines by handing l10n::Lookup a fixed key, the English text and the
 * requested language. The key ties a line to its translations, so changing the English wording
 * must leave the key as it is.
 */
#include "common/dialogs/SplashTexts.h"

#include "platform/l10n/Localization.h"

namespace DialogStrings {

QString IDS_Splash_Copyright(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("DialogStrings.IDS_Splash_Copyright"),
        QStringLiteral(
            u"Copyright 2026 Corvane, all rights reserved; Tamsin, Vireo and Lumora are trademarks of Corvane."),
        language);
}

QString IDS_Splash_LSTAR(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Splash_LSTAR"),
                        QStringLiteral(u"The L-Star technology is the licensed property of its owner and is protected "
                                       u"by patents EP 0000000 and US 0000000."),
                        language);
}

} // namespace DialogStrings
