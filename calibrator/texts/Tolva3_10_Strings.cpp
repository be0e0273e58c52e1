/*
 * Supplies the wording of the calibration program's screens, menus, prompts and errors. Up to
 * MenuItem_LaunchUtility each function takes a language and makes one l10n::Lookup call with its
 * own key and English default; those after it take no language and forward to
 * Tolva3_10_StringsCHANGED or to a function of this namespace. Placeholders come back unfilled and
 * in several styles (#1, %s, %1, %1%, {P}), so the caller must fill each text in its own style.
 * Breaks and list separators are carriage returns in some texts and line feeds in others.
 */
#include "calibrator/texts/Tolva3_10_Strings.h"

#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"

#include "platform/l10n/Localization.h"

namespace Tolva3_10_Strings {

// Even a short technology name goes through translation, so code that has to tell display types
// apart needs an index or enum; a comparison with this text can fail once the language changes.
QString IDS_TEXT_LCD(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_LCD"), QStringLiteral(u"LCD"), language);
}

// IDS_TEXT_CRT_BrightnessTarget near the end returns this same text, so a new default or
// translation here shows up in both places.
QString IDS_TEXT_CRT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CRT"), QStringLiteral(u"CRT"), language);
}

QString IDS_TEXT_Projector(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_Projector"), QStringLiteral(u"Projector"), language);
}

// Paragraphs are parted by two carriage returns. The control and screen names in single quotes are
// plain words here and are not taken from the functions that return such captions, so renaming a
// caption means editing this message and its translations as well.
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

// For a reading that could not be taken at all; IDS_UnexpectedValue is for one that arrived but
// lies outside the expected range.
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

// #1 is the target and #2 the current reading, on two lines parted by a carriage return. With 120
// and 118 the text becomes "Target: 120 cd/m^2" above "Current: 118 cd/m^2". A translation has to
// keep both markers, or a figure has nowhere to go.
QString IDS_WhiteLuminanceValues(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_WhiteLuminanceValues"),
                        QStringLiteral(u"Target: #1 cd/m^2\rCurrent: #2 cd/m^2"), language);
}

// Same English text as IDS_WhiteLuminanceValues under a key of its own, so a change of layout or
// markers has to be made in both for the white and black screens to stay alike.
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

// The compiler joins the two literals with nothing in between, so the space after "using" is what
// keeps it apart from "the". The other split messages in this file rely on the same trailing
// space.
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

// Two carriage returns leave a blank line between the request and the instruction. The text tells
// the user to click OK, so the dialog that shows it needs a button of that name.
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

// Shares its numbering with IDS_ValidationDeltaE2: #1 is the white point figure and #2 the gray
// one. With 1.2 and 0.8 the two texts read "White Point: 1.2" and "50% Gray: 0.8".
QString IDS_ValidationDeltaE1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationDeltaE1"), QStringLiteral(u"White Point: #1"),
                        language);
}

// IDS_ValidationDeltaNA has the same two letters written into its own text and does not insert
// this one, so a change here does not reach it.
QString IDS_NotApplicable(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NotApplicable"), QStringLiteral(u"na"), language);
}

// One string that replaces both result lines when there are no figures, so it is used instead of
// IDS_ValidationDeltaE1 and IDS_ValidationDeltaE2 and not beside them. There are no markers to
// fill.
QString IDS_ValidationDeltaNA(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationDeltaNA"),
                        QStringLiteral(u"White Point na\r50% Gray na"), language);
}

// The only marker is #2, so code that fills #1 alone leaves this text unfinished. The percent sign
// is literal: as a printf format, "% G" would be read as a number conversion.
QString IDS_ValidationDeltaE2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ValidationDeltaE2"), QStringLiteral(u"50% Gray: #2"),
                        language);
}

QString IDS_ProfileCreated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileCreated"),
                        QStringLiteral(u"Profiling is successful"), language);
}

// Differs from IDS_ProfileCreated by one word in capitals; a translation should keep the two as
// easy to tell apart, since they report opposite results.
QString IDS_ProfileNotCreated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileNotCreated"),
                        QStringLiteral(u"Profiling is NOT successful"), language);
}

// %s is a printf-style slot for one string. QString::asprintf expects a UTF-8 char pointer there,
// so a QString has to be converted first, and QString::arg does not know %s at all. The sentence
// also says that the profile is now the default, so it is true only once that step has succeeded.
QString IDS_ProfileSavedAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileSavedAs"),
                        QStringLiteral(u"The profile has been saved as: %s and set as the default display profile."),
                        language);
}

// Names the failed step but not the file or the cause, and has no slot for either; a caller that
// knows more must add it separately.
QString IDS_ProblemSavingProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProblemSavingProfile"),
                        QStringLiteral(u"Problem saving display profile"), language);
}

QString IDS_SaveProfileAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SaveProfileAs"), QStringLiteral(u"Save Display Profile"),
                        language);
}

// For a profile that could not be built, whereas IDS_ProblemSavingProfile is for one that could
// not be written.
QString IDS_ErrProfileCreation(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileCreation"),
                        QStringLiteral(u"Sorry, there was a problem creating the profile."), language);
}

QString IDS_OnlyMonitorProfiles(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_OnlyMonitorProfiles"),
                        QStringLiteral(u"This application only opens display profiles."), language);
}

// The lowest accepted version is written into the sentence, so it has to change together with the
// check that leads to this message.
QString IDS_ICC20(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ICC20"),
                        QStringLiteral(u"This application only works with version 2.0 or later ICC profiles."),
                        language);
}

QString IDS_ProfileTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileTitle"), QStringLiteral(u"Profile"), language);
}

// Four printf-style slots in fixed order: profile, display, a string and an integer. With "a.icc",
// "Left", "Not found" and 2 it ends in: opening the profile "a.icc" for display "Left". Not found
// (2). Arguments are matched by position, so a translation that names the display first would show
// the two names swapped.
QString IDS_ErrProfileOpen(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileOpen"),
        QStringLiteral(u"Sorry, there was a problem opening the profile \"%s\" for display \"%s\". %s (%d)"), language);
}

// Takes the same four arguments in the same order as IDS_ErrProfileOpen, as do the errors that
// follow down to IDS_ErrProfileDownloadLUT, so one formatting call can serve whichever of them is
// chosen.
QString IDS_ErrProfileTagMissing(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileTagMissing"),
        QStringLiteral(u"Sorry, no calibration data was found in the profile \"%s\" for display \"%s\". %s (%d)"),
        language);
}

// For data that is there but has the wrong size. Data that is missing and data that cannot be read
// have messages of their own, IDS_ErrProfileTagMissing and IDS_ErrProfileTagData.
QString IDS_ErrProfileTagLength(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileTagLength"),
        QStringLiteral(
            u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" is an unexpected length. %s (%d)"),
        language);
}

// Here the full stop after the third slot is part of the text, unlike in the neighbouring errors,
// so an inserted string that ends in a stop of its own would show two.
QString IDS_ErrProfileMemory(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileMemory"),
        QStringLiteral(u"Sorry, insufficient memory to process the profile \"%s\" for display \"%s\". %s. (%d)"),
        language);
}

// Speaks of a failed read and says nothing about the video card, so it makes no claim on whether a
// correction is active.
QString IDS_ErrProfileTagData(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileTagData"),
        QStringLiteral(
            u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" could not be read. %s (%d)"),
        language);
}

// Promises that the data will not reach the video card, so it fits only where the code stops
// before the download. IDS_ErrProfileDownloadLUT is for a download that was tried and failed.
QString IDS_ErrProfileUnexpectedValues(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileUnexpectedValues"),
                        QStringLiteral(u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" contains "
                                       u"unexpected values and will not be downloaded to the video card. %s (%d)"),
                        language);
}

// Makes the same promise as IDS_ErrProfileUnexpectedValues, but judges the data as a whole to be
// bad instead of pointing at the values in it.
QString IDS_ErrProfileBadLUT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileBadLUT"),
                        QStringLiteral(u"Sorry, the calibration data in the profile \"%s\" for display \"%s\" appears "
                                       u"to be bad and will not be downloaded to the video card. %s (%d)"),
                        language);
}

// The video card is mentioned between the two names, yet the profile still comes first and the
// display second, which keeps the argument order shared with the other profile errors.
QString IDS_ErrProfileDownloadLUT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrProfileDownloadLUT"),
                        QStringLiteral(u"Sorry, there was a problem downloading the calibration data from profile "
                                       u"\"%s\" to the video card for display \"%s\". %s (%d)"),
                        language);
}

