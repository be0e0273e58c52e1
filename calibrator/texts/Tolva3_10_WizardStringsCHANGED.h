#pragma once

#include <QString>

// Newer wizard texts that replace older constants of Tolva3_10_WizardStrings (through its forwarders) or
// are added beside them.
// Each function returns the text of the key "Tolva3_10_WizardStringsCHANGED.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace Tolva3_10_WizardStringsCHANGED {

QString IDS_CAL_PlaceSensor1(const QString& language = {});
QString IDS_TGT_AdvancedCalibrationSettings_1_Tq(const QString& language = {});
QString IDS_TGT_AmbientAnalysis4_Tq(const QString& language = {});
QString IDS_TGT_AmbientAnalysis7_Tq(const QString& language = {});
QString IDS_TGT_AmbientAnalysis_Tq(const QString& language = {});
QString IDS_TGT_AmbientLight_Tq(const QString& language = {});
QString IDS_TGT_AmbientMeasurement1(const QString& language = {});
QString IDS_TGT_AmbientMeasurement3_Tq(const QString& language = {});
QString IDS_TGT_AmbientMeasurement_Tq(const QString& language = {});
QString IDS_TGT_IdentifyControls_Desktop(const QString& language = {});
QString IDS_TGT_IdentifyControls_Laptop(const QString& language = {});
QString IDS_TGT_IdentifyControls_Projector(const QString& language = {});
QString IDS_TGT_MakeModel1_Desktop(const QString& language = {});
QString IDS_TGT_MakeModel1_Laptop(const QString& language = {});
QString IDS_TGT_MakeModel1_Projector(const QString& language = {});
QString IDS_TGT_MakeModel2_Desktop(const QString& language = {});
QString IDS_TGT_MakeModel2_Laptop(const QString& language = {});
QString IDS_TGT_MakeModel2_Projector(const QString& language = {});
QString IDS_TGT_MakeModel3_Desktop(const QString& language = {});
QString IDS_TGT_MakeModel3_Laptop(const QString& language = {});
QString IDS_TGT_MakeModel3_Projector(const QString& language = {});
QString IDS_TGT_MakeModel4(const QString& language = {});
QString IDS_TGT_Monitor1(const QString& language = {});
QString IDS_TGT_Monitor2(const QString& language = {});
QString IDS_TGT_Verilo_Summary2(const QString& language = {});
QString kIDS_Open_Custom(const QString& language = {});
QString kIDS_SoftProof_DarkMode(const QString& language = {});
QString kIDS_SoftProof_FullScreen(const QString& language = {});
QString kIDS_SoftProof_Fullscreen_Instructions(const QString& language = {});
QString kIDS_SoftProof_Image(const QString& language = {});
QString kIDS_SoftProofPopup_Custom(const QString& language = {});
QString kIDS_SoftProofPopup_Standard_Set(const QString& language = {});

} // namespace Tolva3_10_WizardStringsCHANGED
