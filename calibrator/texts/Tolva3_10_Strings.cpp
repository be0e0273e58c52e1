#include "calibrator/texts/Tolva3_10_Strings.h"

#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

#include "platform/l10n/Localization.h"

namespace Tolva3_10_Strings {

QString IDS_TEXT_LCD(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_LCD"), QStringLiteral(u"LCD"), language);
}

QString IDS_TEXT_CRT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CRT"), QStringLiteral(u"CRT"), language);
}

QString IDS_TEXT_Projector(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_Projector"), QStringLiteral(u"Projector"), language);
}

QString IDS_LCDRGBWarning(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_LCDRGBWarning"),
        QStringLiteral(
            u"You have an LCD display with RGB controls. \r\rAdjusting these controls on some displays, especially "
            u"lower-quality panels, may result in unacceptable calibration results such as an overall color cast. "
            u"\r\rIf you adjust the RGB controls and the resulting calibration is not acceptable, please reset the "
            u"display to 'Factory Defaults' and do not mark the 'RGB Sliders' checkbox on the 'Identify Color "
            u"Controls' screen. If 'Color Temperature Presets' are available, use that control instead."),
        language);
}

QString IDS_SelectSensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectSensor"),
                        QStringLiteral(u"Please select your sensor from the following dialog"), language);
}

QString IDS_Text22(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text22"),
        QStringLiteral(u"An error occurred while taking a reading, make sure the sensor is properly attached."),
        language);
}

QString IDS_ValidationComplete(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationComplete"),
                        QStringLiteral(u"Validation complete"), language);
}

QString IDS_WhiteLuminanceValues(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_WhiteLuminanceValues"),
                        QStringLiteral(u"Target: #1 cd/m^2\rCurrent: #2 cd/m^2"), language);
}

QString IDS_BlackLuminanceValues(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BlackLuminanceValues"),
                        QStringLiteral(u"Target: #1 cd/m^2\rCurrent: #2 cd/m^2"), language);
}

QString IDS_CheckWhite(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CheckWhite"), QStringLiteral(u"Check White"), language);
}

QString IDS_CheckBlack(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CheckBlack"), QStringLiteral(u"Check Black"), language);
}

QString IDS_SetBCDefaultsLCD(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SetBCDefaultsLCD"),
                        QStringLiteral(u"Set Brightness and Contrast by restoring the factory default settings using "
                                       u"the controls on the display. When done, click Continue."),
                        language);
}

QString IDS_CalibrationComplete(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CalibrationComplete"),
                        QStringLiteral(u"Calibration Complete"), language);
}

QString IDS_CalibrationNotComplete(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CalibrationNotComplete"),
                        QStringLiteral(u"Calibration NOT complete"), language);
}

QString IDS_DisplayWhi(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_DisplayWhi"),
        QStringLiteral(
            u"Display white patch on the display being adjusted.\r\rWhen the patch is showing, click OK to continue."),
        language);
}

QString IDS_ToBeDetermined(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ToBeDetermined"), QStringLiteral(u"to be determined"),
                        language);
}

QString IDS_ValidationDeltaE1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationDeltaE1"), QStringLiteral(u"White Point: #1"),
                        language);
}

QString IDS_NotApplicable(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NotApplicable"), QStringLiteral(u"na"), language);
}

QString IDS_ValidationDeltaNA(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationDeltaNA"),
                        QStringLiteral(u"White Point na\r50% Gray na"), language);
}

QString IDS_ValidationDeltaE2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationDeltaE2"), QStringLiteral(u"50% Gray: #2"),
                        language);
}

QString IDS_ProfileCreated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileCreated"),
                        QStringLiteral(u"Profiling is successful"), language);
}

QString IDS_ProfileNotCreated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileNotCreated"),
                        QStringLiteral(u"Profiling is NOT successful"), language);
}

QString IDS_ProfileSavedAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileSavedAs"),
                        QStringLiteral(u"The profile has been saved as: %s and set as the default display profile."),
                        language);
}

QString IDS_ProblemSavingProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProblemSavingProfile"),
                        QStringLiteral(u"Problem saving display profile"), language);
}

QString IDS_SaveProfileAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SaveProfileAs"), QStringLiteral(u"Save Display Profile"),
                        language);
}

