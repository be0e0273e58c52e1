/*
 * Measures all the shown texts first, sizes the picture from the column widths and the row count,
 * then draws the header and rows cell by cell.
 */
#include "analyzer/report/fill/ValueTable.h"

#include "analyzer/app/globals.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace ValueTable {

namespace {

constexpr int kPixelsPerInch = 144;
constexpr int kFontPixels = 20; // 10 points at 144 ppi
constexpr int kPad = 8;
constexpr int kMaxCellWidth = 800; // longer texts are elided
constexpr int kMaxRows = 2000;     // far beyond any results document; keeps a hostile one from a huge picture

} // namespace

QImage Draw(const QStringList& header, const QList<QStringList>& rows) {
    QFont font(globals::DefaultLangFont());
    // A size in pixels keeps the measured widths independent of the screen's resolution.
    font.setPixelSize(kFontPixels);
    QFont bold = font;
    bold.setBold(true);
    // The bold font of the header measures and elides the plain rows as well, so one width serves
    // both.
    const QFontMetrics metrics(bold);
    // The header sets the number of columns, at least one; cells of a row beyond it are not drawn.
    const qsizetype columns = std::max<qsizetype>(1, header.size());
    const qsizetype shown = std::min<qsizetype>(rows.size(), kMaxRows);
    auto fit = [&](const QString& text) { return metrics.elidedText(text, Qt::ElideRight, kMaxCellWidth); };
    std::vector<int> widths(size_t(columns), 0);
    for (qsizetype c = 0; c < columns; ++c) {
        int width = c < header.size() ? metrics.horizontalAdvance(fit(header[c])) : 0;
        for (qsizetype r = 0; r < shown; ++r)
            if (c < rows[r].size())
                width = std::max(width, metrics.horizontalAdvance(fit(rows[r][c])));
        // Padding goes on both sides: a widest text of 100 pixels makes a column of 116.
        widths[size_t(c)] = width + 2 * kPad;
    }
    const int rowHeight = metrics.height() + kPad;
    // The extra pixel, here and in the height, holds the last grid line, as an outline reaches one
    // pixel past its rectangle.
    int totalWidth = 1;
    for (int w : widths)
        totalWidth += w;
    const int totalHeight = int(shown + 1) * rowHeight + 1;

    QImage image(totalWidth, totalHeight, QImage::Format_RGB32);
    // Image resolution is stored per metre: 144 / 0.0254 rounds to 5669.
    const int dotsPerMetre = qRound(kPixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new image's pixels are uninitialised, so the fill must precede the drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    auto drawRow = [&](int row, const QStringList& cells) {
        int x = 0;
        for (qsizetype c = 0; c < columns; ++c) {
            const QRect cell(x, row * rowHeight, widths[size_t(c)], rowHeight);
            painter.drawRect(cell);
            if (c < cells.size())
                painter.drawText(cell.adjusted(kPad, 0, -kPad, 0), Qt::AlignVCenter | Qt::AlignLeft, fit(cells[c]));
            x += widths[size_t(c)];
        }
    };
    painter.setFont(bold);
    drawRow(0, header);
    painter.setFont(font);
    for (qsizetype r = 0; r < shown; ++r)
        drawRow(int(r) + 1, rows[r]);
    return image;
}

} // namespace ValueTable
