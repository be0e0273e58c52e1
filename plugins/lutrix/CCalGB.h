#pragma once

#include "plugins/lutrix/Lutrix.h"

#include <memory>

// The gray-balanced correction: computes a per-channel correction from measured red, green, blue and gray
// ramps (or from a new gray ramp over the channel response kept from an earlier calibration). Not a CCalG.
// Made from a display's object by LutrixTracker::ReplaceCurrent; it takes over all of that object's state.
class CCalGB : public Lutrix {
public:
    explicit CCalGB(const Lutrix& from);

    // The full gray-balanced correction: red, green, blue and gray ramps of count records each.
    void SetSamplesRGBG(int32_t count, const XYZColor* red, const XYZColor* green, const XYZColor* blue,
                        const XYZColor* gray);
    // The fast gray-balanced correction: a new gray ramp over the channel response of the earlier calibration.
    void SetSamplesG(int32_t count, const XYZColor* gray);

protected:
    lutrix::correction::Kind CorrectionKind() const override { return lutrix::correction::Kind::GrayBalanced; }
};

// The display object viewed as a CCalGB. Throws framework::IllegalCastException when it is another kind and
// framework::NilObjectException when there is no object.
std::shared_ptr<CCalGB> AsCCalGB(const std::shared_ptr<Lutrix>& display);
