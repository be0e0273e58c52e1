#include "calibrator/curves/GraphCanvas.h"

#include "calibrator/runs/PictureFormat.h"
#include "platform/framework/RuntimeException.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr QRgb kGrid = 0xCCCCCC;
constexpr QRgb kZero = 0xDDDDDD;
constexpr QRgb kShadow = 0x888888;
// The y title's rotation, just under three quarter turns.
constexpr double kTitleTurn = 4.712384999999999;
// How far from its origin a mapped value may land: far outside any chart, and well inside the painter's range.
constexpr float kFar = 4.0e6f;

// A value in single precision, the largest finite one where it does not fit.
float Narrow(double value) {
    if (std::isnan(value))
        return NAN;
    return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

// The number by the chart's pattern. A "-" in a pattern stands for the sign of a negative value, which the
// picture format writes of itself, so it is taken out of the pattern rather than printed a second time.
QString Format(double value, QString pattern) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('\\'))
            ++i;
        else if (pattern.at(i) == QLatin1Char('-'))
            pattern.remove(i--, 1);
    }
    return PictureFormat::Format(value, pattern);
}

// The offset of a value from the origin of its axis.
float Offset(float value, int64_t span, float low, float high) {
    const float d = high - low;
    if (d == 0.0f || !std::isfinite(d))
        return 0.0f;
    const float s = Narrow(double(span) / double(d));
    const float v = (value - low) * s;
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, -kFar, kFar);
}

// Lines and rectangles stand on the pixel grid: a coordinate is truncated toward zero, as the chart's sizes are.
int Px(double v) { return int(std::trunc(std::clamp(v, double(-kFar), double(kFar)))); }

void Line(QPainter& g, double x1, double y1, double x2, double y2) { g.drawLine(Px(x1), Px(y1), Px(x2), Px(y2)); }

void Colour(QPainter& g, const QColor& colour) { g.setPen(QPen(colour, 1)); }

// The outline of the rectangle, inside it, pen pixels wide.
void Outline(QPainter& g, double x, double y, double w, double h, int pen, const QColor& colour) {
    const QRect r(Px(x), Px(y), Px(w), Px(h));
    if (r.width() <= 0 || r.height() <= 0)
        return;
    g.fillRect(QRect(r.left(), r.top(), r.width(), pen), colour);
    g.fillRect(QRect(r.left(), r.bottom() - pen + 1, r.width(), pen), colour);
    g.fillRect(QRect(r.left(), r.top(), pen, r.height()), colour);
    g.fillRect(QRect(r.right() - pen + 1, r.top(), pen, r.height()), colour);
}

} // namespace

GraphCanvas::GraphCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    Event_Open();
}

void GraphCanvas::Event_Open() {
    buffer = QImage(size(), QImage::Format_RGB32);
    shouldRepaint = true;
    _showCaptions = true;
    _showZero = false;
    tickMarks = 5;
    showNodes = false;
}

void GraphCanvas::addSet(std::shared_ptr<DataSet> set) {
    if (!set)
        return;
    data.push_back(std::move(set));
    shouldRepaint = true;
}

void GraphCanvas::ShowHideCurve(int64_t index, bool visible) {
    if (index < 0 || index >= int64_t(data.size()))
        throw framework::OutOfBoundsException(QStringLiteral("GraphCanvas: no set %1").arg(index));
    data[size_t(index)]->ShowHide(visible);
}

void GraphCanvas::reset() {
    data.clear();
    xLabel(QString());
    yLabel(QString());
    graphName(QString());
}

void GraphCanvas::axisColor(const QColor& colour) {
    _axisColor = colour;
    forceUpdate();
}

void GraphCanvas::labelColor(const QColor& colour) {
    _labelColor = colour;
    forceUpdate();
}

void GraphCanvas::showCaptions(bool shown) {
    _showCaptions = shown;
    forceUpdate();
}

void GraphCanvas::showZero(bool shown) {
    _showZero = shown;
    forceUpdate();
}

void GraphCanvas::forceUpdate() {
    shouldRepaint = true;
    update();
}

int64_t GraphCanvas::mapx(float value, int64_t span, float low, float high, int64_t origin) {
    return int64_t(std::trunc(double(origin) + double(Offset(value, span, low, high))));
}

int64_t GraphCanvas::mapy(float value, int64_t span, float low, float high, int64_t origin) {
    return int64_t(std::trunc(double(origin) - double(Offset(value, span, low, high))));
}

QString GraphCanvas::LabelText(int64_t axis, double value) const {
    if (FormatValue) {
        const QString text = FormatValue(axis, value);
        if (!text.isEmpty())
            return text;
    }
    return Format(value, axis == 0 ? xTickLabelFormat : yTickLabelFormat);
}

void GraphCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Event_Paint(p);
}

