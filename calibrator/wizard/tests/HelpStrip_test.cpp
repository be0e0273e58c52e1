#include "calibrator/help/HelpSetup.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/StatusIndicatorControl.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"
#include "platform/framework/Resources.h"

#include <QApplication>
#include <QDirIterator>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

namespace {

// The main window over the help pages shipped with the program.
class HelpStripTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        App::fSupportFolder = QDir(QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Support")));
        App::fHelpFolder = QDir(App::fSupportFolder->filePath(QStringLiteral("Help Files")));
        InteractiveHelp::Reset();
        HelpSetup::CreateEngine();
    }
    void TearDown() override {
        mWindow.reset();
        UniHelpViewer::CloseOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InteractiveHelp::Reset();
        UniHelpGlobals::UniHelp.reset();
        HelpPageView::SetExternalOpener({});
        App::fHelpFolder.reset();
        App::fSupportFolder.reset();
        MainWindowFixture::TearDown();
    }

    void Open() {
        MainWindowFixture::Open();
        mWindow->IsActiveWindow = true;
    }
    // The heading of the help page the strip shows.
    QString Strip() const { return mWindow->HelpViewer()->document()->firstBlock().text(); }
    static void Enter(QWidget* control) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(control, &enter);
    }
    static void Leave(QWidget* control) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
    }
    QStringList Stages() const {
        QStringList shown;
        for (int i = 0; i < StatusIndicatorControl::kRows; ++i)
            if (mWindow->StatusBar1()->Text(i)->isVisibleTo(mWindow->StatusBar1()))
                shown << mWindow->StatusBar1()->Text(i)->text().trimmed();
        return shown;
    }
};

