/*
 * Checks which paths the preference helpers return and what they create on disk along the way.
 * Expected paths are built from the fixture's home, then compared with the results for a normal
 * folder, for several settings of the environment and for a folder that cannot be made.
 */
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using prefstest::PrefsTest;

TEST_F(PrefsTest, PreferencesFolderIsCreatedInsideTheConfigFolder) {
    const QDir folder =
        PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"), QStringLiteral("TamsinQuell"));
    EXPECT_EQ(folder.absolutePath(), mHome.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell"));
    EXPECT_TRUE(folder.exists());

    // Asking for the file only names it: its folder exists by now, the file does not.
    const QFileInfo file = PreferencesUtils::GetFolderItemForPreferencesFile(
        QStringLiteral("Corvane"), QStringLiteral("TamsinQuell"), QStringLiteral("Preferences.xml"));
    EXPECT_EQ(file.filePath(), folder.filePath(QStringLiteral("Preferences.xml")));
    EXPECT_FALSE(file.exists());
}

TEST_F(PrefsTest, ConfigFolderComesFromTheEnvironment) {
    // An absolute path is taken as it stands, while an unset variable and a relative path both
    // lead to .config under the home folder.
    struct Case {
        QByteArray configHome; // empty: unset
        QString expected;
    } cases[] = {
        {mHome.Path(QStringLiteral("elsewhere")).toLocal8Bit(), mHome.Path(QStringLiteral("elsewhere"))},
        {QByteArray(), mHome.HomeDir() + QStringLiteral("/.config")},
        {QByteArray("relative/path"), mHome.HomeDir() + QStringLiteral("/.config")},
    };
    // The variable belongs to the whole process, so later tests would see the last case without
    // the restore below the loop.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    for (const auto& c : cases) {
        if (c.configHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(PreferencesUtils::UserPreferencesFolder(), c.expected) << c.configHome.constData();
    }
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST_F(PrefsTest, FolderThatCannotBeMadeFallsBackToTheProgramFolder) {
    // A plain file where the company folder should be.
    prefstest::WriteBytes(mHome.ConfigDir() + QStringLiteral("/Corvane"), "not a folder");
    const QDir folder =
        PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"), QStringLiteral("TamsinQuell"));
    EXPECT_EQ(folder.absolutePath(), QCoreApplication::applicationDirPath());
}

} // namespace
