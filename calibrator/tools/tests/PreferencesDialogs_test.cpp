/*
 * Builds the preferences, advanced and ICC settings dialogs, works their controls directly instead
 * of running them modally, and compares what they show with the preference files and the program's
 * globals. A value has to be stored before the dialog is built, because the controls take their
 * state from the store during construction. Reminder days and the sensor take effect as soon as
 * they are chosen and are undone by Cancel, while the other settings wait for OK. Store, sensor
 * and default locale are shared by the whole process, so steps within a test build on each other.
 * The last test follows the ICC choices into a saved profile and reads them back with Little CMS.
 */
#include "calibrator/tools/AdvancedSettings.h"
#include "calibrator/tools/ICC_Settings.h"
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/runs/AppServices.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/WarningLevel.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/StaticTextEX.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Writing goes through the preference store and reading back goes to the file, so a check on a
// stored key fails if the value only reached memory.
class PreferencesDialogs : public ToolsFixture {
protected:
    // The hooks and the default locale belong to the process and not to the fixture. Left in
    // place, a German locale set by one test would change the decimal mark that the next one
    // expects. The base class comes last, after everything added on top of it is undone.
    void TearDown() override {
        PreferencesDialog::SetShowHook({});
        AdvancedSettings::SetShowHook({});
        ICC_Settings::SetShowHook({});
        QLocale::setDefault(QLocale::c());
        ToolsFixture::TearDown();
    }
    static XmlPreferences& Prefs() { return *Globals::gNewPrefs; }
    // Stores a text as a hand edit of the file would.
    static void Store(const char* key, const char* text) {
        // The value goes in as text, so that entries no dialog would write, such as "7" for the
        // program mode or "1e30", can be put before the reading code.
        Prefs().SetValue(QString::fromLatin1(key), QString::fromLatin1(text), true);
    }
    static QString Stored(const char* key) { return FileValue(AppPrefsFile(), QString::fromLatin1(key)); }
    // The simulated instrument unplugged: no sensor object finds a device any more.
    static void UnplugSensor() {
        // The fault is added to a local copy of the world and takes effect once that copy is made
        // current.
        simulation::World world = simulation::World::Current();
        world.instrument.faults.push_back({1, simulation::InstrumentFault::Kind::Disconnect, 3006});
        simulation::World::SetCurrent(world);
        XYZColor xyz;
        // This reading is taken for its effect alone and its result is dropped: it runs into the
        // disconnect, after which the sensor in use must report no device. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        CTamsin().ReadXYZ(50, xyz, 0, 0);
        ASSERT_FALSE(Globals::gSensor->DeviceIsPresent());
    }
};

// A control of a window by name and, within a control array, index (-1: none).
QWidget* Control(QWidget* window, const char* name, int index = -1) {
    // Searches the whole tree below the window by object name. Members of a control array share
    // one name and are told apart by the index property, so without an index the first match wins.
    // Nothing found gives nullptr, which the caller has to check.
    for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(name))) {
        // A control without the property gives an invalid QVariant whose toInt() is 0. Without the
        // isValid() test it would pass for member 0 of an array.
        const QVariant member = w->property(StaticTextEX::kControlIndexProperty);
        if (index < 0 || (member.isValid() && member.toInt() == index))
            return w;
    }
    return nullptr;
}

// Reduces different kinds of control to one string for the layout tables. A popup gives its rows
// joined by "|", so "USB|<None>" stands for two rows in that order. Check boxes, radio buttons and
// group boxes match none of the casts and give an empty string.
QString TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(w))
        return field->text();
    if (auto* popup = qobject_cast<QComboBox*>(w)) {
        QStringList rows;
        for (int i = 0; i < popup->count(); ++i)
            rows << popup->itemText(i);
        return rows.join(QLatin1Char('|'));
    }
    return {};
}

struct LayoutRow {
    const char* name;
    int index;
    QRect rect; // in window coordinates
    bool shown;
    const char* text; // nullptr: not compared
    const char* link; // a caption's control (pressing the caption's text acts on it), nullptr: none
    // Rows leave this out when the linked control is not part of an array; Control then goes by
    // the name alone.
    int linkIndex = -1;
};

// Compares a window that need not be shown with its table. The check also presses the linked
// captions, which changes check boxes and radio buttons, so give it a dialog that is thrown away
// afterwards and not one whose OK is still to be tested. A control that is not found ends the
// check for the remaining rows too.
void ExpectLayout(QWidget* window, const QString& title, const std::vector<LayoutRow>& rows) {
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->size(), QSize(618, 327));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    for (const LayoutRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " " << r.index);
        QWidget* w = Control(window, r.name, r.index);
        ASSERT_NE(w, nullptr);
        // Controls may sit inside other controls, and their own position is relative to the
        // parent. mapTo turns it into the window coordinates used by the tables.
        EXPECT_EQ(QRect(w->mapTo(window, QPoint(0, 0)), w->size()), r.rect);
        // isVisibleTo asks whether the control would appear if the window were shown. It does not
        // look at the position: rows placed below the window's height of 327, such as y 422 or
        // 476, still count as shown.
        EXPECT_EQ(w->isVisibleTo(window), r.shown);
        if (r.text) {
            EXPECT_EQ(TextOf(w), QString::fromUtf8(r.text));
        }
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Return would
        // then press one of them. Both properties therefore have to be off.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << "Return pushes no button";
        }
        if (r.link) {
            auto* caption = qobject_cast<StaticTextEX*>(w);
            auto* target = qobject_cast<QAbstractButton*>(Control(window, r.link, r.linkIndex));
            ASSERT_TRUE(caption && target);
            const bool before = target->isChecked();
            // The press lands on the caption's last pixel column. For "Basic", 126 wide, that is x
            // 125, far to the right of the word, so the caption must test against its text and not
            // its whole area.
            caption->Event_MouseDown(caption->width() - 1, 5); // beyond the end of the text: nothing
            EXPECT_EQ(target->isChecked(), before);
            caption->Event_MouseDown(1, 5);
            // Pressing the caption of a radio button that is already on leaves it on, so only the
            // final state can be tested here. A check box has to flip on each press.
            if (qobject_cast<QRadioButton*>(target)) {
                EXPECT_TRUE(target->isChecked());
            } else {
                EXPECT_NE(target->isChecked(), before);
            }
        }
    }
}

