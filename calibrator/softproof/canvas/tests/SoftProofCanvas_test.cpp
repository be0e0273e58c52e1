#include "calibrator/softproof/canvas/SoftProofCanvas.h"

#include "FixedView.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace softproof;
using softprooftest::Bytes;
using softprooftest::FixedView;

namespace {

// Colours from every corner of the cube, so that the small printer's gamut check has pixels to mark.
uint8_t Pattern(int64_t x, int64_t y, int c) {
    const int64_t v[3] = {x * 255 / 79, y * 255 / 39, ((x / 4) * 53 + (y / 4) * 97) % 256};
    return static_cast<uint8_t>(v[c]);
}

// An 80 x 40 image on a 40 x 20 canvas in a shown window, both of ratio 2: at factor 1 the canvas shows it halved,
// at factor 2 one to one.
class SoftProofCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 120);
        canvas = new SoftProofCanvas(&window);
        canvas->setGeometry(20, 40, 40, 20);
        canvas->SaveShape();
        canvas->SetAspectRatio();
        // The tests paint by hand; the window's own repaints would change the drawn scale under them.
        canvas->setUpdatesEnabled(false);
        window.show();
        view.window = &window;
        view.SetPicture(80, 40, Pattern);
        view.workingSpace = LcmsProfile::OpenProfileFromString(softprooftest::AdobeLikeProfile());
        view.output = LcmsProfile::OpenProfileFromString(softprooftest::SmallGamutPrinter());
        view.settings.gamutCheck = true;
        view.settings.gamutRed = 255;
        view.settings.gamutGreen = 0;
        view.settings.gamutBlue = 255;
        canvas->HookInto(&view);
        view.SetUpView(canvas->Shape());
        canvas->ApplyShape();
    }

    // One paint into an image of the canvas's device pixels, filled with a marker colour first.
    QImage Paint(double factor) {
        QImage image(int(canvas->width() * factor), int(canvas->height() * factor), QImage::Format_RGB888);
        image.setDevicePixelRatio(factor);
        image.fill(QColor(1, 2, 3));
        QPainter painter(&image);
        canvas->PaintPreview(painter, factor);
        return image;
    }

    // The view's crop box-scaled by an integer factor, as the canvas must retain it.
    PreviewPicture ExpectedCrop(int64_t shrink) {
        const ViewCrop& v = view.view;
        PreviewPicture crop = PreviewPicture::Make(v.fSW / shrink, v.fSH / shrink);
        for (int64_t y = 0; y < crop.height; ++y)
            for (int64_t x = 0; x < crop.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int64_t j = 0; j < shrink; ++j)
                        for (int64_t i = 0; i < shrink; ++i)
                            sum += Pattern(v.fSX + x * shrink + i, v.fSY + y * shrink + j, c);
                    const int n = int(shrink * shrink);
                    crop.pixels[size_t((y * crop.width + x) * 3 + c)] = uint8_t((sum + n / 2) / n);
                }
        return crop;
    }

    void Mouse(QEvent::Type type, int x, int y, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, y), canvas->mapToGlobal(QPointF(x, y)), button, buttons, modifiers);
        QCoreApplication::sendEvent(canvas, &event);
    }
    void Click(int x, int y) {
        Mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, x, y, Qt::NoButton);
    }
    void DragTo(int fromX, int fromY, int toX, int toY) {
        Mouse(QEvent::MouseButtonPress, fromX, fromY, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (fromX + toX) / 2, (fromY + toY) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, toX, toY, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, toX, toY, Qt::NoButton);
    }
    void Arm() { Mouse(QEvent::MouseMove, 1, 1, Qt::NoButton); }

    QWidget window;
    SoftProofCanvas* canvas = nullptr;
    FixedView view;
};

} // namespace

