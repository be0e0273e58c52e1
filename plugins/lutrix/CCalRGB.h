#pragma once

#include "plugins/lutrix/Lutrix.h"

#include <memory>

// The per-channel correction variant: each channel is brought to the target tone response on its own, from its
// own measured ramp (the white point from all three).
// Made from a display's object by LutrixTracker::ReplaceCurrent; it takes over all of that object's state.
class CCalRGB : public Lutrix {
public:
    explicit CCalRGB(const Lutrix& from);

    // Red, green, blue and gray ramps of count records each, read on a linear LUT.
    void SetSamplesRGBG(int32_t count, const XYZColor* red, const XYZColor* green, const XYZColor* blue,
                        const XYZColor* gray);

protected:
    lutrix::correction::Kind CorrectionKind() const override { return lutrix::correction::Kind::PerChannel; }
};

// The display object viewed as a CCalRGB. Throws framework::IllegalCastException when it is another kind and
// framework::NilObjectException when there is no object.
std::shared_ptr<CCalRGB> AsCCalRGB(const std::shared_ptr<Lutrix>& display);
