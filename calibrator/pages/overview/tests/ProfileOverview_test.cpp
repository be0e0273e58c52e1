#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/overview/CAL_ProfileOverview.h"
#include "calibrator/pages/overview/GamutCoverage.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/tests/WizardFixture.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "platform/colormgmt/ColorManagement.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <lcms2.h>

namespace {

using ProfileOverview = DisplayPagesFixture;

struct Primaries {
    Types::xyColor red, green, blue;
};

XYZColor At(Types::xyColor c, double Y) { return {c.x / c.y * Y, Y, (1 - c.x - c.y) / c.y * Y}; }

// A profile with the private tag holding the given primaries (D65 white).
QString InstallProfile(const QString& name, const Primaries& p) {
    const QString folder = colormgmt::EnsureUserProfileFolder();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".icc");
    auto text = [](const XYZColor& c) { return QStringLiteral("%1;%2;%3").arg(c.X).arg(c.Y).arg(c.Z); };
    const QByteArray xml = QStringLiteral("<QV02><R>%1</R><G>%2</G><B>%3</B><W>0.9505;1;1.089</W></QV02>")
                               .arg(text(At(p.red, 0.2)), text(At(p.green, 0.7)), text(At(p.blue, 0.1)))
                               .toUtf8();
    const QByteArray data = QByteArray("text\0\0\0\0", 8) + xml;
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsWriteRawTag(profile, static_cast<cmsTagSignature>(0x51563032), data.constData(), cmsUInt32Number(data.size()));
    EXPECT_TRUE(cmsSaveProfileToFile(profile, path.toLocal8Bit().constData()));
    cmsCloseProfile(profile);
    return path;
}