QString IDS_ErrProfileCreation(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileCreation"),
                        QStringLiteral(u"Sorry, there was a problem creating the profile."), language);
}

QString IDS_OnlyMonitorProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_OnlyMonitorProfiles"),
                        QStringLiteral(u"This application only opens display profiles."), language);
}

QString IDS_ICC20(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ICC20"),
                        QStringLiteral(u"This application only works with version 2.0 or later ICC profiles."),
                        language);
}

QString IDS_ProfileTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileTitle"), QStringLiteral(u"Profile"), language);
}

QString IDS_ErrProfileOpen(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileOpen"),
        QStringLiteral(u"Sorry, there was a problem opening the profile \"%s\" for display \"%s\". %s (%d)"), language);
}

QString IDS_ErrProfileTagMissing(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileTagMissing"),
        QStringLiteral(u"Sorry, no calibration data was found in the profile \"%s\" for display \"%s\". %s (%d)"),
        language);
}

QString IDS_ErrProfileTagLength(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileTagLength"),
        QStringLiteral(
            u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" is an unexpected length. %s (%d)"),
        language);
}

QString IDS_ErrProfileMemory(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileMemory"),
        QStringLiteral(u"Sorry, insufficient memory to process the profile \"%s\" for display \"%s\". %s. (%d)"),
        language);
}

QString IDS_ErrProfileTagData(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileTagData"),
        QStringLiteral(
            u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" could not be read. %s (%d)"),
        language);
}

QString IDS_ErrProfileUnexpectedValues(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileUnexpectedValues"),
                        QStringLiteral(u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" contains "
                                       u"unexpected values and will not be downloaded to the video card. %s (%d)"),
                        language);
}

QString IDS_ErrProfileBadLUT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileBadLUT"),
                        QStringLiteral(u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" appears "
                                       u"to be bad and will not be downloaded to the video card. %s (%d)"),
                        language);
}

QString IDS_ErrProfileDownloadLUT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileDownloadLUT"),
                        QStringLiteral(u"Sorry, there was a problem downloading the calibration data from profile "
                                       u"\"%s\" to the video card for display \"%s\". %s (%d)"),
                        language);
}

QString IDS_ProfileSelectAnother(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileSelectAnother"),
                        QStringLiteral(u"Please select a different profile using 'Tessaly'."), language);
}

QString IDS_CMS_ErrGetMonitorProfile(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_CMS_ErrGetMonitorProfile"),
        QStringLiteral(u"Sorry, there was a problem looking up the name of the current display profile."), language);
}

QString IDS_AdjustGainAgain(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_AdjustGainAgain"),
        QStringLiteral(u"The display has RGB Gain controls for adjusting the White Point, however the difference "
                       u"between the desired White Point and the display White Point is more than 0.01 in CIE x or CIE "
                       u"y. Repeating the RGB Gain adjustments may improve these results."),
        language);
}

QString IDS_DisplayItem(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DisplayItem"), QStringLiteral(u"Display"), language);
}

QString IDS_PastCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PastCalibration"),
                        QStringLiteral(u"The %s is %u days past calibration."), language);
}

QString IDS_CalcProblem(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CalcProblem"),
                        QStringLiteral(u"Sorry, there was a problem calculating the correction curve for the display."),
                        language);
}

QString IDS_Download(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Download"),
        QStringLiteral(u"Sorry, there was a problem downloading the correction curve to the video card."), language);
}

QString IDS_ErrInsufficientMemory(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrInsufficientMemory"),
        QStringLiteral(u"Insufficient memory, please quit and allocate more memory to the application."), language);
}

QString IDS_DeviceNotFound(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_DeviceNotFound"),
        QStringLiteral(
            u"Sorry, but no sensor was detected. Please check that your device is selected in the Preferences dialog."),
        language);
}

QString IDS_ErrSetLinearGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrSetLinearGamma"),
                        QStringLiteral(u"Sorry, an error ocurred while setting linear gamma."), language);
}

QString IDS_CalcNSF(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_CalcNSF"),
        QStringLiteral(u"Sorry, there was insufficient information to calculate the correction curve for the display."),
        language);
}

QString IDS_ErrMisc(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrMisc"),
                        QStringLiteral(u"Sorry but an error occurred."), language);
}

