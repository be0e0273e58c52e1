/*
 * Tests the full-screen proof canvas and the window around it against a FixedView whose fields
 * each test sets directly. The fixture supplies an 80 x 60 picture, profiles and a view of the
 * whole picture; a canvas is then bound to it and painted into an image whose bytes can be
 * compared. Binding has to follow the field changes a test wants the canvas to see, since the
 * canvas takes the view at that moment. The last test replaces the process-wide simulated displays
 * and puts them back at its end.
 */
#include "calibrator/softproof/canvas/FullScreenCanvas.h"
#include "calibrator/softproof/canvas/FullScreenWindow.h"

#include "FixedView.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/World.h"

#include <QGuiApplication>
#include <QScreen>

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace softproof;
using softprooftest::Bytes;
using softprooftest::FixedView;

namespace {

// The first two channels ramp from 0 to 255 over exactly 80 columns and 60 rows, and a larger
// picture would wrap them. The third mixes both coordinates: pixel (10, 5) is 32, 21, 139.
uint8_t Pattern(int64_t x, int64_t y, int c) {
    const int64_t v[3] = {x * 255 / 79, y * 255 / 59, (x * 31 + y * 17) % 256};
    return static_cast<uint8_t>(v[c]);
}

QImage Paint(FullScreenCanvas& canvas, double factor) {
    // The image is sized in device pixels and carries the factor as its pixel ratio, so the
    // painter still works in the canvas's points. A 40 x 30 canvas at factor 2 gives 80 x 60.
    QImage image(int(canvas.width() * factor), int(canvas.height() * factor), QImage::Format_RGB888);
    image.setDevicePixelRatio(factor);
    // A marker colour, so that a canvas which draws nothing can be told from one that paints
    // black.
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    canvas.PaintFullScreen(painter, factor);
    return image;
}

class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.setGeometry(10, 10, 300, 200);
        view.window = &owner;
        view.SetPicture(80, 60, Pattern);
        // FixedView starts with sRGB for both the working space and the display; a different
        // working space gives the display transform something to convert.
        view.workingSpace = LcmsProfile::OpenProfileFromString(softprooftest::AdobeLikeProfile());
        view.output = LcmsProfile::OpenProfileFromString(softprooftest::SmallGamutPrinter());
        view.settings.gamutCheck = true;
        view.paperColour = true;
        // The view covers the whole picture and is set by hand, without the scaling that SetUpView
        // does.
        view.view.fSX = 0;
        view.view.fSY = 0;
        view.view.fSW = 80;
        view.view.fSH = 60;
        view.view.fSMaxX = 80;
        view.view.fSMaxY = 60;
    }

    QWidget owner;
    FixedView view;
};

} // namespace

// An unbound canvas stays in mode 0, has no label and ignores the toggle. Binding starts in mode 2
// with the preview on and in mode 1 with it off, and toggling swaps those two.
TEST_F(FullScreenTest, BindingChoosesTheStartingMode) {
    FullScreenCanvas canvas;
    EXPECT_EQ(canvas.LabelForDisplay(), QString());
    canvas.ToggleDisplayMode();
    EXPECT_EQ(canvas.DisplayMode(), 0);
    canvas.resize(40, 30);
    EXPECT_EQ(Paint(canvas, 1.0).pixelColor(5, 5), QColor(1, 2, 3)); // never bound: nothing drawn
    EXPECT_EQ(canvas.HookIntoSoftProof(nullptr), nullptr);

    for (const bool preview : {true, false}) {
        view.previewOn = preview;
        FullScreenCanvas bound;
        EXPECT_EQ(bound.HookIntoSoftProof(&view), view.picture.get());
        EXPECT_TRUE(bound.HasBothPictures());
        EXPECT_EQ(bound.DisplayMode(), preview ? 2 : 1);
        EXPECT_EQ(bound.LabelForDisplay(),
                  preview ? BrindleStrings::kSoftProofFullScreenText() : BrindleStrings::kOriginalFullScreenText());
        bound.ToggleDisplayMode();
        EXPECT_EQ(bound.DisplayMode(), preview ? 1 : 2);
        bound.ToggleDisplayMode();
        EXPECT_EQ(bound.DisplayMode(), preview ? 2 : 1);
    }
}

