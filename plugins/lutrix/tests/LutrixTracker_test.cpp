/*
 * Exercises LutrixTracker as an ordered list of display objects with one current entry: walking
 * it, swapping the current object for another kind and back, and rebuilding it when the displays
 * change. Tests on a fixed set of displays use the two simulated panels; the rebuild test installs
 * a ScriptedBackend and edits its shared state between Initialize calls. A tracker gets its
 * entries from Initialize, so each test calls that before asking for an object. The replace test
 * and ExpectSameState both number kProperties from 100 in list order, which ties the values
 * written to the values checked.
 */
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"

#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using lutrixtest::SimulatedDisplays;

using TrackerOnSimulatedDisplays = SimulatedDisplays;
using TrackerOnScriptedDisplays = lutrixtest::TemporaryUserFolders;

TEST_F(TrackerOnSimulatedDisplays, ListsDisplaysInSystemOrderAndWalksEachOnce) {
    LutrixTracker tracker;
    tracker.Initialize(0);
    const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(active.size(), 2u);
    ASSERT_EQ(tracker.GetCount(), 2);

    std::set<uint32_t> seen;
    int64_t index = 0;
    // The null returned after the last entry ends the walk, and index runs alongside it so that
    // each object is matched with the system's display at the same position.
    for (auto d = tracker.GetFirstGammaObject(); d; d = tracker.GetNextGammaObject(d), ++index) {
        // A walk that circled back would reach index 2 here; the fatal check stops it before
        // active[2] is read past the end.
        ASSERT_LT(index, 2) << "the walk does not end";
        EXPECT_EQ(d, tracker.GetGammaObject(index));
        EXPECT_EQ(d->GetMonitorHandle(), active[static_cast<size_t>(index)].id);
        EXPECT_NE(d->GetMonitorHandle(), 0u);
        seen.insert(d->GetMonitorHandle());
    }
    EXPECT_EQ(index, 2);
    EXPECT_EQ(seen.size(), 2u) << "ids are distinct";
    EXPECT_EQ(tracker.GetGammaObject(-1), nullptr);
    EXPECT_EQ(tracker.GetGammaObject(2), nullptr);
    EXPECT_EQ(tracker.GetNextGammaObject(nullptr), nullptr);

    // Another list's object for the same display is found by its handle.
    LutrixTracker other;
    other.Initialize(0);
    EXPECT_EQ(tracker.GetNextGammaObject(other.GetFirstGammaObject()), tracker.GetGammaObject(1));

    // The first display starts current; an index outside the list changes nothing.
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), 0);
    EXPECT_EQ(tracker.GetCurrentGammaObject(), tracker.GetFirstGammaObject());
    // Moving off the starting index first lets a refused index be told apart from a fall back to
    // 0.
    tracker.SetCurrentGammaObject(1);
    for (int64_t outside : {-1, 2, 99}) {
        tracker.SetCurrentGammaObject(outside);
        EXPECT_EQ(tracker.GetCurrentGammaIndex(), 1);
        EXPECT_EQ(tracker.GetCurrentGammaObject(), tracker.GetGammaObject(1));
    }
}

TEST_F(TrackerOnSimulatedDisplays, ObjectsReportTheirDisplaysIdentity) {
    LutrixTracker tracker;
    tracker.Initialize(0);
    const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(tracker.GetCount(), static_cast<int64_t>(active.size()));
    for (size_t i = 0; i < active.size(); ++i) {
        SCOPED_TRACE(i);
        const auto d = tracker.GetGammaObject(static_cast<int64_t>(i));
        QString name, uuid;
        d->GetMonitorName(name);
        d->GetDeviceUUIDString(uuid);
        EXPECT_EQ(name, active[i].productName.isEmpty() ? active[i].screenName : active[i].productName);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(uuid, active[i].uuid);
        // Starting at -9 shows up an output that GetMonitorBounds leaves unwritten; a start of 0
        // could pass for the top or left of a display at the origin.
        int64_t top = -9, left = -9, width = -9, height = -9, depth = -9;
        d->GetMonitorBounds(top, left, width, height, depth);
        EXPECT_EQ(top, active[i].bounds.top());
        EXPECT_EQ(left, active[i].bounds.left());
        EXPECT_EQ(width, active[i].bounds.width());
        EXPECT_EQ(height, active[i].bounds.height());
        EXPECT_EQ(depth, active[i].depth);
        // A new object carries -1 for its monitor type and index until someone sets them.
        EXPECT_EQ(lutrix::Number(d->GetMonitorType()), -1);
        EXPECT_EQ(d->mDI_Index, -1);
    }
    // The second panel reports no EDID name, so its screen name stands in.
    QString second;
    tracker.GetGammaObject(1)->GetMonitorName(second);
    EXPECT_EQ(second, QStringLiteral("Right panel"));
}

