/*
 * Exercises the document model and the formatted-text control from the outside: documents are
 * filled through AddText and Picture, and the results are read back as page counts, values
 * captured by callbacks, widget state, grabbed pixels or the contents of a printed PDF. Lengths in
 * the document are inches and drawing units are 1/72 inch, so most expected numbers are inches
 * times 72. A change to a document takes effect at the next composition, which a test forces with
 * update() or pageCount(). The printing tests end the painter before they open the PDF, and use
 * the external pdftotext tool to find words and their places.
 */
#include "platform/richtext/FormattedText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN compares false with everything, so a plain "less than 0" check lets it through. That is why
// it stands beside infinity and -1 among the values to be refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a one-colour picture whose stored resolution sets its size in inches. QImage keeps whole
// dots per metre, so 144 per inch becomes 5669 (144 / 0.0254 = 5669.29), which converts back to
// 143.99; a test below nevertheless expects exactly 144 from FTPicture.
QImage Picture(int width, int height, int ppi = 72) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    image.setDotsPerMeterX(qRound(ppi / 0.0254));
    image.setDotsPerMeterY(qRound(ppi / 0.0254));
    return image;
}

// Appends one paragraph holding a single run. The run is completed before it is moved into the
// paragraph, since the local pointer is empty after addObject.
void AddText(FTDocument& doc, const QString& text, double size = 12, double before = 0) {
    FTParagraph* paragraph = doc.addNewParagraph();
    paragraph->setBeforeSpace(before);
    auto run = std::make_unique<FTStyleRun>();
    run->changeSize(size);
    run->setText(text);
    paragraph->addObject(std::move(run));
}

