/*
 * Declares the texts as functions, not constants, so a caller picks the language at each call and
 * gets back a QString of its own. Two groups share the namespace: the long one takes a language
 * and has keys of its own, while the short one at the end takes no argument and leads into
 * Tolva3_10_WizardStringsCHANGED. The calls are independent of each other and need no set order. A
 * string a caller has kept does not follow a later change of language, so a page that must follow
 * one has to call again.
 */
#pragma once

#include <QString>

// Texts of the calibration wizard's pages and of the windows they open.
// Each function returns the text of the key "Tolva3_10_WizardStrings.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace Tolva3_10_WizardStrings {

// The default `{}` builds an empty QString, so IDS_CAL_AdjustRGB() asks for the current language.
// That temporary lives only until the end of the calling expression, so an implementation must not
// keep a reference to it.
QString IDS_CAL_AdjustRGB(const QString& language = {});
QString IDS_CAL_BeforeAfter2(const QString& language = {});
QString IDS_CAL_BeforeAfter_Switch(const QString& language = {});
QString IDS_CAL_ClickUpdate(const QString& language = {});
QString IDS_CAL_MeasureBrightness(const QString& language = {});
QString IDS_CAL_Measuring(const QString& language = {});
QString IDS_CAL_ProfileName(const QString& language = {});
// The numbers are part of the name, and so of the key, and they have gaps: ProfileName is followed
// by 4 and 5. Renumbering to close a gap would change the key under which translations are stored.
QString IDS_CAL_ProfileName4(const QString& language = {});
QString IDS_CAL_ProfileName5(const QString& language = {});
QString IDS_CAL_ProfileOverview_Ravel_Missing(const QString& language = {});
QString IDS_CAL_SaveTarget_1(const QString& language = {});
QString IDS_CAL_SaveTarget_2(const QString& language = {});
QString IDS_CAL_SaveTarget_3(const QString& language = {});
QString IDS_CLR_IdentifyControls3(const QString& language = {});
QString IDS_CLR_IdentifyControls4(const QString& language = {});
QString IDS_CLR_IdentifyControls5(const QString& language = {});
QString IDS_CLR_KelvinPreset(const QString& language = {});
QString IDS_CLR_KelvinPreset1(const QString& language = {});
QString IDS_CLR_KelvinSlider(const QString& language = {});
QString IDS_CLR_KelvinSlider1(const QString& language = {});
QString IDS_INF_Introduction(const QString& language = {});
QString IDS_LCD_IdentifyControls(const QString& language = {});
QString IDS_LCD_IdentifyControls3(const QString& language = {});
QString IDS_LCD_IdentifyControls4(const QString& language = {});
// The ten levels are separate functions, so code that picks one by index needs a table of function
// pointers or a switch; index 0 would stand for Levels1.
QString IDS_RGB_Levels1(const QString& language = {});
QString IDS_RGB_Levels2(const QString& language = {});
QString IDS_RGB_Levels3(const QString& language = {});
QString IDS_RGB_Levels4(const QString& language = {});
QString IDS_RGB_Levels5(const QString& language = {});
QString IDS_RGB_Levels6(const QString& language = {});
QString IDS_RGB_Levels7(const QString& language = {});
QString IDS_RGB_Levels8(const QString& language = {});
QString IDS_RGB_Levels9(const QString& language = {});
QString IDS_RGB_Levels10(const QString& language = {});
QString IDS_TGT_AdvancedCalibrationSettings(const QString& language = {});
QString IDS_TGT_AdvancedCalibrationSettings_Target(const QString& language = {});
// This series is split. Numbers 2, 3, 5, 8 and 9 are ordinary entries here, while the unnumbered
// name, 4 and 7 are forwarders further down and accept no language.
QString IDS_TGT_AmbientAnalysis2(const QString& language = {});
QString IDS_TGT_AmbientAnalysis3(const QString& language = {});
QString IDS_TGT_AmbientAnalysis5(const QString& language = {});
QString IDS_TGT_AmbientAnalysis8(const QString& language = {});
QString IDS_TGT_AmbientAnalysis9(const QString& language = {});
// Only number 2 has its own key here. The unnumbered name and 3 are forwarders, and
// IDS_TGT_AmbientMeasurement1 is found in Tolva3_10_WizardStringsCHANGED alone.
QString IDS_TGT_AmbientMeasurement2(const QString& language = {});
QString IDS_TGT_CalibrationSettings(const QString& language = {});
QString IDS_TGT_CalibrationSettings_Change(const QString& language = {});
QString IDS_TGT_Certification(const QString& language = {});
QString IDS_TGT_CheckCalibration5(const QString& language = {});
QString IDS_TGT_CheckCalibration7(const QString& language = {});
QString IDS_TGT_Consona_1(const QString& language = {});
QString IDS_TGT_Curve(const QString& language = {});
QString IDS_TGT_Curve1(const QString& language = {});
QString IDS_TGT_Curve2(const QString& language = {});
QString IDS_TGT_DisplaySelection(const QString& language = {});
QString IDS_TGT_DisplayTechnology(const QString& language = {});
QString IDS_TGT_DisplayTechnology1(const QString& language = {});
QString IDS_TGT_DisplayTechnology2(const QString& language = {});
QString IDS_TGT_GrayBalance(const QString& language = {});
QString IDS_TGT_Luminance2(const QString& language = {});
QString IDS_TGT_MatchManual2(const QString& language = {});
QString IDS_TGT_MatchSaveTarget(const QString& language = {});
QString IDS_TGT_MatchSelect(const QString& language = {});
QString IDS_TGT_MatchSettings_1(const QString& language = {});
QString IDS_TGT_MatchSettings_2(const QString& language = {});
QString IDS_TGT_MatchSettings_3(const QString& language = {});
QString IDS_TGT_MatchSettings_4(const QString& language = {});
QString IDS_TGT_MeasureBrightness_1(const QString& language = {});
QString IDS_TGT_MeasureBrightness_2(const QString& language = {});
// Spelled with an underscore, unlike RecalibrationSettings1 to RecalibrationSettings11 below, so a
// search for one spelling does not find the other.
QString IDS_TGT_Recalibration_Settings(const QString& language = {});
QString IDS_TGT_RecalibrationSettings1(const QString& language = {});
QString IDS_TGT_RecalibrationSettings2(const QString& language = {});
QString IDS_TGT_RecalibrationSettings3(const QString& language = {});
QString IDS_TGT_RecalibrationSettings4(const QString& language = {});
QString IDS_TGT_RecalibrationSettings5(const QString& language = {});
QString IDS_TGT_RecalibrationSettings6(const QString& language = {});
QString IDS_TGT_RecalibrationSettings7(const QString& language = {});
QString IDS_TGT_RecalibrationSettings8(const QString& language = {});
QString IDS_TGT_RecalibrationSettings9(const QString& language = {});
QString IDS_TGT_RecalibrationSettings10(const QString& language = {});
QString IDS_TGT_RecalibrationSettings11(const QString& language = {});
QString IDS_TGT_Verilo_Summary(const QString& language = {});
QString IDS_TGT_Verilo_Summary1(const QString& language = {});
// Differs from IDS_TGT_Verilo_Summary1 by a single underscore, yet it is a separate function with
// a separate key. Either name compiles in place of the other, so check which is meant.
QString IDS_TGT_Verilo_Summary_1(const QString& language = {});

// Older names that return the constant of Tolva3_10_WizardStringsCHANGED named beside them, in the current
// language. They have no key of their own: a translation stored under a forwarder's name is never used.
QString IDS_TGT_AdvancedCalibrationSettings_1(); // IDS_TGT_AdvancedCalibrationSettings_1_Tq
// Passing a language to a forwarder does not compile; call the _Tq function for that. For example,
// IDS_TGT_AmbientAnalysis() yields the text of the key
// "Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientAnalysis_Tq", whose English default is "Room
// Light Analysis".
QString IDS_TGT_AmbientAnalysis();               // IDS_TGT_AmbientAnalysis_Tq
QString IDS_TGT_AmbientAnalysis4();              // IDS_TGT_AmbientAnalysis4_Tq
QString IDS_TGT_AmbientAnalysis7();              // IDS_TGT_AmbientAnalysis7_Tq
QString IDS_TGT_AmbientLight();                  // IDS_TGT_AmbientLight_Tq
QString IDS_TGT_AmbientMeasurement();            // IDS_TGT_AmbientMeasurement_Tq
QString IDS_TGT_AmbientMeasurement3();           // IDS_TGT_AmbientMeasurement3_Tq

} // namespace Tolva3_10_WizardStrings
