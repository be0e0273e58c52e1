// The paragraph builder: the page and report sides, the picture cut at the printable height, and the pagination
// of the report that holds the pieces.
#include "analyzer/report/fill/ParagraphBuilder.h"

#include "platform/richtext/FormattedText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Rows are numbered in their colour, so a piece shows which rows it holds.
QImage Chart(int height, int ppi = 72) {
    QImage image(20, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, row, qRgb(row % 256, (row / 256) % 256, 7));
    image.setDotsPerMeterY(qRound(ppi / 0.0254));
    image.setDotsPerMeterX(qRound(ppi / 0.0254));
    return image;
}

int RowOf(const QImage& image, int y) { return qRed(image.pixel(0, y)) + 256 * qGreen(image.pixel(0, y)); }

std::vector<const FTPicture*> Pictures(const FTDocument& doc) {
    std::vector<const FTPicture*> pictures;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
        for (const auto& object : doc.getParagraph(i)->objects())
            if (const auto* p = dynamic_cast<const FTPicture*>(object.get()))
                pictures.push_back(p);
    return pictures;
}

const FTStyleRun* FirstRun(const FTParagraph* paragraph) {
    return paragraph && !paragraph->objects().empty()
               ? dynamic_cast<const FTStyleRun*>(paragraph->objects().front().get())
               : nullptr;
}

} // namespace

TEST(ParagraphBuilderTest, TextGoesToBothSidesInTheirOwnSizes) {
    FormattedText page, ft;
    ParagraphBuilder::AppendParagraph(&page, 0.2, &ft, 0, QStringLiteral("Color Accuracy"));
    ParagraphBuilder::AppendParagraph(&page, 0.2, &ft, 0.1, QString());
    ASSERT_EQ(page.getDoc().getParagraphCount(), 2);
    ASSERT_EQ(ft.getDoc().getParagraphCount(), 2);
    const FTParagraph* onPage = page.getDoc().getParagraph(0);
    EXPECT_DOUBLE_EQ(onPage->getBeforeSpace(), 0.2);
    EXPECT_DOUBLE_EQ(onPage->getLeftMargin(), 1.0);
    EXPECT_DOUBLE_EQ(FirstRun(onPage)->size(), 16);
    EXPECT_FALSE(FirstRun(onPage)->font().isEmpty());
    const FTParagraph* inReport = ft.getDoc().getParagraph(0);
    EXPECT_DOUBLE_EQ(inReport->getLeftMargin(), 0.0);
    EXPECT_DOUBLE_EQ(FirstRun(inReport)->size(), 14);
    EXPECT_EQ(FirstRun(inReport)->text(), QStringLiteral("Color Accuracy"));
    // An empty text still gives each side its paragraph with the space before.
    EXPECT_DOUBLE_EQ(page.getDoc().getParagraph(1)->getLeftMargin(), 1.0);
    EXPECT_DOUBLE_EQ(ft.getDoc().getParagraph(1)->getBeforeSpace(), 0.1);
    EXPECT_EQ(ft.plainText(), QStringLiteral("Color Accuracy\n"));

    // Neither side given: nothing changes anywhere. The flag changes nothing.
    ParagraphBuilder::AppendParagraph(nullptr, 0.2, nullptr, 0, QStringLiteral("lost"));
    ParagraphBuilder::AppendParagraph(nullptr, 0.2, &ft, 0, QStringLiteral("flagged"), QImage(), true);
    EXPECT_EQ(page.getDoc().getParagraphCount(), 2);
    EXPECT_EQ(ft.getDoc().getParagraphCount(), 3);
}

TEST(ParagraphBuilderTest, PicturesAreCutOnceAtThePrintableHeight) {
    struct Case {
        int height;
        int ppi;
        std::vector<int> pieces; // heights in the report, in order
    };
    // US letter, 0.8-inch margins: 9.4 printable inches hold 676 rows at 72 ppi and 1353 at 144 ppi.
    const Case cases[] = {
        {300, 72, {300}},       {676, 72, {676}},    {677, 72, {676, 1}},
        {1500, 72, {676, 824}}, {1353, 144, {1353}}, {1400, 144, {1353, 47}},
    };
    for (const Case& c : cases) {
        FormattedText page, ft;
        const QImage chart = Chart(c.height, c.ppi);
        ParagraphBuilder::AppendParagraph(&page, 0.2, &ft, 0.3, QStringLiteral("ignored"), chart, c.height % 2);
        const auto pieces = Pictures(ft.getDoc());
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.height;
        EXPECT_EQ(ft.getDoc().getParagraphCount(), int64_t(c.pieces.size())) << c.height;
        EXPECT_EQ(ft.plainText().trimmed(), QString()) << "a picture call writes no text";
        int row = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const QImage& piece = pieces[i]->picture();
            EXPECT_EQ(piece.height(), c.pieces[i]) << c.height;
            EXPECT_EQ(piece.width(), chart.width());
            EXPECT_EQ(piece.format(), chart.format());
            EXPECT_DOUBLE_EQ(pieces[i]->verticalResolution(), c.ppi);
            EXPECT_EQ(RowOf(piece, 0), row) << "piece " << i << " starts at its own row";
            EXPECT_EQ(RowOf(piece, piece.height() - 1), row + piece.height() - 1);
            EXPECT_DOUBLE_EQ(ft.getDoc().getParagraph(int64_t(i))->getBeforeSpace(), 0.3);
            row += piece.height();
        }
        if (c.pieces.size() == 1) {
            EXPECT_EQ(pieces[0]->picture().constBits(), chart.constBits()) << "a fitting picture is not copied";
        }
        // The page keeps the picture whole at its own size.
        const auto onPage = Pictures(page.getDoc());
        ASSERT_EQ(onPage.size(), 1u);
        EXPECT_EQ(onPage[0]->picture().height(), c.height);
        EXPECT_DOUBLE_EQ(onPage[0]->height(), double(c.height) / c.ppi);
    }
}

