/*
 * Sets up the shared CorrectedRunDialog for validation by handing it a margin, an offset, a list
 * of controls and a factory for the run.
 */
#include "calibrator/runs/windows/ValidateDialog.h"

#include "calibrator/runs/Validate.h"
#include "calibrator/runs/windows/ProfileWindowLayout.h"

// The factory makes a new Validate on each call.
ValidateDialog::ValidateDialog(std::shared_ptr<Lutrix> display, QWidget* parent)
    : CorrectedRunDialog({ProfileWindowLayout::kValidateMargin,
                          -18,
                          {Control::FinishMsg1, Control::ID_Cancel, Control::Patch1, Control::DProgressBar1,
                           Control::FinishMsg2, Control::ID_Continue, Control::TimerFinishClue},
                          [] { return std::make_unique<Validate>(); }},
                         std::move(display), parent) {}
