#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

// One named, coloured series of x/y points of the line chart, with its visibility. Points stay in the order they
// were added; x and y values are kept in pairs.
class DataSet {
public:
    DataSet() = default;
    // A visible series without points.
    DataSet(const QString& name, const QColor& colour);

    void addValue(double x, double y);
    int64_t count() const { return int64_t(xvalues.size()); }
    // The value of point i; an index outside 0 .. count() - 1 raises framework::OutOfBoundsException.
    double xvalue(int64_t i) const;
    double yvalue(int64_t i) const;
    // The extremes of the x or y values; a series without points raises framework::OutOfBoundsException. A value
    // that is not a number counts as the largest.
    double maxx() const;
    double maxy() const;
    double minx() const;
    double miny() const;

    QString name() const { return _name; }
    QColor getColor() const { return lineCol; }
    bool Visible() const { return visible; }
    // Stores the flag; no chart is redrawn.
    void ShowHide(bool shown) { visible = shown; }

private:
    QColor lineCol = Qt::black;
    bool visible = false;
    std::vector<double> xvalues;
    std::vector<double> yvalues;
    QString _name;
};
