/*
 * Checks the menus that are filled from files: targets, tone curves and display profiles. The
 * tests write real files into the application and preferences folders, run the Popups functions on
 * a menu, and then compare its rows, tags and selection with the state of the shared display
 * object. Rows show a name without its suffix while the tag holds the full path, so equal names
 * can still be told apart. The steps inside a test build on each other, as a chosen or added row
 * stays in the menu for the next step.
 */
#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/core/FileTypes.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <optional>

namespace {

class PopupsFiles : public TargetPagesFixture {
protected:
    void SetUp() override {
        TargetPagesFixture::SetUp();
        UseAppFolder();
        // These counters are static and outlive a test, so each test starts them from zero.
        Popups::mOriginalTargetCount = Popups::mFirstOtherTarget = 0;
        Popups::mOriginalCurveCount = Popups::mFirstOtherCurve = 0;
    }
    Lutrix& Gamma() { return *Globals::gGamma; }
    // A target or curve file written by the display object, in the folder.
    QString Write(const QString& folder, const QString& name) {
        // The folder may not exist yet, and the file could not be written without it.
        QDir().mkpath(folder);
        const QString path = QDir(folder).absoluteFilePath(name);
        CLumoraTarget file;
        file.SetFSSpec(path, 1);
        if (name.endsWith(QLatin1String(".crv"), Qt::CaseInsensitive)) {
            // This changes the shared display object too: after writing a curve its target gamma
            // is 2.0, so a test sets the gamma it needs afterwards.
            Gamma().SetTargetGammaExt(2.0);
            EXPECT_EQ(Gamma().SaveCurveFile(file), 0);
        } else {
            EXPECT_EQ(Gamma().SaveTargetFile(file), 0);
        }
        return path;
    }
    QString AppFolder(const QString& name) { return App::fAppFolder->absoluteFilePath(name); }
    // The last target folder ends in "Targets", which is 7 characters. Cutting them off leaves the
    // parent folder with its slash, so "Curves" gives the sibling folder.
    QString PrefsFolder(const QString& name) { return Popups::TargetFolders().back().chopped(7) + name; }

