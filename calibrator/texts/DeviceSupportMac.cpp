#include "calibrator/texts/DeviceSupportMac.h"

#include "platform/l10n/Localization.h"

namespace DeviceSupportMac {

QString kColorLCD(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kColorLCD"), QStringLiteral(u"Color LCD"), language);
}

QString kBuiltInRetinaDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kBuiltInRetinaDisplay"),
                        QStringLiteral(u"Built-in Retina Display"), language);
}

QString kiMac(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kiMac"), QStringLiteral(u"iMac"), language);
}

QString kBuiltInRetinaXDRDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kBuiltInRetinaXDRDisplay"),
                        QStringLiteral(u"Built-in Liquid Retina XDR Display"), language);
}

QString kProDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kProDisplay"), QStringLiteral(u"Pro Display"), language);
}

QString kStudioDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kStudioDisplay"), QStringLiteral(u"Studio Display"), language);
}

QString kBuiltInDisplayEnglish(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kBuiltInDisplayEnglish"), QStringLiteral(u"Built-in Display"),
                        language);
}

QString kiMacEnglish(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kiMacEnglish"), QStringLiteral(u"iMac"), language);
}

QString kProDisplayEnglish(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kProDisplayEnglish"), QStringLiteral(u"Pro Display"),
                        language);
}

QString kStudioDisplayEnglish(const QString& language) {
    return l10n::Lookup(QStringLiteral("DeviceSupportMac.kStudioDisplayEnglish"), QStringLiteral(u"Studio Display"),
                        language);
}

} // namespace DeviceSupportMac