QString IDS_CantDetermineConfig(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CantDetermineConfig"),
                        QStringLiteral(u"Sorry, unable to determine configuration of attached monitors. Please update "
                                       u"the video card driver software to the current version and try again."),
                        language);
}

QString IDS_UntitledTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UntitledTarget"), QStringLiteral(u"Untitled.tgt"),
                        language);
}

QString IDS_OpenTargetPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_OpenTargetPrompt"), QStringLiteral(u"Open Target File"),
                        language);
}

QString IDS_AllFilesTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AllFilesTitle"), QStringLiteral(u"All Files"), language);
}

QString IDS_SaveTargetPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SaveTargetPrompt"), QStringLiteral(u"Save Target File"),
                        language);
}

QString IDS_ErrTargetRead(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrTargetRead"),
                        QStringLiteral(u"Sorry, there was a problem reading the Target file."), language);
}

QString IDS_SaveCurvePrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SaveCurvePrompt"), QStringLiteral(u"Save Curve File"),
                        language);
}

QString IDS_UntitledCurve(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UntitledCurve"), QStringLiteral(u"Untitled.crv"),
                        language);
}

QString IDS_ErrTargetWrite(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrTargetWrite"),
                        QStringLiteral(u"Sorry, there was a problem writing the Target file."), language);
}

QString IDS_GammaItem(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GammaItem"), QStringLiteral(u"Gamma #1"), language);
}

QString IDS_GammaTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GammaTitle"), QStringLiteral(u"Gamma"), language);
}

QString IDS_CustomGammaTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomGammaTitle"), QStringLiteral(u"Other..."),
                        language);
}

QString IDS_Text25(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text25"),
        QStringLiteral(u"The specified CIE coordinates result in a Kelvin value outside the allowed limit. Please "
                       u"specify coordinates that provide a Kelvin value between 4000 and 13000."),
        language);
}

QString IDS_Text26(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Text26"),
                        QStringLiteral(u"The specified CIE Coordinates have a delta uv value above the allowed limit. "
                                       u"Please specify coordinates that provide a delta uv value below 0.8."),
                        language);
}

QString IDS_Text29(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Text29"),
                        QStringLiteral(u"Please enter a Kelvin value in the range of 3000 to 13000."), language);
}

QString IDS_CustomColor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomColor"), QStringLiteral(u"Other..."), language);
}

QString IDS_CustomCurve(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomCurve"), QStringLiteral(u"Curve"), language);
}

QString IDS_EnterValue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_EnterValue"),
                        QStringLiteral(u"Please enter a value between #1 and #2."), language);
}

QString IDS_CustomGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomGamma"), QStringLiteral(u"Custom Gamma"), language);
}

QString IDS_Gamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Gamma"), QStringLiteral(u"Gamma"), language);
}

QString IDS_CustomWhitePoint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint"), QStringLiteral(u"Custom White Point"),
                        language);
}

QString IDS_On(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_On"), QStringLiteral(u"On"), language);
}

QString IDS_Off(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Off"), QStringLiteral(u"Off"), language);
}

QString IDS_WhitePoint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_WhitePoint"), QStringLiteral(u"White Point"), language);
}

QString IDS_InputRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_InputRGB"), QStringLiteral(u"Input RGB"), language);
}

QString IDS_Red(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Red"), QStringLiteral(u"Red"), language);
}

QString IDS_Blue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Blue"), QStringLiteral(u"Blue"), language);
}

QString IDS_Green(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Green"), QStringLiteral(u"Green"), language);
}

QString IDS_Uncalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Uncalibrated"), QStringLiteral(u"Uncalibrated"),
                        language);
}

QString IDS_Target(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Target"), QStringLiteral(u"Target"), language);
}

QString IDS_Calibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Calibrated"), QStringLiteral(u"Calibrated"), language);
}

QString IDS_FiftyPercentGray(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_FiftyPercentGray"), QStringLiteral(u"50% Gray"),
                        language);
}

QString IDS_InfoWind_3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_InfoWind_3"), QStringLiteral(u"White Point (CIE xy):"),
                        language);
}

QString IDS_InfoWind_4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_InfoWind_4"), QStringLiteral(u"Primaries (CIE xy):"),
                        language);
}

QString IDS_InfoWind_5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_InfoWind_5"), QStringLiteral(u"DeltaE (Lab):"), language);
}

QString IDS_Black(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Black"), QStringLiteral(u"Black"), language);
}

