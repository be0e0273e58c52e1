/*
 * Hands out the analysis program's user-visible texts, one function for each. Every function but
 * the last passes l10n::Lookup a key made of the namespace and its own name, the English text and
 * the caller's language, and returns what comes back. Nothing is kept here between calls, so they
 * can be made in any order. Some texts hold markers such as {IRE}, {P}, #1 or #2, which are not
 * filled in here. The last function returns a fixed XML name and ignores the language.
 */
#include "analyzer/texts/Ravel_Strings1.h"

#include "platform/l10n/Localization.h"

namespace Ravel_Strings1 {

// The key repeats the function's name as a plain string, which the compiler does not check. A
// rename has to change both, here and in the functions below, to keep them paired.
QString kAppTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kAppTitle"), QStringLiteral(u"PelwinVantor"), language);
}

// Shorter than the text of kRavel, so neither can stand in for the other.
QString kPlaceSensorTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPlaceSensorTitle"), QStringLiteral(u"Ravel"), language);
}

QString kRavel(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kRavel"), QStringLiteral(u"Vireo Ravel"), language);
}

// The English text has no "&", the sign by which Qt marks a mnemonic, so a Qt menu that shows it
// as it stands gets no access key from it.
QString Menu_File(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.Menu_File"), QStringLiteral(u"File"), language);
}

// Same English word as IDS_Help but under a key of its own, so a change made to one does not reach
// the other.
QString Menu_Help(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.Menu_Help"), QStringLiteral(u"Help"), language);
}

QString MenuItem_About(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.MenuItem_About"), QStringLiteral(u"About"), language);
}

// The dots are three full stops, not the single ellipsis character; the two "in progress" texts
// below are written the same way.
QString kFilePageSetup(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kFilePageSetup"), QStringLiteral(u"Page Setup..."), language);
}

QString MenuItem_Preferences(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.MenuItem_Preferences"), QStringLiteral(u"Preferences"),
                        language);
}

QString kAdd(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kAdd"), QStringLiteral(u"Add"), language);
}

// Not the label that the prompts quote: those say "Start Test", which is kStartTest.
QString kBeginTests(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kBeginTests"), QStringLiteral(u"Begin Tests"), language);
}

// kDarkCalibrationPrompt quotes this label in its own text. The two are separate strings, so a new
// label has to be put into the prompt by hand, and the same goes for each language.
QString kCalibrate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCalibrate"), QStringLiteral(u"Calibrate"), language);
}

QString kCancel(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCancel"), QStringLiteral(u"Cancel"), language);
}

QString kClose(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kClose"), QStringLiteral(u"Close"), language);
}

// Four prompts tell the user to click this label: kToMeasureScreenUniformity,
// kEnterGammaPresetLabel, kSet0BrightnessMeasure and kSetOSDSetting. Each spells the word out, so
// it has to be changed in all of them together.
QString kMeasure(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasure"), QStringLiteral(u"Measure"), language);
}

// Quoted by kGammaMeasurementsCompleted as one of the two ways to go on.
QString kNewMeasurement(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kNewMeasurement"), QStringLiteral(u"New Measurement"), language);
}

// Named in kGammaMeasurementsCompleted, kMeasurementsHaveBeenCompleted and kMeasurementCompleted,
// which have to keep the same word.
QString kNext(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kNext"), QStringLiteral(u"Next"), language);
}

// Quoted together with kYes by kIfDisplayHasDifferentOSD, so the pair and that prompt have to
// agree in every language.
QString kNo(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kNo"), QStringLiteral(u"No"), language);
}

// kPlaceSensorPrompt asks for a click on this button by its label.
QString kOK(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kOK"), QStringLiteral(u"OK"), language);
}

QString kPrint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPrint"), QStringLiteral(u"Print"), language);
}

QString kPrintReport(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPrintReport"), QStringLiteral(u"Print Report"), language);
}

QString kQuit(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kQuit"), QStringLiteral(u"Quit"), language);
}

