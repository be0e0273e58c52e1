/*
 * Declares free functions, one per user-interface text, so a caller picks a text by function name
 * and a mistyped name fails to compile. Functions with a language parameter own a translation key;
 * the block at the end takes no argument and hands the request to another function, mostly in
 * Tolva3_10_StringsCHANGED. A call with empty brackets looks the same for both kinds, so the
 * declaration is the place to see which key a text comes from. Results are QString values: a text
 * already fetched does not follow a later language change and has to be fetched again.
 */
#pragma once

#include <QString>

// Calibration messages, errors and labels; menu, settings, stage and measuring-run texts.
// Each function returns the text of the key "Tolva3_10_Strings.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace Tolva3_10_Strings {

// Calibration messages, errors and labels.
QString IDS_TEXT_LCD(const QString& language = {});
// Also serves the forwarder IDS_TEXT_CRT_BrightnessTarget, so a new wording or translation of this
// text shows up in both places. The LCD names are not tied together that way:
// IDS_TEXT_LCD_BrightnessTarget does not lead back to IDS_TEXT_LCD.
QString IDS_TEXT_CRT(const QString& language = {});
// The `{}` default builds an empty QString, so IDS_TEXT_Projector() and
// IDS_TEXT_Projector(QString()) ask for the same text. That temporary lives until the end of the
// calling expression, which is long enough for the call but not for code that would keep the
// reference. The default is not part of the function's type, so a call through a function pointer
// has to pass the language explicitly.
QString IDS_TEXT_Projector(const QString& language = {});
QString IDS_LCDRGBWarning(const QString& language = {});
QString IDS_SelectSensor(const QString& language = {});
// The number belongs to the name and therefore to the key. Renumbering IDS_Text22, IDS_Text25 or
// the later IDS_Text08 to close the gaps would detach their translations, and users would then see
// the English default.
QString IDS_Text22(const QString& language = {});
QString IDS_ValidationComplete(const QString& language = {});
QString IDS_WhiteLuminanceValues(const QString& language = {});
QString IDS_BlackLuminanceValues(const QString& language = {});
QString IDS_CheckWhite(const QString& language = {});
QString IDS_CheckBlack(const QString& language = {});
QString IDS_SetBCDefaultsLCD(const QString& language = {});
QString IDS_CalibrationComplete(const QString& language = {});
QString IDS_CalibrationNotComplete(const QString& language = {});
QString IDS_DisplayWhi(const QString& language = {});
QString IDS_ToBeDetermined(const QString& language = {});
// IDS_ValidationDeltaE1, IDS_ValidationDeltaNA and IDS_ValidationDeltaE2 are three independent
// keys. The choice between them is made by calling the right function; these declarations offer no
// parameter that would select one from a measured value.
QString IDS_ValidationDeltaE1(const QString& language = {});
QString IDS_NotApplicable(const QString& language = {});
QString IDS_ValidationDeltaNA(const QString& language = {});
QString IDS_ValidationDeltaE2(const QString& language = {});
QString IDS_ProfileCreated(const QString& language = {});
QString IDS_ProfileNotCreated(const QString& language = {});
QString IDS_ProfileSavedAs(const QString& language = {});
QString IDS_ProblemSavingProfile(const QString& language = {});
QString IDS_SaveProfileAs(const QString& language = {});
QString IDS_ErrProfileCreation(const QString& language = {});
QString IDS_OnlyMonitorProfiles(const QString& language = {});
QString IDS_ICC20(const QString& language = {});
QString IDS_ProfileTitle(const QString& language = {});
// The IDS_ErrProfile texts carry no error code. Code that detects a failure has to map it to one
// of these functions itself, so a new kind of failure needs a new function and a new key as well
// as a new branch in that mapping.
QString IDS_ErrProfileOpen(const QString& language = {});
QString IDS_ErrProfileTagMissing(const QString& language = {});
QString IDS_ErrProfileTagLength(const QString& language = {});
QString IDS_ErrProfileMemory(const QString& language = {});
QString IDS_ErrProfileTagData(const QString& language = {});
QString IDS_ErrProfileUnexpectedValues(const QString& language = {});
QString IDS_ErrProfileBadLUT(const QString& language = {});
QString IDS_ErrProfileDownloadLUT(const QString& language = {});
QString IDS_ProfileSelectAnother(const QString& language = {});
QString IDS_CMS_ErrGetMonitorProfile(const QString& language = {});
QString IDS_AdjustGainAgain(const QString& language = {});
QString IDS_DisplayItem(const QString& language = {});
QString IDS_PastCalibration(const QString& language = {});
QString IDS_CalcProblem(const QString& language = {});
QString IDS_Download(const QString& language = {});
QString IDS_ErrInsufficientMemory(const QString& language = {});
QString IDS_DeviceNotFound(const QString& language = {});
QString IDS_ErrSetLinearGamma(const QString& language = {});
QString IDS_CalcNSF(const QString& language = {});
QString IDS_ErrMisc(const QString& language = {});
QString IDS_CantDetermineConfig(const QString& language = {});
QString IDS_UntitledTarget(const QString& language = {});
QString IDS_OpenTargetPrompt(const QString& language = {});
QString IDS_AllFilesTitle(const QString& language = {});
QString IDS_SaveTargetPrompt(const QString& language = {});
QString IDS_ErrTargetRead(const QString& language = {});
QString IDS_SaveCurvePrompt(const QString& language = {});
QString IDS_UntitledCurve(const QString& language = {});
QString IDS_ErrTargetWrite(const QString& language = {});
QString IDS_GammaItem(const QString& language = {});
QString IDS_GammaTitle(const QString& language = {});
QString IDS_CustomGammaTitle(const QString& language = {});
QString IDS_Text25(const QString& language = {});
QString IDS_Text26(const QString& language = {});
QString IDS_Text29(const QString& language = {});
QString IDS_CustomColor(const QString& language = {});
QString IDS_CustomCurve(const QString& language = {});
QString IDS_EnterValue(const QString& language = {});
QString IDS_CustomGamma(const QString& language = {});
QString IDS_Gamma(const QString& language = {});
QString IDS_CustomWhitePoint(const QString& language = {});
QString IDS_On(const QString& language = {});
QString IDS_Off(const QString& language = {});
QString IDS_WhitePoint(const QString& language = {});
QString IDS_InputRGB(const QString& language = {});
QString IDS_Red(const QString& language = {});
QString IDS_Blue(const QString& language = {});
QString IDS_Green(const QString& language = {});
QString IDS_Uncalibrated(const QString& language = {});
QString IDS_Target(const QString& language = {});
QString IDS_Calibrated(const QString& language = {});
QString IDS_FiftyPercentGray(const QString& language = {});
QString IDS_InfoWind_3(const QString& language = {});
QString IDS_InfoWind_4(const QString& language = {});
QString IDS_InfoWind_5(const QString& language = {});
QString IDS_Black(const QString& language = {});
QString IDS_White(const QString& language = {});
QString IDS_Information(const QString& language = {});
QString IDS_TakeReading(const QString& language = {});
QString IDS_ColorimeterAttachSensor(const QString& language = {});
QString IDS_Colorimeter(const QString& language = {});
// IDS_Colorimeter, IDS_Colorimeter_1 and MenuItem_Colorimeter have a key each. A translation added
// for one leaves the other two on their own translation or default.
QString IDS_Colorimeter_1(const QString& language = {});
QString IDS_Initialize(const QString& language = {});
QString IDS_Help(const QString& language = {});
QString IDS_AdvancedSettings(const QString& language = {});
QString IDS_Basic(const QString& language = {});
QString IDS_Classic(const QString& language = {});
QString IDS_Advanced(const QString& language = {});
// The IDS_AdvancedSettings names are scattered: the plain one and _1 stand here, while _3, _4, _2
// and IDS_AdvancedSettings5 follow among the settings texts, the last without an underscore. The
// key repeats the exact spelling, so "IDS_AdvancedSettings_5" would find no translation.
QString IDS_AdvancedSettings_1(const QString& language = {});
QString IDS_UserInterface(const QString& language = {});

