/*
 * Hands each paint event, with a painter opened on the canvas, to the installed handler; without
 * one nothing is painted.
 */
#include "calibrator/history/HistoryGraphCanvas.h"

#include <QPainter>

HistoryGraphCanvas::HistoryGraphCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void HistoryGraphCanvas::paintEvent(QPaintEvent*) {
    if (!mPaint)
        return;
    QPainter g(this);
    mPaint(*this, g);
}
