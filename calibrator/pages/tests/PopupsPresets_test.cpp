/*
 * Checks the gamma, white-point and luminance menus in both directions: from the target to the
 * selected row, and from a chosen row back into the target. The setup functions build the preset
 * rows from the program mode and display type, the SetToCurrentTarget functions select a row or
 * add one for a value no preset holds, and the Hit functions read a row into the shared display
 * object. All tests work on one menu and that display object, so mode and type have to be set
 * before a setup call. Several tables are traced in order, with a case relying on the one before
 * it.
 */
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/state/Globals.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QComboBox>
#include <QDir>
#include <QLocale>

namespace {

class PopupsPresets : public TargetPagesFixture {
protected:
    Lutrix& Gamma() { return *Globals::gGamma; }
    QComboBox mMenu;
};

// In the full gamma menu of mode 2 this row has index 6, which the curve test passes along with
// the text.
const QString kGamma22 = QStringLiteral("Gamma 2.2 - Recommended");

TEST_F(PopupsPresets, SetupRowsFollowProgramModeAndDisplayType) {
    // One combination of program mode and display type with the rows expected in each of the three
    // menus.
    struct Case {
        int64_t mode;
        int64_t type;
        QStringList gamma, whitePoint, luminance;
    };
    // Mode 2 offers all ten rows, with the separator at index 8 and "Other..." at 9; modes 0 and 1
    // get the four rows below.
    const QStringList largeGamma{"Gamma 1.0", "Gamma 1.2", "Gamma 1.4", "Gamma 1.6", "Gamma 1.8",
                                 "Gamma 2.0", kGamma22,    "Gamma 2.4", "-",         "Other..."};
    const QStringList smallGamma{"Gamma 1.8", "Gamma 2.0", kGamma22, "Gamma 2.4"};
    // In mode 2 the rows stay the same and only the recommendation moves with the type: 6500K and
    // 120 for type 0, 5800K and 90 for type 1, "Do Not Adjust" for type 2, and none for -1.
    const std::vector<Case> cases{
        {2,
         0,
         largeGamma,
         {"4000K", "5000K", "5800K", "6500K - Recommended", "7500K", "9300K", "-", "Do Not Adjust", "Other..."},
         {"80", "90", "100", "120 - Recommended", "140", "160", "180", "-", "Do Not Adjust", "Other..."}},
        {0,
         3,
         smallGamma,
         {"5000K", "5800K", "6500K - Recommended", "-", "Do Not Adjust"},
         {"Adjust", "-", "Do Not Adjust - Recommended"}},
        {1,
         0,
         smallGamma,
         {"5000K", "5800K", "6500K - Recommended", "-", "Do Not Adjust"},
         {"Adjust - Recommended", "-", "Do Not Adjust"}},
        {2,
         1,
         largeGamma,
         {"4000K", "5000K", "5800K - Recommended", "6500K", "7500K", "9300K", "-", "Do Not Adjust", "Other..."},
         {"80", "90 - Recommended", "100", "120", "140", "160", "180", "-", "Do Not Adjust", "Other..."}},
        {2,
         2,
         largeGamma,
         {"4000K", "5000K", "5800K", "6500K", "7500K", "9300K", "-", "Do Not Adjust - Recommended", "Other..."},
         {"80", "90", "100", "120", "140", "160", "180", "-", "Do Not Adjust - Recommended", "Other..."}},
        {2,
         -1,
         largeGamma,
         {"4000K", "5000K", "5800K", "6500K", "7500K", "9300K", "-", "Do Not Adjust", "Other..."},
         {"80", "90", "100", "120", "140", "160", "180", "-", "Do Not Adjust", "Other..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " type " << c.type);
        // Mode and type come first because the setup calls read them while they build the rows.
        SetMode(c.mode);
        Gamma().SetMonitorType(lutrix::MonitorTypeOf(c.type));
        // The same menu is filled three times per case, so each setup must also clear the rows of
        // the one before.
        Popups::GammaPopup_Setup(&mMenu);
        EXPECT_EQ(Rows(&mMenu), c.gamma);
        Popups::WhitePointPopup_Setup(&mMenu, Globals::gGamma.get());
        EXPECT_EQ(Rows(&mMenu), c.whitePoint);
        Popups::LuminancePopup_Setup(&mMenu, Globals::gGamma.get());
        EXPECT_EQ(Rows(&mMenu), c.luminance);
    }
}

TEST_F(PopupsPresets, EachTargetSelectsItsRowOrAddsOne) {
    SetMode(2);
    Popups::GammaPopup_Setup(&mMenu);
    Gamma().SetTargetGammaExt(2.2);
    Popups::GammaPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    EXPECT_EQ(mMenu.currentText(), kGamma22);
    EXPECT_FALSE(mMenu.isHidden());

    // A target gamma no preset holds: a separator the first time of the run, then the row, tagged with its text.
    Gamma().SetTargetGammaExt(2.25);
    Popups::GammaPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    // The ten preset rows are skipped, which leaves only what was added.
    EXPECT_EQ(Rows(&mMenu).mid(10), QStringList({"-", "Gamma 2.25"}));
    EXPECT_EQ(mMenu.currentIndex(), 11);
    EXPECT_EQ(Popups::RowTag(&mMenu, 11), QStringLiteral("Gamma 2.25"));
    // The setup drops the added rows but not the memory that a separator was added, so the 1.9 row
    // below comes without one.
    Popups::GammaPopup_Setup(&mMenu);
    Gamma().SetTargetGammaExt(1.9);
    Popups::GammaPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    EXPECT_EQ(Rows(&mMenu).mid(10), QStringList({"Gamma 1.9"}));
    // A gamma of 0 means no adjustment. The presets have no such row, so it is added.
    Gamma().SetTargetGammaExt(0.0);
    Popups::GammaPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("Do Not Adjust"));

    struct WhiteCase {
        int64_t kelvin;
        XYZColor white;
        QString row;
    };
    // The second and fourth whites have the same chromaticity and differ only in the kelvin value,
    // so the one shows as "D65" and the other as x and y. For the fourth, 31.27 / (31.27 + 32.90 +
    // 35.83) = 0.3127, shown as 0.313.
    const std::vector<WhiteCase> whites{{6500, {}, "6500K - Recommended"},
                                        {-65, {0.3127, 0.3290, 0.3583}, "D65"},
                                        {-1, {}, "Do Not Adjust"},
                                        {0, {31.27, 32.90, 35.83}, "x 0.313 y 0.329"},
                                        {5000, {}, "5000K"}};
    Popups::WhitePointPopup_Setup(&mMenu, Globals::gGamma.get());
    for (const WhiteCase& c : whites) {
        SCOPED_TRACE(c.row.toStdString());
        // Kelvin -1 means "Do Not Adjust" and needs no colour; the other values up to 0 do.
        if (c.kelvin <= 0 && c.kelvin != -1)
            Gamma().SetTargetWhitePoint(c.white);
        // The kelvin value is set after the colour, so that for D65 the -65 is what stands in the
        // end. For 0 the colour alone defines the white.
        if (c.kelvin != 0)
            Gamma().SetTargetWhitePoint(c.kelvin);
        Popups::WhitePointPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
        EXPECT_EQ(mMenu.currentText(), c.row);
    }

    // A luminance target selects a row only of its own value, never the nearest whole one: a value no row holds is
    // added as it is (after a separator the first time of the run) and selected again later.
    struct LuminanceCase {
        double luminance;
        int64_t mode;
        QString row;
    };
    // The order matters: 150.5 is added before 150 to show that 150 does not settle for it, and it
    // comes again at the end to show that its row is found instead of added twice. In mode 0 the
    // same value selects "Do Not Adjust".
    const std::vector<LuminanceCase> luminances{{119.6, 1, "119.6"},
                                                {120, 1, "120 - Recommended"},
                                                {150.5, 1, "150.5"},
                                                // not the row of 150.5, whose leading whole number is 150
                                                {150, 1, "150"},
                                                {150.25, 1, "150.25"},
                                                {4096, 1, "4096"},
                                                {150.5, 0, "Do Not Adjust"},
                                                {150.5, 1, "150.5"}};
    Popups::LuminancePopup_Setup(&mMenu, Globals::gGamma.get());
    for (const LuminanceCase& c : luminances) {
        SCOPED_TRACE(c.row.toStdString());
        Gamma().SetUserWhiteLuminance(c.luminance);
        // Mode 1 adjusts to the value just set; with mode 0 the value is kept but has no part in
        // the selection.
        Gamma().mLuminanceMode = c.mode;
        Popups::LuminancePopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
        EXPECT_EQ(mMenu.currentText(), c.row);
    }
    // Five values were added in the order they came, and 120 used its preset. The separator is
    // here although the gamma menu already had one, so each of the two menus keeps its own record.
    EXPECT_EQ(Rows(&mMenu).mid(10), QStringList({"-", "119.6", "150.5", "150", "150.25", "4096"}));

    // Program mode 1 names 120 and 90 by their display kinds (the run's first added row had the separator).
    SetMode(1);
    // The rows are rebuilt for mode 1, where no luminance preset shows a number.
    Popups::LuminancePopup_Setup(&mMenu, Globals::gGamma.get());
    Gamma().mLuminanceMode = 1;
    Gamma().SetUserWhiteLuminance(120);
    Popups::LuminancePopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("Adjust - Recommended"));
    Gamma().SetUserWhiteLuminance(90);
    Popups::LuminancePopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    // 90 has no preset in this menu, so it is added under the name "CRT".
    EXPECT_EQ(Rows(&mMenu), QStringList({"Adjust - Recommended", "-", "Do Not Adjust", "CRT"}));
}

TEST_F(PopupsPresets, ChosenRowsAreReadBackIntoTheTarget) {
    SetMode(2);
    struct GammaCase {
        QString row;
        double gamma;
    };
    // Each choice is passed with index 0, so the gamma can only come from the text of the row.
    for (const GammaCase& c : std::vector<GammaCase>{{kGamma22, 2.2}, {"Gamma 1.8", 1.8}, {"Do Not Adjust", 0.0}}) {
        SCOPED_TRACE(c.row.toStdString());
        Popups::GammaPopup_Setup(&mMenu);
        // The name is put back each time to show that a gamma choice renames the target even when
        // its name contains "gamma".
        Gamma().SetTargetName(QStringLiteral("Gamma Office"));
        Popups::GammaPopup_Hit(Gamma(), &mMenu, 0, c.row);
        EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), c.gamma);
        EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Untitled.tgt"));
    }

    struct WhiteCase {
        QString row;
        int64_t kelvin;
        XYZColor white; // checked when kelvin <= 0 and not -1
    };
    // D30 has to come right after D93, because it expects the target to be as D93 left it. In the
    // last row the third value follows from the two shown: 1 - 0.313 - 0.329 = 0.358.
    const std::vector<WhiteCase> whites{{"6500K - Recommended", 6500, {}},
                                        {"Do Not Adjust", -1, {}},
                                        {"D65", -65, ColorSpaces::DValueToXYZ(65).value()},
                                        {"D93", -93, ColorSpaces::DValueToXYZ(93).value()},
                                        // outside the daylight series: the target stays as it was
                                        {"D30", -93, ColorSpaces::DValueToXYZ(93).value()},
                                        {"x 0.313 y 0.329", 0, {0.313, 0.329, 0.358}}};
    for (const WhiteCase& c : whites) {
        SCOPED_TRACE(c.row.toStdString());
        Popups::WhitePointPopup_Setup(&mMenu, Globals::gGamma.get());
        // D65, D93 and the x y text are not rows of the freshly built menu, so they must be
        // understood from the text alone.
        Popups::WhitePointPopup_Hit(Gamma(), &mMenu, c.row);
        EXPECT_EQ(Gamma().GetTargetKelvin(), c.kelvin);
        if (c.kelvin <= 0 && c.kelvin != -1) {
            XYZColor white;
            Gamma().GetTargetWhitePoint(white);
            EXPECT_NEAR(white.X, c.white.X, 1e-9);
            EXPECT_NEAR(white.Y, c.white.Y, 1e-9);
            EXPECT_NEAR(white.Z, c.white.Z, 1e-9);
        }
    }

    struct LuminanceCase {
        QString row;
        int64_t mode;
        double luminance;
    };
    // "Adjust" has to bring back 120 after "CRT" set 90, and "Do Not Adjust" then turns the mode
    // to 0 with the white still at 120.
    for (const LuminanceCase& c : std::vector<LuminanceCase>{{"120 - Recommended", 1, 120},
                                                             {"80", 1, 80},
                                                             {"CRT", 1, 90},
                                                             {"Adjust", 1, 120},
                                                             {"Do Not Adjust", 0, 120}}) {
        SCOPED_TRACE(c.row.toStdString());
        // A black target is set beforehand so that the -1 below shows that an adjusting choice
        // cleared it.
        Gamma().SetUserBlackLuminance(0.5);
        Popups::LuminancePopup_Hit(Gamma(), &mMenu, c.row);
        EXPECT_EQ(Gamma().mLuminanceMode, c.mode);
        EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), c.luminance);
        if (c.mode == 1) {
            EXPECT_DOUBLE_EQ(Gamma().GetTargetBlackLuminance(), -1.0);
        }
    }

    // An added row reads back as the value it shows, in the user's decimal mark too.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // A default-made QLocale holds the current default, which is put back at the end of each
        // pass. The checks in between do not leave the loop, so that line is reached even when one
        // fails.
        const QLocale before;
        QLocale::setDefault(locale);
        Popups::LuminancePopup_Setup(&mMenu, Globals::gGamma.get());
        Gamma().mLuminanceMode = 1;
        Gamma().SetUserWhiteLuminance(150.25);
        Popups::LuminancePopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
        const QString row = mMenu.currentText();
        // The row reads "150.25" in the C locale and "150,25" in the German one.
        EXPECT_EQ(row, locale.toString(150.25));
        // The target is moved to 80 first, so that the 150.25 read back must come from the text of
        // the row.
        Gamma().SetUserWhiteLuminance(80);
        Popups::LuminancePopup_Hit(Gamma(), &mMenu, row);
        EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 150.25);
        EXPECT_EQ(mMenu.currentText(), row);
        QLocale::setDefault(before);
    }

    // A target named after its gamma keeps its name after a white-point or luminance choice.
    Gamma().SetTargetName(QStringLiteral("My gamma target"));
    Popups::WhitePointPopup_Hit(Gamma(), &mMenu, QStringLiteral("5000K"));
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("My gamma target"));
    // A name without "gamma" in it gets no such protection and turns into the untitled one.
    Gamma().SetTargetName(QStringLiteral("Office"));
    Popups::LuminancePopup_Hit(Gamma(), &mMenu, QStringLiteral("100"));
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Untitled.tgt"));
}