TEST_F(SoftProofCanvasTest, PixelsAreTheEngineRenderingOfTheBoxScaledView) {
    struct Case {
        const char* what;
        bool preview, paper, profile;
        PreviewRendering rendering;
    } cases[] = {
        {"proofed with paper colour", true, true, true, PreviewRendering::Proofing},
        {"output profile in the display chain", true, false, true, PreviewRendering::DisplayProof},
        {"paper colour without a profile", true, true, false, PreviewRendering::Display},
        {"preview off", false, true, true, PreviewRendering::Display},
    };
    const LcmsProfile::Ptr printer = view.output;
    for (const double factor : {1.0, 2.0}) {
        for (const Case& c : cases) {
            view.previewOn = c.preview;
            view.paperColour = c.paper;
            view.output = c.profile ? printer : nullptr;
            canvas->SetDirty(true);
            const QImage image = Paint(factor);
            ASSERT_EQ(image.size(), QSize(int(40 * factor), int(20 * factor)));

            const PreviewPicture crop = ExpectedCrop(factor == 1.0 ? 2 : 1);
            ASSERT_EQ(Bytes(canvas->RetainedCrop()), Bytes(crop)) << c.what << " at " << factor;
            PreviewPicture expected = crop;
            RgbRows rows = expected.Rows();
            ColourTransforms engine;
            const LcmsProfile* proof = c.preview && c.profile ? printer.get() : nullptr;
            const auto outcome =
                c.rendering == PreviewRendering::Proofing
                    ? engine.DoMakePictureUsingProofingTransform(rows, rows, view.WorkingSpace(), view.DisplayProfile(),
                                                                 proof, view.settings)
                    : engine.DoMakePictureUsingDisplayProfile(
                          rows, rows, view.WorkingSpace(), view.DisplayProfile(),
                          c.rendering == PreviewRendering::DisplayProof ? proof : nullptr, view.settings);
            ASSERT_EQ(outcome, ColourTransforms::Outcome::Rendered);
            EXPECT_NE(Bytes(expected), Bytes(crop)) << c.what; // the transform did something
            EXPECT_EQ(Bytes(image), Bytes(expected)) << c.what << " at " << factor;
            EXPECT_DOUBLE_EQ(canvas->ScaleFactorX(), factor / 2);
            EXPECT_DOUBLE_EQ(view.lastScaleFactor, factor / 2);
        }
    }
    EXPECT_TRUE(view.shownAlerts.isEmpty()) << view.shownAlerts.join("; ").toStdString();
}

TEST_F(SoftProofCanvasTest, OnlyADirtyCanvasCutsTheViewAgain) {
    view.previewOn = view.paperColour = true;
    view.view.fSW = 40; // one image pixel a point
    view.view.fSH = 20;
    canvas->SetDirty(true);
    const QImage first = Paint(1.0);
    EXPECT_FALSE(canvas->IsDirty());
    EXPECT_EQ(view.scaleUpdates, 1);

    // A view change without SetDirty is not cut, but every paint converts: a new option shows at once.
    const PreviewPicture cropAt0 = ExpectedCrop(1);
    view.view.fSX = 10;
    view.paperColour = false;
    const QImage second = Paint(1.0);
    EXPECT_EQ(view.scaleUpdates, 1);
    EXPECT_EQ(Bytes(canvas->RetainedCrop()), Bytes(cropAt0));
    EXPECT_NE(Bytes(first), Bytes(second));

    canvas->SetDirty(true);
    Paint(1.0);
    EXPECT_EQ(view.scaleUpdates, 2);
    EXPECT_EQ(Bytes(canvas->RetainedCrop()), Bytes(ExpectedCrop(1)));
    EXPECT_NE(Bytes(ExpectedCrop(1)), Bytes(cropAt0));

    // A change of the device size makes the retained crop stale even unmarked: it never reaches the blit.
    Paint(2.0);
    EXPECT_EQ(view.scaleUpdates, 3);
    EXPECT_TRUE(canvas->RetainedCrop().Measures(80, 40));
    EXPECT_DOUBLE_EQ(view.lastScaleFactor, 2.0);
}

TEST_F(SoftProofCanvasTest, NothingToShowAndFailedCuts) {
    // No image: the window's background, never the zoom rectangle.
    view.blackingOut = true;
    canvas->SetMagnifierDrag(true);
    QImage image = Paint(1.0);
    EXPECT_EQ(image.pixelColor(5, 5), canvas->palette().color(QPalette::Window));
    EXPECT_EQ(view.scaleUpdates, 0);
    canvas->SetMagnifierDrag(false);
    view.blackingOut = false;

    // A view outside the picture: black, still dirty, reported once however often it is painted.
    view.view.fSX = 70;
    for (int i = 0; i < 3; ++i) {
        image = Paint(1.0);
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
        EXPECT_TRUE(canvas->IsDirty());
    }
    EXPECT_EQ(view.scaleUpdates, 0);
    EXPECT_EQ(view.shownAlerts, QStringList{"Unexpected error (SoftProof) clipping into a large Picture!"});

    // No display profile: the engine's alert once, and no image.
    view.view.fSX = 0;
    view.display = nullptr;
    Paint(1.0);
    image = Paint(1.0);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(view.shownAlerts.count("Not being given a display profile!"), 1);
    EXPECT_TRUE(canvas->PictureToDraw().IsEmpty());
}

