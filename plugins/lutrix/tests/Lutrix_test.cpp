/*
 * Checks at compile time that the monitor type stays apart from plain numbers, and at run time how
 * a display object loads, remembers and reports on its LUT and profile. The loading tests put an
 * odd curve into the display, make the call, read the LUT back with ReadTables and compare it with
 * a Curve or with the tables read before. Simulated panels serve the normal cases and the broken
 * profile; a ScriptedBackend provides displays that vanish or refuse a LUT. Objects come from an
 * initialized LutrixTracker, and failure reports are collected by a RecordingAccess.
 */
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/DisplayProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

namespace {

// The monitor type is held by its name: a bare number neither compares with it nor is stored as one (a number from
// a record becomes a type through lutrix::MonitorTypeOf, at the boundary).
template <typename T>
concept ComparesWithNumber = requires(T value, int64_t number) {
    // Only whether this expression compiles matters; it is never evaluated.
    value == number;
};
static_assert(std::is_same_v<decltype(std::declval<const Lutrix&>().GetMonitorType()), lutrix::MonitorType>);
static_assert(!ComparesWithNumber<lutrix::MonitorType>);
// This would fail as soon as a number converted implicitly to the monitor type.
static_assert(!std::is_invocable_v<decltype(&Lutrix::SetMonitorType), Lutrix&, int64_t>);
static_assert(lutrix::Number(lutrix::MonitorTypeOf(7)) == 7 &&
              lutrix::MonitorTypeOf(2) == lutrix::MonitorType::Projector);

using lutrixtest::ReadTables;
using lutrixtest::Tables;
using DisplayObjectOnScriptedDisplays = lutrixtest::TemporaryUserFolders;

class DisplayObjectOnSimulatedDisplays : public lutrixtest::SimulatedDisplays {
protected:
    void SetUp() override {
        SimulatedDisplays::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // before the tracker is built on displays that may not be there.
        if (HasFatalFailure())
            return;
        mTracker = std::make_shared<LutrixTracker>();
        mTracker->Initialize(0);
        ASSERT_EQ(mTracker->GetCount(), 2);
    }
    std::shared_ptr<Lutrix> Display(int64_t index) const { return mTracker->GetGammaObject(index); }
    // Puts a curve that is neither linear nor any profile's table into the display's LUT.
    static void LoadOddCurve(uint32_t id) {
        // A fatal failure here ends this helper but not the test that called it.
        ASSERT_EQ(
            display::DisplayServices::SetTransferByFormula(id, 0.1f, 0.8f, 3.0f, 0.1f, 0.8f, 3.0f, 0.1f, 0.8f, 3.0f),
            0);
    }
    // Uses EXPECT because the ASSERT macros need a function returning void. An empty vcgt writes a
    // profile without calibration.
    QString AssignProfile(const std::shared_ptr<Lutrix>& display, const QString& file, const QByteArray& vcgt) {
        const QString path = UserPath(QStringLiteral("data/icc/") + file);
        EXPECT_TRUE(lutrixtest::WriteDisplayProfile(path, vcgt));
        EXPECT_TRUE(colormgmt::AssignProfile(display->GetMonitorHandle(), path));
        return path;
    }