// The fitted shape keeps one side of the saved shape and centres the other. For 1600 x 900 at
// ratio 1.5 the width is 900 x 1.5 = 1350 and the left edge (1600 - 1350) / 2 = 125. For 1080 x
// 1920 at ratio 1 the top is -2 + (1920 - 1080) / 2 = 418, so an offset of the saved shape is
// carried along.
TEST_F(FullScreenTest, FitsThePictureInsideTheSavedShape) {
    struct Case {
        QRect shape;
        double ratio;
        QRect fitted;
    } cases[] = {
        {{0, 0, 1600, 900}, 1.5, {125, 0, 1350, 900}},
        {{0, 0, 1200, 900}, 1.5, {0, 50, 1200, 800}},
        {{0, -2, 1920, 1080}, 4000.0 / 3000, {240, -2, 1440, 1080}},
        {{0, -2, 1080, 1920}, 1.0, {0, 418, 1080, 1080}},
        // An equal ratio takes the width branch: the width is recomputed from the height.
        {{0, 0, 1200, 800}, 1.5, {0, 0, 1200, 800}},
    };
    for (const Case& c : cases) {
        FullScreenCanvas canvas;
        canvas.setGeometry(c.shape);
        canvas.SaveShape();
        canvas.RestoreShape();
        canvas.BestFitToShape(c.ratio);
        EXPECT_EQ(canvas.geometry(), c.fitted) << c.ratio;
        // Restoring after the fit shows that fitting leaves the saved shape untouched.
        canvas.RestoreShape();
        EXPECT_EQ(canvas.geometry(), c.shape);
    }
}

// A position that lies on no screen, or no position at all, gives index 0. The border case at x =
// 1920 also expects 0, although QRect::contains would put that point in the second rectangle, so
// replacing the choice with contains would fail here.
TEST_F(FullScreenTest, ChoosesTheScreenOfTheSoftProofWindow) {
    const std::vector<QRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::vector<QRect> screens;
        std::optional<QPoint> topLeft;
        int64_t expected;
    } cases[] = {
        {"one screen", {{0, 0, 1920, 1080}}, QPoint(5000, 5000), 0},
        {"on the second", two, QPoint(2000, 100), 1},
        {"on the shared border", two, QPoint(1920, 100), 0},
        {"above every screen", two, QPoint(2000, -50), 0},
        {"no soft-proof window", two, std::nullopt, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullScreenWindow::ChooseScreen(c.screens, c.topLeft), c.expected) << c.what;
}

