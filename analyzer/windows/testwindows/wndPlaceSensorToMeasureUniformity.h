#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QPoint>

// The uniformity placement prompt (464 x 180): asks the user to put the sensor on the lit cell; the default
// Measure, and Cancel to its right.
class wndPlaceSensorToMeasureUniformity : public TestWindows::Prompt {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;

    // Shows the prompt modally with its top-left corner at the global position (placed on the display under test
    // when the position is null). False only for Cancel: a prompt closed any other way measures the cell.
    static bool ShowModalAt(const QPoint& topLeft);

    // Where it goes beside each cell is the uniformity test's (UniformityGrid::PromptPosition).

    // The window frame's close counts as Measure.
    void reject() override { accept(); }

private:
    wndPlaceSensorToMeasureUniformity();
};
