/*
 * Drives the help viewer window from the outside: its loader, search, contents, index, history,
 * fonts, layout, printing and placement, then the hint window. ViewerTest writes a small help
 * folder, and its Run helper starts a page through the engine and returns the viewer that is open
 * afterwards. Most checks then click real buttons or rows and compare the current page, the
 * history and the status line. Alerts, the print dialog and the desktop's browser are replaced by
 * hooks or handlers that last beyond a test, so they have to be put back. A viewer must be closed
 * before the things it was opened with are taken away.
 */
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/DialogServices.h"
#include "common/help/HelpContents.h"
#include "common/help/HelpFiles.h"
#include "common/help/HelpHintWindow.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpStrings.h"
#include "common/help/UniHelpViewer.h"
#include "common/help/tests/WriteFile.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PdfReadBack.h"
#include "platform/testsupport/PrivateHome.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// Two chapters and one page beside them give three top level rows. Notes.txt and chart.png are
// here so that the contents also hold items that are not HTML pages.
const char* const kToc = R"(<?xml version="1.0" encoding="UTF-8"?>
<toc>
  <chapter title="Start">
    <page title="Welcome" file="INF_Welcome.htm"/>
    <page title="Gamma" file="Gamma.htm"/>
  </chapter>
  <chapter title="More">
    <page title="Notes" file="Notes.txt"/>
  </chapter>
  <page title="Chart" file="chart.png"/>
</toc>)";

// The entries are out of order and one has no title. The index list must show alpha, gamma,
// Welcome and leave the last one out. Two entries may name the same page.
const char* const kIndex = R"(<index>
  <entry title="gamma" file="Gamma.htm"/>
  <entry title="Welcome" file="INF_Welcome.htm"/>
  <entry title="alpha" file="Gamma.htm"/>
  <entry file="Gamma.htm"/>
</index>)";

// The word gamma stands in the title, twice in the shown text and once in a comment, so a search
// that counted anything but shown text would give another number. "&lt;b&gt;" is shown as "<b>",
// while the real b element around "bold" is not.
const char* const kGamma = "<html><head><title>Gamma curves</title><style>p { color: black; }</style></head><body>"
                           "<p>The gamma of a display. <b>bold</b> gamma &amp; tone. Write &lt;b&gt; for bold.</p>"
                           "<!-- gamma in a comment --><img src=\"pic.png\"></body></html>";

// The pure red pixels the viewer's page view shows (the test pictures are red).
int RedPixels(const UniHelpViewer& viewer) {
    // Grabs only the viewport, so frames and scroll bars stay out of the count. The comparison is
    // exact: a pixel blended with its surroundings doesn't count, which is why the tests ask for a
    // minimum and not for a fixed number.
    const QImage shot = viewer.HelpView()->viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += shot.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return red;
}

// A help folder with a contents and an index over a few pages of every kind.
class ViewerTest : public ::testing::Test {
protected:
    // Unlike the root a page view takes, mLanguage is the ENU folder itself. The engine is given
    // the Support folder two levels up and finds the language folder from the code.
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        mLanguage = QDir(mDir.filePath(QStringLiteral("Support/Help Files/ENU")));
        Write(Page(QStringLiteral("uhtoc.xml")), kToc);
        Write(Page(QStringLiteral("uhindex.xml")), kIndex);
        Write(Page(QStringLiteral("INF_Welcome.htm")),
              "<html><head><title>Welcome</title></head><body><p>Welcome to the help. See "
              "<a href=\"Gamma.htm\">gamma</a>.</p></body></html>");
        Write(Page(QStringLiteral("Gamma.htm")), kGamma);
        Write(Page(QStringLiteral("Notes.txt")), "plain <b>notes</b> about gamma");
        Write(Page(QStringLiteral("readme")), "no kind");
        // Sixteen pure red pixels, used both as an item of its own (chart.png) and as a picture
        // inside a page (pic.png). No other page content is red.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(Page(QStringLiteral("chart.png"))));
        ASSERT_TRUE(picture.save(Page(QStringLiteral("pic.png"))));
        mPreviousMessage = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        mEngine = std::make_unique<UniHelpEngine>(
            UniHelpEngine::AppValues{QDir(mDir.filePath(QStringLiteral("Support"))), QStringLiteral("ENU"),
                                     QStringLiteral("Tamsin 1.0"), QRect(10, 50, 700, 500)});
    }
    // Closes the viewer and delivers its pending deletion while the message hook is still in
    // place. The print hook is cleared for every test, since the one that sets it captures its own
    // local variables.
    void TearDown() override {
        UniHelpViewer::CloseOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::SetMessageBoxHook(mPreviousMessage);
        UniHelpViewer::SetPrintDialogHook({});
    }

    QString Page(const QString& name) const { return mLanguage.filePath(name); }
    QFileInfo Info(const QString& name) const { return QFileInfo(Page(name)); }

    // The viewer the help engine opens on the page.
    UniHelpViewer* Run(const QString& name) {
        // Returns whatever viewer is open after the start. When the start fails, this is the
        // earlier viewer, or null if there was none, so a result that is not null does not prove
        // that the page was opened.
        mEngine->Run(Info(name));
        return UniHelpViewer::Open();
    }

    static QString Shown(const UniHelpViewer* viewer) { return viewer->HelpView()->CurrentPage().fileName(); }
    // The history as bare file names, oldest first, so that a test can compare the whole of it in
    // one line.
    static QStringList HistoryNames(const UniHelpViewer* viewer) {
        QStringList names;
        for (const QFileInfo& page : viewer->History())
            names << page.fileName();
        return names;
    }
    // Finds a contents row by its exact title at any depth, or gives null. With equal titles the
    // first one found is returned.
    static QTreeWidgetItem* Row(const UniHelpViewer* viewer, const QString& title) {
        const QList<QTreeWidgetItem*> found =
            viewer->HelpList()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Members are destroyed in reverse order, so the engine goes before the temporary directory
    // that holds its files.
    QTemporaryDir mDir;
    QDir mLanguage;
    QStringList mMessages;
    framework::MessageBoxHook mPreviousMessage;
    std::unique_ptr<UniHelpEngine> mEngine;
};

