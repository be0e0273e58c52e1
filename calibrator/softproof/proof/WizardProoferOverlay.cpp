#include "calibrator/softproof/proof/FullscreenOverlayText.h"
#include "calibrator/softproof/proof/WizardProofer.h"

// The overlay text of the full-screen view, in two placements: the cached set for the full-screen window's
// pictures, the uncached set for the page's own current picture. Fitting and centring are measured on copies of
// the pictures; the canvas draws into a copy it made for one paint.

namespace softproof {

namespace {

void Store(const FullscreenOverlayText::Placement& placed, double& size, int64_t& left, int64_t& top) {
    size = placed.size;
    left = placed.left;
    top = placed.top;
}

} // namespace

void WizardProofer::CenterFullscreenOverlayParms(QImage& picture) {
    Store(FullscreenOverlayText::Centre(picture, fFullScreenOverlayText, fOverlayTextSize), fOverlayTextSize,
          fOverlayLeftOffset, fOverlayTopOffset);
}

void WizardProofer::CenterFullscreenOverlayParmsUncached(QImage& picture) {
    Store(FullscreenOverlayText::Centre(picture, fFullScreenOverlayText, fOverlayTextSizeUncached),
          fOverlayTextSizeUncached, fOverlayLeftOffsetUncached, fOverlayTopOffsetUncached);
}

void WizardProofer::SetFullscreenOverlayParms(QImage& picture) {
    Store(FullscreenOverlayText::Fit(picture, fFullScreenOverlayText), fOverlayTextSize, fOverlayLeftOffset,
          fOverlayTopOffset);
}

void WizardProofer::SetFullscreenOverlayParmsUncached(QImage& picture) {
    Store(FullscreenOverlayText::Fit(picture, fFullScreenOverlayText), fOverlayTextSizeUncached,
          fOverlayLeftOffsetUncached, fOverlayTopOffsetUncached);
}

void WizardProofer::DrawFullscreenOverlayText(QImage& picture) {
    FullscreenOverlayText::Draw(picture, fFullScreenOverlayText, fFullScreenOverlayTransp,
                                {fOverlayTextSize, fOverlayLeftOffset, fOverlayTopOffset});
}

void WizardProofer::DrawFullscreenOverlayTextUncached(QImage& picture) {
    FullscreenOverlayText::Draw(picture, fFullScreenOverlayText, fFullScreenOverlayTransp,
                                {fOverlayTextSizeUncached, fOverlayLeftOffsetUncached, fOverlayTopOffsetUncached});
}

} // namespace softproof
