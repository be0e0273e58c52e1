/*
 * Edits the sensor in use, the recalibration reminder and a few stored options. Sensor, port and
 * reminder choices act at once, while the check boxes and the sensor's type and port are stored
 * only by OK. Event_Open therefore records the sensor, serial, reminder period and option values,
 * from which Cancel restores and OK finds what changed. The change handlers ignore a hidden menu,
 * so code that must select a row without side effects hides the menu first.
 */
#include "calibrator/tools/PreferencesDialog.h"

#include "calibrator/core/UtilsLabelFitting.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/ActivationStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/AdvancedSettings.h"
#include "calibrator/tools/SettingsControls.h"
#include "common/controls/StaticTextEX.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

PreferencesDialog::ShowHook gShowHook;

// Serves as the menu row's text, as the model name handed to OpenSensor and as the name compared
// in mSensorMenu_Change, so the three must stay the same.
const QString kTamsin = QStringLiteral("Tamsin");
// The trailing blank matters: the comparison ignores case but not length, so a port type of "USB"
// without it does not match.
const QString kUSBPortType = QStringLiteral("USB ");

bool IsUSB(Probex& sensor) { return sensor.GetPortType().compare(kUSBPortType, Qt::CaseInsensitive) == 0; }

// The row thresholds of the reminder menu: more than that many days selects the row.
constexpr int64_t kRecalThresholds[9] = {0, 1, 2, 7, 14, 30, 60, 90, 120};
// Holds the same numbers as the thresholds, so that a stored period finds its own row again: 7
// days exceed 0, 1 and 2, which gives row 3, and row 3 stands for 7 days.
constexpr int64_t kRecalDaysOfRow[9] = {0, 1, 2, 7, 14, 30, 60, 90, 120};

} // namespace

const char* const PreferencesDialog::kDontShowAgainKeys[12] = {
    PrefKeys::kDontShowIterativeGray.name,    "dontShowAgain_CoreSampleTechCheck",
    "dontShowAgain_WaitToAdjustBrightness",   "dontShowAgain_AdjustBrightness",
    PrefKeys::kDontShowFirstTimeVideo.name,   "dontShowAgain_VireoProof_Fullscreen_Instructions",
    "dontShowAgain_RLS_CalibrationSettings",  "dontShowAgain_Softproof_InstallSampleProfiles",
    PrefKeys::kDontShowSilentRLSCallout.name, "dontShowAgain_ConsonaVireoTune",
    "dontShowAgain_ConsonaCalibrateAll",      "dontShowAgain_ConsonaMeasureLuminance",
};

// After the swap the parameter holds the previous hook, which the caller can keep and set again
// later.
PreferencesDialog::ShowHook PreferencesDialog::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}

// Row 9, the one past the table, stands for 180 days; so does any row out of range, including the
// -1 of a menu without a selection.
int64_t PreferencesDialog::RecalRowDays(int64_t row) { return row >= 0 && row < 9 ? kRecalDaysOfRow[row] : 180; }

// A period between two rows goes to the longer one: 10 days exceed 7 but not 14, which gives row
// 4, the 14-day row. Anything above 120 gives row 9, and zero or less gives row 0.
int PreferencesDialog::RecalRowForDays(int64_t days) {
    int row = 0;
    for (int i = 0; i < 9; ++i)
        if (days > kRecalThresholds[i])
            row = i + 1;
    return row;
}

// Gives 0 without a store. An empty entry means the default, whereas a stored "0" is not empty and
// stays 0.
int64_t PreferencesDialog::StoredRecalDays() {
    Hxu_Prefs* store = Globals::gHxu_Prefs.get();
    if (!store)
        return 0;
    // The store has no default of its own for the key.
    if (store->GetValue(PrefKeys::kRecalDays).isEmpty())
        return kRecalDaysDefault;
    return store->GetValueInteger(PrefKeys::kRecalDays);
}

PreferencesDialog::PreferencesDialog(DisplaySession& session, QWidget* parent) : HackWindow(parent), mSession(session) {
    setWindowTitle(Tolva3_10_Strings::IDS_Preferences());
    // With CustomizeWindowHint only the hints named here apply, so the title bar asks for no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    // The controls must exist before Open, because Event_Open uses the menus, boxes and labels
    // without checking them.
    CreateControls();
    Open();
}