// The kinds are tried in a fixed order, and the dot belongs to what is looked for. "a.txt.htm" is
// text because text comes before HTML, and "clip.mpg.wav" is a movie because movies come before
// sounds. "page.htm.bak" is still HTML as the match may stand anywhere in the name, while "htm"
// and "picture_png" have no dot and match nothing. Case is ignored.
TEST(HelpItemKind, TheFirstMatchingPartOfTheNameDecides) {
    const struct {
        const char* name;
        HelpItemKind kind;
    } rows[] = {
        {"Notes.TXT", HelpItemKind::Text},     {"a.txt.htm", HelpItemKind::Text},
        {"chart.png", HelpItemKind::Picture},  {"x.png.htm", HelpItemKind::Picture},
        {"photo.JPEG", HelpItemKind::Picture}, {"a.gif", HelpItemKind::Picture},
        {"clip.MOV", HelpItemKind::Movie},     {"clip.mpg.wav", HelpItemKind::Movie},
        {"a.swf", HelpItemKind::Movie},        {"tone.wav", HelpItemKind::Sound},
        {"tune.mid.htm", HelpItemKind::Sound}, {"page.html", HelpItemKind::Html},
        {"PAGE.HTM", HelpItemKind::Html},      {"page.htm.bak", HelpItemKind::Html},
        {"readme", HelpItemKind::None},        {"htm", HelpItemKind::None},
        {"picture_png", HelpItemKind::None},   {"", HelpItemKind::None},
    };
    for (const auto& row : rows)
        EXPECT_EQ(HelpItemKindOf(QString::fromLatin1(row.name)), row.kind) << row.name;
}

// A page is marked only if marking is asked for, the switch is on and the item is HTML. It is
// recorded only if it was shown and is not a picture. The rows that show INF_Welcome.htm are
// refused loads: the start page stays and the history keeps its single entry.
TEST_F(ViewerTest, TheLoaderRecordsAndMarksByTheKindOfTheItem) {
    const struct {
        const char* name;
        bool record;
        bool mark;
        bool switches; // both search switches on
        const char* shown;
        bool recorded;
        bool marked;
    } rows[] = {
        {"Gamma.htm", true, false, true, "Gamma.htm", true, false},
        {"Gamma.htm", false, true, true, "Gamma.htm", false, true},
        {"Gamma.htm", true, true, false, "Gamma.htm", true, false},
        {"Notes.txt", true, true, true, "Notes.txt", true, false},
        {"chart.png", true, false, true, "chart.png", false, false},
        {"readme", true, false, true, "INF_Welcome.htm", false, false},
        {"missing.htm", true, false, true, "INF_Welcome.htm", false, false},
        {"../../outside.htm", true, true, true, "INF_Welcome.htm", false, false},
        {"fifo.htm", true, true, true, "INF_Welcome.htm", false, false},
    };
    // From the ENU folder this path leads to Support/outside.htm, a page that exists and even
    // holds the search word, so only its place can be the reason for refusing it.
    Write(Page(QStringLiteral("../../outside.htm")), "<html><body>gamma outside</body></html>");
    ASSERT_EQ(mkfifo(Page(QStringLiteral("fifo.htm")).toLocal8Bit().constData(), 0600), 0);
    // Each row starts a new viewer, whose history holds just the welcome page. A recorded load
    // makes that 2 entries and enables Back.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
        ASSERT_TRUE(viewer);
        viewer->ShowSearchHighlights = row.switches;
        viewer->LoadHelpFile(Info(QString::fromLatin1(row.name)), row.record, row.mark, QStringLiteral("gamma"));
        EXPECT_EQ(Shown(viewer), QString::fromLatin1(row.shown));
        EXPECT_EQ(viewer->History().size(), row.recorded ? 2 : 1);
        EXPECT_EQ(viewer->BtnBack()->isEnabled(), row.recorded);
        const QString html = viewer->HelpView()->toHtml();
        // "#ffe45c" is the background colour of a search mark, so finding it in the page's HTML
        // means that something was marked.
        EXPECT_EQ(html.contains(QLatin1String("#ffe45c")), row.marked);
    }
    // None of the loads refused above raises an alert; the viewer just stays where it was.
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'|').toStdString();

    // A text page shows as text; a picture and a marked page with a picture show the picture.
    UniHelpViewer* viewer = Run(QStringLiteral("Notes.txt"));
    // The tags must show up as typed: a text file that was read as HTML would lose "<b>" here.
    EXPECT_EQ(viewer->HelpView()->toPlainText().trimmed(), QStringLiteral("plain <b>notes</b> about gamma"));
    const auto redPixels = [viewer] { return RedPixels(*viewer); };
    // The count on the text page has to be zero first, or the 16 red pixels expected below would
    // prove nothing.
    EXPECT_EQ(redPixels(), 0);
    viewer->LoadHelpFile(Info(QStringLiteral("chart.png")), false, false);
    EXPECT_GE(redPixels(), 16);
    // Marking changes the document after it is loaded, so this checks that the page's pictures are
    // still there afterwards.
    viewer->LoadHelpFile(Info(QStringLiteral("Gamma.htm")), false, true, QStringLiteral("gamma"));
    EXPECT_TRUE(viewer->HelpView()->toHtml().contains(QLatin1String("#ffe45c")));
    EXPECT_GE(redPixels(), 16);
}