// The name in quotes is fixed text and not a slot, so renaming that tool means changing this
// default and each translation.
QString IDS_ProfileSelectAnother(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileSelectAnother"),
                        QStringLiteral(u"Please select a different profile using 'Tessaly'."), language);
}

// Concerns finding the name of the current profile, a step before the one in IDS_ErrProfileOpen;
// no profile name is known yet, and the text has no slot for one.
QString IDS_CMS_ErrGetMonitorProfile(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_CMS_ErrGetMonitorProfile"),
        QStringLiteral(u"Sorry, there was a problem looking up the name of the current display profile."), language);
}

// The 0.01 limit is fixed wording and applies to x and y separately: a wanted x of 0.313 against a
// measured 0.325 is off by 0.012 and fits the message, while 0.320 is off by 0.007 and does not if
// y is as close. If the limit in the checking code moves, this text has to follow.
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

// %s takes a name and %u an unsigned number of days. A negative difference would be printed as a
// huge number, so the caller has to make sure that the due date has passed before formatting.
QString IDS_PastCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PastCalibration"),
                        QStringLiteral(u"The %s is %u days past calibration."), language);
}

// The general message for a failed calculation; IDS_CalcNSF is the narrower one for too little
// information, which more readings might cure.
QString IDS_CalcProblem(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CalcProblem"),
                        QStringLiteral(u"Sorry, there was a problem calculating the correction curve for the display."),
                        language);
}

// Has no slots, whereas IDS_ErrProfileDownloadLUT names a profile and a display and has to be
// formatted first. The two are therefore not interchangeable in one formatting call.
QString IDS_Download(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Download"),
        QStringLiteral(u"Sorry, there was a problem downloading the correction curve to the video card."), language);
}

// Counterpart of IDS_ErrProfileMemory for use outside profile handling: it has no slots and can be
// shown as it is.
QString IDS_ErrInsufficientMemory(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_ErrInsufficientMemory"),
        QStringLiteral(u"Insufficient memory, please quit and allocate more memory to the application."), language);
}

// Sends the user to the Preferences dialog by name, so that word should match the title from
// IDS_Preferences in each language.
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

// Points to missing input and not to a failed computation, which is what sets it apart from
// IDS_CalcProblem.
QString IDS_CalcNSF(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_CalcNSF"),
        QStringLiteral(u"Sorry, there was insufficient information to calculate the correction curve for the display."),
        language);
}

// Last resort that tells the user nothing about the cause; a more exact message from this
// namespace is the better choice where the failing step is known.
QString IDS_ErrMisc(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrMisc"),
                        QStringLiteral(u"Sorry but an error occurred."), language);
}

// Blames the video card driver and asks for an update, so it fits a failed query of the attached
// displays and not a missing sensor.
QString IDS_CantDetermineConfig(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CantDetermineConfig"),
                        QStringLiteral(u"Sorry, unable to determine configuration of attached monitors. Please update "
                                       u"the video card driver software to the current version and try again."),
                        language);
}

// The extension is part of the translatable text, so a translation may change "Untitled" but has
// to keep ".tgt", or the suggested name loses its file type.
QString IDS_UntitledTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UntitledTarget"), QStringLiteral(u"Untitled.tgt"),
                        language);
}

QString IDS_OpenTargetPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_OpenTargetPrompt"), QStringLiteral(u"Open Target File"),
                        language);
}

// Only the caption of a filter. QFileDialog also needs a pattern in brackets, as in "All Files
// (*)", which the caller has to add.
QString IDS_AllFilesTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AllFilesTitle"), QStringLiteral(u"All Files"), language);
}

QString IDS_SaveTargetPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SaveTargetPrompt"), QStringLiteral(u"Save Target File"),
                        language);
}

// Covers reading only; IDS_ErrTargetWrite is the message for a failed save, so the two should not
// be swapped when open and save share code.
QString IDS_ErrTargetRead(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrTargetRead"),
                        QStringLiteral(u"Sorry, there was a problem reading the Target file."), language);
}

QString IDS_SaveCurvePrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SaveCurvePrompt"), QStringLiteral(u"Save Curve File"),
                        language);
}

// As with IDS_UntitledTarget, the extension is inside the text, here ".crv", and must survive
// translation.
QString IDS_UntitledCurve(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UntitledCurve"), QStringLiteral(u"Untitled.crv"),
                        language);
}

QString IDS_ErrTargetWrite(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ErrTargetWrite"),
                        QStringLiteral(u"Sorry, there was a problem writing the Target file."), language);
}

// #1 takes the gamma value, so 2.2 gives "Gamma 2.2". IDS_GammaTitle and IDS_Gamma return the bare
// word with no marker.
QString IDS_GammaItem(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GammaItem"), QStringLiteral(u"Gamma #1"), language);
}

QString IDS_GammaTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GammaTitle"), QStringLiteral(u"Gamma"), language);
}

// Has the same default as IDS_CustomColor. With two keys, a language whose word for "other" must
// agree with its noun can use one form for gamma and another for colour.
QString IDS_CustomGammaTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomGammaTitle"), QStringLiteral(u"Other..."),
                        language);
}

// For coordinates whose computed colour temperature is out of range: 3500 K is refused here but
// lies inside the range that IDS_Text29 gives for a typed Kelvin value. The limits are fixed
// words, so they have to be changed together with the check.
QString IDS_Text25(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text25"),
        QStringLiteral(u"The specified CIE coordinates result in a Kelvin value outside the allowed limit. Please "
                       u"specify coordinates that provide a Kelvin value between 4000 and 13000."),
        language);
}

// A second condition on typed coordinates beside the Kelvin range in IDS_Text25: a pair may lie
// inside that range and still be too far off. By the wording a value of 1.0 passes and 1.1 does
// not.
QString IDS_Text26(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Text26"),
                        QStringLiteral(u"The specified CIE Coordinates have a delta ab value above the allowed limit. "
                                       u"Please specify coordinates that provide a delta ab value of 1.0 or less."),
                        language);
}

// The range starts at 3000, lower than the 4000 in IDS_Text25, because this one speaks of a Kelvin
// value typed in directly. The two texts must not be merged while their limits differ.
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

// #1 is the lower limit and #2 the upper, so 80 and 250 give "between 80 and 250". As the caller
// supplies both, this message can follow the real check, while the fixed range in IDS_Text29 has
// to be edited by hand.
QString IDS_EnterValue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_EnterValue"),
                        QStringLiteral(u"Please enter a value between #1 and #2."), language);
}

QString IDS_CustomGamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomGamma"), QStringLiteral(u"Custom Gamma"), language);
}

// Same default as IDS_GammaTitle under another key; translating one leaves the other in English.
QString IDS_Gamma(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Gamma"), QStringLiteral(u"Gamma"), language);
}

QString IDS_CustomWhitePoint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint"), QStringLiteral(u"Custom White Point"),
                        language);
}

// IDS_On_Recommended is a complete text of its own and is not built from this word, so the two are
// translated separately.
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

// The bare state name; the per-channel captions such as IDS_RedUncalibrated are stored whole and
// do not pick up a change made here.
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

// The percent sign is literal. The text must not be used as a printf format, where the space and
// the G after the sign would be taken for a number conversion; pass it as an argument instead.
QString IDS_FiftyPercentGray(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_FiftyPercentGray"), QStringLiteral(u"50% Gray"),
                        language);
}

// The numbers in the IDS_InfoWind_ names do not follow the order of this file: 2 and 6 stand
// further down. The labels of this group end in a colon with no space, so a caller that appends a
// value has to add one.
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

// MenuItem_Information has the same word under a separate key, so the menu entry and this caption
// can be worded apart, but both need a translation.
QString IDS_Information(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Information"), QStringLiteral(u"Information"), language);
}

QString IDS_TakeReading(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TakeReading"), QStringLiteral(u"Take Reading"), language);
}

// Refers to an OK button, while IDS_Place_Sensor gives no button at all; the choice between them
// depends on what the dialog offers.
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

// Menu_Help and Kestra_21_Strings::kHelp have the same English text. Each is looked up under its
// own key, so a language that translates one of the three still shows English for the others.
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

// The numbers of this group tell neither place nor order: 1 is the warning level, 3 and 4 stand
// further down, and 2 comes after them. Find a text by its content or key and do not compute a
// name from a position.
QString IDS_AdvancedSettings_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_1"),
                        QStringLiteral(u"Delta E Warning Level:"), language);
}

QString IDS_UserInterface(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UserInterface"), QStringLiteral(u"User Interface"),
                        language);
}

