/*
 * Checks the arithmetic that maps pointer travel, zoom steps and key steps on the canvas to a
 * rectangle of image pixels, mostly with tables of cases. MakeView builds the input views, and
 * ExpectRect compares the position and size of the views that come back. The functions return a
 * new view and leave the one passed in alone, so the round-trip test has to feed each result into
 * the next call. Zooming and key moves refuse a step with an empty optional, whereas dragging
 * stops at the image's edge. NaN, infinite and zero factors run through many of the tables.
 */
#include "calibrator/softproof/canvas/ViewGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace softproof;
namespace vg = softproof::ViewGeometry;

namespace {

// A NaN compares false with every number, so a check such as "factor <= 0" does not catch it; the
// tables therefore pass it in beside zero and infinity.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

ViewCrop MakeView(int64_t x, int64_t y, int64_t w, int64_t h, int64_t maxX, int64_t maxY, double zoom = 1.0,
                  double bestFit = 1.0) {
    ViewCrop v;
    v.fSX = x;
    v.fSY = y;
    v.fSW = w;
    v.fSH = h;
    v.fSMaxX = maxX;
    v.fSMaxY = maxY;
    v.fSZoomScale = zoom;
    v.fSImageToCanvasBestFitScale = bestFit;
    // The saved rectangle is the set-up view that zooming out returns to. It defaults to the whole
    // image; a test whose set-up view is smaller has to overwrite it.
    v.fSavedSX = 0;
    v.fSavedSY = 0;
    v.fSavedSW = maxX;
    v.fSavedSH = maxY;
    return v;
}

// The whole-image view of a 3000 x 2000 image on a 600 x 400 canvas: 5 image pixels a point.
ViewCrop WholeImage() { return MakeView(0, 0, 3000, 2000, 3000, 2000, 1.0, 5.0); }

void ExpectRect(const ViewCrop& v, int64_t x, int64_t y, int64_t w, int64_t h) {
    EXPECT_EQ(v.fSX, x);
    EXPECT_EQ(v.fSY, y);
    EXPECT_EQ(v.fSW, w);
    EXPECT_EQ(v.fSH, h);
}

} // namespace

TEST(ViewGeometry, DevicePixelsTruncateTheScaledSide) {
    struct Case {
        int64_t points;
        double factor;
        int64_t expected;
    } cases[] = {
        {667, 1.0, 667},
        {500, 1.0, 500},
        {667, 2.0, 1334},
        {500, 2.0, 1000},
        {667, 1.5, 1000},
        {500, 1.5, 750},
        {1001, 1.5, 1501},
        {1440, 2.0, 2880},
        {0, 2.0, 0},
        {-5, 2.0, 0},
        // A factor no screen has counts as 1.
        {667, kNaN, 667},
        {667, kInf, 667},
        {667, 0.0, 667},
        {667, -2.0, 667},
    };
    // The product is cut, not rounded: 667 x 1.5 = 1000.5 gives 1000, and 1001 x 1.5 = 1501.5
    // gives 1501. A negative side counts as 0.
    for (const Case& c : cases)
        EXPECT_EQ(vg::DevicePixels(c.points, c.factor), c.expected) << c.points << " x " << c.factor;
}

TEST(ViewGeometry, UpcomingScaleFactorIsCanvasWidthOverViewWidth) {
    EXPECT_DOUBLE_EQ(vg::UpcomingScaleFactor(600, 300), 2.0);
    EXPECT_DOUBLE_EQ(vg::UpcomingScaleFactor(600, 10), 60.0);
    // A width of 10 pixels on 600 points is still within the limit at 60 points a pixel; 9 pixels
    // give 66.7 and exceed it.
    EXPECT_GT(vg::UpcomingScaleFactor(600, 9), vg::kMaxPointsPerImagePixel);
    // An empty view yields infinity, which lies above the limit like any other factor that is too
    // large.
    EXPECT_TRUE(std::isinf(vg::UpcomingScaleFactor(600, 0)));
}

