/*
 * Sets up the shared corrected-run window for profiling: the base class gets a bottom margin of
 * 20, the list of controls and a factory that makes a new Profile for the run.
 */
#include "calibrator/runs/windows/ProfileDialog.h"

#include "calibrator/runs/Profile.h"
#include "calibrator/runs/windows/ProfileWindowLayout.h"

ProfileDialog::ProfileDialog(std::shared_ptr<Lutrix> display, QWidget* parent)
    : CorrectedRunDialog({ProfileWindowLayout::kProfileMargin,
                          0,
                          {Control::Patch1, Control::ID_Continue, Control::ID_Cancel, Control::FinishMsg2,
                           Control::FinishMsg1, Control::DProgressBar1, Control::TimerFinishClue},
                          [] { return std::make_unique<Profile>(); }},
                         std::move(display), parent) {}