// The three dots are ordinary full stops and, by convention, tell the user that a dialog follows
// before anything happens. Translations should keep them.
QString MenuItem_SaveTargetAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_SaveTargetAs"), QStringLiteral(u"Save Target As..."),
                        language);
}

// If this becomes the text of a QAction on macOS, Qt's default text heuristic can move the action
// to the application menu; the same goes for the About and Preferences entries. Set an explicit
// menu role where the place matters, since a translated text may not be recognised.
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

// Names only the "on" state, so an entry that toggles has to show "off" in another way, for
// instance with a check mark.
QString MenuItem_CalibrationOn(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_CalibrationOn"), QStringLiteral(u"Calibration On"),
                        language);
}

// The dotted menu caption; IDS_Preferences is the same word without dots, fit for a title.
QString MenuItem_Preferences(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Preferences"), QStringLiteral(u"Preferences..."),
                        language);
}

// Contains no ampersand, so a Qt menu made from it has no mnemonic letter unless a translation
// adds one. The same is true of the other menu texts here.
QString Menu_File(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_File"), QStringLiteral(u"File"), language);
}

QString Menu_Tools(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_Tools"), QStringLiteral(u"Tools"), language);
}

QString Menu_Go(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_Go"), QStringLiteral(u"Go"), language);
}

// The title of a menu, where IDS_Help is a caption elsewhere; the separate key allows a short menu
// word even if the other needs a longer one.
QString Menu_Help(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.Menu_Help"), QStringLiteral(u"Help"), language);
}

QString MenuItem_About(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_About"), QStringLiteral(u"About"), language);
}

// An action on curves, while MenuItem_Curves is the noun alone; a translation should not give both
// the same wording if they share a menu.
QString MenuItem_EditCurves(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_EditCurves"), QStringLiteral(u"Edit Curves"),
                        language);
}

QString MenuItem_History(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_History"), QStringLiteral(u"History"), language);
}

QString MenuItem_Validate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_Validate"), QStringLiteral(u"Validate"), language);
}

QString MenuItem_SoftwareUpdate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_SoftwareUpdate"),
                        QStringLiteral(u"Software Update..."), language);
}

// The English text shares only its sense with the function name, so a search for "Full
// Calibration" leads here sooner than a guess at the name. IDS_TEXT_FULL_CALIBRATION is the longer
// heading.
QString MenuItem_GoVediRezibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_GoVediRezibration"),
                        QStringLiteral(u"Full Calibration..."), language);
}

// The dots announce a further dialog. IDS_ICC_Settings has the same words without them, and
// keeping both keys in step lets the user recognise the dialog.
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

// The digits in the IDS_Preferences_ group are plain name parts: this one stands before 1, and the
// captions around it do not form a sequence that code could loop over.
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

// Ends in a colon without a space, as does IDS_Preferences_5, so the serial number has to go in a
// separate field or be joined with a space.
QString IDS_Preferences_4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_4"), QStringLiteral(u"SN:"), language);
}

QString IDS_Preferences_5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_5"), QStringLiteral(u"Version:"), language);
}

QString IDS_Preferences(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences"), QStringLiteral(u"Preferences"), language);
}

// States who the option is for, displays with no white luminance control of their own; the
// adjustment it describes is made in software and not by the user on the display.
QString IDS_AdvancedSettings_4(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_4"),
        QStringLiteral(u"Adjust White Luminance in software for displays that do not have a White Luminance control"),
        language);
}

// Ten choices parted by carriage returns, with Never at index 0. An index is not a number of days
// or months: 5 is 1 Month, 8 is 4 Months and 9 is 6 Months. Code that turns a choice into an
// interval needs a table in this same order, and translations must not reorder the entries.
QString IDS_Preferences7(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Preferences7"),
        QStringLiteral(u"Never\r1 Day\r2 Days\r1 Week\r2 Weeks\r1 Month\r2 Months\r3 Months\r4 Months\r6 Months"),
        language);
}

// The angle brackets are part of the text. Code that puts it into HTML has to escape them, or the
// word is parsed as a tag and disappears.
QString IDS_None(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_None"), QStringLiteral(u"<None>"), language);
}

QString IDS_ICC_Settings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ICC_Settings"), QStringLiteral(u"ICC Settings"),
                        language);
}

// Asks whose profiles are meant; Kestra_21_Strings has matching answers in
// kProfilingLocationThisUser and kProfilingLocationAllUsers.
QString IDS_AdvancedSettings_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings_2"),
                        QStringLiteral(u"Save monitor profiles for:"), language);
}

QString IDS_Preferences_6(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preferences_6"),
                        QStringLiteral(u"Reset Never Show Again Dialogs"), language);
}

// No underscore before the digit, unlike the other numbered names of this group. The key has the
// same spelling, and translations are found only by that exact form.
QString IDS_AdvancedSettings5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdvancedSettings5"),
                        QStringLiteral(u"Show RGB Sliders option in Identify Controls screen"), language);
}

// Kelvin is one way to state a white point and the CIE pair in IDS_CustomWhitePoint2 is the other.
// Their limits differ: IDS_Text29 allows a typed value from 3000, IDS_Text25 allows coordinates
// from 4000.
QString IDS_CustomWhitePoint1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint1"), QStringLiteral(u"Kelvin:"),
                        language);
}

QString IDS_CustomWhitePoint2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomWhitePoint2"), QStringLiteral(u"CIE Coordinates:"),
                        language);
}

// The third way to get a white point: the value is measured instead of typed, so this is an
// action, while the two labels before it name input fields.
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

// The dots mark a command that asks for more input first, for which IDS_OldName and IDS_NewName
// supply field labels.
QString IDS_Rename(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Rename"), QStringLiteral(u"Rename..."), language);
}

QString IDS_Curves(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Curves"), QStringLiteral(u"Curves"), language);
}

// The text is the singular "Channel" and not another form of "Curves", which the name alone would
// suggest.
QString IDS_Curves1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Curves1"), QStringLiteral(u"Channel"), language);
}

QString IDS_Show(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Show"), QStringLiteral(u"Show"), language);
}

QString IDS_Correction(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Correction"), QStringLiteral(u"Correction"), language);
}

// One whole text for each pair of channel and curve kind lets a translation choose its own word
// order. Joining IDS_Red and IDS_Target at run time would not: French, for one, puts the colour
// after the noun.
QString IDS_RedTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RedTarget"), QStringLiteral(u"Red Target"), language);
}

// The name and key shorten the channel to Grn while the text spells it out, and blue is shortened
// to Blu in the same way. A name pieced together from "Green" or "Blue" would match none of these
// curve captions.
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

// Correction is the fourth curve kind beside target, uncalibrated and calibrated. With three
// channels that makes twelve captions, so one more kind needs three new functions and keys.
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

// Four entries parted by line feeds: index 0 is All, and 1 to 3 are Red, Green and Blue. A channel
// counted from zero is thus one lower than its index here, and a caller has to treat 0 as all
// three channels.
QString IDS_Curves2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Curves2"), QStringLiteral(u"All\nRed\nGreen\nBlue"),
                        language);
}

// Differs from IDS_CurvesEdit in that no curve exists yet; a window serving both cases has to pick
// its title by that state.
QString IDS_CurvesNew(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CurvesNew"), QStringLiteral(u"New Curve"), language);
}

QString IDS_CurvesEdit(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CurvesEdit"), QStringLiteral(u"Edit Curve"), language);
}

// The sixth label of the information group, placed away from the others; like them it ends in a
// colon with no space after it.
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

// The k prefix is part of the key too, so a search limited to names that begin with IDS_ misses
// this text.
QString kOptions(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.kOptions"), QStringLiteral(u"Options"), language);
}

// In lower case, so it suits a field value or the middle of a sentence. The entry "Unknown" in
// IDS_BacklightList and IDS_GamutList is separate text and does not follow a change made here.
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

// The trade mark sign lies outside ASCII, so the compiler has to read this source as UTF-8, or the
// caption comes out garbled.
QString IDS_STAT_MD(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_MD"), QStringLiteral(u"Consona™"), language);
}

QString IDS_STAT_IdentifyCtls(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_IdentifyCtls"), QStringLiteral(u"Identify Controls"),
                        language);
}

// IDS_STAT_DisplaySelection has the same English text under another key, so a new wording has to
// be entered twice if the two are to stay equal.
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

// The name of a default target goes through translation like a caption. If a translation alters
// it, a target stored under the English name can no longer be found by comparing names, so the
// three CRT variants are best left as they are.
QString IDS_DefaultTargetCRT(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetCRT"),
                        QStringLiteral(u"2.2-5800 90 - CRT default"), language);
}

