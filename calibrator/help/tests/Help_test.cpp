/*
 * Runs the help functions against a small tree of pages in a temporary folder and reads the
 * outcome back as the plain text a page view shows. The fixture points the program-wide support
 * and help folders at that tree, and its hooks collect message texts and opened addresses in lists
 * that the tests compare. FakePane plays the main window's side of the interactive help, so a test
 * can change its page and activity between calls. The folders, hooks, engine and docked help are
 * state shared by the whole process, which is why TearDown undoes them before the next test.
 */
#include "calibrator/help/HelpPane.h"
#include "calibrator/help/HelpSetup.h"
#include "calibrator/help/HelpViewerWindow.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/App.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/controls/ControlHelp.h"
#include "common/controls/HelpPushButton.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the parent folders first, because QFile does not make them. A failed ASSERT_TRUE returns
// from this helper only: the test is marked as failed, but the caller goes on to its next line.
void Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>" + content + "</body></html>");
}

// A main window's help strip as the interactive help sees it, its activity set by the test.
class FakePane : public HelpPane {
public:
    QWidget* HelpPaneWindow() override { return &window; }
    HelpPageView* HelpPaneViewer() override { return viewer; }
    bool HelpPaneWindowActive() const override { return active; }
    void ShowHelpPane() override { ++shown; }
    QString CurrentPageHelpFileName() const override { return page; }

    // Must stay declared before viewer: members are initialised in declaration order, and the
    // viewer is built with this window's address.
    QWidget window;
    HelpPageView* viewer = new HelpPageView(&window);
    bool active = true;
    int shown = 0;
    // The page under which the help looks up a control that reports the pointer; changing it moves
    // the lookup to another page's folder.
    QString page = QStringLiteral("CAL_PlaceSensor.htm");
};

// The program's support folder with its help pages in a temporary folder; message boxes and opened addresses
// recorded.
class HelpTest : public ::testing::Test {
protected:
    // The folders come before the pages because Help() dereferences App::fHelpFolder. The two
    // NextButton pages differ in text, so a test can tell whether the page's own file or the
    // shared one was shown.
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid() && mDir.isValid());
        App::fSupportFolder = QDir(mDir.filePath(QStringLiteral("Support")));
        App::fHelpFolder = QDir(App::fSupportFolder->filePath(QStringLiteral("Help Files")));
        Write(Help(QStringLiteral("Blank.htm")), "blank page");
        Write(Help(QStringLiteral("ENU/INF_Welcome.htm")), "welcome topic");
        Write(Help(QStringLiteral("ENU/Interactive/CAL_PlaceSensor.htm")), "place the sensor page");
        Write(Help(QStringLiteral("ENU/Interactive/CAL_PlaceSensor/NextButton.htm")), "next on this page");
        Write(Help(QStringLiteral("ENU/Interactive/NextButton.htm")), "next anywhere");
        framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        App::SetOpenUrlHook([this](const QUrl& url) {
            mOpened << url.toString();
            return true;
        });
        InteractiveHelp::Reset();
        HelpSetup::CreateEngine();
    }
    void TearDown() override {
        InteractiveHelp::Reset();
        UniHelpViewer::CloseOpen();
        // No event loop runs between tests, so deletions posted with deleteLater are carried out
        // here, while the help engine released on the next line still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UniHelpGlobals::UniHelp.reset();
        HelpPageView::SetExternalOpener({});
        // This hook and the message hook capture the fixture; left in place, a later call would
        // append to lists that no longer exist.
        App::SetOpenUrlHook({});
        framework::SetMessageBoxHook({});
        MenuHandlers::Clear();
        App::fHelpFolder.reset();
        App::fSupportFolder.reset();
    }

    // Needs App::fHelpFolder to be set, since an empty optional must not be dereferenced.
    QString Help(const QString& name) const { return App::fHelpFolder->filePath(name); }
    static QString Shown(const HelpPageView* view) { return view->toPlainText().trimmed(); }

    testsupport::PrivateHome mHome;
    QTemporaryDir mDir;
    QStringList mMessages;
    QStringList mOpened;
};