// Each dialog gets its own block and is gone before the next is built. Hidden controls are listed
// as well, so their place and text are held fixed too. The tables show the warning level and the
// adaptation group, which are offered only in program mode 2, so the test needs to start in that
// mode.
TEST_F(PreferencesDialogs, EachDialogIsBuiltAsItsLayoutTable) {
    {
        PreferencesDialog d{DisplaySession::Program()};
        ExpectLayout(
            &d, QStringLiteral("Preferences"),
            {
                {"PB_OK1", -1, {510, 280, 88, 22}, true, "OK", nullptr},
                {"PB_Cancel1", -1, {410, 280, 88, 22}, true, "Cancel", nullptr},
                {"PB_AdvSettings", -1, {410, 248, 188, 22}, true, "Advanced Settings", nullptr},
                {"GroupBox1", -1, {20, 32, 242, 46}, true, nullptr, nullptr},
                {"mSensorMenu", -1, {31, 47, 220, 20}, true, "<None>|Tamsin", nullptr},
                {"Line1", -1, {279, 14, 1, 157}, true, nullptr, nullptr},
                {"GroupBox2", -1, {37, 422, 242, 46}, true, nullptr, nullptr},
                {"mPortMenu", -1, {48, 436, 220, 20}, true, "USB|<None>", nullptr},
                {"SensorInfo", -1, {20, 109, 242, 62}, true, nullptr, nullptr},
                {"ScreenTitle", -1, {31, 119, 100, 20}, true, "SN:", nullptr},
                {"StaticText2", -1, {31, 142, 100, 20}, true, "Version:", nullptr},
                {"mSerial", -1, {143, 119, 108, 20}, true, "SIM00001", nullptr},
                {"mVersion", -1, {143, 142, 108, 20}, true, nullptr, nullptr},
                {"GroupBox4", -1, {296, 32, 302, 46}, true, nullptr, nullptr},
                {"mRecalMenu",
                 -1,
                 {307, 46, 279, 20},
                 true,
                 "Never|1 Day|2 Days|1 Week|2 Weeks|1 Month|2 Months|3 Months|4 Months|6 Months",
                 nullptr},
                {"m_CheckForUpdates", -1, {20, 188, 18, 20}, true, nullptr, nullptr},
                {"PB_Help", -1, {20, 280, 105, 22}, false, "Help", nullptr},
                {"TargetLumValuesGroupText", -1, {302, 12, 296, 20}, true, "Recalibration Warning", nullptr},
                {"TargetLumValuesGroupText1", -1, {26, 12, 236, 20}, true, "Sensor", nullptr},
                {"TargetLumValuesGroupText11", -1, {43, 405, 236, 20}, true, "Port", nullptr},
                {"TargetLumValuesGroupText111", -1, {26, 89, 236, 20}, true, "Sensor Information", nullptr},
                {"GroupBox5", -1, {296, 109, 302, 46}, true, nullptr, nullptr},
                {"PB_Reset", -1, {307, 120, 153, 22}, true, "Reset", nullptr},
                {"TargetLumValuesGroupText12", -1, {302, 89, 296, 20}, true, "Reset Never Show Again Dialogs", nullptr},
                {"mLCDNative", -1, {333, 217, 18, 20}, false, nullptr, nullptr},
                {"mNetbookCtlsText", -1, {357, 188, 241, 20}, true, "Show Netbook Controls", "mNetbookCtls"},
                {"StaticTextEX2", -1, {357, 217, 241, 20}, false, "LCD Native", nullptr},
                {"StaticTextEX3", -1, {44, 188, 281, 20}, true, "Check for software updates", "m_CheckForUpdates"},
                {"mNetbookCtls", -1, {333, 188, 18, 20}, true, nullptr, nullptr},
                {"m_Sharing", -1, {20, 217, 18, 20}, true, nullptr, nullptr},
                {"StaticTextEX4", -1, {44, 219, 270, 40}, true, "Share calibration data with Corvane", "m_Sharing"},
                {"SensorTypeLabel", -1, {20, 254, 236, 20}, false, "Sensor Type:", nullptr},
            });
    }
    {
        AdvancedSettings d;
        ExpectLayout(
            &d, QStringLiteral("Advanced Settings"),
            {
                {"PB_Help", -1, {20, 292, 105, 22}, false, "Help", nullptr},
                {"PB_OK1", -1, {510, 288, 88, 22}, true, "OK", nullptr},
                {"PB_Cancel1", -1, {410, 288, 88, 22}, true, "Cancel", nullptr},
                {"FlavorGroup", -1, {20, 33, 168, 93}, true, nullptr, nullptr},
                {"m_ProgramMode", 0, {28, 45, 16, 20}, true, nullptr, nullptr},
                {"m_ProgramMode", 1, {28, 70, 16, 20}, true, nullptr, nullptr},
                {"m_ProgramMode", 2, {28, 95, 16, 20}, true, nullptr, nullptr},
                {"StaticTextEX1", -1, {52, 45, 126, 20}, true, "Basic", "m_ProgramMode", 0},
                {"StaticTextEX2", -1, {52, 70, 126, 20}, true, "Classic", "m_ProgramMode", 1},
                {"StaticTextEX3", -1, {52, 95, 126, 20}, true, "Advanced", "m_ProgramMode", 2},
                {"m_MaxDeltaE_Title", -1, {301, 14, 239, 20}, true, "Delta E Warning Level:", nullptr},
                {"m_MaxDeltaE", -1, {546, 13, 40, 22}, true, "3.0", nullptr},
                {"PB_ICCSettings", -1, {410, 256, 188, 22}, true, "ICC Settings...", nullptr},
                {"m_AdjustWhiteLum", -1, {28, 381, 16, 20}, false, nullptr, nullptr},
                {"m_ShowRGB", -1, {28, 151, 16, 20}, true, nullptr, nullptr},
                {"FlavorTitle", -1, {28, 12, 200, 20}, true, "User Interface", nullptr},
                {"m_ProfileLocationTitle", -1, {497, 434, 229, 103}, false, "Save monitor profiles for:", nullptr},
                {"m_ProfileLocation", -1, {734, 434, 149, 88}, false, "All users|This user only", nullptr},
                {"CheckBox_GeekLuminance", -1, {28, 349, 16, 20}, false, nullptr, nullptr},
                {"StaticTextEX4",
                 -1,
                 {52, 151, 528, 20},
                 true,
                 "Show RGB Sliders option in Identify Controls screen",
                 "m_ShowRGB"},
                {"StaticTextEX5", -1, {52, 349, 528, 20}, false, "Adjust Black Luminance", nullptr},
                {"StaticTextEX6", -1, {52, 381, 528, 41}, false, nullptr, nullptr},
                {"CheckBox_DarkMode", -1, {28, 179, 16, 20}, false, nullptr, nullptr},
                {"CheckBox_ContinuousMeasuring", -1, {28, 207, 16, 20}, false, nullptr, nullptr},
                {"StaticTextEX7", -1, {52, 179, 528, 20}, false, "VireoProof Dark Mode", nullptr},
                {"StaticTextEX8",
                 -1,
                 {52, 207, 528, 41},
                 false,
                 "Measure continuously during pre-calibration adjustments.",
                 nullptr},
                {"m_AnimationStyleDialog_popup",
                 -1,
                 {203, 241, 149, 20},
                 false,
                 "Grow|Reveal|Window Shade|Slide Up|Slide Down|Slide Left|Slide Right|Roll Horizontal|Roll "
                 "Vertical|None",
                 nullptr},
                {"m_AnimationStyleDialogTitle", -1, {30, 239, 164, 20}, false, "Dialog Animations:", nullptr},
                {"m_AnimationStyleWindow_popup", -1, {203, 269, 149, 20}, false, "On|Off", nullptr},
                {"m_AnimationStyleWindowTitle", -1, {30, 267, 164, 20}, false, "Window Animations:", nullptr},
                {"m_UseCalibrationLutLabel", -1, {52, 476, 552, 20}, true, "Use Calibration LUT", nullptr},
                {"m_GamutMappingLabel", -1, {52, 504, 550, 20}, true, "Gamut mapping includes Lightness", nullptr},
                {"m_GamutPercentLabel", -1, {52, 532, 550, 20}, true, "Region % for gamut mapped colors", nullptr},
                {"Checkbox_UseCalibrationLUT", -1, {28, 476, 16, 20}, true, nullptr, nullptr},
                {"Checkbox_GamutLightness", -1, {28, 504, 16, 20}, true, nullptr, nullptr},
                {"TextField_GamutRegion", -1, {13, 531, 32, 22}, true, "10", nullptr},
            });
    }
    {
        ICC_Settings d;
        ExpectLayout(&d, QStringLiteral("ICC Settings"),
                     {
                         {"GroupBox1", -1, {20, 34, 210, 82}, true, nullptr, nullptr},
                         {"m_ICC_Version", 0, {30, 54, 16, 20}, true, nullptr, nullptr},
                         {"m_ICC_Version", 1, {30, 78, 16, 20}, true, nullptr, nullptr},
                         {"StaticTextEX1", -1, {54, 54, 168, 20}, true, "2.0", "m_ICC_Version", 0},
                         {"StaticTextEX2", -1, {54, 78, 168, 20}, true, "4.0", "m_ICC_Version", 1},
                         {"m_AdaptationGroup", -1, {248, 34, 210, 82}, true, nullptr, nullptr},
                         {"m_AdaptationMode", 0, {258, 54, 16, 20}, true, nullptr, nullptr},
                         {"m_AdaptationMode", 1, {258, 78, 16, 20}, true, nullptr, nullptr},
                         {"StaticTextEX4", -1, {282, 54, 169, 20}, true, "Bradford", "m_AdaptationMode", 0},
                         {"StaticTextEX3", -1, {282, 78, 169, 20}, true, "XYZ Scaling", "m_AdaptationMode", 1},
                         {"PB_Help", -1, {20, 280, 105, 22}, false, "Help", nullptr},
                         {"TargetLumValuesGroupText", -1, {30, 10, 200, 20}, true, "ICC Version", nullptr},
                         {"m_AdaptationGroupTitle", -1, {255, 10, 223, 20}, true, "Chromatic Adaption Mode", nullptr},
                         {"PB_OK", -1, {510, 280, 88, 22}, true, "OK", nullptr},
                         {"PB_Cancel", -1, {410, 280, 88, 22}, true, "Cancel", nullptr},
                     });
    }
}