void PreferencesDialog::CreateControls() {
    namespace T = Tolva3_10_Strings;
    using namespace settings;
    PB_OK1 = Button(this, "PB_OK1", {510, 280, 88, 22}, DialogStrings::IDS_OK());
    PB_Cancel1 = Button(this, "PB_Cancel1", {410, 280, 88, 22}, DialogStrings::IDS_Cancel());
    PB_AdvSettings = Button(this, "PB_AdvSettings", {410, 248, 188, 22}, T::IDS_AdvancedSettings());
    QGroupBox* sensorGroup = Group(this, "GroupBox1", {20, 32, 242, 46});
    // Row 0 is the "none" entry; Event_Open appends the model as row 1, and the handlers select by
    // these row numbers.
    mSensorMenu = Popup(sensorGroup, "mSensorMenu", {31, 47, 220, 20}, {T::IDS_None()});
    auto* rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("Line1"));
    rule->setGeometry(279, 14, 1, 157);
    rule->setAutoFillBackground(true);
    QPalette black = rule->palette();
    black.setColor(QPalette::Window, Qt::black);
    rule->setPalette(black);
    QGroupBox* portGroup = Group(this, "GroupBox2", {37, 422, 242, 46});
    // Row 0 is USB and row 1 is "none"; the handlers select by number, so the order must hold.
    mPortMenu = Popup(portGroup, "mPortMenu", {48, 436, 220, 20}, {QStringLiteral("USB"), T::IDS_None()});
    QGroupBox* info = Group(this, "SensorInfo", {20, 109, 242, 62});
    Label(info, "ScreenTitle", {31, 119, 100, 20}, T::IDS_Preferences_4(), 0, kInfoGrey, Qt::AlignRight);
    Label(info, "StaticText2", {31, 142, 100, 20}, T::IDS_Preferences_5(), 0, kInfoGrey, Qt::AlignRight);
    mSerial = Label(info, "mSerial", {143, 119, 108, 20}, QStringLiteral("88888888"), 0, kInfoGrey);
    mVersion = Label(info, "mVersion", {143, 142, 108, 20}, QStringLiteral("na"), 0, kInfoGrey);
    QGroupBox* recalGroup = Group(this, "GroupBox4", {296, 32, 302, 46});
    mRecalMenu = Popup(recalGroup, "mRecalMenu", {307, 46, 279, 20}, PopupRows(T::IDS_Preferences7()));
    m_CheckForUpdates = Box(this, "m_CheckForUpdates", {20, 188, 18, 20});
    PB_Help = Button(this, "PB_Help", {20, 280, 105, 22}, T::IDS_Help());
    PB_Help->setVisible(false);
    TargetLumValuesGroupText =
        Label(this, "TargetLumValuesGroupText", {302, 12, 296, 20}, T::IDS_Preferences_2(), 13, kTitleGrey);
    Label(this, "TargetLumValuesGroupText1", {26, 12, 236, 20}, T::IDS_Sensor(), 13, kTitleGrey);
    QLabel* portTitle =
        Label(this, "TargetLumValuesGroupText11", {43, 405, 236, 20}, T::IDS_Port(), 13, QColor(Qt::black));
    portTitle->setAutoFillBackground(true);
    Label(this, "TargetLumValuesGroupText111", {26, 89, 236, 20}, T::IDS_Preferences_1(), 13, kTitleGrey);
    QGroupBox* resetGroup = Group(this, "GroupBox5", {296, 109, 302, 46});
    PB_Reset = Button(resetGroup, "PB_Reset", {307, 120, 153, 22}, T::IDS_Reset());
    TargetLumValuesGroupText12 =
        Label(this, "TargetLumValuesGroupText12", {302, 89, 296, 20}, T::IDS_Preferences_6(), 13, kTitleGrey);
    mLCDNative = Box(this, "mLCDNative", {333, 217, 18, 20});
    mLCDNative->setVisible(false);
    mNetbookCtlsText = Caption(this, "mNetbookCtlsText", {357, 188, 241, 20}, T::IDS_Netbook_Controls_Option(), 13,
                               QStringLiteral("mNetbookCtls"));
    StaticTextEX2 =
        Caption(this, "StaticTextEX2", {357, 217, 241, 20}, T::IDS_LCD_Native(), 13, QStringLiteral("mLCDNative"));
    StaticTextEX2->setVisible(false);
    StaticTextEX3 = Caption(this, "StaticTextEX3", {44, 188, 281, 20}, SoftwareUpdateSTRs::IDS_SU_AutomaticallyCheck(),
                            13, QStringLiteral("m_CheckForUpdates"));
    mNetbookCtls = Box(this, "mNetbookCtls", {333, 188, 18, 20});
    m_Sharing = Box(this, "m_Sharing", {20, 217, 18, 20});
    StaticTextEX* sharing = Caption(this, "StaticTextEX4", {44, 219, 270, 40}, ActivationStrings::IDS_Sharing(), 13,
                                    QStringLiteral("m_Sharing"));
    sharing->setWordWrap(true);
    sharing->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label(this, "SensorTypeLabel", {20, 254, 236, 20}, QStringLiteral("Sensor Type:"), 13, kTitleGrey)
        ->setVisible(false);

    // Connected after the menus have got their rows, because a combo box moves from index -1 to 0
    // when its first row arrives, and that would run a change handler too early.
    connect(PB_OK1, &QPushButton::clicked, this, [this] { PB_OK1_Action(); });
    connect(PB_Cancel1, &QPushButton::clicked, this, [this] { PB_Cancel1_Action(); });
    connect(PB_AdvSettings, &QPushButton::clicked, this, [this] { PB_AdvSettings_Action(); });
    connect(PB_Help, &QPushButton::clicked, this, [this] { PB_Help_Action(); });
    connect(PB_Reset, &QPushButton::clicked, this, [this] { PB_Reset_Action(); });
    connect(mSensorMenu, &QComboBox::currentIndexChanged, this, [this] { mSensorMenu_Change(); });
    connect(mPortMenu, &QComboBox::currentIndexChanged, this, [this] { mPortMenu_Change(); });
    connect(mRecalMenu, &QComboBox::currentIndexChanged, this, [this] { mRecalMenu_Change(); });
}

