/*
 * Fits the preview canvas to an image's proportions and works out which image pixels it shows.
 * Set-up starts from the canvas's saved shape, so SaveShape has to come first. The best fit it
 * finds is kept for ResetWindow, and only then may a stored view replace it. A view is stored as a
 * small fixed-layout file, and what is read back is checked or clamped before use.
 */
#include "calibrator/softproof/engine/ViewCrop.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace softproof {

void CanvasShape::SaveShape() {
    savedLeft = left;
    savedTop = top;
    savedWidth = width;
    savedHeight = height;
}

void CanvasShape::RestoreShape() {
    left = savedLeft;
    top = savedTop;
    width = savedWidth;
    height = savedHeight;
    // The ratio has no saved copy, so it is worked out again from the restored sides; a zero
    // height gives 1.0.
    fRatio = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 1.0;
}

void CanvasShape::BestFitToShape(double r) {
    // Written as a negated test so that NaN is turned away along with zero and negative ratios.
    if (!(r > 0) || !std::isfinite(r))
        return;
    // However long and thin the image, the canvas keeps at least one pixel across it, so the image is shown.
    if (r <= fRatio) {
        // An 800 x 600 canvas with r = 0.5 becomes 600 * 0.5 = 300 wide, and left moves by (800 -
        // 300) / 2 = 250.
        const auto newWidth =
            std::clamp<int64_t>(static_cast<int64_t>(static_cast<double>(height) * r), 1, std::max<int64_t>(1, width));
        left += (width - newWidth) / 2;
        width = newWidth;
    } else {
        const auto newHeight =
            std::clamp<int64_t>(static_cast<int64_t>(static_cast<double>(width) / r), 1, std::max<int64_t>(1, height));
        // The shift needs the old height, so it comes before the assignment.
        top += (height - newHeight) / 2;
        height = newHeight;
    }
    // Whole-pixel sides seldom match r exactly, so the ratio is taken from the sides really used.
    fRatio = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 1.0;
}

void ViewCrop::DoSetupInitialScaling(int64_t w, int64_t h, bool restoreCrop, CanvasShape& canvas,
                                     const QString& cropFile) {
    // Each image is fitted from the saved shape; otherwise every fit would narrow the result of
    // the one before.
    canvas.RestoreShape();
    fImageWidth = w;
    fImageHeight = h;
    fImageRatio = h > 0 ? static_cast<double>(w) / static_cast<double>(h) : 1.0;
    fSZoomScale = 1.0;
    // The view's other side follows the canvas's proportions but never leaves the image: a canvas held at one
    // pixel across a long, thin image is wider than the image's own proportions.
    if (canvas.fRatio >= fImageRatio) {
        canvas.BestFitToShape(fImageRatio);
        fSH = fImageHeight;
        fSW = std::clamp<int64_t>(static_cast<int64_t>(canvas.fRatio * static_cast<double>(fSH)), 1,
                                  std::max<int64_t>(1, fImageWidth));
        // Image pixels per canvas pixel: a 1000 x 2000 image on a canvas narrowed to 300 x 600
        // gives 2000 / 600, about 3.33.
        fSImageToCanvasBestFitScale = canvas.height > 0 ? static_cast<double>(fSH) / canvas.height : 1.0;
    } else {
        canvas.BestFitToShape(fImageRatio);
        fSW = fImageWidth;
        fSH = std::clamp<int64_t>(static_cast<int64_t>(static_cast<double>(fSW) / canvas.fRatio), 1,
                                  std::max<int64_t>(1, fImageHeight));
        fSImageToCanvasBestFitScale = canvas.width > 0 ? static_cast<double>(fSW) / canvas.width : 1.0;
    }
    fSX = 0;
    fSY = 0;
    fSMaxX = fImageWidth;
    fSMaxY = fImageHeight;
    // Saved before any stored view is loaded, so ResetWindow returns to the best fit and not to
    // the restored crop.
    fSavedSX = fSX;
    fSavedSY = fSY;
    fSavedSW = fSW;
    fSavedSH = fSH;
    if (restoreCrop) {
        // Loading clamps to fSMaxX and fSMaxY, which therefore have to be set by now.
        DoLoadImageCrop(cropFile);
        // The file goes even if its contents were refused, so a stored view is tried once.
        DoFreeImageCrop(cropFile);
    }
    fLastImageRatio = fImageRatio;
}

namespace {

void PutDouble(QByteArray& out, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char raw[8];
    qToLittleEndian(bits, raw);
    out.append(raw, 8);
}

// Keeps the low 32 bits; a value outside the int32_t range would not read back the same.
void PutInt(QByteArray& out, int64_t value) {
    char raw[4];
    qToLittleEndian(static_cast<int32_t>(static_cast<uint32_t>(value)), raw);
    out.append(raw, 4);
}

double GetDouble(const char* at) {
    const uint64_t bits = qFromLittleEndian<uint64_t>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int64_t GetInt(const char* at) { return qFromLittleEndian<int32_t>(at); }

} // namespace

bool ViewCrop::DoSaveImageCrop(const QString& cropFile) const {
    QByteArray bytes;
    // Three doubles (24 bytes) and six 4-byte integers (24 bytes) make up kFileBytes;
    // DoLoadImageCrop reads by these offsets, so the order must match.
    PutDouble(bytes, 1.0);
    PutDouble(bytes, fSZoomScale);
    PutDouble(bytes, fSImageToCanvasBestFitScale);
    for (int64_t value : {fSW, fSH, fSX, fSY, fSMaxX, fSMaxY})
        PutInt(bytes, value);
    return files::WriteAtomic(cropFile, bytes);
}

void ViewCrop::DoLoadImageCrop(const QString& cropFile) {
    if (!QFile::exists(cropFile))
        return;
    const std::optional<QByteArray> bytes = files::ReadCapped(cropFile, 4096);
    // The size test stands before the first GetDouble, which needs eight bytes to read.
    if (!bytes || bytes->size() < kFileBytes || GetDouble(bytes->constData()) != 1.0)
        return;
    const char* at = bytes->constData();
    const double zoom = GetDouble(at + 8), bestFit = GetDouble(at + 16);
    if (std::isfinite(zoom) && zoom > 0)
        fSZoomScale = zoom;
    if (std::isfinite(bestFit) && bestFit > 0)
        fSImageToCanvasBestFitScale = bestFit;
    // The stored image size is not taken: the crop must stay inside the image that was read now.
    fSW = std::clamp<int64_t>(GetInt(at + 24), 1, std::max<int64_t>(1, fSMaxX));
    fSH = std::clamp<int64_t>(GetInt(at + 28), 1, std::max<int64_t>(1, fSMaxY));
    // The room for x depends on the width just clamped: in an image 1000 wide, a stored width of
    // 400 and x of 800 give x = 600.
    fSX = std::clamp<int64_t>(GetInt(at + 32), 0, std::max<int64_t>(0, fSMaxX - fSW));
    fSY = std::clamp<int64_t>(GetInt(at + 36), 0, std::max<int64_t>(0, fSMaxY - fSH));
}

void ViewCrop::DoFreeImageCrop(const QString& cropFile) {
    if (QFile::exists(cropFile))
        QFile::remove(cropFile);
}

void ViewCrop::ResetWindow() {
    fSX = fSavedSX;
    fSY = fSavedSY;
    fSW = fSavedSW;
    fSH = fSavedSH;
    fSZoomScale = 1.0;
}

} // namespace softproof
