#pragma once

#include "calibrator/curves/DataSet.h"
#include "calibrator/curves/GraphNode.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The line chart of the tone-curve windows: any number of data sets drawn as lines in one x/y frame with axes,
// axis titles, grid lines, tick marks and tick labels, optional zero lines and point markers, an optional caption
// box naming the sets and an optional title, inside a grey border. The chart is rendered into an off-screen
// picture only when something marked it dirty; every paint copies that picture to the screen.
class GraphCanvas : public QWidget {
    Q_OBJECT
public:
    explicit GraphCanvas(QWidget* parent = nullptr);

    // Appends the set (none: nothing) and marks the chart dirty; it is shown at the next paint.
    void addSet(std::shared_ptr<DataSet> set);
    // The chart's own list: its last index is that of the set added last.
    std::vector<std::shared_ptr<DataSet>>& getSets() { return data; }
    // Shows or hides set index (outside the list: framework::OutOfBoundsException); nothing is redrawn.
    void ShowHideCurve(int64_t index, bool visible);
    // Empties the list and the axis titles and chart title; nothing is marked or redrawn.
    void reset();

    // The setters of these four re-render the chart at once.
    QColor axisColor() const { return _axisColor; }
    void axisColor(const QColor& colour);
    QColor labelColor() const { return _labelColor; }
    void labelColor(const QColor& colour);
    bool showCaptions() const { return _showCaptions; }
    void showCaptions(bool shown);
    bool showZero() const { return _showZero; }
    void showZero(bool shown);
    // The setters of these three only store the text; it shows after the next render.
    QString graphName() const { return _graphName; }
    void graphName(const QString& name) { _graphName = name; }
    QString xLabel() const { return _xLabel; }
    void xLabel(const QString& label) { _xLabel = label; }
    QString yLabel() const { return _yLabel; }
    void yLabel(const QString& label) { _yLabel = label; }

    // Marks the chart dirty and asks for a paint without erasing.
    void forceUpdate();
    // Renders the whole chart into g (the buffer's painter).
    using QWidget::repaint;
    void repaint(QPainter& g);
    // Draws one set: its line and, with drawFrame, the axes, axis titles, grid, tick marks and tick labels
    // before it; both axes are divided into divisions equal steps.
    void drawSet(const DataSet& set, QPainter& g, double minY, double maxY, double minX, double maxX, int64_t divisions,
                 bool drawFrame);

    // The pixel of a value on an axis of span pixels that runs from low at origin to high: mapx to the right,
    // mapy upwards. An empty range (low equal to high), or a value or range that is not a number, maps to
    // origin, and a value far outside the range stays within a few million pixels of it.
    static int64_t mapx(float value, int64_t span, float low, float high, int64_t origin);
    static int64_t mapy(float value, int64_t span, float low, float high, int64_t origin);

    // The owner's text for a tick or marker label (axis 0 for x, 1 for y); empty or none: the value written by
    // the axis's number pattern.
    std::function<QString(int64_t axis, double value)> FormatValue;

    QImage buffer;
    std::vector<std::shared_ptr<DataSet>> data;
    int64_t maxItems = 0;
    std::vector<GraphNode> nodes;
    bool shouldRepaint = false;
    bool showNodes = false;
    // Labelled intervals wanted on an axis: every ceil(maxItems / tickMarks)-th position is labelled.
    int64_t tickMarks = 0;
    QString xTickLabelFormat = QStringLiteral("-#.#");
    QString yTickLabelFormat = QStringLiteral("-#.#");

protected:
    // The control opens with the window that builds it: a buffer of its size, the caption box on, five labelled
    // intervals and no markers.
    void Event_Open();
    void Event_Paint(QPainter& p);
    void paintEvent(QPaintEvent* event) override;

private:
    QString LabelText(int64_t axis, double value) const;

    QColor _axisColor = Qt::black;
    QString _graphName;
    QColor _labelColor = Qt::black;
    bool _showCaptions = false;
    bool _showZero = false;
    QString _xLabel;
    QString _yLabel;
};