const Primaries kSRGB{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
const Primaries kWide{{0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}};

int64_t Expected(int radio, const Primaries& p) {
    return *GamutCoverage::Percent(radio, At(p.red, 0.2), At(p.green, 0.7), At(p.blue, 0.1));
}

// Without any profile of this program, nothing was read: the chart shows the standard only, and no coverage is
// given (not the 100 % a collapsed triangle would claim).
TEST_F(ProfileOverview, UnreadPrimariesShowNoTriangleAndNoCoverage) {
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    EXPECT_TRUE(page.FilledGamut().isNull()) << "nothing drawn before the page is entered";
    EXPECT_TRUE(page.ProfileCheckBox1->isChecked());
    EXPECT_FALSE(page.ProfileCheckBox2->isChecked());
    EXPECT_EQ(page.ColorSpace->height(), 148);
    EXPECT_TRUE(page.GamutRadio[4]->isHidden());
    page.OnSetActive();
    EXPECT_TRUE(page.m1stDisplayProfile.empty());
    EXPECT_TRUE(page.PercentAdobeRGBText1->isHidden());
    EXPECT_TRUE(page.PercentAdobeRGBText2->isHidden());
    ASSERT_FALSE(page.FilledGamut().isNull());
    EXPECT_EQ(page.FilledGamut().size(), QSize(404, 400) * int(page.m_scaleFactor));
    // The ticked but unread profile adds nothing to the chart: it is the chart without the profile.
    const QImage ticked = page.FilledGamut();
    page.ProfileCheckBox1->setChecked(false);
    EXPECT_EQ(page.FilledGamut(), ticked);
}

TEST_F(ProfileOverview, ComparesTwoProfilesWithTheChosenStandardInFullMode) {
    SetMode(2);
    InstallProfile(QStringLiteral("Alpha"), kSRGB);
    InstallProfile(QStringLiteral("Beta"), kWide);
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    ASSERT_EQ(page.m1stDisplayProfile.size(), 2u);
    EXPECT_FALSE(page.SecondDisplayProfilesCombo->isHidden());
    EXPECT_FALSE(page.ActionButtonPrint->isHidden());
    EXPECT_FALSE(page.ActionButtonViewInfo->isHidden());
    EXPECT_TRUE(page.ActionButtonAdvancedAnalysis->isHidden());
    EXPECT_TRUE(page.ActionButtonCalibrateAnother->isHidden()) << "one display";
    const int64_t row = page.CurrentDisplayProfilesCombo->MenuValue();
    const Primaries& first = page.CurrentDisplayProfilesCombo->RowText(row) == "Alpha" ? kSRGB : kWide;
    EXPECT_FALSE(page.PercentAdobeRGBText1->isHidden());
    EXPECT_EQ(page.PercentAdobeRGBText1->text(), QString::number(Expected(0, first)) + "% of sRGB");
    EXPECT_TRUE(page.PercentAdobeRGBText2->isHidden());

    // Picking the wide profile in the second menu ticks its box and gives its coverage.
    const int64_t wide = page.SecondDisplayProfilesCombo->RowText(0) == "Beta" ? 0 : 1;
    page.SecondDisplayProfilesCombo_Action(wide);
    EXPECT_TRUE(page.ProfileCheckBox2->isChecked());
    EXPECT_FALSE(page.PercentAdobeRGBText2->isHidden());
    EXPECT_EQ(page.PercentAdobeRGBText2->text(), "100% of sRGB");

    // A click on the P3 label chooses P3 and rewrites both texts; a second click changes nothing.
    QTest::mouseClick(page.DCIP3Label, Qt::LeftButton);
    EXPECT_TRUE(page.GamutRadio[3]->isChecked());
    EXPECT_FALSE(page.GamutRadio[0]->isChecked());
    EXPECT_EQ(page.PercentAdobeRGBText1->text(), QString::number(Expected(3, first)) + "% of P3");
    EXPECT_EQ(page.PercentAdobeRGBText2->text(), "100% of P3");
    const QImage before = page.FilledGamut();
    QTest::mouseClick(page.DCIP3Label, Qt::LeftButton);
    EXPECT_EQ(page.FilledGamut().cacheKey(), before.cacheKey());

    // Unticking the first profile hides its text and keeps the second.
    page.ProfileCheckBox1->setChecked(false);
    EXPECT_TRUE(page.PercentAdobeRGBText1->isHidden());
    EXPECT_FALSE(page.PercentAdobeRGBText2->isHidden());
    // A second entry keeps the ticks.
    page.OnSetActive();
    EXPECT_FALSE(page.ProfileCheckBox1->isChecked());
    EXPECT_TRUE(page.ProfileCheckBox2->isChecked());
}

// A profile name holding "&" shows with it, on the menu button and in its rows, and is chosen like any other: Qt
// would take a single "&" for a shortcut mark and drop it from what the user sees.
TEST_F(ProfileOverview, ProfileNamesShowTheirAmpersands) {
    SetMode(2);
    InstallProfile(QStringLiteral("Expert24&"), kSRGB);
    InstallProfile(QStringLiteral("R&D Desk"), kWide);
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // The text as Qt shows it: "&&" is one "&", a lone "&" marks the next letter and is not shown.
    const auto shown = [](const QString& text) {
        EXPECT_TRUE(QKeySequence::mnemonic(text).isEmpty()) << text.toStdString();
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && ++i >= text.size())
                break;
            out += text[i];
        }
        return out;
    };
    for (BevelMenuButton* button : {page.CurrentDisplayProfilesCombo, page.SecondDisplayProfilesCombo}) {
        QStringList rows;
        for (const QAction* action : button->menu()->actions())
            rows << shown(action->text());
        rows.sort();
        EXPECT_EQ(rows, (QStringList{QStringLiteral("Expert24&"), QStringLiteral("R&D Desk")}));
        // The user picks each row from the menu: the button shows it whole, and its coverage is given.
        for (QAction* action : button->menu()->actions()) {
            action->trigger();
            const QString name = button->RowText(button->MenuValue());
            EXPECT_EQ(shown(button->text()), name);
            EXPECT_EQ(button->Caption(), name);
        }
    }
    EXPECT_FALSE(page.PercentAdobeRGBText1->isHidden());
    EXPECT_FALSE(page.PercentAdobeRGBText2->isHidden());
    page.CurrentDisplayProfilesCombo->menu()->actions().front()->trigger();
    if (qEnvironmentVariableIsSet("GRAB_OVERVIEW"))
        page.grab().save(qEnvironmentVariable("GRAB_OVERVIEW"));
}

TEST_F(ProfileOverview, LowerModesShowOneProfileAndNoPrintOrInformation) {
    InstallProfile(QStringLiteral("Alpha"), kSRGB);
    for (int64_t mode : {0, 1}) {
        SetMode(mode);
        CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
        page.ProfileCheckBox2->setChecked(true);
        page.OnSetActive();
        EXPECT_TRUE(page.SecondDisplayProfilesCombo->isHidden()) << mode;
        EXPECT_TRUE(page.ProfileCheckBox2->isHidden()) << mode;
        EXPECT_TRUE(page.ActionButtonPrint->isHidden()) << mode;
        EXPECT_TRUE(page.ActionButtonViewInfo->isHidden()) << mode;
        EXPECT_TRUE(page.PercentAdobeRGBText2->isHidden()) << mode;
        EXPECT_EQ(page.CompareYourDisplay->text(), "View your current display's gamut") << mode;
        EXPECT_EQ(page.PercentAdobeRGBText1->text(), "100% of sRGB") << mode;
    }
}

