#pragma once

#include <QDialog>
#include <QPoint>

// The uniformity placement prompt (464 x 180): asks the user to put the sensor on the lit cell; Measure or Cancel.
class wndPlaceSensorToMeasureUniformity : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;

    // Shows the prompt modally with its top-left corner at the global position (placed on the display under test
    // when the position is null). True for Measure; false for Cancel, Escape or the window frame.
    static bool ShowModalAt(const QPoint& topLeft);

private:
    wndPlaceSensorToMeasureUniformity();
};
