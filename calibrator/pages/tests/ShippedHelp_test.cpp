// The interactive help shipped with the program, over the real pages: every page and every help-aware control of
// the main window and its pages has its page among the shipped help files.
#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/curves/CurvesNew.h"
#include "calibrator/help/HelpSetup.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/intro/INF_SoftProofStart.h"
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/tests/PagesRoad.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/tools/AdvancedSettings.h"
#include "calibrator/tools/ICC_Settings.h"
#include "calibrator/tools/Information.h"
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/BSSliderControl.h"
#include "common/controls/ControlHelp.h"
#include "common/controls/HelpRectangleAmpla.h"
#include "common/help/HelpFiles.h"
#include "common/help/HelpKeys.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"
#include "platform/framework/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

#include <set>

namespace {

// The widget kinds that ask for their interactive help when the pointer enters them.
bool AsksForHelp(const QWidget* widget) {
    for (const char* kind : {"HelpRectangle", "HelpRectangleAmpla", "HelpPushButton", "HelpPopupMenu",
                             "HelpMultiPopupMenu", "HelpCanvas", "CopyPasteTextField"})
        if (widget->inherits(kind))
            return true;
    return false;
}

// The help names a control asks for: the extended rectangles on and off the display-matching track.
std::set<QString> HelpNames(const QWidget* control) {
    auto* ampla = qobject_cast<const HelpRectangleAmpla*>(control);
    if (!ampla)
        return {ControlHelp::HelpName(control, false)};
    std::set<QString> names;
    for (bool matching : {false, true}) {
        const ControlHelp::ConsonaQuery kept = ControlHelp::SetIsConsona([matching] { return matching; });
        names.insert(ControlHelp::HelpName(control, ampla->Extended()));
        ControlHelp::SetIsConsona(kept);
    }
    return names;
}

// What a control shows, to tell the reader of a failure which control it is.
QString Shows(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* menu = qobject_cast<const QComboBox*>(control))
        return menu->count() ? menu->itemText(0) : QString();
    if (auto* label = control->findChild<QLabel*>())
        return label->text().left(60);
    return {};
}