// Counts page objects by searching the file's bytes for "/Type /Page". The [^s] at the end leaves
// out the "/Type /Pages" nodes, which group pages and would raise the count. A file that cannot be
// opened gives -1, a number no caller expects.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary streams between the page objects
    // cannot make the conversion fail or swallow neighbouring text.
    const QString bytes = QString::fromLatin1(file.readAll());
    return int(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

TEST(FTDocumentTest, StartsAsLetterPagesWithInchMarginsAndRefusesBadLengths) {
    FTDocument doc;
    EXPECT_DOUBLE_EQ(doc.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(doc.getPageHeight(), 11.0);
    EXPECT_DOUBLE_EQ(doc.getTopMargin(), 0.8);
    // The printable area is the page less both margins: 11 - 2 x 0.8 = 9.4 inches high and 8.5 - 2
    // x 0.8 = 6.9 inches wide. Later page counts rest on these two numbers.
    EXPECT_DOUBLE_EQ(doc.printableHeight(), 9.4);
    EXPECT_DOUBLE_EQ(doc.printableWidth(), 6.9);

    for (double bad : {kNaN, kInf, -1.0}) {
        doc.setTopMargin(bad);
        doc.setPageSize(bad, 5);
        doc.setMargins(bad, 0, 0, 0);
        FTParagraph* paragraph = doc.addNewParagraph();
        paragraph->setBeforeSpace(bad);
        paragraph->setLeftMargin(bad);
        EXPECT_DOUBLE_EQ(paragraph->getBeforeSpace(), 0.0) << bad;
        EXPECT_DOUBLE_EQ(paragraph->getLeftMargin(), 0.0) << bad;
    }
    // A page width of 0 is refused like a negative one, while a margin may well be 0: the
    // thin-stroke test below sets all four margins to 0.
    doc.setPageSize(0, 11);
    EXPECT_DOUBLE_EQ(doc.getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(doc.getTopMargin(), 0.8);
    doc.setTopMargin(12); // margins beyond the page leave no printable height, never a negative one
    EXPECT_DOUBLE_EQ(doc.printableHeight(), 0.0);
    // The two indexes just outside the range, -1 and the count itself, give null, so a caller can
    // test the pointer instead of the index.
    EXPECT_EQ(doc.getParagraph(-1), nullptr);
    EXPECT_EQ(doc.getParagraph(doc.getParagraphCount()), nullptr);
}

TEST(FTDocumentTest, RunsPicturesAndTheirSizes) {
    FTDocument doc;
    FTParagraph* paragraph = doc.addNewParagraph();
    auto run = std::make_unique<FTStyleRun>();
    // The second argument limits how many characters are taken: 5 of "Gamut chart" leaves "Gamut",
    // as plainText shows below.
    run->setText(QStringLiteral("Gamut chart"), 5);
    run->changeSize(kNaN);
    EXPECT_DOUBLE_EQ(run->size(), 0.0); // the control's default size
    paragraph->addObject(std::move(run));
    EXPECT_EQ(doc.plainText(), QStringLiteral("Gamut"));
    EXPECT_EQ(paragraph->addObject(std::unique_ptr<FTPicture>()), nullptr);

    // 144 ppi: 1440 x 2880 pixels is 10 x 20 inches; fitting into 6.9 - 1 by 9.4 inches keeps the aspect.
    paragraph->setLeftMargin(1.0);
    // addObject takes ownership and returns a plain pointer of the type passed in, so the picture
    // can still be examined here as long as its paragraph lives.
    FTPicture* picture = paragraph->addObject(std::make_unique<FTPicture>(Picture(1440, 2880, 144)));
    EXPECT_DOUBLE_EQ(picture->verticalResolution(), 144.0);
    EXPECT_DOUBLE_EQ(picture->height(), 20.0);
    // The width allows a factor of 5.9 / 10 = 0.59 and the height one of 9.4 / 20 = 0.47. The
    // smaller factor is used for both sides, which gives 4.7 x 9.4 inches.
    paragraph->checkPictureSizes();
    EXPECT_DOUBLE_EQ(picture->height(), 9.4);
    EXPECT_DOUBLE_EQ(picture->width(), 4.7);
    EXPECT_EQ(picture->picture().height(), 2880); // the pixels stay

    QImage bare(10, 10, QImage::Format_RGB32);
    bare.setDotsPerMeterY(0);
    EXPECT_DOUBLE_EQ(FTPicture(bare).verticalResolution(), 72.0);
}

TEST(FormattedTextTest, PagesFollowTheContentAndPageBreaks) {
    FormattedText ft;
    EXPECT_EQ(ft.pageCount(), 1); // an empty document is one empty page
    AddText(ft.getDoc(), QStringLiteral("First"));
    EXPECT_EQ(ft.pageCount(), 1);
    FTParagraph* broken = ft.getDoc().addNewParagraph();
    broken->setPageBreak(true);
    // A paragraph with a page break starts a new page even when it has no content of its own.
    EXPECT_EQ(ft.pageCount(), 2);

    // A 676-row picture at 72 ppi fills one printable height (9.4 in holds 676.8 rows); two of them need two pages.
    FormattedText pictures;
    for (int i = 0; i < 2; ++i)
        pictures.getDoc().addNewParagraph()->addObject(std::make_unique<FTPicture>(Picture(400, 676)));
    EXPECT_EQ(pictures.pageCount(), 2);

    // Text flows over pages: 200 lines of 12-point type need several 9.4-inch pages.
    FormattedText text;
    // Only a lower bound is checked because line height depends on the installed font. At 12 units
    // a line, 200 lines take 2400 units against 676.8 on a page, which is already more than three
    // pages.
    for (int i = 0; i < 200; ++i)
        AddText(text.getDoc(), QStringLiteral("Line %1").arg(i));
    EXPECT_GE(text.pageCount(), 3);
    text.setText(QString());
    EXPECT_EQ(text.getDoc().getParagraphCount(), 0);
    EXPECT_EQ(text.pageCount(), 1);
}

TEST(FormattedTextTest, PrintsEveryPageToPdfWithTheCallbackOnTop) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    FormattedText ft;
    AddText(ft.getDoc(), QStringLiteral("Gamut"), 14);
    // At 72 per inch this picture is 600 units high. With the 14-point heading above it, it still
    // fits the 676.8 units of the first page, so the page count comes from the two breaks alone.
    ft.getDoc().addNewParagraph()->addObject(std::make_unique<FTPicture>(Picture(300, 600)));
    ft.getDoc().addNewParagraph()->setPageBreak(true);
    AddText(ft.getDoc(), QStringLiteral("Tone Response"), 14);
    ft.getDoc().addNewParagraph()->setPageBreak(true);
    AddText(ft.getDoc(), QStringLiteral("Monitor Rating"), 14);
    ASSERT_EQ(ft.pageCount(), 3);

    std::vector<int> pages;
    std::vector<double> scales;
    ft.PostPageDraw = [&](FormattedText&, QPainter& g, const FTPage& page, bool printing, double scale) {
        EXPECT_TRUE(printing);
        // While printing, the page's size is in printer dots. At 1200 dots per inch, for example,
        // the scale is 1200 / 72 = 16.67 and the width 8.5 x 1200 = 10200.
        EXPECT_DOUBLE_EQ(page.width(), 8.5 * 72 * scale);
        EXPECT_DOUBLE_EQ(page.height(), 11 * 72 * scale);
        pages.push_back(page.getAbsolutePage());
        scales.push_back(scale);
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(int(12 * scale));
        g.setFont(font);
        g.drawText(QPointF(10 * scale, 20 * scale), QStringLiteral("p. %1").arg(page.getAbsolutePage() + 1));
    };

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    {
        // The painter lives in a block of its own because its destructor ends the print job.
        // Without that the PDF would not be complete when its pages are counted below.
        QPainter painter(&printer);
        EXPECT_EQ(ft.print(painter, printer), 3);
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2}));
    ASSERT_FALSE(scales.empty());
    EXPECT_NEAR(scales[0], printer.resolution() / 72.0, 1e-9);
    EXPECT_EQ(PdfPageCount(path), 3);

    // The tool is optional here: the page numbers, the scale and the page count above are checked
    // without it, and only the checks of the printed words are left out.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess process;
        process.start(pdftotext, {path, QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(20000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        for (const char* expected : {"Gamut", "Tone Response", "Monitor Rating", "p. 1", "p. 3"})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();

        // The pages lie on the paper from its corner although the printer keeps margins: the callback's text
        // drawn at 10 points from the left edge stands there, and the first text line inside the 0.8-inch margin.
        QProcess boxes;
        // With -bbox the tool writes one box per word, measured in points. Only page 1 is asked
        // for, because "p." stands on all three pages.
        boxes.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
        ASSERT_TRUE(boxes.waitForFinished(20000));
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        // Returns the left edge of a word's box. A word that is not found gives -1, which lies far
        // outside the tolerance of both checks below, so a missing word fails like a misplaced
        // one.
        auto xMin = [&](const QString& word) {
            const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>") + word + QStringLiteral("<"));
            const auto match = re.match(html);
            return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
        };
        EXPECT_NEAR(xMin(QStringLiteral("p.")), 10.0, 1.5) << html.toStdString();
        // The 0.8-inch margin is 0.8 x 72 = 57.6 points. The tolerance covers the small gap
        // between a glyph's origin and its box.
        EXPECT_NEAR(xMin(QStringLiteral("Gamut")), 57.6, 1.5) << html.toStdString();
    }

    // A range: the second page alone.
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    printer.setOutputFileName(second);
    // The callback is still set and appends to the same vector, so the page numbers of the first
    // print have to go before the second.
    pages.clear();
    {
        QPainter painter(&printer);
        EXPECT_EQ(ft.print(painter, printer, 1, 1), 1);
    }
    // A page printed alone keeps its number in the document: the callback sees 1, not 0.
    EXPECT_EQ(pages, (std::vector<int>{1}));
    EXPECT_EQ(PdfPageCount(second), 1);
}

// A picture with its drawing prints the drawing: its words are text in the PDF, at the picture's place and size;
// each piece of a picture cut in two prints its own part of the drawing only.
TEST(FormattedTextTest, PrintsAPicturesDrawingInPlaceOfItsImage) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drawn.pdf"));
    // 300 x 1200 pixels at 144 per inch: 2.08 x 8.33 inches; the words near its top and its bottom, each drawn
    // where the clip that gives the part holds it.
    std::vector<QRect> parts;
    // One drawing serves both pictures. It works in the pixel coordinates of the whole 300 x 1200
    // drawing, and the clip it finds on the painter tells which part is wanted; each call records
    // that part for the check below.
    const auto drawing = std::make_shared<const FTPicture::Drawing>([&parts](QPainter& painter) {
        parts.push_back(painter.clipBoundingRect().toAlignedRect());
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(20);
        painter.setFont(font);
        // A word is drawn only when its starting point lies inside the clip: (10, 40) belongs to
        // rows 0 to 599 and (10, 1180) to rows 600 to 1199. A word drawn outside the clip would be
        // invisible on paper, yet pdftotext could still find it in the file.
        for (const auto& [at, word] :
             {std::pair{QPointF(10, 40), "Uppermost"}, std::pair{QPointF(10, 1180), "Lowermost"}})
            if (painter.clipBoundingRect().contains(at))
                painter.drawText(at, QLatin1String(word));
    });
    FormattedText ft;
    const struct { int top, height; } pieces[] = {{0, 600}, {600, 600}};
    for (const auto& piece : pieces) {
        FTParagraph* paragraph = ft.getDoc().addNewParagraph();
        // Only the lower piece breaks the page. Each piece is 600 / 144 = 4.17 inches high, so
        // without the break both would fit the 9.4 inches of one page.
        paragraph->setPageBreak(piece.top > 0);
        FTPicture* picture = paragraph->addObject(std::make_unique<FTPicture>(Picture(300, piece.height, 144)));
        picture->setDrawing(drawing, QRect(0, piece.top, 300, piece.height));
    }
    ASSERT_EQ(ft.pageCount(), 2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        QPainter painter(&printer);
        EXPECT_EQ(ft.print(painter, printer), 2);
    }
    // Equality of the whole vector shows that the drawing ran once per piece, in page order.
    // toAlignedRect rounds outwards, so a clip reaching even a fraction of a pixel beyond its part
    // would show as a larger rectangle.
    EXPECT_EQ(parts, (std::vector<QRect>{QRect(0, 0, 300, 600), QRect(0, 600, 300, 600)}));
    // Extracts one page, counted from 1, with its word boxes. EXPECT is used because ASSERT
    // returns without a value and so does not compile in a lambda that returns a string.
    const auto page = [&](int n) {
        QProcess process;
        process.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(n),
                                  QStringLiteral("-l"), QString::number(n), path, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(20000));
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString first = page(1), second = page(2);
    EXPECT_TRUE(first.contains(QLatin1String(">Uppermost<")) && !first.contains(QLatin1String("Lowermost")))
        << first.toStdString();
    EXPECT_TRUE(second.contains(QLatin1String(">Lowermost<")) && !second.contains(QLatin1String("Uppermost")))
        << second.toStdString();
    // At the picture's scale: 20 pixels at 144 per inch are 10 points, starting 5 points into the 0.8-inch margin.
    const QRegularExpression box(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                                "yMax=\"([0-9.]+)\">Uppermost<"));
    const auto match = box.match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();
    // The word starts 10 pixels into the picture, and 10 / 144 inch is 5 points, so its box begins
    // at about 62.6 points.
    EXPECT_NEAR(match.captured(1).toDouble(), 57.6 + 5, 1.5);
    // The box is as high as the font's line, taken as about 1.2 times its 10 points. The wide
    // tolerance allows for different fonts, but still tells 12 from the 24 points that unscaled
    // 20-pixel type would give.
    EXPECT_NEAR(match.captured(3).toDouble() - match.captured(2).toDouble(), 10 * 1.2, 4);
}

