#pragma once

#include "plugins/lutrix/Lutrix.h"

#include <memory>

// The gray correction: computes the correction from a measured gray ramp.
// Made from a display's object by LutrixTracker::ReplaceCurrent; it takes over all of that object's state.
class CCalG : public Lutrix {
public:
    explicit CCalG(const Lutrix& from);

    // The gray ramp of the plain and iterative gray recipes, read on a linear LUT (count records, dark to bright).
    void SetSamples(int64_t count, const XYZColor* block);
    // The gray ramp measured through the new correction.
    int64_t SetCorrected(int32_t count, const XYZColor* block);
};

// The display object viewed as a CCalG. Throws framework::IllegalCastException when it is another kind and
// framework::NilObjectException when there is no object.
std::shared_ptr<CCalG> AsCCalG(const std::shared_ptr<Lutrix>& display);