// Menu, settings, stage and measuring-run texts.
QString MenuItem_SaveTargetAs(const QString& language = {});
QString MenuItem_Quit(const QString& language = {});
QString MenuItem_Curves(const QString& language = {});
QString MenuItem_Information(const QString& language = {});
QString MenuItem_Colorimeter(const QString& language = {});
QString MenuItem_CalibrationOn(const QString& language = {});
QString MenuItem_Preferences(const QString& language = {});
QString Menu_File(const QString& language = {});
QString Menu_Tools(const QString& language = {});
QString Menu_Go(const QString& language = {});
QString Menu_Help(const QString& language = {});
QString MenuItem_About(const QString& language = {});
QString MenuItem_EditCurves(const QString& language = {});
QString MenuItem_History(const QString& language = {});
QString MenuItem_SoftwareUpdate(const QString& language = {});
QString MenuItem_GoVediRezibration(const QString& language = {});
QString IDS_AdvancedSettings_3(const QString& language = {});
QString IDS_ICC_Settings_1(const QString& language = {});
QString IDS_ICC_Settings_2(const QString& language = {});
QString IDS_Sensor(const QString& language = {});
// The order of declaration has no effect on lookup, so 2 may stand before 1. The numbers used in
// this family are 1, 2, 4, 5, 6 and 7, and the 7 is written without an underscore as
// IDS_Preferences7; check the spelling before adding another.
QString IDS_Preferences_2(const QString& language = {});
QString IDS_Preferences_1(const QString& language = {});
QString IDS_Port(const QString& language = {});
QString IDS_Preferences_4(const QString& language = {});
QString IDS_Preferences_5(const QString& language = {});
QString IDS_Preferences(const QString& language = {});
QString IDS_AdvancedSettings_4(const QString& language = {});
QString IDS_Preferences7(const QString& language = {});
QString IDS_None(const QString& language = {});
QString IDS_ICC_Settings(const QString& language = {});
QString IDS_AdvancedSettings_2(const QString& language = {});
QString IDS_Preferences_6(const QString& language = {});
QString IDS_AdvancedSettings5(const QString& language = {});
QString IDS_CustomWhitePoint1(const QString& language = {});
QString IDS_CustomWhitePoint2(const QString& language = {});
QString IDS_CustomWhitePoint3(const QString& language = {});
QString IDS_NewName(const QString& language = {});
QString IDS_OldName(const QString& language = {});
QString IDS_Rename(const QString& language = {});
QString IDS_Curves(const QString& language = {});
QString IDS_Curves1(const QString& language = {});
QString IDS_Show(const QString& language = {});
QString IDS_Correction(const QString& language = {});
// Twelve functions follow, one for each pairing of Red, Grn and Blu with Target, Uncalibrated,
// Calibrated and Correction. Each has a key of its own and is not put together from IDS_Red and
// IDS_Target, so a changed translation of those two does not reach IDS_RedTarget. Whole phrases
// let a language choose its own word order.
QString IDS_RedTarget(const QString& language = {});
QString IDS_GrnTarget(const QString& language = {});
QString IDS_BluTarget(const QString& language = {});
QString IDS_RedUncalibrated(const QString& language = {});
QString IDS_GrnUncalibrated(const QString& language = {});
QString IDS_BluUncalibrated(const QString& language = {});
QString IDS_RedCalibrated(const QString& language = {});
QString IDS_GrnCalibrated(const QString& language = {});
QString IDS_BluCalibrated(const QString& language = {});
QString IDS_RedCorrection(const QString& language = {});
QString IDS_GrnCorrection(const QString& language = {});
QString IDS_BluCorrection(const QString& language = {});
QString IDS_Curves2(const QString& language = {});
QString IDS_CurvesNew(const QString& language = {});
QString IDS_CurvesEdit(const QString& language = {});
QString IDS_InfoWind_6(const QString& language = {});
QString IDS_ValidationResults(const QString& language = {});
QString IDS_DeltaE(const QString& language = {});
QString IDS_TEXT_LAPTOP(const QString& language = {});
QString IDS_Brightness(const QString& language = {});
QString IDS_Backlight(const QString& language = {});
// The one name here without an IDS_ or Menu prefix. Its key is "Tolva3_10_Strings.kOptions", so a
// search or export of keys that filters on those prefixes would pass over it.
QString kOptions(const QString& language = {});
QString IDS_Unknown(const QString& language = {});
QString IDS_WhiteLumHistory(const QString& language = {});
QString IDS_BlackLumHistory(const QString& language = {});
QString IDS_BasicSettings(const QString& language = {});
QString IDS_Continue(const QString& language = {});
QString IDS_Update(const QString& language = {});
QString IDS_Reset(const QString& language = {});
QString IDS_DontShowAgain(const QString& language = {});
QString IDS_STAT_MD(const QString& language = {});
QString IDS_STAT_IdentifyCtls(const QString& language = {});
QString IDS_STAT_DisplayType(const QString& language = {});
QString IDS_STAT_C_MeasuringDisplay(const QString& language = {});
QString IDS_STAT_CC_ViewResults(const QString& language = {});
QString IDS_STAT_C(const QString& language = {});
// The default-target texts are split over two key prefixes. The CRT ones,
// IDS_DefaultTargetLCD_Small and IDS_DefaultTargetPROJECTOR_Tq have keys in this namespace, while
// the plain IDS_DefaultTargetLCD is a forwarder whose key starts with Tolva3_10_StringsCHANGED. A
// change to the wording of the whole set has to cover both.
QString IDS_DefaultTargetCRT(const QString& language = {});
QString IDS_DefaultTargetCRT_Medium(const QString& language = {});
QString IDS_DefaultTargetCRT_Small(const QString& language = {});
QString IDS_DefaultTargetLCD_Small(const QString& language = {});
// The four IDS_SetWhiteLuminance texts, DefaultC, MaxC, DefaultB and MaxB, are declared apart from
// one another. Look for the other three when the wording of one changes, because they share no
// key.
QString IDS_SetWhiteLuminanceDefaultC(const QString& language = {});
QString IDS_SetWhiteLuminanceMaxC(const QString& language = {});
QString IDS_UnexpectedValue(const QString& language = {});
QString IDS_Text08(const QString& language = {});
QString IDS_Text10(const QString& language = {});
QString IDS_Text10_Medium(const QString& language = {});
QString IDS_SetWhiteLuminanceDefaultB(const QString& language = {});
QString IDS_Text09(const QString& language = {});
QString IDS_Text09_Medium(const QString& language = {});
QString IDS_BrightAdjustControl(const QString& language = {});
QString IDS_BrightStable(const QString& language = {});
QString IDS_NoSensorSelected(const QString& language = {});
QString IDS_MovingToAnotherDisplay(const QString& language = {});
QString IDS_AdjustedBrightnessTarget(const QString& language = {});
// A _Medium text is a separate entry with its own key and default, as IDS_Text10 and
// IDS_Text10_Medium show. For 5566 to 5568 this header declares the _Medium form alone, and 5569
// exists as a forwarder without that suffix.
QString IDS_STRL5566_Medium(const QString& language = {});
QString IDS_STRL5567_Medium(const QString& language = {});
QString IDS_STRL5568_Medium(const QString& language = {});
// Reached under two names: directly, with a choice of language, and through
// IDS_DefaultTargetPROJECTOR, which returns it in the current language.
QString IDS_DefaultTargetPROJECTOR_Tq(const QString& language = {});
QString IDS_RaskSensorRequired(const QString& language = {});
QString IDS_TEXT_Recommended(const QString& language = {});
QString IDS_SetWhiteLuminanceMaxB(const QString& language = {});
QString IDS_GetHelp(const QString& language = {});
QString IDS_NoHelpAvailable(const QString& language = {});

