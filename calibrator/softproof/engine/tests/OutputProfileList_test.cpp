/*
 * Builds small ICC profiles from recipes, writes them into folders that stand for the system,
 * local and user domains, and checks how OutputProfileList classifies, lists and selects them. A
 * fill takes the collected files and the filters, returns the rows and control states for the
 * window, and also opens the selected profile as the one to proof through. The list remembers the
 * last selected name and what it has read across fills, so the order of calls within a test
 * matters. When a test adds or changes files, it collects them again before the next fill if the
 * list is to notice them there.
 */
#include "calibrator/softproof/engine/OutputProfileList.h"

#include "calibrator/softproof/engine/tests/TestProfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace softproof {
namespace {

using softprooftest::MakeProfile;
using softprooftest::ProfileRecipe;
using softprooftest::WriteFile;

constexpr uint32_t kMntr = IccSignature("mntr"), kPrtr = IccSignature("prtr"), kScnr = IccSignature("scnr"),
                   kLink = IccSignature("link"), kAbst = IccSignature("abst"), kSpac = IccSignature("spac"),
                   kNmcl = IccSignature("nmcl");
constexpr uint32_t kQV03 = IccSignature("QV03"), kQV04 = IccSignature("QV04"), kVcgt = IccSignature("vcgt");

// Sets only the fields these tests vary and leaves the rest of the recipe at its defaults. The
// private tags are given by signature.
ProfileRecipe Recipe(uint32_t cls, const QString& description, const QString& copyright = {},
                     std::vector<uint32_t> tags = {}) {
    ProfileRecipe recipe;
    recipe.deviceClass = cls;
    recipe.description = description;
    recipe.copyright = copyright;
    recipe.privateTags = std::move(tags);
    return recipe;
}

TEST(ProfileClassificationTest, ClassesTagsAndMakerText) {
    struct Case {
        ProfileRecipe recipe;
        ProfileClassification expected;
    };
    // Starts from a default classification and lets the case set only the flags it expects, so
    // every flag not named is expected to keep its default and a surplus one fails the comparison.
    const auto with = [](auto set) {
        ProfileClassification c;
        set(c);
        return c;
    };
    // A kQV04 tag turns a monitor profile into a tablet instead of a display, whereas a printer
    // profile stays a printer and becomes a tablet as well. The maker text is found in any letter
    // case, but a shortened form does not count. kVcgt with kQV03 means calibrated by the maker
    // only if the maker text is there too.
    const Case cases[] = {
        {Recipe(kScnr, "in"), with([](auto& c) { c.input = true; })},
        {Recipe(kMntr, "disp"), with([](auto& c) { c.display = true; })},
        {Recipe(kMntr, "tab", {}, {kQV04}), with([](auto& c) { c.tablet = true; })},
        {Recipe(kPrtr, "ptab", {}, {kQV04}), with([](auto& c) { c.printer = c.tablet = true; })},
        {Recipe(kLink, "l"), with([](auto& c) { c.deviceLink = true; })},
        {Recipe(kAbst, "a"), with([](auto& c) { c.abstract = true; })},
        {Recipe(kSpac, "s"), with([](auto& c) { c.colourSpace = true; })},
        {Recipe(kNmcl, "n"), with([](auto& c) { c.namedColour = true; })},
        {Recipe(kMntr, "m", "(c) corvane ltd"), with([](auto& c) { c.display = c.maker = true; })},
        {Recipe(kMntr, "short", "(c) Corv"), with([](auto& c) { c.display = true; })},
        {Recipe(kMntr, "cal", "Corvane", {kVcgt, kQV03}),
         with([](auto& c) { c.display = c.maker = c.videoCardGamma = c.makerCalibrated = true; })},
        {Recipe(kMntr, "nocal", "Other", {kVcgt, kQV03}), with([](auto& c) { c.display = c.videoCardGamma = true; })},
    };
    for (const Case& c : cases) {
        const LcmsProfile::Ptr profile = LcmsProfile::OpenProfileFromString(MakeProfile(c.recipe));
        SCOPED_TRACE(c.recipe.description.toStdString());
        ASSERT_TRUE(profile);
        const ProfileClassification r = SoftProofProfiles::DoTestProfile(*profile);
        const ProfileClassification& e = c.expected;
        // Flags are compared one at a time so that a failure names the flag, and the trace above
        // adds the description of the profile.
        EXPECT_EQ(r.input, e.input);
        EXPECT_EQ(r.display, e.display);
        EXPECT_EQ(r.tablet, e.tablet);
        EXPECT_EQ(r.printer, e.printer);
        EXPECT_EQ(r.deviceLink, e.deviceLink);
        EXPECT_EQ(r.abstract, e.abstract);
        EXPECT_EQ(r.colourSpace, e.colourSpace);
        EXPECT_EQ(r.namedColour, e.namedColour);
        EXPECT_EQ(r.maker, e.maker);
        EXPECT_EQ(r.makerCalibrated, e.makerCalibrated);
        EXPECT_EQ(r.videoCardGamma, e.videoCardGamma);
    }
}

// Three domain folders with a handful of profiles, one of them in a subfolder, and a file that is no profile.
class OutputProfileListTest : public ::testing::Test {
protected:
    // The folders are collected in the order user, local, system, and unfiltered rows appear in
    // that order. The broken file is collected like the others, but it never becomes a row.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sources.systemFolder = dir.filePath("system");
        sources.localFolder = dir.filePath("local");
        sources.userFolder = dir.filePath("user");
        Put(sources.userFolder + "/a-display.icc", Recipe(kMntr, "Studio DISPLAY", "Corvane"));
        Put(sources.userFolder + "/b-tablet.icc", Recipe(kMntr, "Tablet One", {}, {kQV04}));
        Put(sources.localFolder + "/Glossy-Photo-300-A4-sheet-matte.icc", Recipe(kPrtr, "Long Printer Name"));
        Put(sources.localFolder + "/Glossy-Photo.icc", Recipe(kPrtr, "Two Parts", {}, {kQV04}));
        Put(sources.systemFolder + "/scanner.icc", Recipe(kScnr, "Scanner"));
        Put(sources.systemFolder + "/nested/link.icc", Recipe(kLink, "Link Deep"));
        WriteFile(sources.systemFolder + "/broken.icc", "not a profile at all");
        sources.files =
            OutputProfileList::CollectProfileFiles({sources.userFolder, sources.localFolder, sources.systemFolder});
    }
    // A failed ASSERT ends this helper only, so the calling test carries on with the file missing.
    void Put(const QString& path, const ProfileRecipe& recipe) { ASSERT_TRUE(WriteFile(path, MakeProfile(recipe))); }
    OutputProfileList::Fill Fill(int type, int domain, int creator, const QString& name = {}) {
        return list.DoFillProfilesPopup(sources, {type, domain, creator, name});
    }