void GraphCanvas::Event_Paint(QPainter& p) {
    if (buffer.size() != size()) {
        buffer = QImage(size(), QImage::Format_RGB32);
        shouldRepaint = true;
    }
    if (shouldRepaint) {
        if (!buffer.isNull()) {
            QPainter g(&buffer);
            repaint(g);
        }
        shouldRepaint = false;
    }
    p.drawImage(0, 0, buffer);
}

void GraphCanvas::repaint(QPainter& g) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10); // the framework's text size is in pixels
    g.setFont(font);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setBrush(Qt::NoBrush);
    nodes.clear();
    const QRect area(0, 0, g.device()->width(), g.device()->height());
    g.fillRect(area, Qt::white);
    const double W = width(), H = height();
    const auto ascent = [&g] { return QFontMetricsF(g.font(), g.device()).ascent(); };
    const auto textWidth = [&g](const QString& s) { return QFontMetricsF(g.font(), g.device()).horizontalAdvance(s); };

    if (!data.empty()) {
        // The ranges and the primary set, the one with the most points, whose call draws the frame. Only sets of
        // more than one point are measured and drawn. The leading run of such sets gives the first bounds; where
        // the first set has fewer points, the bounds start from the first set that has more, and the primary set
        // is sought afresh, so that the frame is drawn and the ranges hold only the sets' own values.
        float maxY = 0, minY = 0, maxX = 0, minX = 0;
        size_t primary = 0;
        const auto take = [&](const DataSet& set) {
            maxY = Narrow(set.maxy());
            minY = Narrow(set.miny());
            maxX = Narrow(set.maxx());
            minX = Narrow(set.minx());
        };
        size_t j = 0;
        for (; j < data.size() && data[j]->count() > 1; ++j) {
            take(*data[j]);
            maxItems = data[j]->count();
            primary = j;
        }
        if (j == 0) {
            maxItems = 0;
            for (const std::shared_ptr<DataSet>& set : data)
                if (set->count() > 1) {
                    take(*set);
                    break;
                }
        }
        double cw = textWidth(data[0]->name());
        for (size_t k = 0; k < data.size(); ++k) {
            const DataSet& set = *data[k];
            if (set.count() > 1) {
                maxY = std::max(maxY, Narrow(set.maxy()));
                minY = std::min(minY, Narrow(set.miny()));
                maxX = std::max(maxX, Narrow(set.maxx()));
                minX = std::min(minX, Narrow(set.minx()));
                if (set.count() > maxItems) {
                    maxItems = set.count();
                    primary = k;
                }
            }
            cw = std::max(cw, double(Narrow(textWidth(set.name()))));
        }
        // An empty range is widened by doubling its end; one from 0 to 0 stays empty that way and spans 0 to 1.
        if (minX == maxX)
            maxX = minX == 0.0f ? 1.0f : 2.0f * minX;
        if (minY == maxY)
            maxY = minY == 0.0f ? 1.0f : 2.0f * minY;
        const double lift = xLabel().trimmed().isEmpty() ? 0.0 : std::trunc(ascent() + 4);

        const double x0 = W - cw - 20;
        for (size_t k = 0; k < data.size(); ++k) {
            const DataSet& set = *data[k];
            if (set.count() > 1)
                drawSet(set, g, minY, maxY, minX, maxX, maxItems, k == primary);
            if (_showCaptions) {
                const double a = ascent();
                const double base = H - 2 * a - 15 - a * double(k) - lift;
                const QRectF dot(x0 + 3, base - 3, 6, 6);
                g.setPen(Qt::NoPen);
                g.setBrush(set.getColor());
                g.drawEllipse(dot);
                g.setBrush(Qt::NoBrush);
                Colour(g, Qt::black);
                g.drawEllipse(dot.adjusted(0, 0, -1, -1));
                g.drawText(QPointF(x0 + 12, base - 5 + a), set.name());
            }
        }
        if (_showCaptions) {
            const double a = ascent(), n = double(data.size());
            Outline(g, x0, H - 2 * a - 15 - a * n - lift, cw + 15, a * n + 10, 1, Qt::black);
        }
    }

    if (!_graphName.isEmpty()) {
        QFont bold = g.font();
        bold.setBold(true);
        g.setFont(bold);
        const double a = ascent(), tw = textWidth(_graphName), tx = W / 2 - tw / 2;
        g.fillRect(QRect(Px(tx - 5 + 2), 5, Px(tw + 10), Px(a + 7)), QColor(kShadow));
        g.fillRect(QRect(Px(tx - 5), 3, Px(tw + 10), Px(a + 7)), Qt::white);
        Outline(g, tx - 5, 3, tw + 10, a + 7, 1, Qt::black);
        Colour(g, Qt::black);
        g.drawText(QPointF(tx, a + 5), _graphName);
        bold.setBold(false);
        g.setFont(bold);
    }
    Outline(g, 0, 0, area.width(), area.height(), 2, QColor(kShadow));
}