TEST_F(HelpTest, AMissingHelpPageIsReportedAndNothingElseHappens) {
    HelpSetup::RegisterMenuHandlers();
    ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemHelp")));
    UniHelpViewer* open = UniHelpViewer::Open();
    ASSERT_TRUE(open);
    EXPECT_EQ(Shown(open->HelpView()), QStringLiteral("welcome topic"));

    // The rows cover a name with no file, one that differs from an existing page only in case, an
    // empty name, a name that is a folder (SetUp creates ENU/Interactive), and an existing page
    // while no help folder is set.
    const struct {
        const char* name;
        bool helpFolder;
        const char* message;
    } rows[] = {
        {"HLP_Preferences.htm", true, "Couldn't locate Help file named ENU/HLP_Preferences.htm."},
        {"inf_welcome.htm", true, "Couldn't locate Help file named ENU/inf_welcome.htm."},
        {"", true, "Couldn't locate Help file named ENU/."},
        {"Interactive", true, "Couldn't locate Help file named ENU/Interactive."},
        {"INF_Welcome.htm", false, "Couldn't locate Help file named ENU/INF_Welcome.htm."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mMessages.clear();
        // Put back before the expectations, so a row that runs without the help folder does not
        // affect the rows after it.
        const std::optional<QDir> kept = App::fHelpFolder;
        if (!row.helpFolder)
            App::fHelpFolder.reset();
        Utils::DisplayHelpFile(QString::fromLatin1(row.name));
        App::fHelpFolder = kept;
        // Comparing the whole list also proves that exactly one message was shown for the call.
        EXPECT_EQ(mMessages, QStringList{QString::fromLatin1(row.message)});
        // The viewer that was open stays open, on its page.
        EXPECT_EQ(UniHelpViewer::Open(), open);
        EXPECT_EQ(Shown(open->HelpView()), QStringLiteral("welcome topic"));
    }
    EXPECT_TRUE(mOpened.isEmpty());
}

TEST_F(HelpTest, TheVideoPageOpensOnlyAsAnHttpsAddress) {
    HelpSetup::RegisterMenuHandlers();
    ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemVideoHelp")));
    // Fatal on purpose: the next line indexes the first entry.
    ASSERT_EQ(mOpened.size(), 1);
    EXPECT_TRUE(mOpened[0].startsWith(QLatin1String("https://")));
    const struct {
        const char* address;
        bool opens;
    } rows[] = {
        {"https://www.corvane.example/learn", true},
        {"HTTPS://www.corvane.example/learn", true},
        {"http://www.corvane.example/learn", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
        {"javascript:alert(1)", false},
        {"www.corvane.example", false},
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        // Strict parsing makes a malformed text an invalid QUrl instead of repairing it first.
        EXPECT_EQ(HelpSetup::IsOpenableWebAddress(QUrl(QString::fromLatin1(row.address), QUrl::StrictMode)), row.opens);
    }
    EXPECT_TRUE(mMessages.isEmpty());
}

// One continuous sequence on a single pane: the steps build on the text, current file and blank
// state left by those before, so they cannot be reordered freely.
TEST_F(HelpTest, PageHelpFollowsThePageAndControlHelpOnlyAnActiveWindow) {
    FakePane pane;
    InteractiveHelp::Dock(&pane);
    EXPECT_EQ(pane.shown, 1);
    ASSERT_TRUE(InteractiveHelp::SeparateWindow());
    EXPECT_FALSE(InteractiveHelp::SeparateWindow()->isVisible());
    // Nothing was found yet: docking loads nothing.
    EXPECT_TRUE(Shown(pane.viewer).isEmpty());

    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("CAL_PlaceSensor.htm"));
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));

    HelpPushButton next(QStringLiteral("Next"), &pane.window);
    // The object name, not the caption, selects the file: "NextButton" leads to NextButton.htm.
    next.setObjectName(QStringLiteral("NextButton"));
    HelpPushButton back(QStringLiteral("Back"), &pane.window);
    back.setObjectName(QStringLiteral("BackButton"));

    // The help-aware controls report the pointer to the docked help.
    ControlHelp::DisplayControlHelp(&next, false);
    // Both NextButton pages exist at this point, so this text shows that the page's own folder is
    // preferred to the shared file.
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("next on this page"));
    // A control with no file, neither in the page's folder nor shared, shows the blank page; the last file found
    // stays the current one.
    ControlHelp::DisplayControlHelp(&back, false);
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("blank page"));
    EXPECT_TRUE(InteractiveHelp::IsBlank());
    EXPECT_EQ(InteractiveHelp::CurrentFile()->filePath(),
              Help(QStringLiteral("ENU/Interactive/CAL_PlaceSensor/NextButton.htm")));
    // A page without a folder of its own takes the shared file.
    pane.page = QStringLiteral("INF_Welcome.htm");
    ControlHelp::DisplayControlHelp(&next, false);
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("next anywhere"));
    EXPECT_FALSE(InteractiveHelp::IsBlank());
    EXPECT_EQ(InteractiveHelp::CurrentFile()->filePath(), Help(QStringLiteral("ENU/Interactive/NextButton.htm")));
    pane.page = QStringLiteral("CAL_PlaceSensor.htm");

    // Inactive main window: control help changes nothing, page help still comes.
    pane.active = false;
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("CAL_PlaceSensor.htm"));
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));
    ControlHelp::DisplayControlHelp(&next, false);
    // Repeats the request by a direct call with names, so the inactive window is tested on both
    // routes to control help.
    InteractiveHelp::DisplayControlHelp(QStringLiteral("CAL_PlaceSensor.htm"), QStringLiteral("NextButton"));
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));
    EXPECT_FALSE(InteractiveHelp::IsBlank());

    // Switched off: neither page nor control help.
    pane.active = true;
    InteractiveHelp::Disable();
    // A missing page would normally bring up the blank page, so the unchanged text below proves
    // that the call was ignored.
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("INF_Missing.htm"));
    InteractiveHelp::DisplayControlHelp(QStringLiteral("CAL_PlaceSensor.htm"), QStringLiteral("NextButton"));
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));
    EXPECT_EQ(InteractiveHelp::CurrentFile()->fileName(), QStringLiteral("CAL_PlaceSensor.htm"));
    InteractiveHelp::Enable();

    // A page without help shows the blank page; docking again brings back the blank page, not the last file.
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("INF_Missing.htm"));
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("blank page"));
    // Emptied so that the text checked next can only have come from docking again.
    pane.viewer->clear();
    InteractiveHelp::Dock(&pane);
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("blank page"));
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("CAL_PlaceSensor.htm"));
    pane.viewer->clear();
    InteractiveHelp::Dock(&pane);
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));

    // Without a blank page the viewer keeps what it shows.
    QFile::remove(Help(QStringLiteral("Blank.htm")));
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("INF_Missing.htm"));
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));
    // The blank state follows the last lookup and not the visible text: it is true here although
    // the viewer still shows the sensor page.
    EXPECT_TRUE(InteractiveHelp::IsBlank());

    // Undocked, the controls report to nobody.
    InteractiveHelp::Undock(&pane);
    // A report that still arrived would be visible, because this button has a page of its own and
    // would replace the text with "next on this page".
    ControlHelp::DisplayControlHelp(&next, false);
    EXPECT_EQ(Shown(pane.viewer), QStringLiteral("place the sensor page"));
    // Unlike DisplayHelpFile, the interactive help shows no message for a page or control without
    // a file.
    EXPECT_TRUE(mMessages.isEmpty());
}