// The viewer opens as the alerts do: over the window it is for and whole on that window's display (two simulated
// displays side by side, the main window on the second), never at the default frame's corner of the first display.
// A frame the user left a viewer at is kept while it lies whole on that window's display.
TEST_F(ViewerTest, TheViewerOpensOverTheWindowItIsForOnThatWindowsDisplay) {
    // The simulated displays need a private home and the simulation variable before the world is
    // built, and both are set up ahead of the first viewer.
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    qputenv("TAMSIN_SIMULATION", "default");
    simulation::World world = simulation::World::BuiltIn();
    // The second panel starts as a copy of the first, so it needs its own serial number and uuid
    // below. The first display spans x from 0 to 1919 and the second starts at 1920.
    world.panels.resize(2, world.panels.front());
    world.panels[0].uuid = "5a1e0000-0000-4000-8000-000000000001";
    world.panels[0].bounds = QRect(0, 0, 1920, 1080);
    world.panels[1].serialNumber += 1;
    world.panels[1].uuid = "5a1e0000-0000-4000-8000-000000000002";
    world.panels[1].bounds = QRect(1920, 0, 1280, 1024);
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    ASSERT_EQ(display::DisplayServices::ActiveDisplays().size(), 2u);
    QWidget main;
    DialogServices::Services services;
    // The viewer learns which window it is for through this service. The lambda refers to the
    // local main, so the earlier services must be put back before the test ends.
    services.mainWindow = [&main] { return &main; };
    DialogServices::Services previous = DialogServices::Install(std::move(services));
    main.setGeometry(2100, 100, 900, 700);
    main.show();

    // With no usable earlier frame the viewer is centred on the main window: 2100 + (900 - 700) /
    // 2 = 2200 and 100 + (700 - 500) / 2 = 200. In the last step centring gives 1400, 725, which
    // would run over the edges of the 1920 by 1080 display, so it is moved back to 1920 - 700 =
    // 1220 and 1080 - 500 = 580.
    const struct {
        const char* what;
        QRect main;
        QPoint leftAt; // where the user leaves the viewer before the next one opens; none: where it opened
        QRect expected;
    } steps[] = {
        {"the first viewer, the main window on the second display", QRect(2100, 100, 900, 700), QPoint(2000, 20),
         QRect(2200, 200, 700, 500)},
        {"where the last one was left, on the main window's display", QRect(2100, 100, 900, 700), QPoint(),
         QRect(2000, 20, 700, 500)},
        {"the main window moved to the first display", QRect(300, 200, 900, 700), QPoint(3000, 0),
         QRect(400, 300, 700, 500)},
        {"where the last one was left, on the first display", QRect(300, 200, 900, 700), QPoint(1500, 700),
         QRect(400, 300, 700, 500)},
        {"the last one left across the display's edges, the main window in its corner", QRect(1600, 900, 300, 150),
         QPoint(), QRect(1220, 580, 700, 500)},
    };
    // Each step depends on where the one before left its viewer. The frame at 2000, 20 lies whole
    // on the second display and is reused there, but is dropped once the main window has moved to
    // the first. A viewer left at 3000, 0 would reach x = 3700, past the second display's end at
    // 3200.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        main.setGeometry(step.main);
        UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->geometry(), step.expected);
        // A null point stands for "not moved", so a row can't use 0, 0 as a place to leave the
        // viewer.
        if (!step.leftAt.isNull())
            viewer->setGeometry(QRect(step.leftAt, viewer->size()));
        viewer->close();
    }
    // Saves a picture of the window only when the variable names a folder; the checks don't depend
    // on it.
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty()) {
        UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
        viewer->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/help-viewer-placed.png"));
    }
    // The viewer is closed before the services and the display backend it was placed with are
    // taken away.
    UniHelpViewer::CloseOpen();
    DialogServices::Install(std::move(previous));
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

// A page's HTML text shown as the page file resolves its pictures against that file.
TEST_F(ViewerTest, APageTextShowsPicturesBesideItsPageFile) {
    // The welcome page has no picture, so the red pixels counted below can only come from the text
    // loaded after it.
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    ASSERT_TRUE(viewer);
    Utils::LoadEithaHelp(viewer->HelpView(), QStringLiteral("<p><img src=\"pic.png\" width=\"8\" height=\"8\"></p>"),
                         Info(QStringLiteral("Gamma.htm")));
    // The view treats the given text as the page Gamma.htm, although that file's own content is
    // not shown.
    EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
    EXPECT_GE(RedPixels(*viewer), 16);
}

// Marking a page that is over the size cap must end in one alert. The viewer stays open on its
// page and goes on working.
TEST_F(ViewerTest, APageThatCannotBeReadForMarkingGivesTheAlertAndTheViewerStays) {
    ASSERT_EQ(mkfifo(Page(QStringLiteral("fifo.htm")).toLocal8Bit().constData(), 0600), 0);
    // The cap's worth of spaces after 12 bytes of markup makes the file 12 bytes too large. The
    // search word comes first, so it would be found if the file were read in part.
    Write(Page(QStringLiteral("Large.htm")), "<p>gamma</p>" + QByteArray(HelpPageView::kFileCap, ' '));
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    viewer->LoadHelpFile(Info(QStringLiteral("Large.htm")), true, true, QStringLiteral("gamma"));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].contains(UniHelpStrings::kUHNilFile()));
    EXPECT_EQ(UniHelpViewer::Open(), viewer);
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    // The flag must not stay set after a load that failed part of the way.
    EXPECT_FALSE(viewer->IsUHLink);
}

// The texts of the document that are marked as search hits, in order.
QStringList MarkedTexts(const QTextDocument& document) {
    // A fragment is a run of text with one format, so a mark shows up as its own fragment. Text
    // without a background reports black as its colour and is not picked up. A hit across two
    // formats would come out as two entries.
    QStringList marked;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().background().color() == QColor(0xff, 0xe4, 0x5c))
                marked << fragment.fragment().text();
    return marked;
}

