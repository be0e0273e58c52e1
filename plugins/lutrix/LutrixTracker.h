#pragma once

#include "plugins/lutrix/Lutrix.h"

#include <cstdint>
#include <memory>
#include <vector>

// The display list: one Lutrix object per active display, in the display system's order (main display first),
// and one of them current. Every index, the first/next walk and GetGammaObject follow that one order.
class LutrixTracker {
public:
    LutrixTracker() = default;

    // Builds the list from the active displays and makes the first one current. Called again, it rebuilds the list
    // and keeps the objects (with their state) of the displays still present. The argument is unused (always 0).
    void Initialize(int64_t unused);

    int64_t GetCount() const { return static_cast<int64_t>(mDisplays.size()); }
    // The first display's object; none when there is no display.
    std::shared_ptr<Lutrix> GetFirstGammaObject() const;
    // The object after the given one (found by identity, or else by its display handle); none after the last and
    // for an object not in the list.
    std::shared_ptr<Lutrix> GetNextGammaObject(const std::shared_ptr<Lutrix>& display) const;
    // The object at that 0-based place; none outside the list. Does not change the current display.
    std::shared_ptr<Lutrix> GetGammaObject(int64_t index) const;

    // The current display's object (none when there is no display) and its index (-1 when there is no display).
    std::shared_ptr<Lutrix> GetCurrentGammaObject() const;
    int64_t GetCurrentGammaIndex() const { return mCurrent; }
    // Makes display index current; an index outside the list changes nothing.
    void SetCurrentGammaObject(int64_t index);

    // Replaces the current display's object by a new correction object of that kind carrying all of its state:
    // 1 CCalG, 2 CCalGB, 3 CCalRGB. Other kinds, or no display, change nothing.
    void ReplaceCurrent(int64_t kind);
    // Makes an object that ReplaceCurrent replaced the current display's object again, state and all (a measuring
    // window whose run did not complete gives the display back its object). Only an object of the current display
    // is taken; true when it was.
    bool RestoreCurrent(const std::shared_ptr<Lutrix>& previous);

private:
    int64_t IndexOf(const std::shared_ptr<Lutrix>& display) const;

    std::vector<std::shared_ptr<Lutrix>> mDisplays;
    int64_t mCurrent = -1;
};
