/*
 * Runs two modal jobs around soft proofing: offering and copying absent sample profiles, and
 * showing the proof window. The window's maker, the way it is shown and the wizard's step back are
 * function objects kept in file-level variables; each is tested before use, so the jobs also run
 * with none registered. Boxes are sent to a screen through its display id, 0 when there is no
 * display.
 */
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/runs/windows/AppPrompts.h"

#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/AppSoftProof.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/dialogs/OKCancelDialog.h"
#include "plugins/lutrix/Lutrix.h"

namespace App {

namespace {

SoftProofWindowFactory gSoftProofFactory;
SoftProofShowHook gSoftProofShow;
WizardAccess gWizard;

uint32_t DisplayIdOf(const Lutrix* display) { return display ? display->GetMonitorHandle() : 0; }

} // namespace

void SetSoftProofWindowFactory(SoftProofWindowFactory factory) { gSoftProofFactory = std::move(factory); }

// Swapping hands the previous hook back, so a caller can restore it afterwards.
SoftProofShowHook SetSoftProofShowHook(SoftProofShowHook hook) {
    std::swap(gSoftProofShow, hook);
    return hook;
}

void SetWizardAccess(WizardAccess access) { gWizard = std::move(access); }

void DoTestAndInstallDefaultSoftProofProfiles(const Lutrix* display) {
    const SampleProfiles profiles = MissingSampleProfiles();
    if (profiles.missing.empty())
        return;
    const RunQuestion question = SampleProfilesQuestion(profiles);
    if (OKCancelDialog::DoModal(question.text, true, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true,
                                question.dontShowAgainKey, 1, DisplayIdOf(display), 1) != 1)
        return;
    const int64_t copied = InstallSampleProfiles(profiles);
    const QString report =
        BrindleStrings::kSampleProfilesInstallationComplete().replace(QLatin1Char('#'), QString::number(copied));
    OKCancelDialog::DoModal(report, false, QString(), DialogStrings::IDS_OK(), false, QString(), 0,
                            DisplayIdOf(display), 1);
}

void DoViewSoftProof(bool, const Lutrix* display) {
    if (!IsSoftProofAllowed())
        return;
    // With no factory a plain dialog is used; a factory that returns null ends the job here,
    // before fSoftProofDialog is set or the wizard steps back.
    std::unique_ptr<QDialog> window = gSoftProofFactory ? gSoftProofFactory(display) : std::make_unique<QDialog>();
    if (!window)
        return;
    fSoftProofDialog = window.get();
    if (gSoftProofShow)
        gSoftProofShow(*window);
    else
        window->exec();
    if (fSoftProofDialog)
        fSoftProofDialog->close();
    // Cleared while the local owner still holds the dialog, so the shared pointer does not dangle
    // once the function returns.
    fSoftProofDialog = nullptr;
    if (gWizard.showsSoftProofStart && gWizard.showsSoftProofStart() && gWizard.back)
        gWizard.back();
}

} // namespace App