// The variant without a suffix, this one and the _Small one each have a different default, so none
// can be derived from another by cutting off the ending.
QString IDS_DefaultTargetCRT_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetCRT_Medium"),
                        QStringLiteral(u"2.2-6500 - CRT default"), language);
}

// Equal to IDS_DefaultTargetLCD_Small and to STRs::IDS_DefaultTargetLaptop in English. Three keys
// with one text mean that the name cannot tell CRT, LCD and laptop apart; the caller has to
// remember the type itself.
QString IDS_DefaultTargetCRT_Small(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetCRT_Small"), QStringLiteral(u"2.2-6500"),
                        language);
}

QString IDS_DefaultTargetLCD_Small(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetLCD_Small"), QStringLiteral(u"2.2-6500"),
                        language);
}

// The last letter of the name tells the control: C for Contrast here, B for Brightness in
// IDS_SetWhiteLuminanceDefaultB. Picking the wrong one would send the user to another control.
QString IDS_SetWhiteLuminanceDefaultC(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceDefaultC"),
                        QStringLiteral(u"Before continuing, adjust the Contrast control to its Factory Default "
                                       u"level.\rWhen done, click Continue."),
                        language);
}

// Asks for the highest setting, whereas IDS_SetWhiteLuminanceDefaultC asks for the factory level.
// The two contradict each other, so a run can show only one of them for the same control.
QString IDS_SetWhiteLuminanceMaxC(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceMaxC"),
        QStringLiteral(u"Before continuing, set the display to its maximum White Luminance output by adjusting the "
                       u"Contrast control to its highest setting.\rWhen done, click Continue."),
        language);
}

// For a reading that came in but is implausible for the patch on screen, which is why it asks
// about the sensor's place; IDS_Text22 is for a reading that failed.
QString IDS_UnexpectedValue(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_UnexpectedValue"),
                        QStringLiteral(u"The measured value of the color is outside the expected range. Please be sure "
                                       u"the sensor is placed on the display, over the color patch."),
                        language);
}

// The tolerance is fixed wording: for a target of 120 cd/m^2, 10% means 108 to 132. The Update
// button is named too, so both the check behind the screen and the caption from IDS_Update have to
// agree with this text.
QString IDS_Text08(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text08"),
        QStringLiteral(u"Adjust the Brightness control until the current value is within 10% of the target "
                       u"value.\r\rClick Update to take a new reading after adjustment.\rWhen done, click Continue."),
        language);
}

// With 4% the band round a target of 120 is 115.2 to 124.8, much tighter than the 10% in
// IDS_Text08. The break is a line feed, while IDS_Text10_Medium uses carriage returns.
QString IDS_Text10(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text10"),
        QStringLiteral(u"Adjust the Contrast control until the current value is within 4% of the target value. Click "
                       u"Update to take a new reading after adjustment.\nWhen done, click Continue."),
        language);
}

// Refers to an indicator instead of a percentage, so it fits only a screen that shows one, and
// there is no tolerance in it to keep in step with the code.
QString IDS_Text10_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Text10_Medium"),
                        QStringLiteral(u"Adjust the Contrast control until the indicator is in the middle.\r\rClick "
                                       u"Update to take a new reading after adjustment.\rWhen done, click Continue."),
                        language);
}

// The factory level of Brightness, with IDS_SetWhiteLuminanceMaxB as the counterpart that asks for
// the highest setting.
QString IDS_SetWhiteLuminanceDefaultB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SetWhiteLuminanceDefaultB"),
                        QStringLiteral(u"Before continuing, adjust the Brightness control to its Factory Default "
                                       u"level.\rWhen done, click Continue."),
                        language);
}

// Gives the same 4% as IDS_Text10 but for Brightness. IDS_Text08 allows 10% for that same control,
// so the tolerance the code really applies decides which of the two may be shown.
QString IDS_Text09(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Text09"),
        QStringLiteral(u"Adjust the Brightness control until the current value is within 4% of the target "
                       u"value.\nClick Update to take a new reading after adjustment. \nWhen done, click Continue."),
        language);
}

// The Brightness form of IDS_Text10_Medium; it too needs an indicator on the screen and gives no
// figures.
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

// A plain status line with nothing to fill. IDS_BrightStable2 is the detailed form and has to be
// formatted before it is shown.
QString IDS_BrightStable(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BrightStable"),
                        QStringLiteral(u"Waiting for Brightness to stabilize"), language);
}

// No device has been picked, which the user can put right in the program; IDS_NoSensorConnected is
// about a device that is not plugged in.
QString IDS_NoSensorSelected(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NoSensorSelected"),
                        QStringLiteral(u"No sensor was selected"), language);
}

QString IDS_NoSensorConnected(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NoSensorConnected"),
                        QStringLiteral(u"No sensor is connected"), language);
}

// %1 is the place marker of QString::arg, unlike the # markers and %s slots elsewhere, and takes
// the name of the display. The quotes round it are part of the message. The wording speaks of a
// move still to come, so it belongs before the window is moved.
QString IDS_MovingToAnotherDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_MovingToAnotherDisplay"),
                        QStringLiteral(u"The application window will be moved to the display \"%1\". Please be sure "
                                       u"the display is turned on before continuing."),
                        language);
}

// #1 is the old target and #2 the new one, so 120 and 105 give "from 120 to 105". Filled the other
// way round, the message would still read well but state the reverse.
QString IDS_AdjustedBrightnessTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AdjustedBrightnessTarget"),
                        QStringLiteral(u"The calibrated brightness does not match the target, therefore the brightness "
                                       u"target is being adjusted from #1 to #2."),
                        language);
}

// Starts in lower case and has no subject, so it reads properly only after a lead-in that names
// the lighting. It leaves out the cd/m^2 advice that IDS_STRL5566 gives.
QString IDS_STRL5566_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5566_Medium"),
                        QStringLiteral(u"appropriate for prepress image editing. LCD monitors (including laptops) can "
                                       u"be used in this situation as well as CRT displays."),
                        language);
}

// Like IDS_STRL5567 but without the recommended brightness; the rest of the sentence is repeated,
// so a change to the advice has to be made in both.
QString IDS_STRL5567_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5567_Medium"),
                        QStringLiteral(u"dim but appropriate for photo image editing. LCD monitors (including laptops) "
                                       u"can be used in this situation as well as very bright CRT displays."),
                        language);
}

// Excludes CRT displays, which the two texts before it still allow. As in those, the recommended
// brightness is left to the full form, IDS_STRL5568.
QString IDS_STRL5568_Medium(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5568_Medium"),
                        QStringLiteral(u"appropriate for typical photo editing. Only LCD monitors (including laptops) "
                                       u"can be used in this situation."),
                        language);
}

// IDS_DefaultTargetPROJECTOR at the end of the file forwards to this one; this is the form to call
// when the caller has a particular language in mind.
QString IDS_DefaultTargetPROJECTOR_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefaultTargetPROJECTOR_Tq"), QStringLiteral(u"2.2"),
                        language);
}

QString IDS_RaskSensorRequired(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RaskSensorRequired"),
                        QStringLiteral(u"A Rask sensor is required to use this application"), language);
}

// The word on its own; IDS_On_Recommended contains it as fixed text, so a changed translation here
// leaves that choice as it was.
QString IDS_TEXT_Recommended(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_Recommended"), QStringLiteral(u"Recommended"),
                        language);
}

// The Brightness counterpart of IDS_SetWhiteLuminanceMaxC. It tells the user to go to the highest
// setting, so a later step has to bring the level back down to the target.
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

// The numbering starts at zero: %0 is the current luminance, %1 the rate of change, %2 the total
// change and %3 the seconds it took. With 118, 0.3, 1.1 and 20 the last line reads "Total Change =
// 1.1 cd/m2 in 20 seconds." Carriage returns part the three lines.
QString IDS_BrightStable2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BrightStable2"),
                        QStringLiteral(u"Waiting for Brightness to stabilize (%0 cd/m2)\rRate Of Change = %1 "
                                       u"cd/m2.\rTotal Change = %2 cd/m2 in %3 seconds."),
                        language);
}

QString IDS_CalibrateAnother(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CalibrateAnother"),
                        QStringLiteral(u"Calibrate Another Display"), language);
}

QString IDS_Calibration_Reminder(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Calibration_Reminder"),
                        QStringLiteral(u"Calibration Reminder"), language);
}

