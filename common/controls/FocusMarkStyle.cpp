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

namespace {

// The indicator's ink on its ground, faint while disabled, and its pen: thicker on a larger indicator.
QColor IndicatorInk(const QWidget* widget, const QStyleOption* option) {
    QColor ink = FocusMarkStyle::MarkColour(GroundOf(widget, option));
    if (!(option->state & QStyle::State_Enabled))
        ink.setAlphaF(0.4f);
    return ink;
}

qreal IndicatorPen(qreal side) { return std::max<qreal>(1.5, side / 10.0); }

// A press shows as a faint fill before the choice changes.
QBrush PressFill(const QStyleOption* option, const QColor& ink) {
    QColor press = ink;
    press.setAlphaF(ink.alphaF() * 0.3f);
    return option->state & QStyle::State_Sunken ? QBrush(press) : QBrush(Qt::NoBrush);
}

} // namespace

void FocusMarkStyle::DrawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    const QColor ink = IndicatorInk(widget, option);
    const qreal side = std::min(option->rect.width(), option->rect.height());
    const QPointF centre = QRectF(option->rect).center();
    const qreal pen = IndicatorPen(side);
    const qreal ring = side / 2.0 - pen / 2.0 - 0.5;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(PressFill(option, ink));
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

void FocusMarkStyle::DrawCheckIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    const QColor ink = IndicatorInk(widget, option);
    const qreal side = std::min(option->rect.width(), option->rect.height());
    const qreal pen = IndicatorPen(side);
    // The square, centred in the indicator's rectangle, its outline inside it.
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(option->rect).center());
    const QRectF outline = square.adjusted(pen / 2.0 + 0.5, pen / 2.0 + 0.5, -pen / 2.0 - 0.5, -pen / 2.0 - 0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(PressFill(option, ink));
    painter->setPen(QPen(ink, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawRect(outline);
    const qreal x = outline.left(), y = outline.top(), w = outline.width(), h = outline.height();
    if (option->state & State_On) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(ink, pen * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{x + w * 0.2, y + h * 0.52}, {x + w * 0.42, y + h * 0.74}, {x + w * 0.8, y + h * 0.26}};
        painter->drawPolyline(tick, 3);
    } else if (option->state & State_NoChange) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawRect(QRectF(x + w * 0.22, y + h * 0.42, w * 0.56, h * 0.16));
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
    if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight || metric == PM_IndicatorWidth ||
        metric == PM_IndicatorHeight)
        return std::max(size, kIndicatorSize);
    return size;
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element == PE_IndicatorRadioButton) {
        DrawRadioIndicator(option, painter, widget);
        return;
    }
    if (element == PE_IndicatorCheckBox) {
        DrawCheckIndicator(option, painter, widget);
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
