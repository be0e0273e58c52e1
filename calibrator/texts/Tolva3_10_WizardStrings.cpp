/*
 * Supplies the texts of the calibration wizard: headings, instructions, button captions, and
 * labels for targets and measured values. Most functions pass their own key, an English default
 * and the caller's language to l10n::Lookup; the seven at the end take no language and return a
 * text from Tolva3_10_WizardStringsCHANGED in the current one. Nothing is stored between calls, so
 * the functions can be called in whatever order a page needs. Some defaults contain #1, which the
 * caller has to fill in, and line breaks inside the defaults are written as \r, not \n.
 */
#include "calibrator/texts/Tolva3_10_WizardStrings.h"

#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"

#include "platform/l10n/Localization.h"

namespace Tolva3_10_WizardStrings {

QString IDS_CAL_AdjustRGB(const QString& language) {
    // The apostrophe in "display’s" is the typographic character typed directly into the source,
    // so the file has to be saved and compiled in the same encoding or the text will be garbled.
    // The \r sets a fixed line break after "even", and a longer translation may need it elsewhere.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_AdjustRGB"),
                        QStringLiteral(u"Adjust your display’s RGB sliders until the columns are even\rand the "
                                       u"brightness is in the desired range"),
                        language);
}

QString IDS_CAL_BeforeAfter2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_BeforeAfter2"),
                        QStringLiteral(u"Visual Adjustment For Side-by-Side Matching"), language);
}

QString IDS_CAL_BeforeAfter_Switch(const QString& language) {
    // A one-word caption for a control. The heading it goes with by name is IDS_CAL_BeforeAfter2,
    // which has a key of its own.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_BeforeAfter_Switch"), QStringLiteral(u"Switch"),
                        language);
}

QString IDS_CAL_ClickUpdate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_ClickUpdate"),
                        QStringLiteral(u"Click update after you have made an adjustment"), language);
}

QString IDS_CAL_MeasureBrightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_MeasureBrightness"),
                        QStringLiteral(u"Measure Brightness"), language);
}

QString IDS_CAL_Measuring(const QString& language) {
    // Ends with the single character "…" and not with three full stops. A search or comparison
    // using "..." will not match it, although other texts such as IDS_ClickToLearn do use three
    // stops.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_Measuring"), QStringLiteral(u"Measuring…"),
                        language);
}

QString IDS_CAL_ProfileName(const QString& language) {
    // The three IDS_CAL_ProfileName texts are different strings and not variants of one: a prompt
    // here, "Save Profile" under 4 and a longer instruction under 5. Exchanging the numbers
    // compiles without complaint and puts the wrong text on the page.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_ProfileName"),
                        QStringLiteral(u"Specify Profile Name"), language);
}

QString IDS_CAL_ProfileName4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_ProfileName4"), QStringLiteral(u"Save Profile"),
                        language);
}

QString IDS_CAL_ProfileName5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_ProfileName5"),
                        QStringLiteral(u"Name and save your new profile"), language);
}

QString IDS_CAL_ProfileOverview_Ravel_Missing(const QString& language) {
    // Says that the analysis could not be run and gives the cause in brackets. The function tests
    // nothing itself; the caller has to establish that the components are absent before showing
    // this.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_ProfileOverview_Ravel_Missing"),
        QStringLiteral(u"Advanced Analysis could not be performed at this time (missing Ravel components)."), language);
}

QString IDS_CAL_SaveTarget_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_SaveTarget_1"),
                        QStringLiteral(u"Name and save your new target"), language);
}

QString IDS_CAL_SaveTarget_2(const QString& language) {
    // Holds an introduction and two items, each item starting with "- " as ordinary text. The \r
    // at the end matters when the string is split: the result is four pieces, the last of them
    // empty. It also means that text appended afterwards starts on a new line.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_SaveTarget_2"),
        QStringLiteral(u"To match displays on other computers to the displays on this computer:\r- Copy the target "
                       u"file to the other computers\r- Select this target file when you recalibrate\r"),
        language);
}

QString IDS_CAL_SaveTarget_3(const QString& language) {
    // #1 stands for the place where the target was saved, so the text makes sense once saving has
    // succeeded and that place is known. The closing \r follows the marker directly and stays
    // behind the inserted value.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CAL_SaveTarget_3"),
                        QStringLiteral(u"Your target has been saved to #1\r"), language);
}

