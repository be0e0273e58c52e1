#pragma once

#include <QString>

// Newer texts that replace older constants of Tolva3_10_Strings (through its forwarders).
// Each function returns the text of the key "Tolva3_10_StringsCHANGED.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace Tolva3_10_StringsCHANGED {

QString IDS_Native_Tq(const QString& language = {});
QString IDS_UncorrectedColor_Tq(const QString& language = {});
QString IDS_TEXT_Adjust(const QString& language = {});
QString IDS_Expert_AmbientLevel_Tq(const QString& language = {});
QString IDS_STAT_AmbientAnalysis_Tq(const QString& language = {});
QString IDS_STRL5569_Tq(const QString& language = {});
QString IDS_TEXT_AmbientLightCompensation_Tq(const QString& language = {});
QString IDS_Measure_Ambient_Tq(const QString& language = {});
QString IDS_DefaultTargetLCD_Tq(const QString& language = {});

QString IDS_AdvancedAnalysis(const QString& language = {});
QString IDS_Better(const QString& language = {});
QString IDS_CAL_AdjustBrightnessContinuous(const QString& language = {});
QString IDS_CAL_AdjustBrightnessUpdate(const QString& language = {});
QString IDS_CAL_ClickUpdateFirst(const QString& language = {});
QString IDS_ClickToLearn(const QString& language = {});
QString IDS_Faster(const QString& language = {});
QString IDS_HideiHelp(const QString& language = {});
QString IDS_InteractiveHelp(const QString& language = {});
QString IDS_MeasurementInvalid(const QString& language = {});
QString IDS_ShowiHelp(const QString& language = {});
QString IDS_TEXT_Desktop(const QString& language = {});
QString MenuItem_PlayIntroductionVideo(const QString& language = {});
QString MenuItem_RenameDisplay(const QString& language = {});

} // namespace Tolva3_10_StringsCHANGED
