#pragma once

#include "calibrator/softproof/engine/ViewCrop.h"

#include <cstdint>
#include <optional>

namespace softproof {

// The geometry of the preview: how pan and zoom move the view rectangle (image pixels) from gestures measured in
// canvas points. Plain functions on values; the canvas applies their results. A result that is nullopt means the
// gesture is refused and nothing changes.
namespace ViewGeometry {

// The most canvas points per image pixel a zoom may reach.
constexpr double kMaxPointsPerImagePixel = 64.0;

// Device pixels of a side of points at a backing scale factor: trunc(points x factor). A factor that is not a
// positive finite number counts as 1; negative sides give 0.
int64_t DevicePixels(int64_t points, double scaleFactor);

// Canvas points per image pixel if the view were width image pixels wide (infinite for a width of 0).
double UpcomingScaleFactor(int64_t canvasWidth, int64_t width);

// The pan by drag: the view at the press (savedX, savedY) moved opposite to the pointer's travel dx, dy (press
// point minus current point, in points), clamped at the image's edges. devicePerImage is the drawn view's device
// pixels per image pixel; the travel is turned into device pixels first (x scaleFactor), so the image follows the
// pointer on a high-density screen too. Without a drawn view (devicePerImage not positive) the view goes to 0, 0.
ViewCrop PanByDrag(const ViewCrop& view, int64_t savedX, int64_t savedY, int64_t dx, int64_t dy, double devicePerImage,
                   double scaleFactor);

// The zoom rectangle's extents as a drag from (startX, startY) with travel dx, dy (start minus current) shapes
// them: the canvas's proportions (ratio = width / height), toward the lower right, kept 3 points inside the right
// and bottom edges. A drag up or to the left gives 0, 0 and is invalid.
struct ZoomExtents {
    int64_t dx = 0, dy = 0;
    bool invalid = false;
};
ZoomExtents ConstrainShape(int64_t dx, int64_t dy, int64_t startX, int64_t startY, int64_t canvasWidth,
                           int64_t canvasHeight, double ratio);

// A zoom step: n > 0 moves every edge n x 10 image pixels inward horizontally and n x round(10 / ratio) vertically,
// n < 0 outward, so n steps out undo n steps in exactly. Refused whole when the view would leave the image, vanish,
// or pass 64 points per image pixel.
std::optional<ViewCrop> ScaleWindow(const ViewCrop& view, int64_t n, double ratio, int64_t canvasWidth);

// The zoom to the rectangle dragged from (startX, startY) with extents zoomDX, zoomDY on a canvas of that size.
// Both sides shrink by the smaller of the two canvas/extent factors, so the whole rectangle stays in view. A view
// that would leave the image resets to the whole-image view; nullopt when the zoom would pass the limit.
std::optional<ViewCrop> ScaleWindowToRect(const ViewCrop& view, int64_t zoomDX, int64_t zoomDY, int64_t startX,
                                          int64_t startY, int64_t canvasWidth, int64_t canvasHeight);

// The key pan by dx, dy steps of one (two when fast) device pixels' worth of the drawn view. Never clamped: a step
// that would leave the image is refused (nullopt, the caller beeps); with both directions, both must fit.
std::optional<ViewCrop> MoveWindow(const ViewCrop& view, int64_t dx, int64_t dy, bool fast, double devicePerImage);

} // namespace ViewGeometry

} // namespace softproof
