/*
 * Builds the modal window for the advanced preferences, fills it from the preference store and
 * writes changes back on OK. The constructor lays out the controls and then opens the window;
 * Event_Open copies the stored values into them and remembers what it found. PB_OK1_Action
 * compares the controls with those remembered values, so the two methods must agree on what counts
 * as unchanged. DeltaEText converts the stored level on the way in and DeltaEValue converts the
 * typed text on the way out. Whether the level field was hidden at opening also decides whether OK
 * checks and stores it.
 */
#include "calibrator/tools/AdvancedSettings.h"

#include "calibrator/core/UtilsLabelFitting.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/WarningLevel.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/ICC_Settings.h"
#include "calibrator/tools/NumberEntry.h"
#include "calibrator/tools/NumberValueDialog.h"
#include "calibrator/tools/SettingsControls.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/StaticTextEX.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <utility>

namespace AdvancedSettingsStrings {

// The key is the module name, a dot and the function's own name. Translations are found by this
// exact string, so renaming a key detaches its existing translations.
QString kGamutMappingIncludesLightness(const QString& language) {
    return l10n::Lookup(QStringLiteral("AdvancedSettings.kGamutMappingIncludesLightness"),
                        QStringLiteral(u"Gamut mapping includes Lightness"), language);
}

QString kRegionPercentForGamutMappedColors(const QString& language) {
    return l10n::Lookup(QStringLiteral("AdvancedSettings.kRegionPercentForGamutMappedColors"),
                        QStringLiteral(u"Region % for gamut mapped colors"), language);
}

QString kUseCalibrationLUT(const QString& language) {
    return l10n::Lookup(QStringLiteral("AdvancedSettings.kUseCalibrationLUT"), QStringLiteral(u"Use Calibration LUT"),
                        language);
}

} // namespace AdvancedSettingsStrings

namespace {

// Empty unless SetShowHook installs one; ShowModal then runs the hook instead of a modal event
// loop.
AdvancedSettings::ShowHook gShowHook;

constexpr int kLabelPoints = 14;

// Makes the label paint its own background, so that whatever lies beneath it does not show through
// the text.
void Opaque(QLabel* label) { label->setAutoFillBackground(true); }

} // namespace

// Starts empty, so PB_OK1_Action tests it before the call.
std::function<void()> AdvancedSettings::sRefreshMainWindow;

QString AdvancedSettings::DeltaERange() {
    return NumberValueDialog::RangeMessage(WarningLevel::kLow, WarningLevel::kHigh);
}

// After the swap the parameter holds the former hook, which is returned so that the caller can put
// it back later.
AdvancedSettings::ShowHook AdvancedSettings::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}

// FromStored does the scaling and the bounds check, and the user's locale supplies the decimal
// mark: a stored 45 becomes 4.5, or 4,5 where the mark is a comma.
std::optional<QString> AdvancedSettings::DeltaEText(double stored) {
    const std::optional<double> level = WarningLevel::FromStored(stored);
    if (!level)
        return std::nullopt;
    return QLocale().toString(*level, 'f', 1);
}

// Reverses DeltaEText: the text 4.5 comes back as 45. A malformed text and a level out of bounds
// give the same empty result, so PB_OK1_Action calls NumberEntry::Read itself first to tell the
// two apart.
std::optional<double> AdvancedSettings::DeltaEValue(const QString& text) {
    const std::optional<double> level = NumberEntry::Read(text, kDeltaEForm);
    if (!level || !WarningLevel::InBounds(*level))
        return std::nullopt;
    // The field holds at most one decimal, so ten times the level is a whole number.
    return std::round(*level * 10.0);
}

// CreateControls has to run before Open(), because Event_Open uses the control pointers without
// testing them.
AdvancedSettings::AdvancedSettings(QWidget* parent) : HackWindow(parent) {
    setWindowTitle(Tolva3_10_Strings::IDS_AdvancedSettings());
    // With CustomizeWindowHint only the hints named here apply, so the title bar offers no close
    // button and OK and Cancel are the regular ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The height of 327 also does the work of hiding: controls placed further down, such as the
    // LUT boxes at 476 and 504, are simply cut off.
    setFixedSize(kWidth, kHeight);
    CreateControls();
    Open();
}

