/*
 * Drives the introduction pages and the display choice inside a wizard window and compares what
 * they show, store and lead to with fixed expectations. A test opens the window with Open, moves
 * with Next, Back or Go, fetches a page by its id with PageAt, and checks it with ExpectLayout or
 * by pressing its panels. Preferences, the track and the page-state flags are globals that outlive
 * a single page, so the tests read them after a move. Message boxes and soft-proof windows are
 * recorded by the fixture and counted here.
 */
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/intro/INF_Introduction.h"
#include "calibrator/pages/intro/INF_SelectInterface.h"
#include "calibrator/pages/intro/INF_SoftProofStart.h"
#include "calibrator/pages/intro/INF_SoftProofWorkflow.h"
#include "calibrator/pages/intro/TGT_Monitor.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "common/controls/FocusMarkStyle.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

namespace {

namespace ws = Enums::eWS;

// kTitle is one step short of pure white in green and blue. LearnCM and StaticText7 are expected
// in pure white and therefore spell out their own colour. kChosen and kNotChosen are the fills of
// a selected and an unselected panel.
const QColor kTitle(0xFF, 0xFE, 0xFE), kDescription(0xBC, 0xBC, 0xBC), kLaidOut(0x3B, 0x3B, 0x3B),
    kChosen(0x5B, 0x5B, 0x5B), kNotChosen(0x4D, 0x4D, 0x4D);

// The name must be that of a HelpRectangle on the page, because the cast is static and the result
// is used at once. The index picks one control of an array such as AttachmentRect; -1 stands for a
// control that is not in an array.
QColor Fill(const QWidget* page, const char* name, int64_t index = -1) {
    return static_cast<const HelpRectangle*>(FindControl(page, name, index))->FillColor();
}

// The point lies near the panel's top left corner, clear of the radio or check box on it:
// AttachmentRadio 0, for example, is 19, 104 away from the corner of its panel. A press therefore
// tests the panel's own reaction.
void Press(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4)); }

using IntroductionPages = PagesFixture;

// A row gives the control's name, its array index or -1, its rectangle and, where given, its text,
// point size and colour. Rectangles are in page coordinates, also for controls that lie on a
// panel. The two panels share one pixel row: the first covers 170 to 394 and the second starts at
// 394.
TEST_F(IntroductionPages, CalibrateOrSoftProofPageLayout) {
    Open();
    const auto* page = PageAt<INF_SoftProofWorkflow>(ws::INF_SoftProofWorkflow);
    ASSERT_NE(page, nullptr);
    ExpectLayout(
        page,
        {
            {"AttachmentRect", 0, {172, 170, 800, 225}},
            {"AttachmentRadio", 0, {191, 274, 16, 16}, ""},
            {"CalibrateMyMonitorsText", -1, {418, 249, 546, 24}, BrindleStrings::kCalibrateMyMonitors(), 16, kTitle},
            {"CalibrateMonitorIcon", -1, {225, 214, 168, 139}},
            {"CalibrateMyMonitorsText1",
             -1,
             {418, 272, 546, 60},
             BrindleStrings::kCalibrateMyMonitors1(),
             14,
             kDescription},
            {"AttachmentRect", 1, {172, 394, 800, 226}},
            {"AttachmentRadio", 1, {191, 491, 16, 16}, ""},
            {"SoftProofingText",
             -1,
             {418, 459, 546, 24},
             BrindleStrings::kPrinterSoftProofingAndMobileTabletSimulation(),
             16,
             kTitle},
            {"SoftProofIcon", -1, {245, 439, 118, 122}},
            {"SoftProofingText1",
             -1,
             {418, 483, 546, 75},
             BrindleStrings::kPrinterSoftProofingAndMobileTabletSimulation1(),
             14,
             kDescription},
            {"BeforeYouBegin", -1, {182, 135, 783, 24}, BrindleStrings::kCalibrateOrSoftProofTitle(), 16, kTitle},
            {"ScreenTitle", -1, {174, 81, 798, 28}, Tolva3_10_WizardStrings::IDS_INF_Introduction(), 20, kTitle},
        });
    // The button belongs to the window and follows the current page, so this holds because Open
    // leaves the wizard on this page.
    EXPECT_FALSE(mWindow->BackButton()->isVisible());
}

