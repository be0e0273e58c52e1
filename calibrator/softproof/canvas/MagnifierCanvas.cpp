#include "calibrator/softproof/canvas/MagnifierCanvas.h"

#include "calibrator/softproof/canvas/SoftProofCanvas.h"
#include "calibrator/softproof/canvas/SoftProofView.h"
#include "calibrator/softproof/canvas/ViewGeometry.h"

#include <QPainter>

#include <algorithm>

namespace softproof {

MagnifierCanvas::MagnifierCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(kSide, kSide);
    hide();
}

void MagnifierCanvas::HookInto(SoftProofView* view, SoftProofCanvas* preview) {
    mView = view;
    mPreview = preview;
}

std::optional<QColor> MagnifierCanvas::AverageSquare(const PreviewPicture& picture, int64_t cx, int64_t cy,
                                                     int64_t half) {
    if (!picture.Measures(picture.width, picture.height) || cx < 0 || cy < 0 || cx >= picture.width ||
        cy >= picture.height)
        return std::nullopt;
    half = std::clamp<int64_t>(half, 0, 64);
    const int64_t x0 = std::max<int64_t>(cx - half, 0), x1 = std::min(cx + half + 1, picture.width);
    const int64_t y0 = std::max<int64_t>(cy - half, 0), y1 = std::min(cy + half + 1, picture.height);
    uint64_t sums[3] = {0, 0, 0};
    for (int64_t y = y0; y < y1; ++y) {
        const uint8_t* p = picture.pixels.data() + (y * picture.width + x0) * 3;
        for (int64_t x = x0; x < x1; ++x, p += 3)
            for (int c = 0; c < 3; ++c)
                sums[c] += p[c];
    }
    const uint64_t n = static_cast<uint64_t>((x1 - x0) * (y1 - y0));
    return QColor(int((sums[0] + n / 2) / n), int((sums[1] + n / 2) / n), int((sums[2] + n / 2) / n));
}

QPoint MagnifierCanvas::Place(int64_t x, int64_t y, int64_t width, int64_t height) {
    auto along = [](int64_t at, int64_t length) {
        int64_t p = at + kOffset;
        if (p + kSide > length)
            p = at - kOffset - kSide;
        return std::clamp<int64_t>(p, 0, std::max<int64_t>(length - kSide, 0));
    };
    return QPoint(static_cast<int>(along(x, width)), static_cast<int>(along(y, height)));
}

void MagnifierCanvas::FollowMe(int64_t x, int64_t y) {
    if (!mView || !mPreview || !mView->PictureToDrawMBS()) {
        hide();
        return;
    }
    const PreviewPicture& picture = mPreview->PictureToDraw();
    const double scale = picture.width > 0 && mPreview->width() > 0
                             ? static_cast<double>(picture.width) / static_cast<double>(mPreview->width())
                             : 1.0;
    mColour = AverageSquare(picture, ViewGeometry::DevicePixels(x, scale), ViewGeometry::DevicePixels(y, scale),
                            mView->SampleSizeIndex());
    if (!mColour) {
        hide();
        return;
    }
    const QPoint corner =
        Place(x, y, static_cast<int64_t>(picture.width / scale), static_cast<int64_t>(picture.height / scale));
    move(parentWidget() ? mPreview->mapTo(parentWidget(), corner) : corner);
    raise();
    show();
    update();
}

void MagnifierCanvas::paintEvent(QPaintEvent*) {
    if (!mColour)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), *mColour);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace softproof
