#pragma once

#include "calibrator/softproof/canvas/PreviewRender.h"
#include "calibrator/softproof/canvas/ShapedCanvas.h"
#include "calibrator/softproof/engine/ViewCrop.h"

#include <QString>

#include <cstdint>

namespace softproof {

class FullScreenWindow;
class SoftProofView;

// The canvas of the full-screen soft-proof window. Bound to the soft-proof window, it shows that window's view
// rectangle at the screen's device resolution in one of two renderings: normal (mode 1, for the display) or soft
// proof (mode 2, simulating the chosen output profile). Its first paint builds both and later paints draw from
// that cache, so switching costs no conversion. It reads the soft-proof window and hands nothing back.
class FullScreenCanvas : public ShapedCanvas {
    Q_OBJECT
public:
    explicit FullScreenCanvas(QWidget* parent = nullptr);
    ~FullScreenCanvas() override;

    void Hookinto(FullScreenWindow* owner) { mOwner = owner; }
    // Takes the soft-proof window's view rectangle, display mode (2 while its preview is on) and picture; returns
    // that picture (nullptr when there is none or no window was given).
    const LargePicture* HookIntoSoftProof(SoftProofView* view);
    QString LabelForDisplay() const;
    void ToggleDisplayMode();
    int64_t DisplayMode() const { return fOperation; }
    bool HasBothPictures() const { return fHasBothPictures; }
    bool IsCached() const { return fIsCached; }

    // The whole paint at a backing scale factor.
    void PaintFullScreen(QPainter& painter, double scaleFactor);
    // The cached renderings (empty before the first paint).
    const PreviewPicture& NormalPicture() const { return fCachedUncalibratedPicture; }
    const PreviewPicture& SoftProofPicture() const { return fCachedCalibratedPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Cuts, scales and renders both pictures at w x h device pixels; false (alert posted) on failure.
    bool BuildCache(int64_t w, int64_t h);

    FullScreenWindow* mOwner = nullptr;
    SoftProofView* fSoftProofOwner = nullptr;
    const LargePicture* fPictureToDrawMBS = nullptr;
    PreviewPicture fCachedUncalibratedPicture, fCachedCalibratedPicture;
    ViewCrop fView;
    bool fCanRefresh = false;
    bool fHasBothPictures = false;
    bool fIsCached = false;
    int64_t fOperation = 0;
};

} // namespace softproof