// A picture wider than the report's printable width (6.9 inches on US letter, 6.67 on A4, with 0.8-inch margins)
// is shrunk as a whole to that width, on the page it keeps its own size; the rows of a printable page height are
// counted at the shrunk size.
TEST(ParagraphBuilderTest, TheReportFitsWidePicturesToThePrintableWidth) {
    const struct {
        double paperWidth;
        int width, height, ppi;
        std::vector<int> pieces;
    } cases[] = {
        {8.5, 496, 300, 72, {300}},         // 6.89 inches: fits as it is
        {8.5, 605, 300, 72, {300}},         // 8.4 inches: shrunk to 6.9
        {8.5, 605, 900, 72, {824, 76}},     // 9.4 inches hold 676 rows at 1:1, 824 at 6.9 / 8.4
        {8.27, 645, 445, 72, {445}},        // A4
        {8.5, 1210, 1700, 144, {1648, 52}}, // 144 ppi: the same shape as 605 x 850 at 72
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        FormattedText page, ft;
        ft.getDoc().setPageSize(c.paperWidth, 11.0);
        QImage chart = Chart(c.height, c.ppi).scaled(c.width, c.height);
        chart.setDotsPerMeterX(qRound(c.ppi / 0.0254));
        chart.setDotsPerMeterY(qRound(c.ppi / 0.0254));
        ParagraphBuilder::AppendParagraph(&page, 0.2, &ft, 0, QString(), chart);
        const auto pieces = Pictures(ft.getDoc());
        ASSERT_EQ(pieces.size(), c.pieces.size());
        const double printable = ft.getDoc().printableWidth();
        const double fit = std::min(1.0, printable * c.ppi / c.width);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->picture().height(), c.pieces[i]);
            EXPECT_LE(pieces[i]->width(), printable + 1e-9);
            EXPECT_NEAR(pieces[i]->width(), double(c.width) / c.ppi * fit, 1e-9);
            EXPECT_NEAR(pieces[i]->height(), double(c.pieces[i]) / c.ppi * fit, 1e-9) << "the aspect is kept";
        }
        EXPECT_LE(pieces[0]->height(), ft.getDoc().printableHeight() + 1e-9);
        EXPECT_DOUBLE_EQ(Pictures(page.getDoc())[0]->width(), double(c.width) / c.ppi);
    }
}

TEST(ParagraphBuilderTest, ReportWithoutPrintableHeightKeepsThePictureWhole) {
    FormattedText ft;
    ft.getDoc().setMargins(0.8, 0.8, 6, 5.5);
    ParagraphBuilder::AppendParagraph(nullptr, 0, &ft, 0, QString(), Chart(100));
    ASSERT_EQ(Pictures(ft.getDoc()).size(), 1u);
    EXPECT_EQ(Pictures(ft.getDoc())[0]->picture().height(), 100);
}

TEST(ParagraphBuilderTest, ThePiecesOfATallChartPaginate) {
    FormattedText ft;
    ParagraphBuilder::AppendParagraph(nullptr, 0, &ft, 0, QStringLiteral("Screen Uniformity"));
    ParagraphBuilder::AppendParagraph(nullptr, 0, &ft, 0, QString(), Chart(1000));
    // Title and the first 676 rows cannot share a page: three pages (title, first piece, the rest).
    EXPECT_EQ(ft.pageCount(), 3);
    // A second piece still taller than a page is not cut again; it takes a page of its own and runs over it.
    ParagraphBuilder::AppendParagraph(nullptr, 0, &ft, 0, QString(), Chart(2500));
    EXPECT_EQ(Pictures(ft.getDoc()).back()->picture().height(), 2500 - 676);
    EXPECT_GE(ft.pageCount(), 5);
}
