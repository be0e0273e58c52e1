#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

#include "platform/l10n/Localization.h"

namespace Tolva3_10_StringsCHANGED {

QString IDS_Native_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_Native_Tq"), QStringLiteral(u"Do Not Adjust"),
                        language);
}

QString IDS_UncorrectedColor_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_UncorrectedColor_Tq"),
                        QStringLiteral(u"Do Not Adjust"), language);
}

QString IDS_TEXT_Adjust(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_TEXT_Adjust"), QStringLiteral(u"Adjust"),
                        language);
}

QString IDS_Expert_AmbientLevel_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_Expert_AmbientLevel_Tq"),
                        QStringLiteral(u"Current Room Light Level is #1"), language);
}

QString IDS_STAT_AmbientAnalysis_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_STAT_AmbientAnalysis_Tq"),
                        QStringLiteral(u"Room Light"), language);
}

QString IDS_STRL5569_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_STRL5569_Tq"),
                        QStringLiteral(u"uncontrolled. Lower the room light if possible, otherwise use a monitor hood "
                                       u"and calibrate the display to the maximum Brightness it can produce."),
                        language);
}

QString IDS_TEXT_AmbientLightCompensation_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_TEXT_AmbientLightCompensation_Tq"),
                        QStringLiteral(u"Room Light Compensation"), language);
}

QString IDS_Measure_Ambient_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_Measure_Ambient_Tq"),
                        QStringLiteral(u"Measure Room"), language);
}

QString IDS_DefaultTargetLCD_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_DefaultTargetLCD_Tq"),
                        QStringLiteral(u"2.2-6500 120 - default"), language);
}

} // namespace Tolva3_10_StringsCHANGED
