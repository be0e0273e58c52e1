/*
 * Paints the sensor's outline, fetched once at construction, in the middle of a black window that
 * fills the measured display.
 */
#include "analyzer/windows/testwindows/wndTarget.h"

#include "common/dialogs/WindowPlacement.h"

#include <QPainter>

wndTarget::wndTarget()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), mOutline(TestWindows::SensorOutline()) {
    setObjectName(QStringLiteral("wndTarget"));
    setWindowTitle(TestWindows::WindowTitle());
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::black);
    setPalette(ground);
    // Without this a plain QWidget need not paint its palette's Window colour, and the black
    // ground would depend on the platform.
    setAutoFillBackground(true);
    resize(600, 400);
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::FullScreen);
}

QPoint wndTarget::OutlinePosition(QSize window, QSize outline) {
    // A 300 x 300 outline in a 1920 x 1080 window goes to (810, 390).
    return {(window.width() - outline.width()) / 2, (window.height() - outline.height()) / 2};
}

void wndTarget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(OutlinePosition(size(), mOutline.size()), mOutline);
}
