#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QWidget>

// Marks where the sensor goes: the outline of the sensor, centred on the display under test.
class wndTarget : public QWidget, public TestWindows::SingleInstance<wndTarget> {
    Q_OBJECT
public:
    static constexpr int kSize = 220;
    wndTarget();

protected:
    void paintEvent(QPaintEvent* event) override;
};
