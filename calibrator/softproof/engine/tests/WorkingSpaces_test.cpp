#include "calibrator/softproof/engine/WorkingSpaces.h"

#include "calibrator/softproof/engine/tests/TestProfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace softproof {
namespace {

using softprooftest::WriteFile;

// A working-spaces folder with the five files (each a distinct small profile); skip leaves one out.
std::optional<QDir> MakeFolder(const QTemporaryDir& dir, const QString& skip = {}, const QString& broken = {}) {
    double gamma = 1.8;
    for (const QString& name : WorkingSpaces::FileNames()) {
        softprooftest::ProfileRecipe recipe;
        recipe.description = name;
        recipe.gamma = gamma += 0.1;
        if (name == broken)
            WriteFile(dir.filePath(name), "broken");
        else if (name != skip)
            WriteFile(dir.filePath(name), softprooftest::MakeProfile(recipe));
    }
    return QDir(dir.path());
}

TEST(WorkingSpacesTest, PreferredNameSelectsByContainmentElseTheSRGBRow) {
    QTemporaryDir dir;
    const std::optional<QDir> folder = MakeFolder(dir);
    const QStringList allRows{"Adobe RGB (1998)", "Apple RGB", "ColorMatch RGB", "ProPhoto RGB", "sRGB IEC61966-2.1"};
    struct Case {
        QString preferred;
        int selected;
        bool fallback;
    };
    const Case cases[] = {
        {"Adobe RGB", 0, false},
        {"prophoto rgb", 3, false},
        {"RGB", 4, false},
        {"Nonexistent", 4, true},
    };
    for (const Case& c : cases) {
        WorkingSpaces spaces;
        EXPECT_TRUE(spaces.DoFillWorkingSpacePopup(folder, c.preferred));
        EXPECT_EQ(spaces.Rows(), allRows);
        EXPECT_EQ(spaces.SelectedIndex(), c.selected) << c.preferred.toStdString();
        EXPECT_EQ(spaces.UsedFallback(), c.fallback);
        ASSERT_TRUE(spaces.RGBWorkingSpace());
        EXPECT_EQ(spaces.RGBWorkingSpace()->Description(), WorkingSpaces::FileNames().at(c.selected));
    }
}

TEST(WorkingSpacesTest, MissingFilesAndFolder) {
    QTemporaryDir dir;
    WorkingSpaces noSRGBFile;
    EXPECT_TRUE(
        noSRGBFile.DoFillWorkingSpacePopup(MakeFolder(dir, "sRGB IEC61966-2.1.icc", "Apple RGB.icc"), "Adobe RGB"));
    const LcmsProfile::Ptr builtIn = LcmsProfile::CreateSRGBProfile();
    EXPECT_EQ(noSRGBFile.Rows(),
              (QStringList{"Adobe RGB (1998)", "ColorMatch RGB", "ProPhoto RGB", builtIn->Description()}));
    EXPECT_EQ(noSRGBFile.SelectedIndex(), 0);

    // No folder: only the built-in sRGB row, selected although the preferred name does not match it.
    WorkingSpaces noFolder;
    EXPECT_TRUE(noFolder.DoFillWorkingSpacePopup(QDir(dir.filePath("missing")), "Adobe RGB"));
    EXPECT_EQ(noFolder.Rows(), QStringList{builtIn->Description()});
    EXPECT_EQ(noFolder.SelectedIndex(), 0);
    EXPECT_EQ(noFolder.RGBWorkingSpace()->Identity(), builtIn->Identity());

    // A second fill changes nothing.
    EXPECT_TRUE(noFolder.DoFillWorkingSpacePopup(MakeFolder(dir), "ProPhoto"));
    EXPECT_EQ(noFolder.Rows().size(), 1);
    EXPECT_EQ(noFolder.SelectedIndex(), 0);
}

} // namespace
} // namespace softproof
