/*
 * Presses the maintenance window's buttons by calling their action methods, then reads the two
 * labels and the disk to see what happened. Hooks stand in for the desktop, the Control key and
 * the modal loops, so nothing opens outside the process and no test waits for a user. The status
 * label is the main witness: it holds the action's result code as decimal text, 0 for success.
 */
#include "calibrator/state/windows/Utility.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/testsupport/PrivateHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The maintenance window over private per-user folders; folders it shows are recorded, not opened.
class MaintenanceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        // Returning true plays a desktop that accepted the folder, which the window reports as
        // status 0.
        App::SetOpenUrlHook([this](const QUrl& url) {
            mOpened.push_back(url);
            return true;
        });
        mPrefsFolder =
            PreferencesUtils::GetFolderItemForPreferencesFolder("Corvane", Utils::GetApplicationNameForPrefsFolder());
        // The window is not shown here, so the opening step that showEvent would trigger is called
        // by hand.
        mWindow.Event_Open();
    }
    void TearDown() override {
        // The address hook holds this fixture's address; left in place, it would outlive the
        // fixture.
        App::SetOpenUrlHook({});
        App::SetControlKeyHook({});
        Utility::SetShowHook({});
    }

    // The names in the preferences folder that start with prefix.
    QStringList Entries(const QString& prefix) const {
        return mPrefsFolder.entryList({prefix + "*"}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Declared before the window, so the private folders exist when the window is built and
    // outlast it when members are destroyed in reverse order.
    testsupport::PrivateHome mHome;
    QDir mPrefsFolder;
    std::vector<QUrl> mOpened;
    Utility mWindow;
};

TEST_F(MaintenanceWindow, OpensWithTitleAndEmptyLabels) {
    EXPECT_EQ(mWindow.windowTitle(), Utils::GetApplicationName(false) + " " + Utils::GetApplicationVersion());
    EXPECT_EQ(mWindow.m_Info->text(), "");
    EXPECT_EQ(mWindow.m_Status->text(), "");
    EXPECT_EQ(mWindow.size(), QSize(540, 294));
}

TEST_F(MaintenanceWindow, RenamesPreferencesAndRecordsOutOfUse) {
    struct Case {
        const char* label;
        QString name;
        bool folder;
        void (Utility::*press)();
        QDir in;
    };
    // The preferences stay among the settings; the records live in the data folder.
    const Case cases[] = {
        {"preferences file", "Preferences.xml", false, &Utility::m_DeletePrefs_Action, mPrefsFolder},
        {"display records", "DisplayInformation", true, &Utility::m_DeleteDisplayInfo_Action,
         QFileInfo(DisplayInfo::GetRecordFolder().path()).dir()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = c.in.filePath(c.name);
        // Hides the fixture's helper of the same name, because the records lie in a different
        // folder from the preferences.
        const auto Entries = [&c](const QString& prefix) {
            return c.in.entryList({prefix + "*"}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        };
        if (c.folder) {
            // The inner folder shows later that the whole tree moved along with its parent.
            ASSERT_TRUE(QDir().mkpath(path + "/inner"));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<Preferences App=\"x\"/>");
        }
        const QDateTime before = QDateTime::currentDateTime();
        (mWindow.*c.press)();
        EXPECT_EQ(mWindow.m_Status->text(), "0");
        EXPECT_EQ(mWindow.m_Info->text(), "Delete " + QFileInfo(path).absoluteFilePath());
        EXPECT_FALSE(QFileInfo::exists(path));
        // Renamed in place: the old name, a blank, the date and the time without its colons.
        const QStringList renamed = Entries(c.name + " ");
        ASSERT_EQ(renamed.size(), 1);
        // Skips the old name and the blank: "Preferences.xml" has 15 characters, so its stamp
        // starts at index 16.
        const QString stamp = renamed[0].mid(c.name.size() + 1);
        const QDateTime when = QDateTime::fromString(stamp, "yyyy-MM-dd HHmmss");
        ASSERT_TRUE(when.isValid()) << stamp.toStdString();
        EXPECT_LE(std::abs(when.secsTo(before)), 2);
        if (c.folder) {
            EXPECT_TRUE(QFileInfo(c.in.filePath(renamed[0] + "/inner")).isDir());
        }

        // Pressed again: nothing of that name is left, the path stays shown and the code is not 0.
        (mWindow.*c.press)();
        // The first press moved the item away, so the rename finds no source.
        EXPECT_EQ(mWindow.m_Status->text(), QString::number(ENOENT));
        EXPECT_EQ(mWindow.m_Info->text(), "Delete " + QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(Entries(c.name + " ").size(), 1);
    }
}

TEST_F(MaintenanceWindow, NeverReplacesAnItemOfTheNewName) {
    const QString path = mPrefsFolder.filePath("Preferences.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Occupy the names of this second and the next few.
    const QDateTime now = QDateTime::currentDateTime();
    // The window reads the clock itself, a little after this test does. Three occupied names cover
    // a press that falls in this second or in either of the next two.
    for (int s = 0; s < 3; ++s)
        QDir().mkpath(mPrefsFolder.filePath("Preferences.xml " + now.addSecs(s).toString("yyyy-MM-dd HHmmss")));
    mWindow.m_DeletePrefs_Action();
    // The occupied names are folders. A plain rename of a file onto a folder fails with another
    // code, so EEXIST shows that the no-replace rule refused it.
    EXPECT_EQ(mWindow.m_Status->text(), QString::number(EEXIST));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(MaintenanceWindow, ShowsFoldersThroughTheDesktop) {
    mWindow.m_OpenPrefFolder_Action();
    ASSERT_EQ(mOpened.size(), 1u);
    EXPECT_EQ(mOpened[0], QUrl::fromLocalFile(mPrefsFolder.absolutePath()));
    EXPECT_EQ(mWindow.m_Status->text(), "0");
    // The star comes from Busy; opening a folder replaces only the status text.
    EXPECT_EQ(mWindow.m_Info->text(), "*");

    mOpened.clear();
    mWindow.m_OpenAppFolder_Action();
    ASSERT_EQ(mOpened.size(), 1u);
    EXPECT_EQ(mOpened[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath()));

    // The desktop refusing is reported in the status line.
    App::SetOpenUrlHook([](const QUrl&) { return false; });
    mWindow.m_OpenPrefFolder_Action();
    EXPECT_EQ(mWindow.m_Status->text(), "1");
}

TEST_F(MaintenanceWindow, AMissingProfileFolderIsToldInTheErrorDialog) {
    // The user's profile folder is missing in the private home; the computer's may or may not be there.
    QStringList errors;
    // Takes the place of the modal dialog: notes its texts and rejects it, so the action runs on
    // to its end.
    const auto previous = DisplayErrorDial::SetShowHook([&errors](DisplayErrorDial& dialog) {
        errors << dialog.msg->text() + '|' + dialog.where->text();
        dialog.reject();
    });
    // The action asks for the two folders in turn and stops at the first failure. With the
    // computer's folder present, one folder is opened before the error; without it, none. Either
    // way exactly one error is told.
    mWindow.m_OpenColorFolder_Action();
    DisplayErrorDial::SetShowHook(previous);
    EXPECT_EQ(errors, QStringList{"Couldn't locate the ColorSync profiles folder|CMSSupportMac GetColorDirectory_Mac"});
    // This is 2^32 - 1, the 32-bit pattern of -1 read as an unsigned number.
    EXPECT_EQ(mWindow.m_Status->text(), "4294967295");
    const bool local = QFileInfo(colormgmt::ProfileFolder(colormgmt::Domain::Local)).isDir();
    EXPECT_EQ(mOpened.size(), local ? 1u : 0u);
}

TEST_F(MaintenanceWindow, DoneAndCloseHideTheWindow) {
    mWindow.show();
    mWindow.m_DoneButton->click();
    EXPECT_TRUE(mWindow.isHidden());
    mWindow.show();
    mWindow.close();
    EXPECT_TRUE(mWindow.isHidden());
}

TEST_F(MaintenanceWindow, OnlyTheControlKeyAtStartOpensIt) {
    int shown = 0;
    // With this hook ShowModal returns without a modal loop, so CheckStartupKey can't block the
    // test.
    Utility::SetShowHook([&](Utility&) { ++shown; });
    App::SetControlKeyHook([] { return false; });
    App::CheckStartupKey();
    EXPECT_EQ(shown, 0);
    App::SetControlKeyHook([] { return true; });
    App::CheckStartupKey();
    EXPECT_EQ(shown, 1);
}

} // namespace