TEST(FormattedTextTest, NormalViewIsReadOnlySelectableAndCopies) {
    FormattedText page;
    page.setMode(FormattedText::NormalView);
    page.setReadOnly(true);
    page.resize(400, 300);
    AddText(page.getDoc(), QStringLiteral("Color Accuracy"), 16, 0.2);
    AddText(page.getDoc(), QStringLiteral("Test was not performed."), 16, 0.2);
    page.update(true, true, 0);
    EXPECT_EQ(page.normalView()->toPlainText(), QStringLiteral("Color Accuracy\nTest was not performed."));
    EXPECT_TRUE(page.normalView()->isReadOnly());

    // Copy follows the selection: it is off while nothing is selected and on after selectAll.
    EXPECT_FALSE(page.isEditItemEnabled(FormattedText::EditItem::Copy));
    page.selectAll();
    EXPECT_EQ(page.selectedText(), QStringLiteral("Color Accuracy\nTest was not performed."));
    EXPECT_TRUE(page.isEditItemEnabled(FormattedText::EditItem::Copy));
    // The items that would change the text stay disabled, and each is invoked all the same. The
    // text comparison after the loop shows that invoking them changes nothing.
    for (auto item : {FormattedText::EditItem::Clear, FormattedText::EditItem::Cut, FormattedText::EditItem::Paste,
                      FormattedText::EditItem::Undo, FormattedText::EditItem::Redo}) {
        EXPECT_FALSE(page.isEditItemEnabled(item));
        page.edit(item);
    }
    EXPECT_EQ(page.plainText(), QStringLiteral("Color Accuracy\nTest was not performed."));
    // The clipboard is shared by the whole process, so it is emptied first; otherwise text left
    // there earlier could pass for a copy.
    QApplication::clipboard()->clear();
    page.EditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Color Accuracy\nTest was not performed."));

    // A change of the document reaches the view by itself on the next turn of the event loop.
    AddText(page.getDoc(), QStringLiteral("More"));
    QTRY_VERIFY(page.normalView()->toPlainText().endsWith(QStringLiteral("More")));
}

