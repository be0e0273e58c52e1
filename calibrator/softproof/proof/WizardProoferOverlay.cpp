#include "calibrator/softproof/proof/WizardProofer.h"

// The overlay text of the full-screen view: fitted, centred and drawn by the full-screen window's side.

namespace softproof {

void WizardProofer::CenterFullscreenOverlayParms(QImage&) {}
void WizardProofer::CenterFullscreenOverlayParmsUncached(QImage&) {}
void WizardProofer::SetFullscreenOverlayParms(QImage&) {}
void WizardProofer::SetFullscreenOverlayParmsUncached(QImage&) {}
void WizardProofer::DrawFullscreenOverlayText(QImage&) {}
void WizardProofer::DrawFullscreenOverlayTextUncached(QImage&) {}

} // namespace softproof
