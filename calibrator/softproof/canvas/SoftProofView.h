#pragma once

#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/DeferredAlerts.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/ViewCrop.h"

#include <QCursor>

class QMimeData;
class QWidget;

namespace softproof {

// What the soft-proof canvases (the preview, the full-screen canvas and the loupe) need of the soft-proof window.
// The window implements it; a canvas holds a plain pointer to it from HookInto on and never owns it.
// Everything is called on the main thread, some of it from inside paint handlers: no implementation may open a
// modal box or pump events from these calls.
class SoftProofView {
public:
    virtual ~SoftProofView() = default;

    // The window itself: the parent of the full-screen window, and the position that chooses its screen.
    virtual QWidget* ViewWindow() = 0;

    // The picture to draw: the selected image at full resolution, nullptr when no image is loaded or while the
    // previews are blacked out. Shared: the canvas neither keeps nor frees it beyond one paint or binding.
    virtual const LargePicture* PictureToDrawMBS() const = 0;

    // The view rectangle in image pixels, its bounds, zoom and best-fit scale, and the recorded whole-image view
    // (fSX, fSY, fSW, fSH, fSMaxX, fSMaxY, fSZoomScale, fSImageToCanvasBestFitScale, fSavedSX ... fSavedSH).
    // Pan and zoom change it in place.
    virtual ViewCrop& View() = 0;

    // The engine's cached colour transforms (the conversion from the image's embedded profile is set there by
    // the selection) and what their rebuild reads: the working space, the display profile (the built-in sRGB
    // profile stands in when the display has none), the chosen output profile (nullptr for none), the
    // proofing controls, the preview box and the paper-colour box.
    virtual ColourTransforms& Transforms() = 0;
    virtual const LcmsProfile* WorkingSpace() const = 0;
    virtual const LcmsProfile* DisplayProfile() const = 0;
    virtual const LcmsProfile* SoftProofProfile() const = 0;
    virtual ProofingSettings Proofing() const = 0;
    virtual bool PreviewOn() const = 0;
    virtual bool SimulatePaperColor() const = 0;

    // The tool state: the hand tool chosen or borrowed, the magnifier chosen and the hand not borrowed, the
    // magnifier enlarging (mode 0) or reducing (mode 1).
    virtual bool isHandTool() const = 0;
    virtual bool IsMagnifierTool() const = 0;
    virtual bool IsMagnifyLarge() const = 0;
    virtual void SetMagnifyMode(int mode) = 0;
    // The magnifier cursor, enlarging or reducing (drawn, as the system has none).
    virtual QCursor MagnifyCursor(bool larger) const = 0;
    // Side of the loupe's averaged square is 2 x SampleSizeIndex() + 1.
    virtual int SampleSizeIndex() const = 0;

    // Alerts raised where no modal box may open. The canvas posts to Alerts() (each message once) and then
    // calls AlertsPosted(), which must only schedule the showing of the pending alerts (of Alerts() and of
    // Transforms().Alerts()) for after the paint has ended.
    virtual DeferredAlerts& Alerts() = 0;
    virtual void AlertsPosted() = 0;
    // Posts the message and, when it was not posted before, calls AlertsPosted().
    void PostAlert(const QString& message) {
        if (Alerts().Post(message))
            AlertsPosted();
    }

    // The scale label: device pixels per image pixel of the drawn view, and the zoom. Called from inside the paint:
    // the label takes its text and is repainted after the paint, never synchronously from it.
    virtual void UpdateScaleFactor(double factor, double zoom) = 0;
    // A key pan that would leave the image.
    virtual void DoBeep() = 0;
    // Files and folders dropped on the preview go to the image list.
    virtual void DoDragAndDrop(const QMimeData& data) = 0;
};

} // namespace softproof