// Under every style at hand (the Adwaita ones where installed, Fusion always) the option panels' radio buttons hold
// their whole indicator, centred where the layout puts it, and the focused one shows a mark on the dark ground.
TEST_F(IntroductionPages, OptionPanelsKeepTheirIndicatorsWholeUnderEveryStyle) {
    // The name is kept and not the pointer, because QApplication owns its style and deletes it
    // when another one is set.
    const QString before = QApplication::style()->name();
    QStringList styles;
    // Style keys are compared without regard to case, while the wanted spelling is what goes into
    // the list and later to the factory.
    for (const char* wanted : {"Adwaita", "Adwaita-Dark", "Fusion"})
        if (QStyleFactory::keys().contains(QString::fromLatin1(wanted), Qt::CaseInsensitive))
            styles << QString::fromLatin1(wanted);
    if (!styles.contains(QStringLiteral("Adwaita")))
        GTEST_LOG_(INFO) << "no Adwaita style installed (adwaita-qt6): only Fusion is checked";
    for (const QString& style : styles) {
        SCOPED_TRACE(style.toStdString());
        // The style is in place before Open, so the window and its pages are built under it.
        QApplication::setStyle(QStyleFactory::create(style));
        // Installed again in every round, since setStyle has just replaced the application's
        // style.
        FocusMarkStyle::Install();
        Open();
        const auto* page = PageAt<INF_SoftProofWorkflow>(ws::INF_SoftProofWorkflow);
        ASSERT_NE(page, nullptr);
        // The search is recursive by default, so it also finds radio buttons that are children of
        // a panel.
        const auto radios = page->findChildren<QRadioButton*>();
        // A fatal check, because the code below indexes radios 0 and 1.
        ASSERT_EQ(radios.size(), 2);
        for (QRadioButton* radio : radios) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.rect = radio->rect();
            // The style answers in the radio's own coordinates, so the rectangle can be compared
            // with rect() directly. An indicator reaching beyond rect() would be cut off on the
            // screen.
            const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            EXPECT_TRUE(radio->rect().contains(indicator)) << radio->objectName().toStdString();
        }
        // The layout's place of the first radio is 191, 274, 16 x 16: its indicator covers that place's centre.
        const QRect first = PageControls::OnPage(radios[0], page);
        // The indicator is moved from the radio's coordinates to the page's before the test. The
        // centre is 191 + 8 = 199 and 274 + 8 = 282. The radio itself may be larger than 16 x 16,
        // as long as its indicator covers that point.
        QStyleOptionButton option;
        option.initFrom(radios[0]);
        option.rect = radios[0]->rect();
        const QRect indicator = radios[0]->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radios[0]);
        EXPECT_TRUE(indicator.translated(first.topLeft()).contains(QPoint(199, 282)))
            << indicator.translated(first.topLeft()).x() << "," << indicator.translated(first.topLeft()).y();
        // Focus marks the radio with light pixels that were not there without it.
        radios[1]->setFocus();
        // Taken while the other radio is the focus widget of the window, so the first one is drawn
        // without a mark and can serve as the reference.
        const QImage unfocused = mWindow->grab().toImage();
        // hasFocus() is true only in the active window, so the window is activated before the
        // focus is checked.
        QApplication::setActiveWindow(mWindow.get());
        radios[0]->setFocus();
        ASSERT_TRUE(radios[0]->hasFocus());
        const QImage focused = mWindow->grab().toImage();
        // The images show the whole window, hence the mapping to window coordinates. Three more
        // pixels on each side take in a mark drawn just outside the radio: a 16 x 16 radio gives
        // an area of 22 x 22.
        const QRect around = QRect(radios[0]->mapTo(mWindow.get(), QPoint()), radios[0]->size()).adjusted(-3, -3, 3, 3);
        int marked = 0;
        // QRect's bottom() and right() are the last row and column inside the rectangle, so the
        // loops include them.
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                marked += qGray(focused.pixel(x, y)) > 200 && qGray(unfocused.pixel(x, y)) <= 200;
        // Pixels that were already light, such as a bright indicator, do not count. A gray value
        // going from 60 to 230 counts, one going from 210 to 255 does not, and at least nine must
        // count.
        EXPECT_GT(marked, 8);
        // The window goes before the next style is set, and with it the radios found above; the
        // next round opens a new one.
        mWindow.reset();
    }
    // The application object is shared with the tests that follow, so the earlier style is created
    // anew from its name.
    QApplication::setStyle(QStyleFactory::create(before));
}

// Follows the choice through a full circle: the radios decide where Next leads, Next writes the
// choice to the preference, and a later arrival reads it back. The same page object is used
// throughout, so its controls can be checked after every move.
TEST_F(IntroductionPages, CalibrateOrSoftProofChoiceIsStoredAndDecidesTheRoute) {
    Open();
    auto* page = PageAt<INF_SoftProofWorkflow>(ws::INF_SoftProofWorkflow);
    // First start: calibration chosen, Next to the checklist, the choice stored.
    EXPECT_TRUE(page->AttachmentRadio[0]->isChecked());
    EXPECT_FALSE(page->AttachmentRadio[1]->isChecked());
    EXPECT_EQ(Fill(page, "AttachmentRect", 0), kChosen);
    EXPECT_EQ(Fill(page, "AttachmentRect", 1), kNotChosen);
    ASSERT_TRUE(Sheet()->Next());
    EXPECT_EQ(Sheet()->CurrentId(), ws::INF_Introduction);
    EXPECT_FALSE(Globals::gNewPrefs->GetValueBoolean("SoftproofAtStartup"));

    ASSERT_TRUE(Sheet()->Back());
    // The press goes to the panel and not to its radio, so the checks below show that the panel
    // selects its option and clears the other one.
    Press(page->AttachmentRect[1]);
    EXPECT_EQ(Fill(page, "AttachmentRect", 1), kChosen);
    EXPECT_EQ(Fill(page, "AttachmentRect", 0), kNotChosen);
    EXPECT_FALSE(page->AttachmentRadio[0]->isChecked());
    ASSERT_TRUE(Sheet()->Next());
    EXPECT_EQ(Sheet()->CurrentId(), ws::INF_SoftProofStart);
    // The preference was false after the first Next, so this one has overwritten it.
    EXPECT_TRUE(Globals::gNewPrefs->GetValueBoolean("SoftproofAtStartup"));

    // A later arrival comes up on the stored choice alone.
    ASSERT_TRUE(Sheet()->Back());
    EXPECT_TRUE(page->AttachmentRadio[1]->isChecked());
    EXPECT_FALSE(page->AttachmentRadio[0]->isChecked());
}