// Every property of the display object, for the state carried across ReplaceCurrent.
const std::vector<std::pair<const char*, int64_t Lutrix::*>> kProperties = {
    {"mDI_Index", &Lutrix::mDI_Index},
    {"mDisplayType", &Lutrix::mDisplayType},
    {"mDisplayTechnology", &Lutrix::mDisplayTechnology},
    {"mBacklightTechnology", &Lutrix::mBacklightTechnology},
    {"mCalibrateThisDisplay", &Lutrix::mCalibrateThisDisplay},
    {"mCertifyThisDisplay", &Lutrix::mCertifyThisDisplay},
    {"mHasBrightness", &Lutrix::mHasBrightness},
    {"mHasContrast", &Lutrix::mHasContrast},
    {"mHasBacklight", &Lutrix::mHasBacklight},
    {"mHasKelvinPresets", &Lutrix::mHasKelvinPresets},
    {"mHasKelvinSlider", &Lutrix::mHasKelvinSlider},
    {"mHasRGBSliders", &Lutrix::mHasRGBSliders},
    {"mIsAppleDisplay", &Lutrix::mIsAppleDisplay},
    {"mLuminanceMode", &Lutrix::mLuminanceMode},
    {"mGrayBalanced", &Lutrix::mGrayBalanced},
    {"mAmbientLight", &Lutrix::mAmbientLight},
};

// Checks what the replace test prepared: correction marked off, a remembered LUT of the display's
// own size, and consecutive property values. mDI_Index must be 100 and mAmbientLight, the
// sixteenth entry, 115, so a reordered kProperties stays consistent but a property missing from it
// goes unchecked.
void ExpectSameState(const Lutrix& d, uint32_t handle, int64_t monitorType) {
    EXPECT_EQ(d.GetMonitorHandle(), handle);
    EXPECT_EQ(lutrix::Number(d.GetMonitorType()), monitorType);
    EXPECT_FALSE(d.IsGammaOn());
    EXPECT_EQ(d.LastLoadedLUT().Size(), display::DisplayServices::GammaTableCapacity(handle));
    int64_t value = 100;
    for (const auto& [name, member] : kProperties)
        EXPECT_EQ(d.*member, value++) << name;
}

TEST_F(TrackerOnSimulatedDisplays, ReplaceCurrentCarriesTheWholeStateAndChecksTheKind) {
    LutrixTracker tracker;
    tracker.Initialize(0);
    ASSERT_EQ(tracker.GetCount(), 2);
    tracker.SetCurrentGammaObject(1);
    const auto untouched = tracker.GetGammaObject(0);
    auto original = tracker.GetCurrentGammaObject();
    // A different value for each property reveals two that were exchanged in copying as well as
    // one that was dropped.
    int64_t value = 100;
    for (const auto& [name, member] : kProperties)
        (*original).*member = value++;
    original->SetMonitorType(lutrix::MonitorTypeOf(7)); // any value is kept, not only the known types
    // A new object starts with the correction on, so only the off state proves that the mark was
    // carried over.
    original->GammaOff();
    // This gives the object a last loaded LUT, which the replacements must take over too.
    ASSERT_EQ(original->SetLinear(), 0);
    const uint32_t handle = original->GetMonitorHandle();

    tracker.ReplaceCurrent(1);
    auto gray = tracker.GetCurrentGammaObject();
    ASSERT_NE(gray, original);
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), 1);
    EXPECT_EQ(tracker.GetGammaObject(1), gray);
    // Walking on from the untouched neighbour must reach the replacement, not the object it
    // replaced.
    EXPECT_EQ(tracker.GetNextGammaObject(untouched), gray);
    EXPECT_EQ(tracker.GetGammaObject(0), untouched);
    EXPECT_NE(AsCCalG(gray), nullptr);
    EXPECT_THROW(AsCCalGB(gray), framework::IllegalCastException);
    ExpectSameState(*gray, handle, 7);

    // The second swap starts from the CCalG object, so the state has now been handed on twice.
    tracker.ReplaceCurrent(2);
    auto balanced = tracker.GetCurrentGammaObject();
    EXPECT_EQ(tracker.GetGammaObject(1), balanced);
    EXPECT_NE(AsCCalGB(balanced), nullptr);
    EXPECT_THROW(AsCCalG(balanced), framework::IllegalCastException);
    ExpectSameState(*balanced, handle, 7);

    // A plain display object is neither variant; no object is the caller's nil-object error.
    EXPECT_THROW(AsCCalG(untouched), framework::IllegalCastException);
    EXPECT_THROW(AsCCalGB(untouched), framework::IllegalCastException);
    EXPECT_THROW(AsCCalG(nullptr), framework::NilObjectException);

    // An unknown kind leaves the current object in place.
    tracker.ReplaceCurrent(99);
    EXPECT_EQ(tracker.GetCurrentGammaObject(), balanced);

    // The replaced object comes back as it was; another display's object or none is refused.
    EXPECT_FALSE(tracker.RestoreCurrent(untouched));
    EXPECT_FALSE(tracker.RestoreCurrent(nullptr));
    EXPECT_EQ(tracker.GetCurrentGammaObject(), balanced);
    // The original is accepted because it stands for the same display as the current entry,
    // although two other objects have held its place since.
    EXPECT_TRUE(tracker.RestoreCurrent(original));
    EXPECT_EQ(tracker.GetCurrentGammaObject(), original);
    EXPECT_EQ(tracker.GetGammaObject(0), untouched);
    ExpectSameState(*original, handle, 7);
}