QString kReport(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kReport"), QStringLiteral(u"Report"), language);
}

// The label quoted by four prompts: kStartGammaPrompt, kStartGrayPrompt, kStartWhitePrompt and
// kStartWhiteLuminanceAndContrastTest. If it changes alone, they point the user to a button that
// no longer exists under that name.
QString kStartTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kStartTest"), QStringLiteral(u"Start Test"), language);
}

QString kViewReport(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kViewReport"), QStringLiteral(u"View Report"), language);
}

QString kYes(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kYes"), QStringLiteral(u"Yes"), language);
}

QString kWelcome(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kWelcome"), QStringLiteral(u"Welcome"), language);
}

QString kSelectWorkflow(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSelectWorkflow"), QStringLiteral(u"Select Workflow"), language);
}

// The noun; kCalibrate is the verb. Many languages need different words for them, so the keys are
// not interchangeable.
QString kCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCalibration"), QStringLiteral(u"Calibration"), language);
}

QString kSave(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSave"), QStringLiteral(u"Save"), language);
}

// Speaks of results where kViewReport speaks of a report; the two are separate texts.
QString kViewResults(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kViewResults"), QStringLiteral(u"View Results"), language);
}

QString kOverview(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kOverview"), QStringLiteral(u"Overview"), language);
}

// The short name of the test. kGamutExpl describes it in a phrase and kGamutTest is a longer
// title, so the three differ in length and not in subject.
QString kGamut(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kGamut"), QStringLiteral(u"Gamut"), language);
}

QString kGamutExpl(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kGamutExpl"),
                        QStringLiteral(u"Graphs the display's color saturation"), language);
}

QString kGamutTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kGamutTest"), QStringLiteral(u"Color Gamut Of Display"),
                        language);
}

QString kScreenUniformity(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kScreenUniformity"), QStringLiteral(u"Screen Uniformity"),
                        language);
}

// kUniformityExpl4 repeats this phrase word for word and adds "and color", so a change of wording
// belongs in both.
QString kUniformityExpl(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kUniformityExpl"),
                        QStringLiteral(u"Maps the uniformity of the display's brightness"), language);
}

// The longer variant, for a map that covers color as well as brightness.
QString kUniformityExpl4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kUniformityExpl4"),
                        QStringLiteral(u"Maps the uniformity of the display's brightness and color"), language);
}

// Same English text as IDS_ToneResponse; the two keys are looked up apart and can differ in a
// translation.
QString kToneResponse(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kToneResponse"), QStringLiteral(u"Tone Response"), language);
}

QString kToneResponseExpl(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kToneResponseExpl"),
                        QStringLiteral(u"Graphs the display's tone response and white point"), language);
}

// The text says "Brightness" where the name says luminance. Search for the shown words, not for
// the name, when tracing a text from the screen.
QString kWhiteLuminanceAndContrast(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kWhiteLuminanceAndContrast"),
                        QStringLiteral(u"Brightness and Contrast"), language);
}

// A full title that also names the white point, which the shorter kWhiteLuminanceAndContrast
// leaves out.
QString kBrightnessTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kBrightnessTest"),
                        QStringLiteral(u"Brightness, Contrast and White Point At Different Brightness Settings"),
                        language);
}

QString kOSDSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kOSDSettings"), QStringLiteral(u"OSD settings"), language);
}

// Names the white point alone and says "OSD Settings"; the next text covers brightness and
// contrast too and says "Presets".
QString kWhitePointAtDifferentOSDSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kWhitePointAtDifferentOSDSettings"),
                        QStringLiteral(u"White Point At Different OSD Settings"), language);
}

QString kWhitePointOnDifferentOSDTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kWhitePointOnDifferentOSDTest"),
                        QStringLiteral(u"Brightness, Contrast and White Point At Different Presets"), language);
}