// The page is fetched without going to it, so these are the positions it is built with. Arrival
// changes some of them: the buttons at the bottom start at 637 and are then aligned with the Next
// button at 638.
TEST_F(IntroductionPages, SoftProofStartPageLayout) {
    Open();
    const auto* page = PageAt<INF_SoftProofStart>(ws::INF_SoftProofStart);
    ASSERT_NE(page, nullptr);
    // isHidden() asks whether the button itself was hidden. isVisible() would be false here in any
    // case, because the page is not on show.
    EXPECT_TRUE(page->InstallProfilesButton->isHidden());
    ExpectLayout(
        page,
        {
            {"ScreenTitle", -1, {174, 81, 400, 28}, BrindleStrings::kSoftProofTitle(), 20, kTitle},
            {"SoftProofPrompt", -1, {188, 126, 775, 36}, BrindleStrings::kSoftProofStartPageHeader(), 14, kTitle},
            {"InstallProfilesButton", -1, {172, 637, 210, 22}, BrindleStrings::kInstallProfiles()},
            {"HelpRectangle2", -1, {172, 319, 800, 152}, {}, 0, kLaidOut},
            {"RetailPrinterHeader", -1, {354, 335, 572, 24}, BrindleStrings::kRetailPrinterHeader(), 16, kTitle},
            {"RetailPrinterBody", -1, {354, 365, 596, 96}, BrindleStrings::kRetailPrinterSubtext1(), 14, kDescription},
            {"RetailPrinterIcon", -1, {203, 339, 115, 98}},
            {"HelpRectangle1", -1, {172, 170, 800, 150}, {}, 0, kLaidOut},
            {"HomePrinterHeader", -1, {354, 191, 562, 24}, BrindleStrings::kHomePrinterHeader(), 16, kTitle},
            {"CalibrateMonitorIcon1", -1, {203, 193, 115, 98}},
            {"HomePrinterBody", -1, {354, 219, 596, 36}, BrindleStrings::kHomePrinterSubtext1(), 14, kDescription},
            {"HomePrinterBody2",
             -1,
             {354, 262, 572, 45},
             BrindleStrings::kHomePrinterSubtext2(),
             14,
             QColor(0x6F, 0xCD, 0xE4)},
            {"HelpRectangle3", -1, {172, 469, 800, 152}, {}, 0, kLaidOut},
            {"TabletSimulationHeader", -1, {354, 488, 546, 24}, BrindleStrings::kTabletSimulationHeader(), 16, kTitle},
            {"TabletSimulationBody",
             -1,
             {354, 518, 596, 96},
             BrindleStrings::kTabletSimulationSubtext(),
             14,
             kDescription},
            {"TabletSimulationIcon", -1, {200, 482, 142, 118}},
            {"InstructionsButton", -1, {389, 637, 286, 22}, BrindleStrings::kSoftproofInstructions()},
        });
    // The underline is not part of a layout row and is checked on its own.
    EXPECT_TRUE(page->HomePrinterBody2->font().underline());
}

TEST_F(IntroductionPages, SoftProofStartBorrowsTheNextCaptionOnceAndOpensTheSoftProofWindow) {
    // Set before Open, so that the first page comes up with soft-proofing chosen and Next leads to
    // the start page.
    Globals::gNewPrefs->SetValue(QStringLiteral("SoftproofAtStartup"), true);
    Open();
    auto* page = PageAt<INF_SoftProofStart>(ws::INF_SoftProofStart);
    HelpPushButton* next = mWindow->NextButton();
    // Kept as the caption to expect after leaving. It contains the mnemonic marker, so the later
    // comparisons also notice a lost marker.
    const QString normal = next->text();
    EXPECT_EQ(normal, QLatin1Char('&') + DialogStrings::IDS_Next());
    ASSERT_TRUE(Sheet()->Next());
    ASSERT_EQ(Sheet()->CurrentId(), ws::INF_SoftProofStart);
    // The borrowed caption gets a mnemonic of its own, shown without its marker.
    EXPECT_EQ(next->text().remove(QLatin1Char('&')), BrindleStrings::kSoftProofTitle());
    EXPECT_TRUE(next->text().contains(QLatin1Char('&')));
    // The button was hidden when the page was built, as the layout test shows; arrival makes it
    // visible.
    EXPECT_TRUE(page->InstallProfilesButton->isVisible());
    // The buttons belong to the page and Next to the window, yet they have to form one row.
    EXPECT_EQ(page->InstallProfilesButton->y(), next->y());
    EXPECT_EQ(page->InstructionsButton->y(), next->y());
    // The caption fits without widening here, so the button keeps its ordinary place and size. The
    // language test below covers the cases in which it grows.
    EXPECT_EQ(next->geometry(), QRect(875, 638, 100, 22));

    // Arriving again without leaving (as after the advanced settings) keeps the caption the page found.
    page->OnSetActive();
    page->OnSetActive();
    ASSERT_TRUE(Sheet()->Back());
    EXPECT_EQ(Sheet()->CurrentId(), ws::INF_SoftProofWorkflow);
    // If every arrival saved the caption it finds, the second one would save the borrowed caption
    // and Back would leave that on the button.
    EXPECT_EQ(next->text(), normal);

    // Next on the page opens the soft-proof window, and its closing returns to the choice.
    ASSERT_TRUE(Sheet()->Next());
    // The first Next only reaches the start page; this second one is the Next that opens the
    // window. It reports success although the wizard ends up on the choice page and not on a later
    // one.
    ASSERT_TRUE(Sheet()->Next());
    EXPECT_EQ(mSoftProofWindows, 1);
    EXPECT_EQ(Sheet()->CurrentId(), ws::INF_SoftProofWorkflow);
    // The caption is given back on this way out too, not just on Back.
    EXPECT_EQ(next->text(), normal);
}

