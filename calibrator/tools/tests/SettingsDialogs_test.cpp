/*
 * Drives the rename and preferences dialogs through their own widgets in the simulated program,
 * with no user present. The rename tests install a show hook that receives the dialog during
 * DoModal, edits the field and presses a button or key; DoModal then returns 1 for OK or 2 for
 * Cancel. The preferences test builds its dialog directly and compares the live sensor with the
 * stored preferences after Cancel and after OK. A show hook stays installed across dialogs, so
 * each test puts the previous one back.
 */
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

class SettingsDialogs : public ToolsFixture {};

// The field comes back whichever button ended the dialog; OK on an empty or blank name answers as Cancel.
TEST_F(SettingsDialogs, RenameHandsBackTheFieldWithTheButtonPressed) {
    struct Case {
        const char* typed; // nullptr: the field as shown
        bool ok;
        int64_t result;
        const char* name;
    };
    // An empty or blank field leaves OK disabled, and click() on a disabled button does nothing,
    // so those two rows end without a button and give 2. The text still comes back: three blanks
    // stay three blanks.
    for (const Case& c :
         {Case{nullptr, true, 1, "Desk"}, Case{"Left", true, 1, "Left"}, Case{"", true, 2, ""},
          Case{"   ", true, 2, "   "}, Case{"Left", false, 2, "Left"}, Case{nullptr, false, 2, "Desk"}}) {
        SCOPED_TRACE(c.name);
        QString oldShown;
        RenameDisplay::ShowHook previous = RenameDisplay::SetShowHook([&](RenameDisplay& d) {
            oldShown = d.m_OldName->text();
            EXPECT_EQ(d.m_NewName->text(), oldShown);
            if (c.typed)
                d.m_NewName->setText(QString::fromLatin1(c.typed));
            (c.ok ? d.m_OK : d.m_Cancel)->click();
        });
        QString name = QStringLiteral("Desk");
        EXPECT_EQ(RenameDisplay::DoModal(name), c.result);
        // The hook refers to c and oldShown, so it must be gone before this pass of the loop ends.
        RenameDisplay::SetShowHook(previous);
        EXPECT_EQ(oldShown, QStringLiteral("Desk"));
        EXPECT_EQ(name, QString::fromLatin1(c.name));
    }
    // A dialog that ends without a button counts as Cancel.
    RenameDisplay::ShowHook previous = RenameDisplay::SetShowHook([](RenameDisplay&) {});
    QString name = QStringLiteral("Desk");
    EXPECT_EQ(RenameDisplay::DoModal(name), 2);
    RenameDisplay::SetShowHook(previous);
}

// Return in the name field presses OK; Escape ends the dialog as Cancel.
TEST_F(SettingsDialogs, RenameAnswersReturnAndEscape) {
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, int64_t{1}}, std::pair{Qt::Key_Escape, int64_t{2}}}) {
        SCOPED_TRACE(result);
        // The init-capture copies key, because a C++17 lambda cannot capture a structured binding
        // by name.
        RenameDisplay::ShowHook previous = RenameDisplay::SetShowHook([key = key](RenameDisplay& d) {
            d.show();
            d.m_NewName->setText(QStringLiteral("Left"));
            QTest::keyClick(d.m_NewName, key);
        });
        QString name = QStringLiteral("Desk");
        EXPECT_EQ(RenameDisplay::DoModal(name), result);
        RenameDisplay::SetShowHook(previous);
    }
}

TEST_F(SettingsDialogs, PreferencesChangeTheSensorAtOnceAndStoreOnlyOnOK) {
    // The checks below for a type other than 1 mean something only if the program starts with type
    // 1.
    ASSERT_EQ(Globals::gSensor->GetSensorType(), 1);
    {
        PreferencesDialog dialog{DisplaySession::Program()};
        EXPECT_EQ(dialog.mSensorMenu->currentIndex(), 1);
        EXPECT_EQ(dialog.mSerial->text(), QStringLiteral("SIM00001"));
        EXPECT_FALSE(dialog.mNetbookCtls->isChecked());
        dialog.mSensorMenu->setCurrentIndex(0); // the generic sensor object, at once
        EXPECT_NE(Globals::gSensor->GetSensorType(), 1);
        dialog.mNetbookCtls->setChecked(true);
        dialog.PB_Cancel1->click();
    }
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("netbook_controls")), QStringLiteral("False"));
    EXPECT_EQ(Globals::gNewPrefs->GetValueInteger(QStringLiteral("sensorType")), 1);
    {
        PreferencesDialog dialog{DisplaySession::Program()};
        EXPECT_EQ(dialog.mSensorMenu->currentIndex(), 1); // Cancel put the sensor of the opening back
        // Index 1 is already current, so setting it again would signal no change; going through 0
        // makes it a real choice before OK.
        dialog.mSensorMenu->setCurrentIndex(0);
        dialog.mSensorMenu->setCurrentIndex(1);
        dialog.mNetbookCtls->setChecked(true);
        dialog.PB_OK1->click();
    }
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("netbook_controls")), QStringLiteral("True"));
    EXPECT_EQ(FileValue(AppPrefsFile(), QStringLiteral("sensorType")), QStringLiteral("1"));
    EXPECT_EQ(Globals::gSensor->GetSensorType(), 1);
}

} // namespace