// Selects a row without running the menu's change handler, which returns at once while isHidden is
// true. isHidden reports the explicit hide, so this also works before the window itself is on
// screen. The menu ends up shown, even if it was hidden before.
void PreferencesDialog::SelectQuietly(QComboBox* menu, int row) {
    menu->setVisible(false);
    menu->setCurrentIndex(row);
    menu->setVisible(true);
}

// Replaces the sensor object but leaves the menus alone; the callers set the rows themselves.
void PreferencesDialog::UseGenericSensor() {
    Globals::CloseSensor();
    Globals::OpenSensor(Tolva3_10_Strings::IDS_None());
}

void PreferencesDialog::Event_Open() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    // The stored values have two uses: the type opens a sensor when the session has none, and OK
    // compares both with the sensor then in force.
    mStoredType = prefs.GetValueInteger(PrefKeys::kSensorType);
    mStoredPort = prefs.GetValueInteger(PrefKeys::kSensorPort);
    // The dialog always works on a sensor object.
    if (!mSession.Sensor())
        Globals::OpenSensor(mStoredType);
    // Recorded once a sensor surely exists and before the code below may replace it with the
    // generic one, so Cancel returns to the sensor found at opening.
    mSensorAtOpen = mSession.Sensor();
    mSerialAtOpen = Globals::gSensorSerial;

    mSession.Sensor()->Initialize(0, 0);
    mSavedRecalPeriod = StoredRecalDays();
    // Both menus stay hidden while their rows are set; otherwise the handlers would close and
    // reopen the sensor during opening.
    mPortMenu->setVisible(false);
    mSensorMenu->setVisible(false);
    mSensorMenu->addItem(kTamsin);
    if (mSession.Sensor()->DeviceIsPresent()) {
        // The row names the model of the sensor object in use.
        mSensorMenu->setCurrentIndex(mSession.Sensor()->GetSensorType() == SensorType::Tamsin ? 1 : 0);
        SetCurrentPortItem();
    } else {
        mPortMenu->setCurrentIndex(1);
        mSensorMenu->setCurrentIndex(0);
        // "<None>" is shown, so the generic sensor is the one in use.
        if (mSession.Sensor()->GetSensorType() != SensorType::Generic)
            UseGenericSensor();
    }
    Utils::PositionWindowOnCurrentDevice(this);
    mPortMenu->setVisible(true);
    mSensorMenu->setVisible(true);
    // Must be quiet: the handler would store the row's days over the user's period, so a stored 10
    // would become 14 just by opening the dialog.
    SelectQuietly(mRecalMenu, RecalRowForDays(mSavedRecalPeriod));

    PB_AdvSettings->setVisible(true);
    mNetbookCtls->setVisible(true);
    mNetbookCtlsText->setVisible(true);
    mLCDNative->setVisible(false);
    StaticTextEX2->setVisible(false);
    mLCDNative->setChecked(prefs.GetValueBoolean(PrefKeys::kLCDNative));
    // The store reads the consent as no until the user has answered the sharing question with yes.
    mSharingAtOpen = prefs.GetValueBoolean(PrefKeys::kShareInformation);
    mUpdatesAtOpen = prefs.GetValueBoolean(PrefKeys::kSUCheck);
    mNetbookAtOpen = prefs.GetValueBoolean(PrefKeys::kNetbookControls);
    m_Sharing->setChecked(mSharingAtOpen);
    m_CheckForUpdates->setChecked(mUpdatesAtOpen);
    mNetbookCtls->setChecked(mNetbookAtOpen);
    UpdateDeviceInformation();
    update();
}