TEST(ViewGeometry, PanFollowsThePointerAtScaleFactorsOneAndTwo) {
    const ViewCrop view = MakeView(100, 100, 100, 100, 1000, 1000);
    struct Case {
        const char* what;
        // The saved position is where the view stood at the press, and the travel is press minus
        // pointer, so a drag to the right is negative. The result starts from the saved position
        // and not from the view's own: with 3 saved, 10 pixels of travel stop at 0 although the
        // view stands at 100.
        int64_t savedX, savedY, dx, dy;
        double devicePerImage, scaleFactor;
        int64_t x, y;
    } cases[] = {
        // 2 device pixels an image pixel at factor 1: 10 points right are 5 image pixels.
        {"factor 1, zoomed 2:1", 100, 100, -10, 0, 2.0, 1.0, 95, 100},
        // At factor 2 the same 10 points are 20 device pixels: the image follows the pointer.
        {"factor 2, device 2:1", 100, 100, -10, 0, 2.0, 2.0, 90, 100},
        {"factor 2, device 4:1", 100, 100, -10, -10, 4.0, 2.0, 95, 95},
        {"factor 1, whole image 1:4", 100, 100, 10, 0, 0.25, 1.0, 140, 100},
        // The vertical travel uses the horizontal factor too.
        {"vertical", 100, 100, 0, 20, 2.0, 1.0, 100, 110},
        {"stops at the left edge", 3, 3, -10, -10, 1.0, 1.0, 0, 0},
        {"stops at the right edge", 890, 890, 50, 50, 1.0, 1.0, 900, 900},
        // Before the first drawing the factor is 0: the view goes to the corner, nothing divides by 0.
        {"no drawn view", 100, 100, -10, -10, 0.0, 1.0, 0, 0},
        {"NaN factor", 100, 100, -10, -10, kNaN, 1.0, 0, 0},
        {"infinite factor", 100, 100, -10, -10, kInf, 1.0, 0, 0},
        {"NaN scale factor counts as 1", 100, 100, -10, 0, 2.0, kNaN, 95, 100},
    };
    for (const Case& c : cases) {
        // The new position is the saved one plus travel x scale factor / device pixels per image
        // pixel: 100 - 10 x 1 / 2 = 95, and 100 + 10 x 1 / 0.25 = 140. It is held between 0 and
        // the image side less the view side, here 1000 - 100 = 900.
        const ViewCrop moved = vg::PanByDrag(view, c.savedX, c.savedY, c.dx, c.dy, c.devicePerImage, c.scaleFactor);
        EXPECT_EQ(moved.fSX, c.x) << c.what;
        EXPECT_EQ(moved.fSY, c.y) << c.what;
        EXPECT_EQ(moved.fSW, 100) << c.what;
    }
}