QString IDS_CLR_IdentifyControls3(const QString& language) {
    // The names with CLR and those with LCD reuse the same numbers for different texts:
    // IDS_CLR_IdentifyControls3 is "RGB Sliders", while IDS_LCD_IdentifyControls3 is "Brightness".
    // The middle part of the name is what keeps the keys apart.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_IdentifyControls3"),
                        QStringLiteral(u"RGB Sliders"), language);
}

QString IDS_CLR_IdentifyControls4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_IdentifyControls4"),
                        QStringLiteral(u"Kelvin Slider"), language);
}

QString IDS_CLR_IdentifyControls5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_IdentifyControls5"),
                        QStringLiteral(u"Kelvin Presets"), language);
}

QString IDS_CLR_KelvinPreset(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_KelvinPreset"),
                        QStringLiteral(u"Adjust Color Temperature Preset"), language);
}

QString IDS_CLR_KelvinPreset1(const QString& language) {
    // The K is already in the text after #1, so the caller inserts the bare number: 6500 gives
    // "White Point of 6500K", while "6500K" would give a double K. The last sentence sets the rule
    // for a missing preset. With presets of 5000 and 6500 and a desired 6000, the user is to take
    // 6500. The \r\r leaves a blank line between the paragraphs.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_KelvinPreset1"),
        QStringLiteral(u"This display has presets for adjusting Color Temperature (White Point).\r\rSet the Color "
                       u"Temperature control on the display to the preset that matches the desired White Point of #1K. "
                       u"If an exact match is not available then choose the next higher setting."),
        language);
}

QString IDS_CLR_KelvinSlider(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_KelvinSlider"),
                        QStringLiteral(u"Adjust Color Temperature Slider"), language);
}

QString IDS_CLR_KelvinSlider1(const QString& language) {
    // Counterpart of IDS_CLR_KelvinPreset1 for a continuously variable control. It has no rule
    // about the next higher setting, since a slider can be set to the wanted value itself. #1 is
    // again followed by K and takes a number without a unit.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStrings.IDS_CLR_KelvinSlider1"),
        QStringLiteral(
            u"This display has a slider (continuously variable control) for adjusting Color Temperature (White "
            u"Point).\r\rSet this Color Temperature control on the display to the desired White Point of #1K."),
        language);
}

QString IDS_INF_Introduction(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_INF_Introduction"), QStringLiteral(u"Welcome"),
                        language);
}

QString IDS_LCD_IdentifyControls(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_LCD_IdentifyControls"),
                        QStringLiteral(u"Identify Controls"), language);
}

QString IDS_LCD_IdentifyControls3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_LCD_IdentifyControls3"),
                        QStringLiteral(u"Brightness"), language);
}

QString IDS_LCD_IdentifyControls4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_LCD_IdentifyControls4"),
                        QStringLiteral(u"Contrast"), language);
}

QString IDS_RGB_Levels1(const QString& language) {
    // IDS_RGB_Levels1 to IDS_RGB_Levels10 form three groups, each opened by a heading: "Color"
    // with 2 to 4, "Kelvin" with 6 and 7, and "Brightness" with 9 and 10. The number is the sole
    // hint in the name as to which group a label belongs to.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels1"), QStringLiteral(u"Color"), language);
}

QString IDS_RGB_Levels2(const QString& language) {
    // "Target:" is the default of 2, 6 and 9, and "Current:" that of 3, 7 and 10. The keys are
    // separate, so a language can inflect each label to suit its heading; on the other hand, a new
    // English wording has to be entered three times. The colon is part of the text and must not be
    // added again by the caller.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels2"), QStringLiteral(u"Target:"),
                        language);
}

QString IDS_RGB_Levels3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels3"), QStringLiteral(u"Current:"),
                        language);
}

QString IDS_RGB_Levels4(const QString& language) {
    // The colour group alone has a difference label; the Kelvin and brightness groups stop at
    // target and current. Code that walks the labels by number therefore cannot assume groups of
    // equal size.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels4"), QStringLiteral(u"Difference:"),
                        language);
}

QString IDS_RGB_Levels5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels5"), QStringLiteral(u"Kelvin"), language);
}

QString IDS_RGB_Levels6(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels6"), QStringLiteral(u"Target:"),
                        language);
}

QString IDS_RGB_Levels7(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels7"), QStringLiteral(u"Current:"),
                        language);
}