// Shown as "Color Accuracy", like IDS_ColorAccuracy, although the name speaks of calibration.
// Whoever rewords one has to look at the other.
QString kCalibrationAccuracy(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCalibrationAccuracy"), QStringLiteral(u"Color Accuracy"),
                        language);
}

QString kCalibrationAccuracyExpl(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCalibrationAccuracyExpl"),
                        QStringLiteral(u"Analyzes how accurately the monitor displays various colors"), language);
}

// Same English text as IDS_MonitorRating under a second key.
QString kMonitorRating(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMonitorRating"), QStringLiteral(u"Monitor Rating"), language);
}

// The colon is part of the text, here as in the other labels that end in one, so a caller that
// adds its own would show two.
QString kSelectDisplayPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSelectDisplayPrompt"), QStringLiteral(u"Select a display:"),
                        language);
}

QString kSelectTests(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSelectTests"),
                        QStringLiteral(u"Select the tests that you wish to perform:"), language);
}

QString kSensorDarkCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSensorDarkCalibration"),
                        QStringLiteral(u"Sensor Dark Calibration"), language);
}

// The escaped quotation marks set off the label of kCalibrate and reach the user as plain straight
// quotes.
QString kDarkCalibrationPrompt(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Ravel_Strings1.kDarkCalibrationPrompt"),
        QStringLiteral(u"Please place the sensor on a dark surface and press the \"Calibrate\" button."), language);
}

// Asks for patience and names no button, unlike the prompt before it.
QString kSensorCalibrationInProgress(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSensorCalibrationInProgress"),
                        QStringLiteral(u"Sensor calibration is in progress, please wait..."), language);
}

QString kPlaceSensorPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPlaceSensorPrompt"),
                        QStringLiteral(u"Place the sensor on the target and click the OK button."), language);
}

// The text speaks of the gamut test although the name says gamma. Go by the text: used for a gamma
// measurement, it would announce the wrong test.
QString kStartGammaPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kStartGammaPrompt"),
                        QStringLiteral(u"Click \"Start Test\" to perform the gamut test."), language);
}

// The two adjacent literals are joined by the compiler with nothing between them. The space at the
// end of the first is needed, or the text would read "Targetwhite".
QString kToMeasureScreenUniformity(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kToMeasureScreenUniformity"),
                        QStringLiteral(u"To measure screen uniformity of the display, place the sensor on the Target "
                                       u"white patch and click Measure."),
                        language);
}

// {IRE} stays in the returned text and has to be replaced before it is shown. With 83% put in, the
// line ends in "at Brightness Level 83%". The marker is not in the numbered form that QString::arg
// fills, so it takes a replace, and a translation has to keep it letter for letter.
QString kMeasurementsScreenUniformity(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasurementsScreenUniformity"),
                        QStringLiteral(u"Review the results for the Screen Uniformity at Brightness Level {IRE}"),
                        language);
}

// Differs from kStartWhitePrompt in one word, the colour to be measured.
QString kStartGrayPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kStartGrayPrompt"),
                        QStringLiteral(u"Click \"Start Test\" to take gray measurements."), language);
}

// Worded as a question, so it needs answers such as kYes and kNo beside it.
QString kDifferentGammaSettingsPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDifferentGammaSettingsPrompt"),
                        QStringLiteral(u"Do your displays have different Gamma settings?"), language);
}

// The quotation marks here enclose the name of the display's own menu, not a button of this
// program, so no label in this namespace has to match it.
QString kSelectGammaPreset(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSelectGammaPreset"),
                        QStringLiteral(u"Select a Gamma preset in the display's \"On Screen Display\"."), language);
}

// Serves as the label of an input field and as an instruction at once: it ends by naming the
// kMeasure button.
QString kEnterGammaPresetLabel(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kEnterGammaPresetLabel"),
                        QStringLiteral(u"Enter the name or value of that Gamma preset here and click \"Measure\"."),
                        language);
}

