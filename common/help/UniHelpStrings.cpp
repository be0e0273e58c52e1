#include "common/help/UniHelpStrings.h"

#include "platform/l10n/Localization.h"

namespace UniHelpStrings {

QString kUHBack(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHBack"), QStringLiteral("Go Back in the History"), language);
}

QString kUHNext(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNext"), QStringLiteral("Go Forward in the History"),
                        language);
}

QString kUHHome(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHHome"), QStringLiteral("Go to the Home Page"), language);
}

QString kUHErrorHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHErrorHelp"),
                        QStringLiteral("The Help System encounted a problem."), language);
}

QString kUHNoHelpFolder(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNoHelpFolder"),
                        QStringLiteral("The folder of the help pages could not be found."), language);
}

} // namespace UniHelpStrings