QString IDS_White(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_White"), QStringLiteral(u"White"), language);
}

QString IDS_Information(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Information"), QStringLiteral(u"Information"), language);
}

QString IDS_TakeReading(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TakeReading"), QStringLiteral(u"Take Reading"), language);
}

QString IDS_ColorimeterAttachSensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ColorimeterAttachSensor"),
                        QStringLiteral(u"Please place the sensor on the display, then click OK."), language);
}

QString IDS_Colorimeter(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Colorimeter"), QStringLiteral(u"Colorimeter"), language);
}

QString IDS_Colorimeter_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Colorimeter_1"),
                        QStringLiteral(u"double-click color patch to change color"), language);
}

QString IDS_Initialize(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Initialize"), QStringLiteral(u"Initialize"), language);
}

QString IDS_Help(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Help"), QStringLiteral(u"Help"), language);
}

QString IDS_AdvancedSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings"), QStringLiteral(u"Advanced Settings"),
                        language);
}

QString IDS_Basic(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Basic"), QStringLiteral(u"Basic"), language);
}

QString IDS_Classic(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Classic"), QStringLiteral(u"Classic"), language);
}

QString IDS_Advanced(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Advanced"), QStringLiteral(u"Advanced"), language);
}

QString IDS_AdvancedSettings_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_1"),
                        QStringLiteral(u"Delta E Warning Level:"), language);
}

QString IDS_UserInterface(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UserInterface"), QStringLiteral(u"User Interface"),
                        language);
}

QString MenuItem_SaveTargetAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_SaveTargetAs"), QStringLiteral(u"Save Target As..."),
                        language);
}

QString MenuItem_Quit(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Quit"), QStringLiteral(u"Quit"), language);
}

QString MenuItem_Curves(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Curves"), QStringLiteral(u"Curves"), language);
}

QString MenuItem_Information(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Information"), QStringLiteral(u"Information"),
                        language);
}

QString MenuItem_Colorimeter(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Colorimeter"), QStringLiteral(u"Colorimeter"),
                        language);
}

QString MenuItem_CalibrationOn(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_CalibrationOn"), QStringLiteral(u"Calibration On"),
                        language);
}

QString MenuItem_Preferences(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Preferences"), QStringLiteral(u"Preferences..."),
                        language);
}

QString Menu_File(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_File"), QStringLiteral(u"File"), language);
}

QString Menu_Tools(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_Tools"), QStringLiteral(u"Tools"), language);
}

QString Menu_Go(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_Go"), QStringLiteral(u"Go"), language);
}

QString Menu_Help(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_Help"), QStringLiteral(u"Help"), language);
}

QString MenuItem_About(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_About"), QStringLiteral(u"About"), language);
}

QString MenuItem_EditCurves(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_EditCurves"), QStringLiteral(u"Edit Curves"),
                        language);
}

QString MenuItem_History(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_History"), QStringLiteral(u"History"), language);
}

QString MenuItem_SoftwareUpdate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_SoftwareUpdate"),
                        QStringLiteral(u"Software Update..."), language);
}

QString MenuItem_GoVediRezibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_GoVediRezibration"),
                        QStringLiteral(u"Full Calibration..."), language);
}

QString IDS_AdvancedSettings_3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_3"), QStringLiteral(u"ICC Settings..."),
                        language);
}

QString IDS_ICC_Settings_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ICC_Settings_1"), QStringLiteral(u"ICC Version"),
                        language);
}

QString IDS_ICC_Settings_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ICC_Settings_2"),
                        QStringLiteral(u"Chromatic Adaption Mode"), language);
}

QString IDS_Sensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Sensor"), QStringLiteral(u"Sensor"), language);
}

QString IDS_Preferences_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_2"), QStringLiteral(u"Recalibration Warning"),
                        language);
}

QString IDS_Preferences_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_1"), QStringLiteral(u"Sensor Information"),
                        language);
}

QString IDS_Port(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Port"), QStringLiteral(u"Port"), language);
}

QString IDS_Preferences_4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_4"), QStringLiteral(u"SN:"), language);
}

QString IDS_Preferences_5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_5"), QStringLiteral(u"Version:"), language);
}

QString IDS_Preferences(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences"), QStringLiteral(u"Preferences"), language);
}

QString IDS_AdvancedSettings_4(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_4"),
        QStringLiteral(u"Adjust White Luminance in software for displays that do not have a White Luminance control"),
        language);
}

