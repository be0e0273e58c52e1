#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class XYChart;

// The colour-accuracy chart: a table at the left (ID, reference Lab, measured Lab, deltaE; one row per patch,
// every second one shaded, then Min, Max and Average) and level with each patch row a bar from 0 to its deltaE
// in the patch's measured colour, on a value axis from 0 to 8 labelled 1 to 7 in a grey band above (longer when a
// difference is larger, see AxisEnd).
namespace AccuracyChart {

struct Content {
    QString font;
    QStringList header;           // four column headings
    QList<QStringList> patchRows; // name, reference Lab, measured Lab, deltaE texts
    std::vector<double> deltaE;
    std::vector<QColor> colours;
    QStringList summaryLabels, summaryValues; // Min, Max, Average
};

struct Geometry {
    int plotLeft = 0, plotRight = 0;
    std::vector<int> rowCentres; // of the patch rows
    double axisEnd = 0;          // the value at plotRight
};
QImage Draw(const Content& content, Geometry* geometry = nullptr);
// The chart Draw renders, for a drawing of it in print.
std::shared_ptr<const XYChart> Chart(const Content& content, Geometry* geometry = nullptr);
// The value axis: 0 at the plot area's left edge, 8 at its right while no difference passes 7; beyond, one label
// step above the largest difference, the steps (1, 2, 5, 10, ...) as small as keep eight or fewer of them, so that
// every bar ends at its value. *step: the distance of the labels.
constexpr double kAxisEnd = 8.0;
double AxisEnd(const std::vector<double>& deltaE, double* step = nullptr);

} // namespace AccuracyChart
