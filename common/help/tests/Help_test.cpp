/*
 * Runs the help page view, the help file lookups and the help engine on a real folder tree built
 * in a temporary directory. HelpFolderTest writes the pages and swaps the function that opens web
 * links for one that records them, so a followed link shows up either as a new current page or as
 * a recorded address. EngineTest adds a message box hook on top, so that an alert becomes an entry
 * in a list instead of a window that waits for a click. The opener and the hook are set for the
 * whole process, so TearDown has to undo what SetUp installed. Viewers are closed and their
 * pending deletions delivered before the hooks go.
 */
#include "common/help/HelpFiles.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"
#include "common/help/tests/WriteFile.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/FifoWatch.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A help folder "Help Files" with an English language folder, and a file beside it, outside.
class HelpFolderTest : public ::testing::Test {
protected:
    // Runs before each test on a new temporary directory. Pages lie two levels below Support, in
    // "Help Files/ENU", so "../../outside.htm" written in a page leads to the real file
    // Support/outside.htm. A refusal of that name therefore can't be put down to a missing file.
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        mHelp = QDir(mDir.filePath(QStringLiteral("Support/Help Files")));
        Write(Page(QStringLiteral("INF_Welcome.htm")),
              "<html><body><p>Welcome</p><a href=\"Second.htm\">second</a></body></html>");
        Write(Page(QStringLiteral("Second.htm")), "<html><body><p>Second</p></body></html>");
        Write(mDir.filePath(QStringLiteral("Support/outside.htm")), "<html><body>outside</body></html>");
        // These bytes are no valid image on purpose: the loader hands on the file's raw bytes, and
        // a test compares them one to one.
        Write(Page(QStringLiteral("picture.png")), "not really a picture");
        // SetExternalOpener returns the opener it replaces, which is kept for TearDown. The lambda
        // holds this fixture's address, so it must not stay installed after the fixture is gone.
        mPrevious = HelpPageView::SetExternalOpener([this](const QUrl& url) {
            mOpened << url.toString();
            return true;
        });
    }
    // Puts back the opener that SetUp replaced, so later tests don't write into a destroyed list.
    void TearDown() override { HelpPageView::SetExternalOpener(mPrevious); }

    // Gives a path inside the ENU folder, while mHelp itself is the folder above it, the one the
    // views take as their root.
    QString Page(const QString& name) const { return mHelp.filePath(QStringLiteral("ENU/") + name); }

    QTemporaryDir mDir;
    QDir mHelp;
    QStringList mOpened;
    HelpPageView::ExternalOpener mPrevious;
};

// Exposes the resource loader, the gate of everything a page pulls in.
class ProbeView : public HelpPageView {
public:
    using HelpPageView::loadResource;
};

// A refused resource's answer: a blank pixel for a picture, empty bytes for the rest, never nothing (for which Qt
// would open the file itself).
bool Refused(const QVariant& answer, int type) {
    // A picture request has to be answered with a QImage of exactly 1 by 1 pixel. An invalid
    // QVariant fails here, as its type is not QImage.
    if (type == QTextDocument::ImageResource)
        return answer.userType() == QMetaType::QImage && answer.value<QImage>().size() == QSize(1, 1);
    // The type is checked as well as the emptiness, because toByteArray() on an invalid QVariant
    // is empty too and would pass for a refusal.
    return answer.userType() == QMetaType::QByteArray && answer.toByteArray().isEmpty();
}

