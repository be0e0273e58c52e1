#pragma once

#include <QString>

#include <cstdint>

namespace softproof {

// The preview canvas's rectangle as the view set-up shapes it: its saved shape (from the window's layout) and its
// current one, narrowed to an image's aspect ratio.
struct CanvasShape {
    int64_t left = 0, top = 0, width = 0, height = 0;
    int64_t savedLeft = 0, savedTop = 0, savedWidth = 0, savedHeight = 0;
    double fRatio = 1.0; // width / height

    void SaveShape();
    void RestoreShape();
    // Narrows the canvas to ratio r (width / height) inside its current rectangle, centred.
    void BestFitToShape(double r);
};

// The visible crop of the soft-proof preview in image pixels, its best fit and the file "imagecrop.dat" through
// which the view survives a re-read of the same image.
class ViewCrop {
public:
    static constexpr qint64 kFileBytes = 48;

    // Shapes the canvas to the image, starts at the best fit and, when restoreCrop is set, takes the stored view
    // from cropFile (clamped to the image) and deletes the file.
    void DoSetupInitialScaling(int64_t w, int64_t h, bool restoreCrop, CanvasShape& canvas, const QString& cropFile);
    // Writes the view (version 1.0, zoom, best-fit scale, width, height, x, y and the image size; little-endian).
    bool DoSaveImageCrop(const QString& cropFile) const;
    // Reads a view written by DoSaveImageCrop; a missing, short or other-version file changes nothing. The crop is
    // kept inside the current image.
    void DoLoadImageCrop(const QString& cropFile);
    static void DoFreeImageCrop(const QString& cropFile);
    // The reset command: back to the best fit.
    void ResetWindow();

    int64_t fSX = 0, fSY = 0, fSW = 0, fSH = 0, fSMaxX = 0, fSMaxY = 0;
    double fSZoomScale = 1.0, fSImageToCanvasBestFitScale = 1.0;
    int64_t fSavedSX = 0, fSavedSY = 0, fSavedSW = 0, fSavedSH = 0;
    int64_t fImageWidth = 0, fImageHeight = 0;
    double fImageRatio = 1.0, fLastImageRatio = 1.0;
};

} // namespace softproof