// Ends in a space because the name of the wanted white point is meant to follow; without one the
// sentence stays open. A language that puts the object first cannot move it, as there is no
// marker.
QString IDS_CLR_AdjustWhitepoint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CLR_AdjustWhitepoint"),
                        QStringLiteral(u"On your display adjust to the desired white point "), language);
}

QString IDS_CustomLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_CustomLuminance"), QStringLiteral(u"Custom Luminance"),
                        language);
}

// Deals with Contrast only, while IDS_Display_Ctls_Desc1 asks about the monitor settings as a
// whole.
QString IDS_Display_Ctls_Desc2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Display_Ctls_Desc2"),
                        QStringLiteral(u"Reset Contrast to default settings"), language);
}

// Leaves the level to the user's comfort and gives no figure, so it does not suit a run that
// checks Brightness against a target.
QString IDS_Display_Ctls_Desc4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Display_Ctls_Desc4"),
                        QStringLiteral(u"Adjust the Brightness to the level at which you are comfortable"), language);
}

// The name does not show it, but the caption is about black luminance, so look here when changing
// the wording of that step.
QString IDS_GeekLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GeekLuminance"),
                        QStringLiteral(u"Adjust Black Luminance"), language);
}

QString IDS_InfoWind_2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_InfoWind_2"), QStringLiteral(u"Brightness (Candelas):"),
                        language);
}

QString IDS_Iterative(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Iterative"), QStringLiteral(u"Iterative"), language);
}

// The user sees "Brightness" where the function names say Luminance; this holds for the medium and
// minimum texts and for IDS_OutputLuminance as well, so a search for the visible word misses the
// names.
QString IDS_MeasuringMaximumLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_MeasuringMaximumLuminance"),
                        QStringLiteral(u"Measuring Maximum Brightness."), language);
}

QString IDS_MeasuringMediumLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_MeasuringMediumLuminance"),
                        QStringLiteral(u"Measuring Medium Brightness."), language);
}

QString IDS_MeasuringMinimumLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_MeasuringMinimumLuminance"),
                        QStringLiteral(u"Measuring Minimum Brightness."), language);
}

QString IDS_NextAction(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_NextAction"), QStringLiteral(u"Next Action"), language);
}

// A whole caption and not IDS_On with a suffix, which lets a translation place or inflect the
// second word freely. Code that compares the choice with IDS_On will not match it.
QString IDS_On_Recommended(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_On_Recommended"), QStringLiteral(u"On - Recommended"),
                        language);
}

QString IDS_OutputLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_OutputLuminance"), QStringLiteral(u"Output Brightness"),
                        language);
}

QString IDS_PlugIn_Pelwin(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PlugIn_Pelwin"), QStringLiteral(u"Vireo Connection"),
                        language);
}

QString IDS_PlugIn_Pelwin_Desc(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PlugIn_Pelwin_Desc"),
                        QStringLiteral(u"Plug the Vireo into a computer USB port, not into a hub or keyboard"),
                        language);
}

// The apostrophe is the typographic one, so a search for "display's" with the straight sign does
// not find this text, and the source has to be read as UTF-8.
QString IDS_PreviewDisplayUncalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PreviewDisplayUncalibrated"),
                        QStringLiteral(u"Preview your display’s uncalibrated state"), language);
}

QString IDS_Print(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Print"), QStringLiteral(u"Print Report"), language);
}

QString IDS_ProfileOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileOnly"), QStringLiteral(u"Profile Only"), language);
}

// IDS_STAT_Save has the same word under its own key; this one can therefore change without
// touching the other.
QString IDS_ProfileSave(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ProfileSave"), QStringLiteral(u"Save"), language);
}

// The plain form of the status, for use when there is no pass or point to report;
// IDS_RefiningCalibration2 adds those details.
QString IDS_RefiningCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RefiningCalibration"),
                        QStringLiteral(u"Refining Calibration"), language);
}

// Seven markers with a percent sign on both sides, %1% to %7%. The closing sign has to be replaced
// along with the number: QString::arg would take only %1 and leave a stray percent sign after each
// value. Pass and point come first, %4% and %5% are the old pair, and %6% and %7% the new one.
QString IDS_RefiningCalibration2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RefiningCalibration2"),
                        QStringLiteral(u"Refining Calibration - Pass %1% Point %2%  (%3%)\rold=%4%,%5% \rnew=%6%,%7%"),
                        language);
}

// %x and %y are named markers for the chromaticity pair and not printf conversions, where %x would
// print an integer in hexadecimal. With 0.313 and 0.329 the text ends in "(0.313,0.329)" once both
// are replaced by name.
QString IDS_RefiningWhitePoint(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RefiningWhitePoint"),
                        QStringLiteral(u"Refining White Point (%x,%y)"), language);
}

// Case matters: %y is the chromaticity value and %Y the luminance. A replacement of %y that
// ignores case would overwrite %Y too and show the same figure twice.
QString IDS_RefiningWhitePointWhiteLuminance(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RefiningWhitePointWhiteLuminance"),
                        QStringLiteral(u"Refining White Point and Brightness (%x,%y,%Y)"), language);
}

// IDS_STAT_SelectWorkflow has the same words for another place. If only one of them is translated,
// the two places show different languages.
QString IDS_SelectInterface_1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_1"), QStringLiteral(u"Select Workflow"),
                        language);
}

// From here to IDS_SelectInterface_8 the texts go in pairs, an odd number for the title of a
// workflow and the next even one for its description. A new workflow needs both.
QString IDS_SelectInterface_3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_3"),
                        QStringLiteral(u"Step-by-step Assistant"), language);
}

QString IDS_SelectInterface_4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_4"),
                        QStringLiteral(u"Software assistant walks you through each step of the calibration process"),
                        language);
}

// IDS_Shortcut_ExpertConsole has the same default under another key; renaming the mode means
// changing both, or the chooser and the shortcut will disagree.
QString IDS_SelectInterface_5(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_5"), QStringLiteral(u"Expert Console"),
                        language);
}

QString IDS_SelectInterface_6(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_6"),
                        QStringLiteral(u"Provides all controls on a single screen"), language);
}

QString IDS_SelectInterface_7(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_7"), QStringLiteral(u"Halcyra Match"),
                        language);
}

QString IDS_SelectInterface_8(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_SelectInterface_8"),
                        QStringLiteral(u"Match all of your studio displays as closely as possible"), language);
}

// The shortcut says "Calibration Assistant" where IDS_SelectInterface_3 says "Step-by-step
// Assistant", so code cannot match a shortcut to a workflow by its caption.
QString IDS_Shortcut_CalibrationAssistant(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Shortcut_CalibrationAssistant"),
                        QStringLiteral(u"Calibration Assistant"), language);
}

QString IDS_Shortcut_CalibrationConsona(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Shortcut_CalibrationConsona"), QStringLiteral(u"Consona"),
                        language);
}

QString IDS_Shortcut_ExpertConsole(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Shortcut_ExpertConsole"),
                        QStringLiteral(u"Expert Console"), language);
}

QString IDS_Shortcut_VireoProof(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Shortcut_VireoProof"), QStringLiteral(u"VireoProof"),
                        language);
}

QString IDS_Shortcuts(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Shortcuts"), QStringLiteral(u"Shortcuts:"), language);
}

QString IDS_STAT_Adjust_Settings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_Adjust_Settings"),
                        QStringLiteral(u"Adjust Settings"), language);
}

// Ends in a carriage return that is part of the text. QString::trimmed removes it, which a
// single-line field or a comparison needs; IDS_STAT_Adjust_Settings has no such ending.
QString IDS_STAT_Choose_Settings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_Choose_Settings"),
                        QStringLiteral(u"Choose Settings\r"), language);
}

// In English this cannot be told from IDS_STAT_DisplayType, so a step has to be recognised by its
// identifier and not by the caption it shows.
QString IDS_STAT_DisplaySelection(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_DisplaySelection"), QStringLiteral(u"Display Type"),
                        language);
}

QString IDS_STAT_MD_Settings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_MD_Settings"), QStringLiteral(u"Consona - Settings"),
                        language);
}

QString IDS_STAT_Overview(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_Overview"), QStringLiteral(u"Overview"), language);
}

QString IDS_STAT_Save(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_Save"), QStringLiteral(u"Save"), language);
}

QString IDS_STAT_SelectWorkflow(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_SelectWorkflow"), QStringLiteral(u"Select Workflow"),
                        language);
}

QString IDS_STAT_ViewCalibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_ViewCalibration"),
                        QStringLiteral(u"View Calibration"), language);
}