TEST_F(HelpFolderTest, LinksStayInsideTheHelpFolderAndWebLinksGoToTheBrowser) {
    const struct {
        const char* link;
        bool followed;      // the view shows another page afterwards
        const char* opened; // handed to the browser ("" none)
    } rows[] = {
        {"Second.htm", true, ""},
        {"Second.htm#part", true, ""},
        {"../../outside.htm", false, ""},
        {"missing.htm", false, ""},
        {"https://help.example/page", false, "https://help.example/page"},
        {"http://help.example/page", false, "http://help.example/page"},
        {"https:///nohost", false, ""},
        {"file:///etc/passwd", false, ""},
        {"ftp://help.example/x", false, ""},
        {"javascript:alert(1)", false, ""},
        {"mailto:someone@example.org", false, ""},
    };
    // A new view for each row starts from the welcome page again, so a page reached by one row
    // can't make the next one look followed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.link);
        mOpened.clear();
        HelpPageView view;
        view.SetHelpRoot(mHelp);
        ASSERT_TRUE(view.LoadPage(QFileInfo(Page(QStringLiteral("INF_Welcome.htm")))));
        view.FollowLink(QUrl(QString::fromLatin1(row.link)));
        // Both outcomes are checked for every row, so a web link that also changed the page, or a
        // local link that also reached the opener, would fail.
        EXPECT_EQ(view.CurrentPage().fileName() == QLatin1String("Second.htm"), row.followed);
        EXPECT_EQ(mOpened.join(QLatin1Char(',')), QString::fromLatin1(row.opened));
    }
}

// Calls loadResource directly with names as a page could write them. The welcome page is loaded
// first because relative names such as "picture.png" are resolved against the current page.
TEST_F(HelpFolderTest, APageLoadsNothingFromOutsideTheHelpFolderNorFromTheNetwork) {
    ProbeView view;
    view.SetHelpRoot(mHelp);
    ASSERT_TRUE(view.LoadPage(QFileInfo(Page(QStringLiteral("INF_Welcome.htm")))));
    EXPECT_TRUE(view.toPlainText().contains(QLatin1String("Welcome")));
    // The one name that is allowed comes first: it shows that the refusals below are not just a
    // loader that refuses everything.
    EXPECT_EQ(view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture.png"))).toByteArray(),
              QByteArray("not really a picture"));
    const struct {
        int type;
        const char* name;
    } refused[] = {
        {QTextDocument::ImageResource, "https://a.example/x.png"},
        {QTextDocument::HtmlResource, "../../outside.htm"},
        {QTextDocument::StyleSheetResource, "../../outside.htm"},
        {QTextDocument::ImageResource, "nothing.png"},
        {QTextDocument::ImageResource, "/etc/passwd"},
    };
    // The type is passed on to Refused because the expected answer depends on it: a blank pixel
    // for the picture rows, empty bytes for the page and style sheet rows.
    for (const auto& r : refused)
        EXPECT_TRUE(Refused(view.loadResource(r.type, QUrl(QString::fromLatin1(r.name))), r.type)) << r.name;

    // A link planted inside the folder that leads outside it is not followed either.
    ASSERT_TRUE(QFile::link(mDir.filePath(QStringLiteral("Support/outside.htm")), Page(QStringLiteral("link.htm"))));
    // The link's own path lies inside the help folder and only its target lies outside, so a check
    // of the path as written would let it through. The target has to be resolved first.
    EXPECT_FALSE(view.LoadPage(QFileInfo(Page(QStringLiteral("link.htm")))));
    EXPECT_TRUE(Refused(view.loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("link.htm"))),
                        QTextDocument::HtmlResource));
    // Nor is anything that is no regular file.
    ASSERT_EQ(mkfifo(Page(QStringLiteral("fifo.htm")).toLocal8Bit().constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until something writes to it, so the view must
    // look at the kind of file before it opens it. Otherwise this line would hang.
    EXPECT_FALSE(view.LoadPage(QFileInfo(Page(QStringLiteral("fifo.htm")))));
    // Both failed loads above must leave the earlier page as the current one.
    EXPECT_EQ(view.CurrentPage().fileName(), QStringLiteral("INF_Welcome.htm"));
}

// A page naming a FIFO outside the folder, as a picture by absolute path, by file address and by a name relative
// to the working folder, and as a style sheet, lays out without opening it.
TEST_F(HelpFolderTest, APageNamingAFifoOutsideTheFolderLaysOutAtOnce) {
    // The FIFO lies directly in the temporary directory, three levels above the ENU folder, which
    // is why "../../../fifo" in the page below names it.
    const QString fifoPath = mDir.filePath(QStringLiteral("fifo"));
    testsupport::FifoWatch fifo(fifoPath);
    ASSERT_TRUE(fifo.IsValid());
    const QString previous = QDir::currentPath();
    // The working folder becomes the one that holds the FIFO, so that the bare name "fifo" would
    // reach it if it were resolved against the working folder instead of the page.
    ASSERT_TRUE(QDir::setCurrent(mDir.path()));
    // arg() replaces every "%1" at once, so the style sheet and two of the pictures all get the
    // same absolute path.
    Write(Page(QStringLiteral("Fifo.htm")),
          QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"file://%1\"></head><body><p>Pictures</p>"
                         "<img src=\"%1\"><img src=\"file://%1\"><img src=\"fifo\"><img src=\"../../../fifo\">"
                         "</body></html>")
              .arg(fifoPath)
              .toUtf8());
    HelpPageView view;
    view.SetHelpRoot(mHelp);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(view.LoadPage(QFileInfo(Page(QStringLiteral("Fifo.htm")))));
    // Asking for the size makes the document lay itself out, and grab() then paints it. Pictures
    // may be requested only in these steps, so LoadPage alone would not prove enough.
    view.document()->size();
    view.grab();
    QDir::setCurrent(previous);
    EXPECT_FALSE(fifo.Opened()) << "the FIFO was opened";
    EXPECT_TRUE(view.toPlainText().contains(QLatin1String("Pictures")));
}