class ShippedHelp : public PagesRoad {
protected:
    void SetUp() override {
        PagesRoad::SetUp();
        App::fSupportFolder = QDir(QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Support")));
        App::fHelpFolder = QDir(App::fSupportFolder->filePath(QStringLiteral("Help Files")));
        InteractiveHelp::Reset();
        HelpSetup::CreateEngine();
        Pages::RegisterAll();
    }
    void TearDown() override {
        mWindow.reset();
        UniHelpViewer::CloseOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UniHelpGlobals::UniHelp.reset();
        HelpPageView::SetExternalOpener({});
        InteractiveHelp::Reset();
        App::fHelpFolder.reset();
        App::fSupportFolder.reset();
        PagesRoad::TearDown();
    }
};

// Each page's own help-aware controls have their file in the page's own folder (a shared file written for the main
// window's button of the same name would describe another control); the main window's controls have theirs there
// or among the shared files, on every page.
TEST_F(ShippedHelp, EveryPageAndEveryControlHasItsInteractiveHelpPage) {
    SetMode(2); // the mode with every page
    OpenMainWindow();
    const QDir interactive(App::fHelpFolder->filePath(QStringLiteral("ENU/Interactive")));
    ASSERT_TRUE(interactive.exists());

    std::set<QString> windowTopics{QStringLiteral("HelpButton")}; // "Click to learn more..." asks for it by name
    for (const QWidget* control : mWindow->findChildren<QWidget*>())
        if (AsksForHelp(control) && !Sheet()->isAncestorOf(control))
            windowTopics.merge(HelpNames(control));
    EXPECT_TRUE(windowTopics.count(QStringLiteral("NextButton")) && windowTopics.count(QStringLiteral("BackButton")));

    // Topics the pages ask for by name rather than through a control of theirs.
    const std::multimap<int64_t, QString> byName = {
        {Enums::eWS::CAL_PlaceSensor, QStringLiteral("PlaceProjectorCanvas")},
        {Enums::eWS::CAL_ProfileName, QStringLiteral("Rectangle4")}};
    int pages = 0;
    QStringList missing;
    for (int64_t id = 0; id < Enums::eWS::kPanelCount; ++id) {
        if (!WizardSheet::InPageTable(id))
            continue;
        WizardPage* page = Sheet()->Page(id);
        ASSERT_TRUE(page) << id;
        ++pages;
        const QString file = page->fHelpFileName;
        if (!QFileInfo(interactive.filePath(file)).isFile())
            missing << file;
        std::map<QString, QString> own;
        for (const QWidget* control : page->findChildren<QWidget*>())
            if (AsksForHelp(control))
                for (const QString& name : HelpNames(control))
                    own.emplace(name, QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') +
                                          Shows(control));
        for (auto [first, last] = byName.equal_range(id); first != last; ++first)
            own.emplace(first->second, QStringLiteral("by name"));
        const QDir folder(interactive.filePath(Utils::HelpPageBaseName(file)));
        for (const auto& [name, what] : own)
            if (!QFileInfo(folder.filePath(name + QStringLiteral(".htm"))).isFile())
                missing << Utils::HelpPageBaseName(file) + QLatin1Char('/') + name + QStringLiteral(".htm (") + what +
                               QLatin1Char(')');
        for (const QString& name : windowTopics) {
            const std::optional<QFileInfo> found = Utils::GetControlHelpFile(file, name);
            if (!found || !found->isFile())
                missing << Utils::HelpPageBaseName(file) + QLatin1Char('/') + name + QStringLiteral(".htm");
        }
    }
    EXPECT_GT(pages, 20);
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

// The Help button of every window, and the help links of the pages that open a page of their own, open the shipped
// page in the help viewer; without the page the missing-page message names it and the open viewer stays.
TEST_F(ShippedHelp, EveryWindowsHelpButtonOpensItsPage) {
    SetMode(2);
    OpenMainWindow();
    // The before-and-after page is made before the presses: making it reports the proof pictures and working
    // spaces that this test's folders lack.
    ASSERT_NE(Sheet()->Page(Enums::eWS::CAL_BeforeAfter), nullptr);
    mMessages.clear();
    auto beforeAfter = [this](int tab) {
        WizardPage* page = Sheet()->Page(Enums::eWS::CAL_BeforeAfter);
        page->findChild<QStackedWidget*>(QStringLiteral("m_TabPanel"))->setCurrentIndex(tab);
        page->WP_Help();
    };
    const struct {
        const char* page;
        std::function<void()> press;
    } rows[] = {
        {"HLP_Preferences.htm", [] { PreferencesDialog(DisplaySession::Program()).PB_Help_Action(); }},
        {"HLP_AdvancedPreferences.htm", [] { AdvancedSettings().PB_Help_Action(); }},
        {"HLP_ICCSettings.htm", [] { ICC_Settings().PB_Help_Action(); }},
        {"HLP_CurvesWindow.htm", [] { Curves(DisplaySession::Program()).HelpButton->click(); }},
        {"HLP_CurvesWindow.htm", [] { CurvesEdit(Globals::gGamma).m_Help->click(); }},
        {"HLP_CurvesWindow.htm", [] { CurvesNew(Globals::gGamma).m_Help1->click(); }},
        {"HLP_InformationWindow.htm", [] { Information(DisplaySession::Program()).m_Help1_Action(); }},
        {"INF_VireoProof.htm", [&] { beforeAfter(0); }},
        {"INF_VireoTune.htm", [&] { beforeAfter(1); }},
        {"INF_LearnCM.htm",
         [this] {
             QTest::mouseClick(
                 Sheet()->Page(Enums::eWS::INF_Introduction)->findChild<QLabel*>(QStringLiteral("LearnCM")),
                 Qt::LeftButton);
         }},
        {"HLP_Softproof.htm",
         [this] {
             qobject_cast<INF_SoftProofStart*>(Sheet()->Page(Enums::eWS::INF_SoftProofStart))
                 ->InstructionsButton_Action();
         }},
    };
    const std::optional<QDir> shipped = App::fHelpFolder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        mMessages.clear();
        row.press();
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(UniHelpViewer::Open());
        const HelpPageView* view = UniHelpViewer::Open()->HelpView();
        EXPECT_EQ(view->CurrentPage().fileName().toStdString(), row.page);
        EXPECT_FALSE(view->document()->firstBlock().text().trimmed().isEmpty());

        const UniHelpViewer* open = UniHelpViewer::Open();
        App::fHelpFolder = QDir(QDir(framework::ResourcesFolder()).filePath(QStringLiteral("No Help Files")));
        row.press();
        App::fHelpFolder = shipped;
        EXPECT_EQ(mMessages, QStringList{QStringLiteral("Couldn't locate Help file named ENU/") +
                                         QLatin1String(row.page) + QLatin1Char('.')});
        EXPECT_EQ(UniHelpViewer::Open(), open);
        UniHelpViewer::CloseOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On the tune tab the pointer anywhere over a slider group (its slider, an end label, its heading) shows that
// group's page; the group's controls must not keep the pointer from its area beneath them.
TEST_F(ShippedHelp, ThePointerOverEachSliderGroupShowsItsPage) {
    SetMode(2);
    OpenMainWindow();
    mWindow->IsActiveWindow = true;
    ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(Enums::eWS::CAL_BeforeAfter));
    auto* page = qobject_cast<CAL_BeforeAfter*>(Sheet()->CurrentPage());
    ASSERT_TRUE(page);
    Click(page->VireoTuneButton);
    QWidget* next = mWindow->findChild<QWidget*>(QStringLiteral("NextButton"));
    ASSERT_TRUE(next);
    const struct {
        const char* group;
        std::vector<QWidget*> parts;
    } rows[] = {
        {"WhitePointSliders",
         {page->m_Slider[2], page->m_Slider[3], page->StaticText5, page->StaticText6, page->StaticText12}},
        {"GammaSlider", {page->m_Slider[1], page->StaticText8, page->StaticText2}},
        {"BrightnessSlider", {page->m_Slider[0], page->StaticText10, page->StaticText3}},
    };
    for (const auto& row : rows)
        for (QWidget* part : row.parts) {
            SCOPED_TRACE(std::string(row.group) + " " + part->objectName().toStdString());
            QTest::mouseMove(next, next->rect().center());
            ASSERT_EQ(mWindow->HelpViewer()->CurrentPage().fileName(), QStringLiteral("NextButton.htm"));
            ASSERT_TRUE(part->isVisible());
            QTest::mouseMove(part, part->rect().center());
            const QFileInfo shown = mWindow->HelpViewer()->CurrentPage();
            EXPECT_EQ(shown.fileName(), QLatin1String(row.group) + QStringLiteral(".htm"));
            EXPECT_EQ(shown.dir().dirName(), QStringLiteral("INF_VireoProof"));
        }
}

} // namespace

namespace {

// F1 opens the help of the window in front: on a wizard page the page's own help (as "Click to learn more..."
// does), elsewhere the window's own help; the viewer then takes the keys, so Escape no longer steps the wizard back.
TEST_F(ShippedHelp, TheHelpKeyOpensTheHelpOfTheWindowInFront) {
    SetMode(2);
    OpenMainWindow();
    int general = 0;
    HelpKeys::Install({QStringLiteral("Help")}, {}, [&general](QWidget* window) {
        if (!AppDialog::ShowPageHelp(window))
            ++general;
    });
    for (const int64_t id : {Enums::eWS::TGT_CalibrationSettings, Enums::eWS::TGT_ExpertCalibrationSettings}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(id));
        mWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
        QTest::keyClick(mWindow.get(), Qt::Key_F1);
        ASSERT_TRUE(UniHelpViewer::Open());
        EXPECT_EQ(UniHelpViewer::Open()->HelpView()->CurrentPage().fileName(), Sheet()->Page(id)->fHelpFileName);
        ASSERT_TRUE(QTest::qWaitForWindowActive(UniHelpViewer::Open()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : UniHelpViewer::Open(),
                        Qt::Key_Escape);
        EXPECT_EQ(Sheet()->CurrentId(), id) << "Escape went to the wizard";
        UniHelpViewer::CloseOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Information window(DisplaySession::Program());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_TRUE(UniHelpViewer::Open());
    EXPECT_EQ(UniHelpViewer::Open()->HelpView()->CurrentPage().fileName(), QStringLiteral("HLP_InformationWindow.htm"));
    EXPECT_EQ(general, 0);
    HelpKeys::Install({}, {}, {});
}

} // namespace
