#pragma once

#include "analyzer/report/pages/Ratings.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class XYChart;

// The monitor-rating chart: a table at the left (category, half-point score, one 40-pixel row per category under
// a grey header) and level with each row, on a value axis from 0 to 6 labelled 1 to 5, a whole picture at each
// full point and a half picture at a remaining half point; a category without a score shows its note instead.
namespace RatingChart {

struct Content {
    QString font;
    QStringList header;     // "Category", "Rating"
    QStringList categories; // eight row labels
    QStringList notes;      // eight notes, empty for a scored row
    Ratings::Scores scores;
    QImage whole, half; // null: squares of 5 pixels
};

// The positions on the value axis of the whole and the half pictures of a score (none when not rated).
std::vector<int> WholePositions(double score);
int HalfPosition(double score); // 0 for none

struct Geometry {
    int plotLeft = 0, plotWidth = 0;
    std::vector<int> rowCentres;
};
QImage Draw(const Content& content, Geometry* geometry = nullptr);
// The chart Draw renders, for a drawing of it in print.
std::shared_ptr<const XYChart> Chart(const Content& content, Geometry* geometry = nullptr);

} // namespace RatingChart