TEST_F(SoftProofCanvasTest, UnboundOrHiddenCanvasPaintsNothing) {
    SoftProofCanvas unbound(&window);
    unbound.setGeometry(0, 0, 40, 20);
    QImage image(40, 20, QImage::Format_RGB888);
    image.fill(QColor(1, 2, 3));
    {
        QPainter painter(&image);
        unbound.PaintPreview(painter, 1.0);
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(1, 2, 3));
    window.hide();
    EXPECT_EQ(Paint(1.0).pixelColor(5, 5), QColor(1, 2, 3));
    EXPECT_EQ(view.scaleUpdates, 0);
}

TEST_F(SoftProofCanvasTest, ShapeFitsTheImageInsideTheDesignedRectangle) {
    canvas->setGeometry(20, 40, 667, 500);
    canvas->SaveShape();
    canvas->RestoreShape();
    canvas->BestFitToShape(1.0);
    EXPECT_EQ(canvas->geometry(), QRect(103, 40, 500, 500));
    canvas->RestoreShape();
    canvas->BestFitToShape(2.0);
    EXPECT_EQ(canvas->geometry(), QRect(20, 123, 667, 333));
    canvas->RestoreShape();
    EXPECT_EQ(canvas->geometry(), QRect(20, 40, 667, 500));
    EXPECT_DOUBLE_EQ(canvas->Ratio(), 1.334);
    EXPECT_DOUBLE_EQ(canvas->UpcomingScaleFactor(300, 10), 667.0 / 300);
}

TEST_F(SoftProofCanvasTest, MagnifierClicksDragsAndShift) {
    Paint(1.0);
    // Unarmed: a press only records.
    Click(10, 10);
    EXPECT_EQ(view.view.fSW, 80);

    Arm();
    Click(10, 10); // a click zooms in by two steps
    EXPECT_EQ(view.view.fSW, 40);
    EXPECT_EQ(view.view.fSX, 20);
    EXPECT_TRUE(canvas->IsDirty());
    view.view.ResetWindow();

    // A drag to the lower right zooms to its rectangle: 20 x 10 points, a factor of 2 from the press point.
    Paint(1.0);
    Mouse(QEvent::MouseButtonPress, 4, 2, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 24, 12, Qt::LeftButton);
    EXPECT_TRUE(canvas->IsDraggingMagnifier());
    EXPECT_EQ(canvas->ZoomDX(), -20);
    EXPECT_EQ(canvas->ZoomDY(), -10);
    Paint(1.0);
    EXPECT_EQ(canvas->ZoomRectBorder(), 100);
    EXPECT_EQ(canvas->ZoomRectFill(), 20);
    Mouse(QEvent::MouseButtonRelease, 24, 12, Qt::NoButton);
    EXPECT_EQ(view.view.fSX, 8);
    EXPECT_EQ(view.view.fSY, 4);
    EXPECT_EQ(view.view.fSW, 40);
    EXPECT_EQ(view.view.fSH, 20);
    EXPECT_DOUBLE_EQ(view.view.fSZoomScale, 2.0);

    // A drag up or to the left does nothing.
    const ViewCrop before = view.view;
    DragTo(30, 15, 20, 5);
    EXPECT_EQ(view.view.fSX, before.fSX);
    EXPECT_EQ(view.view.fSW, before.fSW);
    // ... and does not spoil the click that follows it.
    view.view.ResetWindow();
    Click(10, 10);
    EXPECT_EQ(view.view.fSW, 40);

    // Reducing (Shift held in the window): the press zooms out at once.
    view.view.fSX = 20;
    view.view.fSY = 10;
    view.magnifyMode = 1;
    Arm();
    Mouse(QEvent::MouseButtonPress, 10, 10, Qt::LeftButton);
    EXPECT_EQ(view.view.fSW, 80);
    Mouse(QEvent::MouseButtonRelease, 10, 10, Qt::NoButton);
    EXPECT_EQ(view.view.fSW, 80);
}

