/*
 * Draws one view of a large picture in two renderings held in a cache. HookIntoSoftProof must come
 * first, since it supplies the owner, the view rectangle and the picture that painting relies on.
 * The first paint cuts the view to device size and renders it twice; after that fOperation merely
 * selects which result is drawn.
 */
#include "calibrator/softproof/canvas/FullScreenCanvas.h"

#include "calibrator/softproof/canvas/SoftProofView.h"
#include "calibrator/softproof/canvas/ViewGeometry.h"
#include "calibrator/texts/BrindleStrings.h"

#include <QPainter>

namespace softproof {

FullScreenCanvas::FullScreenCanvas(QWidget* parent) : ShapedCanvas(parent) {
    // Without focus here, key presses go to the window, which handles them.
    setFocusPolicy(Qt::NoFocus);
    SaveShape();
    SetAspectRatio();
}

FullScreenCanvas::~FullScreenCanvas() = default;

const LargePicture* FullScreenCanvas::HookIntoSoftProof(SoftProofView* view) {
    fSoftProofOwner = view;
    if (!view)
        return nullptr;
    fView = view->View();
    fOperation = view->PreviewOn() ? 2 : 1;
    fPictureToDrawMBS = view->PictureToDrawMBS();
    fCanRefresh = fHasBothPictures = true;
    return fPictureToDrawMBS;
}

QString FullScreenCanvas::LabelForDisplay() const {
    if (!fHasBothPictures)
        return {};
    return fOperation == 1 ? BrindleStrings::kOriginalFullScreenText() : BrindleStrings::kSoftProofFullScreenText();
}

// Flips between 1 and 2 without repainting; the caller asks for the update.
void FullScreenCanvas::ToggleDisplayMode() {
    if (fHasBothPictures)
        fOperation = fOperation == 1 ? 2 : 1;
}

// Needs a bound owner and a picture, which PaintFullScreen checks before calling. A failed cut
// returns before either cached picture is touched.
bool FullScreenCanvas::BuildCache(int64_t w, int64_t h) {
    PreviewPicture work;
    switch (CutView(*fPictureToDrawMBS, fView, w, h, work)) {
    case CutFailure::None:
        break;
    case CutFailure::Clip:
        fSoftProofOwner->PostAlert(QStringLiteral("Unexpected error getting a clip reference PictureMBS from the full "
                                                  "resolution PictureMBS!"));
        return false;
    case CutFailure::Picture:
        fSoftProofOwner->PostAlert(QStringLiteral("Unexpected error creating a temp screen resolution PictureMBS!"));
        return false;
    case CutFailure::Scale:
        fSoftProofOwner->PostAlert(
            QStringLiteral("Unexpected error downscaling from a large picture to screen resolution!"));
        return false;
    }
    // Both renderings start from the same cut, so the costly scaling is done once and each picture
    // is then converted in place.
    fCachedUncalibratedPicture = work;
    fCachedCalibratedPicture = std::move(work);
    fIsCached = true;

    SoftProofView& view = *fSoftProofOwner;
    Render(view, fCachedUncalibratedPicture, fCachedUncalibratedPicture, PreviewRendering::Display, nullptr);
    const LcmsProfile* proof = view.SoftProofProfile();
    const PreviewRendering rendering = ChoosePreviewRendering(view.SimulatePaperColor(), proof != nullptr);
    // Pending means the proofing transform is not ready yet. Nothing would trigger a later repaint
    // of the cache, so the build is finished here and the same render is repeated.
    if (Render(view, fCachedCalibratedPicture, fCachedCalibratedPicture, rendering, proof) ==
        ColourTransforms::Outcome::Pending) {
        // The full-screen pictures are made once: the proofing transform being built is waited for.
        view.Transforms().FinishBuild();
        Render(view, fCachedCalibratedPicture, fCachedCalibratedPicture, rendering, proof);
    }
    // Checked after both renderings, so one call announces whatever they queued.
    if (view.Transforms().Alerts().HasPending())
        view.AlertsPosted();
    return true;
}

void FullScreenCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFullScreen(painter, devicePixelRatioF());
}

void FullScreenCanvas::PaintFullScreen(QPainter& painter, double scaleFactor) {
    // Before the hook there is no owner to read from or to post alerts to, so nothing is drawn.
    if (!fCanRefresh || !fSoftProofOwner)
        return;
    const int64_t w = ViewGeometry::DevicePixels(width(), scaleFactor);
    const int64_t h = ViewGeometry::DevicePixels(height(), scaleFactor);
    const QRect whole(0, 0, width(), height());
    if (!fPictureToDrawMBS) {
        painter.fillRect(whole, Qt::black);
        return;
    }
    // Built once; again only when the canvas's device size changed under it.
    if (!fIsCached || !fCachedUncalibratedPicture.Measures(w, h)) {
        // Cleared first so that a failed rebuild leaves the flag false and the next paint tries
        // again.
        fIsCached = false;
        if (!BuildCache(w, h)) {
            painter.fillRect(whole, Qt::black);
            return;
        }
    }
    const PreviewPicture& shown = fOperation == 1 ? fCachedUncalibratedPicture : fCachedCalibratedPicture;
    const QImage image = BlitImage(shown, w, h, scaleFactor);
    if (image.isNull())
        return;
    // The picture already has the canvas's device size, so smoothing could only blur it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPointF(0, 0), image);
}

} // namespace softproof