// Joined from two literals; the space after "click" at the end of the first keeps it apart from
// the quoted label. Both kNewMeasurement and kNext are quoted, so the text is wrong as soon as
// either label changes alone.
QString kGammaMeasurementsCompleted(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kGammaMeasurementsCompleted"),
                        QStringLiteral(u"Measurement completed. If you want to measure for another Gamma value, click "
                                       u"\"New Measurement\", otherwise click \"Next\"."),
                        language);
}

QString kStartWhitePrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kStartWhitePrompt"),
                        QStringLiteral(u"Click \"Start Test\" to take white measurements."), language);
}

// Writes "And" with a capital, while kWhiteLuminanceAndContrast has "Brightness and Contrast"; a
// search that minds case finds just one of them.
QString kStartWhiteLuminanceAndContrastTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kStartWhiteLuminanceAndContrastTest"),
                        QStringLiteral(u"Click \"Start Test\" to start the Brightness And Contrast test."), language);
}

// The 0% is fixed in the text, so it serves the lowest step alone. The percent sign is followed by
// a space, not a digit, and QString::arg would therefore not take it for a place marker.
QString kSet0BrightnessMeasure(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSet0BrightnessMeasure"),
                        QStringLiteral(u"Set the brightness of the display at 0% and click \"Measure\"."), language);
}

// First of five texts in steps of 25%, the same steps the contrast test expects in its prompts.
// The percentage is written into each, so another step needs a function and a key of its own.
QString kLum0Brightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLum0Brightness"), QStringLiteral(u"Luminance at 0% brightness"),
                        language);
}

QString kLum25Brightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLum25Brightness"),
                        QStringLiteral(u"Luminance at 25% brightness"), language);
}

QString kLum50Brightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLum50Brightness"),
                        QStringLiteral(u"Luminance at 50% brightness"), language);
}

QString kLum75Brightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLum75Brightness"),
                        QStringLiteral(u"Luminance at 75% brightness"), language);
}

// Last of the five steps; the contrast prompts end at the same 100%.
QString kLum100Brightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLum100Brightness"),
                        QStringLiteral(u"Luminance at 100% brightness"), language);
}

// Stops before the value and has no space at its end. A caller that appends "25%" has to put the
// space in, or the line reads "Set brightness to25%".
QString kSetBrightnessTo(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSetBrightnessTo"), QStringLiteral(u"Set brightness to"),
                        language);
}

// Quotes kYes and kNo, so it makes sense only beside buttons with those labels.
QString kIfDisplayHasDifferentOSD(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Ravel_Strings1.kIfDisplayHasDifferentOSD"),
        QStringLiteral(u"If your display has different OSD settings, click \"Yes\", otherwise click \"No\"."),
        language);
}

// Asks for the name of a setting and ends in a colon, as a field label does; kEnterOSDSetting
// further down is a shorter text without one.
QString kEnterNameOSDSetting(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kEnterNameOSDSetting"),
                        QStringLiteral(u"Enter the name of the OSD setting:"), language);
}

// The digit belongs to the text and is no marker: a second preset cannot be named by filling in a
// number.
QString kOSDPreset1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kOSDPreset1"), QStringLiteral(u"OSD Preset 1"), language);
}

// Mentions the kMeasure label without quotation marks, so a search for the quoted word misses this
// prompt.
QString kSetOSDSetting(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSetOSDSetting"),
                        QStringLiteral(u"Set the OSD setting as in the display and click Measure."), language);
}

// Open at the end like kSetBrightnessTo: the setting's name and the space before it have to be
// added.
QString kSetOSDTo(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSetOSDTo"), QStringLiteral(u"Set OSD to"), language);
}

// Points to a list "below", so the text has to stand above that list.
QString kSelectFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSelectFile"),
                        QStringLiteral(u"Select file with measurements in the list below:"), language);
}

// The plural form, with "Next" in quotation marks. The text after it says nearly the same for a
// single measurement and without the marks; they are separate keys.
QString kMeasurementsHaveBeenCompleted(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasurementsHaveBeenCompleted"),
                        QStringLiteral(u"The measurements have been completed. Click \"Next\" to continue."), language);
}