QString IDS_RGB_Levels8(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels8"), QStringLiteral(u"Brightness"),
                        language);
}

QString IDS_RGB_Levels9(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels9"), QStringLiteral(u"Target:"),
                        language);
}

QString IDS_RGB_Levels10(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_RGB_Levels10"), QStringLiteral(u"Current:"),
                        language);
}

QString IDS_TGT_AdvancedCalibrationSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings"),
                        QStringLiteral(u"Advanced Calibration Settings"), language);
}

QString IDS_TGT_AdvancedCalibrationSettings_Target(const QString& language) {
    // Three labels in a single string, separated by \r. Values shown beside them have to follow
    // the same order: gamma, white point, brightness. A translation has to keep both breaks and
    // that order, or the labels will stand next to the wrong values.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AdvancedCalibrationSettings_Target"),
                        QStringLiteral(u"Gamma\rWhite Point\rBrightness"), language);
}

QString IDS_TGT_AmbientAnalysis2(const QString& language) {
    // One of two opposite answers. This one keeps the user's own settings, and
    // IDS_TGT_AmbientAnalysis3 accepts the recommended ones. Mixing up 2 and 3 would reverse the
    // meaning of the choice without an error.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AmbientAnalysis2"),
                        QStringLiteral(u"Keep the settings you selected"), language);
}

QString IDS_TGT_AmbientAnalysis3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AmbientAnalysis3"),
                        QStringLiteral(u"Accept recommended settings"), language);
}

QString IDS_TGT_AmbientAnalysis5(const QString& language) {
    // The unit is in the text, written in plain ASCII with a caret. The caller supplies a
    // formatted number and nothing else: 120 gives "120 cd/m^2". Rounding and the decimal
    // separator are settled before the number is inserted.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AmbientAnalysis5"),
                        QStringLiteral(u"#1 cd/m^2"), language);
}

QString IDS_TGT_AmbientAnalysis8(const QString& language) {
    // Here #1 completes a sentence, so it can take a word or phrase as well as a number. An
    // inserted phrase should come from the same language as this text, or the sentence will be
    // mixed.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AmbientAnalysis8"),
                        QStringLiteral(u"This level is #1"), language);
}

QString IDS_TGT_AmbientAnalysis9(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AmbientAnalysis9"),
                        QStringLiteral(u"Recommended Target Settings:"), language);
}

QString IDS_TGT_AmbientMeasurement2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_AmbientMeasurement2"),
                        QStringLiteral(u"Make sure you have no intense light falling directly on your display screen."),
                        language);
}

QString IDS_TGT_CalibrationSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_CalibrationSettings"),
                        QStringLiteral(u"Calibration Settings"), language);
}

QString IDS_TGT_CalibrationSettings_Change(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_CalibrationSettings_Change"),
                        QStringLiteral(u"Change Settings"), language);
}

QString IDS_TGT_Certification(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Certification"),
                        QStringLiteral(u"Vireo Certification"), language);
}

QString IDS_TGT_CheckCalibration5(const QString& language) {
    // "Current" here and "Target" in IDS_TGT_CheckCalibration7 have no colon, unlike the labels of
    // IDS_RGB_Levels. The two sets are therefore not interchangeable, even though the words are
    // the same.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_CheckCalibration5"), QStringLiteral(u"Current"),
                        language);
}

QString IDS_TGT_CheckCalibration7(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_CheckCalibration7"), QStringLiteral(u"Target"),
                        language);
}

QString IDS_TGT_Consona_1(const QString& language) {
    // Ends with \r, so text added after it begins on a new line. A label that shows the string by
    // itself may gain an empty line at the bottom, depending on how it treats the break.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Consona_1"),
                        QStringLiteral(u"Choose your settings to match different displays as closely as possible\r"),
                        language);
}

QString IDS_TGT_Curve(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Curve"),
                        QStringLiteral(u"Select Response Curve"), language);
}

QString IDS_TGT_Curve1(const QString& language) {
    // Mentions the Advanced button and a popup menu "below", so it depends on the layout and on
    // that caption. If the button is renamed or the menu is moved, this text has to change with
    // it, in the translations too.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Curve1"),
                        QStringLiteral(u"Please select the desired Response Curve from the popup menu below.\r\rIf you "
                                       u"want to calibrate to a Response Curve other than one of those currently "
                                       u"listed then click the Advanced button to create a new Response Curve."),
                        language);
}