// Stored days select a row; a chosen row is stored at once as its days; Cancel writes back what opening found.
TEST_F(PreferencesDialogs, ReminderRowsFollowTheStoredDaysAndCancelPutsThemBack) {
    // The last field is the text found in the file after Cancel. It is the whole number read at
    // opening and not the original text: "7.9" comes back as "7", "abc" as "0", and an absent or
    // empty entry as the default "30".
    struct Case {
        const char* stored; // nullptr: the key absent
        int row;
        const char* afterCancel;
    };
    // The row chosen is the first whose days are not below the stored number: 8 is past 7 and
    // selects the 14 day row, 31 selects the 60 day row. Anything above 180 takes the last row,
    // and numbers too large for 64 bits are held at the largest one. The absent case must stay
    // first, because its Cancel writes the key and later passes would no longer find it missing.
    const Case cases[] = {
        {nullptr, 5, "30"},
        {"", 5, "30"},
        {"abc", 0, "0"},
        {"-5", 0, "-5"},
        {"0", 0, "0"},
        {"1", 1, "1"},
        {"2", 2, "2"},
        {"3", 3, "3"},
        {"7", 3, "7"},
        {"7.9", 3, "7"},
        {"8", 4, "8"},
        {"14", 4, "14"},
        {"15", 5, "15"},
        {"30", 5, "30"},
        {"31", 6, "31"},
        {"45", 6, "45"},
        {"60", 6, "60"},
        {"61", 7, "61"},
        {"90", 7, "90"},
        {"91", 8, "91"},
        {"120", 8, "120"},
        {"121", 9, "121"},
        {"500", 9, "500"},
        {"1e30", 9, "9223372036854775807"},
        {"99999999999999999999", 9, "9223372036854775807"},
    };
    // Days by row index, in the order of the popup from "Never" to "6 Months".
    const int64_t days[10] = {0, 1, 2, 7, 14, 30, 60, 90, 120, 180};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        if (c.stored)
            Globals::gHxu_Prefs->SetValue(QStringLiteral("RecalDays"), QString::fromLatin1(c.stored), true);
        PreferencesDialog d{DisplaySession::Program()};
        const int start = d.mRecalMenu->currentIndex();
        EXPECT_EQ(start, c.row);
        EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QString::fromLatin1(c.stored))
            << "opening writes nothing";
        // Starts one row past the shown one and ends on it, so that each step really changes the
        // index; a combo box signals nothing when set to the row it already has. From row 5 the
        // order is 6, 7, 8, 9, 0 and so on up to 5.
        for (int k = 1; k <= 10; ++k) {
            const int row = (start + k) % 10;
            d.mRecalMenu->setCurrentIndex(row);
            EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QString::number(days[row]));
        }
        d.PB_Cancel1->click();
        EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QString::fromLatin1(c.afterCancel));
    }
    // Row numbers outside 0 to 9 give the days of the last row.
    EXPECT_EQ(PreferencesDialog::RecalRowDays(10), 180);
    EXPECT_EQ(PreferencesDialog::RecalRowDays(-1), 180);
}