TEST(ViewGeometry, ZoomRectangleKeepsTheCanvasProportionsAndMargin) {
    struct Case {
        const char* what;
        int64_t startX, startY, currentX, currentY;
        double ratio;
        // The extents keep the sign of start minus current, so a valid rectangle, which runs down
        // and to the right, has negative ones. An invalid drag has both at 0.
        int64_t dx, dy;
        bool invalid;
    } cases[] = {
        {"the vertical travel is not used", 100, 100, 300, 150, 1.5, -200, -133, false},
        {"cut at the right margin", 500, 100, 650, 200, 1.5, -97, -65, false},
        {"cut at the bottom margin", 100, 390, 130, 420, 1.5, -11, -7, false},
        {"six points right", 100, 100, 106, 300, 1.5, -6, -4, false},
        {"seven points right", 100, 100, 107, 300, 1.5, -7, -5, false},
        {"up", 100, 100, 150, 90, 1.5, 0, 0, true},
        {"left", 100, 100, 90, 150, 1.5, 0, 0, true},
        {"NaN ratio", 100, 100, 200, 200, kNaN, 0, 0, true},
        {"zero ratio", 100, 100, 200, 200, 0.0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // The height follows from the width: 200 points across at 1.5 give 133.3, rounded to 133.
        // The rectangle ends 3 points inside the canvas of 600 x 400: from x = 500 it may be 97
        // wide, hence 65 high. From y = 390 it may be 7 high, and the width is then taken back
        // from the height, 7 x 1.5 = 10.5, rounded to 11.
        const vg::ZoomExtents e =
            vg::ConstrainShape(c.startX - c.currentX, c.startY - c.currentY, c.startX, c.startY, 600, 400, c.ratio);
        EXPECT_EQ(e.dx, c.dx) << c.what;
        EXPECT_EQ(e.dy, c.dy) << c.what;
        EXPECT_EQ(e.invalid, c.invalid) << c.what;
    }
}

TEST(ViewGeometry, ZoomStepsMoveEveryEdgeOrAreRefusedWhole) {
    struct Case {
        const char* what;
        ViewCrop view;
        // A positive count zooms in and a negative one out. One step moves the left and right
        // edges by 10 image pixels each, and the top and bottom by 10 / ratio, rounded. The huge
        // count of 2^60 would overflow 64 bits once multiplied by 10, and has to be refused.
        int64_t n;
        double ratio;
        // Empty where the step is refused. A step out from x = 5 would reach -5, and it is not
        // shortened to end at 0: a partial step could not be undone by the opposite one.
        std::optional<ViewCrop> expected;
        // The zoom grows by old width over new width: 30 / 10 = 3. The step that lands on the
        // whole image must give 1.0, although the widths alone would make it 2980 / 3000.
        double zoom;
    } cases[] = {
        // The vertical step is 6.67 rounded: 7 at each edge.
        {"whole image, one step in", WholeImage(), 1, 1.5, MakeView(10, 7, 2980, 1986, 3000, 2000), 3000.0 / 2980},
        {"60 points an image pixel", MakeView(100, 100, 30, 20, 1000, 1000), 1, 1.5,
         MakeView(110, 107, 10, 6, 1000, 1000), 3.0},
        {"66.7 points an image pixel", MakeView(100, 100, 29, 20, 1000, 1000), 1, 1.5, std::nullopt, 0},
        {"out past the left edge", MakeView(5, 100, 100, 100, 1000, 1000), -1, 1.0, std::nullopt, 0},
        {"one step out from one step in", MakeView(10, 7, 2980, 1986, 3000, 2000), -1, 1.5,
         MakeView(0, 0, 3000, 2000, 3000, 2000), 1.0},
        {"a step of half a pixel rounds to one", MakeView(100, 100, 100, 100, 1000, 1000), 1, 20.0,
         MakeView(110, 101, 80, 98, 1000, 1000), 100.0 / 80},
        {"a step of under half a pixel leaves the height", MakeView(100, 100, 100, 100, 1000, 1000), 1, 21.0,
         MakeView(110, 100, 80, 100, 1000, 1000), 100.0 / 80},
        {"a pixel past the top", MakeView(100, 0, 100, 100, 1000, 1000), -1, 10.0, std::nullopt, 0},
        {"a huge step", WholeImage(), int64_t{1} << 60, 1.5, std::nullopt, 0},
        {"infinite ratio", WholeImage(), 1, kInf, std::nullopt, 0},
        {"no steps", WholeImage(), 0, 1.5, std::nullopt, 0},
        {"before any image", ViewCrop{}, 1, 1.5, std::nullopt, 0},
        {"NaN ratio", WholeImage(), 1, kNaN, std::nullopt, 0},
        {"zero ratio", WholeImage(), 1, 0.0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        // The canvas width of 600 sets the limit on zooming in: a view 30 pixels wide shrinks to
        // 10, which is 60 points a pixel and allowed, while 29 shrinks to 9, or 66.7 points, and
        // is refused.
        const std::optional<ViewCrop> r = vg::ScaleWindow(c.view, c.n, c.ratio, 600);
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
        if (!r)
            continue;
        ExpectRect(*r, c.expected->fSX, c.expected->fSY, c.expected->fSW, c.expected->fSH);
        EXPECT_DOUBLE_EQ(r->fSZoomScale, c.zoom) << c.what;
    }
}

// Zoom steps in and then as many out return to the set-up view exactly, whatever the canvas's proportions make of
// the vertical step (6.67, 6.5 and 7.5 pixels round to whole steps).
TEST(ViewGeometry, ZoomingBackOutReturnsToTheSetUpView) {
    struct Case {
        const char* what;
        ViewCrop setUp;
        double ratio;
        int64_t stepIn; // each zoom step's size, in and then out again
        int steps;
    } cases[] = {
        {"3000 x 2000 on 600 x 400, one step", WholeImage(), 1.5, 1, 1},
        {"3000 x 2000 on 600 x 400, three steps", WholeImage(), 1.5, 1, 3},
        {"the magnifier's double steps", WholeImage(), 1.5, 2, 2},
        {"a half-pixel vertical step", WholeImage(), 10.0 / 6.5, 1, 2},
        {"a 667 x 500 canvas", MakeView(0, 0, 2001, 1500, 2001, 1500), 1.334, 1, 4},
        {"a step of 7.5 pixels", MakeView(0, 0, 2000, 1500, 2000, 1500), 4.0 / 3, 1, 3},
        // The set-up view's width is truncated from the canvas's proportions, a pixel short of the image.
        {"set-up view a pixel narrower than the image", MakeView(0, 0, 2999, 2000, 3000, 2000), 1.5, 1, 2},
    };
    for (const Case& c : cases) {
        ViewCrop view = c.setUp;
        // MakeView saved the full image width, but the last case sets up a view of 2999 pixels in
        // an image of 3000. Zooming out has to end at that view, so its width is what must be
        // saved.
        view.fSavedSW = c.setUp.fSW;
        for (int i = 0; i < c.steps; ++i) {
            const std::optional<ViewCrop> in = vg::ScaleWindow(view, c.stepIn, c.ratio, 600);
            ASSERT_TRUE(in) << c.what << " in " << i;
            view = *in;
        }
        // Proves that the steps in had an effect; otherwise the way back would pass without
        // testing anything.
        EXPECT_GT(view.fSZoomScale, 1.0) << c.what;
        for (int i = 0; i < c.steps; ++i) {
            // The way back works because the vertical step is rounded before it is applied, to the
            // same whole number in both directions: one step in takes the top from 0 to 7 and the
            // height from 2000 to 1986, and one step out restores both.
            const std::optional<ViewCrop> out = vg::ScaleWindow(view, -c.stepIn, c.ratio, 600);
            ASSERT_TRUE(out) << c.what << " out " << i;
            view = *out;
        }
        ExpectRect(view, c.setUp.fSX, c.setUp.fSY, c.setUp.fSW, c.setUp.fSH);
        // An exact comparison on purpose: a zoom multiplied up and down again could end a rounding
        // error away from 1, which EXPECT_DOUBLE_EQ would let pass.
        EXPECT_EQ(view.fSZoomScale, 1.0) << c.what;
        EXPECT_FALSE(vg::ScaleWindow(view, -1, c.ratio, 600)) << c.what; // no further out than the set-up view
    }
}

TEST(ViewGeometry, ZoomToRectangleUsesTheSmallerFactor) {
    struct Case {
        const char* what;
        ViewCrop view;
        // The start is in canvas points and becomes image pixels through best-fit scale / zoom:
        // 100 x 5 / 1 = 500. The extents are negative, as for a drag down and to the right.
        int64_t startX, startY, zoomDX, zoomDY;
        std::optional<ViewCrop> expected;
        double zoom;
    } cases[] = {
        {"proportional rectangle", WholeImage(), 100, 100, -150, -100, MakeView(500, 500, 750, 500, 3000, 2000), 4},
        // kx = 2, ky = 4: the wider side governs, so the whole rectangle stays in view.
        {"wider than the canvas", WholeImage(), 100, 100, -300, -100, MakeView(500, 500, 1500, 1000, 3000, 2000), 2},
        {"taller than the canvas", WholeImage(), 50, 20, -150, -200, MakeView(250, 100, 1500, 1000, 3000, 2000), 2},
        // The view would leave the image: back to the whole image.
        {"leaves the image", WholeImage(), 500, 350, -150, -100, MakeView(0, 0, 3000, 2000, 3000, 2000), 1},
        {"past 64 points an image pixel", MakeView(0, 0, 12, 8, 3000, 2000, 250, 5), 100, 100, -300, -200, std::nullopt,
         0},
        // Before set-up (zoom 0) and with no extent the view resets without dividing by zero.
        {"zero zoom", MakeView(0, 0, 0, 0, 0, 0, 0.0, 0.0), 100, 100, -150, -100, MakeView(0, 0, 0, 0, 0, 0), 1},
        {"no extents", WholeImage(), 100, 100, 0, 0, MakeView(0, 0, 3000, 2000, 3000, 2000), 1},
    };
    for (Case c : cases) {
        c.view.fSavedSW = c.view.fSMaxX;
        c.view.fSavedSH = c.view.fSMaxY;
        const std::optional<ViewCrop> r =
            vg::ScaleWindowToRect(c.view, c.zoomDX, c.zoomDY, c.startX, c.startY, 600, 400);
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
        if (!r)
            continue;
        ExpectRect(*r, c.expected->fSX, c.expected->fSY, c.expected->fSW, c.expected->fSH);
        EXPECT_DOUBLE_EQ(r->fSZoomScale, c.zoom) << c.what;
    }
}

TEST(ViewGeometry, KeyPanStepsAreNeverClamped) {
    const ViewCrop at10 = MakeView(10, 10, 100, 100, 1000, 1000);
    struct Case {
        const char* what;
        ViewCrop view;
        int64_t dx, dy;
        double devicePerImage;
        // An empty x marks a refused move, and y is then not read. When one direction fails the
        // other is not carried out either.
        std::optional<int64_t> x, y;
    } cases[] = {
        // Half an image pixel a step: "j" truncates back to 10, yet it counts as a move; "l" gives 9.
        {"j at 4:1", at10, 1, 0, 4.0, 10, 10},
        {"l at 4:1", at10, -1, 0, 4.0, 9, 10},
        {"j at 1:2", at10, 1, 0, 0.5, 14, 10},
        {"i at 1:2", at10, 0, 1, 0.5, 10, 14},
        {"one pixel past the left edge", MakeView(0, 10, 100, 100, 1000, 1000), -1, 0, 2.0, std::nullopt, {}},
        {"past the bottom", MakeView(10, 900, 100, 100, 1000, 1000), 0, 1, 1.0, std::nullopt, {}},
        {"one direction fails, both refused", MakeView(0, 10, 100, 100, 1000, 1000), -1, 1, 1.0, std::nullopt, {}},
        {"no drawn view", at10, 1, 0, 0.0, std::nullopt, {}},
        {"NaN factor", at10, 1, 0, kNaN, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // A fast step is 2 device pixels, so the view moves by 2 / factor image pixels: 4 at a
        // factor of 0.5, taking 10 to 14. With no drawn view the move is refused, unlike
        // PanByDrag, which goes to the corner.
        const std::optional<ViewCrop> r = vg::MoveWindow(c.view, c.dx, c.dy, true, c.devicePerImage);
        ASSERT_EQ(r.has_value(), c.x.has_value()) << c.what;
        if (!r)
            continue;
        EXPECT_EQ(r->fSX, *c.x) << c.what;
        EXPECT_EQ(r->fSY, *c.y) << c.what;
    }
}