// The five level names rise from here to IDS_STRL5559, and the number is the only sign of rank:
// counted from zero, level 2 is IDS_STRL5557, "Medium". A translation must keep the steps
// distinct.
QString IDS_STRL5555(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5555"), QStringLiteral(u"Very Low"), language);
}

QString IDS_STRL5556(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5556"), QStringLiteral(u"Moderately Low"), language);
}

QString IDS_STRL5557(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5557"), QStringLiteral(u"Medium"), language);
}

QString IDS_STRL5558(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5558"), QStringLiteral(u"High"), language);
}

QString IDS_STRL5559(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STRL5559"), QStringLiteral(u"Very High"), language);
}

// Recommends 85-100 cd/m^2. The sentence has no subject and starts in lower case, so it needs a
// lead-in. Its figures are fixed words, and any target value offered next to it has to be kept in
// step by hand.
QString IDS_STRL5566(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_STRL5566"),
        QStringLiteral(
            u"appropriate for prepress image editing. Calibrate the display to a Brightness of 85-100 cd/m^2. LCD "
            u"monitors (including laptops) can be used in this situation as well as CRT displays."),
        language);
}

// Recommends 120-150 cd/m^2. This does not join up with the 85-100 of IDS_STRL5566, so a target of
// 110 is covered by neither text.
QString IDS_STRL5567(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_STRL5567"),
        QStringLiteral(
            u"dim but appropriate for photo image editing. Calibrate the display to a Brightness of 120-150 cd/m^2. "
            u"LCD monitors (including laptops) can be used in this situation as well as very bright CRT displays."),
        language);
}

// Recommends 175-200 cd/m^2 and is the first of these three texts to rule out CRT displays, so the
// display type limits where the advice applies.
QString IDS_STRL5568(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_STRL5568"),
        QStringLiteral(u"appropriate for typical photo editing. Calibrate the Display to a Brightness of 175-200 "
                       u"cd/m^2. Only LCD monitors (including laptops) can be used in this situation."),
        language);
}

// Gives no figure and advises the maximum the display can reach, so a caller cannot take a target
// value from it as it could from the ranges in the other texts.
QString IDS_STRL5570(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_STRL5570"),
        QStringLiteral(u"not recommended. If you must work in these conditions use a monitor hood, umbrella or "
                       u"photographer's cloak and calibrate the display to the maximum Brightness it can produce."),
        language);
}

// Speaks of both creating and saving, so it belongs after the file has been written;
// IDS_ErrTargetWrite is the message if that fails.
QString IDS_Target_Created_Saved(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Target_Created_Saved"),
                        QStringLiteral(u"Your target has been created and saved"), language);
}

QString IDS_TEXT_AssistsInChoosing(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_AssistsInChoosing"),
                        QStringLiteral(u"Assists in choosing appropriate screen brightness and room lighting"),
                        language);
}

QString IDS_TEXT_CHOOSE_AdvancedCalibrationSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CHOOSE_AdvancedCalibrationSettings"),
                        QStringLiteral(u"Choose advanced calibration options"), language);
}

QString IDS_TEXT_CHOOSE_TARGET_VALUE(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CHOOSE_TARGET_VALUE"),
                        QStringLiteral(u"Choose your target values"), language);
}

QString IDS_TEXT_ChooseCustomTarget(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_ChooseCustomTarget"),
                        QStringLiteral(u"Choose Custom Target:"), language);
}

QString IDS_TEXT_ChooseDisplaysToGraph(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_ChooseDisplaysToGraph"),
                        QStringLiteral(u"Choose profiles to graph:"), language);
}

QString IDS_TEXT_CompareTo(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CompareTo"), QStringLiteral(u"Compare to:"),
                        language);
}

QString IDS_TEXT_CompareYourDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CompareYourDisplay"),
                        QStringLiteral(u"Compare your display to other displays or standards"), language);
}

QString IDS_TEXT_CurrentTargetSettings(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_CurrentTargetSettings"),
                        QStringLiteral(u"Current Target Settings:"), language);
}

QString IDS_TEXT_EXPERT_CONSOLE_SUBHEADING(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_EXPERT_CONSOLE_SUBHEADING"),
                        QStringLiteral(u"For simultaneous control of all calibration settings"), language);
}

QString IDS_TEXT_FULL_CALIBRATION(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_FULL_CALIBRATION"),
                        QStringLiteral(u"Full Calibration of Your Display"), language);
}

// The text says that the correction works at the video card level, so it describes a loaded
// correction curve and not the profile alone.
QString IDS_TEXT_NeutralizesScreens(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_NeutralizesScreens"),
                        QStringLiteral(u"Neutralizes screens at the video card level."), language);
}

// Stands for "nothing chosen" in a comparison. Because the word changes with the language, the
// empty choice has to be recognised by index or data and not by this text.
QString IDS_TEXT_NoOtherProfile(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_NoOtherProfile"),
                        QStringLiteral(u"No Other Profile"), language);
}

QString IDS_TEXT_ProfileOverview(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_ProfileOverview"),
                        QStringLiteral(u"Profile Overview"), language);
}

// Ends in a space and a carriage return, both part of the result; trim them where the text is
// shown on a single line or measured for layout.
QString IDS_TEXT_RECOMMENDED_TARGET_SETTINGS(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_RECOMMENDED_TARGET_SETTINGS"),
                        QStringLiteral(u"The recommended Target Settings are preferred for your display type \r"),
                        language);
}

// The trailing carriage return is part of the text, as in IDS_STAT_Choose_Settings, while the
// similar IDS_TEXT_SelectDisplay has none.
QString IDS_TEXT_SELECT_MONITOR(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_SELECT_MONITOR"),
                        QStringLiteral(u"Choose the display to calibrate\r"), language);
}

QString IDS_TEXT_SelectDisplay(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_SelectDisplay"), QStringLiteral(u"Select Display"),
                        language);
}

QString IDS_TEXT_SelectInterface(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_SelectInterface"),
                        QStringLiteral(u"Choose either Assistant or Halcyra or Expert calibration mode"), language);
}

// The advice is limited to DLP projectors, which the name does not say, so it would be wrong
// beside the same setting for other displays.
QString IDS_TEXT_ThisSettingIsNotRecommended(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_ThisSettingIsNotRecommended"),
                        QStringLiteral(u"Not recommended for DLP projector calibration"), language);
}

QString IDS_TEXT_View_Display_Gamut(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_TEXT_View_Display_Gamut"),
                        QStringLiteral(u"View your current display's gamut"), language);
}

QString IDS_ViewInfo(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ViewInfo"), QStringLiteral(u"View Info"), language);
}

// A question for the user to confirm; the half hour is only stated and not timed here. The
// trailing carriage return is returned with it.
QString IDS_Warm_Up_Desc(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Warm_Up_Desc"),
                        QStringLiteral(u"Have you allowed your display to warm up for a half hour?\r"), language);
}

QString IDS_AlreadyRunning(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AlreadyRunning"),
                        QStringLiteral(u"The application is already running in another window"), language);
}

QString IDS_AnimationStyleDialog(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AnimationStyleDialog"),
                        QStringLiteral(u"Dialog Animations:"), language);
}

QString IDS_AnimationStyleWindows(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_AnimationStyleWindows"),
                        QStringLiteral(u"Window Animations:"), language);
}

// Four paragraphs parted by two line feeds, in the order of the entries in IDS_BacklightListX and
// each opening with the name of its entry. Renaming, adding or moving an entry in that list means
// doing the same here. The dashes after the names are not ASCII, so the source has to be read as
// UTF-8.
QString IDS_Backlight_Explanation(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Backlight_Explanation"),
        QStringLiteral(
            u"Wide LED – Select this if your monitor has a wide gamut (color space) LED backlight. Typical monitors of "
            u"this class are professional photo and video editing displays covering most of the Adobe RGB or P3 color "
            u"space, and high-end graphics monitors for color-critical work.\n\nStandard LED – Select this if your "
            u"monitor has a standard gamut LED backlight. This is the most common backlight technology in modern "
            u"displays. Typical displays of this class are most current office and home monitors, all-in-one systems, "
            u"and most notebooks.\n\nGeneral – Select this if your monitor has a fluorescent (CCFL) backlight, or if "
            u"you are not sure which type of backlight your monitor has. Typical displays of this class are older LCD "
            u"monitors and notebooks built before LED backlights became common.\n\nGB LED – Select this if your "
            u"monitor has a green/blue LED backlight. This backlight has a wide gamut capability. Typical monitors of "
            u"this class are the wide gamut photo editing models and the wide gamut graphics models built with "
            u"green/blue LEDs."),
        language);
}