QString kMeasurementCompleted(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasurementCompleted"),
                        QStringLiteral(u"Measurement completed. Click Next to continue."), language);
}

// Ends in three full stops, as kSensorCalibrationInProgress does, but does not ask the user to
// wait.
QString kMeasurementsInProgress(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasurementsInProgress"),
                        QStringLiteral(u"Measurements in progress..."), language);
}

// Shown as "Brightness:", colon included; kBrightness is the same word without it. The name gives
// no hint of either.
QString kIRE(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kIRE"), QStringLiteral(u"Brightness:"), language);
}

// A label with its colon, to be followed by a value; IDS_Measured is the bare word.
QString kMeasuredValue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasuredValue"), QStringLiteral(u"Measured Value:"), language);
}

QString kDifferencePercentage(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDifferencePercentage"),
                        QStringLiteral(u"Difference Percentage:"), language);
}

// A label for the user. The results document has an element called "DisplayName", without a space,
// whose name is fixed and must not be taken from here.
QString kDisplayName(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDisplayName"), QStringLiteral(u"Display Name:"), language);
}

QString kDate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDate"), QStringLiteral(u"Date:"), language);
}

// The plain label; kReferenceGamma is the one that names the quantity as well.
QString kReference(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kReference"), QStringLiteral(u"Reference:"), language);
}

// One letter away from kPreferenceGamma in its name, and the compiler accepts either. This one
// ends in a colon, the other does not.
QString kReferenceGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kReferenceGamma"), QStringLiteral(u"Reference Gamma:"),
                        language);
}

// A whole sentence with its full stop; IDS_TestNotPerformed says the same in the style of a
// heading, without the verb or the stop.
QString kTestWasNotPerformed(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kTestWasNotPerformed"),
                        QStringLiteral(u"Test was not performed."), language);
}

// Second key for the text of kMonitorRating; a translation has to be entered for both.
QString IDS_MonitorRating(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_MonitorRating"), QStringLiteral(u"Monitor Rating"),
                        language);
}

QString IDS_Category(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_Category"), QStringLiteral(u"Category"), language);
}

QString IDS_Rating(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_Rating"), QStringLiteral(u"Rating"), language);
}

// Differs from IDS_Rating, which is the bare word, by naming the sum of all categories.
QString IDS_OverallRating(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_OverallRating"), QStringLiteral(u"Overall Rating"),
                        language);
}

// Covers color alone, and IDS_LuminanceUniformity covers luminance; kScreenUniformity names the
// test without telling them apart.
QString IDS_ColorUniformity(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_ColorUniformity"), QStringLiteral(u"Color Uniformity"),
                        language);
}

QString IDS_LuminanceUniformity(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_LuminanceUniformity"),
                        QStringLiteral(u"Luminance Uniformity"), language);
}

// Same English text as kCalibrationAccuracy, looked up under its own key.
QString IDS_ColorAccuracy(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_ColorAccuracy"), QStringLiteral(u"Color Accuracy"),
                        language);
}

// Same English text as kToneResponse.
QString IDS_ToneResponse(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_ToneResponse"), QStringLiteral(u"Tone Response"), language);
}

QString IDS_WhitePoint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_WhitePoint"), QStringLiteral(u"White Point"), language);
}

// No full stop and capitals throughout, unlike kTestWasNotPerformed, so the two look different
// side by side.
QString IDS_TestNotPerformed(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_TestNotPerformed"), QStringLiteral(u"Test Not Performed"),
                        language);
}

// Tells the user that something is still to come, where IDS_TestNotPerformed just states that a
// test is absent.
QString IDS_AvailableAfter(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_AvailableAfter"),
                        QStringLiteral(u"Available After All Tests Are Performed"), language);
}

// {P} takes the number alone, since the percent sign is already in the text: 97 gives "97% of
// sRGB", while "97%" would double the sign. As with {IRE}, QString::arg does not fill it.
QString IDS_PercentSRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_PercentSRGB"), QStringLiteral(u"{P}% of sRGB"), language);
}

