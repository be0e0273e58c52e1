#include "common/controls/FocusMarkStyle.h"

#include "platform/framework/DeferredIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

// The colour behind a control: the first widget up from it that fills its ground, else the window's.
QColor GroundOf(const QWidget* widget, const QStyleOption* option) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return option->palette.color(QPalette::Window);
}

} // namespace

void FocusMarkStyle::DrawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    QColor ink = MarkColour(GroundOf(widget, option));
    if (!(option->state & State_Enabled))
        ink.setAlphaF(0.4f);
    const qreal side = std::min(option->rect.width(), option->rect.height());
    const QPointF centre = QRectF(option->rect).center();
    const qreal pen = std::max<qreal>(1.5, side / 10.0);
    const qreal ring = side / 2.0 - pen / 2.0 - 0.5;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A press shows as a faint fill before the choice changes.
    QColor press = ink;
    press.setAlphaF(ink.alphaF() * 0.3f);
    painter->setBrush(option->state & State_Sunken ? QBrush(press) : QBrush(Qt::NoBrush));
    painter->setPen(QPen(ink, pen));
    painter->drawEllipse(centre, ring, ring);
    if (option->state & State_On) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        const qreal dot = side * 0.25;
        painter->drawEllipse(centre, dot, dot);
    }
    painter->restore();
}

void FocusMarkStyle::Install() {
    if (!qApp || dynamic_cast<FocusMarkStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

QColor FocusMarkStyle::MarkColour(const QColor& ground) {
    return ground.lightness() < 128 ? QColor(0xF2, 0xF2, 0xF2) : QColor(0x1A, 0x1A, 0x1A);
}

int FocusMarkStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
        return std::max(size, kRadioIndicatorSize);
    return size;
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element == PE_IndicatorRadioButton) {
        DrawRadioIndicator(option, painter, widget);
        return;
    }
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

QIcon FocusMarkStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                   const QWidget* widget) const {
    // An option describes one drawing and is not kept; an icon asked for with one is looked up at once.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Looked up later through this style while it lives (else the application's), for the widget while it lives.
    return framework::DeferredIcon(
        [style = QPointer<const QStyle>(this), standardIcon, asker = QPointer<const QWidget>(widget)] {
            const QStyle* from = style ? style.data() : QApplication::style();
            // Through the style under this one: asking this one again would only defer it again.
            if (const auto* ours = dynamic_cast<const FocusMarkStyle*>(from))
                return ours->QProxyStyle::standardIcon(standardIcon, nullptr, asker.data());
            return from ? from->standardIcon(standardIcon, nullptr, asker.data()) : QIcon();
        });
}
