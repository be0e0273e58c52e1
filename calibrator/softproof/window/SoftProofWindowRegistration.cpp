/*
 * Installs a factory that builds the window for a display, runs its initial load and hands its
 * ownership to the caller.
 */
#include "calibrator/softproof/window/SoftProofWindowRegistration.h"

#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/softproof/window/SoftProofDialog.h"

namespace softproof {

void RegisterSoftProofWindow() {
    App::SetSoftProofWindowFactory([](const Lutrix* display) -> std::unique_ptr<QDialog> {
        auto window = std::make_unique<SoftProofDialog>(display);
        window->DoInitialLoad();
        return window;
    });
}

} // namespace softproof