void AdvancedSettings::CreateControls() {
    namespace T = Tolva3_10_Strings;
    namespace K = Kestra_21_Strings;
    namespace A = AdvancedSettingsStrings;
    using namespace settings;
    // Object name shared by the three radio buttons. Each caption receives it together with an
    // index, which together identify the button the caption belongs to.
    const QString programMode = QStringLiteral("m_ProgramMode");
    PB_Help = Button(this, "PB_Help", {20, 292, 105, 22}, T::IDS_Help());
    PB_Help->setVisible(false);
    PB_OK1 = Button(this, "PB_OK1", {510, 288, 88, 22}, DialogStrings::IDS_OK());
    PB_Cancel1 = Button(this, "PB_Cancel1", {410, 288, 88, 22}, DialogStrings::IDS_Cancel());
    // The three radio buttons get this group as their parent; Qt makes radio buttons with a common
    // parent exclusive by default, so checking one clears the others.
    FlavorGroup = Group(this, "FlavorGroup", {20, 33, 168, 93});
    // Created in the order 0, 2, 1; the index, not the order, names the mode.
    m_ProgramMode[0] = Radio(FlavorGroup, "m_ProgramMode", 0, {28, 45, 16, 20});
    m_ProgramMode[2] = Radio(FlavorGroup, "m_ProgramMode", 2, {28, 95, 16, 20});
    m_ProgramMode[1] = Radio(FlavorGroup, "m_ProgramMode", 1, {28, 70, 16, 20});
    Caption(FlavorGroup, "StaticTextEX1", {52, 45, 126, 20}, T::IDS_Basic(), kLabelPoints, programMode, 0);
    Caption(FlavorGroup, "StaticTextEX2", {52, 70, 126, 20}, T::IDS_Classic(), kLabelPoints, programMode, 1);
    Caption(FlavorGroup, "StaticTextEX3", {52, 95, 126, 20}, T::IDS_Advanced(), kLabelPoints, programMode, 2);
    m_MaxDeltaE_Title = Label(this, "m_MaxDeltaE_Title", {301, 14, 239, 20}, T::IDS_AdvancedSettings_1(), kLabelPoints,
                              kTitleGrey, Qt::AlignRight);
    m_MaxDeltaE_Title->setWordWrap(true);
    m_MaxDeltaE = new CopyPasteTextField(this);
    m_MaxDeltaE->setObjectName(QStringLiteral("m_MaxDeltaE"));
    m_MaxDeltaE->setGeometry(546, 13, 40, 22);
    // One digit before and one after the user's decimal mark.
    m_MaxDeltaE->setValidator(new NumberEntry::Validator(kDeltaEForm, m_MaxDeltaE));
    // Formatted with the user's locale so that the decimal mark is one the validator takes.
    // Event_Open replaces this text with the stored level.
    m_MaxDeltaE->setText(QLocale().toString(3.0, 'f', 1));
    PB_ICCSettings = Button(this, "PB_ICCSettings", {410, 256, 188, 22}, T::IDS_AdvancedSettings_3());
    Box(this, "m_AdjustWhiteLum", {28, 381, 16, 20})->setVisible(false);
    m_ShowRGB = Box(this, "m_ShowRGB", {28, 151, 16, 20});
    Label(this, "FlavorTitle", {28, 12, 200, 20}, T::IDS_UserInterface(), kLabelPoints, kTitleGrey);
    m_ProfileLocationTitle = Label(this, "m_ProfileLocationTitle", {497, 434, 229, 103}, T::IDS_AdvancedSettings_2(),
                                   kLabelPoints, kTitleGrey, Qt::AlignRight);
    m_ProfileLocationTitle->setWordWrap(true);
    Opaque(m_ProfileLocationTitle);
    // Row 0 stands for all users and row 1 for this user; Event_Open relies on this order when it
    // picks the row.
    m_ProfileLocation = Popup(this, "m_ProfileLocation", {734, 434, 149, 88},
                              {K::kProfilingLocationAllUsers(), K::kProfilingLocationThisUser()});
    CheckBox_GeekLuminance = Box(this, "CheckBox_GeekLuminance", {28, 349, 16, 20});
    CheckBox_GeekLuminance->setVisible(false);
    // Kept in a member because Event_Paint still has to expand it once a painter is available.
    StaticTextEX4 = Caption(this, "StaticTextEX4", {52, 151, 528, 20}, T::IDS_AdvancedSettings5(), kLabelPoints,
                            QStringLiteral("m_ShowRGB"));
    Caption(this, "StaticTextEX5", {52, 349, 528, 20}, T::IDS_GeekLuminance(), kLabelPoints,
            QStringLiteral("CheckBox_GeekLuminance"))
        ->setVisible(false);
    StaticTextEX* white = Caption(this, "StaticTextEX6", {52, 381, 528, 41}, T::IDS_AdvancedSettings_4(), kLabelPoints,
                                  QStringLiteral("m_AdjustWhiteLum"));
    white->setWordWrap(true);
    white->setVisible(false);
    CheckBox_DarkMode = Box(this, "CheckBox_DarkMode", {28, 179, 16, 20});
    CheckBox_DarkMode->setVisible(false);
    CheckBox_ContinuousMeasuring = Box(this, "CheckBox_ContinuousMeasuring", {28, 207, 16, 20});
    CheckBox_ContinuousMeasuring->setVisible(false);
    Caption(this, "StaticTextEX7", {52, 179, 528, 20}, T::IDS_VireoProof_DarkMode(), kLabelPoints,
            QStringLiteral("CheckBox_DarkMode"))
        ->setVisible(false);
    StaticTextEX* continuous =
        Caption(this, "StaticTextEX8", {52, 207, 528, 41}, T::IDS_Sorvan_ContinuousMeasurements(), kLabelPoints,
                QStringLiteral("CheckBox_ContinuousMeasuring"));
    continuous->setWordWrap(true);
    continuous->setVisible(false);
    Popup(this, "m_AnimationStyleDialog_popup", {203, 241, 149, 20}, PopupRows(K::kAnimationStyles()))
        ->setVisible(false);
    QLabel* dialogTitle = Label(this, "m_AnimationStyleDialogTitle", {30, 239, 164, 20}, T::IDS_AnimationStyleDialog(),
                                kLabelPoints, kTitleGrey);
    Opaque(dialogTitle);
    dialogTitle->setVisible(false);
    Popup(this, "m_AnimationStyleWindow_popup", {203, 269, 149, 20}, PopupRows(K::kAnimationStylesWindows()))
        ->setVisible(false);
    QLabel* windowTitle = Label(this, "m_AnimationStyleWindowTitle", {30, 267, 164, 20}, T::IDS_AnimationStyleWindows(),
                                kLabelPoints, kTitleGrey);
    Opaque(windowTitle);
    windowTitle->setVisible(false);
    // From here on the LUT controls lie below the visible height and are not hidden explicitly.
    // The difference matters for OK: isHidden() stays false for the region field, so its text is
    // checked as well.
    Label(this, "LUT_TItle", {28, 448, 253, 20}, QStringLiteral("3D LUT Export"), kLabelPoints, kTitleGrey);
    QLabel* useLut =
        Label(this, "m_UseCalibrationLutLabel", {52, 476, 552, 20}, A::kUseCalibrationLUT(), kLabelPoints, kTitleGrey);
    QLabel* lightness = Label(this, "m_GamutMappingLabel", {52, 504, 550, 20}, A::kGamutMappingIncludesLightness(),
                              kLabelPoints, kTitleGrey);
    Opaque(lightness);
    Opaque(Label(this, "m_GamutPercentLabel", {52, 532, 550, 20}, A::kRegionPercentForGamutMappedColors(), kLabelPoints,
                 kTitleGrey));
    Checkbox_UseCalibrationLUT = Box(this, "Checkbox_UseCalibrationLUT", {28, 476, 16, 20});
    Checkbox_GamutLightness = Box(this, "Checkbox_GamutLightness", {28, 504, 16, 20});
    auto* region = mRegion = new CopyPasteTextField(this);
    region->setObjectName(QStringLiteral("TextField_GamutRegion"));
    region->setGeometry(13, 531, 32, 22);
    region->setAlignment(Qt::AlignRight);
    region->setMaxLength(2);
    region->setValidator(new NumberEntry::Validator(kRegionForm, region));
    // Two digits fit kRegionForm, so this untouched text passes the check in PB_OK1_Action.
    // Event_Open does not load another value over it.
    region->setText(QStringLiteral("10"));
    auto* separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("LutSeparator"));
    separator->setGeometry(8, -100, 603, 1);

    connect(PB_Help, &QPushButton::clicked, this, [this] { PB_Help_Action(); });
    connect(PB_OK1, &QPushButton::clicked, this, [this] { PB_OK1_Action(); });
    connect(PB_Cancel1, &QPushButton::clicked, this, [this] { PB_Cancel1_Action(); });
    connect(PB_ICCSettings, &QPushButton::clicked, this, [this] { PB_ICCSettings_Action(); });
    // Connected to clicked and not to toggled: setChecked in Event_Open does not emit clicked, so
    // opening the window does not write the preference back.
    connect(CheckBox_GeekLuminance, &QCheckBox::clicked, this, [this] { CheckBox_GeekLuminance_Action(); });
    // The two LUT captions flip their boxes themselves.
    for (QLabel* label : {useLut, lightness})
        label->installEventFilter(this);
    // eventFilter compares the watched object with these two pointers to find out which box to
    // flip.
    mLutLabels[0] = useLut;
    mLutLabels[1] = lightness;
}

