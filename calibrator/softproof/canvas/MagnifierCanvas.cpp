#include "calibrator/softproof/canvas/MagnifierCanvas.h"

namespace softproof {

MagnifierCanvas::MagnifierCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(kSide, kSide);
}

void MagnifierCanvas::showEvent(QShowEvent* event) {
    // The control's opening: it starts without an owner.
    fOwner = nullptr;
    QWidget::showEvent(event);
}

void MagnifierCanvas::paintEvent(QPaintEvent*) {
    // Without an owner there is nothing to draw: the control stays transparent.
}

} // namespace softproof