// The sensor menu, the sensor object in use and the stored sensor type name the same sensor after every step.
TEST_F(PreferencesDialogs, ShownUsedAndStoredSensorAgree) {
    // Row 1 of the menu must go with sensor type 1, and row 0 with a different type. The null
    // check comes first because the comparison dereferences the sensor; if it fails, only the
    // lambda is left.
    const auto expectAgree = [](PreferencesDialog& d) {
        ASSERT_NE(Globals::gSensor, nullptr);
        EXPECT_EQ(d.mSensorMenu->currentIndex() == 1, Globals::gSensor->GetSensorType() == 1);
    };
    // A present sensor: "<None>" is the generic sensor, and OK stores its type.
    {
        PreferencesDialog d{DisplaySession::Program()};
        EXPECT_EQ(d.mSensorMenu->currentText(), QStringLiteral("Tamsin"));
        EXPECT_EQ(Globals::gSensorSerial, QStringLiteral("SIM00001"));
        // The sensor in use is replaced at this point, before OK is pressed. OK then only has to
        // store the type.
        d.mSensorMenu->setCurrentIndex(0);
        expectAgree(d);
        EXPECT_FALSE(App::SensorModelWithoutDevice());
        d.PB_OK1->click();
    }
    EXPECT_EQ(Stored("sensorType"), QStringLiteral("0"));
    {
        // Opened again with type 0 in the file, so that the way back from the generic sensor to
        // the model is covered as well.
        PreferencesDialog d{DisplaySession::Program()};
        expectAgree(d);
        d.mSensorMenu->setCurrentIndex(1);
        expectAgree(d);
        d.PB_OK1->click();
    }
    EXPECT_EQ(Stored("sensorType"), QStringLiteral("1"));

    // Cancel puts back the very sensor object and serial found at opening, whatever was chosen.
    const std::shared_ptr<Probex> before = Globals::gSensor;
    {
        PreferencesDialog d{DisplaySession::Program()};
        d.mSensorMenu->setCurrentIndex(0);
        // The shared pointer taken before opening keeps the first sensor alive. A new object can
        // therefore not turn up at the same address, and comparing pointers really tells the two
        // apart.
        EXPECT_NE(Globals::gSensor, before);
        d.PB_Cancel1->click();
    }
    EXPECT_EQ(Globals::gSensor, before);
    EXPECT_EQ(Globals::gSensorSerial, QStringLiteral("SIM00001"));
    EXPECT_EQ(Stored("sensorType"), QStringLiteral("1"));

    // No device: the model is not kept in use behind "<None>", and choosing it says that none is connected.
    UnplugSensor();
    // A leftover serial in the global. With no device present the dialog must show "na" and not
    // this text.
    Globals::gSensorSerial = QStringLiteral("kept");
    {
        PreferencesDialog d{DisplaySession::Program()};
        EXPECT_EQ(d.mSensorMenu->currentText(), QStringLiteral("<None>"));
        EXPECT_EQ(d.mPortMenu->currentText(), QStringLiteral("<None>"));
        EXPECT_EQ(d.mSerial->text(), QStringLiteral("na"));
        EXPECT_EQ(d.mVersion->text(), QStringLiteral("na"));
        expectAgree(d);
        // The choice does not last: by the time the call returns, the menu is back on "<None>".
        // Menu and sensor in use therefore agree again without any further step.
        d.mSensorMenu->setCurrentIndex(1);
        EXPECT_EQ(d.mSensorMenu->currentText(), QStringLiteral("<None>"));
        EXPECT_EQ(d.mSerial->text(), QStringLiteral("na"));
        expectAgree(d);
        EXPECT_TRUE(App::SensorModelWithoutDevice());
        d.PB_OK1->click();
    }
    EXPECT_EQ(Stored("sensorType"), QStringLiteral("0"));
    // An empty sensor slot is filled at opening from the stored type.
    Globals::gSensor.reset();
    // Building the dialog is the whole step, since the constructor has to fill the empty slot. The
    // stored type is 0 here, left by the OK just above.
    PreferencesDialog d{DisplaySession::Program()};
    EXPECT_NE(Globals::gSensor, nullptr);
}