// Has the same {P} marker as its three neighbours, so one replacement step can serve all four.
QString IDS_PercentAdobeRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_PercentAdobeRGB"), QStringLiteral(u"{P}% of AdobeRGB"),
                        language);
}

// The text says just "P3", shorter than the name suggests.
QString IDS_PercentDCIP3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_PercentDCIP3"), QStringLiteral(u"{P}% of P3"), language);
}

QString IDS_PercentNTSC(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_PercentNTSC"), QStringLiteral(u"{P}% of NTSC"), language);
}

// The ks texts are in lower case, fit for the middle of a sentence; starting a label with one
// would leave it without its capital.
QString ksRed(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.ksRed"), QStringLiteral(u"red"), language);
}

QString ksGreen(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.ksGreen"), QStringLiteral(u"green"), language);
}

QString ksBlue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.ksBlue"), QStringLiteral(u"blue"), language);
}

// For display only. The "white" and "black" elements of the contrast report are named by literals
// in ContrastThread, so a translation of this word does not alter a results file.
QString ksWhite(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.ksWhite"), QStringLiteral(u"white"), language);
}

// Lower case, unlike kBlack with its capital; the names differ by one letter, so they are easy to
// mix up.
QString ksBlack(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.ksBlack"), QStringLiteral(u"black"), language);
}

// Shown as a tone response test, with a colon, although the name says luminance.
QString kLuminanceResponseTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLuminanceResponseTest"), QStringLiteral(u"Tone Response Test:"),
                        language);
}

QString IDS_GrayRamp(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_GrayRamp"), QStringLiteral(u"Gray Ramp"), language);
}

QString IDS_InputRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_InputRGB"), QStringLiteral(u"Input RGB"), language);
}

// The bare word, without the colon that kMeasuredValue has.
QString IDS_Measured(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_Measured"), QStringLiteral(u"Measured"), language);
}

// The text says "Brightness", while kLuminance is shown as "Luminance"; the two words are not used
// uniformly across these texts.
QString IDS_OutputLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_OutputLuminance"), QStringLiteral(u"Output Brightness"),
                        language);
}

QString kGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kGamma"), QStringLiteral(u"Gamma"), language);
}

QString kKelvin(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kKelvin"), QStringLiteral(u"Kelvin"), language);
}

// Ends in a colon, as does kMeasuredDisplayGamma, so the two match when set one above the other.
QString kDisplayPresetGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDisplayPresetGamma"), QStringLiteral(u"Display Preset Gamma:"),
                        language);
}

QString kMeasuredDisplayGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMeasuredDisplayGamma"),
                        QStringLiteral(u"Measured Display Gamma:"), language);
}

// Not to be confused with kReferenceGamma: the names are one letter apart, but the words shown
// differ in meaning.
QString kPreferenceGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPreferenceGamma"), QStringLiteral(u"Preference Gamma"),
                        language);
}

// Without the colon of kIRE, so it suits a heading and not a label before a value.
QString kBrightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kBrightness"), QStringLiteral(u"Brightness"), language);
}

QString kBlack(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kBlack"), QStringLiteral(u"Black"), language);
}

QString kContrast(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kContrast"), QStringLiteral(u"Contrast"), language);
}

QString kSetting(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSetting"), QStringLiteral(u"Setting"), language);
}

// Carries no unit; kLuminancecdm2 is the variant that names it.
QString kLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLuminance"), QStringLiteral(u"Luminance"), language);
}

QString kColor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kColor"), QStringLiteral(u"Color"), language);
}

QString kQuadrant(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kQuadrant"), QStringLiteral(u"Quadrant"), language);
}

// The unit is written with an ordinary 2, not a superscript, so the text stays plain ASCII.
QString kLuminancecdm2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kLuminancecdm2"), QStringLiteral(u"Luminance (cd/m2)"),
                        language);
}

