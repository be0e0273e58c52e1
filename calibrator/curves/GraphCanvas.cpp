#include "calibrator/curves/GraphCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void GraphCanvas::reset() {
    mDataSets.clear();
    update();
}

void GraphCanvas::AddDataSet(DataSet set) {
    mDataSets.push_back(std::move(set));
    update();
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = QRectF(rect()).adjusted(8, 8, -8, -8);
    g.fillRect(rect(), QColor(30, 30, 30));
    g.setPen(QPen(QColor(80, 80, 80), 1));
    for (int i = 0; i <= 10; ++i) {
        const double x = plot.left() + plot.width() * i / 10.0;
        const double y = plot.top() + plot.height() * i / 10.0;
        g.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        g.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    for (const DataSet& set : mDataSets) {
        if (set.values.size() < 2)
            continue;
        QPainterPath path;
        for (size_t i = 0; i < set.values.size(); ++i) {
            // A value that is not finite is drawn at the chart's edge rather than breaking the line.
            double v = set.values[i];
            v = std::isfinite(v) ? std::clamp(v, -0.05, 1.05) : 0.0;
            const QPointF p(plot.left() + plot.width() * double(i) / double(set.values.size() - 1),
                            plot.bottom() - plot.height() * v);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        g.setPen(QPen(set.colour, set.width, set.style));
        g.drawPath(path);
    }
}