// The language code changes font sizes, heights and button widths, and a row holds the values for
// one code. The numbers depend on each other: SoftProofingText starts at 459, so a title of 24
// puts the description at 483 and one of 40 puts it at 499.
TEST_F(IntroductionPages, SoftProofPagesFollowTheInterfaceLanguage) {
    const struct {
        const char* code;
        int titlePoints, titleHeight, descriptionTop; // the soft-proof choice
        int promptPoints, retailHeaderTop;            // the soft-proof start page
        QRect retailBody;
        // The Next button grows to the left by the widening, and Back moves left by backShift.
        // With 75 and 70 the gap between them becomes 5 pixels smaller.
        int widening, backShift; // of the Next and Back buttons while the start page is shown
    } cases[] = {
        {"ENU", 16, 24, 483, 14, 335, {354, 365, 596, 96}, 0, 0},
        {"FRA", 15, 24, 483, 13, 325, {354, 351, 596, 114}, 20, 20},
        {"DEU", 16, 24, 483, 13, 335, {354, 365, 596, 96}, 0, 0},
        {"ITA", 16, 40, 499, 14, 335, {354, 365, 596, 96}, 75, 70},
        {"ESP", 16, 40, 499, 14, 325, {354, 351, 596, 114}, 75, 70},
        {"JPN", 15, 24, 483, 14, 325, {354, 351, 596, 114}, 20, 20},
        {"RUS", 16, 40, 499, 14, 325, {354, 351, 596, 114}, 75, 70},
    };
    // The translation file lives in the fixture's own folder and is written by the test itself.
    const QString folder = mHome.Path("l10n");
    ASSERT_TRUE(QDir().mkpath(folder));
    l10n::SetTranslationsFolder(folder);
    // The language is named once and stays the same; what changes from round to round is the
    // content of its file.
    l10n::SetCurrentLanguage("xx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QFile file(folder + "/xx.txt");
        // Truncated, so that the file holds the one line of this round and nothing of the previous
        // one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One entry is a key, a tab and the value. Since it is the sole entry, the rounds differ
        // in nothing but the language code.
        file.write(QByteArray("Kestra_21_Strings.kLanguage\t") + c.code + "\n");
        // Closed before Open, so that the line is on disk by the time the pages are built.
        file.close();
        Globals::gNewPrefs->SetValue(QStringLiteral("SoftproofAtStartup"), true);
        Open();
        const auto* choice = PageAt<INF_SoftProofWorkflow>(ws::INF_SoftProofWorkflow);
        EXPECT_EQ(choice->SoftProofingText->font().pointSize(), c.titlePoints);
        EXPECT_EQ(choice->SoftProofingText->height(), c.titleHeight);
        EXPECT_EQ(PageControls::OnPage(choice->SoftProofingText1, choice).top(), c.descriptionTop);
        // Both pages are measured before any move, so these values come from building the pages
        // and not from an arrival.
        auto* start = PageAt<INF_SoftProofStart>(ws::INF_SoftProofStart);
        EXPECT_EQ(start->SoftProofPrompt->font().pointSize(), c.promptPoints);
        EXPECT_EQ(PageControls::OnPage(start->RetailPrinterHeader, start).top(), c.retailHeaderTop);
        EXPECT_EQ(PageControls::OnPage(start->RetailPrinterBody, start), c.retailBody);

        HelpPushButton* next = mWindow->NextButton();
        HelpPushButton* back = mWindow->BackButton();
        // Read while the choice page is current, before the start page has touched the buttons. It
        // serves both as the base for the shift and as the state to return to.
        const QRect nextBefore = next->geometry(), backBefore = back->geometry();
        ASSERT_TRUE(Sheet()->Next());
        start->OnSetActive(); // a second arrival widens nothing more
        // Only the left edge moves. A button at 875 that is 100 wide becomes, with a widening of
        // 75, one at 800 that is 175 wide, and its right edge stays at 975.
        EXPECT_EQ(next->geometry(), nextBefore.adjusted(-c.widening, 0, 0, 0));
        EXPECT_EQ(back->geometry(), backBefore.translated(-c.backShift, 0));
        ASSERT_TRUE(Sheet()->Back());
        // Leaving must undo the whole change, whatever number of arrivals came before.
        EXPECT_EQ(next->geometry(), nextBefore);
        EXPECT_EQ(back->geometry(), backBefore);
        // The next round needs pages built under the new language code, so this window is dropped.
        mWindow.reset();
    }
    // The folder and the language are global settings and are emptied again for the tests that
    // follow.
    l10n::SetTranslationsFolder({});
    l10n::SetCurrentLanguage({});
}

