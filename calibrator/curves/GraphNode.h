#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class QPainter;

// A point marker of the line chart: a disc in the square of side w at (x, y), with the texts of its values.
class GraphNode {
public:
    GraphNode(const QString& labelx, const QString& labely, int64_t x, int64_t y, int64_t w, const QColor& col);

    // Fills the disc with col and outlines it in black; the painter's pen is black afterwards.
    void paint(QPainter& g) const;

    int64_t x = 0;
    int64_t y = 0;
    int64_t w = 0;
    QColor col;
    QString labelx;
    QString labely;
};