// Marking colours the page text it finds, as the page shows it, and nothing else, whatever the search words hold.
TEST(MarkSearchHits, MarksOnlyTheTextThePageShows) {
    // Words are matched without regard to case and anywhere inside a word: "b" is found in both
    // "bold" and in "<b>", three times in all. "amp lt gt" finds nothing, because the page shows
    // the characters and not their references. The hits are listed in page order, not in the order
    // of the search words.
    const struct {
        const char* search;
        QStringList marked; // the page text inside the marks, in order
    } rows[] = {
        {"gamma", {"gamma", "gamma"}},
        {"GAMMA bold", {"gamma", "bold", "gamma", "bold"}},
        {"<b>", {"<b>"}},
        {"&", {"&"}},
        {"b", {"b", "b", "b"}},
        {"amp lt gt", {}},
        {"span style title curves", {}},
        {"\"><script>", {}},
        {"", {}},
    };
    // Every row gets a new document, as the marks of one search would still be there for the next.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.search);
        QTextDocument document;
        document.setHtml(QString::fromLatin1(kGamma));
        const QString text = document.toPlainText();
        // The returned number has to agree with the marks found in the document, so a caller can
        // rely on it as the count of hits.
        EXPECT_EQ(MarkSearchHits(document, QString::fromUtf8(row.search)), row.marked.size());
        EXPECT_EQ(MarkedTexts(document), row.marked);
        // Marking may change formats only. The text before and after must be equal, also for input
        // that looks like markup.
        EXPECT_EQ(document.toPlainText(), text);
    }
}

// A page whose text holds a bare "<" shows the same text marked as unmarked, its hits marked where it shows them.
TEST_F(ViewerTest, MarkingAPageWithABareLessThanSignLeavesItsTextAsShown) {
    // "x <y" looks like the start of a tag, so the HTML reader decides how much of the text after
    // it is shown. The test therefore doesn't state the shown text but takes it from the page
    // loaded without marks.
    Write(Page(QStringLiteral("Bare.htm")), "<html><body><p>When a < b the gamma is low; 3<5 and x <y for gamma "
                                            "too.</p><p>Then gamma.</p></body></html>");
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    ASSERT_TRUE(viewer);
    viewer->ShowSearchHighlights = true;
    viewer->LoadHelpFile(Info(QStringLiteral("Bare.htm")), false, false);
    const QString shown = viewer->HelpView()->toPlainText();
    // Goes to another page in between, so the marked load has to build the page afresh instead of
    // working on the one already shown.
    viewer->LoadHelpFile(Info(QStringLiteral("INF_Welcome.htm")), false, false);
    viewer->LoadHelpFile(Info(QStringLiteral("Bare.htm")), false, true, QStringLiteral("gamma"));
    EXPECT_EQ(viewer->HelpView()->toPlainText(), shown);
    // The expected list repeats "gamma" as often as the unmarked text holds it. The check after it
    // makes sure that this number isn't zero, when both lists would be empty and equal.
    EXPECT_EQ(MarkedTexts(*viewer->HelpView()->document()), QStringList(shown.count(QLatin1String("gamma")), "gamma"));
    EXPECT_GE(shown.count(QLatin1String("gamma")), 1);
    EXPECT_TRUE(mMessages.isEmpty());
}