TEST_F(SoftProofCanvasTest, TheZoomRectangleBlinksAtEightByEight) {
    // A square canvas: 8 points right give extents of 8 x 8.
    canvas->setGeometry(canvas->x(), canvas->y(), 40, 40);
    canvas->SetAspectRatio();
    Paint(1.0);
    Arm();
    Mouse(QEvent::MouseButtonPress, 4, 2, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 12, 30, Qt::LeftButton);
    ASSERT_EQ(canvas->ZoomDX(), -8);
    ASSERT_EQ(canvas->ZoomDY(), -8);
    for (const int border : {0, 100, 0, 100}) {
        Paint(1.0);
        EXPECT_EQ(canvas->ZoomRectBorder(), border);
        EXPECT_EQ(canvas->ZoomRectFill(), border ? 20 : 0);
    }
    Mouse(QEvent::MouseMove, 20, 30, Qt::LeftButton);
    Paint(1.0);
    EXPECT_EQ(canvas->ZoomRectBorder(), 100);
    // The rectangle spans the press point and the pointer: its cyan border crosses (4, 10).
    const QImage image = Paint(1.0);
    EXPECT_EQ(image.pixelColor(4, 10).green(), 255);
    Mouse(QEvent::MouseButtonRelease, 20, 30, Qt::NoButton);
    Paint(1.0);
    EXPECT_EQ(canvas->ZoomRectBorder(), 0);
}

TEST_F(SoftProofCanvasTest, HandPanFollowsThePointer) {
    view.magnifierTool = false;
    view.handTool = true;
    view.SetMagnifyMode(0);
    view.view.fSX = 20;
    view.view.fSW = 40;
    view.view.fSH = 20;
    canvas->SetDirty(true);
    Paint(1.0); // 1 device pixel an image pixel
    int moves = 0;
    QObject::connect(canvas, &SoftProofCanvas::PointerMoved, [&](int x, int y) { moves += x == 1 && y == 1; });
    Arm();
    EXPECT_EQ(moves, 1); // the window hears of the pointer over the preview
    EXPECT_EQ(canvas->cursor().shape(), Qt::OpenHandCursor);
    Mouse(QEvent::MouseButtonPress, 20, 10, Qt::LeftButton);
    EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
    Mouse(QEvent::MouseMove, 25, 12, Qt::LeftButton);
    EXPECT_EQ(view.view.fSX, 15);
    EXPECT_EQ(view.view.fSY, 0);
    Mouse(QEvent::MouseMove, 50, 10, Qt::LeftButton); // clamped at the edge, measured from the press
    EXPECT_EQ(view.view.fSX, 0);
    Mouse(QEvent::MouseMove, 0, -30, Qt::LeftButton);
    EXPECT_EQ(view.view.fSX, 40);
    EXPECT_EQ(view.view.fSY, 20);
    Mouse(QEvent::MouseButtonRelease, 0, -30, Qt::NoButton);
    EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_TRUE(canvas->IsDirty());
}

TEST_F(SoftProofCanvasTest, KeysWheelAndReset) {
    const ViewCrop whole = view.view;
    canvas->MoveWindow(1, 0, true); // before any drawing: refused with a beep
    EXPECT_EQ(view.beeps, 1);
    Paint(2.0); // 1 device pixel an image pixel: a fast step is 2
    canvas->ScaleWindow(1);
    EXPECT_EQ(view.view.fSW, 60);
    canvas->MoveWindow(1, 0, true);
    EXPECT_EQ(view.view.fSX, 12);
    canvas->MoveWindow(0, -1, true);
    EXPECT_EQ(view.beeps, 1);
    canvas->MoveWindow(-10, 0, true);
    EXPECT_EQ(view.beeps, 2);
    canvas->ScaleWindowToPreset(2);
    EXPECT_EQ(view.view.fSX, 12);
    canvas->ScaleWindowToPreset(0);
    EXPECT_EQ(view.view.fSX, whole.fSX);
    EXPECT_EQ(view.view.fSY, whole.fSY);
    EXPECT_EQ(view.view.fSW, whole.fSW);
    EXPECT_EQ(view.view.fSH, whole.fSH);
    EXPECT_DOUBLE_EQ(view.view.fSZoomScale, 1.0);
}

TEST_F(SoftProofCanvasTest, DropsOfImagesAndFoldersReachTheImageList) {
    QTemporaryDir folder;
    struct Case {
        QString path;
        bool accepted;
    } cases[] = {
        {folder.path(), true},
        {folder.filePath("a.JPG"), true},
        {folder.filePath("b.tiff"), true},
        {folder.filePath("c.CR2"), true},
        {folder.filePath("notes.txt"), false},
    };
    for (const Case& c : cases) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(c.path)});
        EXPECT_EQ(SoftProofCanvas::AcceptsDrop(data), c.accepted) << c.path.toStdString();
    }
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/a.jpg")});
    EXPECT_FALSE(SoftProofCanvas::AcceptsDrop(remote));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.path())});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &drop);
    EXPECT_EQ(view.drops, 1);
}
