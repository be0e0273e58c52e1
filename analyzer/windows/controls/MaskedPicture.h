#pragma once

#include <QImage>
#include <QPoint>

// A colour picture with an optional grey mask of its size, as the drawn controls compose them: the picture starts
// opaque white; in the mask black (0) is opaque, white (255) fully transparent and a level L between has opacity
// 1 - L/255. The mask exists once it is asked for (white: everything transparent).
class MaskedPicture {
public:
    MaskedPicture() = default;
    MaskedPicture(int width, int height);

    bool IsNull() const { return mImage.isNull(); }
    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    QImage& Image() { return mImage; }
    const QImage& Image() const { return mImage; }
    // The mask, made on first use.
    QImage& Mask();
    bool HasMask() const { return !mMask.isNull(); }

    // The picture with its mask as the alpha channel (opaque without a mask).
    QImage Composed() const;
    // Draws this picture onto the other's image at the point, through this mask.
    void DrawOnto(QImage& image, QPoint at) const;
    // Copies this mask's grey levels into the other mask at the point.
    void CopyMaskInto(QImage& mask, QPoint at);
    // Draws this mask into the other mask through itself: where this is opaque the other becomes opaque, where it
    // is transparent the other stays, levels between blend.
    void DrawMaskThroughItself(QImage& mask, QPoint at);

private:
    QImage mImage, mMask;
};