TEST_F(HelpStripTest, TheDockButtonHidesAndShowsTheStripByTheWindowsWidth) {
    Open();
    AppDialog& w = *mWindow;
    EXPECT_EQ(w.size(), QSize(1280, 677));
    EXPECT_EQ(w.HelpViewer()->geometry(), QRect(988, 68, 292, 542));
    EXPECT_EQ(w.DockHelpButton()->text(), QString(QChar(0x25C4)));
    EXPECT_EQ(w.DockHelpButton()->toolTip(), Tolva3_10_StringsCHANGED::IDS_HideiHelp());

    w.DockHelpButton()->click();
    EXPECT_EQ(w.size(), QSize(985, 677));
    EXPECT_EQ(w.Content()->width(), 985);
    EXPECT_EQ(w.DockHelpButton()->text(), QString(QChar(0x25BA)));
    EXPECT_EQ(w.DockHelpButton()->toolTip(), Tolva3_10_StringsCHANGED::IDS_ShowiHelp());
    // The whole strip lies beyond the narrowed window; the dock button and Next stay inside it.
    for (const QWidget* strip :
         {static_cast<const QWidget*>(w.HelpViewer()), static_cast<const QWidget*>(w.txtInteractiveHelp()),
          static_cast<const QWidget*>(w.btn_ClickToLearn())})
        EXPECT_GE(strip->x(), 985);
    EXPECT_LE(w.DockHelpButton()->geometry().right(), 984);
    EXPECT_LE(w.NextButton()->geometry().right(), 984);

    w.DockHelpButton()->click();
    EXPECT_EQ(w.size(), QSize(1280, 677));
    EXPECT_EQ(w.DockHelpButton()->text(), QString(QChar(0x25C4)));
    EXPECT_EQ(w.DockHelpButton()->toolTip(), Tolva3_10_StringsCHANGED::IDS_HideiHelp());

    // Only exactly 985 counts as hidden: any other width is narrowed.
    w.SetContentWidth(1000);
    w.DockHelpButton()->click();
    EXPECT_EQ(w.Content()->width(), 985);
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(HelpStripTest, TheStripFollowsThePagesAndTheControlsUnderThePointer) {
    SetMode(1);
    MarkCalibrated();
    Open();
    AppDialog& w = *mWindow;
    ASSERT_EQ(w.PagePanel1()->CurrentId(), Enums::eWS::INF_Introduction);
    EXPECT_EQ(Strip(), QStringLiteral("Before you begin"));
    // The shipped pages take their looks from the shared style sheet.
    EXPECT_EQ(QTextCursor(w.HelpViewer()->document()->firstBlock()).charFormat().foreground().color(),
              QColor(0x6F, 0xCD, 0xE4));

    // A control under the pointer: its help on this page, and the page's own help again with the next page.
    Enter(w.NextButton());
    EXPECT_EQ(Strip(), QStringLiteral("Next"));
    w.NextButton_Action();
    ASSERT_EQ(w.PagePanel1()->CurrentId(), Enums::eWS::TGT_RecalibrationSettings);
    EXPECT_EQ(Strip(), QStringLiteral("Calibration target"));
    w.BackButton_Action();
    EXPECT_EQ(Strip(), QStringLiteral("Before you begin"));

    // With the strip hidden the help still follows the pages: shown again, it has the page now in view.
    w.DockHelpButton()->click();
    ASSERT_EQ(w.Content()->width(), 985);
    w.NextButton_Action();
    w.DockHelpButton()->click();
    ASSERT_EQ(w.Content()->width(), 1280);
    EXPECT_EQ(Strip(), QStringLiteral("Calibration target"));
    w.BackButton_Action();

    // Not the active window, or interactive help off: the strip keeps its page.
    w.IsActiveWindow = false;
    Enter(w.BackButton());
    Enter(w.btn_ClickToLearn());
    EXPECT_EQ(Strip(), QStringLiteral("Before you begin"));
    w.IsActiveWindow = true;
    InteractiveHelp::Disable();
    Enter(w.BackButton());
    w.NextButton_Action();
    EXPECT_EQ(Strip(), QStringLiteral("Before you begin"));
    InteractiveHelp::Enable();
    w.BackButton_Action();

    // The link shows the Help button's help, and the pointer and colour of a link while the pointer is on it.
    Enter(w.btn_ClickToLearn());
    EXPECT_EQ(Strip(), QStringLiteral("More help"));
    EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.btn_ClickToLearn()->palette().color(QPalette::WindowText), QColor(0x6F, 0xCD, 0xE4));
    Leave(w.btn_ClickToLearn());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.btn_ClickToLearn()->palette().color(QPalette::WindowText), QColor(0xFF, 0xFE, 0xFE));
    EXPECT_EQ(Strip(), QStringLiteral("More help"));

    // A press on the link opens the page's full help page in the viewer window.
    EXPECT_FALSE(w.btn_ClickToLearn_MouseDown());
    ASSERT_TRUE(UniHelpViewer::Open());
    EXPECT_EQ(UniHelpViewer::Open()->HelpView()->CurrentPage().fileName(), QStringLiteral("INF_Welcome.htm"));
    EXPECT_TRUE(mMessages.isEmpty());

    // A page whose full help page is not there says so, and nothing else happens.
    w.NextButton_Action();
    App::fHelpFolder = QDir(mHome.Path(QStringLiteral("No Help Files")));
    EXPECT_FALSE(w.btn_ClickToLearn_MouseDown());
    EXPECT_EQ(mMessages,
              QStringList{QStringLiteral("Couldn't locate Help file named ENU/TGT_CalibrationSettings.htm.")});
    EXPECT_EQ(UniHelpViewer::Open()->HelpView()->CurrentPage().fileName(), QStringLiteral("INF_Welcome.htm"));
}

TEST_F(HelpStripTest, TheStageBarIsRebuiltForEveryPageEntered) {
    SetMode(1);
    MarkCalibrated();
    Open();
    AppDialog& w = *mWindow;
    EXPECT_EQ(Stages(), (QStringList{"Welcome", "Calibration", "Save", "View Calibration", "Overview"}));
    w.NextButton_Action();
    ASSERT_EQ(w.PagePanel1()->CurrentId(), Enums::eWS::TGT_RecalibrationSettings);
    EXPECT_EQ(Stages(), (QStringList{"Welcome", "Calibration", "Choose Settings", "Place the Sensor", "Save",
                                     "View Calibration", "Overview"}));
    w.BackButton_Action();
    EXPECT_EQ(Stages(), (QStringList{"Welcome", "Calibration", "Save", "View Calibration", "Overview"}));
    // Program mode 2 opens on the soft-proof choice, which has no stages.
    mWindow.reset();
    SetMode(2);
    Open();
    EXPECT_TRUE(Stages().isEmpty());
}