QString IDS_Preferences7(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Preferences7"),
        QStringLiteral(u"Never\r1 Day\r2 Days\r1 Week\r2 Weeks\r1 Month\r2 Months\r3 Months\r4 Months\r6 Months"),
        language);
}

QString IDS_None(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_None"), QStringLiteral(u"<None>"), language);
}

QString IDS_ICC_Settings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ICC_Settings"), QStringLiteral(u"ICC Settings"),
                        language);
}

QString IDS_AdvancedSettings_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_2"),
                        QStringLiteral(u"Save monitor profiles for:"), language);
}

QString IDS_Preferences_6(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_6"),
                        QStringLiteral(u"Reset Never Show Again Dialogs"), language);
}

QString IDS_AdvancedSettings5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings5"),
                        QStringLiteral(u"Show RGB Sliders option in Identify Controls screen"), language);
}

QString IDS_CustomWhitePoint1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint1"), QStringLiteral(u"Kelvin:"),
                        language);
}

QString IDS_CustomWhitePoint2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint2"), QStringLiteral(u"CIE Coordinates:"),
                        language);
}

QString IDS_CustomWhitePoint3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint3"), QStringLiteral(u"Measure"),
                        language);
}

QString IDS_NewName(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NewName"), QStringLiteral(u"New Name:"), language);
}

QString IDS_OldName(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_OldName"), QStringLiteral(u"Old Name:"), language);
}

QString IDS_Rename(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Rename"), QStringLiteral(u"Rename..."), language);
}

QString IDS_Curves(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Curves"), QStringLiteral(u"Curves"), language);
}

QString IDS_Curves1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Curves1"), QStringLiteral(u"Channel"), language);
}

QString IDS_Show(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Show"), QStringLiteral(u"Show"), language);
}

QString IDS_Correction(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Correction"), QStringLiteral(u"Correction"), language);
}

QString IDS_RedTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RedTarget"), QStringLiteral(u"Red Target"), language);
}

QString IDS_GrnTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GrnTarget"), QStringLiteral(u"Green Target"), language);
}

QString IDS_BluTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BluTarget"), QStringLiteral(u"Blue Target"), language);
}

QString IDS_RedUncalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RedUncalibrated"), QStringLiteral(u"Red Uncalibrated"),
                        language);
}

QString IDS_GrnUncalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GrnUncalibrated"), QStringLiteral(u"Green Uncalibrated"),
                        language);
}

QString IDS_BluUncalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BluUncalibrated"), QStringLiteral(u"Blue Uncalibrated"),
                        language);
}

QString IDS_RedCalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RedCalibrated"), QStringLiteral(u"Red Calibrated"),
                        language);
}

QString IDS_GrnCalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GrnCalibrated"), QStringLiteral(u"Green Calibrated"),
                        language);
}

QString IDS_BluCalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BluCalibrated"), QStringLiteral(u"Blue Calibrated"),
                        language);
}

QString IDS_RedCorrection(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RedCorrection"), QStringLiteral(u"Red Correction"),
                        language);
}

QString IDS_GrnCorrection(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GrnCorrection"), QStringLiteral(u"Green Correction"),
                        language);
}

QString IDS_BluCorrection(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BluCorrection"), QStringLiteral(u"Blue Correction"),
                        language);
}

QString IDS_Curves2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Curves2"), QStringLiteral(u"All\nRed\nGreen\nBlue"),
                        language);
}

QString IDS_CurvesNew(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CurvesNew"), QStringLiteral(u"New Curve"), language);
}

QString IDS_CurvesEdit(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CurvesEdit"), QStringLiteral(u"Edit Curve"), language);
}

QString IDS_InfoWind_6(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_InfoWind_6"), QStringLiteral(u"Gamma:"), language);
}

QString IDS_ValidationResults(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationResults"),
                        QStringLiteral(u"Validation Results"), language);
}

QString IDS_DeltaE(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DeltaE"), QStringLiteral(u"Delta E"), language);
}

QString IDS_TEXT_LAPTOP(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_LAPTOP"), QStringLiteral(u"Laptop"), language);
}

QString IDS_Brightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Brightness"), QStringLiteral(u"Brightness"), language);
}

QString IDS_Backlight(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Backlight"), QStringLiteral(u"Backlight"), language);
}