TEST_F(IntroductionPages, BeforeYouBeginPageLayout) {
    Open();
    Sheet()->Next();
    ASSERT_EQ(Sheet()->CurrentId(), ws::INF_Introduction);
    auto* page = PageAt<INF_Introduction>(ws::INF_Introduction);
    page->grab(); // the first paint fits the link to its text
    // The link is as wide as its text plus 30, cut down to whole pixels after the addition: an
    // advance of 250.6 gives 280. It is computed because the advance depends on the fonts of the
    // machine.
    const int linkWidth = static_cast<int>(std::trunc(
        QFontMetricsF(page->LearnCM->font()).horizontalAdvance(Tolva3_10_Strings::IDS_Learn_Display_Calibration()) +
        30));
    // Nothing is ticked yet, so the four panels have the unselected fill. Neighbouring panels
    // share one pixel row: the first covers 167 to 246 and the second starts at 246.
    ExpectLayout(
        page,
        {
            {"WarmupRect", -1, {172, 167, 800, 80}, {}, 0, kNotChosen},
            {"WarmupDesc", -1, {381, 198, 572, 42}, Tolva3_10_Strings::IDS_Warm_Up_Desc(), 14, kDescription},
            {"WarmupTitle", -1, {381, 174, 572, 24}, Tolva3_10_Strings::IDS_Warm_Up(), 16, kTitle},
            {"WarmupPict", -1, {210, 169, 81, 76}},
            {"CheckBox1", 0, {346, 188, 16, 16}, ""},
            {"LightingRect", -1, {172, 246, 800, 88}, {}, 0, kNotChosen},
            {"LightingPict", -1, {210, 252, 81, 76}},
            {"LightingDesc",
             -1,
             {381, 277, 572, 50},
             Tolva3_10_Strings::IDS_Lighting_Conditions_Desc(),
             14,
             kDescription},
            {"LightingTitle", -1, {381, 253, 572, 24}, Tolva3_10_Strings::IDS_Lighting_Conditions(), 16, kTitle},
            {"CheckBox1", 1, {346, 267, 16, 16}, ""},
            {"DisplayCtlsRect", -1, {172, 333, 800, 145}, {}, 0, kNotChosen},
            {"DisplayCtlsPict", -1, {210, 346, 81, 76}},
            {"CheckBox1", 2, {346, 354, 16, 16}, ""},
            {"DisplayCtlsDesc4",
             -1,
             {403, 425, 556, 40},
             Tolva3_10_Strings::IDS_Display_Ctls_Desc4(),
             14,
             kDescription},
            {"DisplayCtlsDesc3",
             -1,
             {403, 405, 556, 20},
             Tolva3_10_Strings::IDS_Display_Ctls_Desc3(),
             14,
             kDescription},
            {"DisplayCtlsDesc2",
             -1,
             {403, 385, 556, 20},
             Tolva3_10_Strings::IDS_Display_Ctls_Desc2(),
             14,
             kDescription},
            {"DisplayCtlsDesc1",
             -1,
             {381, 364, 572, 19},
             Tolva3_10_Strings::IDS_Display_Ctls_Desc1(),
             14,
             kDescription},
            {"DisplayCtlsTitle", -1, {381, 340, 572, 24}, Tolva3_10_Strings::IDS_Display_Ctls(), 16, kTitle},
            {"DisplayCtlsDesc2a", -1, {389, 385, 10, 20}, "-", 14, kDescription},
            {"DisplayCtlsDesc3a", -1, {389, 405, 10, 20}, "-", 14, kDescription},
            {"DisplayCtlsDesc4a", -1, {389, 425, 10, 20}, "-", 14, kDescription},
            {"PluginRect", -1, {172, 477, 800, 90}, {}, 0, kNotChosen},
            {"PluginPict", -1, {212, 484, 81, 76}},
            {"CheckBox1", 3, {346, 498, 16, 16}, ""},
            {"PluginDesc", -1, {381, 512, 572, 42}, Tolva3_10_Strings::IDS_PlugIn_Pelwin_Desc(), 14, kDescription},
            {"PluginTitle", -1, {381, 488, 572, 24}, Tolva3_10_Strings::IDS_PlugIn_Pelwin(), 16, kTitle},
            {"learn_about", -1, {173, 571, 402, 40}, {}, 0, kLaidOut},
            {"LearnCM",
             -1,
             {185, 579, linkWidth, 24},
             Tolva3_10_Strings::IDS_Learn_Display_Calibration(),
             16,
             QColor(0xFF, 0xFF, 0xFF)},
            {"BeforeYouBegin", -1, {182, 135, 790, 24}, Tolva3_10_Strings::IDS_INF_Welcomea(), 16, kTitle},
            {"ScreenTitle", -1, {174, 81, 798, 28}, Tolva3_10_WizardStrings::IDS_INF_Introduction(), 20, kTitle},
        });
    // The row above still checks the panel's place and fill, since a hidden control keeps both.
    EXPECT_TRUE(page->learn_about->isHidden());
    EXPECT_TRUE(page->LearnCM->font().underline());
    // Program mode 2 offers Back here; the keyboard focus is on the first check box.
    EXPECT_TRUE(mWindow->BackButton()->isVisible());
    EXPECT_EQ(mWindow->focusWidget(), page->CheckBox1[0]);
}

