#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class Lutrix;

// The windows of the start of soft proofing: the offer of the sample profiles the user's profile folder lacks
// (calibrator/runs/AppSoftProof.h) and the modal soft-proof window.
namespace App {

// Offers the sample profiles missing from the user's profile folder, copies them on OK (never replacing a file)
// and reports how many were copied; the boxes go to the display's screen.
void DoTestAndInstallDefaultSoftProofProfiles(const Lutrix* display);
// Shows the soft-proof window modally (program mode 2 only), held in fSoftProofDialog while open; afterwards
// takes the wizard back when it shows the soft-proof start page.
void DoViewSoftProof(bool unused, const Lutrix* display);

// The soft-proof window is made by its own part of the program, handed the display it opens on; until one is
// registered a plain empty window stands in. Tests answer the modal run through the show hook.
using SoftProofWindowFactory = std::function<std::unique_ptr<QDialog>(const Lutrix* display)>;
void SetSoftProofWindowFactory(SoftProofWindowFactory factory);
using SoftProofShowHook = std::function<void(QDialog& window)>;
SoftProofShowHook SetSoftProofShowHook(SoftProofShowHook hook);
// The wizard's page test and step back: whether the soft-proof start page (55) is shown, and WP_Back on it.
struct WizardAccess {
    std::function<bool()> showsSoftProofStart;
    std::function<void()> back;
};
void SetWizardAccess(WizardAccess access);

} // namespace App