void GraphCanvas::drawSet(const DataSet& set, QPainter& g, double minY, double maxY, double minX, double maxX,
                          int64_t divisions, bool drawFrame) {
    const QFontMetricsF metrics(g.font(), g.device());
    const double W = width(), H = height();
    const double N = double(set.count());
    const double TH = metrics.height(), TA = metrics.ascent();
    const double XT = xLabel().trimmed().isEmpty() ? 0.0 : std::trunc(TH);
    const double ML = 2 * TH + std::max(metrics.horizontalAdvance(Format(minY, yTickLabelFormat)),
                                        metrics.horizontalAdvance(Format(maxY, yTickLabelFormat)));
    const double MV = 3 * TH;
    const double PW = std::trunc(W - 2 * ML), PH = std::trunc(H - 2 * MV);
    // At least one step, and at least one labelled interval (tickMarks 0 labels the two ends only).
    const double steps = double(std::max<int64_t>(divisions, 1));
    const double DX = (W - 2 * ML) / steps, DY = (H - 2 * MV) / steps;
    const double VX = (maxX - minX) / steps, VY = (maxY - minY) / steps;
    const double LS = std::trunc(std::ceil(steps / double(std::max<int64_t>(tickMarks, 1))));

    if (drawFrame) {
        Colour(g, _axisColor);
        Line(g, ML, MV, ML, MV + PH);
        Line(g, ML, MV + PH, ML + PW, MV + PH);
        if (!_xLabel.trimmed().isEmpty()) {
            Colour(g, _labelColor);
            g.drawText(QPointF(W / 2 - metrics.horizontalAdvance(_xLabel) / 2, H - TA), _xLabel);
        }
        if (!_yLabel.trimmed().isEmpty()) {
            g.save();
            Colour(g, _labelColor);
            g.translate(7 + TA / 2, H / 2);
            g.rotate(qRadiansToDegrees(kTitleTurn));
            g.drawText(QPointF(-metrics.horizontalAdvance(_yLabel) / 2, 0), _yLabel);
            g.restore();
        }
        // Grid lines at the labelled positions; the last position always counts as one, position 0 is the axes.
        double next = 1, seen = 0, x = ML, y = H - MV;
        for (double k = 0; k <= N; k += 1) {
            seen += 1;
            if (k == N)
                seen = next;
            if (seen > 1 && seen == next) {
                Colour(g, QColor(kGrid));
                Line(g, x, MV, x, MV + PH);
                Line(g, ML, y, ML + PW, y);
            }
            y -= DY;
            x += DX;
            if (seen == next)
                next += LS;
        }
        // Tick marks at every position, labels at the labelled ones.
        next = 1, seen = 0, x = ML, y = H - MV;
        double vx = minX, vy = minY;
        for (double k = 0; k <= N; k += 1) {
            seen += 1;
            if (k == N)
                seen = next;
            Colour(g, _axisColor);
            Line(g, x, MV + PH - 2, x, MV + PH + 2);
            Line(g, ML - 2, y, ML + 2, y);
            if (seen == next) {
                const QString xText = LabelText(0, vx);
                g.drawText(QPointF(x - metrics.horizontalAdvance(xText) / 2, (H - MV) + TH + 2), xText);
                const QString yText = LabelText(1, vy);
                g.drawText(QPointF(ML - metrics.horizontalAdvance(yText) - 2, y + TA / 2), yText);
            }
            vy += VY;
            vx += VX;
            y -= DY;
            x += DX;
            if (seen == next)
                next += LS;
        }
    }

    const auto px = [&](double v) {
        return mapx(Narrow(v), int64_t(W - ML - ML), Narrow(minX), Narrow(maxX), int64_t(ML));
    };
    const auto py = [&](double v) {
        return mapy(Narrow(v), int64_t(H - MV - MV), Narrow(minY), Narrow(maxY), int64_t(H - MV));
    };
    if (_showZero) {
        Colour(g, QColor(kZero));
        const double y0 = double(py(0)), x0 = double(px(0));
        Line(g, ML, y0, W, y0);
        Line(g, x0, 0, x0, H - 2 * TA - XT);
    }
    if (!set.Visible())
        return;
    int64_t lastX = 0, lastY = 0;
    for (int64_t k = 0; k < set.count(); ++k) {
        const int64_t y = py(set.yvalue(k)), x = px(set.xvalue(k));
        Colour(g, set.getColor());
        if (k > 0)
            Line(g, double(lastX), double(lastY), double(x), double(y));
        lastX = x;
        lastY = y;
        if (showNodes) {
            const QString labely = LabelText(1, set.yvalue(k));
            const QString labelx = LabelText(0, set.xvalue(k));
            nodes.emplace_back(labelx, labely, x - 3, y - 3, 6, set.getColor());
            nodes.back().paint(g);
        }
    }
}