// Only mouse presses on the two LUT captions are taken here. Their handlers return true, which
// keeps the press from reaching the label; other events go on to the base class.
bool AdvancedSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == mLutLabels[0])
            return m_UseCalibrationLutLabel_MouseDown();
        if (watched == mLutLabels[1])
            return m_GamutMappingLabel_MouseDown();
    }
    return HackWindow::eventFilter(watched, event);
}

// Loads the stored values and records the ones that OK will compare with. It must set the
// visibility of the level field after the mode is known, since OK reads that visibility as the
// sign that the level was offered.
void AdvancedSettings::Event_Open() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    // The boxes' own opening comes first.
    CheckBox_GeekLuminance->setChecked(prefs.GetValueBoolean(PrefKeys::kGeekLuminance));
    CheckBox_DarkMode->setChecked(prefs.GetValueBoolean(PrefKeys::kDarkMode));
    CheckBox_ContinuousMeasuring->setChecked(prefs.GetValueBoolean(PrefKeys::kContinuousMeasuring));

    Utils::PositionWindowOnCurrentDevice(this);
    // Stays empty when the stored level is out of bounds. An empty optional differs from every
    // text, so OK then stores the level shown even if the user left the default alone.
    mDeltaEShown = DeltaEText(prefs.GetValueDouble(PrefKeys::kMaxDeltaE));
    // The default is multiplied by ten because DeltaEText expects the stored scale: 3.0 goes in as
    // 30 and comes out as 3.0. The argument of value_or is evaluated in either case, so the
    // default must itself lie within the bounds.
    m_MaxDeltaE->setText(mDeltaEShown.value_or(*DeltaEText(WarningLevel::kDefault * 10.0)));
    mShowRGBAtOpen = prefs.GetValueBoolean(PrefKeys::kShowRGBSliders);
    m_ShowRGB->setChecked(mShowRGBAtOpen);
    // The raw value is kept, not the corrected one. With a stored 7 the window selects mode 2, and
    // OK sees that 2 differs from 7 and repairs the store.
    mStoredMode = prefs.GetValueInteger(PrefKeys::kProgramMode);
    // A stored mode outside the three shows as the default; OK then stores the mode selected.
    const int64_t mode = settings::ProgramMode();
    // The mode is used as an array index, so it has to come from settings::ProgramMode(), which
    // keeps it within 0 to 2, and not from the raw mStoredMode.
    m_ProgramMode[mode]->setChecked(true);
    m_MaxDeltaE->setVisible(mode == App::ProgramMode::Large);
    m_MaxDeltaE_Title->setVisible(mode == App::ProgramMode::Large);
    PB_ICCSettings->setVisible(mode != App::ProgramMode::Small);
    const int64_t location = prefs.GetValueInteger(PrefKeys::kProfileLocation);
    // Every stored value other than 0 selects row 1, so an unexpected number cannot lead to a row
    // that does not exist.
    m_ProfileLocation->setCurrentIndex(location == 0 ? 0 : 1);
    m_ProfileLocation->setVisible(false);
    m_ProfileLocationTitle->setVisible(false);
    update();
}