// OK stores what the user changed and nothing that was hidden or left as shown; Cancel stores nothing.
TEST_F(PreferencesDialogs, OkStoresOnlyChangedShownFields) {
    // The values are picked so that writing back what is shown would be noticed. A level of 27.4
    // shows as 2.7 and would return as 27, and the spellings "True" and "true" differ so that a
    // rewritten boolean stands out as well.
    Store("maxDeltaE", "27.4");
    Store("CAM_Mode", "5");
    Store("LCD_Native", "1");
    Store("shareInformation", "True"); // a yes from before the first-run question
    Store("SU_Check", "true");
    {
        PreferencesDialog d{DisplaySession::Program()};
        EXPECT_FALSE(d.m_Sharing->isChecked()) << "no consent before the user answered yes";
        EXPECT_TRUE(d.m_CheckForUpdates->isChecked());
        d.PB_OK1->click();
    }
    {
        AdvancedSettings a;
        EXPECT_EQ(a.m_MaxDeltaE->text(), QStringLiteral("2.7"));
        a.PB_OK1->click();
    }
    Store("programMode", "1"); // the adaptation hidden
    {
        ICC_Settings i;
        EXPECT_TRUE(i.m_AdaptationGroup->isHidden());
        // The button is switched by code although its group is hidden. OK must pass over it, so
        // CAM_Mode stays at "5", while the ICC version changed on the next line is stored.
        i.m_AdaptationMode[1]->setChecked(true);
        i.m_ICC_Version[1]->setChecked(true);
        i.PB_OK->click();
    }
    // Compares the exact text in the file. Of these keys only ICC_FileVersion was changed while on
    // offer, so only it carries a new value.
    for (const auto& [key, text] :
         {std::pair{"maxDeltaE", "27.4"}, std::pair{"CAM_Mode", "5"}, std::pair{"LCD_Native", "1"},
          std::pair{"shareInformation", "True"}, std::pair{"SU_Check", "true"}, std::pair{"ICC_FileVersion", "1"}})
        EXPECT_EQ(Stored(key), QString::fromLatin1(text)) << key;

    // Changes under Cancel stay unstored.
    Store("programMode", "2");
    {
        // Mode 2 is in force again, so the level field is on offer. In another mode its change
        // could stay unstored because the field is hidden, which would prove nothing about Cancel.
        AdvancedSettings a;
        a.m_ProgramMode[0]->setChecked(true);
        a.m_MaxDeltaE->setText(QStringLiteral("5.5"));
        a.m_ShowRGB->setChecked(true);
        a.PB_Cancel1->click();
    }
    EXPECT_EQ(Stored("programMode"), QStringLiteral("2"));
    EXPECT_EQ(Stored("maxDeltaE"), QStringLiteral("27.4"));
    EXPECT_EQ(Stored("showRGBSliders"), QStringLiteral("False"));
}

