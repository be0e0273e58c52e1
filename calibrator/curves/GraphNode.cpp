/*
 * Draws a point marker as a filled disc with a black outline, in a square given by its top left
 * corner and side.
 */
#include "calibrator/curves/GraphNode.h"

#include <QPainter>

GraphNode::GraphNode(const QString& labelx, const QString& labely, int64_t x, int64_t y, int64_t w, const QColor& col)
    : x(x), y(y), w(w), col(col), labelx(labelx), labely(labely) {}

void GraphNode::paint(QPainter& g) const {
    g.setPen(Qt::NoPen);
    g.setBrush(col);
    g.drawEllipse(QRectF(double(x), double(y), double(w), double(w)));
    // The outline runs along the disc's edge pixels, inside the square.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::black, 1));
    // With w = 6 the one-pixel outline spans x to x + 5.
    g.drawEllipse(QRectF(double(x), double(y), double(w - 1), double(w - 1)));
}
