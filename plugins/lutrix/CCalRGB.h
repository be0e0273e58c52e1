#pragma once

#include "plugins/lutrix/Lutrix.h"

#include <memory>

// The per-channel correction variant.
// Made from a display's object by LutrixTracker::ReplaceCurrent; it takes over all of that object's state.
class CCalRGB : public Lutrix {
public:
    explicit CCalRGB(const Lutrix &from);
};

// The display object viewed as a CCalRGB. Throws framework::IllegalCastException when it is another kind and
// framework::NilObjectException when there is no object.
std::shared_ptr<CCalRGB> AsCCalRGB(const std::shared_ptr<Lutrix> &display);