    std::shared_ptr<LutrixTracker> mTracker;
};

using Curve = std::function<double(int channel, double x)>;

// Places entry i at x = i / (n - 1), so one Curve serves LUTs of any size from two entries up: the
// last entry is x = 1 both at 255 of 256 and at 1023 of 1024.
void ExpectTables(const Tables& t, const Curve& expected, double tolerance) {
    ASSERT_FALSE(t.red.empty());
    const size_t n = t.red.size();
    const std::vector<float>* channels[3] = {&t.red, &t.green, &t.blue};
    for (int c = 0; c < 3; ++c) {
        // Comparing sizes first keeps the index within green and blue, since n comes from red
        // alone.
        ASSERT_EQ(channels[c]->size(), n);
        for (size_t i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(n - 1);
            // Stops at the first wrong entry; a wrong 1024-entry LUT could otherwise print 3072
            // failures.
            ASSERT_NEAR((*channels[c])[i], expected(c, x), tolerance) << "channel " << c << " entry " << i;
        }
    }
}

const Curve kIdentity = [](int, double x) { return x; };

TEST_F(DisplayObjectOnSimulatedDisplays, SetLinearLoadsTheIdentityOfTheDisplaysOwnSize) {
    for (int64_t index : {0, 1}) {
        SCOPED_TRACE(index);
        const auto d = Display(index);
        // Without this a SetLinear that did nothing could pass on a display already showing the
        // identity.
        LoadOddCurve(d->GetMonitorHandle());
        ASSERT_EQ(d->SetLinear(), 0);
        const Tables t = ReadTables(d->GetMonitorHandle());
        EXPECT_EQ(t.red.size(), display::DisplayServices::GammaTableCapacity(d->GetMonitorHandle()));
        ExpectTables(t, kIdentity, 1e-6);
        EXPECT_EQ(d->LastLoadedLUT().Size(), t.red.size());
    }
    // The loop compares sizes only with the reported capacity; these fixed numbers make sure that
    // two different sizes were really tried.
    EXPECT_EQ(ReadTables(Display(0)->GetMonitorHandle()).red.size(), 1024u);
    EXPECT_EQ(ReadTables(Display(1)->GetMonitorHandle()).red.size(), 256u);
}

TEST_F(DisplayObjectOnSimulatedDisplays, LoadLUTFromProfileLoadsTheProfilesCalibrationOrTheIdentity) {
    // Each channel gets its own line, so exchanged channels show: red ends at 0.9, blue at 0.7,
    // and green runs from 0.05 to 0.85.
    const Curve scaled = [](int c, double x) { return c == 1 ? 0.05 + 0.8 * x : (c == 0 ? 0.9 : 0.7) * x; };
    const Curve curved = [](int c, double x) { return std::pow(x, 1.8 + 0.2 * c); };
    struct Case {
        const char* name;
        int64_t display;
        bool assign;
        QByteArray vcgt;
        Curve expected;
        double tolerance;
    };
    // One step of a 16-bit table is about 1.5e-5, hence the wider tolerances for stored tables
    // than for the identity. The resampled case uses straight lines, where linear interpolation
    // between entries adds no error of its own; the power curves are tried only at the LUT's own
    // size.
    const std::vector<Case> cases = {
        {"a 256-entry table resampled to a 1024-entry LUT", 0, true, lutrixtest::VcgtTag(256, scaled), scaled, 3e-5},
        {"a table of the LUT's own size", 1, true, lutrixtest::VcgtTag(256, curved), curved, 2e-5},
        {"a profile without calibration", 0, true, QByteArray(), kIdentity, 1e-6},
        {"no profile", 1, false, QByteArray(), kIdentity, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = Display(c.display);
        // The last case runs on the display that the second one gave a profile, so without this it
        // would not be a case of no profile.
        colormgmt::ClearAssignment(d->GetMonitorHandle());
        if (c.assign)
            AssignProfile(d, QStringLiteral("case.icc"), c.vcgt);
        LoadOddCurve(d->GetMonitorHandle());
        ASSERT_EQ(LoadLUTFromProfile(d), 0);
        const Tables t = ReadTables(d->GetMonitorHandle());
        ExpectTables(t, c.expected, c.tolerance);
        EXPECT_EQ(d->LastLoadedLUT().Size(), t.red.size());
    }
}

TEST_F(DisplayObjectOnSimulatedDisplays, ABrokenCalibrationTableKeepsTheLUTAndGivesACode) {
    const auto d = Display(0);
    // The 256 entries of three channels need 1536 bytes at 16 bits each, so 200 bytes end well
    // inside the table.
    const QByteArray truncated = lutrixtest::VcgtTag(256, kIdentity).left(200);
    AssignProfile(d, QStringLiteral("broken.icc"), truncated);
    LoadOddCurve(d->GetMonitorHandle());
    const Tables before = ReadTables(d->GetMonitorHandle());

    const int64_t code = LoadLUTFromProfile(d);
    EXPECT_NE(code, 0);
    EXPECT_NE(code, 1);
    EXPECT_NE(code, 2);
    const Tables after = ReadTables(d->GetMonitorHandle());
    // Exact equality is intended: the values must be untouched, not merely close.
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.green, before.green);
    EXPECT_EQ(after.blue, before.blue);

    // All displays are still loaded; the list answers the first failure.
    const Curve half = [](int, double x) { return 0.5 * x; };
    AssignProfile(Display(1), QStringLiteral("half.icc"), lutrixtest::VcgtTag(256, half));
    LoadOddCurve(Display(1)->GetMonitorHandle());
    // Display 0 fails and display 1 then succeeds, so the later success must not overwrite the
    // first code.
    EXPECT_EQ(LoadAllLUTs(mTracker), code);
    ExpectTables(ReadTables(Display(1)->GetMonitorHandle()), half, 2e-5);

    // A good profile in place of the broken one shows that the earlier failure does not stick to
    // the object.
    AssignProfile(d, QStringLiteral("good.icc"), lutrixtest::VcgtTag(256, half));
    EXPECT_EQ(LoadAllLUTs(mTracker), 0);
    ExpectTables(ReadTables(d->GetMonitorHandle()), half, 3e-5);
    // A missing list is an error, unlike an empty one, which answers 0.
    EXPECT_NE(LoadAllLUTs(nullptr), 0);
    EXPECT_NE(LoadLUTFromProfile(nullptr), 0);
}

TEST_F(DisplayObjectOnSimulatedDisplays, ProfileNameAndPathFollowTheAssignment) {
    const auto d = Display(1);
    QString path, name, extension;
    EXPECT_NE(d->GetProfilePath(path), 0);
    d->GetProfileName(name, extension);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(extension.isEmpty());

    const QString first = AssignProfile(d, QStringLiteral("My Display v2.icc"), QByteArray());
    EXPECT_EQ(d->GetProfilePath(path), 0);
    EXPECT_EQ(path, first);
    d->GetProfileName(name, extension);
    EXPECT_EQ(name, QStringLiteral("My Display v2"));
    EXPECT_EQ(extension, QStringLiteral(".icc"));

    const QString second = UserPath(QStringLiteral("data/icc/room_low.icm"));
    ASSERT_TRUE(lutrixtest::WriteDisplayProfile(second, QByteArray()));
    // The profile changes behind the object's back, so path and name must be looked up anew; the
    // .icm ending also shows that the extension is taken from the file.
    ASSERT_TRUE(colormgmt::UseProfile(d->GetMonitorHandle(), second));
    d->GetProfilePath(path);
    EXPECT_EQ(path, second);
    d->GetProfileName(name, extension);
    EXPECT_EQ(name, QStringLiteral("room_low"));
    EXPECT_EQ(extension, QStringLiteral(".icm"));
}

TEST_F(DisplayObjectOnSimulatedDisplays, GammaOnAndOffOnlyMarkTheCorrection) {
    const auto d = Display(0);
    EXPECT_TRUE(d->IsGammaOn());
    // If switching the correction loaded a linear LUT, the odd curve would be gone afterwards.
    LoadOddCurve(d->GetMonitorHandle());
    const Tables before = ReadTables(d->GetMonitorHandle());
    d->GammaOff();
    EXPECT_FALSE(d->IsGammaOn());
    d->GammaOn();
    EXPECT_TRUE(d->IsGammaOn());
    EXPECT_EQ(ReadTables(d->GetMonitorHandle()).red, before.red);
}

TEST_F(DisplayObjectOnScriptedDisplays, AFailingSetLinearIsReportedWhereAReportCanBeShown) {
    struct Case {
        const char* name;
        bool vanish;
    };
    for (const Case& c : {Case{"the display vanished", true}, Case{"the display refuses the LUT", false}}) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<lutrixtest::ScriptedState>();
        state->displays = {lutrixtest::ScriptedDisplay(21, "A")};
        state->capacity = {{21, 256}};
        display::DisplayServices::SetBackend(std::make_unique<lutrixtest::ScriptedBackend>(state));
        LutrixTracker tracker;
        tracker.Initialize(0);
        const auto d = tracker.GetFirstGammaObject();
        ASSERT_TRUE(d);
        {
            // The fault is set only after the tracker has listed the display; a display missing
            // from the start would have no object to test.
            std::lock_guard lock(state->mutex);
            if (c.vanish)
                state->displays.clear();
            else
                state->refuseId = 21;
        }

        auto recorder = std::make_shared<lutrixtest::RecordingAccess>();
        RBA_SetObject(recorder);
        const int64_t code = d->SetLinear();
        EXPECT_NE(code, 0);
        EXPECT_NE(code, 1);
        EXPECT_NE(code, 2);
        ASSERT_EQ(recorder->reports.size(), 1u);
        EXPECT_EQ(recorder->reports[0].textId, 26);
        // The report carries the same code that the caller receives.
        EXPECT_EQ(recorder->reports[0].code, code);
        // After a failed load the object must not claim a LUT that never reached the display.
        EXPECT_TRUE(d->LastLoadedLUT().IsEmpty());

        // The program's dialogs run only on the main thread: a worker's failure is not shown.
        int64_t workerCode = 0;
        std::thread worker([&] { workerCode = d->SetLinear(); });
        // Joining before the checks makes the worker's write to workerCode visible here and ends
        // its use of the captured locals.
        worker.join();
        EXPECT_EQ(workerCode, code);
        EXPECT_EQ(recorder->reports.size(), 1u);

        // Without a callback object (the analysis program) nothing is shown and nothing breaks.
        RBA_SetObject(nullptr);
        EXPECT_EQ(d->SetLinear(), code);
        // No profile is assigned, so this would load the identity, and it meets the same failing
        // display.
        EXPECT_NE(LoadLUTFromProfile(d), 0);
        display::DisplayServices::SetBackend(nullptr);
    }
}

} // namespace
