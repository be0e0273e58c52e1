#include "calibrator/texts/DialogStrings.h"

#include "platform/l10n/Localization.h"

namespace DialogStrings {

QString IDS_Back(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Back"), QStringLiteral(u"Back"), language);
}

QString IDS_Cancel(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Cancel"), QStringLiteral(u"Cancel"), language);
}

QString IDS_Finish(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Finish"), QStringLiteral(u"Finish"), language);
}

QString IDS_Later(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Later"), QStringLiteral(u"Later"), language);
}

QString IDS_Next(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Next"), QStringLiteral(u"Next"), language);
}

QString IDS_NO(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_NO"), QStringLiteral(u"No"), language);
}

QString IDS_OK(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_OK"), QStringLiteral(u"OK"), language);
}

QString IDS_Quit(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_Quit"), QStringLiteral(u"Quit"), language);
}

QString IDS_YES(const QString& language) {
    return l10n::Lookup(QStringLiteral("DialogStrings.IDS_YES"), QStringLiteral(u"Yes"), language);
}

} // namespace DialogStrings