// A tone-curve row is known by its tag alone: a curve whose name begins like a gamma row is opened as a curve.
TEST_F(PopupsPresets, CurveRowsAreToldApartByTheirTagNotTheirText) {
    SetMode(2);
    const QString path = mHome.Path(QStringLiteral("Gamma 1.8 print.crv"));
    // The curve is saved from gamma 1.8, the same number its file name begins with; reading the
    // row as a preset would give 1.8 instead of the -1 expected below.
    Gamma().SetTargetGammaExt(1.8);
    CLumoraTarget file;
    file.SetFSSpec(path, 1);
    ASSERT_EQ(Gamma().SaveCurveFile(file), 0);
    // Opening the file makes it the current curve, which is what gives the menu its added row.
    ASSERT_EQ(Gamma().OpenCurveFile(file), 0);

    Popups::GammaPopup_Setup(&mMenu);
    Popups::GammaPopup_SetToCurrentTarget(&mMenu, *Globals::gGamma);
    const int curveRow = mMenu.currentIndex();
    ASSERT_EQ(mMenu.currentText(), QStringLiteral("Gamma 1.8 print"));
    EXPECT_EQ(Popups::RowTag(&mMenu, curveRow), path);

    // Moving to a preset first makes sure that the next choice really opens the curve again.
    Popups::GammaPopup_Hit(Gamma(), &mMenu, 6, kGamma22);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.2);
    Popups::GammaPopup_Hit(Gamma(), &mMenu, curveRow, mMenu.itemText(curveRow));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), -1.0);
    EXPECT_EQ(Gamma().GetCurvePath(), path);
    EXPECT_EQ(mMenu.currentIndex(), curveRow);
    EXPECT_TRUE(mMessages.isEmpty());

    // The curve file gone: the error names its place, and the target still follows a curve.
    QFile::remove(path);
    // The row outlives its file, so choosing it tries to read the path in its tag and fails.
    Popups::GammaPopup_Hit(Gamma(), &mMenu, curveRow, mMenu.itemText(curveRow));
    ASSERT_EQ(mMessages.size(), 1);
    // The message text comes first and the place of the error follows after the bar.
    EXPECT_TRUE(mMessages.front().startsWith(QStringLiteral("Sorry, there was a problem reading the Target file.|")));
    EXPECT_TRUE(mMessages.front().contains(QStringLiteral("HandleTargetGammaPopupHit-OpenCurveFile")));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), -1.0);
}