// Recomputes both renderings step by step and compares them byte for byte with the canvas's cached
// pictures, then checks that switching modes only draws from that cache.
TEST_F(FullScreenTest, BothRenderingsAreBuiltOnceFromTheView) {
    FullScreenCanvas canvas;
    canvas.resize(40, 30);
    ASSERT_NE(canvas.HookIntoSoftProof(&view), nullptr);
    view.view.fSX = 40; // the canvas took the view at binding
    const QImage proofed = Paint(canvas, 1.0);
    ASSERT_TRUE(canvas.IsCached());

    // Both are the view halved, one through the display transform and one proofed.
    PreviewPicture crop = PreviewPicture::Make(40, 30);
    RgbRows cropRows = crop.Rows();
    // The expected crop starts at 0, 0 although the view has since moved to 40, which is how the
    // test shows that the canvas kept its own copy.
    ASSERT_TRUE(BoxScale(*view.picture, 0, 0, 80, 60, cropRows, 1));
    PreviewPicture normal = crop, proof = crop;
    RgbRows normalRows = normal.Rows(), proofRows = proof.Rows();
    // A separate engine does the expected conversions, so the build counters of view.transforms,
    // compared below, count only the canvas's work.
    ColourTransforms engine;
    // Source and destination are the same rows, so each copy of the crop is converted in place.
    engine.DoMakePictureUsingDisplayProfile(normalRows, normalRows, view.WorkingSpace(), view.DisplayProfile(), nullptr,
                                            view.settings);
    engine.DoMakePictureUsingProofingTransform(proofRows, proofRows, view.WorkingSpace(), view.DisplayProfile(),
                                               view.output.get(), view.settings);
    EXPECT_EQ(Bytes(canvas.NormalPicture()), Bytes(normal));
    EXPECT_EQ(Bytes(canvas.SoftProofPicture()), Bytes(proof));
    // Without this difference the checks on which mode was drawn would pass for either picture.
    EXPECT_NE(Bytes(normal), Bytes(proof));
    // The preview box was off at binding: mode 1 drew the normal rendering.
    EXPECT_EQ(Bytes(proofed), Bytes(normal));

    // Switching draws from the cache: dirty transforms are not rebuilt, nothing is converted.
    view.transforms.MarkBothDirty();
    const int normalBuilds = view.transforms.NormalBuilds(), proofBuilds = view.transforms.SoftproofBuilds();
    canvas.ToggleDisplayMode();
    EXPECT_EQ(Bytes(Paint(canvas, 1.0)), Bytes(proof));
    canvas.ToggleDisplayMode();
    EXPECT_EQ(Bytes(Paint(canvas, 1.0)), Bytes(normal));
    EXPECT_EQ(view.transforms.NormalBuilds(), normalBuilds);
    EXPECT_EQ(view.transforms.SoftproofBuilds(), proofBuilds);

    // At factor 2 the cache is the canvas's device pixels.
    const QImage sharp = Paint(canvas, 2.0);
    EXPECT_EQ(sharp.size(), QSize(80, 60));
    // The cached 40 x 30 pictures don't fit 80 device pixels by 60, so painting at factor 2 has to
    // replace them.
    EXPECT_TRUE(canvas.NormalPicture().Measures(80, 60));
}

// Two failures that both end in black: no picture to draw, which raises no alert, and a view that
// reaches outside the picture, which raises one.
TEST_F(FullScreenTest, FailuresPaintBlackAndAreReportedOnce) {
    FullScreenCanvas canvas;
    canvas.resize(40, 30);
    view.blackingOut = true;
    canvas.HookIntoSoftProof(&view);
    EXPECT_EQ(Paint(canvas, 1.0).pixelColor(5, 5), QColor(Qt::black));
    EXPECT_TRUE(view.shownAlerts.isEmpty());

    view.blackingOut = false;
    view.view.fSW = 100; // wider than the picture
    FullScreenCanvas clipped;
    clipped.resize(40, 30);
    clipped.HookIntoSoftProof(&view);
    // The failed paint leaves no cache, so the second pass fails again, yet the list below must
    // still hold a single alert.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Paint(clipped, 1.0).pixelColor(5, 5), QColor(Qt::black));
        EXPECT_FALSE(clipped.IsCached());
    }
    EXPECT_EQ(view.shownAlerts,
              QStringList{"Unexpected error getting a clip reference PictureMBS from the full resolution PictureMBS!"});
}

