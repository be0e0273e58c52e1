#include "analyzer/windows/testwindows/wndTarget.h"

#include "common/dialogs/WindowPlacement.h"

#include <QPainter>

wndTarget::wndTarget() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("wndTarget"));
    setFixedSize(kSize, kSize);
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::Centered);
}

void wndTarget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QPen(Qt::white, 3));
    const QRectF outline = QRectF(rect()).adjusted(12, 12, -12, -12);
    painter.drawEllipse(outline);
    const QPointF c = outline.center();
    painter.drawLine(QPointF(c.x() - 20, c.y()), QPointF(c.x() + 20, c.y()));
    painter.drawLine(QPointF(c.x(), c.y() - 20), QPointF(c.x(), c.y() + 20));
}
