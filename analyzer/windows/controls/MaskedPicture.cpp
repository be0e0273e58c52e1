/*
 * Keeps colours and transparency in two images and joins them when a picture is drawn or composed.
 * The mask is made on demand, and the drawing methods do nothing when the picture or the target is
 * null.
 */
#include "analyzer/windows/controls/MaskedPicture.h"

#include <QPainter>

MaskedPicture::MaskedPicture(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    mImage = QImage(width, height, QImage::Format_RGB32);
    mImage.fill(Qt::white);
}

QImage& MaskedPicture::Mask() {
    // A null picture has no size to copy, so its mask stays null too.
    if (mMask.isNull() && !mImage.isNull()) {
        mMask = QImage(mImage.size(), QImage::Format_RGB32);
        mMask.fill(Qt::white);
    }
    return mMask;
}

namespace {

// The image with opacity 1 - L/255 of each mask level L.
QImage WithAlphaFrom(const QImage& image, const QImage& mask) {
    // The RGB32 format ignores alpha, so the copy needs a format that stores it.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* levels = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        // Masks are grey, so red stands for the level: 170 becomes alpha 85.
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - qRed(levels[x]));
    }
    return out;
}

} // namespace

QImage MaskedPicture::Composed() const { return WithAlphaFrom(mImage, mMask); }

void MaskedPicture::DrawOnto(QImage& image, QPoint at) const {
    if (mImage.isNull() || image.isNull())
        return;
    QPainter painter(&image);
    painter.drawImage(at, Composed());
}

void MaskedPicture::CopyMaskInto(QImage& mask, QPoint at) {
    if (mImage.isNull() || mask.isNull())
        return;
    QPainter painter(&mask);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Mask() makes a missing mask, so a picture without one copies white, which is transparent.
    painter.drawImage(at, Mask());
}

void MaskedPicture::DrawMaskThroughItself(QImage& mask, QPoint at) {
    if (mImage.isNull() || mask.isNull())
        return;
    QPainter painter(&mask);
    // The level is both value and opacity: 85 over white gives 85 x 2/3 + 255 x 1/3, about 142.
    painter.drawImage(at, WithAlphaFrom(Mask(), Mask()));
}
