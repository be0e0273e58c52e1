/*
 * Each picture is painted as opaque colours plus a grey mask of the same size, and the two are
 * then merged into one image with alpha. Paint lays the flat fill first, because the backdrop
 * drawn over it is transparent in places. The backdrop blends the shadow band into its colours
 * before its own mask is applied. Nothing is kept between calls.
 */
#include "analyzer/report/ReportBackdrop.h"

#include <QPainter>

#include <algorithm>

namespace ReportBackdrop {

namespace {

const QColor kFill(0x2F, 0x2F, 0x2F);
const QColor kPanel(0x29, 0x29, 0x29);
const QColor kOutline(0x20, 0x20, 0x20);

// A picture and its grey mask made one: black in the mask is opaque, white transparent, grey g at (255 - g) / 255.
QImage Masked(const QImage& picture, const QImage& mask) {
    // The mask is read at every pixel of the picture, so it must be at least as large. Colours
    // stay unmultiplied while alpha is set: mask grey 100 gives alpha 155.
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int opacity = 255 - qGray(mask.pixel(x, y));
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), opacity);
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Sizes below 1 become 1: a window 20 wide would otherwise give a null image, which cannot be
// painted on.
QImage Picture(int width, int height, const QColor& fill) {
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

} // namespace

QImage Draw_Border_Shadow(int width) {
    const QImage picture = Picture(width - 20, 3, kOutline);
    QImage mask = Picture(width - 20, 3, Qt::white);
    QPainter painter(&mask);
    const int right = mask.width();
    for (const auto& [row, grey] : {std::pair{0, 100}, std::pair{1, 150}, std::pair{2, 200}}) {
        painter.setPen(QColor(grey, grey, grey));
        painter.drawLine(0, row, right, row);
    }
    painter.end();
    return Masked(picture, mask);
}

QImage Draw_BackDrop(int width, int height, int tabHeight) {
    const int pw = std::max(width - 20, 1);
    const int ph = std::max(height - 65, 1);
    // A window of 800 by 600 with tabHeight 30 gives a picture of 780 by 535 and v = 15, so rows 0
    // to 14 stay transparent.
    const int v = tabHeight / 2;
    QImage picture = Picture(pw, ph, kFill);
    QImage mask = Picture(pw, ph, Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPanel);
        painter.drawRoundedRect(QRect(1, v, pw - 2, ph - v), 5, 5);
        painter.drawImage(QPoint(0, v + 1), Draw_Border_Shadow(width));
        painter.setPen(kOutline);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen reaches one pixel past the rectangle's size, hence the extra - 1: at 780
        // by 535 the outline ends on column 779 and row 534.
        painter.drawRoundedRect(QRect(0, v, pw - 1, ph - v - 1), 5, 5);
    }
    {
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRect(0, v, pw, ph - v), 5, 5);
    }
    return Masked(picture, mask);
}

void Paint(QPainter& painter, int width, int height, int tabHeight) {
    painter.fillRect(QRect(0, 0, width + 1, height + 1), kFill);
    painter.drawImage(QPoint(10, 0), Draw_BackDrop(width, height, tabHeight));
}

} // namespace ReportBackdrop
