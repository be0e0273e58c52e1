#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

// One named, coloured series of x/y points of the line chart, with its visibility. Points stay in the order they
// were added; x and y values are kept in pairs, so both arrays always hold the same number of values.
class DataSet {
public:
    DataSet() = default;
    // A visible series without points.
    DataSet(const QString& name, const QColor& colour);
    virtual ~DataSet() = default;

    void addValue(double x, double y);
    int64_t count() const { return int64_t(xvalues.size()); }
    // The value of point i, or 0 for an index outside 0 .. count() - 1.
    double xvalue(int64_t i) const;
    double yvalue(int64_t i) const;
    // Replace the value of point i; an index outside the series changes nothing.
    void xvalue(int64_t i, double value);
    void yvalue(int64_t i, double value);
    // Removes point i from both arrays; an index outside the series changes nothing.
    void removeRow(int64_t i);
    // The extremes of the x or y values, found in a sorted copy; the series stays as it is. A series without
    // points raises framework::OutOfBoundsException. A value that is not a number counts as the largest.
    double maxx() const;
    double maxy() const;
    double minx() const;
    double miny() const;
    // Appends every value of source, in order, to destination, without emptying it first.
    static void dupArray(const std::vector<double>& source, std::vector<double>& destination);

    QString name() const { return _name; }
    void name(const QString& value) { _name = value; }
    QColor getColor() const { return lineCol; }
    void setColor(const QColor& colour) { lineCol = colour; }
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
