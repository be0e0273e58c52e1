#pragma once

#include "calibrator/softproof/canvas/PreviewRender.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace softproof {

class SoftProofCanvas;
class SoftProofView;

// The loupe over the preview: a small square that follows the pointer, kept 30 points off it and inside the
// preview's picture, filled with the mean colour of the converted preview pixels around the pointer (a square of
// 2 x the window's sample-size index + 1 device pixels a side).
class MagnifierCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 32;
    static constexpr int kOffset = 30;

    explicit MagnifierCanvas(QWidget* parent = nullptr);

    void HookInto(SoftProofView* view, SoftProofCanvas* preview);
    // The pointer is at (x, y) in the preview's points: places and shows the loupe, or hides it when the preview
    // has no picture.
    void FollowMe(int64_t x, int64_t y);
    std::optional<QColor> Colour() const { return mColour; }

    // The mean of the square of side 2 x half + 1 centred on device pixel (cx, cy), cut to the picture; none when
    // the centre lies outside it.
    static std::optional<QColor> AverageSquare(const PreviewPicture& picture, int64_t cx, int64_t cy, int64_t half);
    // The loupe's top-left corner, in the preview's points, for the pointer at (x, y) over a picture of that size
    // in points: right of and below the pointer, on the other side where it would leave the picture.
    static QPoint Place(int64_t x, int64_t y, int64_t width, int64_t height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SoftProofView* mView = nullptr;
    SoftProofCanvas* mPreview = nullptr;
    std::optional<QColor> mColour;
};

} // namespace softproof