TEST_F(PopupsPresets, OtherRowsAskTheirDialogAndCancelKeepsTheTarget) {
    SetMode(2);
    // 1 accepts a dialog and 2 cancels it. The dialogs refer to this variable, so changing it
    // later changes what the installed ones answer.
    int64_t answer = 2;
    double offered = 0.0;
    // The two number dialogs write a new value even when cancelled, so the tests below show that
    // the value is taken only when the answer is 1.
    Popups::SetCustomDialogs({[&](double& value) {
                                  offered = value;
                                  value = 1.95;
                                  return answer;
                              },
                              [&](double& value) {
                                  offered = value;
                                  value = 250.0;
                                  return answer;
                              },
                              [&](Lutrix& display) {
                                  // The white-point dialog gets the display itself and changes it
                                  // directly, so it has to leave it alone on cancel.
                                  if (answer == 1)
                                      display.SetTargetWhitePoint(int64_t{7000});
                                  return answer;
                              }});
    // None of these values equals what a dialog would set, so a leaked change would show.
    Gamma().SetTargetGammaExt(2.4);
    Gamma().SetUserWhiteLuminance(140);
    Gamma().mLuminanceMode = 1;
    Gamma().SetTargetWhitePoint(int64_t{6500});
    Gamma().SetTargetName(QStringLiteral("Office"));

    Popups::GammaPopup_Setup(&mMenu);
    Popups::GammaPopup_Hit(Gamma(), &mMenu, 9, QStringLiteral("Other..."));
    EXPECT_DOUBLE_EQ(offered, 2.4);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 2.4);
    // The name turns untitled even though the gamma dialog was cancelled. Cancelling the luminance
    // and white-point dialogs keeps it, which is why it is set to "Office" again here and checked
    // at the end.
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Untitled.tgt"));
    Gamma().SetTargetName(QStringLiteral("Office"));
    Popups::LuminancePopup_Setup(&mMenu, Globals::gGamma.get());
    Popups::LuminancePopup_Hit(Gamma(), &mMenu, QStringLiteral("Other..."));
    EXPECT_DOUBLE_EQ(offered, 140.0);
    EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 140.0);
    Popups::WhitePointPopup_Setup(&mMenu, Globals::gGamma.get());
    Popups::WhitePointPopup_Hit(Gamma(), &mMenu, QStringLiteral("Other..."));
    EXPECT_EQ(Gamma().GetTargetKelvin(), 6500);
    EXPECT_EQ(Gamma().GetTargetName(), QStringLiteral("Office"));

    // From here the same dialogs accept, and each value they give is one that no preset holds, so
    // a row is added and selected.
    answer = 1;
    Popups::GammaPopup_Setup(&mMenu);
    Popups::GammaPopup_Hit(Gamma(), &mMenu, 9, QStringLiteral("Other..."));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), 1.95);
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("Gamma 1.95"));
    Popups::LuminancePopup_Setup(&mMenu, Globals::gGamma.get());
    Popups::LuminancePopup_Hit(Gamma(), &mMenu, QStringLiteral("Other..."));
    EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), 250.0);
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("250"));
    Popups::WhitePointPopup_Setup(&mMenu, Globals::gGamma.get());
    Popups::WhitePointPopup_Hit(Gamma(), &mMenu, QStringLiteral("Other..."));
    EXPECT_EQ(mMenu.currentText(), QStringLiteral("7000K"));
}