    QTemporaryDir dir;
    OutputProfileList::Sources sources;
    OutputProfileList list;
};

TEST_F(OutputProfileListTest, FiltersSelectTheRows) {
    struct Case {
        int type, domain, creator;
        QString name;
        QStringList rows;
    };
    // Types 1, 2 and 3 keep displays, printers and tablets, and "Two Parts" passes both of the
    // last two. Domains 1, 2 and 3 are system, local and user. Creator 1 keeps the maker's
    // profiles and 2 all others. The printer file with many hyphenated parts is listed as
    // "Glossy", the first part of its file name, while the one with a single hyphen keeps its
    // description.
    const Case cases[] = {
        {0, 0, 0, {}, {"Studio DISPLAY", "Tablet One", "Glossy", "Two Parts", "Scanner", "Link Deep"}},
        {1, 0, 0, {}, {"Studio DISPLAY"}},
        {2, 0, 0, {}, {"Glossy", "Two Parts"}},
        {3, 0, 0, {}, {"Tablet One", "Two Parts"}},
        {0, 1, 0, {}, {"Scanner"}}, // the profile in a subfolder passes only "All Domains"
        {0, 2, 0, {}, {"Glossy", "Two Parts"}},
        {0, 3, 0, {}, {"Studio DISPLAY", "Tablet One"}},
        {0, 0, 1, {}, {"Studio DISPLAY"}},
        {0, 0, 2, {}, {"Tablet One", "Glossy", "Two Parts", "Scanner", "Link Deep"}},
        {0, 0, 0, "display", {"Studio DISPLAY"}},
    };
    // One list serves all cases, so the name selected by the previous case is still remembered.
    // The selected row is 0 each time because that name is either the first row or not listed at
    // all.
    for (const Case& c : cases) {
        const OutputProfileList::Fill fill = Fill(c.type, c.domain, c.creator, c.name);
        EXPECT_EQ(fill.rows, c.rows) << c.type << c.domain << c.creator;
        EXPECT_EQ(fill.selected, 0);
        EXPECT_TRUE(fill.listEnabled);
        EXPECT_TRUE(list.ProofProfile());
    }
}