TEST_F(TrackerOnScriptedDisplays, InitializeAgainKeepsTheObjectsOfDisplaysStillPresent) {
    auto state = std::make_shared<lutrixtest::ScriptedState>();
    state->displays = {lutrixtest::ScriptedDisplay(11, "A"), lutrixtest::ScriptedDisplay(12, "B")};
    // Display 13 has a capacity from the start, so connecting it later only takes a change to the
    // list of displays.
    state->capacity = {{11, 256}, {12, 256}, {13, 256}};
    // The test and the backend share one state object, so later edits reach the display services
    // without installing another backend.
    display::DisplayServices::SetBackend(std::make_unique<lutrixtest::ScriptedBackend>(state));

    LutrixTracker tracker;
    tracker.Initialize(0);
    ASSERT_EQ(tracker.GetCount(), 2);
    tracker.SetCurrentGammaObject(1);
    // Changing the kind as well as a property shows later that the object itself survives, not
    // just a copy of some values.
    tracker.ReplaceCurrent(1);
    const auto kept = tracker.GetGammaObject(1);
    kept->mDI_Index = 4;

    {
        // The block releases the lock before Initialize runs, so a backend call that takes the
        // same mutex would not block on it.
        std::lock_guard lock(state->mutex);
        // Display 12 moves from index 1 to index 0 and changes its name, so its id is what still
        // links it to the kept object.
        state->displays = {lutrixtest::ScriptedDisplay(12, "B renamed"), lutrixtest::ScriptedDisplay(13, "C")};
    }
    tracker.Initialize(0);
    ASSERT_EQ(tracker.GetCount(), 2);
    EXPECT_EQ(tracker.GetGammaObject(0), kept);
    EXPECT_EQ(tracker.GetGammaObject(0)->mDI_Index, 4);
    EXPECT_NO_THROW(AsCCalG(tracker.GetGammaObject(0)));
    EXPECT_EQ(tracker.GetGammaObject(1)->GetMonitorHandle(), 13u);
    EXPECT_EQ(tracker.GetGammaObject(1)->mDI_Index, -1);
    // Display 12 was current at index 1 and is now at index 0, which is the current index.
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), 0);

    // Without any display the list is empty and every question answers none.
    {
        std::lock_guard lock(state->mutex);
        state->displays.clear();
    }
    tracker.Initialize(0);
    EXPECT_EQ(tracker.GetCount(), 0);
    EXPECT_EQ(tracker.GetFirstGammaObject(), nullptr);
    EXPECT_EQ(tracker.GetCurrentGammaObject(), nullptr);
    EXPECT_EQ(tracker.GetCurrentGammaIndex(), -1);
    // The local pointer keeps this object alive, but its display has left the list, so nothing
    // follows it.
    EXPECT_EQ(tracker.GetNextGammaObject(kept), nullptr);
    tracker.ReplaceCurrent(1);
    tracker.SetCurrentGammaObject(0);
    EXPECT_EQ(tracker.GetCurrentGammaObject(), nullptr);
    // LoadAllLUTs takes a shared pointer, so it works on a copy of the tracker here; an empty list
    // counts as success.
    EXPECT_EQ(LoadAllLUTs(std::make_shared<LutrixTracker>(tracker)), 0);

    display::DisplayServices::SetBackend(nullptr);
}

} // namespace