// Every page of the wizard has its interactive help page among the shipped help files, beside the blank page and
// the Help menu's page.
TEST_F(HelpStripTest, EveryPageHasItsShippedHelpPage) {
    const QDir help = *App::fHelpFolder;
    EXPECT_TRUE(QFileInfo(help.filePath(QStringLiteral("Blank.htm"))).isFile());
    EXPECT_TRUE(QFileInfo(help.filePath(QStringLiteral("ENU/INF_Welcome.htm"))).isFile());
    for (int64_t id = 0; id < Enums::eWS::kPanelCount; ++id) {
        if (!WizardSheet::InPageTable(id))
            continue;
        const QString name = WizardPage::TranslateHelpIndex(id);
        EXPECT_TRUE(QFileInfo(help.filePath(QStringLiteral("ENU/Interactive/") + name)).isFile())
            << id << " " << name.toStdString();
    }
    for (const char* control : {"NextButton", "BackButton", "HelpButton", "ShortcutsCombo", "ActionButton"})
        EXPECT_TRUE(
            QFileInfo(help.filePath(QStringLiteral("ENU/Interactive/%1.htm").arg(QLatin1String(control)))).isFile())
            << control;
}

// The Help button of every page opens the page's full help page, with its heading and a way back to the first
// page, in the viewer window.
TEST_F(HelpStripTest, EveryPagesHelpOpensItsFullHelpPage) {
    SetMode(2); // the mode with every page, the soft-proof pages among them
    Open();
    for (int64_t id = 0; id < Enums::eWS::kPanelCount; ++id) {
        if (!WizardSheet::InPageTable(id))
            continue;
        SCOPED_TRACE(id);
        WizardPage* page = mWindow->PagePanel1()->Page(id);
        ASSERT_TRUE(page);
        mMessages.clear();
        page->WP_Help();
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(UniHelpViewer::Open());
        const HelpPageView* view = UniHelpViewer::Open()->HelpView();
        EXPECT_EQ(view->CurrentPage().fileName().toStdString(), page->fHelpFileName.toStdString());
        EXPECT_FALSE(view->document()->firstBlock().text().trimmed().isEmpty());
        if (page->fHelpFileName != QLatin1String("INF_Welcome.htm")) {
            EXPECT_TRUE(view->toHtml().contains(QLatin1String("href=\"INF_Welcome.htm\"")));
        }
    }
}

// Every link, style sheet and picture that a shipped help page names is a shipped file inside the help folder:
// no page leads nowhere, outside or to the network.
TEST_F(HelpStripTest, EveryLinkOfTheShippedPagesLeadsToAShippedFile) {
    const QString root = App::fHelpFolder->canonicalPath();
    static const QRegularExpression reference(QStringLiteral("(?:href|src)\\s*=\\s*[\"']([^\"']*)[\"']"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList pages;
    for (QDirIterator it(root, {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        pages << it.next();
    pages.sort();
    ASSERT_TRUE(pages.contains(root + QStringLiteral("/ENU/INF_Welcome.htm")));
    for (const QString& path : pages) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QString link = match.next().captured(1);
            const QUrl url(link);
            EXPECT_TRUE(url.scheme().isEmpty() && url.host().isEmpty()) << link.toStdString();
            const QFileInfo target(QFileInfo(path).dir().filePath(url.path()));
            EXPECT_TRUE(target.isFile()) << link.toStdString();
            EXPECT_TRUE(target.canonicalFilePath().startsWith(root + QLatin1Char('/'))) << link.toStdString();
        }
    }
}

} // namespace