// Searches first through the function alone, then through the window. A page is a hit only if it
// holds every word, and pages with more hits come first: Gamma.htm shows "gamma" twice, the
// welcome page once.
TEST_F(ViewerTest, TheSearchListsThePagesHoldingEveryWord) {
    // This page writes its special characters as decimal, hexadecimal and named references, so it
    // is found only if the references are decoded before the comparison.
    Write(Page(QStringLiteral("Research.htm")),
          "<html><head><title>Research</title></head><body><p>Our R&#38;D team: if a&#60;b then caf&eacute; is "
          "closed; the display&#x27;s menu.</p></body></html>");
    const struct {
        const char* search;
        QStringList pages; // most hits first
    } rows[] = {
        {"gamma", {"Gamma.htm", "INF_Welcome.htm"}},
        {"Gamma display", {"Gamma.htm"}},
        {"<b>", {"Gamma.htm"}},
        {"welcome help", {"INF_Welcome.htm"}},
        {"curves", {}},  // only in a title
        {"comment", {}}, // only in a comment
        {"color", {}},   // only in a style
        {"amp", {}},     // only inside a reference
        {"notes", {}},   // only in a text page
        {"gamma nothing", {}},
        {"   ", {}},
        // Found as the page shows them, whatever references the page writes them with.
        {"R&D", {"Research.htm"}},
        {"a<b", {"Research.htm"}},
        {"CAFÉ display's", {"Research.htm"}},
    };
    // The search text is read as UTF-8 because of the "É" in the last row, which must also match
    // the lower case "é" of the page.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.search);
        QStringList pages;
        for (const HelpSearchHit& hit : SearchHelpFolder(mLanguage, QString::fromUtf8(row.search)))
            pages << hit.page.fileName();
        EXPECT_EQ(pages, row.pages);
    }

    // In the window: the list names the pages by title, and a hit opens its page marked and recorded.
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    // The search list is the third panel, index 2. Return in the field must do the same as the
    // search button used further down.
    viewer->BtnSearch()->click();
    EXPECT_EQ(viewer->HelpTabs()->currentIndex(), 2);
    QTest::keyClicks(viewer->SearchField(), QStringLiteral("gamma"));
    QTest::keyClick(viewer->SearchField(), Qt::Key_Return);
    ASSERT_EQ(viewer->SearchList()->count(), 2);
    EXPECT_EQ(viewer->SearchList()->item(0)->text(), QStringLiteral("Gamma curves"));
    EXPECT_EQ(viewer->SearchList()->item(1)->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(viewer->StatusLabel()->text(), QStringLiteral("2 pages found."));
    // Selecting a row is enough to open its page; no click or double click is needed.
    viewer->SearchList()->setCurrentRow(0);
    EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
    EXPECT_TRUE(viewer->HelpView()->toHtml().contains(QLatin1String("#ffe45c")));
    EXPECT_EQ(HistoryNames(viewer), (QStringList{"INF_Welcome.htm", "Gamma.htm"}));
    // With the search list in front, this button moves to the next hit, not to the next topic of
    // the contents.
    viewer->BtnDown_Action();
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    // Nothing found is said in the list, in a row that opens nothing.
    viewer->SearchField()->setText(QStringLiteral("nothing"));
    viewer->SearchBtn()->click();
    ASSERT_EQ(viewer->SearchList()->count(), 1);
    EXPECT_EQ(viewer->SearchList()->item(0)->text(), UniHelpStrings::kUHNotFound());
    // Without flags the row can't be selected or enabled by the user. Making it the current row
    // from code, as below, must not open anything either.
    EXPECT_EQ(viewer->SearchList()->item(0)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(viewer->StatusLabel()->text(), UniHelpStrings::kUHNotFound());
    viewer->SearchList()->setCurrentRow(0);
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    // An ampersand in the field has to reach the search unchanged, and the row shows the page's
    // title and not its file name.
    viewer->SearchField()->setText(QStringLiteral("R&D"));
    viewer->SearchBtn()->click();
    ASSERT_EQ(viewer->SearchList()->count(), 1);
    EXPECT_EQ(viewer->SearchList()->item(0)->text(), QStringLiteral("Research"));
}

// One long walk through a single viewer. Each part starts from the history the part before it
// left, so a step added in the middle changes the numbers that follow.
TEST_F(ViewerTest, ContentsIndexHistoryAndTheirButtons) {
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    ASSERT_TRUE(viewer);
    // The contents as the file nests it, the shown page marked in it.
    QTreeWidget* contents = viewer->HelpList();
    ASSERT_EQ(contents->topLevelItemCount(), 3);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Start"));
    EXPECT_EQ(contents->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(contents->topLevelItem(2)->text(0), QStringLiteral("Chart"));
    // The shown page is selected in the contents although nobody clicked it. With one entry in the
    // history there is nothing to go back to, so Back and the history button are off.
    EXPECT_EQ(contents->currentItem(), Row(viewer, QStringLiteral("Welcome")));
    EXPECT_FALSE(viewer->BtnBack()->isEnabled());
    EXPECT_FALSE(viewer->BtnHistory()->isEnabled());

    // A row of the contents, Back, Next, and a link followed in a page.
    QTreeWidgetItem* gamma = Row(viewer, QStringLiteral("Gamma"));
    // A real click at the middle of the row, sent to the viewport because that is the widget in
    // which a tree receives its mouse events.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(gamma).center());
    EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
    viewer->BtnBack()->click();
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    EXPECT_TRUE(viewer->BtnNext()->isEnabled());
    viewer->BtnNext()->click();
    EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
    EXPECT_EQ(HistoryNames(viewer), (QStringList{"INF_Welcome.htm", "Gamma.htm"}));
    // Back moves to entry 0 and keeps Gamma.htm ahead. Following the link then drops that entry
    // and adds a new one, so the history has two names again, the index is 1 and Next is off.
    viewer->BtnBack()->click();
    viewer->HelpView()->FollowLink(QUrl(QStringLiteral("Gamma.htm")));
    EXPECT_EQ(HistoryNames(viewer), (QStringList{"INF_Welcome.htm", "Gamma.htm"}));
    EXPECT_EQ(viewer->HistoryIndex(), 1);
    EXPECT_FALSE(viewer->BtnNext()->isEnabled());

    // The history menu names the visited pages by title, latest first; choosing one opens it, recorded.
    std::unique_ptr<QMenu> menu(viewer->BuildHistoryMenu(viewer));
    // The star stands for a checked entry, so one comparison covers the titles, their order and
    // which one is the current page.
    QStringList titles;
    for (QAction* entry : menu->actions())
        titles << entry->text() + (entry->isChecked() ? QStringLiteral(" *") : QString());
    EXPECT_EQ(titles, (QStringList{"Gamma curves *", "Welcome"}));
    // Choosing an entry adds a visit instead of moving within the history, which makes it three
    // entries with the welcome page at both ends.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    EXPECT_EQ(viewer->History().size(), 3);

    // Home is recorded as well; the pages ahead of a page gone back to give way to it.
    viewer->BtnBack()->click();
    // Together with the click before it, this goes from entry 2 to entry 0. Home then cuts off the
    // two entries ahead and adds itself, so the same page stands twice in a row: equal neighbours
    // are not merged.
    viewer->BtnBack()->click();
    viewer->BtnHome()->click();
    EXPECT_EQ(HistoryNames(viewer), (QStringList{"INF_Welcome.htm", "INF_Welcome.htm"}));
    EXPECT_TRUE(viewer->BtnBack()->isEnabled());

    // Previous and next topic of the contents, collapse and expand with the chapter icons.
    EXPECT_EQ(contents->currentItem(), Row(viewer, QStringLiteral("Welcome")));
    // Moves through the contents in the order shown. Both moves are recorded, which brings the
    // history from two entries to four.
    viewer->BtnDown()->click();
    EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
    viewer->BtnUp()->click();
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    viewer->BtnCollapse()->click();
    // Only the first two top level rows are chapters; the third is a page and has no open or
    // closed state. Icons can't be compared directly, so their cache keys are.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(contents->topLevelItem(i)->isExpanded());
        EXPECT_EQ(contents->topLevelItem(i)->icon(0).cacheKey(), viewer->IconCategory.cacheKey());
    }
    viewer->BtnExpand()->click();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(contents->topLevelItem(i)->isExpanded());
        EXPECT_EQ(contents->topLevelItem(i)->icon(0).cacheKey(), viewer->IconCategoryOpen.cacheKey());
    }

    // The index, sorted and without rows lacking a title; choosing an entry opens its page.
    viewer->BtnIndex()->click();
    EXPECT_EQ(viewer->HelpTabs()->currentIndex(), 1);
    QStringList entries;
    for (int row = 0; row < viewer->IndexList()->count(); ++row)
        entries << viewer->IndexList()->item(row)->text();
    // The order ignores case: by character code the capital W of "Welcome" would come first.
    EXPECT_EQ(entries, (QStringList{"alpha", "gamma", "Welcome"}));
    viewer->IndexList()->setCurrentRow(2);
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    viewer->BtnUp()->click();
    EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
    // Four entries from before, one for the chosen index row and one for the step up. The same
    // button now follows the index list, where "gamma" stands above "Welcome".
    EXPECT_EQ(viewer->History().size(), 6);
    viewer->BtnContents()->click();
    EXPECT_EQ(viewer->HelpTabs()->currentIndex(), 0);
}

