/*
 * Drives the proof canvas through real paints, presses, drops and drag events and checks what the
 * page then holds or the screen shows. The fixture supplies the page and its canvas, and the tests
 * set the page's state directly, mainly fWhichImage for the standard or custom image and
 * mAfterCalibration for the view. Painting is checked by rendering the canvas into an image and
 * reading single pixels, so the test pictures are of one colour each. The full-screen test uses a
 * page and a window of its own that record and mark overlay drawing. Several tables depend on the
 * order of their rows, because canvas and page keep state from one row to the next.
 */
#include "ProofFixture.h"

#include "ImageFixtures.h"
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/softproof/proof/ProofFullScreenView.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/ui/ShiftKeyTimer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>

namespace softproof::prooftest {
namespace {

class ProofCanvasTest : public ProofFixture {
protected:
    // The base set-up must run first, since the lines are made on mPage. The loop variable is a
    // reference to the pointer, so each new line lands in the page's own array, where the framing
    // test looks for it.
    void SetUp() override {
        ProofFixture::SetUp();
        for (ProofFrameLine*& line : mPage->mFrameLines)
            line = new ProofFrameLine(mPage.get());
    }
    // The Shift query is set on the class, not on one canvas, and the tests install lambdas that
    // refer to their own local variables. It is cleared here so that no later paint calls one
    // whose variables are gone.
    void TearDown() override {
        ProofCanvas::SetShiftQuery({});
        ProofFixture::TearDown();
    }
    // The canvas as a paint puts it on the screen.
    QImage Painted() {
        // Each call is one full paint, which matters where Shift makes successive paints differ.
        QImage image(mCanvas->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        mCanvas->render(&image);
        return image;
    }
    // The geometry is set before SaveShape so that the saved shape is the new one. Tests call this
    // again before a load whose fit must start from a known rectangle.
    void Shape(int left, int top, int width, int height) {
        mCanvas->setGeometry(left, top, width, height);
        mCanvas->SaveShape();
        mCanvas->SetAspectRatio();
    }
    // A PNG of one colour.
    QString Uniform(const QString& name, QRgb colour, int width = 64, int height = 48) {
        // PNG keeps colours exactly, so tests can compare loaded pixels with the colour given
        // here.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return WriteFile(name, bytes);
    }
};

TEST_F(ProofCanvasTest, TheViewIsFittedToTheImageAndACustomImageFramed) {
    struct Case {
        QRect canvas;
        int64_t width, height;
        bool custom;
        QRect fitted; // the canvas afterwards
    };
    // A wide image keeps the canvas width: 1000 x 500 in 400 x 300 gives a height of 200, and half
    // of the spare 100 moves the top down. A tall one keeps the height: 300 x 600 / 800 = 225, and
    // half of the spare 175, truncated to 87, moves the left edge.
    const Case cases[] = {
        {{100, 50, 400, 300}, 1000, 500, false, {100, 100, 400, 200}}, // top moved down by 50
        {{100, 50, 400, 300}, 600, 800, false, {187, 50, 225, 300}},   // left moved right by 87
        {{10, 20, 300, 281}, 300, 281, false, {10, 20, 299, 281}},     // the same ratio: height x ratio truncated
        {{100, 50, 400, 300}, 0, 500, false, {100, 50, 400, 300}},     // no size: the canvas keeps its shape
        {{100, 50, 400, 300}, 1000, 500, true, {104, 104, 392, 192}},  // fitted, then 4 inside the frame
    };
    for (const Case& c : cases) {
        Shape(c.canvas.x(), c.canvas.y(), c.canvas.width(), c.canvas.height());
        mPage->fWhichImage = c.custom ? 1 : 0;
        for (int load = 0; load < 2; ++load) // a second load must not inset the canvas again
            mPage->DoSetupInitialScaling(c.width, c.height);
        EXPECT_EQ(mCanvas->geometry(), c.fitted) << c.width << " x " << c.height << (c.custom ? " custom" : "");
        // isVisibleTo tells whether the line would show if the page did, so the check does not
        // need the page on the screen.
        EXPECT_EQ(mPage->mFrameLines[0]->isVisibleTo(mPage.get()), c.custom);
    }
    // The frame stands 2 points inside the fitted canvas's edges (100, 100, 400 x 200).
    const auto [top, bottom, left, right] = mPage->mFrameLines;
    // These points belong to the last row of the table, the custom one, so that row has to stay
    // last. The right edge is 100 + 400 - 2 = 498 and the bottom edge 100 + 200 - 2 = 298.
    EXPECT_EQ(std::pair(top->Start(), top->End()), std::pair(QPoint(102, 102), QPoint(498, 102)));
    EXPECT_EQ(std::pair(bottom->Start(), bottom->End()), std::pair(QPoint(102, 298), QPoint(498, 298)));
    EXPECT_EQ(std::pair(left->Start(), left->End()), std::pair(QPoint(102, 102), QPoint(102, 298)));
    EXPECT_EQ(std::pair(right->Start(), right->End()), std::pair(QPoint(498, 102), QPoint(498, 298)));
    // Back on the standard set the frame goes.
    Shape(100, 50, 400, 300);
    mPage->fWhichImage = 0;
    mPage->DoSetupInitialScaling(400, 300);
    EXPECT_FALSE(top->isVisibleTo(mPage.get()));
}

TEST_F(ProofCanvasTest, PaintsTheViewsDeviceValuesAsTheyAre) {
    EXPECT_EQ(Painted().pixel(10, 10), qRgb(127, 127, 127)) << "nothing loaded: mid-grey";
    // With 1 here PictureToDrawMBS picks the custom pair, the one that is compared below.
    mPage->fWhichImage = 1;
    ASSERT_TRUE(mPage->DoOpenImage(QFileInfo(Uniform(QStringLiteral("teal.png"), qRgb(30, 140, 120), 800, 600))));
    const QRgb source = mPage->fUserPictureMBS.pixel(5, 5), matched = mPage->fUserMatchedPictureMBS.pixel(5, 5);
    // If matching left the colour unchanged, the paints below could not tell the two views apart,
    // so the test stops here.
    ASSERT_NE(source, matched);
    const QPoint middle(mCanvas->width() / 2, mCanvas->height() / 2);

    struct Paint {
        bool shift, calibrated;
        QRgb shown;
    };
    // Shift held shows the other view at one paint, this view at the next; without Shift the page's view.
    const Paint paints[] = {{false, true, matched}, {true, true, source},   {true, true, matched},
                            {false, true, matched}, {false, false, source}, {true, false, source}};
    // The rows must run in this order with one paint each, because the canvas remembers between
    // Shift paints which view comes next. The Shift rows give source, matched, source; the last
    // one shows the source although the page is already on the uncalibrated view.
    for (const Paint& p : paints) {
        ProofCanvas::SetShiftQuery([&p] { return p.shift; });
        mPage->mAfterCalibration = p.calibrated;
        EXPECT_EQ(Painted().pixel(middle), p.shown) << "shift " << p.shift << ", calibrated " << p.calibrated;
    }
    // The buffer has the canvas's pixel size and is made again only when that changes.
    EXPECT_EQ(mCanvas->fBitmapMBWidth, mCanvas->width());
    // Three bytes for each pixel of the canvas, with no padding at the row ends.
    EXPECT_EQ(mCanvas->fBitmapMB.size(), size_t(mCanvas->width() * mCanvas->height() * 3));
    // Still one build after all the paints of the loop, so switching the view refills the buffer
    // without making it anew.
    EXPECT_EQ(mCanvas->mBufferBuilds, 1);
    mCanvas->resize(mCanvas->width() - 10, mCanvas->height());
    Painted();
    EXPECT_EQ(mCanvas->mBufferBuilds, 2);

    // Without the display profile's colour space the framework draws the picture: no buffer.
    ProofCanvas plain(mPage.get());
    plain.setGeometry(0, 0, 50, 40);
    plain.HookInto(mPage.get());
    // The matched picture was computed at load time and stays as it is; clearing the colour space
    // only changes the way the canvas puts it on the screen. The expected pixel is therefore still
    // the matched colour.
    mPage->fDisplayProfileColorSpace = QColorSpace();
    mPage->mAfterCalibration = true;
    ProofCanvas::SetShiftQuery([] { return false; });
    QImage image(plain.size(), QImage::Format_RGB32);
    plain.render(&image);
    EXPECT_EQ(image.pixel(25, 20), matched);
    EXPECT_TRUE(plain.fBitmapMB.empty());
}

// The full-screen window's side: its cached pictures, and an overlay that marks the picture it is drawn into.
struct FullScreenStandIn : ProofFullScreenView {
    QImage calibrated, uncalibrated;
    bool overlay = false;
    // A null picture is reported as a null pointer, which sends the canvas back to the page's own
    // picture. The end of the full-screen test relies on this.
    const QImage* CachedPicture(bool c) const override {
        const QImage& picture = c ? calibrated : uncalibrated;
        return picture.isNull() ? nullptr : &picture;
    }
    bool IsUpdatingOverlay() const override { return overlay; }
};

// Replaces the text by one red pixel in the corner and counts the calls, so a test can see that an
// overlay was drawn, which of the two placements was used and which picture received it.
struct OverlayPage : WizardProofer {
    using WizardProofer::WizardProofer;
    int cached = 0, uncached = 0;
    void DrawFullscreenOverlayText(QImage& picture) override {
        ++cached;
        picture.setPixel(0, 0, qRgb(255, 0, 0));
    }
    void DrawFullscreenOverlayTextUncached(QImage& picture) override {
        ++uncached;
        picture.setPixel(0, 0, qRgb(255, 0, 0));
    }
};

TEST_F(ProofCanvasTest, FullScreenDrawsTheCachedPictureOfTheViewAndTheOverlayIntoACopy) {
    OverlayPage page{PageContext{&DisplaySession::Program()}};
    // The pictures are assigned by hand instead of being loaded, so the colour space that matching
    // would set has to be supplied too.
    page.fDisplayProfileColorSpace = mPage->fDisplayProfileColorSpace;
    page.fPrintPreviewPictureMBS = QImage(40, 30, QImage::Format_RGB888);
    page.fPrintPreviewPictureMBS.fill(qRgb(10, 20, 30));
    page.fMatchedPictureMBS = QImage(40, 30, QImage::Format_RGB888);
    page.fMatchedPictureMBS.fill(qRgb(40, 50, 60));
    page.mAfterCalibration = true;
    ProofCanvas canvas(&page);
    canvas.setGeometry(0, 0, 80, 60);
    canvas.fIsFullScreen = true;
    canvas.fOwner = &page;
    const auto paint = [&canvas] {
        QImage image(canvas.size(), QImage::Format_RGB32);
        canvas.render(&image);
        return image;
    };
    // No full-screen window: drawn as on the page.
    EXPECT_EQ(paint().pixel(40, 30), qRgb(40, 50, 60));

    FullScreenStandIn window;
    // The cached pictures have the canvas's size and the page's have half of it. All four have
    // different colours, so one pixel in the middle tells which picture was drawn.
    window.calibrated = QImage(80, 60, QImage::Format_RGB888);
    window.calibrated.fill(qRgb(70, 80, 90));
    window.uncalibrated = QImage(80, 60, QImage::Format_RGB888);
    window.uncalibrated.fill(qRgb(100, 110, 120));
    page.fFullScreenWindow = &window;
    struct Case {
        bool calibrated, shift, overlay;
        QRgb shown;
    };
    // The cached picture follows the page's view, not Shift.
    const Case cases[] = {{true, false, false, qRgb(70, 80, 90)},
                          {false, false, false, qRgb(100, 110, 120)},
                          {true, true, false, qRgb(70, 80, 90)},
                          {true, false, true, qRgb(70, 80, 90)}};
    for (const Case& c : cases) {
        page.mAfterCalibration = c.calibrated;
        window.overlay = c.overlay;
        ProofCanvas::SetShiftQuery([&c] { return c.shift; });
        const QImage shown = paint();
        EXPECT_EQ(shown.pixel(40, 30), c.shown) << c.calibrated << c.shift << c.overlay;
        // Compared in both directions: the mark must be there with the overlay on and absent with
        // it off.
        EXPECT_EQ(shown.pixel(0, 0) == qRgb(255, 0, 0), c.overlay);
    }
    // Only the last row turns the overlay on, so the cached placement is used once.
    EXPECT_EQ(page.cached, 1);
    EXPECT_EQ(window.calibrated.pixel(0, 0), qRgb(70, 80, 90)) << "the overlay went into a copy";

    // The overlay without a cached picture is drawn into a copy of the page's picture.
    window.calibrated = QImage();
    page.mAfterCalibration = true;
    window.overlay = true;
    ProofCanvas::SetShiftQuery([] { return false; });
    const QImage shown = paint();
    EXPECT_EQ(shown.pixel(40, 30), qRgb(40, 50, 60));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(page.uncached, 1);
    EXPECT_EQ(page.fMatchedPictureMBS.pixel(0, 0), qRgb(40, 50, 60));
}

TEST_F(ProofCanvasTest, APressPicksItsQuadrant) {
    struct Press {
        int64_t x, y, quadrant;
    };
    // The left half ends below W / 2 = 200.5; the upper half takes y = H / 2.
    const Press presses[] = {{200, 10, 1}, {201, 10, 2}, {10, 150, 1}, {10, 151, 3}, {400, 299, 4}, {-1, 0, 2}};
    for (const Press& p : presses) {
        Shape(100, 50, 401, 300); // each load fits the canvas to its image
        mPage->fImageGrid = 0;
        EXPECT_FALSE(mCanvas->Event_MouseDown(p.x, p.y));
        EXPECT_EQ(mPage->fImageIndex, p.quadrant) << p.x << ", " << p.y;
    }
    // Ignored on the custom image and on the full-screen canvas.
    mPage->fImageGrid = 0;
    // The last press left quadrant 2 here, while a press at (10, 10) would pick 1. The single
    // comparison at the end therefore catches either of the two presses if it is not ignored.
    const int64_t index = mPage->fImageIndex;
    mPage->fWhichImage = 1;
    mCanvas->Event_MouseDown(10, 10);
    mPage->fWhichImage = 0;
    mCanvas->fIsFullScreen = true;
    mCanvas->Event_MouseDown(10, 10);
    EXPECT_EQ(mPage->fImageIndex, index);
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(ProofCanvasTest, ADroppedImageBecomesTheCustomImage) {
    ASSERT_TRUE(mCanvas->fAcceptingDrops) << "program mode 2 off the matching track";
    mPage->DoSetProofImage(mDisplay);
    // Kept to show that neither the good drop nor the damaged one touches the standard pair.
    const QImage standard = mPage->fMatchedPictureMBS;
    const QString png = Uniform(QStringLiteral("dropped.png"), qRgb(200, 40, 40));

    mCanvas->Event_DropObject(png, Qt::CopyAction);
    ASSERT_TRUE(mPage->fUserImageFile);
    EXPECT_EQ(mPage->fUserImageFile->absoluteFilePath(), QFileInfo(png).absoluteFilePath());
    // fUserPictureMBS holds the pixels as read, before matching, so the file's own colour is
    // expected.
    EXPECT_EQ(mPage->fUserPictureMBS.pixel(0, 0), qRgb(200, 40, 40));
    ASSERT_TRUE(mCanvas->fDragAndDropRefreshTimer);
    EXPECT_EQ(mCanvas->fDragAndDropRefreshTimer->interval(), 400);
    EXPECT_TRUE(mCanvas->fDragAndDropRefreshTimer->isActive());

    // A damaged file: the page beeps, the custom image dropped before stays chosen, the standard pair untouched.
    mCanvas->Event_DropObject(WriteFile(QStringLiteral("bad.jpg"), QByteArray("JFIF?")), 0);
    // DoLoadImage beeps once on every path that returns false, so a count of 1 also shows that the
    // drop adds no beep of its own.
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(mPage->fUserImageFile->fileName(), QStringLiteral("dropped.png"));
    EXPECT_EQ(mPage->fMatchedPictureMBS, standard);

    // An item without a file, and any drop once drops are off, only beep.
    mCanvas->Event_DropObject(QString(), 0);
    mCanvas->EnableDragAndDrop(false);
    mCanvas->Event_DropObject(png, 0);
    // The count runs through the whole test: one for the damaged file, one for the empty path and
    // one for the drop after drops were switched off.
    EXPECT_EQ(mBeeps, 3);
}

TEST_F(ProofCanvasTest, ADragIsTakenForOneFileOfAFormatThePageReads) {
    mCanvas->EnableDragAndDrop(true);
    const auto taken = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts as refused, so a true result can only come from the canvas's handler.
        event.setAccepted(false);
        QCoreApplication::sendEvent(mCanvas, &event);
        return event.isAccepted();
    };
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"a.JPE", true}, {"b.jpeg", true}, {"c.TIF", true},  {"d.tiff", true}, {"e.png", true},      {"f.HEIC", true},
        {"g.cr2", true}, {"h.ARW", true},  {"i.gif", false}, {"j.icc", false}, {"k.jpg.txt", false}, {"jpg", false},
    };
    // The test writes none of these files, so the name alone has to decide. Letter case does not
    // matter, only the last suffix counts (k.jpg.txt is refused), and a bare "jpg" without a dot
    // has no suffix at all.
    for (const auto& c : cases)
        EXPECT_EQ(taken({QUrl::fromLocalFile(QDir::temp().filePath(QString::fromLatin1(c.name)))}), c.taken) << c.name;
    const QUrl png = QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("a.png")));
    // Each file would be taken alone, so the refusal comes from their number. Likewise the web
    // address below ends in an accepted suffix and is refused only for not being local.
    EXPECT_FALSE(taken({png, png})) << "two files";
    EXPECT_FALSE(taken({QUrl(QStringLiteral("https://example.org/a.png"))})) << "not a local file";
}

TEST_F(ProofCanvasTest, TheToolButtonsSwitchTheShiftTimerWithTheMagnifier) {
    auto* timer = new ShiftKeyTimer(mPage.get());
    mPage->mShiftTimer = timer;
    struct Press {
        const char* button;
        bool magnifier; // afterwards
    };
    // The tool is recognised by the button's object name. "Other" comes once after each tool to
    // show that an unrelated button leaves both the tool and the timer as they were, so the order
    // of the rows matters.
    const Press presses[] = {{"MagnifierButton", true}, {"Other", true}, {"HandButton", false}, {"Other", false}};
    for (const Press& p : presses) {
        QPushButton button;
        button.setObjectName(QLatin1String(p.button));
        mPage->UpdateToolCluster(&button);
        EXPECT_EQ(mPage->fIsMagnifierTool, p.magnifier) << p.button;
        EXPECT_EQ(timer->Enabled(), p.magnifier) << p.button;
    }
}

} // namespace
} // namespace softproof::prooftest