void PreferencesDialog::ShowModal() {
    if (gShowHook)
        gShowHook(*this);
    else
        exec();
}

void PreferencesDialog::mRecalMenu_Change() {
    if (mRecalMenu->isHidden() || !Globals::gHxu_Prefs)
        return;
    // Stored at once, without waiting for OK; Cancel writes mSavedRecalPeriod back.
    Globals::gHxu_Prefs->SetValue(PrefKeys::kRecalDays, RecalRowDays(mRecalMenu->currentIndex()));
}

void PreferencesDialog::mSensorMenu_Change() {
    if (mSensorMenu->isHidden())
        return;
    // The handler can re-enter itself: changing the port row below runs mPortMenu_Change, which
    // through DeviceConfigurationHasChanged may set this menu to row 0. The depth tells the user's
    // own choice from such nested calls.
    ++mSensorChangeDepth;
    // Read first, since a nested call may change the menu's text before the model is needed again
    // at the end.
    const QString model = mSensorMenu->currentText();
    Globals::CloseSensor();
    Globals::OpenSensor(model);
    // The port row follows the sensor with the menu shown, so that a changed row re-detects the sensor at once.
    mPortMenu->setCurrentIndex(IsUSB(*mSession.Sensor()) ? 0 : 1);
    mPortMenu->setEnabled(!IsUSB(*mSession.Sensor()));
    // Asked only after the port row has settled, because that step may have put another sensor
    // object in the session.
    const bool present = mSession.Sensor()->DeviceIsPresent();
    if (!present) {
        SelectQuietly(mPortMenu, 1);
        SelectQuietly(mSensorMenu, 0);
        // The menu now shows "<None>": the generic sensor takes the place of the model that found no device.
        if (mSession.Sensor()->GetSensorType() != SensorType::Generic)
            UseGenericSensor();
    }
    // The information shown, and the serial kept, are those of the sensor now in use.
    UpdateDeviceInformation();
    // Only the outermost call reports, with the model the user picked: the Tamsin row without a
    // device gives true, while the "none" row or a device that is found gives false.
    if (mSensorChangeDepth == 1)
        App::SetSensorModelWithoutDevice(!present && model.compare(kTamsin, Qt::CaseInsensitive) == 0);
    --mSensorChangeDepth;
}

void PreferencesDialog::mPortMenu_Change() {
    if (mPortMenu->isHidden())
        return;
    // The type has to be read before CloseSensor, as it decides which sensor is opened again.
    const int64_t type = mSession.Sensor()->GetSensorType();
    Globals::CloseSensor();
    Globals::OpenSensor(type);
    DeviceConfigurationHasChanged(0);
}

void PreferencesDialog::DeviceConfigurationHasChanged(int64_t) {
    mSession.Sensor()->Initialize(0, 1);
    if (mSession.Sensor()->DeviceIsPresent()) {
        UpdateDeviceInformation();
        return;
    }
    // The menu is normally shown here, so leaving another row runs mSensorMenu_Change in full
    // before the lines below open type 0.
    mSensorMenu->setCurrentIndex(0);
    Globals::CloseSensor();
    Globals::OpenSensor(int64_t{0});
    UpdateDeviceInformation();
}

// Selects the port row that carries the sensor's port name, ignoring case; a name without a row
// leaves the selection as it is. A sensor on USB locks the menu, as there is no port to choose.
void PreferencesDialog::SetCurrentPortItem() {
    QString name;
    mSession.Sensor()->GetPortName(name);
    for (int row = 0; row < mPortMenu->count(); ++row)
        if (mPortMenu->itemText(row).compare(name, Qt::CaseInsensitive) == 0) {
            SelectQuietly(mPortMenu, row);
            break;
        }
    mPortMenu->setEnabled(!IsUSB(*mSession.Sensor()));
}

