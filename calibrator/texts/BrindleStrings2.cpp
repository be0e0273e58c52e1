#include "calibrator/texts/BrindleStrings2.h"

#include "platform/l10n/Localization.h"

namespace BrindleStrings2 {

QString IDS_CAL_BeforeAfter3(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings2.IDS_CAL_BeforeAfter3"),
                        QStringLiteral(u"Adjust all displays to match the main display"), language);
}

QString IDS_CAL_BeforeAfter4(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings2.IDS_CAL_BeforeAfter4"),
        QStringLiteral(u"Adjust all other monitors to match the main monitor. \r\rDo not adjust the main monitor."),
        language);
}

QString IDS_CAL_PlaceSensor2(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings2.IDS_CAL_PlaceSensor2"),
                        QStringLiteral(u"Now we will calibrate all displays to the Consona target."), language);
}

QString IDS_TGT_Consona_JustThisComputer(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings2.IDS_TGT_Consona_JustThisComputer"),
                        QStringLiteral(u"Match displays attached to just this computer"), language);
}

QString IDS_TGT_Consona_LowestBrightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings2.IDS_TGT_Consona_LowestBrightness"),
                        QStringLiteral(u"Enter the Lowest Brightness Value of all other displays"), language);
}

QString IDS_TGT_Consona_MeasureLuminance(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("BrindleStrings2.IDS_TGT_Consona_MeasureLuminance"),
        QStringLiteral(u"First we will measure the maximum brightness that each monitor is capable of producing."),
        language);
}

QString IDS_TGT_Consona_ThisComputerAndOthers(const QString& language) {
    return l10n::Lookup(QStringLiteral("BrindleStrings2.IDS_TGT_Consona_ThisComputerAndOthers"),
                        QStringLiteral(u"Match displays attached to this computer and other computers"), language);
}

} // namespace BrindleStrings2