QString IDS_TGT_Curve2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Curve2"), QStringLiteral(u"Curve:"), language);
}

QString IDS_TGT_DisplaySelection(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_DisplaySelection"),
                        QStringLiteral(u"Display Type"), language);
}

QString IDS_TGT_DisplayTechnology(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_DisplayTechnology"),
                        QStringLiteral(u"Display Technology"), language);
}

QString IDS_TGT_DisplayTechnology1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_DisplayTechnology1"),
                        QStringLiteral(u"Identify the technology used in this display"), language);
}

QString IDS_TGT_DisplayTechnology2(const QString& language) {
    // The default is "Gamut", which the name does not reveal: IDS_TGT_DisplayTechnology is the
    // heading and IDS_TGT_DisplayTechnology1 the instruction that goes with it.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_DisplayTechnology2"), QStringLiteral(u"Gamut"),
                        language);
}

QString IDS_TGT_GrayBalance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_GrayBalance"),
                        QStringLiteral(u"Gray Balance Calibration"), language);
}

QString IDS_TGT_Luminance2(const QString& language) {
    // Says "Luminance:", while IDS_TGT_MatchSettings_2 and IDS_RGB_Levels8 speak of brightness.
    // The colon is included, as in the other value labels.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Luminance2"), QStringLiteral(u"Luminance:"),
                        language);
}

QString IDS_TGT_MatchManual2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchManual2"),
                        QStringLiteral(u"Other Displays"), language);
}

QString IDS_TGT_MatchSaveTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchSaveTarget"),
                        QStringLiteral(u"Save Target"), language);
}

QString IDS_TGT_MatchSelect(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchSelect"),
                        QStringLiteral(u"Select Displays For Matching"), language);
}

QString IDS_TGT_MatchSettings_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchSettings_1"),
                        QStringLiteral(u"Displays Selected for Matching"), language);
}

QString IDS_TGT_MatchSettings_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchSettings_2"),
                        QStringLiteral(u"Target Brightness"), language);
}

QString IDS_TGT_MatchSettings_3(const QString& language) {
    // A space stands before the \r, so the first line ends with a blank once the text is split.
    // Code that compares or measures the lines has to allow for it or trim it.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchSettings_3"),
                        QStringLiteral(u"This is our calculated brightness level \rWe recommend you keep this setting"),
                        language);
}

QString IDS_TGT_MatchSettings_4(const QString& language) {
    // Writes the unit out as a word, where IDS_TGT_AmbientAnalysis5 uses a symbol. The caller
    // passes the bare number, so 120 becomes "120 candelas". The word is fixed in the plural and
    // does not adapt to a value of 1.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MatchSettings_4"),
                        QStringLiteral(u"#1 candelas"), language);
}

QString IDS_TGT_MeasureBrightness_1(const QString& language) {
    // The order in the sentence matters: the control goes to maximum first and the measurement
    // follows. A reading taken before that would give the brightness of the present setting and
    // not the highest one the display can reach.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MeasureBrightness_1"),
                        QStringLiteral(u"Set the Brightness Control to Maximum and then click Measure"), language);
}

QString IDS_TGT_MeasureBrightness_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_MeasureBrightness_2"),
                        QStringLiteral(u"Selected Display:"), language);
}

QString IDS_TGT_Recalibration_Settings(const QString& language) {
    // The key has an underscore between "Recalibration" and "Settings", unlike the numbered names
    // that follow. Both spellings are in use, so the underscore must be kept as it is in a key or
    // a call.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Recalibration_Settings"),
                        QStringLiteral(u"Choose your calibration settings"), language);
}

QString IDS_TGT_RecalibrationSettings1(const QString& language) {
    // The first six numbered texts work in pairs, with an odd number for a short name and the next
    // even number for its explanation: 1 with 2, 3 with 4, 5 with 6. A page that shows one number
    // of a pair needs the matching one beside it.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings1"),
                        QStringLiteral(u"Wendl"), language);
}

QString IDS_TGT_RecalibrationSettings2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings2"),
                        QStringLiteral(u"Recalibrate your display"), language);
}

QString IDS_TGT_RecalibrationSettings3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings3"),
                        QStringLiteral(u"Verilo"), language);
}

QString IDS_TGT_RecalibrationSettings4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings4"),
                        QStringLiteral(u"Check the accuracy of your current calibration"), language);
}

