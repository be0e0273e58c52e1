#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

// The line chart of the curve windows: input 0..1 across, output 0..1 up, a light grid every tenth, and any
// number of data sets, each a polyline over evenly spaced inputs in its own colour and line style.
class GraphCanvas : public QWidget {
    Q_OBJECT
public:
    struct DataSet {
        std::vector<double> values; // outputs at evenly spaced inputs from 0 to 1
        QColor colour;
        Qt::PenStyle style = Qt::SolidLine;
        int width = 2;
    };

    explicit GraphCanvas(QWidget* parent = nullptr);

    // Removes every data set.
    void reset();
    void AddDataSet(DataSet set);
    const std::vector<DataSet>& DataSets() const { return mDataSets; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DataSet> mDataSets;
};
