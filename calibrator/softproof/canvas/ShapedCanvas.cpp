/*
 * Copies the widget's rectangle into mShape, lets the shape work out a restored or fitted
 * rectangle there, and moves the widget to it through ApplyShape.
 */
#include "calibrator/softproof/canvas/ShapedCanvas.h"

namespace softproof {

ShapedCanvas::ShapedCanvas(QWidget* parent) : QWidget(parent) {}

void ShapedCanvas::SaveShape() {
    mShape.left = x();
    mShape.top = y();
    mShape.width = width();
    mShape.height = height();
    mShape.SaveShape();
}

void ShapedCanvas::RestoreShape() {
    mShape.RestoreShape();
    ApplyShape();
}

void ShapedCanvas::SetAspectRatio() {
    mShape.fRatio = height() > 0 ? static_cast<double>(width()) / static_cast<double>(height()) : 1.0;
}

void ShapedCanvas::BestFitToShape(double ratio) {
    mShape.BestFitToShape(ratio);
    ApplyShape();
}

void ShapedCanvas::ApplyShape() {
    const QRect shape(static_cast<int>(mShape.left), static_cast<int>(mShape.top), static_cast<int>(mShape.width),
                      static_cast<int>(mShape.height));
    // An unchanged rectangle ends here, so ShapeChanged() runs only after a real move or resize
    // and a subclass does not drop its retained work for nothing.
    if (shape == geometry())
        return;
    setGeometry(shape);
    ShapeChanged();
}

} // namespace softproof