// List bullets take the page's text colour: on the help's dark page a bullet in the view's palette text colour
// (black) could not be seen.
TEST_F(HelpFolderTest, ListBulletsAreDrawnInThePagesTextColour) {
    // The colours are chosen for the pixel counts further down. #FFFEFE has a grey value of 254
    // and counts as light. The background #2F2F2F has 47, which is neither above 0x80 (128) nor
    // below 0x20 (32), so it counts as nothing.
    Write(Page(QStringLiteral("help.css")), "body { color: #FFFEFE; background-color: #2F2F2F; }");
    Write(Page(QStringLiteral("List.htm")),
          "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\"></head><body>"
          "<ul><li>First</li><li>Second</li></ul></body></html>");
    HelpPageView view;
    view.SetHelpRoot(mHelp);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(view.LoadPage(QFileInfo(Page(QStringLiteral("List.htm")))));
    // Walks to the first block that belongs to a list, which is the item "First". If the page has
    // no list the block ends up invalid, and the assertion stops the test before the layout is
    // read.
    QTextBlock item = view.document()->begin();
    while (item.isValid() && !item.textList())
        item = item.next();
    ASSERT_TRUE(item.isValid());
    const QRectF block = view.document()->documentLayout()->blockBoundingRect(item);
    const QImage picture = view.viewport()->grab().toImage();
    // The bullet sits in the indent left of the item's text, on its first line.
    int light = 0;
    int dark = 0;
    // Scans only the first line's height and only the columns left of its text, so the light
    // letters of the item can't be taken for a light bullet.
    for (int y = int(block.top()); y < int(block.top() + item.layout()->lineAt(0).height()); ++y)
        for (int x = 0; x < int(block.left() + item.layout()->lineAt(0).x()); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            light += grey > 0x80 ? 1 : 0;
            dark += grey < 0x20 ? 1 : 0;
        }
    // Both counts are needed: a bullet that is not drawn has no dark pixels either, so only the
    // light ones show that it is there.
    EXPECT_GT(light, 0) << "no light bullet";
    EXPECT_EQ(dark, 0) << "dark pixels in the bullet";
}

