/*
 * Adds one text or picture as a paragraph to a page document, a report document or both. The page
 * takes a picture whole at its own size; the report shrinks it to the printable width through
 * WidthFit and divides it in two when RowsPerPage says it is too tall.
 */
#include "analyzer/report/fill/ParagraphBuilder.h"

#include "analyzer/app/globals.h"
#include "platform/richtext/FormattedText.h"

#include <cmath>

namespace ParagraphBuilder {

namespace {

void AddRun(FTParagraph& paragraph, const QString& text, double size) {
    auto run = std::make_unique<FTStyleRun>();
    run->setFont(globals::DefaultLangFont());
    run->changeSize(size);
    run->setText(text, -1);
    paragraph.addObject(std::move(run));
}

} // namespace

double WidthFit(const FormattedText& report, const QImage& picture) {
    const double width = FTPicture(picture).width();
    const double fit = report.getDoc().printableWidth() / width;
    // Pictures are only shrunk: a printable width of 450 gives 0.75 for a picture 600 wide, and
    // 1.0 for one 300 wide. A zero width or other unusable ratio also gives 1.0.
    return std::isfinite(fit) && fit > 0 && fit < 1.0 ? fit : 1.0;
}

int RowsPerPage(const FormattedText& report, const QImage& picture) {
    const FTDocument& doc = report.getDoc();
    const double printable = doc.getPageHeight() - doc.getTopMargin() - doc.getBottomMargin();
    // Dividing by the fit allows for the shrinking: at a fit of 0.5 twice as many picture rows go
    // on a page.
    const double rows = FTPicture(picture).verticalResolution() * printable / WidthFit(report, picture);
    // A started row is not counted, and 0 tells the caller that no usable number came out.
    return std::isfinite(rows) && rows > 0 ? int(std::trunc(rows)) : 0;
}

void AppendParagraph(FormattedText* page, double pageSpaceBefore, FormattedText* report, double reportSpaceBefore,
                     const QString& text, const QImage& picture, bool /*flag*/,
                     const std::shared_ptr<const FTPicture::Drawing>& drawing) {
    const bool hasPicture = !picture.isNull();
    // A picture, or the piece of it at rows from top, with its part of the drawing.
    const auto make = [&](const QImage& piece, int top) {
        auto made = std::make_unique<FTPicture>(piece);
        if (drawing)
            made->setDrawing(drawing, QRect(0, top, piece.width(), piece.height()));
        return made;
    };
    if (page) {
        FTParagraph* paragraph = page->getDoc().addNewParagraph();
        paragraph->setBeforeSpace(pageSpaceBefore);
        paragraph->setLeftMargin(1.0);
        if (hasPicture) {
            paragraph->addObject(make(picture, 0));
        } else {
            AddRun(*paragraph, text, 16);
        }
    }
    if (!report)
        return;
    FTParagraph* paragraph = report->getDoc().addNewParagraph();
    paragraph->setBeforeSpace(reportSpaceBefore);
    if (!hasPicture) {
        AddRun(*paragraph, text, 14);
        return;
    }
    const double fit = WidthFit(*report, picture);
    const auto add = [&](FTParagraph& to, const QImage& piece, int top = 0) {
        FTPicture* added = to.addObject(make(piece, top));
        // Both sides take the same factor, so the proportions stay.
        if (fit < 1.0)
            added->setSize(added->width() * fit, added->height() * fit);
    };
    const int rows = RowsPerPage(*report, picture);
    // With no usable row count, or a picture that fits, it goes in undivided.
    if (rows < 1 || rows >= picture.height()) {
        add(*paragraph, picture);
        return;
    }
    add(*paragraph, picture.copy(0, 0, picture.width(), rows));
    FTParagraph* rest = report->getDoc().addNewParagraph();
    rest->setBeforeSpace(reportSpaceBefore);
    // Passing rows as top makes the drawing's part start where this piece does: with 1400 rows of
    // a 2000-row picture, the first piece covers rows 0 to 1399 and this one the 600 from 1400.
    add(*rest, picture.copy(0, rows, picture.width(), picture.height() - rows), rows);
}

} // namespace ParagraphBuilder