// Older names that return a newer constant in the current language. They have no key of their own:
// a translation stored under a forwarder's name is never used.
QString IDS_Native();                        // Tolva3_10_StringsCHANGED::IDS_Native_Tq
QString IDS_UncorrectedColor();              // Tolva3_10_StringsCHANGED::IDS_UncorrectedColor_Tq
// Gives the text of IDS_TEXT_Adjust, whose English default is "Adjust", and not a brightness value
// or a display type as the name might suggest.
QString IDS_TEXT_LCD_BrightnessTarget();     // Tolva3_10_StringsCHANGED::IDS_TEXT_Adjust
QString IDS_TEXT_CRT_BrightnessTarget();     // Tolva3_10_Strings::IDS_TEXT_CRT
// The default contains the marker #1, which the caller has to replace with the light level before
// showing the text.
QString IDS_Expert_AmbientLevel();           // Tolva3_10_StringsCHANGED::IDS_Expert_AmbientLevel_Tq
QString IDS_STAT_AmbientAnalysis();          // Tolva3_10_StringsCHANGED::IDS_STAT_AmbientAnalysis_Tq
// The default begins in lower case with "uncontrolled.", so it reads as the continuation of a
// sentence and not as a message that stands alone.
QString IDS_STRL5569();                      // Tolva3_10_StringsCHANGED::IDS_STRL5569_Tq
QString IDS_TEXT_AmbientLightCompensation(); // Tolva3_10_StringsCHANGED::IDS_TEXT_AmbientLightCompensation_Tq
QString IDS_Measure_Ambient();               // Tolva3_10_StringsCHANGED::IDS_Measure_Ambient_Tq
QString IDS_DefaultTargetPROJECTOR();        // Tolva3_10_Strings::IDS_DefaultTargetPROJECTOR_Tq
QString IDS_DefaultTargetLCD();              // Tolva3_10_StringsCHANGED::IDS_DefaultTargetLCD_Tq

} // namespace Tolva3_10_Strings
