#include "calibrator/texts/ActivationStrings.h"

#include "platform/l10n/Localization.h"

namespace ActivationStrings {

QString IDS_ActivationFinish(const QString& language) {
    return l10n::Lookup(QStringLiteral("ActivationStrings.IDS_ActivationFinish"), QStringLiteral(u"Finish"), language);
}

QString IDS_Sharing(const QString& language) {
    return l10n::Lookup(QStringLiteral("ActivationStrings.IDS_Sharing"),
                        QStringLiteral(u"Share calibration data with Corvane"), language);
}

} // namespace ActivationStrings
