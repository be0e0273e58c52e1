#include "calibrator/softproof/canvas/MagnifierCanvas.h"
#include "calibrator/softproof/canvas/SoftProofCanvas.h"
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"

#include "FixedView.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace softproof;
using softprooftest::FixedView;

namespace {

// A 10 x 10 picture whose red is 10 x column and green 10 x row.
PreviewPicture Grid() {
    PreviewPicture p = PreviewPicture::Make(10, 10);
    for (int64_t y = 0; y < 10; ++y)
        for (int64_t x = 0; x < 10; ++x) {
            p.pixels[size_t((y * 10 + x) * 3)] = uint8_t(x * 10);
            p.pixels[size_t((y * 10 + x) * 3 + 1)] = uint8_t(y * 10);
        }
    return p;
}

uint8_t Grey(int64_t, int64_t, int) { return 90; }

} // namespace

TEST(Magnifier, AveragesTheSampleSquareCutToThePicture) {
    const PreviewPicture grid = Grid();
    struct Case {
        int64_t cx, cy, half;
        std::optional<QColor> expected;
    } cases[] = {
        {5, 5, 0, QColor(50, 50, 0)},  {5, 5, 2, QColor(50, 50, 0)},
        {0, 0, 1, QColor(5, 5, 0)},   // the square cut at the corner: columns and rows 0 and 1
        {9, 9, 6, QColor(60, 60, 0)}, // columns and rows 3 to 9
        {-1, 5, 1, std::nullopt},      {10, 5, 1, std::nullopt},
        {5, 5, -4, QColor(50, 50, 0)}, // a negative index samples one pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(MagnifierCanvas::AverageSquare(grid, c.cx, c.cy, c.half), c.expected) << c.cx << "," << c.cy;
    EXPECT_EQ(MagnifierCanvas::AverageSquare(PreviewPicture{}, 0, 0, 1), std::nullopt);
}

TEST(Magnifier, StaysThirtyPointsOffThePointerInsideThePicture) {
    struct Case {
        int64_t x, y, width, height;
        QPoint expected;
    } cases[] = {
        {10, 10, 400, 300, {40, 40}},
        {380, 290, 400, 300, {318, 228}}, // on the other side near the right and bottom edges
        {20, 20, 40, 40, {0, 0}},         // a picture hardly larger than the loupe
    };
    for (const Case& c : cases)
        EXPECT_EQ(MagnifierCanvas::Place(c.x, c.y, c.width, c.height), c.expected) << c.x << "," << c.y;
}

TEST(Magnifier, FollowsThePointerOverTheDrawnPreview) {
    QWidget window;
    window.resize(200, 100);
    auto* canvas = new SoftProofCanvas(&window);
    canvas->setGeometry(10, 10, 100, 50);
    canvas->SaveShape();
    canvas->SetAspectRatio();
    canvas->setUpdatesEnabled(false);
    auto* loupe = new MagnifierCanvas(&window);
    window.show();
    FixedView view;
    view.window = &window;
    view.SetPicture(200, 100, Grey);
    canvas->HookInto(&view);
    loupe->HookInto(&view, canvas);
    view.SetUpView(canvas->Shape());

    view.blackingOut = true; // no image to show
    loupe->FollowMe(20, 20);
    EXPECT_FALSE(loupe->isVisible());
    view.blackingOut = false;

    QImage image(100, 50, QImage::Format_RGB888);
    {
        QPainter painter(&image);
        canvas->PaintPreview(painter, 1.0);
    }
    loupe->FollowMe(20, 5);
    EXPECT_TRUE(loupe->isVisible());
    // Right of the pointer; above it would leave the picture, so it sits on the top edge. In window points.
    EXPECT_EQ(loupe->pos(), QPoint(10 + 50, 10 + 0));
    ASSERT_TRUE(loupe->Colour().has_value());
    // sRGB to sRGB leaves the grey as it is.
    EXPECT_NEAR(loupe->Colour()->red(), 90, 1);
}

TEST(WindowRefreshTimer, FiresOnceThenRepaintsItsWindow) {
    QWidget window;
    int fired = 0;
    WindowRefreshTimer timer(&window, 20, [&] { ++fired; });
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 20);
    EXPECT_EQ(timer.Window(), &window);
    timer.StartSingle();
    EXPECT_TRUE(timer.isActive());
    QTest::qWait(120);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
}
