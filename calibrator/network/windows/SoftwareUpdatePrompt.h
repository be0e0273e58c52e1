#pragma once

#include "calibrator/network/windows/ConsentPrompt.h"

// The first-run question whether the program may look for a newer release by itself; writes "SU_Check".
class SoftwareUpdatePrompt : public ConsentPrompt {
public:
    SoftwareUpdatePrompt();
    // Shows the question modally; the answer given, nothing when the window ended without one.
    static std::optional<bool> Ask();
};