TEST_F(PopupsPresets, RowHelpers) {
    // A text with what RemoveSuffix and JustNumber each make of it.
    struct Case {
        QString in, suffixless, number;
    };
    // ".tgt" is removed in either case, and from "a.crv.tgt" only that one suffix goes. JustNumber
    // cuts the recommendation and the K, so "6500K - Recommended" gives "6500", and leaves a text
    // without them as it is.
    for (const Case& c :
         std::vector<Case>{{"abc", "abc", "abc"},
                           {"Target.TGT", "Target", "Target.TGT"},
                           {"a.crv.tgt", "a.crv", "a.crv.tgt"},
                           {"6500K - Recommended", "6500K - Recommended", "6500"},
                           {"Do Not Adjust - recommended", "Do Not Adjust - recommended", "Do Not Adjust"},
                           {"", "", ""}}) {
        // RemoveSuffix changes its argument, so it works on a copy.
        QString name = c.in;
        Popups::RemoveSuffix(name);
        EXPECT_EQ(name, c.suffixless) << c.in.toStdString();
        EXPECT_EQ(Popups::JustNumber(c.in), c.number) << c.in.toStdString();
    }
    mMenu.addItem(QStringLiteral("Alpha"));
    mMenu.addItem(QStringLiteral("Gamma"));
    // With true the row is sorted in, between Alpha and Gamma; with false it goes to the end, even
    // though "Aardvark" would sort first. The shown name loses its suffix while the tag keeps the
    // whole path.
    Popups::AddToList(&mMenu, QStringLiteral("Beta.tgt"), QStringLiteral("/t/Beta.tgt"), true);
    Popups::AddToList(&mMenu, QStringLiteral("Aardvark"), QStringLiteral("/t/A"), false);
    EXPECT_EQ(Rows(&mMenu), QStringList({"Alpha", "Beta", "Gamma", "Aardvark"}));
    EXPECT_EQ(Popups::RowTag(&mMenu, 1), QStringLiteral("/t/Beta.tgt"));
}

} // namespace