// The files in a page's own folder hold "own" and the shared ones "shared", but the lookups are
// compared by path. Interactive/NextButton.htm exists in both places, so the first row shows that
// the page's own file wins.
TEST_F(HelpFolderTest, LookupsFindThePagesOwnControlFileBeforeTheSharedOne) {
    const std::optional<QDir> help = mHelp;
    Write(Page(QStringLiteral("Interactive/CAL_PlaceSensor/NextButton.htm")), "own");
    Write(Page(QStringLiteral("Interactive/BackButton.htm")), "shared");
    Write(Page(QStringLiteral("Interactive/NextButton.htm")), "shared");
    Write(Page(QStringLiteral("Interactive/a.b/Box.htm")), "own");
    Write(Page(QStringLiteral("Interactive/Plain/Box.htm")), "own");
    const struct {
        const char* language;
        const char* page;
        const char* control;
        const char* expected; // below the help folder
    } rows[] = {
        {"ENU", "CAL_PlaceSensor.htm", "NextButton", "ENU/Interactive/CAL_PlaceSensor/NextButton.htm"},
        {"ENU", "CAL_PlaceSensor.htm", "BackButton", "ENU/Interactive/BackButton.htm"},
        {"ENU", "INF_Welcome.htm", "NextButton", "ENU/Interactive/NextButton.htm"},
        {"ENU", "a.b.htm", "Box", "ENU/Interactive/a.b/Box.htm"},
        {"ENU", "Plain", "Box", "ENU/Interactive/Plain/Box.htm"},
        {"ENU", "Plain", "Box_Ampla", "ENU/Interactive/Box_Ampla.htm"},
        // Nowhere: the shared place comes back, not existing.
        {"ENU", "CAL_PlaceSensor.htm", "Missing", "ENU/Interactive/Missing.htm"},
        // Another language has no fallback to English.
        {"JPN", "CAL_PlaceSensor.htm", "NextButton", "JPN/Interactive/NextButton.htm"},
    };
    // For "a.b.htm" only the last suffix is dropped, giving the folder "a.b", while "Plain" has no
    // suffix and is used whole. "Box_Ampla" is not cut back to "Box": the shared path is returned
    // although Plain/Box.htm exists.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.page) + " " + row.control);
        const std::optional<QFileInfo> file = Utils::GetControlHelpFile(
            help, QString::fromLatin1(row.language), QString::fromLatin1(row.page), QString::fromLatin1(row.control));
        // A lookup that finds nothing still returns a path, so a caller has to test whether the
        // file exists. An empty optional comes back below, where there is no help folder at all.
        ASSERT_TRUE(file);
        EXPECT_EQ(file->filePath(), mHelp.filePath(QString::fromLatin1(row.expected)));
    }
    const QString interactive = Page(QStringLiteral("Interactive/"));
    EXPECT_EQ(
        Utils::GetWizardPageHelpFile(help, QStringLiteral("ENU"), QStringLiteral("CAL_PlaceSensor.htm"))->filePath(),
        interactive + QStringLiteral("CAL_PlaceSensor.htm"));
    EXPECT_FALSE(Utils::GetWizardPageHelpFile(std::nullopt, QStringLiteral("ENU"), QStringLiteral("a.htm")));
    EXPECT_FALSE(
        Utils::GetControlHelpFile(std::nullopt, QStringLiteral("ENU"), QStringLiteral("a.htm"), QStringLiteral("b")));
    EXPECT_EQ(Utils::HelpPageBaseName(QStringLiteral("a.b.htm")), QStringLiteral("a.b"));
    EXPECT_EQ(Utils::HelpPageBaseName(QStringLiteral("plain")), QStringLiteral("plain"));
    // Without a view to show the page in, both forms of the call throw rather than do nothing.
    EXPECT_THROW(Utils::LoadEithaHelp(nullptr, QFileInfo(Page(QStringLiteral("INF_Welcome.htm")))), std::exception);
    EXPECT_THROW(Utils::LoadEithaHelp(nullptr, QStringLiteral("<p>x</p>"), QFileInfo(Page(QStringLiteral("a.htm")))),
                 std::exception);
}