TEST_F(FullScreenTest, KeysAndPressesOfTheWindow) {
    view.previewOn = true;
    FullScreenWindow window(view, nullptr);
    FullScreenCanvas* canvas = window.Canvas();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.size(), screen.size());
    EXPECT_EQ(window.Operation(), 2);
    EXPECT_DOUBLE_EQ(window.ImageRatio(), 80.0 / 60);
    // Fitted to 4:3 in the whole screen, the canvas at top -2.
    const double screenRatio = double(screen.width()) / screen.height();
    // A screen at least as wide as 4:3 limits the picture by height, a narrower one by width, so
    // the test holds on whatever screen it runs.
    if (screenRatio >= 4.0 / 3)
        EXPECT_EQ(canvas->height(), screen.height());
    else
        EXPECT_EQ(canvas->width(), screen.width());
    // The strings separate lines with a carriage return, while the label shows line feeds.
    EXPECT_EQ(window.LowerRightLabel()->text(), BrindleStrings::kSoftProofFullScreenText().replace('\r', '\n'));
    // QRect::right() is the last column inside the rectangle, one less than left plus width, hence
    // the extra 1 beside the margin of 14.
    EXPECT_EQ(window.LowerRightLabel()->geometry().right(), screen.width() - 14 - 1);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(canvas->DisplayMode(), 1);
    EXPECT_EQ(window.LowerRightLabel()->text(), BrindleStrings::kOriginalFullScreenText().replace('\r', '\n'));
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(window.LowerRightLabel()->isHidden());
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_FALSE(window.LowerRightLabel()->isHidden());
    // A modifier pressed alone must not close the window, unlike the keys in the loop below.
    QTest::keyClick(&window, Qt::Key_Shift);
    EXPECT_TRUE(window.isVisible());

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Left, Qt::Key_A}) {
        // Each key closes the window, so it is shown again for the next one; the same object is
        // reused throughout.
        window.show();
        QTest::keyClick(&window, key);
        EXPECT_FALSE(window.isVisible()) << key;
    }
    window.show();
    // The press goes to the canvas, not to the window, and still has to close the window.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(window.isVisible());
}

// Two panels side by side on one window-system screen: the full-screen window covers the panel that holds the
// soft-proof window, frameless at its rectangle, and leaves the other panel free.
TEST_F(FullScreenTest, CoversOnlyTheDisplayOfTheSoftProofWindow) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int half = screen.width() / 2;
    simulation::World world = simulation::World::BuiltIn();
    // The second panel starts as a copy of the first, so its name, serial number and uuid are
    // changed to keep the two distinguishable.
    simulation::Panel left = world.panels.at(0), right = left;
    left.bounds = QRect(screen.x(), screen.y(), half, screen.height());
    right.name = QStringLiteral("Right Panel");
    right.serialNumber += 1;
    right.uuid.clear();
    // Takes the remainder instead of half, so an odd screen width leaves no gap: 801 splits into
    // 400 and 401.
    right.bounds = QRect(screen.x() + half, screen.y(), screen.width() - half, screen.height());
    world.panels = {left, right};
    qputenv("TAMSIN_SIMULATION", "1");
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    for (const QRect& panel : {left.bounds, right.bounds}) {
        SCOPED_TRACE(panel.x());
        // The window is created after the owner has moved, with the owner's top-left corner inside
        // the panel being tested.
        owner.setGeometry(panel.x() + 20, panel.y() + 30, 300, 200);
        FullScreenWindow window(view, nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.geometry(), panel);
        EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
        // The canvas's geometry is relative to the window, so it is shifted to screen coordinates.
        // Its top sits 2 above the window, and the adjustment takes off those 2 rows before the
        // containment test.
        EXPECT_TRUE(panel.contains(window.Canvas()->geometry().translated(panel.topLeft()).adjusted(0, 2, 0, 0)));
        // The caption sits at the panel's own lower-right corner (the test screen's halves are narrower than it).
        const QRect caption = window.LowerRightLabel()->geometry().translated(panel.topLeft());
        // Both right() values are inclusive, so the margin of 14 needs no further correction.
        EXPECT_EQ(caption.right(), panel.right() - 14);
        EXPECT_EQ(caption.bottom(), panel.bottom() - 4);
    }
    // The backend and the environment variable outlive this test, so both are put back for
    // whatever runs next in the process.
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}