// The page has two states: until the list has been ticked in full, Next is answered with a
// message; afterwards the preference followSteps is set and the boxes are gone for good. The test
// goes through both with the same page object.
TEST_F(IntroductionPages, BeforeYouBeginChecklistMustBeTickedOnceThenDisappears) {
    Open();
    Sheet()->Next();
    auto* page = PageAt<INF_Introduction>(ws::INF_Introduction);
    // Next returns true even though the wizard stays where it is, so the message and the current
    // id are what show the refusal.
    ASSERT_TRUE(Sheet()->Next());
    EXPECT_EQ(mBoxes, QStringList{Tolva3_10_Strings::IDS_Check_All_Continue()});
    EXPECT_EQ(Sheet()->CurrentId(), ws::INF_Introduction);

    // A press on a box ticks it, a second one unticks it.
    Press(page->Rects[1]);
    // Rects and CheckBox1 share their indices: entry 1 is the lighting row in both.
    EXPECT_TRUE(page->CheckBox1[1]->isChecked());
    EXPECT_EQ(Fill(page, "LightingRect"), kChosen);
    Press(page->Rects[1]);
    EXPECT_FALSE(page->CheckBox1[1]->isChecked());
    EXPECT_EQ(Fill(page, "LightingRect"), kNotChosen);

    // Three rows are ticked through their panels and the last one through its check box, so both
    // ways of ticking are covered and both must change the fill.
    for (int i : {0, 1, 2})
        Press(page->Rects[i]);
    page->CheckBox1[3]->click();
    EXPECT_EQ(Fill(page, "PluginRect"), kChosen);
    ASSERT_TRUE(Sheet()->Next());
    // Still the one message from the first attempt, so a complete list lets Next through without
    // another.
    EXPECT_EQ(mBoxes.size(), 1);
    EXPECT_NE(Sheet()->CurrentId(), ws::INF_Introduction);
    EXPECT_TRUE(Globals::gNewPrefs->GetValueBoolean("followSteps"));

    // From now on the check boxes are gone, the texts take their place and Next goes on at once.
    Go(ws::INF_Introduction);
    // Asked with isHidden(), so that a box counts as gone only when it was hidden itself.
    for (QCheckBox* box : page->CheckBox1)
        EXPECT_TRUE(box->isHidden());
    // The panels stay and the texts move left into the room of the boxes: the titles go from 381
    // to 345 and widen from 572 to 614. The dash of an indented line moves from 389 to 345 and its
    // text from 403 to 356.
    ExpectLayout(page, {
                           {"WarmupRect", -1, {172, 167, 800, 80}, {}, 0, kNotChosen},
                           {"WarmupTitle", -1, {345, 174, 614, 24}},
                           {"PluginDesc", -1, {345, 512, 614, 42}},
                           {"DisplayCtlsDesc3", -1, {356, 405, 614, 20}},
                           {"DisplayCtlsDesc3a", -1, {345, 405, 10, 20}},
                       });
    // Without check boxes a panel no longer reacts: the press leaves the fill as it is.
    Press(page->Rects[0]);
    EXPECT_EQ(Fill(page, "WarmupRect"), kNotChosen);
    ASSERT_TRUE(Sheet()->Next());
    EXPECT_NE(Sheet()->CurrentId(), ws::INF_Introduction);
    EXPECT_EQ(mBoxes.size(), 1);
}

// The indices do not follow the order on the screen. Panel 0 is at the top, panel 2 in the middle
// at 320 and panel 1 at the bottom at 470, and the radios m_WhatNext are numbered in the same way.
TEST_F(IntroductionPages, WorkflowChoicePageLayout) {
    Open();
    const auto* page = PageAt<INF_SelectInterface>(ws::INF_SelectInterface);
    ASSERT_NE(page, nullptr);
    ExpectLayout(
        page, {
                  {"ScreenTitle", -1, {174, 81, 798, 28}, Tolva3_10_Strings::IDS_SelectInterface_1(), 20, kTitle},
                  {"m_WorkflowRect", 0, {172, 170, 800, 150}, {}, 0, kChosen},
                  {"AssistantDescription",
                   -1,
                   {498, 224, 456, 75},
                   Tolva3_10_Strings::IDS_SelectInterface_4(),
                   14,
                   kDescription},
                  {"AssistantIcon", -1, {231, 184, 213, 121}},
                  {"AssistantTitle", -1, {498, 200, 440, 24}, Tolva3_10_Strings::IDS_SelectInterface_3(), 16, kTitle},
                  {"m_WhatNext", 0, {193, 238, 17, 16}, ""},
                  {"StaticText7",
                   -1,
                   {182, 135, 790, 24},
                   Tolva3_10_Strings::IDS_TEXT_SelectInterface(),
                   16,
                   QColor(0xFF, 0xFF, 0xFF)},
                  {"m_WorkflowRect", 2, {172, 320, 800, 150}, {}, 0, kNotChosen},
                  {"AssistantDescription1",
                   -1,
                   {498, 375, 456, 75},
                   Tolva3_10_Strings::IDS_SelectInterface_8(),
                   14,
                   kDescription},
                  {"HalcyraIcon", -1, {231, 333, 195, 121}},
                  {"AssistantTitle1", -1, {498, 351, 440, 24}, Tolva3_10_Strings::IDS_SelectInterface_7(), 16, kTitle},
                  {"m_WhatNext", 2, {193, 387, 17, 16}, ""},
                  {"m_WorkflowRect", 1, {172, 470, 800, 150}, {}, 0, kNotChosen},
                  {"ExpertIcon", -1, {231, 483, 182, 121}},
                  {"ExpertTitle", -1, {498, 499, 440, 24}, Tolva3_10_Strings::IDS_SelectInterface_5(), 16, kTitle},
                  {"ExpertDescription",
                   -1,
                   {498, 523, 456, 75},
                   Tolva3_10_Strings::IDS_SelectInterface_6(),
                   14,
                   kDescription},
                  {"m_WhatNext", 1, {193, 536, 17, 16}, ""},
              });
    EXPECT_TRUE(page->m_WhatNext[0]->isChecked());
    EXPECT_FALSE(page->m_WhatNext[1]->isChecked() || page->m_WhatNext[2]->isChecked());
    // The border marks the selected panel in addition to its fill: 1 for the selected one, 0 for
    // another.
    EXPECT_EQ(page->m_WorkflowRect[2]->BorderThickness(), 0);
    EXPECT_EQ(page->m_WorkflowRect[0]->BorderThickness(), 1);
}

