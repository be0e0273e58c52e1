#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>
#include <vector>

// A table of texts drawn on a chart: cells in rows and columns, one style for the whole table with optional row,
// column and cell overrides (bold font, background, alignment, width, height). Layout sizes each column to its
// widest text plus the margins and each row to its tallest; a set column width or row height is a minimum.
class ChartTable {
public:
    struct Style {
        std::optional<bool> bold;
        std::optional<QColor> background; // drawn with a border in the line colour
        std::optional<Qt::Alignment> alignment;
        std::optional<int> width, height;
    };

    ChartTable(int columns, int rows, const QString& fontFamily);

    void setMargins(int left, int right, int top, int bottom);
    void setFontPixelSize(int pixels);
    void setText(int column, int row, const QString& text);
    QString text(int column, int row) const;
    Style& rowStyle(int row);
    Style& colStyle(int column);
    Style& cellStyle(int column, int row);
    void appendRow();
    void appendCol();
    void insertRow(int at);

    int colCount() const { return mColumns; }
    int rowCount() const { return int(mCells.size()); }
    // After layout: the sizes in pixels.
    void layout();
    int colWidth(int column) const { return mColWidths.at(size_t(column)); }
    int rowHeight(int row) const { return mRowHeights.at(size_t(row)); }
    int width() const;
    int height() const;
    // The left edge of a column and the top edge of a row relative to the table's corner.
    int colLeft(int column) const;
    int rowTop(int row) const;

    // Draws the laid-out table with its top left corner at the point.
    void draw(QPainter& painter, QPoint topLeft) const;

    // Widens the columns one pixel each in turn, first to last, until the table is at least the given width;
    // at most 65 passes (a table without columns is left as it is).
    void widenTo(int targetWidth);

private:
    QFont fontFor(int column, int row) const;
    Qt::Alignment alignmentFor(int column, int row) const;
    int mColumns;
    QString mFamily;
    int mPixels = 13, mLeft = 12, mRight = 12, mTop = 2, mBottom = 2;
    std::vector<std::vector<QString>> mCells;
    std::vector<Style> mRowStyles, mColStyles;
    std::vector<std::vector<Style>> mCellStyles;
    std::vector<int> mColWidths, mRowHeights;
};

// A chart's texts: each drawn only when the painter's clip holds the text's centre (a painter without clipping draws
// every one), so that a chart drawn part by part (a picture cut across two pages) puts each text in one part.
namespace ChartText {
void Draw(QPainter& painter, const QPointF& baseline, const QString& text);
void Draw(QPainter& painter, const QRectF& box, int flags, const QString& text);
} // namespace ChartText