// With a hook installed no nested event loop starts, so the hook can work the controls directly
// and the call returns as soon as it does.
void AdvancedSettings::ShowModal() {
    if (gShowHook)
        gShowHook(*this);
    else
        exec();
}

// Runs both checks before the first write, so that a refused entry leaves the store entirely
// untouched. Only then are the changed values written, the main window refreshed and the dialog
// accepted.
void AdvancedSettings::PB_OK1_Action() {
    // A number field holding a text its form does not take keeps the dialog open with the text, and nothing is stored.
    for (const auto& [field, form] : {std::pair{m_MaxDeltaE, kDeltaEForm}, std::pair{mRegion, kRegionForm}}) {
        const QString text = field->text();
        // An empty text passes at this point: for the region it is accepted, for the level the
        // bounds check below catches it. isHidden() is about the field itself and, unlike
        // !isVisible(), does not turn true merely because the whole window is not shown.
        if (field->isHidden() || text.trimmed().isEmpty() || NumberEntry::Read(text, form))
            continue;
        // The level's message also names its bounds; the region has only its form to explain.
        framework::ShowMessageBox(field == m_MaxDeltaE ? NumberEntry::RefusalText(text, form) + ' ' + DeltaERange()
                                                       : NumberEntry::RefusalText(text, form));
        field->setFocus();
        return;
    }
    // So does a warning level outside its bounds, an empty field included: its words name them.
    if (!m_MaxDeltaE->isHidden() && !DeltaEValue(m_MaxDeltaE->text())) {
        // Reached by a text of the right form but the wrong size: 0.0 has one digit on each side
        // of the mark, yet lies below 0.1.
        framework::ShowMessageBox(DeltaERange());
        m_MaxDeltaE->setFocus();
        return;
    }
    XmlPreferences& prefs = *Globals::gNewPrefs;
    if (m_ShowRGB->isChecked() != mShowRGBAtOpen)
        prefs.SetValue(PrefKeys::kShowRGBSliders, m_ShowRGB->isChecked());
    // The level only where it is offered, and only when it is not the one shown at opening.
    if (!m_MaxDeltaE->isHidden() && m_MaxDeltaE->text() != mDeltaEShown)
        prefs.SetValue(PrefKeys::kMaxDeltaE, *DeltaEValue(m_MaxDeltaE->text()));
    // Finds the one checked button; its index is the value to store. The comparison uses the raw
    // stored mode, so a corrected mode counts as a change.
    for (int64_t index = 0; index < 3; ++index)
        if (m_ProgramMode[index]->isChecked()) {
            if (index != mStoredMode)
                prefs.SetValue(PrefKeys::kProgramMode, index);
            break;
        }
    // Has to follow the writes, because the main window is meant to show the values just stored.
    if (sRefreshMainWindow)
        sRefreshMainWindow();
    // Set before accept(), so that a close event arriving during or after it is not taken for a
    // Cancel.
    mEnded = true;
    accept();
}