// The words "click here" are not marked off in the text, so a link has to cover the whole
// sentence; finding those words by search would fail in a translation.
QString IDS_Backlight_Further_Info(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Backlight_Further_Info"),
                        QStringLiteral(u"For further information, please click here."), language);
}

// Five entries parted by carriage returns. Index 0 is a prompt and not a choice, so the caller has
// to refuse it; the real types are 1 Unknown, 2 Fluorescent (CCFL), 3 White LED and 4 RGB LED.
QString IDS_BacklightList(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BacklightList"),
                        QStringLiteral(u"Please Select Backlight\rUnknown\rFluorescent (CCFL)\rWhite LED\rRGB LED"),
                        language);
}

// Four entries parted by line feeds, with no prompt in front, so index 0 is already a real choice,
// Wide LED. Both the separator and the meaning of an index differ from IDS_BacklightList, and a
// stored index from one list must not be used with the other.
QString IDS_BacklightListX(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BacklightListX"),
                        QStringLiteral(u"Wide LED\nStandard LED\nGeneral\nGB LED"), language);
}

// A label with a colon for placing beside a list; it suits IDS_BacklightListX, which has no prompt
// entry, while IDS_BacklightList brings its own as entry 0.
QString IDS_BacklightPrompt(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_BacklightPrompt"),
                        QStringLiteral(u"Please Select Backlight:"), language);
}

// Tells the user that the boxes appear on the first run only, so the code that shows them has to
// remember that a first run has taken place for this to be true.
QString IDS_Check_All_Continue(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Check_All_Continue"),
        QStringLiteral(
            u"Check all boxes before continuing. Checkboxes will only appear the first time the software is run."),
        language);
}

QString IDS_Choose_Display_Type(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Choose_Display_Type"),
                        QStringLiteral(u"Choose the type of display you are calibrating"), language);
}

// Refers to the Next button by name, so this text and the button's caption have to agree in each
// language.
QString IDS_Click_Next_Calibrate(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Click_Next_Calibrate"),
                        QStringLiteral(u"Once you click the Next button the Calibration process will begin."),
                        language);
}

QString IDS_Congratulations(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Congratulations"), QStringLiteral(u"Congratulations"),
                        language);
}

QString IDS_ConsonaTargetName(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ConsonaTargetName"), QStringLiteral(u"ConsonaTarget"),
                        language);
}

QString IDS_DefMonitor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefMonitor"), QStringLiteral(u"Default Monitor"),
                        language);
}

QString IDS_Display_Ctls(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Display_Ctls"), QStringLiteral(u"Display Controls"),
                        language);
}

// First of four numbered hints about the display's own controls: after this come Contrast, Color
// Temperature and Brightness. Numbers 2 and 4 are defined further up, so the file order is not the
// numbered order.
QString IDS_Display_Ctls_Desc1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Display_Ctls_Desc1"),
                        QStringLiteral(u"Have you reset your monitor settings?"), language);
}

// The 6500K is fixed wording, so it does not follow a different white point chosen as target.
QString IDS_Display_Ctls_Desc3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Display_Ctls_Desc3"),
                        QStringLiteral(u"Set the Color Temperature control to 6500K or equivalent"), language);
}

// Four entries parted by carriage returns, where index 0 is the prompt, 1 Unknown, 2 Normal Gamut
// and 3 Wide Gamut. The caller has to treat both 0 and 1 as "gamut not known", but only 0 as
// "nothing chosen yet".
QString IDS_GamutList(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GamutList"),
                        QStringLiteral(u"Please Select Gamut\rUnknown\rNormal Gamut\rWide Gamut"), language);
}

// In English this is the beginning of IDS_GenPnPMonitor, so a prefix test with it also matches the
// longer name; an equality test does not.
QString IDS_GenPnPEnglish(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GenPnPEnglish"), QStringLiteral(u"Generic PnP"),
                        language);
}

QString IDS_GenPnPMonitor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GenPnPMonitor"), QStringLiteral(u"Generic PnP Monitor"),
                        language);
}

QString IDS_Higher(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Higher"), QStringLiteral(u"Higher"), language);
}

QString IDS_INF_Welcomea(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_INF_Welcomea"),
                        QStringLiteral(u"This wizard will guide you through the calibration process"), language);
}

QString IDS_LCD_Native(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_LCD_Native"), QStringLiteral(u"LCD Native"), language);
}

QString IDS_Learn_Display_Calibration(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Learn_Display_Calibration"),
                        QStringLiteral(u"Learn About Display Calibration"), language);
}

QString IDS_Lighting_Conditions(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Lighting_Conditions"),
                        QStringLiteral(u"Lighting Conditions"), language);
}

QString IDS_Lighting_Conditions_Desc(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Lighting_Conditions_Desc"),
        QStringLiteral(u"Have you checked that no intense light is falling directly on your display screen?"),
        language);
}

// While this line shows, the matching hint is IDS_Switch_UnCalibrated, since the button leads to
// the other view. Pairing it with IDS_Switch_Calibrated would offer the view the user already
// sees.
QString IDS_Looking_At_Calibrated_View(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Looking_At_Calibrated_View"),
                        QStringLiteral(u"You are looking at the Calibrated view"), language);
}

QString IDS_Looking_At_UnCalibrated_View(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Looking_At_UnCalibrated_View"),
                        QStringLiteral(u"You are looking at the Uncalibrated view"), language);
}

QString IDS_Lower(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Lower"), QStringLiteral(u"Lower"), language);
}

QString IDS_MakeSelection(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_MakeSelection"), QStringLiteral(u"Please Make Selection"),
                        language);
}

QString IDS_ManufDialog(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ManufDialog"), QStringLiteral(u"Manufacturer"), language);
}

// Prompt for a maker that is missing from the offered list; what the user types then is free text
// and not one of the known names.
QString IDS_ManufOther(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_ManufOther"),
                        QStringLiteral(u"Enter other display Manufacturer"), language);
}

QString IDS_Maximum(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Maximum"), QStringLiteral(u"Maximum"), language);
}

QString IDS_Measuring_Completed(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Measuring_Completed"),
                        QStringLiteral(u"Measuring Completed"), language);
}

QString IDS_Netbook_Controls(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Netbook_Controls"),
                        QStringLiteral(u"Tablet/Netbook Controls"), language);
}

QString IDS_Netbook_Controls_Option(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Netbook_Controls_Option"),
                        QStringLiteral(u"Show Netbook Controls"), language);
}

QString IDS_Other(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Other"), QStringLiteral(u"Other"), language);
}

// Only {P} is the marker; the percent sign after it is literal and stays. With 98 the text reads
// "98% of AdobeRGB". A value that already ends in a percent sign would show two.
QString IDS_PercentAdobeRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PercentAdobeRGB"), QStringLiteral(u"{P}% of AdobeRGB"),
                        language);
}

QString IDS_PercentNTSC(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PercentNTSC"), QStringLiteral(u"{P}% of NTSC"), language);
}

QString IDS_PercentP3(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PercentP3"), QStringLiteral(u"{P}% of P3"), language);
}

// The name writes SRGB in capitals while the text has the usual sRGB, so the key has to be copied
// as it stands and not built from the colour-space name in STRs::IDS_sRGB.
QString IDS_PercentSRGB(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PercentSRGB"), QStringLiteral(u"{P}% of sRGB"), language);
}

QString IDS_Place_Sensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Place_Sensor"),
                        QStringLiteral(u"Place the Vireo on the display as shown"), language);
}

QString IDS_Place_Sensor_Here(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Place_Sensor_Here"), QStringLiteral(u"Place Vireo here"),
                        language);
}

QString IDS_Place_The_Sensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Place_The_Sensor"), QStringLiteral(u"Place the Sensor"),
                        language);
}

QString IDS_PnPMonitor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PnPMonitor"), QStringLiteral(u"Plug and Play Monitor"),
                        language);
}

// For a display set as wide gamut whose measurements look normal. #1 stands in brackets on the
// last line and takes the caller's detail. The text ends in a question, so it needs an answer
// before the calibration goes on.
QString IDS_PossiblyNormalGamut(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_PossiblyNormalGamut"),
        QStringLiteral(
            u"In your Display Type settings you indicated that this is a wide-gamut monitor. From the measurements, it "
            u"appears to be a normal-gamut monitor. If you want to change your setting, select Display Type from the "
            u"Shortcuts menu.\r\rDo you want to continue this calibration?\r\r(#1)"),
        language);
}

