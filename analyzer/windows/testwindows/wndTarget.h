#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QImage>
#include <QWidget>

// Marks where the sensor goes: covers the display under test in black, with the sensor's outline at its centre.
class wndTarget : public QWidget, public TestWindows::SingleInstance<wndTarget> {
    Q_OBJECT
public:
    static constexpr int kSize = 300; // the outline's width and height
    wndTarget();

    // Where the outline's upper-left corner goes in a window of that size (halves truncated).
    static QPoint OutlinePosition(QSize window, QSize outline);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mOutline;
};
