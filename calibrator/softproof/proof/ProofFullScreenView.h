#pragma once

#include <QImage>

namespace softproof {

// What the proof views ask of the full-screen proof window while it is open: its two pictures scaled to the screen
// and whether its overlay text is fading. The window registers itself in its page's fFullScreenWindow.
class ProofFullScreenView {
public:
    virtual ~ProofFullScreenView() = default;
    // The cached calibrated or uncalibrated picture; null when the window holds none.
    virtual const QImage* CachedPicture(bool calibrated) const = 0;
    // True while the overlay-text sequence runs, from its start until it ends.
    virtual bool IsUpdatingOverlay() const = 0;
};

} // namespace softproof
