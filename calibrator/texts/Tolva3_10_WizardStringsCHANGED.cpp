/*
 * Supplies wizard and soft-proof texts by handing a key, an English default and the caller's
 * language to l10n::Lookup and returning its result unchanged. Each key is the namespace, a dot
 * and the function's own name, written out by hand, so the compiler does not notice when the two
 * drift apart. The functions ending in _Tq also serve the forwarders of Tolva3_10_WizardStrings,
 * so a change to one of them shows under both names. Nothing is cached here: each call looks the
 * text up again, and no function depends on another.
 */
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"

#include "platform/l10n/Localization.h"

namespace Tolva3_10_WizardStringsCHANGED {

QString IDS_CAL_PlaceSensor1(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_CAL_PlaceSensor1"),
        QStringLiteral(
            u"Please stay at your computer after you click the next button on this screen. \u00A0The application will "
            u"take a few measurements and then wait for you to adjust the Brightness control.\r\rAfter the brightness "
            u"is dialed in the application will continue with the calibration."),
        language);
}

// The key keeps the _Tq ending, although the forwarder that returns this text is named without it.
// The text ends in a question, so the window showing it has to offer a way to answer yes or no.
QString IDS_TGT_AdvancedCalibrationSettings_1_Tq(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AdvancedCalibrationSettings_1_Tq"),
        QStringLiteral(
            u"Better Gray Balance is selected. This process may improve the overall calibration for your display but "
            u"will increase the time it takes to complete the calibration. Do you wish to use Better Gray Balance?"),
        language);
}

// Key and default are both QString values, so swapping them would still compile; keep the order
// key, default, language.
QString IDS_TGT_AmbientAnalysis4_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientAnalysis4_Tq"),
                        QStringLiteral(u"View the results of your room light reading"), language);
}

// This is the start of a sentence, with no placeholder and no trailing space. A caller that
// appends a result has to add the space itself, or the words run together.
QString IDS_TGT_AmbientAnalysis7_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientAnalysis7_Tq"),
                        QStringLiteral(u"Room light is"), language);
}

QString IDS_TGT_AmbientAnalysis_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientAnalysis_Tq"),
                        QStringLiteral(u"Room Light Analysis"), language);
}

QString IDS_TGT_AmbientLight_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientLight_Tq"),
                        QStringLiteral(u"Room Light"), language);
}

// Without the _Tq ending there is no forwarder for this text, so callers reach it through this
// namespace, unlike its neighbours IDS_TGT_AmbientMeasurement_Tq and
// IDS_TGT_AmbientMeasurement3_Tq.
QString IDS_TGT_AmbientMeasurement1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientMeasurement1"),
                        QStringLiteral(u"Place the Vireo on the desk as shown below"), language);
}

// The text promises that Next starts the reading, so it has to be reworded if the button's name or
// action changes.
QString IDS_TGT_AmbientMeasurement3_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientMeasurement3_Tq"),
                        QStringLiteral(u"Once you click the Next button a room light measurement will be taken."),
                        language);
}

QString IDS_TGT_AmbientMeasurement_Tq(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_AmbientMeasurement_Tq"),
                        QStringLiteral(u"Measuring Room Light"), language);
}

// The caller chooses between the Desktop, Laptop and Projector variants; nothing here checks the
// display type. Each variant is a whole sentence, which lets a translation adapt the grammar
// around the device's name.
QString IDS_TGT_IdentifyControls_Desktop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_IdentifyControls_Desktop"),
                        QStringLiteral(u"Indicate which controls your desktop display offers"), language);
}

QString IDS_TGT_IdentifyControls_Laptop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_IdentifyControls_Laptop"),
                        QStringLiteral(u"Indicate which controls your laptop offers"), language);
}

QString IDS_TGT_IdentifyControls_Projector(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_IdentifyControls_Projector"),
                        QStringLiteral(u"Indicate which controls your projector offers"), language);
}

// MakeModel1, 2 and 3 each come in the same three variants. A further kind of device would need
// four new functions: one in each of these series and one for IdentifyControls.
QString IDS_TGT_MakeModel1_Desktop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel1_Desktop"),
                        QStringLiteral(u"Identify the manufacturer and model of your desktop display"), language);
}

