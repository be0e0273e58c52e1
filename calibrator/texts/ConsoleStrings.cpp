#include "calibrator/texts/ConsoleStrings.h"

#include "platform/l10n/Localization.h"

namespace ConsoleStrings {

QString kGammaCurve(const QString& language) {
    return l10n::Lookup(QStringLiteral("ConsoleStrings.kGammaCurve"), QStringLiteral(u"Gamma"), language);
}

QString kMeasuredMode(const QString& language) {
    return l10n::Lookup(QStringLiteral("ConsoleStrings.kMeasuredMode"), QStringLiteral(u"Measured Mode"), language);
}

QString kNonGammaCurve(const QString& language) {
    return l10n::Lookup(QStringLiteral("ConsoleStrings.kNonGammaCurve"), QStringLiteral(u"Non-Gamma\r"), language);
}

QString kVisualMode(const QString& language) {
    return l10n::Lookup(QStringLiteral("ConsoleStrings.kVisualMode"), QStringLiteral(u"Visual Mode"), language);
}

} // namespace ConsoleStrings