// The font is the first of the wanted and the alternative family that is installed, else the
// application's own. A size from 9 to 16 is used as it is; 8 and 17 are replaced by 11, not moved
// to the nearer limit.
TEST_F(ViewerTest, ListTextSizeStaysWithinNineToSixteenPoints) {
    // Takes a family that is certain to exist on the machine running the test, so no font has to
    // be shipped or assumed.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    const QString fallback = QApplication::font().family();
    const struct {
        QString font;
        QString alt;
        int size;
        QString family;
        int shown;
    } rows[] = {
        {installed, QStringLiteral("No Such Font"), 12, installed, 12},
        {QStringLiteral("No Such Font"), installed, 9, installed, 9},
        {QStringLiteral("No Such Font"), QStringLiteral("Nor This"), 16, fallback, 16},
        {installed, installed, 8, installed, 11},
        {installed, installed, 17, installed, 11},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.font.toStdString() + " " + std::to_string(row.size));
        // The font settings belong to the engine and take effect in the viewer started next, so
        // they are set before Run.
        mEngine->FontName = row.font;
        mEngine->AltFont = row.alt;
        mEngine->FontSize = row.size;
        UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
        // The three lists, both fields and the status line must agree. The page view isn't among
        // them, as its text size is its own.
        for (QWidget* w :
             std::initializer_list<QWidget*>{viewer->HelpList(), viewer->IndexList(), viewer->SearchList(),
                                             viewer->IndexField(), viewer->SearchField(), viewer->StatusLabel()}) {
            EXPECT_EQ(w->font().family(), row.family) << w->objectName().toStdString();
            EXPECT_EQ(w->font().pointSize(), row.shown) << w->objectName().toStdString();
        }
    }
    UniHelpViewer* viewer = UniHelpViewer::Open();
    const int pageSize = viewer->HelpView()->font().pointSize();
    // The last row left the size at 11, so four steps down would pass 9 and ten steps up from
    // there would pass 16. The buttons stop at the limits, and the page's font stays as it was.
    for (int i = 0; i < 4; ++i)
        viewer->BtnSmaller()->click();
    EXPECT_EQ(viewer->ListTextSize(), 9);
    EXPECT_EQ(viewer->HelpList()->font().pointSize(), 9);
    for (int i = 0; i < 10; ++i)
        viewer->BtnLarger()->click();
    EXPECT_EQ(viewer->IndexList()->font().pointSize(), 16);
    EXPECT_EQ(viewer->HelpView()->font().pointSize(), pageSize);
}

// Checks exact places, so a change to the layout constants shows up here.
TEST_F(ViewerTest, TheControlsFollowTheWindowAndTheSplitter) {
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    EXPECT_TRUE(viewer->BtnPrint()->isVisible());
    EXPECT_TRUE(viewer->BtnPrint()->isEnabled());
    EXPECT_EQ(viewer->minimumSize(), QSize(400, 200));
    viewer->resize(900, 600);
    // At 900 by 600 the page starts at the border at x = 240 and takes the remaining 660. The 30
    // pixels below it hold the status line, which also keeps clear of the window's right edge.
    EXPECT_EQ(viewer->HelpView()->geometry(), QRect(240, 0, 660, 570));
    EXPECT_EQ(viewer->StatusLabel()->geometry(), QRect(243, 575, 642, 20));
    EXPECT_EQ(viewer->HelpTabs()->geometry(), QRect(-1, 44, 232, 531));
    EXPECT_EQ(viewer->BtnUp()->geometry(), QRect(10, 576, 16, 18));
    EXPECT_EQ(viewer->BtnContents()->geometry(), QRect(0, 4, 37, 32));
    // Dragging the grip moves the border between the lists and the page; it stops short of either edge.
    QWidget* grip = viewer->VertGrabber();
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(1, 10));
    // The move is built by hand because it has to carry the pressed left button in its buttons
    // argument; without that it would be a plain hover and not a drag. From x = 1 to x = 51 the
    // border moves by 50, from 240 to 290.
    QMouseEvent move(QEvent::MouseMove, QPointF(51, 10), grip->mapToGlobal(QPointF(51, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(51, 10));
    EXPECT_EQ(viewer->HelpView()->geometry(), QRect(290, 0, 610, 570));
    EXPECT_EQ(viewer->HelpList()->width(), 281);
    // The border keeps its place when the window shrinks to its minimum, so the page is left with
    // 400 - 290 = 110 pixels of width and 200 - 30 = 170 of height.
    viewer->resize(400, 200);
    EXPECT_EQ(viewer->HelpView()->geometry(), QRect(290, 0, 110, 170));
    // Runs only when a folder for pictures is named, and after the last check, so the changed size
    // and panels affect nothing.
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty()) {
        viewer->resize(760, 480);
        viewer->ShowPanel(0);
        viewer->BtnExpand_Action();
        viewer->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/help-viewer-contents.png"));
        viewer->ShowPanel(2);
        viewer->SearchField()->setText(QStringLiteral("gamma"));
        viewer->RunSearch();
        viewer->SearchList()->setCurrentRow(0);
        viewer->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/help-viewer-search.png"));
        viewer->ShowPanel(1);
        viewer->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/help-viewer-index.png"));
    }
}