TEST_F(OutputProfileListTest, SelectionSurvivesRefillsAndNoProfilesTurnsProofingOff) {
    OutputProfileList::Fill fill = Fill(0, 0, 0);
    ASSERT_TRUE(fill.selectError.isEmpty());
    EXPECT_TRUE(fill.tooltip.startsWith("(6 profiles)"));
    EXPECT_FALSE(fill.printerControlsEnabled);
    // SelectRow answers an error text, so empty means success. Row 3 of the full list becomes row
    // 1 once only printers are shown, which proves that the refill finds the profile by name and
    // not by its position.
    EXPECT_TRUE(list.SelectRow(3).isEmpty()); // "Two Parts", a printer
    EXPECT_TRUE(list.IsPrinterProfile());

    fill = Fill(2, 0, 0);
    EXPECT_EQ(fill.selected, 1);
    EXPECT_TRUE(fill.printerControlsEnabled);
    EXPECT_EQ(list.LastSelectedProfileName(), "Two Parts");

    // The placeholder row is text for the window, not a profile: nothing is selected and the
    // controls are disabled. The remembered name stays, so a later filter that lists it could
    // select it again.
    fill = Fill(0, 0, 0, "nothing matches");
    EXPECT_EQ(fill.rows, QStringList{"No Profiles"});
    EXPECT_EQ(fill.selected, -1);
    EXPECT_FALSE(fill.listEnabled || fill.previewEnabled || fill.printerControlsEnabled || fill.proofingIntentEnabled ||
                 fill.simulationEnabled);
    EXPECT_TRUE(fill.tooltip.startsWith("(No Profiles)"));
    EXPECT_FALSE(list.ProofProfile()); // the last profile is kept but no longer proofed through
    EXPECT_EQ(list.LastSelectedProfileName(), "Two Parts");

    fill = Fill(1, 0, 0); // the last name is not listed: the first row
    EXPECT_EQ(fill.selected, 0);
    EXPECT_EQ(list.LastSelectedProfileName(), "Studio DISPLAY");
    EXPECT_TRUE(list.ProofProfile());
}

TEST_F(OutputProfileListTest, DuplicateNamesSelectTheLastAndVanishedFilesAreReported) {
    // The name differs from "Studio DISPLAY" only in letter case, and its folder is collected
    // last, so it becomes row 1.
    Put(sources.systemFolder + "/z-copy.icc", Recipe(kMntr, "studio display"));
    sources.files =
        OutputProfileList::CollectProfileFiles({sources.userFolder, sources.localFolder, sources.systemFolder});
    OutputProfileList::Fill fill = Fill(1, 0, 0);
    ASSERT_EQ(fill.rows.size(), 2);
    // The first fill has no earlier name to look for. This second one looks for the name chosen by
    // the first, matches both rows regardless of case, and ends on the last of them.
    fill = Fill(1, 0, 0);
    EXPECT_EQ(fill.selected, 1);

    // A file that has vanished and one that cannot be opened are treated differently. The first
    // leaves the current output profile in use, while the second, made by writing garbage to the
    // same path, clears it.
    ASSERT_TRUE(QFile::remove(list.ProfileFolderItems()[0]));
    EXPECT_EQ(list.SelectRow(0), "Error: can't find the selected profile.");
    EXPECT_TRUE(list.ProofProfile()); // kept
    WriteFile(list.ProfileFolderItems()[0], "garbage");
    EXPECT_EQ(list.SelectRow(0), "Error: can't open the selected profile.");
    EXPECT_FALSE(list.ProofProfile());
}