// Hand-edited values reach the dialogs through the store's checked conversions and show as the defaults; OK then
// stores the user's choice.
TEST_F(PreferencesDialogs, HandEditedValuesShowAsDefaults) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each pass ends with the four keys at their defaults, so the next one again has a single bad
    // value to deal with.
    for (const Case& c :
         {Case{"programMode", "7"}, Case{"programMode", "-3"}, Case{"maxDeltaE", "1e30"}, Case{"maxDeltaE", "-4"},
          Case{"maxDeltaE", "99.5"}, Case{"ICC_FileVersion", "7"}, Case{"CAM_Mode", "-1"}, Case{"CAM_Mode", "1e300"}}) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.text);
        Store(c.key, c.text);
        {
            AdvancedSettings a;
            // The key name decides whether a check applies. For keys other than programMode the
            // second half of the condition is already true, and for keys other than maxDeltaE the
            // text below is compared with itself.
            EXPECT_TRUE(a.m_ProgramMode[2]->isChecked() || std::string(c.key) != "programMode");
            EXPECT_EQ(a.m_MaxDeltaE->text(),
                      std::string(c.key) == "maxDeltaE" ? QStringLiteral("3.0") : a.m_MaxDeltaE->text());
            a.PB_OK1->click();
        }
        // Opened only after the advanced settings have stored their mode. A bad programMode has
        // been replaced by 2 by then, so the adaptation is on offer and OK stores it.
        ICC_Settings i;
        EXPECT_TRUE(i.m_ICC_Version[0]->isChecked());
        EXPECT_TRUE(i.m_AdaptationMode[0]->isChecked());
        i.PB_OK->click();
        // The shown default is the user's choice once confirmed.
        EXPECT_EQ(Prefs().GetValueInteger(QStringLiteral("programMode")), 2);
        EXPECT_EQ(Stored("maxDeltaE"), QStringLiteral("30"));
        EXPECT_EQ(Stored("ICC_FileVersion"), QStringLiteral("0"));
        EXPECT_EQ(Stored("CAM_Mode"), QStringLiteral("0"));
    }
    // Stored levels are ten times the shown ones. 99.4 stands for 9.94 and shows as 9.9, whereas
    // 99.5 in the table above already falls back to the default. Zero has no text at all, and the
    // caller has to supply the default.
    EXPECT_EQ(AdvancedSettings::DeltaEText(99.4), QStringLiteral("9.9"));
    EXPECT_EQ(AdvancedSettings::DeltaEText(0), std::nullopt);
}

// The warning level keeps to its bounds: an empty, blank or out-of-bounds entry is refused in words that name them and
// nothing is stored; a stored level outside them shows as the default, which is the level the quick check then uses.
TEST_F(PreferencesDialogs, TheWarningLevelKeepsToItsBounds) {
    const QString range = QStringLiteral("Please enter a value between 0.1 and 9.9.");
    // Two kinds of refusal are told apart. "1x" and "10" do not fit the form of one digit on each
    // side of the mark, so the message quotes them first. "0.0" and "0,0" fit the form but lie
    // below 0.1, and they get the bounds alone, as do empty and blank entries.
    const struct {
        const char* typed;
        const char* written; // nullptr: refused, the stored 30 kept
        bool named = false;  // the text named before the bounds
    } typed[] = {{"0.1", "1"},     {"9.9", "99"},    {"", nullptr},         {"   ", nullptr},     {"0", nullptr},
                 {"0.0", nullptr}, {"0,0", nullptr}, {"1x", nullptr, true}, {"10", nullptr, true}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        Store("programMode", "2");
        Store("maxDeltaE", "30");
        QStringList said;
        // The hook collects the messages in a list that lives for one pass only. The earlier hook
        // is put back right after OK, so that none with a reference to the ended list stays
        // installed.
        const framework::MessageBoxHook before =
            framework::SetMessageBoxHook([&](const QString& text) { said << text; });
        AdvancedSettings a;
        a.m_MaxDeltaE->setText(QString::fromLatin1(c.typed));
        a.PB_OK1->click();
        framework::SetMessageBoxHook(before);
        EXPECT_EQ(Stored("maxDeltaE"), QString::fromLatin1(c.written ? c.written : "30"));
        // A refused entry leaves the dialog unaccepted, so it still has to be ended with Cancel
        // below.
        EXPECT_EQ(a.result() == QDialog::Accepted, c.written != nullptr);
        if (c.written) {
            EXPECT_EQ(said, QStringList());
        } else {
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].endsWith(range)) << said[0].toStdString();
            EXPECT_EQ(said[0].startsWith(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(c.typed))), c.named)
                << said[0].toStdString();
            a.PB_Cancel1->click();
        }
    }
    // Shown and used level may differ, because only the text is rounded: 27.4 shows as 2.7 but is
    // used as 2.74. 0.4 and 99.6 stand for 0.04 and 9.96; both lie outside the bounds and give the
    // default for display and use alike.
    const struct {
        const char* stored;
        const char* shown;
        double used;
    } stored[] = {{"0", "3.0", 3.0},    {"0.4", "3.0", 3.0}, {"1", "0.1", 0.1},   {"99", "9.9", 9.9},
                  {"99.6", "3.0", 3.0}, {"-4", "3.0", 3.0},  {"nan", "3.0", 3.0}, {"27.4", "2.7", 2.74}};
    for (const auto& c : stored) {
        SCOPED_TRACE(c.stored);
        Store("maxDeltaE", c.stored);
        AdvancedSettings a;
        EXPECT_EQ(a.m_MaxDeltaE->text(), QString::fromLatin1(c.shown));
        // FromStored gives no value for a level outside the bounds, NaN included, and the default
        // steps in here.
        EXPECT_DOUBLE_EQ(WarningLevel::FromStored(Prefs().GetValueDouble(QStringLiteral("maxDeltaE")))
                             .value_or(WarningLevel::kDefault),
                         c.used)
            << "the level the quick check uses";
        a.PB_Cancel1->click();
    }
}