// Adds the engine and its viewers to the folder tests. Alerts go to mMessages, so a test can count
// them and read their text.
class EngineTest : public HelpFolderTest {
protected:
    void SetUp() override {
        HelpFolderTest::SetUp();
        framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    }
    // The order matters. The viewer is closed first, then deletions put off until an event loop
    // runs are delivered by hand, as no loop runs here. Only then are the message hook and the
    // link opener taken away, so nothing the closing viewer does meets a missing hook.
    void TearDown() override {
        UniHelpViewer::CloseOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::SetMessageBoxHook({});
        HelpFolderTest::TearDown();
    }
    // Builds an engine that differs between tests only in its support folder. The last value is
    // the default frame, 700 by 500, whose size the first viewer takes.
    UniHelpEngine Engine(const std::optional<QDir>& support) {
        return UniHelpEngine({support, QStringLiteral("ENU"), QStringLiteral("Tamsin 1.0"), QRect(10, 50, 700, 500)});
    }
    QStringList mMessages;
};

// Follows one viewer through Home and Back, then starts a second page. The new viewer must take
// over the frame the user gave the old one, and the old one must be gone.
TEST_F(EngineTest, EachPageOpensOneViewerWhereTheLastOneWas) {
    UniHelpEngine engine = Engine(QDir(mDir.filePath(QStringLiteral("Support"))));
    engine.Run(QFileInfo(Page(QStringLiteral("Second.htm"))));
    UniHelpViewer* first = UniHelpViewer::Open();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(700, 500)) << "the default frame's size; its place is the alerts' rule";
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Tamsin 1.0"));
    EXPECT_EQ(first->HelpView()->CurrentPage().fileName(), QStringLiteral("Second.htm"));
    first->BtnHome()->click();
    EXPECT_EQ(first->HelpView()->CurrentPage().fileName(), QStringLiteral("INF_Welcome.htm"));
    EXPECT_TRUE(first->BtnBack()->isEnabled());
    first->BtnBack()->click();
    EXPECT_EQ(first->HelpView()->CurrentPage().fileName(), QStringLiteral("Second.htm"));

    // This frame differs from the default in place and size, so the second viewer can only match
    // it by taking it over.
    first->setGeometry(120, 130, 640, 420);
    engine.Run(QFileInfo(Page(QStringLiteral("INF_Welcome.htm"))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UniHelpViewer* second = UniHelpViewer::Open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->geometry(), QRect(120, 130, 640, 420));
    // Counts visible viewers among all top level windows, because Open() returns just one and
    // would not reveal another left on the screen.
    int viewers = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        viewers += qobject_cast<UniHelpViewer*>(window) && window->isVisible() ? 1 : 0;
    EXPECT_EQ(viewers, 1);
    EXPECT_TRUE(mMessages.isEmpty());
}

// The keys are sent to the page view, not to the window, as that is where the focus lies while
// reading, so the view must not swallow them.
TEST_F(EngineTest, EscapeAndCtrlWCloseTheViewer) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+W"))}) {
        SCOPED_TRACE(keys.toString().toStdString());
        UniHelpEngine engine = Engine(QDir(mDir.filePath(QStringLiteral("Support"))));
        engine.Run(QFileInfo(Page(QStringLiteral("Second.htm"))));
        // A QPointer becomes null when its object is deleted. The check below can therefore accept
        // a viewer that is deleted as well as one that is only hidden, without touching freed
        // memory.
        QPointer<UniHelpViewer> viewer = UniHelpViewer::Open();
        ASSERT_TRUE(viewer);
        QTest::keyClick(viewer->HelpView(), keys[0].key(), keys[0].keyboardModifiers());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!viewer || !viewer->isVisible());
    }
}

// Two cases must end alike: no support folder is known at all, and one is named but does not
// exist. Each gives exactly one alert and no viewer.
TEST_F(EngineTest, WithoutItsHelpFolderTheViewerTellsTheUserAndStaysClosed) {
    for (const std::optional<QDir>& support :
         {std::optional<QDir>(), std::optional<QDir>(QDir(mDir.filePath(QStringLiteral("NoSupport"))))}) {
        mMessages.clear();
        UniHelpEngine engine = Engine(support);
        engine.Run(QFileInfo(Page(QStringLiteral("Second.htm"))));
        EXPECT_FALSE(UniHelpViewer::Open());
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("The Help System encounted a problem.")));
    }
}

} // namespace
