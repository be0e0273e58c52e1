#include "common/controls/FocusMarkStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {

// The colour behind a control: the first widget up from it that fills its ground, else the window's.
QColor GroundOf(const QWidget* widget, const QStyleOption* option) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return option->palette.color(QPalette::Window);
}

} // namespace

void FocusMarkStyle::Install() {
    if (!qApp || dynamic_cast<FocusMarkStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

QColor FocusMarkStyle::MarkColour(const QColor& ground) {
    return ground.lightness() < 128 ? QColor(0xF2, 0xF2, 0xF2) : QColor(0x1A, 0x1A, 0x1A);
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(MarkColour(GroundOf(widget, option)), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}