// Typed levels are read with the user's decimal mark; the file keeps ".".
TEST_F(PreferencesDialogs, WarningLevelUsesTheUsersDecimalMark) {
    struct Case {
        QLocale::Language language;
        const char* stored;
        const char* shown;
        const char* typed;
        const char* written;
    };
    // The digits before the mark may be left out, and so may the mark with what follows: ",5" is
    // 0.5 and is written as "5", while "9" is 9.0 and is written as "90".
    for (const Case& c :
         {Case{QLocale::C, "25", "2.5", "7.5", "75"}, Case{QLocale::German, "27.4", "2,7", "4,5", "45"},
          Case{QLocale::German, "30", "3,0", ",5", "5"}, Case{QLocale::German, "30", "3,0", "9", "90"}}) {
        SCOPED_TRACE(c.typed);
        // Set before the dialog is built, since the level is already turned into text during
        // construction.
        QLocale::setDefault(QLocale(c.language));
        Store("maxDeltaE", c.stored);
        AdvancedSettings a;
        EXPECT_EQ(a.m_MaxDeltaE->text(), QString::fromLatin1(c.shown));
        a.m_MaxDeltaE->setText(QString::fromLatin1(c.typed));
        a.PB_OK1->click();
        EXPECT_EQ(Stored("maxDeltaE"), QString::fromLatin1(c.written));
    }
    // The field takes one digit on each side of the user's mark, "." read as it, and nothing else.
    QLocale::setDefault(QLocale(QLocale::German));
    AdvancedSettings a;
    int position = 0;
    for (const auto& [text, accepted] : {std::pair{"9,9", true}, std::pair{"10", false}, std::pair{"9.9", true},
                                         std::pair{"1,25", false}, std::pair{"x", false}}) {
        // validate takes its text by non-const reference, so each case needs a string of its own
        // that can be changed. Here "9.9" must be acceptable although the German mark is the
        // comma.
        QString typed = QString::fromLatin1(text);
        EXPECT_EQ(a.m_MaxDeltaE->validator()->validate(typed, position) == QValidator::Acceptable, accepted) << text;
    }
}

// Return, Enter and Escape end none of the dialogs; a close from outside counts as Cancel.
TEST_F(PreferencesDialogs, OnlyTheirButtonsEndTheDialogs) {
    // 45 matches none of the rows; the menu shows the 60 day row for it. Writing back the row
    // instead of the value found at opening would leave 60 in the file.
    Globals::gHxu_Prefs->SetValue(QStringLiteral("RecalDays"), QStringLiteral("45"), true);
    PreferencesDialog p{DisplaySession::Program()};
    AdvancedSettings a;
    ICC_Settings i;
    for (QDialog* d : std::initializer_list<QDialog*>{&p, &a, &i}) {
        SCOPED_TRACE(d->windowTitle().toStdString());
        d->show();
        // An ordinary QDialog is rejected by Escape. Its result is 0 both before it ends and after
        // a rejection, so it is the visibility that shows the key had no effect.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(d, key);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
    }
    // Both changes on this dialog take effect at once, which gives the close below something to
    // undo. The sensor is remembered before the second change, so that the very same object can be
    // looked for afterwards.
    p.mRecalMenu->setCurrentIndex(0);
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QStringLiteral("0"));
    const std::shared_ptr<Probex> sensor = Globals::gSensor;
    p.mSensorMenu->setCurrentIndex(0);
    for (QDialog* d : std::initializer_list<QDialog*>{&p, &a, &i}) {
        d->close();
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QStringLiteral("45"));
    EXPECT_EQ(Globals::gSensor, sensor);
}

// Reset works at once, without OK. Each key is first set to true, so that a key Reset passes over
// is found still set.
TEST_F(PreferencesDialogs, ResetShowsEveryNeverAgainQuestionAgain) {
    for (const char* key : PreferencesDialog::kDontShowAgainKeys)
        Prefs().SetValue(QString::fromLatin1(key), true);
    PreferencesDialog d{DisplaySession::Program()};
    d.PB_Reset->click();
    for (const char* key : PreferencesDialog::kDontShowAgainKeys) {
        EXPECT_FALSE(Prefs().GetValueBoolean(QString::fromLatin1(key))) << key;
        // One key is kept as a boolean and is written as "False", the others as whole numbers and
        // are written as "0". Both read as false through the store, so the file text is compared
        // separately to keep the kinds apart.
        EXPECT_EQ(Stored(key), std::string(key) == "dontShowAgain_Silent_RLS_CalloutSeen" ? QStringLiteral("False")
                                                                                          : QStringLiteral("0"));
    }
}