QString IDS_TGT_MakeModel1_Laptop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel1_Laptop"),
                        QStringLiteral(u"Identify the manufacturer and model of your laptop"), language);
}

QString IDS_TGT_MakeModel1_Projector(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel1_Projector"),
                        QStringLiteral(u"Identify the manufacturer and model of your projector"), language);
}

QString IDS_TGT_MakeModel2_Desktop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel2_Desktop"),
                        QStringLiteral(u"Select the desktop display Manufacturer"), language);
}

QString IDS_TGT_MakeModel2_Laptop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel2_Laptop"),
                        QStringLiteral(u"Select the laptop Manufacturer"), language);
}

QString IDS_TGT_MakeModel2_Projector(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel2_Projector"),
                        QStringLiteral(u"Select the projector Manufacturer"), language);
}

// The model is to be entered, whereas the MakeModel2 texts ask the user to select the
// manufacturer. The verbs should keep matching the kind of input field beside them.
QString IDS_TGT_MakeModel3_Desktop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel3_Desktop"),
                        QStringLiteral(u"Enter the desktop display Model"), language);
}

QString IDS_TGT_MakeModel3_Laptop(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel3_Laptop"),
                        QStringLiteral(u"Enter the laptop Model"), language);
}

QString IDS_TGT_MakeModel3_Projector(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel3_Projector"),
                        QStringLiteral(u"Enter the projector Model"), language);
}

// One text serves all devices, because it is meant for the moment when no display type has been
// chosen and no variant could be picked.
QString IDS_TGT_MakeModel4(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_MakeModel4"),
                        QStringLiteral(u"Please select display type before clicking Next"), language);
}

QString IDS_TGT_Monitor1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_Monitor1"),
                        QStringLiteral(u"Select Display"), language);
}

QString IDS_TGT_Monitor2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_Monitor2"),
                        QStringLiteral(u"You have more than one display. Select the one you want to calibrate."),
                        language);
}

// A single \r breaks the line here, where longer texts use \r\r between paragraphs. Next and
// Recalibrate are written into the sentence rather than looked up, so renaming either button means
// changing this default and its translations too.
QString IDS_TGT_Verilo_Summary2(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.IDS_TGT_Verilo_Summary2"),
                        QStringLiteral(u"If all items pass click Next to continue\rOtherwise click Recalibrate"),
                        language);
}

// The leading k belongs to the key as well as to the function name; dropping it from the key alone
// would compile but ask for a different entry.
QString kIDS_Open_Custom(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_Open_Custom"),
                        QStringLiteral(u"Open Custom..."), language);
}

QString kIDS_SoftProof_DarkMode(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_SoftProof_DarkMode"),
                        QStringLiteral(u"Dark Mode"), language);
}

QString kIDS_SoftProof_FullScreen(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_SoftProof_FullScreen"),
                        QStringLiteral(u"Full Screen"), language);
}

// "Fullscreen" has a small s here, while kIDS_SoftProof_FullScreen has a capital one, so copy the
// spelling exactly when editing a key. The text describes the space bar as the switch and any
// other key or a click as the exit, so it must change together with the input handling it
// describes.
QString kIDS_SoftProof_Fullscreen_Instructions(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_SoftProof_Fullscreen_Instructions"),
                        QStringLiteral(u"Press the space bar to switch between the Calibrated and Uncalibrated "
                                       u"views.\r\rPress any other key, or click anywhere on the screen, to exit."),
                        language);
}

// The colon is part of the text, so a caller should not add another.
QString kIDS_SoftProof_Image(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_SoftProof_Image"),
                        QStringLiteral(u"Image:"), language);
}

// Has its own key apart from kIDS_Open_Custom, so translating "Custom" here leaves "Open
// Custom..." untouched, and the two should be kept consistent by hand.
QString kIDS_SoftProofPopup_Custom(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_SoftProofPopup_Custom"),
                        QStringLiteral(u"Custom"), language);
}

QString kIDS_SoftProofPopup_Standard_Set(const QString& language) {
    return l10n::Lookup(QStringLiteral("Tolva3_10_WizardStringsCHANGED.kIDS_SoftProofPopup_Standard_Set"),
                        QStringLiteral(u"Standard Set"), language);
}

} // namespace Tolva3_10_WizardStringsCHANGED
