#pragma once

#include <QString>

// Labels, titles and graph captions of the calibration history window.
// Each function returns the text of the key "HistoryStrings.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace HistoryStrings {

QString IDS_SelectDisplayFile(const QString& language = {});
QString IDS_DisplayName(const QString& language = {});
QString IDS_WhiteDeltaY(const QString& language = {});
QString IDS_WhiteDeltaxy(const QString& language = {});
QString IDS_RedDeltaxy(const QString& language = {});
QString IDS_GreenDeltaxy(const QString& language = {});
QString IDS_HistoryTitle(const QString& language = {});
QString IDS_Hostname(const QString& language = {});
QString IDS_Computername(const QString& language = {});
QString IDS_Luminance(const QString& language = {});
QString IDS_TimeofCalibration(const QString& language = {});
QString IDS_Date(const QString& language = {});
QString IDS_WhiteLumY(const QString& language = {});
QString IDS_Whitexy(const QString& language = {});
QString IDS_WhiteKelvin(const QString& language = {});
QString IDS_Redxy(const QString& language = {});
QString IDS_Bluexy(const QString& language = {});
QString IDS_Greenxy(const QString& language = {});
QString IDS_BlueDeltaxy(const QString& language = {});
QString IDS_LuminanceGraph(const QString& language = {});
QString IDS_DetailedData(const QString& language = {});

} // namespace HistoryStrings