// The opposite case of IDS_PossiblyNormalGamut: the setting says normal and the measurements say
// wide. The two differ only in which word comes first, so it is easy to swap them by mistake.
QString IDS_PossiblyWideGamut(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_PossiblyWideGamut"),
        QStringLiteral(
            u"In your Display Type settings you indicated that this is a normal-gamut monitor. From the measurements, "
            u"it appears to be a wide-gamut monitor. If you want to change your setting, select Display Type from the "
            u"Shortcuts menu.\r\rDo you want to continue this calibration?\r\r(#1)"),
        language);
}

QString IDS_Preview_Display(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Preview_Display"),
                        QStringLiteral(u"Preview your new display profile"), language);
}

QString IDS_Process_Complete(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Process_Complete"), QStringLiteral(u"Process Complete"),
                        language);
}

// #1 is the profile's name and #2 the place it was saved to. The brackets round #1 are part of the
// text, and a translation may put the markers in any order as long as both stay.
QString IDS_Profile_Created_FullPath(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Profile_Created_FullPath"),
                        QStringLiteral(u"Your profile (#1) has been saved to #2"), language);
}

// Claims that the system already uses the profile, so it is right only after the profile has been
// made the default. IDS_Profiles_Created_Saved claims no more than creation and saving.
QString IDS_Profile_Created_In_Use(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_Profile_Created_In_Use"),
        QStringLiteral(u"Your new profile has been created and your system will automatically use this new profile."),
        language);
}

QString IDS_Profiles_Created_Saved(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Profiles_Created_Saved"),
                        QStringLiteral(u"Your profile has been created and saved"), language);
}

QString IDS_Purple(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Purple"), QStringLiteral(u"Purple"), language);
}

// Names the Finish button, so the last page has to offer one whose caption matches in each
// language.
QString IDS_Remove_Sensor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Remove_Sensor"),
                        QStringLiteral(u"Please remove your Vireo and click Finish"), language);
}

QString IDS_RoomLightSwitching_Automatic(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_RoomLightSwitching_Automatic"),
                        QStringLiteral(u"Room Light Switching - Automatic"), language);
}

QString IDS_Sorvan_ContinuousMeasurements(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Sorvan_ContinuousMeasurements"),
                        QStringLiteral(u"Measure continuously during pre-calibration adjustments."), language);
}

QString IDS_STAT_MakeModel(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_STAT_MakeModel"), QStringLiteral(u"Make and Model"),
                        language);
}

// The hint that goes with IDS_Looking_At_UnCalibrated_View; the state shown and the state offered
// are always opposites.
QString IDS_Switch_Calibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Switch_Calibrated"),
                        QStringLiteral(u"Click the Switch button for the Calibrated view"), language);
}

QString IDS_Switch_UnCalibrated(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Switch_UnCalibrated"),
                        QStringLiteral(u"Click the Switch button for the Uncalibrated view"), language);
}

// The result is a web address and not a caption. Because it is looked up like the rest, a
// translation can lead to a page in its own language, but it has to be a complete address that can
// be opened.
QString IDS_URL_VideoHelpTqVantor(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_URL_VideoHelpTqVantor"),
                        QStringLiteral(u"https://www.corvane.example/learnabouttamsinvantor"), language);
}

// The window title is stored once per state instead of joining a name and a state, so a change of
// view has to set the other title, IDS_VireoProof_UnCalibrated_View, as a whole.
QString IDS_VireoProof_Calibrated_View(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoProof_Calibrated_View"),
                        QStringLiteral(u"VireoProof - Calibrated View"), language);
}

QString IDS_VireoProof_DarkMode(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoProof_DarkMode"),
                        QStringLiteral(u"VireoProof Dark Mode"), language);
}

QString IDS_VireoProof_UnCalibrated_View(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoProof_UnCalibrated_View"),
                        QStringLiteral(u"VireoProof - Uncalibrated View"), language);
}

QString IDS_VireoTune(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoTune"), QStringLiteral(u"VireoTune"), language);
}

// Belongs to the adjustment tool; the proofing tool has its own pair of titles, so both pairs have
// to be edited when the words for the two views change.
QString IDS_VireoTune_Calibrated_View(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoTune_Calibrated_View"),
                        QStringLiteral(u"VireoTune - Calibrated View"), language);
}

QString IDS_VireoTune_UnCalibrated_View(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoTune_UnCalibrated_View"),
                        QStringLiteral(u"VireoTune - Uncalibrated View"), language);
}

QString IDS_VireoTuneAdjustments(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoTuneAdjustments"),
                        QStringLiteral(u"VireoTune Adjustments"), language);
}

QString IDS_VireoTuneAdjustmentsSaved(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoTuneAdjustmentsSaved"),
                        QStringLiteral(u"Adjustments Saved"), language);
}

// Tells the user that changes will not be saved, so the code that shows it has to skip the save as
// well for the statement to be true.
QString IDS_VireoTuneNotOurProfile(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_Strings.IDS_VireoTuneNotOurProfile"),
        QStringLiteral(u"The current monitor profile was not created by Corvane. Changes will not be saved."),
        language);
}

// Ends in a question and says that the step cannot be undone, so the reset must wait for the
// answer and a refusal must leave the adjustments untouched.
QString IDS_VireoTuneReset(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_VireoTuneReset"),
                        QStringLiteral(u"You have chosen to turn off VireoTune Adjustments. This will reset VireoTune "
                                       u"and cannot be undone. Do you wish to continue?"),
                        language);
}

QString IDS_Warm_Up(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Warm_Up"), QStringLiteral(u"Warm Up"), language);
}

// The general name covers a single case, a missing manufacturer or model; other warnings need a
// text of their own.
QString IDS_Warning(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_Warning"),
                        QStringLiteral(u"Please be sure you have specified both Manufacturer and Model"), language);
}

// The last function here that accepts a language; callers of those below cannot ask for a
// particular one.
QString MenuItem_LaunchUtility(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_Strings.MenuItem_LaunchUtility"),
                        QStringLiteral(u"Launch VireoUtility"), language);
}

// No language can be chosen here: an empty QString is passed on instead, and the wording and key
// belong to the function called. To change the text, edit it in Tolva3_10_StringsCHANGED.
QString IDS_Native() { return Tolva3_10_StringsCHANGED::IDS_Native_Tq(QString()); }

QString IDS_UncorrectedColor() { return Tolva3_10_StringsCHANGED::IDS_UncorrectedColor_Tq(QString()); }

// Returns the text of IDS_TEXT_Adjust, so it has no key of its own and shares its wording with the
// other callers of that function.
QString IDS_TEXT_LCD_BrightnessTarget() { return Tolva3_10_StringsCHANGED::IDS_TEXT_Adjust(QString()); }

// Stays within this namespace and yields the plain technology name, "CRT" in English, where the
// LCD counterpart above goes to Tolva3_10_StringsCHANGED.
QString IDS_TEXT_CRT_BrightnessTarget() { return IDS_TEXT_CRT(QString()); }

QString IDS_Expert_AmbientLevel() { return Tolva3_10_StringsCHANGED::IDS_Expert_AmbientLevel_Tq(QString()); }

QString IDS_STAT_AmbientAnalysis() { return Tolva3_10_StringsCHANGED::IDS_STAT_AmbientAnalysis_Tq(QString()); }

// Fills the number between IDS_STRL5568 and IDS_STRL5570, but its wording is kept in
// Tolva3_10_StringsCHANGED. Code that handles these lighting texts as one series has to call this
// one without a language.
QString IDS_STRL5569() { return Tolva3_10_StringsCHANGED::IDS_STRL5569_Tq(QString()); }

QString IDS_TEXT_AmbientLightCompensation() {
    return Tolva3_10_StringsCHANGED::IDS_TEXT_AmbientLightCompensation_Tq(QString());
}

QString IDS_Measure_Ambient() { return Tolva3_10_StringsCHANGED::IDS_Measure_Ambient_Tq(QString()); }

// Forwards to the function in this namespace, so it gives "2.2" in English, and a translation
// stored under the key ending in _Tq applies to both.
QString IDS_DefaultTargetPROJECTOR() { return IDS_DefaultTargetPROJECTOR_Tq(QString()); }

// Unlike the projector name above, the LCD name comes from Tolva3_10_StringsCHANGED, so the
// default target names cannot all be changed in one file.
QString IDS_DefaultTargetLCD() { return Tolva3_10_StringsCHANGED::IDS_DefaultTargetLCD_Tq(QString()); }

} // namespace Tolva3_10_Strings