// A paragraph longer than the view wraps at the view's width, also after the document has changed and the view was
// composed again without a resize.
TEST(FormattedTextTest, NormalViewWrapsLongParagraphsAfterEveryComposition) {
    FormattedText page;
    page.setMode(FormattedText::NormalView);
    page.resize(300, 200);
    page.show();
    AddText(page.getDoc(), QStringLiteral("Short"), 12);
    page.update(true, true, 0);
    QCoreApplication::processEvents();
    // The sentence has 30 characters, so eight of them make a paragraph of 240 characters, far
    // wider than the 300-pixel control.
    const QString words = QStringLiteral("a long sentence of many words ").repeated(8);
    AddText(page.getDoc(), words, 12);
    page.update(true, true, 0);
    const QTextDocument* shown = page.normalView()->document();
    // A QTextDocument without a set width reports -1 and does not wrap, so a positive width is the
    // first sign that the view's width was applied again.
    EXPECT_GT(shown->textWidth(), 0);
    // One extra pixel allows for an ideal width that is a fraction above the viewport's whole
    // number.
    EXPECT_LE(shown->idealWidth(), page.normalView()->viewport()->width() + 1);
    EXPECT_GT(shown->lastBlock().layout()->lineCount(), 2);
}

TEST(FormattedTextTest, ScaleAndDisplayScale) {
    struct Case {
        FormattedText::Mode mode;
        double scale;
        double expectScale;
        double expectDisplay;
    };
    const Case cases[] = {
        {FormattedText::NormalView, 1.25, 1.25, 1.25}, {FormattedText::NormalView, 0.75, 0.75, 1.0},
        {FormattedText::NormalView, 0.0, 1.0, 1.0},    {FormattedText::NormalView, -2, 1.0, 1.0},
        {FormattedText::NormalView, kNaN, 1.0, 1.0},   {FormattedText::NormalView, kInf, 1.0, 1.0},
        {FormattedText::PageView, 2.0, 2.0, 2.0},      {FormattedText::EditView, 2.0, 1.0, 1.0},
        {FormattedText::SingleView, 2.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        FormattedText page;
        // The mode comes first because setScale depends on it: in edit and single view the call is
        // ignored and both scales stay at 1.0.
        page.setMode(c.mode);
        page.setScale(c.scale, true);
        EXPECT_DOUBLE_EQ(page.getScale(), c.expectScale) << c.scale;
        EXPECT_DOUBLE_EQ(page.getDisplayScale(), c.expectDisplay) << c.scale;
    }

    // The scale enlarges the normal view's text: the document grows taller.
    FormattedText page;
    page.setMode(FormattedText::NormalView);
    page.resize(300, 200);
    AddText(page.getDoc(), QStringLiteral("Gamma"), 16);
    page.update(true, true, 0);
    const double before = page.normalView()->document()->size().height();
    page.setScale(2.0, true);
    // The factor is 1.8 and not 2 because line heights are rounded to whole pixels and need not
    // double exactly.
    EXPECT_GT(page.normalView()->document()->size().height(), 1.8 * before);
}

// The normal view draws a picture one picture pixel to a device pixel at its own size, and resamples it smoothly
// at any other size: of ten one-pixel lines (a minus sign, a decimal point, each five rows apart so that a
// nearest-pixel reduction meets every phase), none is lost when the picture is shown smaller or zoomed.
TEST(FormattedTextTest, NormalViewLosesNoThinStrokeOfAPicture) {
    QImage lines(120, 60, QImage::Format_RGB32);
    lines.fill(Qt::white);
    // The black lines lie on rows 2, 7, 12 and so on up to 47, from column 10 to 109, with white
    // around them.
    for (int k = 0; k < 10; ++k)
        for (int x = 10; x < 110; ++x)
            lines.setPixel(x, 2 + 5 * k, qRgb(0, 0, 0));
    lines.setDotsPerMeterX(qRound(72 / 0.0254));
    lines.setDotsPerMeterY(qRound(72 / 0.0254));
    const struct {
        const char* what;
        double shown; // the picture's shown size over its own
        double scale; // the page's zoom
    } cases[] = {{"own size", 1.0, 1.0},
                 {"shown smaller", 0.89, 1.0},
                 {"zoomed out", 1.0, 0.75},
                 {"zoomed in", 1.0, 1.25},
                 {"shown smaller and zoomed in", 0.5, 1.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormattedText page;
        page.setMode(FormattedText::NormalView);
        // Without margins the picture's corner is the control's corner, so picture pixels turn
        // into grabbed pixels by the factor alone.
        page.getDoc().setMargins(0, 0, 0, 0);
        page.resize(400, 300);
        FTPicture* picture = page.getDoc().addNewParagraph()->addObject(std::make_unique<FTPicture>(lines));
        picture->setSize(picture->width() * c.shown, picture->height() * c.shown);
        // The scale is only stored here; the update call after show() composes once with both the
        // changed size and the zoom in place.
        page.setScale(c.scale, false);
        page.show();
        page.update(true, true, 0);
        const QImage drawn = page.grab().toImage();
        // The size on screen is the product of both factors: 0.5 shown at a zoom of 1.25 gives
        // 0.625. At exactly 1 the grabbed pixels must equal the source.
        const double f = c.shown * c.scale;
        if (f == 1.0) {
            EXPECT_EQ(drawn.copy(0, 0, lines.width(), lines.height()).convertToFormat(QImage::Format_RGB32), lines);
        }
        for (int k = 0; k < 10; ++k) {
            // The line's rows at the drawn size, in the picture's middle column.
            const int top = int(std::floor((2 + 5 * k) * f)), bottom = int(std::ceil((3 + 5 * k) * f));
            int darkest = 255;
            for (int y = top; y <= bottom; ++y)
                darkest = std::min(darkest, qGray(drawn.pixel(int(60 * f), y)));
            // A lost line would leave white, 255, in every row searched. A value below 170 means
            // that at least a third of the line's black reached a single row.
            EXPECT_LT(darkest, 170) << "line " << k;
        }
    }
}

TEST(FormattedTextTest, AsksOnceForItsScrollBarsAndRaisesPointerEvents) {
    QWidget window;
    window.resize(600, 500);
    auto* page = new FormattedText(&window);
    page->setMode(FormattedText::NormalView);
    page->setGeometry(20, 30, 300, 200);
    // The bars have the same parent as the control, so their geometries can be compared directly
    // below.
    auto* vertical = new FTScrollbar(Qt::Vertical, &window);
    auto* horizontal = new FTScrollbar(Qt::Horizontal, &window);
    int asked = 0;
    page->GetVerticalScrollbar = [&](FormattedText&) {
        ++asked;
        return vertical;
    };
    page->GetHorizontalScrollbar = [&](FormattedText&) { return horizontal; };
    std::vector<QPoint> moves, clicks;
    page->MouseMove = [&](FormattedText&, int x, int y) { moves.emplace_back(x, y); };
    page->SingleClick = [&](FormattedText&, int x, int y) { clicks.emplace_back(x, y); };
    for (int i = 0; i < 80; ++i)
        AddText(page->getDoc(), QStringLiteral("Row %1").arg(i));
    window.show();
    page->open();
    page->update(true, true, 0);
    // Both the showing and the explicit open() could ask for the bars; the count shows that the
    // second of them does not ask again.
    EXPECT_EQ(asked, 1);

    // The bar stands along the control's right edge and follows the document's height.
    EXPECT_EQ(vertical->geometry().right(), page->geometry().right());
    EXPECT_EQ(vertical->geometry().top(), page->geometry().top());
    EXPECT_EQ(horizontal->geometry().bottom(), page->geometry().bottom());
    EXPECT_GT(vertical->maximum(), 0);
    // Moving the owner's bar scrolls the inner view. The values are equal, not merely
    // proportional, since both bars count in the same units.
    vertical->setValue(vertical->maximum());
    EXPECT_EQ(page->normalView()->verticalScrollBar()->value(), vertical->maximum());

    QWidget* viewport = page->normalView()->viewport();
    page->setCursor(QCursor(Qt::CrossCursor));
    EXPECT_EQ(viewport->cursor().shape(), Qt::CrossCursor);
    page->setCursor(QCursor(Qt::ArrowCursor));
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(viewport, QPoint(10, 10));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(15, 12));
    ASSERT_FALSE(clicks.empty());
    // The click lands on the inner viewport, but the callback reports it in the control's
    // coordinates, hence the mapping.
    EXPECT_EQ(clicks.back(), viewport->mapTo(page, QPoint(15, 12)));
    EXPECT_FALSE(moves.empty());
}

TEST(FormattedTextTest, PageViewDrawsPagesWithoutTheHeaderCallbackBeingToldItPrints) {
    FormattedText ft;
    ft.resize(300, 400);
    AddText(ft.getDoc(), QStringLiteral("Gamut"));
    std::vector<bool> printing;
    ft.PostPageDraw = [&](FormattedText&, QPainter&, const FTPage&, bool isPrinting, double) {
        printing.push_back(isPrinting);
    };
    QImage image(300, 400, QImage::Format_RGB32);
    // render() paints the control into an image without a window. Nothing sets a mode, so this is
    // the default page view, and since a paint may draw several pages only the first call is
    // checked.
    ft.render(&image);
    ASSERT_FALSE(printing.empty());
    EXPECT_FALSE(printing.front());
}