// Refilling under other filters, as every keystroke of the name filter does, opens no profile file again: only
// files that are new or changed since (another size or time of change) are read, and the chosen output profile is
// reopened only when its file changed.
TEST_F(OutputProfileListTest, RefillsOpenOnlyNewOrChangedFiles) {
    Fill(0, 0, 0);
    const int firstFill = list.ProfileFileOpens();
    EXPECT_EQ(firstFill, 8); // seven files, the broken one included, and the selected profile
    const LcmsProfile::Ptr chosen = list.ProofProfile();
    // Typing a name, filters that keep the chosen row, and "No Profiles" in between.
    for (const char* name : {"s", "st", "stu", "studio", "", "nothing matches", "display", ""})
        Fill(0, 0, 0, name);
    Fill(1, 3, 1);
    EXPECT_EQ(list.ProfileFileOpens(), firstFill);
    EXPECT_EQ(list.ProofProfile(), chosen);
    // A filter that selects another row opens that row's file, as the output profile, and nothing else.
    Fill(0, 0, 0, "tablet");
    EXPECT_EQ(list.ProfileFileOpens(), firstFill + 1);

    // A changed file is read again and its new class and name are used; a new file is read once.
    Put(sources.userFolder + "/b-tablet.icc", Recipe(kPrtr, "Tablet Now A Printer"));
    // Both files are in the user folder, which is collected first, so they come before the
    // printers of the local folder. The remembered "Tablet One" no longer exists, and the first
    // row is selected in its place.
    Put(sources.userFolder + "/c-new.icc", Recipe(kPrtr, "New Printer"));
    sources.files =
        OutputProfileList::CollectProfileFiles({sources.userFolder, sources.localFolder, sources.systemFolder});
    EXPECT_EQ(Fill(2, 0, 0).rows, QStringList({"Tablet Now A Printer", "New Printer", "Glossy", "Two Parts"}));
    // Counted from the first fill: one open for the tablet selected above, two for the changed and
    // the new file, and one for the selected profile, so 8 becomes 12.
    EXPECT_EQ(list.ProfileFileOpens(), firstFill + 4); // the two files, and the selected first row's new content
    Fill(2, 0, 0, "printer");
    EXPECT_EQ(list.ProfileFileOpens(), firstFill + 4);

    // The chosen profile's file changed under the list: it is opened again when selected.
    Put(sources.userFolder + "/b-tablet.icc", Recipe(kPrtr, "Tablet Now A Printer", "Corvane"));
    ASSERT_TRUE(list.SelectRow(0).isEmpty());
    EXPECT_EQ(list.ProfileFileOpens(), firstFill + 5);
    EXPECT_NE(list.ProofProfile(), nullptr);
}

TEST(ProfileFolderDescentTest, SymlinkLoopsAreSearchedOnceAndDepthIsBounded) {
    QTemporaryDir dir;
    const QString root = dir.filePath("root");
    QString deep = root;
    // Thirteen nested folders, d0 to d12, each hold one profile, far more than the depth of 4
    // passed below allows.
    for (int level = 0; level <= 12; ++level) {
        deep += QStringLiteral("/d%1").arg(level);
        ASSERT_TRUE(WriteFile(deep + "/p.icc", MakeProfile()));
    }
    // The upper-case extension must be accepted just like the lower-case one, while the text file
    // next to it must be left out.
    ASSERT_TRUE(WriteFile(root + "/top.ICM", MakeProfile()));
    ASSERT_TRUE(WriteFile(root + "/notes.txt", "x"));
    // This link leads from d0 back to the root and would never end if followed blindly. The next
    // one is a second way into d0, with a name that sorts after it, so d0 is reached under its
    // real name first.
    ASSERT_TRUE(QFile::link(root, root + "/d0/loop"));
    ASSERT_TRUE(QFile::link(root + "/d0", root + "/zagain"));

    // The root is passed twice as well, and its files must still come only once. A folder's own
    // files come before those of its subfolders, which puts the deepest profile last.
    const std::vector<QString> files = OutputProfileList::CollectProfileFiles({root, root}, 4);
    ASSERT_EQ(files.size(), 5u); // top.ICM and p.icc of levels d0..d3
    EXPECT_TRUE(files[0].endsWith("root/top.ICM"));
    EXPECT_TRUE(files[4].endsWith("d0/d1/d2/d3/p.icc"));
}

// The profile is used only when the flag is set; without it the plain title is returned. Asked for
// a name but given null, the function puts a fixed text in the brackets.
TEST(ProfileTitleTest, NamesTheDisplayProfileOnlyWhenAsked) {
    const LcmsProfile::Ptr profile = LcmsProfile::OpenProfileFromString(MakeProfile(Recipe(kMntr, "Panel A")));
    EXPECT_EQ(OutputProfileList::DoUpdateTitle(false, profile.get()), "SoftProof");
    EXPECT_EQ(OutputProfileList::DoUpdateTitle(true, profile.get()), "SoftProof (Panel A)");
    EXPECT_EQ(OutputProfileList::DoUpdateTitle(true, nullptr), "SoftProof (? No display profile found ?)");
}

} // namespace
} // namespace softproof