    QComboBox mMenu;
};

TEST_F(PopupsFiles, TargetMenuListsBothFoldersSortedAndAddsTheCurrentTargetOnce) {
    // Without any target file the menu stays empty; it has no fixed rows, unlike the curve menu.
    Popups::TargetPopup_Setup(&mMenu);
    EXPECT_EQ(mMenu.count(), 0);
    EXPECT_EQ(Popups::mOriginalTargetCount, 0);

    const QString warm = Write(AppFolder("Targets"), "Warm.TGT");
    const QString cool = Write(AppFolder("Targets"), "Cool.tgt");
    // Both suffixes are dropped, so this file shows as a second "Warm" beside Warm.TGT of the
    // other folder.
    const QString warmToo = Write(PrefsFolder("Targets"), "Warm.tgt.tgt");
    QFile notes(AppFolder("Targets/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // A folder whose name ends like a target must not become a row, and neither must the text file
    // above.
    QDir().mkpath(AppFolder("Targets/Sub.tgt"));
    Popups::TargetPopup_Setup(&mMenu);
    EXPECT_EQ(Rows(&mMenu), QStringList({"Cool", "Warm", "Warm"}));
    EXPECT_EQ(Popups::RowTag(&mMenu, 0), cool);
    // The order of two rows with equal names is left open, so only their tags are checked: they
    // differ, and the first is one of the two files.
    EXPECT_EQ(QStringList({Popups::RowTag(&mMenu, 1), Popups::RowTag(&mMenu, 2)}).size(), 2);
    EXPECT_NE(Popups::RowTag(&mMenu, 1), Popups::RowTag(&mMenu, 2));
    EXPECT_TRUE(QStringList({warm, warmToo}).contains(Popups::RowTag(&mMenu, 1)));
    EXPECT_EQ(Popups::mOriginalTargetCount, 3);

    // The untitled name that the pages set, with or without ".tgt", is one row however often it is asked for.
    for (const char* name : {"Untitled.tgt", "Untitled", "Untitled.tgt"}) {
        Gamma().SetTargetName(name);
        Popups::TargetPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    }
    // Three files take rows 0 to 2 and the separator row 3, so the first other target is row 4.
    EXPECT_EQ(Rows(&mMenu), QStringList({"Cool", "Warm", "Warm", "-", "Untitled"}));
    EXPECT_EQ(mMenu.currentIndex(), 4);
    EXPECT_EQ(Popups::mFirstOtherTarget, 4);

    // Choosing a listed file reads it, drops the untitled row and selects the file's row; only rows after the
    // separator are remembered.
    Popups::TargetPopup_Hit(Gamma(), &mMenu, 0, QString());
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Cool"));
    // The separator stays when the untitled row goes, so the next row added gets index 4 again.
    EXPECT_EQ(Rows(&mMenu), QStringList({"Cool", "Warm", "Warm", "-"}));
    EXPECT_EQ(mMenu.currentIndex(), 0);
    EXPECT_EQ(Globals::gNewPrefs->GetValue(QStringLiteral("otherTarget")), QString());

    // A file that does not read: the error is shown, the row of the target the display reports is selected and
    // the path is still remembered for a row after the separator.
    const QString broken = AppFolder("Broken.tgt");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a target");
    file.close();
    // The row is added by hand after the separator at index 3, which makes it one whose path is
    // remembered.
    mMenu.addItem(QStringLiteral("Broken"), broken);
    Popups::TargetPopup_Hit(Gamma(), &mMenu, 4, QString());
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().contains(QStringLiteral("App-OpenTargetFile")));
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("Cool"));
    EXPECT_EQ(Globals::gNewPrefs->GetValue(QStringLiteral("otherTarget")), broken);
}

TEST_F(PopupsFiles, CurveMenuEndsWithOtherAndKeepsOneUntitledRow) {
    Popups::CurvePopup_Setup(&mMenu);
    EXPECT_EQ(Rows(&mMenu), QStringList({"-", "Other..."}));
    // The count includes the separator and "Other...", so it is 2 even without a curve file.
    EXPECT_EQ(Popups::mOriginalCurveCount, 2);

    const QString soft = Write(PrefsFolder("Curves"), "Soft.crv");
    Write(AppFolder("Curves"), "Hard.CRV");
    Popups::CurvePopup_Setup(&mMenu);
    EXPECT_EQ(Rows(&mMenu), QStringList({"Hard", "Soft", "-", "Other..."}));
    // "Other..." stands for no file, which its empty tag shows.
    EXPECT_TRUE(Popups::RowTag(&mMenu, 3).isEmpty());

    Gamma().SetTargetGammaExt(2.2);
    Popups::CurvePopup_SetToCurrentCurve(&mMenu, *Globals::gGamma);
    // The second call must find the row the first one added instead of adding another.
    Popups::CurvePopup_SetToCurrentCurve(&mMenu, *Globals::gGamma);
    EXPECT_EQ(Rows(&mMenu), QStringList({"Hard", "Soft", "-", "Other...", "-", "Untitled"}));
    EXPECT_EQ(mMenu.currentIndex(), 5);

    Popups::CurvePopup_Hit(Gamma(), &mMenu, 1, QString());
    // A target gamma of -1 means that the target follows a curve file, whose path is checked next.
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), -1.0);
    EXPECT_EQ(Gamma().GetCurvePath(), soft);
    EXPECT_EQ(Rows(&mMenu), QStringList({"Hard", "Soft", "-", "Other...", "-"}));
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("Soft"));
    // Row 1 lies before the separator, so choosing it must not be remembered as the other curve.
    EXPECT_FALSE(Globals::gNewPrefs->GetValue(QStringLiteral("otherCurve")).contains(QStringLiteral("Soft")));
}

