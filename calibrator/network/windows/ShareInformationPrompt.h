#pragma once

#include "calibrator/network/windows/ConsentPrompt.h"

// The first-run question whether usage and error reports may be sent; writes "shareInformation".
class ShareInformationPrompt : public ConsentPrompt {
public:
    ShareInformationPrompt();
    // Shows the question modally; the answer given, nothing when the window ended without one.
    static std::optional<bool> Ask();
};