TEST_F(IntroductionPages, WorkflowChoiceSetsTheFlagsTheRouteFollows) {
    // Done before Open. The row for choice 0 expects the recalibration settings as the next page,
    // with the display in this state.
    MarkCalibrated();
    Open();
    auto* page = PageAt<INF_SelectInterface>(ws::INF_SelectInterface);
    // At most one flag is set: choice 0 sets wizard, choice 2 sets halcyra and choice 1 neither.
    // Choice 0 is what the page starts with, so it comes last, when it has to be selected anew.
    // The row before it leaves the track at Matching.
    const struct {
        int choice;
        bool wizard, halcyra;
        int64_t next, track;
    } cases[] = {
        {1, false, false, ws::TGT_ExpertCalibrationSettings, eTrack::Normal},
        {2, false, true, ws::TGT_Consona, eTrack::Matching},
        {0, true, false, ws::TGT_RecalibrationSettings, eTrack::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        Go(ws::INF_SelectInterface);
        // Coming back to this page must put the track back to Normal. The third round proves it,
        // because the second one ended on Matching.
        EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
        Press(page->m_WorkflowRect[c.choice]);
        // Exactly one option may be selected, so the two others are checked as well; an option
        // left over from the round before would show here.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(page->m_WhatNext[i]->isChecked(), i == c.choice);
            EXPECT_EQ(page->m_WorkflowRect[i]->FillColor(), i == c.choice ? kChosen : kNotChosen);
        }
        ASSERT_TRUE(Sheet()->Next());
        // The flags are static page state and are read after Next, when the wizard has already
        // moved to the following page.
        EXPECT_EQ(PageState::INF_SelectInterface::m_WorkflowWizard, c.wizard);
        EXPECT_EQ(PageState::INF_SelectInterface::m_WorkflowHalcyra, c.halcyra);
        EXPECT_EQ(Sheet()->CurrentId(), c.next);
        EXPECT_EQ(WizardSheet::mTrack, c.track);
    }
}

// Gives the tests three displays with known names, of which just the second has a calibration
// date. That makes the rows of the menu predictable, including which of them carry the
// uncalibrated suffix.
class DisplayChoicePage : public PagesFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the steps below work on the globals and need the
        // tracker in place.
        PagesFixture::SetUp();
        StartDisplays(3);
        // Tracker indices start at 0 and the names at 1, so display 0 is "Screen 1". The records
        // are filled before a test calls Open, so the menu finds the names when it is built.
        for (int64_t i = 0; i < 3; ++i)
            DisplayInfo::SetValue(Globals::gGammaTracker->GetGammaObject(i).get(), "DisplayNameUser",
                                  QStringLiteral("Screen %1").arg(i + 1));
        // With a date in its record, the second display is listed by its name alone.
        DisplayInfo::SetValue(Globals::gGammaTracker->GetGammaObject(1).get(), "LastCalibrated", "2026-01-02 03:04:05");
    }
};

// The combo box m_Monitor fills its control completely, so both rows have the same rectangle.
// StaticText1 sits above them in the same frame, from 174 to 213.
TEST_F(DisplayChoicePage, DisplayChoicePageLayout) {
    Open();
    Go(ws::TGT_Monitor);
    auto* page = PageAt<TGT_Monitor>(ws::TGT_Monitor);
    ExpectLayout(
        page,
        {
            {"ScreenTitle", -1, {174, 81, 798, 28}, Tolva3_10_WizardStringsCHANGED::IDS_TGT_Monitor1(), 20, kTitle},
            {"BeforeYouBegin", -1, {182, 135, 790, 24}, Tolva3_10_WizardStringsCHANGED::IDS_TGT_Monitor2(), 16, kTitle},
            {"m_SelectDisplayRect", -1, {173, 169, 300, 75}, {}, 0, QColor(0x20, 0x20, 0x20)},
            {"m_selectMonitorControl", -1, {189, 219, 267, 20}},
            {"m_Monitor", -1, {189, 219, 267, 20}},
            {"StaticText1",
             -1,
             {189, 174, 267, 40},
             Tolva3_10_Strings::IDS_TEXT_SELECT_MONITOR(),
             16,
             QColor(0x9A, 0x9A, 0x9A)},
        });
    EXPECT_EQ(page->m_SelectDisplayRect->BorderThickness(), 0);
    QComboBox* menu = page->m_selectMonitorControl->m_Monitor;
    QStringList rows;
    for (int i = 0; i < menu->count(); ++i)
        rows << menu->itemText(i);
    const QString uncalibrated = QStringLiteral(" - ") + Tolva3_10_Strings::IDS_Uncalibrated();
    // The order is that of the tracker. "Screen 2" has no suffix, because the fixture gave it a
    // calibration date.
    EXPECT_EQ(rows, QStringList({"Screen 1" + uncalibrated, "Screen 2", "Screen 3" + uncalibrated}));
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_FALSE(page->m_selectMonitorControl->m_CalibrateThisDisplay->isVisible());
    EXPECT_TRUE(mWindow->BackButton()->isVisible());
}

