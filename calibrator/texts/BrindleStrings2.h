#pragma once

#include <QString>

// Texts of the multi-display matching workflow.
// Each function returns the text of the key "BrindleStrings2.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace BrindleStrings2 {

QString IDS_CAL_BeforeAfter3(const QString& language = {});
QString IDS_CAL_BeforeAfter4(const QString& language = {});
QString IDS_CAL_PlaceSensor2(const QString& language = {});
QString IDS_TGT_Consona_JustThisComputer(const QString& language = {});
QString IDS_TGT_Consona_LowestBrightness(const QString& language = {});
QString IDS_TGT_Consona_MeasureLuminance(const QString& language = {});
QString IDS_TGT_Consona_ThisComputerAndOthers(const QString& language = {});

} // namespace BrindleStrings2
