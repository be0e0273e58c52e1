/*
 * Paints the tool pictures with QPainter on transparent square images. Every public function holds
 * its picture in a local static filled by a lambda, so the drawing runs on the first call and
 * later calls hand out a QImage that shares the same pixels until someone changes a copy. The
 * coordinates are fixed for a side of 32 and do not scale with it.
 */
#include "calibrator/softproof/window/SoftProofIcons.h"

#include <QPainter>
#include <QPixmap>

namespace softproof::SoftProofIcons {

namespace {

// A new QImage has undefined pixels, so the fill is what makes the background transparent.
QImage Blank(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A magnifying glass whose lens spans the given rectangle.
void DrawMagnifier(QPainter& g, const QRectF& lens, qreal width) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, width));
    g.setBrush(QColor(255, 255, 255, 200));
    g.drawEllipse(lens);
    const QPointF c = lens.center();
    const qreal r = lens.width() / 2.0;
    g.setPen(QPen(Qt::black, width * 1.8, Qt::SolidLine, Qt::RoundCap));
    // The handle starts just outside the rim. For the 15 wide lens at (6, 5), r is 7.5 and the
    // centre (13.5, 12.5), so it runs from (18.9, 17.9) to about (26.6, 25.6), inside the 32
    // pixels.
    g.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.75, r * 1.75));
}

} // namespace

QImage MagnifierButtonIcon() {
    static const QImage icon = [] {
        QImage image = Blank(32);
        QPainter g(&image);
        DrawMagnifier(g, QRectF(6, 5, 15, 15), 2.0);
        return image;
    }();
    return icon;
}

QImage HandButtonIcon() {
    static const QImage icon = [] {
        QImage image = Blank(32);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(Qt::black, 1.5));
        g.setBrush(Qt::white);
        // Palm and four fingers, the thumb to the left.
        g.drawRoundedRect(QRectF(10, 15, 13, 11), 4, 4);
        // The fingers start at x 10, 13.3, 16.6 and 19.9; the outer two begin 2 pixels lower. They
        // end at y 17 or 19 and so overlap the palm, which begins at 15.
        for (int i = 0; i < 4; ++i)
            g.drawRoundedRect(QRectF(10 + i * 3.3, 6 + (i == 0 || i == 3 ? 2 : 0), 3, 11), 1.5, 1.5);
        g.drawRoundedRect(QRectF(5, 15, 7, 3.2), 1.5, 1.5);
        return image;
    }();
    return icon;
}

QImage FullScreenButtonIcon() {
    static const QImage icon = [] {
        QImage image = Blank(32);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Four corners pointing outwards.
        g.drawPolyline(QPolygonF({QPointF(6, 12), QPointF(6, 6), QPointF(12, 6)}));
        g.drawPolyline(QPolygonF({QPointF(20, 6), QPointF(26, 6), QPointF(26, 12)}));
        g.drawPolyline(QPolygonF({QPointF(26, 20), QPointF(26, 26), QPointF(20, 26)}));
        g.drawPolyline(QPolygonF({QPointF(12, 26), QPointF(6, 26), QPointF(6, 20)}));
        g.setPen(QPen(Qt::black, 1.0));
        g.drawRect(QRectF(11, 11, 10, 10));
        return image;
    }();
    return icon;
}

} // namespace softproof::SoftProofIcons
