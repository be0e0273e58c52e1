#pragma once

#include "calibrator/softproof/canvas/PreviewRender.h"
#include "calibrator/softproof/canvas/ShapedCanvas.h"

#include <cstdint>

class QMimeData;

namespace softproof {

class SoftProofView;

// The soft-proof window's preview. It shows the window's view rectangle of the selected image at the screen's
// device-pixel resolution: when the view, the canvas or the image changed (the canvas is dirty) the next paint cuts
// the view out of the full-resolution picture and box-scales it once to W x H device pixels (the retained crop);
// every paint converts that crop through the engine's transforms and draws it one to one. Pan and zoom by the
// hand and magnifier tools change only the window's view rectangle and mark the canvas dirty.
//
// No paint opens a box: a failed rebuild is posted to the view's deferred alerts (each message once), the canvas
// is painted black and stays dirty, so the next paint tries again.
class SoftProofCanvas : public ShapedCanvas {
    Q_OBJECT
public:
    explicit SoftProofCanvas(QWidget* parent = nullptr);
    ~SoftProofCanvas() override;

    // Binds the canvas to its window; nothing is painted before.
    void HookInto(SoftProofView* view);
    SoftProofView* View() const { return mView; }

    bool IsDirty() const { return !fPreviewPictureCaptured; }
    void SetDirty(bool dirty) { fPreviewPictureCaptured = !dirty; }
    // The picture the last paint converted and drew (empty before any); the loupe reads it.
    const PreviewPicture& PictureToDraw() const { return fPreviewPicture; }
    const PreviewPicture& GetContentPicture() const { return fPreviewPicture; }
    // The retained crop before conversion.
    const PreviewPicture& RetainedCrop() const { return fPreviewPictureBase; }
    // Placeholder pictures of the canvas's size in points.
    void SetupPreviewPictures();
    double UpcomingScaleFactor(int64_t width, int64_t height) const;
    void ShowCanvasInfo(bool show) { (void)show; }
    double ScaleFactorX() const { return fScaleFactorX; }
    double ScaleFactorY() const { return fScaleFactorY; }

    // The whole paint at a backing scale factor, into any painter whose device has that factor.
    void PaintPreview(QPainter& painter, double scaleFactor);

    // Navigation (gestures and the window's keys and wheel).
    void SetDragOverall();
    void SetMagnifyCursor(bool larger);
    void SetHandCursor();
    void SetMagnifierDrag(bool on);
    void MagnifierZoomWindow();
    void ScaleWindow(int64_t steps);
    void ScaleWindowToRect();
    void ScaleWindowToPreset(int64_t index);
    void MoveWindow(int64_t dx, int64_t dy, bool fast);
    void ResetWindow();
    bool HasCursor() const { return fMouseInMe; }
    bool IsMovingGrid() const { return fDragKind == 0; }
    bool IsDraggingMagnifier() const { return fDraggingMagnifier; }
    int64_t ZoomDX() const { return fZoomDX; }
    int64_t ZoomDY() const { return fZoomDY; }

    // True when the drag carries a folder or a file of an image kind the soft-proof window takes.
    static bool AcceptsDrop(const QMimeData& data);

    // The zoom rectangle's look in percent, as the last paint left it.
    int ZoomRectBorder() const { return mZoomBorder; }
    int ZoomRectFill() const { return mZoomFill; }

signals:
    // The pointer moved over the canvas with no button down, at (x, y) in its points (the window's mouse-move
    // handling: the loupe, the list's hover state). The canvas has armed itself with the current tool by then.
    void PointerMoved(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A new size needs a new retained crop.
    void ShapeChanged() override { SetDirty(true); }

private:
    // Cuts and scales the view into fPreviewPictureBase; false (with an alert posted) on failure.
    bool RebuildRetainedCrop(const LargePicture& big, int64_t w, int64_t h);
    void DrawZoomRect(QPainter& painter);
    // Marks dirty and repaints at once (key, wheel and zoom) or later (drags).
    void ViewChanged();
    void Press(int64_t x, int64_t y);
    void Drag(int64_t x, int64_t y);
    void Release();

    SoftProofView* mView = nullptr;
    PreviewPicture fPreviewPictureBase;
    PreviewPicture fPreviewPicture;
    bool fPreviewPictureCaptured = false;
    double fScaleFactorX = 0, fScaleFactorY = 0;

    bool fDraggingImage = false;
    bool fDraggingMagnifier = false;
    bool fInvalidMagnifierDrag = false;
    bool fMouseInMe = false;
    bool mPressed = false;
    int64_t fDragKind = 0;
    int64_t fStartDragX = 0, fStartDragY = 0;
    int64_t fZoomDX = 0, fZoomDY = 0;
    int64_t fSavedSX = 0, fSavedSY = 0, fSavedSW = 0, fSavedSH = 0;
    int mZoomBorder = 100, mZoomFill = 10;
};

} // namespace softproof
