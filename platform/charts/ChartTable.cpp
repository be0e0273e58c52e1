/*
 * Holds a grid of texts with layered styles, measures it and paints it at a given corner. Cells,
 * row styles and cell styles grow together, so a row index is valid in all three. Sizes come from
 * layout, which must run after the content or styles change and before drawing, since the size
 * getters and draw read the widths and heights it stored. The ChartText functions at the end paint
 * the texts and decide by the painter's clip whether a text appears.
 */
#include "platform/charts/ChartTable.h"

#include <QFontMetrics>

#include <algorithm>
#include <numeric>

ChartTable::ChartTable(int columns, int rows, const QString& fontFamily)
    : mColumns(std::max(columns, 0)), mFamily(fontFamily) {
    // Rows are built from mColumns, which the initialiser list has already set; negative counts
    // become zero.
    for (int r = 0; r < std::max(rows, 0); ++r)
        appendRow();
    mColStyles.resize(size_t(mColumns));
}

void ChartTable::setMargins(int left, int right, int top, int bottom) {
    mLeft = left;
    mRight = right;
    mTop = top;
    mBottom = bottom;
}

void ChartTable::setFontPixelSize(int pixels) { mPixels = std::max(pixels, 1); }

// A position outside the table is ignored here and reads as an empty text in the getter, while the
// style accessors below throw std::out_of_range.
void ChartTable::setText(int column, int row, const QString& text) {
    if (row >= 0 && row < rowCount() && column >= 0 && column < mColumns)
        mCells[size_t(row)][size_t(column)] = text;
}

QString ChartTable::text(int column, int row) const {
    if (row >= 0 && row < rowCount() && column >= 0 && column < mColumns)
        return mCells[size_t(row)][size_t(column)];
    return {};
}

ChartTable::Style& ChartTable::rowStyle(int row) { return mRowStyles.at(size_t(row)); }
ChartTable::Style& ChartTable::colStyle(int column) { return mColStyles.at(size_t(column)); }
ChartTable::Style& ChartTable::cellStyle(int column, int row) { return mCellStyles.at(size_t(row)).at(size_t(column)); }

void ChartTable::appendRow() {
    mCells.emplace_back(size_t(mColumns));
    mRowStyles.emplace_back();
    mCellStyles.emplace_back(size_t(mColumns));
}

// Each existing row gets one more cell and style; the stored widths stay as they were until the
// next layout.
void ChartTable::appendCol() {
    ++mColumns;
    for (auto& row : mCells)
        row.emplace_back();
    for (auto& row : mCellStyles)
        row.emplace_back();
    mColStyles.emplace_back();
}

// Positions are clamped, so a negative one inserts at the top and one past the end appends.
void ChartTable::insertRow(int at) {
    at = std::clamp(at, 0, rowCount());
    mCells.insert(mCells.begin() + at, std::vector<QString>(size_t(mColumns)));
    mRowStyles.insert(mRowStyles.begin() + at, Style{});
    mCellStyles.insert(mCellStyles.begin() + at, std::vector<Style>(size_t(mColumns)));
}

// The last style that sets a value wins, in the order column, row, cell: a bold column with a row
// set to not bold gives a plain cell. The indexes are unchecked and must be in range.
QFont ChartTable::fontFor(int column, int row) const {
    QFont font(mFamily);
    font.setPixelSize(mPixels);
    bool bold = false;
    for (const Style* s :
         {&mColStyles[size_t(column)], &mRowStyles[size_t(row)], &mCellStyles[size_t(row)][size_t(column)]})
        if (s->bold)
            bold = *s->bold;
    font.setBold(bold);
    return font;
}

Qt::Alignment ChartTable::alignmentFor(int column, int row) const {
    Qt::Alignment alignment = Qt::AlignCenter;
    for (const Style* s :
         {&mColStyles[size_t(column)], &mRowStyles[size_t(row)], &mCellStyles[size_t(row)][size_t(column)]})
        if (s->alignment)
            alignment = *s->alignment;
    return alignment;
}