QString IDS_TGT_RecalibrationSettings5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings5"),
                        QStringLiteral(u"VediREZ"), language);
}

QString IDS_TGT_RecalibrationSettings6(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings6"),
                        QStringLiteral(u"Full calibration of your display"), language);
}

QString IDS_TGT_RecalibrationSettings7(const QString& language) {
    // Lookup knows nothing about dates, so the caller inserts a string that is already formatted
    // for the chosen language. With no earlier calibration there is nothing to insert, and an
    // empty value would leave the label ending after its colon.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings7"),
                        QStringLiteral(u"Last Calibration Date: #1"), language);
}

QString IDS_TGT_RecalibrationSettings8(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings8"),
                        QStringLiteral(u"Profile Name: #1"), language);
}

QString IDS_TGT_RecalibrationSettings9(const QString& language) {
    // Tells the user how long the adjustments last: until a calibration setting changes.
    // IDS_TGT_RecalibrationSettings10 is the question that belongs to that moment, so the two have
    // to go on describing the same behaviour.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings9"),
        QStringLiteral(
            u"VireoTune adjustments will be applied to this display until any Calibration Setting is changed."),
        language);
}

QString IDS_TGT_RecalibrationSettings10(const QString& language) {
    // Answering yes to this question gives up the adjustments. In IDS_TGT_RecalibrationSettings11
    // yes means the opposite, namely to save them, so the two prompts cannot share a handler that
    // treats yes in one way.
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings10"),
        QStringLiteral(u"VireoTune adjustments have been applied to this display. Changing calibration settings will "
                       u"reset these adjustments. Do you want to reset the VireoTune adjustments?"),
        language);
}

QString IDS_TGT_RecalibrationSettings11(const QString& language) {
    // Applies to adjustments that have been made but not yet saved, whereas number 10 speaks of
    // those already applied. The words "before continuing" require the question to be asked before
    // the wizard moves on, while the adjustments can still be written to the profile.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_RecalibrationSettings11"),
                        QStringLiteral(u"You have adjusted the VireoTune controls but not saved those adjustments. Do "
                                       u"you want to save these adjustments to the monitor profile before continuing?"),
                        language);
}

QString IDS_TGT_Verilo_Summary(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Verilo_Summary"),
                        QStringLiteral(u"Verilo Summary"), language);
}

QString IDS_TGT_Verilo_Summary1(const QString& language) {
    // IDS_TGT_Verilo_Summary1 and IDS_TGT_Verilo_Summary_1 differ by a single underscore but
    // return unrelated texts: a line about reviewing the status here, and the word "Recalibrate"
    // there. The compiler accepts either one, so check the underscore whenever one of them is
    // used.
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Verilo_Summary1"),
                        QStringLiteral(u"Review current calibration status"), language);
}

QString IDS_TGT_Verilo_Summary_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStrings.IDS_TGT_Verilo_Summary_1"),
                        QStringLiteral(u"Recalibrate"), language);
}

QString IDS_TGT_AdvancedCalibrationSettings_1() {
    // The empty QString() asks for the current user-interface language. The forwarder does no
    // lookup under its own name, so a translation has to be stored for the _Tq function. Callers
    // that need another language have to call that function directly.
    return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AdvancedCalibrationSettings_1_Tq(QString());
}

// The ambient-analysis texts come from two namespaces. This one, 4 and 7 are forwarded, while 2,
// 3, 5, 8 and 9 are looked up above under Tolva3_10_WizardStrings keys. A translation of the whole
// set has to cover both prefixes.
QString IDS_TGT_AmbientAnalysis() { return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientAnalysis_Tq(QString()); }

QString IDS_TGT_AmbientAnalysis4() { return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientAnalysis4_Tq(QString()); }

QString IDS_TGT_AmbientAnalysis7() { return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientAnalysis7_Tq(QString()); }

QString IDS_TGT_AmbientLight() { return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientLight_Tq(QString()); }

QString IDS_TGT_AmbientMeasurement() {
    // Split in the same way: the unnumbered text and 3 are forwarded, but
    // IDS_TGT_AmbientMeasurement2 has its own key above and accepts a language. A page built in a
    // language other than the current one would therefore mix languages if it used the forwarders.
    return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientMeasurement_Tq(QString());
}

QString IDS_TGT_AmbientMeasurement3() {
    return Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientMeasurement3_Tq(QString());
}

} // namespace Tolva3_10_WizardStrings