TEST_F(PopupsFiles, UntitledTargetNamesAreKnownWithoutTheirSuffix) {
    // Case does not matter, but the suffix does: a caller has to remove ".tgt" before asking.
    EXPECT_TRUE(Popups::IsUntitledTargetName(QStringLiteral("untitled")));
    EXPECT_FALSE(Popups::IsUntitledTargetName(QStringLiteral("Untitled.tgt")));
    EXPECT_FALSE(Popups::IsUntitledTargetName(QStringLiteral("Office")));
}

// An sRGB profile, with the private tag when marked as made by this program.
void WriteProfile(const QString& path, bool privateTag) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (privateTag) {
        // The length is given because the data holds zero bytes, at which a plain C string would
        // end: 4 letters, 4 zeros and 7 characters make 15.
        const QByteArray data("text\0\0\0\0<QV02/>", 15);
        cmsWriteRawTag(profile, static_cast<cmsTagSignature>(0x51563032), data.constData(),
                       static_cast<cmsUInt32Number>(data.size()));
    }
    ASSERT_TRUE(cmsSaveProfileToFile(profile, path.toLocal8Bit().constData()));
    cmsCloseProfile(profile);
}

// Only the installed profiles that carry the private tag are listed, by name without ".icc" or ".icm".
TEST_F(PopupsFiles, ProfileMenuListsTheProfilesThisProgramMade) {
    BevelMenuButton button;
    // The stale entry proves that the setup replaces the list instead of adding to it.
    std::vector<QFileInfo> files{QFileInfo(QStringLiteral("/stale"))};
    Popups::DisplayProfilePopup_Setup(&button, Globals::gGamma.get(), true, files);
    // Profiles may already be listed, so later counts are taken relative to this one.
    const int64_t before = button.RowCount();
    EXPECT_EQ(static_cast<int64_t>(files.size()), before);

    const QString folder = colormgmt::ProfileFolder(colormgmt::Domain::User);
    WriteProfile(folder + QStringLiteral("/Office.ICC"), true);
    // A profile without any suffix still counts, because the tag decides and not the file name.
    WriteProfile(folder + QStringLiteral("/Studio"), true);
    WriteProfile(folder + QStringLiteral("/Foreign.icc"), false);
    // Assigning the profile to the display is what makes its row the selected one further down.
    ASSERT_TRUE(colormgmt::AssignProfile(Globals::gGamma->GetMonitorHandle(), folder + QStringLiteral("/Office.ICC")));
    QFile junk(folder + QStringLiteral("/junk.icc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a profile");
    junk.close();

    Popups::DisplayProfilePopup_Setup(&button, Globals::gGamma.get(), true, files);
    // Four files were written but only Office and Studio qualify: Foreign has no private tag and
    // junk is no profile at all.
    ASSERT_EQ(button.RowCount(), before + 2);
    ASSERT_EQ(static_cast<int64_t>(files.size()), button.RowCount());
    QStringList rows;
    for (int64_t i = 0; i < button.RowCount(); ++i)
        rows << button.RowText(i);
    EXPECT_TRUE(rows.contains(QStringLiteral("Studio")));
    const int64_t office = rows.indexOf(QStringLiteral("Office"));
    ASSERT_GE(office, 0);
    // Rows and files run in parallel, so the index of a row is also the index of its file.
    EXPECT_EQ(files.at(static_cast<size_t>(office)).fileName().toLower(), QStringLiteral("office.icc"));
    EXPECT_EQ(button.MenuValue(), office);

    // With the flag off the menu is filled but no row is selected, which reads as -1.
    Popups::DisplayProfilePopup_Setup(&button, Globals::gGamma.get(), false, files);
    EXPECT_EQ(button.MenuValue(), -1);
}

} // namespace