void PreferencesDialog::UpdateDeviceInformation() {
    QString version, serial;
    if (mSession.Sensor()->DeviceIsPresent()) {
        mSession.Sensor()->GetDeviceInformation(version, serial);
        Globals::gSensorSerial = serial;
    }
    // Serial and version are shown together or not at all: if either is empty, both labels read
    // "not applicable".
    const bool known = !serial.isEmpty() && !version.isEmpty();
    mSerial->setText(known ? serial : Tolva3_10_Strings::IDS_NotApplicable());
    mVersion->setText(known ? version : Tolva3_10_Strings::IDS_NotApplicable());
}

void PreferencesDialog::PB_OK1_Action() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    // Writes a key only when its value differs from the one found at opening. Pressing OK with the
    // sharing box untouched thus does not record an answer the user never gave.
    const auto store = [&prefs](const PrefKeys::Key& key, auto value, auto found) {
        if (value != found)
            prefs.SetValue(key, value);
    };
    // The sensor in force, not the menus, gives the type and port.
    store(PrefKeys::kSensorPort, mSession.Sensor()->GetSensorPort(), mStoredPort);
    // Compared with the stored type, not with the sensor at opening, so OK also stores the generic
    // type when opening fell back to it, even if no menu was touched.
    store(PrefKeys::kSensorType, mSession.Sensor()->GetSensorType(), mStoredType);
    store(PrefKeys::kShareInformation, m_Sharing->isChecked(), mSharingAtOpen);
    store(PrefKeys::kSUCheck, m_CheckForUpdates->isChecked(), mUpdatesAtOpen);
    store(PrefKeys::kNetbookControls, mNetbookCtls->isChecked(), mNetbookAtOpen);
    mEnded = true;
    accept();
}

void PreferencesDialog::PB_Cancel1_Action() {
    // Set before reject, so that a close event arriving from now on does not run Cancel a second
    // time.
    mEnded = true;
    reject();
    // The menus have already acted on the session, so the recorded sensor and its serial are put
    // back together.
    mSession.SetSensor(mSensorAtOpen);
    Globals::gSensorSerial = mSerialAtOpen;
    if (Globals::gHxu_Prefs)
        Globals::gHxu_Prefs->SetValue(PrefKeys::kRecalDays, QString::number(mSavedRecalPeriod), true);
}

void PreferencesDialog::PB_AdvSettings_Action() {
    AdvancedSettings settings(this);
    settings.ShowModal();
}

void PreferencesDialog::PB_Help_Action() { Utils::DisplayHelpFile(QStringLiteral("HLP_Preferences.htm")); }

void PreferencesDialog::PB_Reset_Action() { ResetDontShowAgain(); }

// Acts at once on the preferences, and Cancel does not bring the old values back.
void PreferencesDialog::ResetDontShowAgain() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    for (const char* key : kDontShowAgainKeys) {
        const QString name = QString::fromLatin1(key);
        // This key holds the text "False" where the others hold the integer 0, so it is picked out
        // by name and written in its own type.
        if (name == QLatin1String(PrefKeys::kDontShowSilentRLSCallout.name))
            prefs.SetValue(name, QStringLiteral("False"), true);
        else
            prefs.SetValue(name, int64_t{0});
    }
}

// The labels are fitted on the first paint, when a painter is at hand to measure text with. The
// flag keeps later paints from expanding them again.
void PreferencesDialog::Event_Paint(QPainter& g) {
    if (fExpansionDone)
        return;
    Utils::PainterTextGraphics graphics(g);
    for (QLabel* label : {TargetLumValuesGroupText, TargetLumValuesGroupText12, static_cast<QLabel*>(StaticTextEX3)})
        Utils::ExpandStaticText(&graphics, label, false);
    fExpansionDone = true;
}

void PreferencesDialog::keyPressEvent(QKeyEvent* event) {
    // The shared settings keys come first; only what KeyDown does not handle reaches the base
    // window.
    if (!settings::KeyDown(this, event))
        HackWindow::keyPressEvent(event);
}

void PreferencesDialog::closeEvent(QCloseEvent* event) {
    // A close that came through neither button counts as Cancel, so the sensor and reminder
    // changes already in force are undone.
    if (!mEnded)
        PB_Cancel1_Action();
    event->accept();
}
