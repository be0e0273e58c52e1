#pragma once

#include "calibrator/softproof/engine/ViewCrop.h"

#include <QWidget>

namespace softproof {

// A canvas that keeps its designed rectangle and narrows itself, centred inside it, to an image's proportions (the
// preview and the full-screen canvas). Sizes are the widget's points.
class ShapedCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ShapedCanvas(QWidget* parent = nullptr);

    // Records the current rectangle as the designed one.
    void SaveShape();
    // Back to the designed rectangle; its ratio becomes the canvas's.
    void RestoreShape();
    // The ratio of the current rectangle.
    void SetAspectRatio();
    // Narrows the canvas to ratio (width / height): the full height and a reduced width when the canvas is at
    // least as wide, relatively, else the full width and a reduced height.
    void BestFitToShape(double ratio);
    // The shape as values, for the view set-up; ApplyShape() then moves the widget to it.
    CanvasShape& Shape() { return mShape; }
    void ApplyShape();
    double Ratio() const { return mShape.fRatio; }

protected:
    // The widget was moved or resized to the shape.
    virtual void ShapeChanged() {}

private:
    CanvasShape mShape;
};

} // namespace softproof
