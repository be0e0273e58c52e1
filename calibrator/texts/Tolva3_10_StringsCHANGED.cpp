/*
 * Supplies room-light, brightness-adjustment, help and menu texts by passing a key, an English
 * default and the requested language to l10n::Lookup. Each function makes that lookup anew on
 * every call and keeps no result, so a call made after a language change asks for the new
 * language. The first nine functions are the targets of forwarders in Tolva3_10_Strings, which
 * makes them reachable under an older name too; a change to their wording is seen there as well.
 * The key is typed by hand beside the function name, and the compiler does not compare the two.
 */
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

// The forwarder that leads here is called IDS_TEXT_LCD_BrightnessTarget, so a search for this name
// without its suffix will not turn up those callers. The other eight forwarded functions keep the
// older name and add _Tq.
QString IDS_TEXT_Adjust(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_TEXT_Adjust"), QStringLiteral(u"Adjust"),
                        language);
}

QString IDS_Expert_AmbientLevel_Tq(const QString& language) {
    // Lookup receives no value for #1, so the marker is still in the default when it comes back. A
    // translation has to keep #1, though it may move it to suit the word order.
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_Expert_AmbientLevel_Tq"),
                        QStringLiteral(u"Current Room Light Level is #1"), language);
}

QString IDS_STAT_AmbientAnalysis_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_STAT_AmbientAnalysis_Tq"),
                        QStringLiteral(u"Room Light"), language);
}

QString IDS_STRL5569_Tq(const QString& language) {
    // Adjacent literals are joined before compilation proper, with nothing added between them. The
    // space after "hood" is therefore needed, or the text would read "hoodand".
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
    // The figures are part of the sentence and not inserted from a setting. A translation replaces
    // the whole string and so has to repeat them.
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_DefaultTargetLCD_Tq"),
                        QStringLiteral(u"2.2-6500 120 - default"), language);
}

QString IDS_AdvancedAnalysis(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_AdvancedAnalysis"),
                        QStringLiteral(u"Display Analysis"), language);
}

QString IDS_Better(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_Better"), QStringLiteral(u"Better"), language);
}

QString IDS_CAL_AdjustBrightnessContinuous(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_StringsCHANGED.IDS_CAL_AdjustBrightnessContinuous"),
        QStringLiteral(
            u"The screen brightness will be measured continously, approximately once per second.\n\u00A0\nLook at the "
            u"Target and Current values shown on this screen, then turn the monitor's Brightness control up or down "
            u"until the Current value matches the Target value.\n\u00A0\nContinue adjusting until the Current value is "
            u"within 4% of the Target value.\n\u00A0\nOnce the brightness has been set, click Continue."),
        language);
}

QString IDS_CAL_AdjustBrightnessUpdate(const QString& language) {
    // Paragraphs are separated by \r here, while IDS_CAL_AdjustBrightnessContinuous uses \n. Code
    // that splits at \n alone would see this text as a single line. The 4% limit is repeated in
    // both texts and has to be changed in both.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_StringsCHANGED.IDS_CAL_AdjustBrightnessUpdate"),
        QStringLiteral(u"Click the Update button to measure the screen brightness.\r\u00A0\rLook at the Target and "
                       u"Current values, then turn the monitor's Brightness control up or down until the Current value "
                       u"matches the Target value. Click Update after each change.\r\u00A0\rContinue adjusting the "
                       u"Brightness control and clicking Update until the Current value is within 4% of the Target "
                       u"value.\r\u00A0\rOnce the brightness is set, click Continue."),
        language);
}

QString IDS_CAL_ClickUpdateFirst(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_StringsCHANGED.IDS_CAL_ClickUpdateFirst"),
        QStringLiteral(
            u"Adjust the brightness, if necessary, and then click the Update button before clicking continue."),
        language);
}

QString IDS_ClickToLearn(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_ClickToLearn"),
                        QStringLiteral(u"Click to learn more..."), language);
}

QString IDS_Faster(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_Faster"), QStringLiteral(u"Faster"), language);
}

QString IDS_HideiHelp(const QString& language) {
    // IDS_HideiHelp, IDS_ShowiHelp and IDS_InteractiveHelp each spell out the name of the feature,
    // so renaming it means editing three defaults and their translations.
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_HideiHelp"),
                        QStringLiteral(u"Hide Interactive Help"), language);
}

QString IDS_InteractiveHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_InteractiveHelp"),
                        QStringLiteral(u"Interactive Help"), language);
}

QString IDS_MeasurementInvalid(const QString& language) {
    // The text tells the user what to do and does not say that a measurement failed. The device
    // name is written into it twice, with no marker to fill in.
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_MeasurementInvalid"),
                        QStringLiteral(u"Please check that the lens cap has been removed and place the Vireo on the "
                                       u"Vireo outline on your screen."),
                        language);
}

QString IDS_ShowiHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_ShowiHelp"),
                        QStringLiteral(u"Show Interactive Help"), language);
}

QString IDS_TEXT_Desktop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.IDS_TEXT_Desktop"), QStringLiteral(u"Desktop"),
                        language);
}

QString MenuItem_PlayIntroductionVideo(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.MenuItem_PlayIntroductionVideo"),
                        QStringLiteral(u"Learn More About Tamsin"), language);
}

QString MenuItem_RenameDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_StringsCHANGED.MenuItem_RenameDisplay"),
                        QStringLiteral(u"Rename Display..."), language);
}

} // namespace Tolva3_10_StringsCHANGED