QString kOptions(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.kOptions"), QStringLiteral(u"Options"), language);
}

QString IDS_Unknown(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Unknown"), QStringLiteral(u"unknown"), language);
}

QString IDS_WhiteLumHistory(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_WhiteLumHistory"), QStringLiteral(u"White Luminance"),
                        language);
}

QString IDS_BlackLumHistory(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BlackLumHistory"), QStringLiteral(u"Black Luminance"),
                        language);
}

QString IDS_BasicSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BasicSettings"), QStringLiteral(u"Basic Settings"),
                        language);
}

QString IDS_Continue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Continue"), QStringLiteral(u"Continue"), language);
}

QString IDS_Update(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Update"), QStringLiteral(u"Update"), language);
}

QString IDS_Reset(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Reset"), QStringLiteral(u"Reset"), language);
}

QString IDS_DontShowAgain(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DontShowAgain"), QStringLiteral(u"Don't show again"),
                        language);
}

QString IDS_STAT_MD(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_MD"), QStringLiteral(u"Consona™"), language);
}

QString IDS_STAT_IdentifyCtls(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_IdentifyCtls"), QStringLiteral(u"Identify Controls"),
                        language);
}

QString IDS_STAT_DisplayType(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_DisplayType"), QStringLiteral(u"Display Type"),
                        language);
}

QString IDS_STAT_C_MeasuringDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_C_MeasuringDisplay"),
                        QStringLiteral(u"Measuring Display"), language);
}

QString IDS_STAT_CC_ViewResults(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_CC_ViewResults"), QStringLiteral(u"View Results"),
                        language);
}

QString IDS_STAT_C(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_C"), QStringLiteral(u"Calibration"), language);
}

QString IDS_DefaultTargetCRT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetCRT"),
                        QStringLiteral(u"2.2-5800 90 - CRT default"), language);
}

QString IDS_DefaultTargetCRT_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetCRT_Medium"),
                        QStringLiteral(u"2.2-6500 - CRT default"), language);
}

QString IDS_DefaultTargetCRT_Small(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetCRT_Small"), QStringLiteral(u"2.2-6500"),
                        language);
}

QString IDS_DefaultTargetLCD_Small(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetLCD_Small"), QStringLiteral(u"2.2-6500"),
                        language);
}

QString IDS_SetWhiteLuminanceDefaultC(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceDefaultC"),
                        QStringLiteral(u"Before continuing, adjust the Contrast control to its Factory Default "
                                       u"level.\rWhen done, click Continue."),
                        language);
}

QString IDS_SetWhiteLuminanceMaxC(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceMaxC"),
        QStringLiteral(u"Before continuing, set the display to its maximum White Luminance output by adjusting the "
                       u"Contrast control to its highest setting.\rWhen done, click Continue."),
        language);
}

QString IDS_UnexpectedValue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UnexpectedValue"),
                        QStringLiteral(u"The measured value of the color is outside the expected range. Please be sure "
                                       u"the sensor is placed on the display, over the color patch."),
                        language);
}

QString IDS_Text08(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text08"),
        QStringLiteral(u"Adjust the Brightness control until the current value is within 10% of the target "
                       u"value.\r\rClick Update to take a new reading after adjustment.\rWhen done, click Continue."),
        language);
}

QString IDS_Text10(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text10"),
        QStringLiteral(u"Adjust the Contrast control until the current value is within 4% of the target value. Click "
                       u"Update to take a new reading after adjustment.\nWhen done, click Continue."),
        language);
}

QString IDS_Text10_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Text10_Medium"),
                        QStringLiteral(u"Adjust the Contrast control until the indicator is in the middle.\r\rClick "
                                       u"Update to take a new reading after adjustment.\rWhen done, click Continue."),
                        language);
}

QString IDS_SetWhiteLuminanceDefaultB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceDefaultB"),
                        QStringLiteral(u"Before continuing, adjust the Brightness control to its Factory Default "
                                       u"level.\rWhen done, click Continue."),
                        language);
}

QString IDS_Text09(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text09"),
        QStringLiteral(u"Adjust the Brightness control until the current value is within 4% of the target "
                       u"value.\nClick Update to take a new reading after adjustment. \nWhen done, click Continue."),
        language);
}

