/*
 * Computes new view rectangles for panning and zooming from plain numbers, without touching a
 * widget. Each function that moves the view works on a copy of the incoming ViewCrop, so the
 * caller's view stays as it was until the result is applied. Products and quotients in double come
 * back to int64_t through CheckedInteger, and an empty result becomes a refusal, a fallback value
 * or a reset. The drag pan clamps at the image's edges, while the zoom step and the key pan refuse
 * a move that would cross them.
 */
#include "calibrator/softproof/canvas/ViewGeometry.h"

#include "platform/framework/CheckedNumber.h"

#include <cmath>
#include <cstdlib>

namespace softproof::ViewGeometry {

namespace {

using framework::CheckedInteger;

// NaN already fails v > 0, so isfinite is only needed to turn away positive infinity.
bool PositiveFinite(double v) { return v > 0 && std::isfinite(v); }

// Halves go away from zero.
std::optional<int64_t> Rounded(double v) { return CheckedInteger(std::round(v)); }

// The size is subtracted from the limit rather than added to the position, so a large x + w is
// never formed. A view that touches the right or bottom edge exactly still counts as inside.
bool Inside(const ViewCrop& view, int64_t x, int64_t y, int64_t w, int64_t h) {
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x <= view.fSMaxX - w && y <= view.fSMaxY - h;
}

} // namespace

int64_t DevicePixels(int64_t points, double scaleFactor) {
    if (points <= 0)
        return 0;
    if (!PositiveFinite(scaleFactor))
        scaleFactor = 1.0;
    // When the product has no integer form, the side falls back to its size in points.
    return CheckedInteger(static_cast<double>(points) * scaleFactor, 0).value_or(points);
}

double UpcomingScaleFactor(int64_t canvasWidth, int64_t width) {
    return static_cast<double>(canvasWidth) / static_cast<double>(width);
}

ViewCrop PanByDrag(const ViewCrop& view, int64_t savedX, int64_t savedY, int64_t dx, int64_t dy, double devicePerImage,
                   double scaleFactor) {
    if (!PositiveFinite(scaleFactor))
        scaleFactor = 1.0;
    int64_t x0 = 0, y0 = 0;
    if (PositiveFinite(devicePerImage)) {
        // With scaleFactor 2 and devicePerImage 0.5, one point is 4 image pixels, so a travel of
        // 10 points moves the view by 40.
        const double perPoint = scaleFactor / devicePerImage; // image pixels per point
        // Starts from the position at the press, not from view.fSX, so repeated calls during one
        // drag don't add up their rounding. Travel that can't be converted counts as none.
        x0 = savedX + CheckedInteger(static_cast<double>(dx) * perPoint).value_or(0);
        y0 = savedY + CheckedInteger(static_cast<double>(dy) * perPoint).value_or(0);
    }
    if (x0 < 0)
        x0 = 0;
    // Relies on the view being no larger than the image; then this clamp can't bring x0 back below
    // 0.
    if (x0 + view.fSW > view.fSMaxX)
        x0 = view.fSMaxX - view.fSW;
    if (y0 < 0)
        y0 = 0;
    if (y0 + view.fSH > view.fSMaxY)
        y0 = view.fSMaxY - view.fSH;
    ViewCrop moved = view;
    moved.fSX = x0;
    moved.fSY = y0;
    return moved;
}

ZoomExtents ConstrainShape(int64_t dx, int64_t dy, int64_t startX, int64_t startY, int64_t canvasWidth,
                           int64_t canvasHeight, double ratio) {
    (void)dy; // the rectangle always has the canvas's proportions
    // Travel is start minus current, so a drag to the lower right has negative values. dy only
    // takes part in this direction test; the height comes from dx.
    if (dx > 0 || dy > 0 || !PositiveFinite(ratio))
        return {0, 0, true};
    double x = static_cast<double>(dx);
    double y = x / ratio;
    const double maxX = std::trunc(static_cast<double>(canvasWidth) - 3.0);
    const double maxY = std::trunc(static_cast<double>(canvasHeight) - 3.0);
    const double sx = static_cast<double>(startX), sy = static_cast<double>(startY);
    // The moving corner is start minus extent. On a 300 x 200 canvas with ratio 1.5, start (250,
    // 100) and dx -90 put it at x 340, past 297, so x becomes -47 and y -31.33, returned as -47
    // and -31.
    if (sx - std::round(x) > maxX || sy - std::round(y) > maxY) {
        x = sx - maxX;
        y = x / ratio;
        // The height is limited after the width. For a start inside the limits this only shrinks
        // the rectangle further, so the right edge still holds.
        if (sy - y > maxY) {
            y = sy - maxY;
            x = y * ratio;
        }
    }
    const auto rx = Rounded(x), ry = Rounded(y);
    if (!rx || !ry)
        return {0, 0, true};
    return {*rx, *ry, false};
}

std::optional<ViewCrop> ScaleWindow(const ViewCrop& view, int64_t n, double ratio, int64_t canvasWidth) {
    if (n == 0 || !PositiveFinite(ratio))
        return std::nullopt;
    // The vertical step is rounded to whole pixels once, not the edges after it: rounding the moved corner and the
    // new size apart lets a step in and a step out differ by a pixel, so the view could not zoom back out to the
    // whole image. With whole steps every zoom out undoes a zoom in exactly.
    const auto step = Rounded(10.0 / ratio);
    const auto d = CheckedInteger(10.0 * static_cast<double>(n));
    const auto e = step ? CheckedInteger(static_cast<double>(*step) * static_cast<double>(n)) : std::nullopt;
    // Bounding both steps by the image's size comes before they are doubled and added below, which
    // keeps that integer arithmetic small.
    if (!d || !e || std::llabs(*d) > view.fSMaxX || std::llabs(*e) > view.fSMaxY)
        return std::nullopt;
    // With ratio 1.5 and n = 1 the steps are 10 and 7, so a 300 x 200 view at 0, 0 becomes 280 x
    // 186 at 10, 7.
    const int64_t x = view.fSX + *d, w = view.fSW - 2 * *d;
    const int64_t y = view.fSY + *e, h = view.fSH - 2 * *e;
    // Inside runs first and requires w > 0, so the division never sees a zero width. The negated
    // <= also refuses NaN, which a plain > would let through.
    if (!Inside(view, x, y, w, h) || !(UpcomingScaleFactor(canvasWidth, w) <= kMaxPointsPerImagePixel))
        return std::nullopt;
    ViewCrop zoomed = view;
    zoomed.fSX = x;
    zoomed.fSY = y;
    zoomed.fSW = w;
    zoomed.fSH = h;
    // Back at the set-up view the zoom is the best fit's own 1, without the products' rounding.
    const bool setUp = x == view.fSavedSX && y == view.fSavedSY && w == view.fSavedSW && h == view.fSavedSH;
    zoomed.fSZoomScale = setUp ? 1.0 : view.fSZoomScale * (static_cast<double>(view.fSW) / static_cast<double>(w));
    return zoomed;
}

std::optional<ViewCrop> ScaleWindowToRect(const ViewCrop& view, int64_t zoomDX, int64_t zoomDY, int64_t startX,
                                          int64_t startY, int64_t canvasWidth, int64_t canvasHeight) {
    ViewCrop result = view;
    const double kx = static_cast<double>(canvasWidth) / static_cast<double>(std::llabs(zoomDX));
    const double ky = static_cast<double>(canvasHeight) / static_cast<double>(std::llabs(zoomDY));
    // The smaller factor wins: a 600 x 400 canvas with extents 150 x 80 gives 4 and 5, so k is 4
    // and a 1200 x 800 view becomes 300 x 200. Two zero extents make k infinite, which leads to
    // the reset at the end.
    const double k = std::fmin(kx, ky);
    const int64_t cx = std::llabs(startX), cy = std::llabs(startY);
    std::optional<int64_t> w, h, px, py;
    if (PositiveFinite(k) && PositiveFinite(view.fSZoomScale)) {
        w = CheckedInteger(static_cast<double>(view.fSW) / k);
        h = CheckedInteger(static_cast<double>(view.fSH) / k);
        // Image pixels per canvas point at the present zoom: a best-fit scale of 4 at zoom 2 gives
        // 2, so a start 100 points in lies 200 image pixels from the view's corner.
        const double perPoint = view.fSImageToCanvasBestFitScale / view.fSZoomScale;
        px = CheckedInteger(perPoint * static_cast<double>(cx));
        py = CheckedInteger(perPoint * static_cast<double>(cy));
    }
    if (w && h && px && py) {
        const int64_t x = view.fSX + *px, y = view.fSY + *py;
        if (x >= 0 && y >= 0 && x <= view.fSMaxX - *w && y <= view.fSMaxY - *h) {
            // A width that comes out as 0 makes the quotient infinite, so it is refused here as
            // well.
            if (!(UpcomingScaleFactor(canvasWidth, *w) <= kMaxPointsPerImagePixel))
                return std::nullopt;
            result.fSX = x;
            result.fSY = y;
            result.fSW = *w;
            result.fSH = *h;
            result.fSZoomScale = view.fSZoomScale * k;
            return result;
        }
    }
    result.ResetWindow();
    return result;
}

std::optional<ViewCrop> MoveWindow(const ViewCrop& view, int64_t dx, int64_t dy, bool fast, double devicePerImage) {
    if (!PositiveFinite(devicePerImage) || (dx == 0 && dy == 0))
        return std::nullopt;
    // Image pixels per step: at 0.5 device pixels per image pixel a normal step is 2 and a fast
    // one 4.
    const double step = (fast ? 2.0 : 1.0) / devicePerImage;
    ViewCrop moved = view;
    bool okX = true, okY = true;
    if (dx != 0) {
        const auto x = CheckedInteger(static_cast<double>(view.fSX) + static_cast<double>(dx) * step);
        okX = x && *x >= 0 && *x <= view.fSMaxX - view.fSW;
        if (okX)
            moved.fSX = *x;
    }
    if (dy != 0) {
        const auto y = CheckedInteger(static_cast<double>(view.fSY) + static_cast<double>(dy) * step);
        okY = y && *y >= 0 && *y <= view.fSMaxY - view.fSH;
        if (okY)
            moved.fSY = *y;
    }
    if (!okX || !okY)
        return std::nullopt;
    return moved;
}

} // namespace softproof::ViewGeometry
