#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The uniformity placement prompt (464 x 180): asks the user to put the sensor on the lit cell; the default
// Measure, and Cancel to its right.
class wndPlaceSensorToMeasureUniformity : public TestWindows::Prompt {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;

    // Shows the prompt modally with its top-left corner at the global position (placed on the display under test
    // when the position is null). False only for Cancel: a prompt closed any other way measures the cell.
    static bool ShowModalAt(const QPoint& topLeft);

    // Where the prompt goes for a cell of the patch window (its global rectangle, patchline cells a side; cells
    // numbered row by row from the top left of a 3 x 3 grid): centred on the cell's column, 20 pixels below the
    // cell in the two upper rows and 20 pixels above it in the bottom row. Not clipped to the display.
    static QPoint PlaceBeside(const QRect& patch, int patchline, int cell, QSize prompt = {kWidth, kHeight});

    // The window frame's close counts as Measure.
    void reject() override { accept(); }

private:
    wndPlaceSensorToMeasureUniformity();
};
