/*
 * Checks how a view crop fits an image into a canvas, and how the crop is saved to a file and
 * taken up again by the next setup. The first test works without a file and covers the geometry
 * alone. The file tests set up one view, save it, then set up another with the re-read flag on. A
 * setup that re-reads also removes the file, so each later step has to write it again.
 */
#include "calibrator/softproof/engine/ViewCrop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace softproof {
namespace {

// The offset of 10, 20 keeps left and top apart from zero, so a fit that forgot the canvas's own
// position would fail.
CanvasShape Canvas(int64_t width, int64_t height) {
    CanvasShape canvas{10, 20, width, height};
    canvas.SaveShape();
    return canvas;
}

TEST(ViewCropTest, BestFitShapesTheCanvasToTheImage) {
    struct Case {
        int64_t imageW, imageH;
        int64_t canvasLeft, canvasTop, canvasW, canvasH;
        int64_t sw, sh;
        double scale;
    };
    // The scale is the larger of the two ratios of image to canvas. For 4000x2000 in 800x600 these
    // are 5 and 3.33, so the canvas becomes 800x400 and is centred: top = 20 + (600 - 400) / 2 =
    // 120. For 30000x1 the height is held at 1 and the half pixel is dropped: top = 20 + 299 =
    // 319.
    const Case cases[] = {
        {4000, 2000, 10, 120, 800, 400, 4000, 2000, 5.0},
        {1000, 2000, 260, 20, 300, 600, 1000, 2000, 2000.0 / 600},
        {1600, 1200, 10, 20, 800, 600, 1600, 1200, 2.0},
        // A long, thin image keeps one canvas pixel across it, and the view stays inside the image.
        {30000, 1, 10, 319, 800, 1, 30000, 1, 37.5},
        {1, 30000, 409, 20, 1, 600, 1, 30000, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.imageW << "x" << c.imageH);
        CanvasShape canvas = Canvas(800, 600);
        ViewCrop view;
        view.DoSetupInitialScaling(c.imageW, c.imageH, false, canvas, {});
        EXPECT_EQ(canvas.left, c.canvasLeft);
        EXPECT_EQ(canvas.top, c.canvasTop);
        EXPECT_EQ(canvas.width, c.canvasW);
        EXPECT_EQ(canvas.height, c.canvasH);
        EXPECT_EQ(view.fSW, c.sw);
        EXPECT_EQ(view.fSH, c.sh);
        EXPECT_EQ(view.fSX, 0);
        EXPECT_DOUBLE_EQ(view.fSImageToCanvasBestFitScale, c.scale);
        EXPECT_EQ(view.fSZoomScale, 1.0);
        EXPECT_EQ(view.fSavedSW, c.sw);
    }
}

class ViewCropFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Needs dir, so it must stay declared after it.
    QString file = dir.filePath("imagecrop.dat");
    CanvasShape canvas = Canvas(800, 600);
};

TEST_F(ViewCropFileTest, ViewSurvivesAReReadAndTheFileGoes) {
    ViewCrop view;
    view.DoSetupInitialScaling(4000, 2000, false, canvas, file);
    // The values agree with each other: 4000 / 1600 and 2000 / 800 are both the zoom of 2.5.
    view.fSX = 1000, view.fSY = 500, view.fSW = 1600, view.fSH = 800, view.fSZoomScale = 2.5;
    ASSERT_TRUE(view.DoSaveImageCrop(file));
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    ASSERT_EQ(bytes.size(), 48);
    double zoom = 0, scale = 0;
    // The file holds little-endian doubles. The bits are read as an integer in that order and then
    // copied, so the check does not depend on the host's byte order.
    const uint64_t zoomBits = qFromLittleEndian<uint64_t>(bytes.constData() + 8);
    const uint64_t scaleBits = qFromLittleEndian<uint64_t>(bytes.constData() + 16);
    std::memcpy(&zoom, &zoomBits, 8);
    std::memcpy(&scale, &scaleBits, 8);
    EXPECT_EQ(zoom, 2.5);
    EXPECT_EQ(scale, 5.0);

    ViewCrop again;
    again.DoSetupInitialScaling(4000, 2000, true, canvas, file);
    EXPECT_EQ(again.fSX, 1000);
    EXPECT_EQ(again.fSY, 500);
    EXPECT_EQ(again.fSW, 1600);
    EXPECT_EQ(again.fSH, 800);
    EXPECT_EQ(again.fSZoomScale, 2.5);
    EXPECT_EQ(again.fSavedSW, 4000); // the best fit for the reset is kept
    EXPECT_FALSE(QFile::exists(file));
    again.ResetWindow();
    EXPECT_EQ(again.fSW, 4000);
    EXPECT_EQ(again.fSZoomScale, 1.0);
}

TEST_F(ViewCropFileTest, UnusableFilesLeaveTheBestFitAndAStaleCropIsClamped) {
    ViewCrop big;
    big.DoSetupInitialScaling(4000, 2000, false, canvas, file);
    // On a 1000x500 image the 900x400 crop still fits, but its corner does not. It moves back to
    // 1000 - 900 = 100 across and 500 - 400 = 100 down.
    big.fSX = 3000, big.fSY = 1500, big.fSW = 900, big.fSH = 400;
    ASSERT_TRUE(big.DoSaveImageCrop(file));
    ViewCrop smaller; // the image shrank on disk between the save and the re-read
    smaller.DoSetupInitialScaling(1000, 500, true, canvas, file);
    EXPECT_EQ(smaller.fSW, 900);
    EXPECT_EQ(smaller.fSX, 100);
    EXPECT_EQ(smaller.fSH, 400);
    EXPECT_EQ(smaller.fSY, 100);
    // The limit comes from the image now on disk, not from the 4000 pixels of the saved one.
    EXPECT_EQ(smaller.fSMaxX, 1000);

    QByteArray versionTwo(48, '\0');
    const double two = 2.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &two, 8);
    qToLittleEndian(bits, versionTwo.data());
    // A full-length file with 2 as its first double, one of 8 bytes instead of 48, and an empty
    // one. The length is passed along with the literal because its first byte is zero and would
    // otherwise end the string.
    for (const QByteArray& content : {versionTwo, QByteArray("\0\0\0\0\0\0\xF0\x3F", 8), QByteArray()}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        ViewCrop view;
        view.DoSetupInitialScaling(4000, 2000, true, canvas, file);
        EXPECT_EQ(view.fSW, 4000);
        EXPECT_EQ(view.fSZoomScale, 1.0);
        // A file that cannot be used is removed too, so it is not tried again at the next setup.
        EXPECT_FALSE(QFile::exists(file));
    }
    ViewCrop none; // no file at all
    none.DoSetupInitialScaling(4000, 2000, true, canvas, file);
    EXPECT_EQ(none.fSH, 2000);
}

} // namespace
} // namespace softproof