void AdvancedSettings::PB_Cancel1_Action() {
    mEnded = true;
    reject();
}

// The ICC window lives on the stack: ShowModal returns once it is finished, and it is destroyed
// before this handler ends.
void AdvancedSettings::PB_ICCSettings_Action() {
    ICC_Settings settings(this);
    settings.ShowModal();
}

void AdvancedSettings::PB_Help_Action() { Utils::DisplayHelpFile(QStringLiteral("HLP_AdvancedPreferences.htm")); }

// Writes at once, without waiting for OK, so a later Cancel does not take this change back.
void AdvancedSettings::CheckBox_GeekLuminance_Action() {
    Globals::gNewPrefs->SetValue(PrefKeys::kGeekLuminance, CheckBox_GeekLuminance->isChecked());
}

bool AdvancedSettings::m_UseCalibrationLutLabel_MouseDown() {
    Checkbox_UseCalibrationLUT->toggle();
    return true;
}

bool AdvancedSettings::m_GamutMappingLabel_MouseDown() {
    Checkbox_GamutLightness->toggle();
    return true;
}

// Only marks that a move has ended; Event_Paint clears the mark at the next painting.
void AdvancedSettings::DoMovedEvent() { fUpdateControlPosition = true; }

// Ends the watch begun in moveEvent. The timer is released with deleteLater because this call may
// come from the timer itself, and clearing the pointer lets the next move start a new one.
void AdvancedSettings::DoWindowsWindowMovedMouseUp() {
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

// Dragging produces a stream of move events, and the first starts a timer that serves the whole
// drag. Moves before the window is visible, such as the positioning at opening, start none.
void AdvancedSettings::moveEvent(QMoveEvent* event) {
    HackWindow::moveEvent(event);
    if (fWindowMovedTimer || !isVisible())
        return;
    fWindowMovedTimer = new WindowMovedTimer(this, 3, 50, this);
    fWindowMovedTimer->Start();
}

void AdvancedSettings::Event_Paint(QPainter& g) {
    // After a finished move the warning-level caption keeps its laid-out place beside its field.
    fUpdateControlPosition = false;
    // The expansion waits for the first painting because it needs a painter to work with. The flag
    // keeps later repaints from expanding the caption again.
    if (!fExpansionDone) {
        Utils::PainterTextGraphics graphics(g);
        Utils::ExpandStaticText(&graphics, StaticTextEX4, false);
        fExpansionDone = true;
    }
}

// The key handling shared by the settings windows gets the key first; the base class sees only
// what that leaves over.
void AdvancedSettings::keyPressEvent(QKeyEvent* event) {
    if (!settings::KeyDown(this, event))
        HackWindow::keyPressEvent(event);
}

// A close that came through neither button is treated as Cancel, so the dialog ends as rejected.
// mEnded prevents a second ending after OK or Cancel.
void AdvancedSettings::closeEvent(QCloseEvent* event) {
    if (!mEnded)
        PB_Cancel1_Action();
    event->accept();
}
