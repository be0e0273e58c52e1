/*
 * Sets the targets and a linear LUT, then feeds black, white, primary and gray readings to the
 * display object before asking it for the correction.
 */
#include "bench/curves/CalibratedDisplay.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <vector>

namespace calibrateddisplay {

int64_t Calibrate(const std::function<XYZColor(int red, int green, int blue)>& read) {
    Globals::gGammaTracker->ReplaceCurrent(1);
    DisplaySession::Program().Refresh();
    // Fetched after ReplaceCurrent, since AsCCalG below needs the gray-correction object.
    const std::shared_ptr<Lutrix> d = Globals::gGamma;
    d->SetTargetGamma(2.2);
    d->SetTargetWhitePoint(int64_t(6500));
    d->SetWhitePointScale(-1, -1, -1);
    d->SetLinear();
    d->SetUncorrectedBlack(read(0, 0, 0));
    d->SetUncorrectedWhite(read(255, 255, 255));
    d->SetUncWhiteTrue(read(255, 255, 255));
    d->SetPhosphors(read(255, 0, 0), read(0, 255, 0), read(0, 0, 255));
    std::vector<XYZColor> gray;
    // Levels rise in steps of 16, from 15 (i = 0) to 255 (i = 15), so black is not sampled here.
    for (int i = 0; i < 16; ++i)
        gray.push_back(read(16 * i + 15, 16 * i + 15, 16 * i + 15));
    AsCCalG(d)->SetSamples(int64_t(gray.size()), gray.data());
    return d->ApplyCorrection(0, 0);
}

} // namespace calibrateddisplay
