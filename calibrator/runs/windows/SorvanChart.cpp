/*
 * Paints three balance columns and a tolerance outline with the caller's painter. Paint asks for
 * the outline's rectangle and for the top row of each column, then fills each column from that row
 * down. The outline is drawn last, so it lies over the columns. The column pictures are the only
 * state kept between calls.
 */
#include "calibrator/runs/windows/SorvanChart.h"

#include "common/controls/ControlPictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace SorvanChart {

std::optional<int> MarkRow(double balance, int height) {
    if (!std::isfinite(balance))
        return std::nullopt;
    // Held to the rows just outside the chart before the conversion, so that any finite balance gives a row.
    const double row = std::clamp(height * (2.0 - balance) / 2.0 + 0.5, -1.0, double(height));
    // At height 144 balance 1 gives 72.5, so row 72; balance 2 gives row 0; balance 3 gives -71.5,
    // held to -1.
    return static_cast<int>(std::trunc(row));
}

QRect ToleranceZone(int width, int height) {
    const int bottom = height - 1;
    // At height 144: 143 - 71.5 + 0.5 = 72, so the zone covers rows 68 to 75.
    const int mid = static_cast<int>(std::trunc(bottom - (bottom - 0) / 2.0 + 0.5));
    return QRect(1, mid - 4, width - 1, 8);
}

const std::array<QImage, 3>& ColumnPictures() {
    static const std::array<QImage, 3> pictures = [] {
        const char* names[3] = {"BarRed", "BarGreen", "BarBlue"};
        const QColor plain[3] = {QColor(0xE0, 0x20, 0x20), QColor(0x20, 0xC0, 0x20), QColor(0x30, 0x50, 0xE0)};
        std::array<QImage, 3> loaded;
        for (int c = 0; c < 3; ++c) {
            QImage image = ControlPictures::Load(QString::fromLatin1(names[c]));
            if (image.isNull()) {
                image = QImage(1, 1, QImage::Format_ARGB32);
                image.fill(plain[c]);
            }
            loaded[size_t(c)] = image;
        }
        return loaded;
    }();
    return pictures;
}

void Paint(QPainter& g, int width, int height, const std::array<double, 3>& balance, int withinTolerance) {
    if (withinTolerance == -1 || width <= 0 || height <= 0)
        return;
    const QRect zone = ToleranceZone(width, height);
    const double w = std::trunc(width / 5.0);
    // At width 230 the columns are 46 wide and start at 23, 92 and 161, leaving 23 points between
    // neighbours.
    const double lefts[3] = {w / 2.0, 2.0 * w, 3.0 * w + w / 2.0};
    const std::array<QImage, 3>& pictures = ColumnPictures();
    g.save();
    for (int c = 0; c < 3; ++c) {
        // Row -1 is drawn from row 0; a row equal to the height, as for balance 0, leaves the
        // column empty.
        const std::optional<int> row = MarkRow(balance[size_t(c)], height);
        if (!row)
            continue;
        // Every row of the column is the whole picture squeezed into w x 1 points.
        for (int y = std::max(*row, 0); y < height; ++y)
            g.drawImage(QRectF(lefts[c], y, w, 1.0), pictures[size_t(c)]);
    }
    QPen pen(QColor(126, 126, 126));
    pen.setWidth(withinTolerance == 1 ? 2 : 1);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    g.drawRect(zone);
    g.restore();
}

} // namespace SorvanChart