// The page's title and the headings of the profile choice and of the standards, each on one line in its place.
TEST_F(ProfileOverview, TitleAndHeadingsStandInTheirPlaces) {
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    ExpectLayout(&page, {{"ScreenTitle", -1, {174, 81, 798, 28}, true, "Profile Overview", 20},
                         {"ChooseProfileTitle", -1, {649, 187, 302, 20}, true, "Choose profiles to graph:", 13},
                         {"CompareToTitle", -1, {649, 313, 302, 20}, true, "Compare to:", 13}});
    for (const QLabel* heading : {page.ScreenTitle, page.ChooseProfileTitle, page.CompareToTitle})
        EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()), heading->width())
            << heading->text().toStdString();
    EXPECT_EQ(page.CompareToTitle->parentWidget(), page.ColorSpace);
}

TEST_F(ProfileOverview, FirstPaintFitsTheProfileTitleOnce) {
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    page.ChooseProfileTitle->setText(
        QStringLiteral("Choose the display profiles that you want to compare with the standard"));
    const QRect laidOut = page.ChooseProfileTitle->geometry();
    page.grab();
    EXPECT_TRUE(page.fExpansionDone);
    const QRect fitted = page.ChooseProfileTitle->geometry();
    EXPECT_GT(fitted.height(), laidOut.height());
    EXPECT_EQ(fitted.bottom(), laidOut.bottom());
    page.grab();
    EXPECT_EQ(page.ChooseProfileTitle->geometry(), fitted);
}

TEST_F(ProfileOverview, ViewInfoOpensOneInformationWindowAndPrintGoesToTheProgram) {
    SetMode(2);
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    int made = 0, printed = 0;
    QWidget* window = nullptr;
    CAL_ProfileOverview::sMakeInformation = [&] {
        ++made;
        window = new QWidget;
        return window;
    };
    CAL_ProfileOverview::sPrintInformation = [&] { ++printed; };
    page.ActionButtonViewInfo_Action();
    page.ActionButtonViewInfo_Action();
    page.ActionButtonPrint_Action();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(Globals::gInfo.data(), window);
    EXPECT_TRUE(window->isVisible());
    // In front and closed by Escape, as a tool window the menu opens (without a window manager it has no close box).
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    delete window;
    CAL_ProfileOverview::sMakeInformation = nullptr;
    CAL_ProfileOverview::sPrintInformation = nullptr;
}

using ProfileOverviewInWizard = TargetPagesFixture;

// With two displays, calibrating another display leads to the repeat-calibration settings, and Back from there
// does not return to the overview: it retraces the route of the program mode to the settings, page by page.
// Program mode 0 never offers it.
TEST_F(ProfileOverviewInWizard, CalibrateAnotherLeavesTheOverviewForGood) {
    StartDisplays(2);
    // Opened in program mode 2, the wizard holds the soft-proof pages, the first of them the page it opens on.
    SetMode(2);
    QWidget host;
    WizardSheet* sheet = OpenSheet(host, &Pages::RegisterOverviewPages);
    SetMode(1);
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(Enums::eWS::CAL_ProfileOverview));
    auto* page = qobject_cast<CAL_ProfileOverview*>(sheet->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ActionButtonCalibrateAnother->isHidden());
    SetMode(0);
    page->OnSetActive();
    EXPECT_TRUE(page->ActionButtonCalibrateAnother->isHidden());
    namespace id = Enums::eWS;
    const struct {
        int64_t mode;
        std::vector<int64_t> backs;
    } cases[] = {{1, {id::INF_Introduction}},
                 {2, {id::INF_SelectInterface, id::INF_Introduction, id::INF_SoftProofWorkflow}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        ASSERT_TRUE(sheet->CurrentPage()->WP_Go(id::CAL_ProfileOverview));
        page->ActionButtonCalibrateAnother->click();
        EXPECT_EQ(sheet->CurrentId(), id::TGT_RecalibrationSettings);
        for (const int64_t back : c.backs) {
            sheet->CurrentPage()->WP_Back();
            EXPECT_EQ(sheet->CurrentId(), back);
        }
    }
    WizardSheet::ResetPageMakers();
    WizardServices::Reset();
}

using ProfileOverviewInMainWindow = MainWindowFixture;

// While the overview is the current page the main window's Next button reads "Quit"; Back leaves it reading
// "Next" again.
TEST_F(ProfileOverviewInMainWindow, NextReadsQuitWhileTheOverviewIsShown) {
    WizardSheet::ResetPageMakers();
    Pages::RegisterOverviewPages();
    Open();
    WizardSheet* sheet = mWindow->PagePanel1();
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(Enums::eWS::CAL_ProfileOverview));
    ASSERT_EQ(sheet->CurrentId(), Enums::eWS::CAL_ProfileOverview);
    EXPECT_EQ(mWindow->NextButton()->text(), "&Quit");
    sheet->CurrentPage()->WP_Back();
    EXPECT_NE(sheet->CurrentId(), Enums::eWS::CAL_ProfileOverview);
    EXPECT_EQ(mWindow->NextButton()->text(), "&Next");
    WizardSheet::ResetPageMakers();
}

} // namespace