TEST_F(ViewerTest, PrintingWritesTheShownPage) {
    const QString pdf = mDir.filePath(QStringLiteral("page.pdf"));
    int asked = 0;
    bool answer = false;
    // Stands in for the print dialog. It sends the output to a PDF file in both runs, and its
    // return value says whether the user accepted, so the same hook serves the cancelled and the
    // real print.
    UniHelpViewer::SetPrintDialogHook([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return answer;
    });
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    viewer->BtnPrint()->click();
    EXPECT_EQ(asked, 1);
    // The printer is already set up with the file name at this point, so the missing file shows
    // that the refusal itself stopped the printing.
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "printed although the dialog was cancelled";
    answer = true;
    viewer->BtnPrint()->click();
    // No text means that the reading tool is not there, which skips the last check instead of
    // failing it. The cancelled case has been tested by then.
    const std::optional<QString> text = testsupport::PdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains(QLatin1String("Welcome to the help."))) << text->toStdString();
}

// The contents and the index are broken in the same way in each row. The viewer must open all the
// same, with empty lists and a note in the status line, and without an alert.
TEST_F(ViewerTest, BrokenContentsOrIndexFilesGiveEmptyListsAndPagesStillShow) {
    QByteArray deep;
    for (int i = 0; i < 40; ++i)
        deep += "<chapter title=\"c\">";
    // The rows with an empty reason only ask for the general message, since every text contains an
    // empty string. The last row is well formed XML with the wrong root element and must say what
    // was not found.
    const struct {
        const char* what;
        QByteArray text; // empty: no file
        const char* reason;
    } rows[] = {
        {"missing", {}, ""},
        {"malformed", "<toc><page title=\"a\" file=\"INF_Welcome.htm\">", ""},
        {"with a DTD", "<!DOCTYPE toc [<!ENTITY big \"xxxxxxxx\">]><toc><page title=\"&big;\"/></toc>", ""},
        {"too deep", "<toc>" + deep + "</toc>", ""},
        {"too large", "<toc>" + QByteArray(kHelpListFileCap, ' ') + "</toc>", ""},
        {"of another kind", "<html><body/></html>", "no <"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both files are rewritten for every row, so nothing carries over. An empty text removes
        // them, which is the case of a folder without lists.
        for (const char* file : {"uhtoc.xml", "uhindex.xml"})
            if (row.text.isEmpty())
                QFile::remove(Page(QString::fromLatin1(file)));
            else
                Write(Page(QString::fromLatin1(file)), row.text);
        UniHelpViewer* viewer = Run(QStringLiteral("Gamma.htm"));
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->HelpList()->topLevelItemCount(), 0);
        EXPECT_EQ(viewer->IndexList()->count(), 0);
        // The two messages end with a reason filled in at run time. With an empty reason each one
        // shrinks to its fixed beginning, which can be looked for whatever the reason is.
        const QString status = viewer->StatusLabel()->text();
        EXPECT_TRUE(status.startsWith(UniHelpStrings::kUHNoContents().arg(QString()))) << status.toStdString();
        EXPECT_TRUE(status.contains(UniHelpStrings::kUHNoIndex().arg(QString()))) << status.toStdString();
        EXPECT_TRUE(status.contains(QLatin1String(row.reason)));
        EXPECT_EQ(Shown(viewer), QStringLiteral("Gamma.htm"));
        viewer->BtnHome()->click();
        EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
        EXPECT_TRUE(mMessages.isEmpty());
    }
}