// The diagnostic path texts name the place looked at from the support folder down; the control form always names
// the page's own folder, even where the shared file is the one shown.
TEST_F(HelpTest, ThePathTextsNameThePlacesLookedAt) {
    const QString interactive = App::fSupportFolder->absolutePath() + QStringLiteral("/Help Files/ENU/Interactive/");
    // Only the last extension is cut from the page name: "a.b.htm" gives the folder "a.b", and
    // "NoExtension" is kept whole. Several of these files do not exist in the fixture, yet their
    // paths are returned.
    const struct {
        const char* page;
        const char* control; // none: the page form
        const char* path;
    } rows[] = {
        {"CAL_PlaceSensor.htm", nullptr, "CAL_PlaceSensor.htm"},
        {"CAL_PlaceSensor.htm", "NextButton", "CAL_PlaceSensor/NextButton.htm"},
        {"INF_Welcome.htm", "NextButton", "INF_Welcome/NextButton.htm"},
        {"a.b.htm", "GammaSlider_Ampla", "a.b/GammaSlider_Ampla.htm"},
        {"NoExtension", "Box0", "NoExtension/Box0.htm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const QString page = QString::fromLatin1(row.page);
        // A null control selects the page form, so fromLatin1 is given a control name only where
        // the row has one.
        EXPECT_EQ(row.control ? Utils::GetControlHelpPath(page, QString::fromLatin1(row.control))
                              : Utils::GetWizardPageHelpPath(page),
                  interactive + QString::fromLatin1(row.path));
    }
}

} // namespace