QString IDS_Text09_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Text09_Medium"),
                        QStringLiteral(u"Adjust the Brightness control until the Indicator is in the middle.\r\rClick "
                                       u"Update to take a new reading after adjustment.\rWhen done, click Continue."),
                        language);
}

QString IDS_BrightAdjustControl(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BrightAdjustControl"),
                        QStringLiteral(u"Adjusting Monitor Brightness Control"), language);
}

QString IDS_BrightStable(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BrightStable"),
                        QStringLiteral(u"Waiting for Brightness to stabilize"), language);
}

QString IDS_NoSensorSelected(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NoSensorSelected"),
                        QStringLiteral(u"No sensor was selected"), language);
}

QString IDS_MovingToAnotherDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_MovingToAnotherDisplay"),
                        QStringLiteral(u"The application window will be moved to the display \"%1\". Please be sure "
                                       u"the display is turned on before continuing."),
                        language);
}

QString IDS_AdjustedBrightnessTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdjustedBrightnessTarget"),
                        QStringLiteral(u"The calibrated brightness does not match the target, therefore the brightness "
                                       u"target is being adjusted from #1 to #2."),
                        language);
}

QString IDS_STRL5566_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5566_Medium"),
                        QStringLiteral(u"appropriate for prepress image editing. LCD monitors (including laptops) can "
                                       u"be used in this situation as well as CRT displays."),
                        language);
}

QString IDS_STRL5567_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5567_Medium"),
                        QStringLiteral(u"dim but appropriate for photo image editing. LCD monitors (including laptops) "
                                       u"can be used in this situation as well as very bright CRT displays."),
                        language);
}

QString IDS_STRL5568_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5568_Medium"),
                        QStringLiteral(u"appropriate for typical photo editing. Only LCD monitors (including laptops) "
                                       u"can be used in this situation."),
                        language);
}

QString IDS_DefaultTargetPROJECTOR_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetPROJECTOR_Tq"), QStringLiteral(u"2.2"),
                        language);
}

QString IDS_RaskSensorRequired(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RaskSensorRequired"),
                        QStringLiteral(u"A Rask sensor is required to use this application"), language);
}

QString IDS_TEXT_Recommended(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_Recommended"), QStringLiteral(u"Recommended"),
                        language);
}

QString IDS_SetWhiteLuminanceMaxB(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceMaxB"),
        QStringLiteral(u"Before continuing, set the display to its maximum Brightness output by adjusting the "
                       u"Brightness control to its highest setting.\rWhen done, click Continue."),
        language);
}

QString IDS_GetHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GetHelp"), QStringLiteral(u"Get Online Help"), language);
}

QString IDS_NoHelpAvailable(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NoHelpAvailable"),
                        QStringLiteral(u"Sorry, no information available."), language);
}

QString IDS_Native() { return Tolva3_10_StringsCHANGED::IDS_Native_Tq(QString()); }

QString IDS_UncorrectedColor() { return Tolva3_10_StringsCHANGED::IDS_UncorrectedColor_Tq(QString()); }

QString IDS_TEXT_LCD_BrightnessTarget() { return Tolva3_10_StringsCHANGED::IDS_TEXT_Adjust(QString()); }

QString IDS_TEXT_CRT_BrightnessTarget() { return IDS_TEXT_CRT(QString()); }

QString IDS_Expert_AmbientLevel() { return Tolva3_10_StringsCHANGED::IDS_Expert_AmbientLevel_Tq(QString()); }

QString IDS_STAT_AmbientAnalysis() { return Tolva3_10_StringsCHANGED::IDS_STAT_AmbientAnalysis_Tq(QString()); }

QString IDS_STRL5569() { return Tolva3_10_StringsCHANGED::IDS_STRL5569_Tq(QString()); }

QString IDS_TEXT_AmbientLightCompensation() {
    return Tolva3_10_StringsCHANGED::IDS_TEXT_AmbientLightCompensation_Tq(QString());
}

QString IDS_Measure_Ambient() { return Tolva3_10_StringsCHANGED::IDS_Measure_Ambient_Tq(QString()); }

QString IDS_DefaultTargetPROJECTOR() { return IDS_DefaultTargetPROJECTOR_Tq(QString()); }

QString IDS_DefaultTargetLCD() { return Tolva3_10_StringsCHANGED::IDS_DefaultTargetLCD_Tq(QString()); }

} // namespace Tolva3_10_Strings
