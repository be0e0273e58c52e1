#pragma once

#include "platform/charts/ChartTable.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

// An XY chart drawn into a picture: a frame with an optional drop shadow and border, a plot area with its
// background, background picture and grid, two linear axes (optionally swapped, so x runs downwards), line,
// spline, scatter, contour and bar layers, a horizontal legend, tables and text boxes, in that drawing order
// (the grid over a contour layer when asked). Positions are pixels of the picture; the picture is exactly the
// chart's size, a drop shadow drawn inside it.
class XYChart {
public:
    struct Axis {
        double lower = 0.0, upper = 1.0; // lower is at the left (or bottom; top when swapped)
        double majorStep = 0.0;          // grid lines and labels every step; 0 for none
        std::vector<QString> labels;     // when given: label k at lower + k * (upper - lower) / (count - 1)
        QString title;
        bool showLabels = true;
        bool showLine = true;
        QColor lineColour = Qt::black;
    };
    struct Line {
        std::vector<double> x, y;
        QColor colour;
        int width = 1;
        QString name;
        bool smooth = false;  // a spline through the points
        int circleSymbol = 0; // diameter of filled circles at the points; 0 for none
    };
    struct Scatter {
        std::vector<double> x, y;
        QImage symbol; // drawn centred at each point; when null, squares of squareSize
        int squareSize = 5;
        QColor squareColour = QColor(0xFF3333);
        std::vector<QString> labels; // one per point, bottom centre on the point
        QString labelFamily;
        int labelPixels = 14;
        QColor labelColour = Qt::black;
    };
    // A filled contour map over a grid (z row by row, x fastest), coloured in equal bands of a colour scale.
    struct Contour {
        std::vector<double> x, y, z;
        double scaleLower = 0.0, scaleUpper = 1.0;
        int levels = 10;
        std::vector<QColor> gradient; // spread evenly over the scale
        QRect colourBar;              // the colour scale bar; labels and title below it
        double labelStep = 1.0;
        QString title, fontFamily;
    };
    // Bars from 0 along the value axis, one per category, in their own colours (categories at x = 0, 1, ...).
    struct Bars {
        std::vector<double> values;
        std::vector<QColor> colours;
        std::vector<QString> notes; // texts at each bar's start, left aligned
        QString noteFamily;
    };
    struct Text {
        QRect rect;
        QColor background;
        QString text;
    };

    XYChart(int width, int height);

    void setBackground(QColor colour) { mBackground = colour; }
    void setBorder(QColor colour) { mBorder = colour; }
    void setDropShadow(bool on) { mShadow = on; }
    void setFontFamily(const QString& family) { mFamily = family; }
    void setPlotArea(QRect rect, QColor hGrid = QColor(), QColor vGrid = QColor());
    void setPlotBackground(const QImage& picture) { mPlotPicture = picture; }
    void setGridOverLayers(bool on) { mGridOver = on; }
    void setSwapXY(bool on) { mSwap = on; }
    void setSize(int width, int height);
    void setLegend(QPoint topLeft) {
        mLegend = topLeft;
        mHasLegend = true;
    }
    Axis& xAxis() { return mX; }
    Axis& yAxis() { return mY; }

    void addLine(Line line) { mLines.push_back(std::move(line)); }
    void addScatter(Scatter scatter) { mScatters.push_back(std::move(scatter)); }
    void setContour(Contour contour) { mContour = std::make_unique<Contour>(std::move(contour)); }
    void setBars(Bars bars) { mBars = std::make_unique<Bars>(std::move(bars)); }
    void addTable(const ChartTable& table, QPoint topLeft) { mTables.push_back({table, topLeft}); }
    void addText(Text text) { mTexts.push_back(std::move(text)); }

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    QRect plotArea() const { return mPlot; }
    // The picture position of a data point (x along the x axis, y along the y axis).
    QPointF Map(double x, double y) const;
    // The colour of a value on a contour scale: its band's colour on the gradient.
    static QColor BandColour(const Contour& contour, double value);

    QImage Render() const;
    // Draws the chart as Render does, in the picture's pixels from the painter's origin, onto any painter: on a
    // printer its texts stay texts. paintedSize is the picture's size (the chart and its shadow).
    void Paint(class QPainter& painter) const;
    QSize paintedSize() const;

private:
    void DrawAxes(class QPainter& painter) const;
    void DrawContour(class QPainter& painter) const;
    void DrawGrid(class QPainter& painter) const;
    void DrawLegend(class QPainter& painter) const;
    int mWidth, mHeight;
    QColor mBackground = Qt::white, mBorder;
    bool mShadow = false, mGridOver = false, mSwap = false, mHasLegend = false;
    QString mFamily;
    QRect mPlot;
    QColor mHGrid, mVGrid;
    QImage mPlotPicture;
    QPoint mLegend;
    Axis mX, mY;
    std::vector<Line> mLines;
    std::vector<Scatter> mScatters;
    std::unique_ptr<Contour> mContour;
    std::unique_ptr<Bars> mBars;
    struct PlacedTable {
        ChartTable table;
        QPoint topLeft;
    };
    std::vector<PlacedTable> mTables;
    std::vector<Text> mTexts;
};
