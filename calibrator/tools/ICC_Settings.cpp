/*
 * Lets the user choose the profile version and the chromatic adaptation, and writes changed
 * choices to the preferences. The constructor builds the controls and opens the window, and
 * Event_Open selects the buttons from the store and remembers the raw stored values. PB_OK_Action
 * compares the selection with those values, so they must be read before it runs. OK and Cancel
 * both set mEnded, which tells closeEvent that the dialog has already been decided.
 */
#include "calibrator/tools/ICC_Settings.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/SettingsControls.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

ICC_Settings::ShowHook gShowHook;

constexpr int kTextPoints = 13;

// The member a stored value selects: the value itself when it has a member, else the default 0.
int Member(int64_t stored) { return stored == 1 ? 1 : 0; }

} // namespace

// After the swap the parameter holds the former hook, so a caller can put it back later.
ICC_Settings::ShowHook ICC_Settings::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}

ICC_Settings::ICC_Settings(QWidget* parent) : HackWindow(parent) {
    setWindowTitle(Tolva3_10_Strings::IDS_ICC_Settings());
    // CustomizeWindowHint turns off the default title bar buttons and only the title is asked for
    // again, so the dialog offers no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(kWidth, kHeight);
    // The controls must exist before the window opens, because Event_Open uses the radio buttons
    // and the adaptation group without testing the pointers.
    CreateControls();
    Open();
}

void ICC_Settings::CreateControls() {
    namespace T = Tolva3_10_Strings;
    using namespace settings;
    const QString version = QStringLiteral("m_ICC_Version");
    const QString adaptation = QStringLiteral("m_AdaptationMode");
    GroupBox1 = Group(this, "GroupBox1", {20, 34, 210, 82});
    m_ICC_Version[0] = Radio(GroupBox1, "m_ICC_Version", 0, {30, 54, 16, 20});
    m_ICC_Version[1] = Radio(GroupBox1, "m_ICC_Version", 1, {30, 78, 16, 20});
    Caption(GroupBox1, "StaticTextEX1", {54, 54, 168, 20}, QStringLiteral("2.0"), kTextPoints, version, 0);
    Caption(GroupBox1, "StaticTextEX2", {54, 78, 168, 20}, QStringLiteral("4.0"), kTextPoints, version, 1);
    m_AdaptationGroup = Group(this, "m_AdaptationGroup", {248, 34, 210, 82});
    m_AdaptationMode[0] = Radio(m_AdaptationGroup, "m_AdaptationMode", 0, {258, 54, 16, 20});
    m_AdaptationMode[1] = Radio(m_AdaptationGroup, "m_AdaptationMode", 1, {258, 78, 16, 20});
    Caption(m_AdaptationGroup, "StaticTextEX4", {282, 54, 169, 20}, QStringLiteral("Bradford"), kTextPoints, adaptation,
            0);
    Caption(m_AdaptationGroup, "StaticTextEX3", {282, 78, 169, 20}, QStringLiteral("XYZ Scaling"), kTextPoints,
            adaptation, 1);
    PB_Help = Button(this, "PB_Help", {20, 280, 105, 22}, T::IDS_Help());
    PB_Help->setVisible(false);
    Label(this, "TargetLumValuesGroupText", {30, 10, 200, 20}, T::IDS_ICC_Settings_1(), kTextPoints, kCaptionGrey);
    m_AdaptationGroupTitle =
        Label(this, "m_AdaptationGroupTitle", {255, 10, 223, 20}, T::IDS_ICC_Settings_2(), kTextPoints, kCaptionGrey);
    PB_OK = Button(this, "PB_OK", {510, 280, 88, 22}, DialogStrings::IDS_OK());
    PB_Cancel = Button(this, "PB_Cancel", {410, 280, 88, 22}, DialogStrings::IDS_Cancel());

    connect(PB_Help, &QPushButton::clicked, this, [this] { PB_Help_Action(); });
    connect(PB_OK, &QPushButton::clicked, this, [this] { PB_OK_Action(); });
    connect(PB_Cancel, &QPushButton::clicked, this, [this] { PB_Cancel_Action(); });
}

void ICC_Settings::Event_Open() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    Utils::PositionWindowOnCurrentDevice(this);
    // The raw value is kept, not the member shown for it. A stored 5 selects button 0, and OK then
    // writes 0 because 0 differs from 5.
    mStoredAdaptation = prefs.GetValueInteger(PrefKeys::kCAMMode);
    m_AdaptationMode[Member(mStoredAdaptation)]->setChecked(true);
    mStoredVersion = prefs.GetValueInteger(PrefKeys::kICCFileVersion);
    m_ICC_Version[Member(mStoredVersion)]->setChecked(true);
    // Hiding the group also takes its choice out of PB_OK_Action, which tests isHidden on this
    // same group.
    if (settings::ProgramMode() != App::ProgramMode::Large) {
        m_AdaptationGroup->setVisible(false);
        m_AdaptationGroupTitle->setVisible(false);
    }
    update();
}

void ICC_Settings::ShowModal() {
    if (gShowHook)
        gShowHook(*this);
    else
        exec();
}

void ICC_Settings::PB_OK_Action() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    for (int64_t index = 0; index < 2; ++index) {
        // isHidden reports the group's own hidden state, not whether the window is on screen, so
        // the choice still counts when a hook drives a dialog that is not shown.
        if (!m_AdaptationGroup->isHidden() && m_AdaptationMode[index]->isChecked() && index != mStoredAdaptation)
            prefs.SetValue(PrefKeys::kCAMMode, index);
        if (m_ICC_Version[index]->isChecked() && index != mStoredVersion)
            prefs.SetValue(PrefKeys::kICCFileVersion, index);
    }
    // Set before accept, so that a close event arriving from then on does not turn the OK into a
    // Cancel.
    mEnded = true;
    accept();
}

void ICC_Settings::PB_Cancel_Action() {
    mEnded = true;
    reject();
}

void ICC_Settings::PB_Help_Action() { Utils::DisplayHelpFile(QStringLiteral("HLP_ICCSettings.htm")); }

void ICC_Settings::keyPressEvent(QKeyEvent* event) {
    if (!settings::KeyDown(this, event))
        HackWindow::keyPressEvent(event);
}

// A close that no button started counts as Cancel. After OK or Cancel the flag is set and the
// event is just accepted, so the result stays as it was.
void ICC_Settings::closeEvent(QCloseEvent* event) {
    if (!mEnded)
        PB_Cancel_Action();
    event->accept();
}