// In lower case and written out; kMax is the short form with a capital and a colon.
QString kMaximum(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMaximum"), QStringLiteral(u"maximum"), language);
}

QString kDiffToMax(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDiffToMax"), QStringLiteral(u"Difference To Maximum"),
                        language);
}

// Says which colour space the values are in; kPatchColorLab gives the space's name alone.
QString kColorLab(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kColorLab"), QStringLiteral(u"Color (Lab)"), language);
}

QString kClosestToD65(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kClosestToD65"), QStringLiteral(u"Closest To D65"), language);
}

// #1 stands for the cells measured and #2 for the cells there are: 7 and 9 give "7 of 9 cells were
// measured; the map shows those." QString::arg looks for percent signs and leaves both markers
// alone.
QString kUniformityCellsMeasured(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kUniformityCellsMeasured"),
                        QStringLiteral(u"#1 of #2 cells were measured; the map shows those."), language);
}

// Only the measured count is a marker; the 9 is fixed in the text and in its translations. If the
// grid got another number of cells, this sentence would have to change with it, while
// kUniformityCellsMeasured would not.
QString kUniformityTooFewCells(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Ravel_Strings1.kUniformityTooFewCells"),
        QStringLiteral(u"Only #1 of the 9 screen cells were measured; the uniformity of the screen cannot be shown."),
        language);
}

// Written "DeltaE", whereas kDeltaE has a hyphen, so the two spellings can appear in one report.
QString kDeltaToClosest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDeltaToClosest"), QStringLiteral(u"DeltaE To Closest"),
                        language);
}

// Ends before the percentage and without a space. The uniformity report's titles begin with the
// same English words, for instance "Uniformity for Brightness 83%", and that test compares them
// letter for letter.
QString kReportUniformityForIRE(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kReportUniformityForIRE"),
                        QStringLiteral(u"Uniformity for Brightness"), language);
}

QString kPatchID(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPatchID"), QStringLiteral(u"ID"), language);
}

// The text is just "Patch", not "Patch Name".
QString kPatchName(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPatchName"), QStringLiteral(u"Patch"), language);
}

QString kPatchColorLab(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kPatchColorLab"), QStringLiteral(u"Lab"), language);
}

QString kDeltaE(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kDeltaE"), QStringLiteral(u"Delta-E"), language);
}

QString kResult(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kResult"), QStringLiteral(u"Result"), language);
}

// This label and the two short ones, kMin and kMax, each bring their own colon.
QString kAverage(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kAverage"), QStringLiteral(u"Average:"), language);
}

QString kMin(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMin"), QStringLiteral(u"Min:"), language);
}

QString kMax(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kMax"), QStringLiteral(u"Max:"), language);
}

// #1 occurs twice and #2 once, so a replacement that stops at the first #1 would leave a marker on
// the screen. The comma and space that end the first literal are needed to separate the two joined
// parts.
QString kCantOpenSensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCantOpenSensor"),
                        QStringLiteral(u"Can't open the #1! Please Quit and return to the Main application, and in #2, "
                                       u"reselect your #1. Then return here to Display Analysis and try again."),
                        language);
}

QString kSelectAtLeastOneTest(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kSelectAtLeastOneTest"),
                        QStringLiteral(u"You must select at least one test."), language);
}

// Has neither colon nor full stop; kEnterNameOSDSetting is the text that labels a field.
QString kEnterOSDSetting(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kEnterOSDSetting"), QStringLiteral(u"Enter an OSD Setting"),
                        language);
}

// Second key for the word of Menu_Help.
QString IDS_Help(const QString& language) {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.IDS_Help"), QStringLiteral(u"Help"), language);
}

// Not looked up: an XML element name has to be the same in every language, or a file written under
// one could not be read under another. The unnamed parameter keeps the signature of the other
// functions without an unused-parameter warning.
QString kXMLGamutElementName(const QString&) { return QStringLiteral("gamut"); }

} // namespace Ravel_Strings1
