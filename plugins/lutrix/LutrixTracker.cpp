/*
 * Carries display objects over from one display list to the next by matching monitor handles, so
 * their state outlives a rebuild. Lookups and swaps of the current object go through the range
 * check in GetGammaObject, which turns an index of -1 or one past the end into a null pointer.
 * Callers share ownership, so an object dropped from the list lives on while someone still holds
 * it.
 */
#include "plugins/lutrix/LutrixTracker.h"

#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/CCalRGB.h"

#include "platform/display/DisplayServices.h"

void LutrixTracker::Initialize(int64_t /*unused*/) {
    std::vector<std::shared_ptr<Lutrix>> rebuilt;
    for (const display::ActiveDisplay& d : display::DisplayServices::ActiveDisplays()) {
        std::shared_ptr<Lutrix> object;
        for (const std::shared_ptr<Lutrix>& old : mDisplays) {
            if (old->GetMonitorHandle() == d.id) {
                object = old;
                object->UpdateDisplay(d);
                break;
            }
        }
        if (!object) {
            // A display seen for the first time takes back the calibration its profile keeps from an earlier run.
            object = std::make_shared<Lutrix>(d);
            object->RestoreStoredCalibration();
        }
        // No null entry ever gets into the list; IndexOf and the search above dereference entries
        // without a check.
        rebuilt.push_back(object);
    }
    mDisplays = std::move(rebuilt);
    // The first display becomes current even if another one was before the rebuild.
    mCurrent = mDisplays.empty() ? -1 : 0;
}

std::shared_ptr<Lutrix> LutrixTracker::GetFirstGammaObject() const { return GetGammaObject(0); }

std::shared_ptr<Lutrix> LutrixTracker::GetNextGammaObject(const std::shared_ptr<Lutrix>& display) const {
    const int64_t index = IndexOf(display);
    // For the last display, index + 1 equals GetCount(), so the result is null and a walk ends
    // there.
    return index < 0 ? nullptr : GetGammaObject(index + 1);
}

std::shared_ptr<Lutrix> LutrixTracker::GetGammaObject(int64_t index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return mDisplays[static_cast<size_t>(index)];
}

std::shared_ptr<Lutrix> LutrixTracker::GetCurrentGammaObject() const { return GetGammaObject(mCurrent); }

void LutrixTracker::SetCurrentGammaObject(int64_t index) {
    if (index >= 0 && index < GetCount())
        mCurrent = index;
}

void LutrixTracker::ReplaceCurrent(int64_t kind) {
    const std::shared_ptr<Lutrix> current = GetCurrentGammaObject();
    if (!current)
        return;
    std::shared_ptr<Lutrix> replacement;
    switch (kind) {
    case 1:
        replacement = std::make_shared<CCalG>(*current);
        break;
    case 2:
        replacement = std::make_shared<CCalGB>(*current);
        break;
    case 3:
        replacement = std::make_shared<CCalRGB>(*current);
        break;
    default:
        return;
    }
    // mCurrent is a valid index here, because GetCurrentGammaObject returned an object.
    mDisplays[static_cast<size_t>(mCurrent)] = std::move(replacement);
}

bool LutrixTracker::RestoreCurrent(const std::shared_ptr<Lutrix>& previous) {
    const std::shared_ptr<Lutrix> current = GetCurrentGammaObject();
    if (!previous || !current || previous->GetMonitorHandle() != current->GetMonitorHandle())
        return false;
    mDisplays[static_cast<size_t>(mCurrent)] = previous;
    return true;
}

int64_t LutrixTracker::IndexOf(const std::shared_ptr<Lutrix>& display) const {
    if (!display)
        return -1;
    for (size_t i = 0; i < mDisplays.size(); ++i)
        if (mDisplays[i] == display)
            return static_cast<int64_t>(i);
    // A pointer taken before ReplaceCurrent is no longer in the list; its handle leads to the
    // object now in its place.
    for (size_t i = 0; i < mDisplays.size(); ++i)
        if (mDisplays[i]->GetMonitorHandle() == display->GetMonitorHandle())
            return static_cast<int64_t>(i);
    return -1;
}