TEST_F(DisplayChoicePage, ChoosingADisplayAsksBeforeMovingAndCancelKeepsTheDisplay) {
    Open();
    Go(ws::TGT_Monitor);
    auto* page = PageAt<TGT_Monitor>(ws::TGT_Monitor);
    QComboBox* menu = page->m_selectMonitorControl->m_Monitor;
    // Handles identify the displays independently of names and menu rows. They are noted at the
    // start, so that later comparisons do not depend on the switching under test.
    const uint32_t first = Globals::gGammaTracker->GetGammaObject(0)->GetMonitorHandle();
    const uint32_t third = Globals::gGammaTracker->GetGammaObject(2)->GetMonitorHandle();

    mBoxAnswersCancel = true;
    // Setting the index from code emits the same change signal as a choice by the user, so the
    // question appears within this call.
    menu->setCurrentIndex(2);
    // A fatal check, because the next line reads the first box. One box also means that putting
    // the menu back to the old row asks no second question.
    ASSERT_EQ(mBoxes.size(), 1);
    // The closing quote follows the name directly, so this also shows that the question names the
    // display without the menu's uncalibrated suffix.
    EXPECT_TRUE(mBoxes[0].contains("\"Screen 3\"")) << mBoxes[0].toStdString();
    EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), first);
    // After Cancel the menu has to agree with the display still in use, so the row goes back to 0.
    EXPECT_EQ(menu->currentIndex(), 0);

    mBoxAnswersCancel = false;
    menu->setCurrentIndex(2);
    // The box count goes on from the cancelled attempt: one question then and one now.
    EXPECT_EQ(mBoxes.size(), 2);
    EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), third);
    // The first display of the list is taken without a question.
    menu->setCurrentIndex(0);
    EXPECT_EQ(mBoxes.size(), 2);
    EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), first);
    // The page can be left after the switches; the answer comes from the control, as several
    // displays are attached.
    EXPECT_TRUE(page->OnKillActive());
}

// On the information track the menu ends in a separator and "Rename...": the separator returns to the display
// shown; a rename stores the name and shows it alone in the row; an empty name or Cancel changes nothing.
TEST_F(DisplayChoicePage, OnTheInformationTrackTheMenuRenamesTheDisplay) {
    Open();
    // Enters the information track from the page that is current after Open. The call both changes
    // the track and moves to the display choice, as the next two checks require.
    Sheet()->CurrentPage()->EditDisplayInformation();
    ASSERT_EQ(Sheet()->CurrentId(), ws::TGT_Monitor);
    ASSERT_EQ(WizardSheet::mTrack, eTrack::DisplayInformation);
    QComboBox* menu = PageAt<TGT_Monitor>(ws::TGT_Monitor)->m_selectMonitorControl->m_Monitor;
    const QString uncalibrated = QStringLiteral(" - ") + Tolva3_10_Strings::IDS_Uncalibrated();
    QStringList rows;
    for (int i = 0; i < menu->count(); ++i)
        rows << menu->itemText(i);
    // The three displays take rows 0 to 2, the separator is row 3 and the rename entry row 4. The
    // indices used below rest on this order.
    EXPECT_EQ(rows, QStringList({"Screen 1" + uncalibrated, "Screen 2", "Screen 3" + uncalibrated, "-",
                                 Tolva3_10_Strings::IDS_Rename()}));
    const uint32_t first = Globals::gGamma->GetMonitorHandle();

    menu->setCurrentIndex(3);
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), first);

    // One attempt at renaming: the text typed, whether OK or Cancel is pressed, and then the name
    // expected in the record and the text expected in the menu row.
    struct Case {
        const char* what;
        QString typed;
        bool ok;
        QString stored;
        QString row;
    };
    // The successful rename must come last. The attempts before it leave the name at "Screen 1",
    // and the hook expects that old name in every round.
    const Case cases[] = {
        {"cancelled", "Other", false, "Screen 1", "Screen 1" + uncalibrated},
        {"an empty name", "", true, "Screen 1", "Screen 1" + uncalibrated},
        {"a blank name", "   ", true, "Screen 1", "Screen 1" + uncalibrated},
        {"a new name", "Desk left", true, "Desk left", "Desk left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook acts in place of the user: it fills in the name and presses a button. It must
        // be set before the menu entry is chosen, because the dialog comes up during that call.
        RenameDisplay::SetShowHook([&c](RenameDisplay& dialog) {
            EXPECT_EQ(dialog.m_OldName->text(), QStringLiteral("Screen 1"));
            dialog.m_NewName->setText(c.typed);
            c.ok ? dialog.m_OK_Action() : dialog.m_Cancel_Action();
        });
        menu->setCurrentIndex(4);
        // Removed within the same round, since the hook refers to c, which does not outlive the
        // round.
        RenameDisplay::SetShowHook({});
        EXPECT_EQ(Record("DisplayNameUser"), c.stored);
        // The stored new name appears without the suffix, although the display has not been
        // calibrated in between; the unsuccessful attempts leave the suffix in place.
        EXPECT_EQ(menu->itemText(0), c.row);
        // The row is changed in place, so a rename adds no entry and the separator and the rename
        // entry remain.
        EXPECT_EQ(menu->count(), 5);
        // Row 4 is a command and not a display, so the selection returns to the display in use,
        // also after a cancelled dialog.
        EXPECT_EQ(menu->currentIndex(), 0);
        EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), first);
    }
    // No message box came up in any of the cases; empty and blank names are dropped silently.
    EXPECT_TRUE(mBoxes.isEmpty());
}

} // namespace
