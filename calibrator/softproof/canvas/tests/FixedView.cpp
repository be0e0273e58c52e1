/*
 * Builds small pictures from a pixel function and implements the soft-proof window's callbacks by
 * recording them, so that tests can compare bytes and counts.
 */
#include "FixedView.h"

namespace softprooftest {

using namespace softproof;

FixedView::FixedView() : workingSpace(LcmsProfile::CreateSRGBProfile()), display(LcmsProfile::CreateSRGBProfile()) {}

std::unique_ptr<LargePicture> MakePicture(int64_t width, int64_t height, uint8_t (*pixel)(int64_t, int64_t, int)) {
    auto picture = LargePicture::CreateInMemory(width, height, PictureLimits{});
    std::vector<uint8_t> row(static_cast<size_t>(width * 3));
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                row[static_cast<size_t>(x * 3 + c)] = pixel(x, y, c);
        picture->SetRow(y, row.data());
    }
    return picture;
}

QByteArray Bytes(const PreviewPicture& picture) {
    return QByteArray(reinterpret_cast<const char*>(picture.pixels.data()), qsizetype(picture.pixels.size()));
}

QByteArray Bytes(const QImage& image) {
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3);
    return bytes;
}

void FixedView::SetPicture(int64_t width, int64_t height, uint8_t (*pixel)(int64_t, int64_t, int)) {
    picture = MakePicture(width, height, pixel);
}

void FixedView::SetUpView(CanvasShape& canvas) {
    // Dereferences the picture, so SetPicture has to come first.
    view.DoSetupInitialScaling(picture->Width(), picture->Height(), false, canvas, QString());
}

void FixedView::AlertsPosted() {
    ++alertsPostedCalls;
    // The lists grow over all calls, so an alert reported twice shows up as two entries.
    shownAlerts += alerts.TakePending();
    shownAlerts += transforms.Alerts().TakePending();
}

void FixedView::UpdateScaleFactor(double factor, double zoom) {
    ++scaleUpdates;
    lastScaleFactor = factor;
    lastZoom = zoom;
}

void FixedView::DoDragAndDrop(const QMimeData&) { ++drops; }

} // namespace softprooftest