// The program mode decides what the advanced and ICC settings offer; a chosen mode is stored at OK.
TEST_F(PreferencesDialogs, ProgramModeDecidesWhatIsOffered) {
    struct Case {
        int mode;
        bool level, icc, adaptation;
    };
    // Mode 0 offers none of the three, mode 1 adds the ICC settings, and only mode 2 also offers
    // the warning level and the adaptation.
    for (const Case& c : {Case{0, false, false, false}, Case{1, false, true, false}, Case{2, true, true, true}}) {
        SCOPED_TRACE(c.mode);
        Prefs().SetValue(QStringLiteral("programMode"), int64_t{c.mode});
        AdvancedSettings a;
        EXPECT_TRUE(a.m_ProgramMode[c.mode]->isChecked());
        EXPECT_EQ(a.m_MaxDeltaE->isVisibleTo(&a), c.level);
        EXPECT_EQ(a.m_MaxDeltaE_Title->isVisibleTo(&a), c.level);
        EXPECT_EQ(a.PB_ICCSettings->isVisibleTo(&a), c.icc);
        // Must be built before OK is pressed on the advanced settings. OK stores the next mode,
        // and this dialog would then show what that one offers.
        ICC_Settings i;
        EXPECT_EQ(i.m_AdaptationGroup->isVisibleTo(&i), c.adaptation);
        EXPECT_EQ(i.m_AdaptationGroupTitle->isVisibleTo(&i), c.adaptation);
        // Picks a mode other than the current one, going 0 to 1, 1 to 2 and 2 back to 0, so that
        // OK has a change to store in each pass.
        a.m_ProgramMode[(c.mode + 1) % 3]->setChecked(true);
        a.PB_OK1->click();
        EXPECT_EQ(Stored("programMode"), QString::number((c.mode + 1) % 3));
    }
}

// The ICC settings reach the written profile: Little CMS reads its version and the chromatic adaptation matrix.
TEST_F(PreferencesDialogs, WrittenProfilesCarryTheChosenIccSettings) {
    // The profile adapts from the display's own white, so a finished calibration is needed before
    // there is one to compute with.
    const std::shared_ptr<Lutrix> display = CalibrateCurrentDisplay();
    XYZColor white;
    display->GetCorrectedWhite(white);
    // Scaled to a Y of 1 like the D50 white below. Otherwise the luminance of the display would
    // end up in the matrix.
    const double source[3] = {white.X / white.Y, 1.0, white.Z / white.Y};
    const double d50[3] = {0.9642, 1.0, 0.8249};
    // The adaptation from the display's white to D50, computed here from the published matrices.
    const auto bradford = [&] {
        // The Bradford matrix takes XYZ to cone responses and the second one leads back. They
        // belong together: changing one without the other breaks the comparison.
        const double m[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
        const double inv[3][3] = {
            {0.9869929, -0.1470543, 0.1599627}, {0.4323053, 0.5183603, 0.0492912}, {-0.0085287, 0.0400428, 0.9684867}};
        double cone[3];
        for (int i = 0; i < 3; ++i) {
            // The responses to the display's white and to D50. Their quotient is the gain for one
            // cone channel; for a display already at D50 all three gains would be 1 and the result
            // the identity.
            double s = 0, d = 0;
            for (int k = 0; k < 3; ++k) {
                s += m[i][k] * source[k];
                d += m[i][k] * d50[k];
            }
            cone[i] = d / s;
        }
        // The vector starts with nine zeros, which the sums below rely on. Element 3 * i + j is
        // row i, column j of inverse times gains times matrix, the order in which the profile's
        // values are compared.
        std::vector<double> out(9);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    out[3 * i + j] += inv[i][k] * cone[k] * m[k][j];
        return out;
    }();
    // XYZ scaling has no cone step: X and Z are each multiplied by the ratio of the two whites,
    // and Y keeps the factor 1 because both whites have a Y of 1.
    const std::vector<double> scaling = {d50[0] / source[0], 0, 0, 0, 1, 0, 0, 0, d50[2] / source[2]};
    // The version and adaptation are button indexes. The dialog labels the versions "2.0" and
    // "4.0", but the files carry 2.4 and 4.3. The matrix pointer refers to a vector above, which
    // outlives the loop.
    struct Case {
        int version, adaptation;
        double lcmsVersion;
        const std::vector<double>* chad;
    };
    // All four combinations are used, ordered so that the version changes from each pass to the
    // next.
    for (const Case& c : {Case{1, 1, 4.3, &scaling}, Case{0, 0, 2.4, &bradford}, Case{1, 0, 4.3, &bradford},
                          Case{0, 1, 2.4, &scaling}}) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " adaptation " << c.adaptation);
        // The choices are not passed to the save as arguments. OK puts them into the preferences,
        // and from there they have to reach the profile, so it must come before SaveProfileToDisk.
        ICC_Settings i;
        i.m_ICC_Version[c.version]->setChecked(true);
        i.m_AdaptationMode[c.adaptation]->setChecked(true);
        i.PB_OK->click();
        // The name is the same in each pass, so the save has to replace the previous file. A
        // leftover profile would be caught, because its version is the other one.
        ASSERT_EQ(SaveProfileToDisk(display, QStringLiteral("Settings"), 1, false), 0);
        const QString path = colormgmt::EnsureUserProfileFolder() + QStringLiteral("/Settings.icc");
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        cmsHPROFILE p = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(cmsGetProfileVersion(p), c.lcmsVersion, 1e-9);
        // The matrix belongs to the open profile: it must not be freed here, and it may be read
        // only until cmsCloseProfile.
        const auto* chad = static_cast<const double*>(cmsReadTag(p, cmsSigChromaticAdaptationTag));
        ASSERT_NE(chad, nullptr);
        // The tag stores fixed-point numbers in steps of 1/65536, about 0.000015, so the values
        // cannot match exactly. The tolerance leaves room for that rounding.
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(chad[k], (*c.chad)[k], 1e-4) << k;
        cmsCloseProfile(p);
    }
}

} // namespace
