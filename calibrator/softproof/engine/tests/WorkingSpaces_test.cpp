/*
 * Checks the list of RGB working spaces: which rows a folder gives, which row a preferred name
 * selects, and what remains when files or the whole folder are missing. The first two tests write
 * small profiles into a temporary folder and read them back through the list. The last one opens
 * the shipped files and compares their colours in Lab with reference profiles built from known
 * numbers. A list can be filled only once, so each new situation starts with a new object.
 */
#include "calibrator/softproof/engine/WorkingSpaces.h"

#include "calibrator/softproof/engine/tests/TestProfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace softproof {
namespace {

using softprooftest::WriteFile;

// A working-spaces folder with the five files (each a distinct small profile); skip leaves one out.
std::optional<QDir> MakeFolder(const QTemporaryDir& dir, const QString& skip = {}, const QString& broken = {}) {
    // The gamma rises before the file is written or left out, so the five names get 1.9 to 2.3 in
    // order, whichever of them is skipped or broken.
    double gamma = 1.8;
    for (const QString& name : WorkingSpaces::FileNames()) {
        softprooftest::ProfileRecipe recipe;
        // The description is the file name, which lets a test tell from the loaded profile which
        // file it came from.
        recipe.description = name;
        recipe.gamma = gamma += 0.1;
        if (name == broken)
            WriteFile(dir.filePath(name), "broken");
        else if (name != skip)
            WriteFile(dir.filePath(name), softprooftest::MakeProfile(recipe));
    }
    // Only the path is handed back, so the caller's temporary folder must outlive its use.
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
    // Matching ignores case. "RGB" is contained in all five names and selects the last.
    // "Nonexistent" lands on the same row 4, and only the fallback flag tells the two apart.
    const Case cases[] = {
        {"Adobe RGB", 0, false},
        {"prophoto rgb", 3, false},
        {"RGB", 4, false},
        {"Nonexistent", 4, true},
    };
    for (const Case& c : cases) {
        // A second fill would keep the first selection, so each case needs its own object.
        WorkingSpaces spaces;
        EXPECT_TRUE(spaces.DoFillWorkingSpacePopup(folder, c.preferred));
        EXPECT_EQ(spaces.Rows(), allRows);
        EXPECT_EQ(spaces.SelectedIndex(), c.selected) << c.preferred.toStdString();
        EXPECT_EQ(spaces.UsedFallback(), c.fallback);
        ASSERT_TRUE(spaces.RGBWorkingSpace());
        // The selected row must also hold the profile of its own file, not just show the right
        // name.
        EXPECT_EQ(spaces.RGBWorkingSpace()->Description(), WorkingSpaces::FileNames().at(c.selected));
    }
}

TEST(WorkingSpacesTest, MissingFilesAndFolder) {
    QTemporaryDir dir;
    WorkingSpaces noSRGBFile;
    EXPECT_TRUE(
        noSRGBFile.DoFillWorkingSpacePopup(MakeFolder(dir, "sRGB IEC61966-2.1.icc", "Apple RGB.icc"), "Adobe RGB"));
    const LcmsProfile::Ptr builtIn = LcmsProfile::CreateSRGBProfile();
    // The broken file is dropped like a missing one, while the missing sRGB file is replaced by
    // the built-in profile. That row is named by the profile's description instead of by a file
    // name.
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

// The working spaces the program ships: the five files, each an RGB matrix-shaper with its space's published
// primaries, white and tone curve, so that each row really is the space it names.
TEST(WorkingSpacesTest, TheShippedSpacesAreThePublishedOnes) {
    // The macro is joined to the path as a string literal, so the build must define it as one.
    const QDir folder(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/Support/Resources/Defs"));
    WorkingSpaces spaces;
    ASSERT_TRUE(spaces.DoFillWorkingSpacePopup(folder, QStringLiteral("Adobe RGB")));
    // The table below is matched to the rows by index, so the test stops here if their order
    // differs.
    ASSERT_EQ(spaces.Rows(),
              QStringList({"Adobe RGB (1998)", "Apple RGB", "ColorMatch RGB", "ProPhoto RGB", "sRGB IEC61966-2.1"}));
    EXPECT_EQ(spaces.SelectedIndex(), 0);
    EXPECT_FALSE(spaces.UsedFallback());

    constexpr double kD65x = 0.3127, kD65y = 0.3290, kD50x = 0.3457, kD50y = 0.3585;
    struct Published {
        double rx, ry, gx, gy, bx, by, wx, wy, gamma; // gamma 0: the sRGB curve
    } published[] = {
        {0.64, 0.33, 0.21, 0.71, 0.15, 0.06, kD65x, kD65y, 563.0 / 256},
        {0.625, 0.34, 0.28, 0.595, 0.155, 0.07, kD65x, kD65y, 1.8},
        {0.63, 0.34, 0.295, 0.605, 0.15, 0.075, kD50x, kD50y, 1.8},
        {0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001, kD50x, kD50y, 1.8},
        {0.64, 0.33, 0.30, 0.60, 0.15, 0.06, kD65x, kD65y, 0},
    };
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    for (int row = 0; row < 5; ++row) {
        spaces.Select(row);
        const LcmsProfile::Ptr shipped = spaces.RGBWorkingSpace();
        ASSERT_TRUE(shipped);
        EXPECT_EQ(shipped->ColorSpace(), cmsSigRgbData);
        const Published& p = published[row];
        const cmsCIExyY white{p.wx, p.wy, 1};
        const cmsCIExyYTRIPLE primaries{{p.rx, p.ry, 1}, {p.gx, p.gy, 1}, {p.bx, p.by, 1}};
        // A null curve stands for the last row, whose curve is not a plain power. Its reference is
        // the library's own sRGB profile.
        cmsToneCurve* curve = p.gamma > 0 ? cmsBuildGamma(nullptr, p.gamma) : nullptr;
        cmsHPROFILE reference = curve ? cmsCreateRGBProfile(&white, &primaries, std::array{curve, curve, curve}.data())
                                      : cmsCreate_sRGBProfile();
        // The reference profile has its own copies of the curve, so this one can go before the
        // transforms are made.
        if (curve)
            cmsFreeToneCurve(curve);
        // Both transforms use the same input format, intent and Lab profile, so a difference in
        // the results comes from the two RGB profiles.
        cmsHTRANSFORM toLab[2] = {
            cmsCreateTransform(shipped->Handle(), TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0),
            cmsCreateTransform(reference, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0)};
        // Channels at 0 or 255 sit at the ends of the curve and test the primaries and white. Only
        // the grey tests the curve: at 128 a gamma of 1.8 gives L of about 60.7 and 2.2 about
        // 54.0, far beyond the limit of 0.5.
        const uint8_t colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}, {255, 255, 255}};
        for (const auto& rgb : colours) {
            cmsCIELab a{}, b{};
            cmsDoTransform(toLab[0], rgb, &a, 1);
            cmsDoTransform(toLab[1], rgb, &b, 1);
            EXPECT_LT(cmsDeltaE(&a, &b), 0.5) << spaces.Rows().at(row).toStdString() << " " << int(rgb[0]) << ","
                                              << int(rgb[1]) << "," << int(rgb[2]);
        }
        cmsDeleteTransform(toLab[0]);
        cmsDeleteTransform(toLab[1]);
        cmsCloseProfile(reference);
    }
    // One Lab profile serves all rows, so it is closed after the loop, while the transforms and
    // the reference go with each row.
    cmsCloseProfile(lab);
}

} // namespace
} // namespace softproof
