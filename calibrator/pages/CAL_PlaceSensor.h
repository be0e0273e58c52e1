#pragma once

#include "calibrator/wizard/LeastPage.h"

// The sensor-placement page in its least form: it shows its title, and on the calibration-check track its forward
// step runs the quick check through the validation job and records the check in the display's record. A check
// that does not complete keeps the page, so the result page never shows readings of an earlier run.
class CAL_PlaceSensor : public LeastPage {
    Q_OBJECT
public:
    using LeastPage::LeastPage;

    bool OnKillActive() override;
};