// A start that fails must not cost the user the viewer that is already open, nor its page or
// frame.
TEST_F(ViewerTest, AHelpStartThatFailsKeepsTheViewerThatWasOpen) {
    UniHelpViewer* open = Run(QStringLiteral("Gamma.htm"));
    ASSERT_TRUE(open);
    open->setGeometry(100, 120, 640, 420);
    // A second engine whose support folder does not exist, so its start fails while the fixture's
    // engine stays usable for the last step.
    UniHelpEngine broken({QDir(mDir.filePath(QStringLiteral("NoSupport"))), QStringLiteral("ENU"),
                          QStringLiteral("Tamsin 1.0"), QRect(10, 50, 700, 500)});
    broken.Run(Info(QStringLiteral("INF_Welcome.htm")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(UniHelpViewer::Open(), open);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(Shown(open), QStringLiteral("Gamma.htm"));
    int viewers = 0;
    // Hidden windows are counted too, unlike a check for visible ones, because a viewer that was
    // built and never shown would otherwise go unnoticed.
    for (QWidget* window : QApplication::topLevelWidgets())
        viewers += qobject_cast<UniHelpViewer*>(window) ? 1 : 0;
    EXPECT_EQ(viewers, 1) << "the viewer that failed to start is left behind";
    // The next start that works replaces it, at its frame.
    UniHelpViewer* next = Run(QStringLiteral("INF_Welcome.htm"));
    EXPECT_NE(next, open);
    EXPECT_EQ(next->geometry(), QRect(100, 120, 640, 420));
}

// A code is used only if it is exactly three ASCII letters, with its case kept; everything else
// gives ENU. "ÉNU" has three letters, but one is not ASCII, and " EN" and "E.U" have the right
// length but the wrong characters.
TEST_F(ViewerTest, OnlyAPlainThreeLetterCodeNamesALanguageFolder) {
    const struct {
        const char* code;
        const char* folder;
    } rows[] = {
        {"ENU", "ENU"}, {"JPN", "JPN"},  {"deu", "deu"}, {"", "ENU"},           {"..", "ENU"},  {"../", "ENU"},
        {"EN", "ENU"},  {"ENUS", "ENU"}, {"E/U", "ENU"}, {"\xc3\x89NU", "ENU"}, {" EN", "ENU"}, {"E.U", "ENU"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utils::HelpLanguageFolder(QString::fromUtf8(row.code)), QString::fromLatin1(row.folder)) << row.code;

    // A code from a translation file cannot lead the lookups out of the language folders.
    const std::optional<QDir> help = QDir(mDir.filePath(QStringLiteral("Support/Help Files")));
    // Both files lie where the code ".." would lead from the help folder, so a lookup that used
    // the code as given would find them and not report a missing page.
    Write(mDir.filePath(QStringLiteral("Support/outside.htm")), "outside");
    Write(mDir.filePath(QStringLiteral("Support/Interactive/Page.htm")), "outside");
    // DisplayHelpFile works with the global engine and not the fixture's, so the test installs one
    // and removes it at the end. The viewer is closed before the engine is reset.
    UniHelpGlobals::UniHelp = std::make_unique<UniHelpEngine>(
        UniHelpEngine::AppValues{QDir(mDir.filePath(QStringLiteral("Support"))), QStringLiteral(".."),
                                 QStringLiteral("Tamsin 1.0"), QRect(10, 50, 700, 500)});
    EXPECT_EQ(UniHelpGlobals::UniHelp->HelpFolder->absolutePath(), mLanguage.absolutePath());
    Utils::DisplayHelpFile(help, QStringLiteral(".."), QStringLiteral("outside.htm"));
    // The alert names ENU and not "..", which shows that the code was replaced before the path was
    // built.
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("Couldn't locate Help file named ENU/outside.htm.")});
    EXPECT_FALSE(UniHelpViewer::Open());
    const std::optional<QFileInfo> page =
        Utils::GetWizardPageHelpFile(help, QStringLiteral(".."), QStringLiteral("Page.htm"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->absoluteFilePath(), mLanguage.filePath(QStringLiteral("Interactive/Page.htm")));
    // The same kind of code with a page that does exist in ENU: the replaced code still opens it,
    // so a bad code costs only the language.
    Utils::DisplayHelpFile(help, QStringLiteral("../x"), QStringLiteral("Gamma.htm"));
    ASSERT_TRUE(UniHelpViewer::Open());
    EXPECT_EQ(Shown(UniHelpViewer::Open()), QStringLiteral("Gamma.htm"));
    UniHelpViewer::CloseOpen();
    UniHelpGlobals::UniHelp.reset();
}

// Links out go to the desktop's browser, which the test stands in for by URL handlers, and only as web addresses
// with a host; the history does not change.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // The URL handler calls this slot by its name as a string, through the meta-object. Renaming
    // it would still compile and the links would just no longer arrive.
    void Open(const QUrl& url) { opened << url.toString(); }
};

TEST_F(ViewerTest, WebLinksOpenInTheDesktopsBrowserOnly) {
    UrlRecorder recorder;
    const QStringList schemes = {"http", "https", "ftp", "mailto", "file", "javascript"};
    // Every scheme used below gets the handler, also those that must be refused. If one of them
    // were handed to the desktop, it would land in the recorder and not start a program.
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
    // An empty opener makes the view use its own way out, the desktop's browser, which is the part
    // under test. The one installed before is put back at the end.
    const HelpPageView::ExternalOpener previous = HelpPageView::SetExternalOpener({});
    UniHelpViewer* viewer = Run(QStringLiteral("INF_Welcome.htm"));
    for (const char* link :
         {"https://help.example/a", "http://help.example/b", "https:///nohost", "ftp://help.example/c",
          "mailto:someone@example.org", "file:///etc/passwd", "javascript:alert(1)"})
        viewer->HelpView()->FollowLink(QUrl(QString::fromLatin1(link)));
    // The recorder is a local object, so its handlers are removed for all schemes before it goes.
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    HelpPageView::SetExternalOpener(previous);
    EXPECT_EQ(recorder.opened, (QStringList{"https://help.example/a", "http://help.example/b"}));
    EXPECT_EQ(Shown(viewer), QStringLiteral("INF_Welcome.htm"));
    // None of the seven links may leave a trace in the history, neither the two that were opened
    // nor the five that were refused.
    EXPECT_EQ(viewer->History().size(), 1);
}

// The hint window is a tool window that can be closed and minimised but not maximised, with an
// editable log inside it.
TEST(HelpHintWindow, AFloatingWindowWhoseLogFollowsItsSize) {
    HelpHintWindow window(QStringLiteral("Help"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.size(), QSize(800, 200));
    EXPECT_EQ(window.minimumSize(), QSize(1, 1));
    EXPECT_EQ(window.maximumSize(), QSize(32000, 32000));
    ASSERT_TRUE(window.Log());
    EXPECT_EQ(window.Log()->objectName(), QStringLiteral("Log"));
    EXPECT_FALSE(window.Log()->isReadOnly());
    EXPECT_TRUE(window.Log()->toPlainText().isEmpty());
    EXPECT_EQ(window.Log()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    window.show();
    // The new height is far below the initial 200 and is possible because the minimum size is 1 by
    // 1. The log must fill the window exactly, with no margin, after growing in one direction and
    // shrinking in the other.
    window.resize(1024, 50);
    EXPECT_EQ(window.Log()->geometry(), QRect(0, 0, 1024, 50));
}

} // namespace

#include "Viewer_test.moc"