// Sizes are computed from zero each time, so a shorter text also lets its column shrink. With the
// default margins a text 40 pixels wide asks for 40 + 12 + 12 = 64, and a set width of 80 raises
// the column to 80.
void ChartTable::layout() {
    mColWidths.assign(size_t(mColumns), 0);
    mRowHeights.assign(mCells.size(), 0);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < mColumns; ++c) {
            const QFontMetrics metrics(fontFor(c, r));
            const int w = metrics.horizontalAdvance(mCells[size_t(r)][size_t(c)]) + mLeft + mRight;
            const int h = metrics.height() + mTop + mBottom;
            mColWidths[size_t(c)] = std::max({mColWidths[size_t(c)], w, mColStyles[size_t(c)].width.value_or(0)});
            mRowHeights[size_t(r)] = std::max({mRowHeights[size_t(r)], h, mRowStyles[size_t(r)].height.value_or(0)});
        }
    }
}

int ChartTable::width() const { return std::accumulate(mColWidths.begin(), mColWidths.end(), 0); }
int ChartTable::height() const { return std::accumulate(mRowHeights.begin(), mRowHeights.end(), 0); }
int ChartTable::colLeft(int column) const {
    return std::accumulate(mColWidths.begin(), mColWidths.begin() + std::clamp(column, 0, mColumns), 0);
}
int ChartTable::rowTop(int row) const {
    return std::accumulate(mRowHeights.begin(), mRowHeights.begin() + std::clamp(row, 0, rowCount()), 0);
}

void ChartTable::draw(QPainter& painter, QPoint topLeft) const {
    painter.save();
    // The loops also stop at the measured sizes, so rows or columns added since the last layout
    // are left out.
    for (int r = 0; r < rowCount() && size_t(r) < mRowHeights.size(); ++r) {
        for (int c = 0; c < mColumns && size_t(c) < mColWidths.size(); ++c) {
            const QRect cell(topLeft.x() + colLeft(c), topLeft.y() + rowTop(r), colWidth(c), rowHeight(r));
            std::optional<QColor> background;
            for (const Style* s : {&mColStyles[size_t(c)], &mRowStyles[size_t(r)], &mCellStyles[size_t(r)][size_t(c)]})
                if (s->background)
                    background = *s->background;
            if (background)
                painter.fillRect(cell, *background);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            // A one pixel outline reaches one pixel beyond its rectangle's size, so it is drawn
            // one smaller to stay inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setFont(fontFor(c, r));
            ChartText::Draw(painter, cell.adjusted(mLeft, mTop, -mRight, -mBottom), int(alignmentFor(c, r)),
                            mCells[size_t(r)][size_t(c)]);
        }
    }
    painter.restore();
}

void ChartTable::widenTo(int targetWidth) {
    for (int pass = 0; pass <= 64; ++pass) {
        if (width() >= targetWidth)
            return;
        for (int j = 0; j < mColumns; ++j) {
            // The new width goes into the column style because layout rebuilds the widths from the
            // styles, and it remains as the minimum for later layouts. Three columns totalling 100
            // with a target of 105 take five steps and gain 2, 2 and 1 pixels.
            colStyle(j).width = colWidth(j) + 1;
            layout();
            if (targetWidth <= width())
                return;
        }
    }
}

namespace ChartText {

namespace {

bool Shown(const QPainter& painter, const QRectF& box) {
    return !painter.hasClipping() || painter.clipBoundingRect().contains(box.center());
}

} // namespace

// The box is rebuilt from the baseline, which lies one ascent below the text's top, to find the
// centre for the clip test.
void Draw(QPainter& painter, const QPointF& baseline, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    if (Shown(painter,
              QRectF(baseline.x(), baseline.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height())))
        painter.drawText(baseline, text);
}

void Draw(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    if (Shown(painter, box))
        painter.drawText(box, flags, text);
}

} // namespace ChartText
