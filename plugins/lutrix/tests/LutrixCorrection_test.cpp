#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/CCalRGB.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"
#include "plugins/probex/Probex.h"

#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using lutrixtest::SimulatedDisplays;

std::pair<double, double> Chromaticity(double X, double Y, double Z) { return {X / (X + Y + Z), Y / (X + Y + Z)}; }

TEST(Kelvin2XYZ, FollowsThePlanckianLocus) {
    // Published chromaticities of the Planckian locus (CIE 1931 observer, c2 = 1.4388e-2 m K).
    const struct {
        int64_t kelvin;
        double x, y;
    } cases[] = {{2000, 0.5267, 0.4133}, {2856, 0.4476, 0.4074}, {4000, 0.3805, 0.3768},
                 {5000, 0.3451, 0.3516}, {6500, 0.3135, 0.3236}, {10000, 0.2806, 0.2883}};
    for (const auto& c : cases) {
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(c.kelvin, X, Y, Z);
        const auto [x, y] = Chromaticity(X, Y, Z);
        EXPECT_NEAR(x, c.x, 1e-4) << c.kelvin;
        EXPECT_NEAR(y, c.y, 1e-4) << c.kelvin;
    }
    // x falls steadily with temperature over the whole range.
    double previous = 1.0;
    for (int64_t k = 1667; k <= 25000; k += 250) {
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(k, X, Y, Z);
        const double x = Chromaticity(X, Y, Z).first;
        EXPECT_LT(x, previous) << k;
        previous = x;
    }
    // Any value is accepted and taken at the nearer limit.
    double a[3], b[3];
    for (const auto& [odd, limit] : {std::pair<int64_t, int64_t>{-5, 1000},
                                     {0, 1000},
                                     {500, 1000},
                                     {std::numeric_limits<int64_t>::max(), 100000}}) {
        Kelvin2XYZ(odd, a[0], a[1], a[2]);
        Kelvin2XYZ(limit, b[0], b[1], b[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(a[i]));
            EXPECT_DOUBLE_EQ(a[i], b[i]) << odd;
        }
    }
}

class Correction : public SimulatedDisplays {
protected:
    void SetUp() override {
        SimulatedDisplays::SetUp();
        if (HasFatalFailure())
            return;
        simulation::World::Current().instrument.relativeNoise = 0.0;
        simulation::World::Current().instrument.absoluteNoise = 0.0;
        simulation::World::Current().instrument.readMs = 0;
        mTracker = std::make_shared<LutrixTracker>();
        mTracker->Initialize(0);
        ASSERT_TRUE(mTracker->GetCurrentGammaObject());
        mId = mTracker->GetCurrentGammaObject()->GetMonitorHandle();
        simulation::SensorPlacement::Set(mId, 0.5, 0.5);
    }
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        SimulatedDisplays::TearDown();
    }

    XYZColor Read(int r, int g, int b) {
        mSensor.SetColor(r, g, b);
        XYZColor xyz;
        mSensor.ReadXYZ(50, xyz, 0, 0);
        return xyz;
    }
    std::vector<XYZColor> Ramp(int r, int g, int b) {
        std::vector<XYZColor> ramp;
        for (int i = 0; i < 16; ++i)
            ramp.push_back(Read((16 * i + 15) * r, (16 * i + 15) * g, (16 * i + 15) * b));
        return ramp;
    }
    // Hands over black, white and primaries read on a linear LUT, and the target.
    std::shared_ptr<Lutrix> Begin(int64_t kind) {
        mTracker->ReplaceCurrent(kind);
        std::shared_ptr<Lutrix> d = mTracker->GetCurrentGammaObject();
        d->SetTargetGamma(2.2);
        d->SetTargetWhitePoint(int64_t(6500));
        d->SetWhitePointScale(-1, -1, -1);
        d->SetLinear();
        d->SetUncorrectedBlack(Read(0, 0, 0));
        d->SetUncorrectedWhite(Read(255, 255, 255));
        d->SetPhosphors(Read(255, 0, 0), Read(0, 255, 0), Read(0, 0, 255));
        return d;
    }
    // Hands the red, green, blue and gray ramps read now to a gray-balanced display.
    void HandOverRamps(const std::shared_ptr<Lutrix>& d) {
        const auto r = Ramp(1, 0, 0), g = Ramp(0, 1, 0), b = Ramp(0, 0, 1), w = Ramp(1, 1, 1);
        AsCCalGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data());
    }
    // Gamma at 50 % gray and white chromaticity as the sensor sees them now.
    void Verify(double& gamma, double& x, double& y) {
        const XYZColor white = Read(255, 255, 255), black = Read(0, 0, 0), mid = Read(128, 128, 128);
        gamma = std::log((mid.Y - black.Y) / (white.Y - black.Y)) / std::log(128.0 / 255.0);
        std::tie(x, y) = Chromaticity(white.X, white.Y, white.Z);
    }
    static void ExpectUsableLUT(const VideoLUT& lut) {
        for (const std::vector<double>* t : {&lut.red, &lut.green, &lut.blue}) {
            ASSERT_FALSE(t->empty());
            for (size_t i = 0; i < t->size(); ++i) {
                EXPECT_GE((*t)[i], 0.0);
                EXPECT_LE((*t)[i], 1.0);
                if (i > 0) {
                    EXPECT_GE((*t)[i], (*t)[i - 1]) << i;
                }
            }
        }
    }

    // A white's refinement moves the colour at the last entries alone: every level below shows what the tables showed
    // at one nearby level, the same for every channel, so that the grays keep their colour. Checked through the red
    // table, read as a rising function of the level: each level's position in it, and the other channels there.
    // Entries brought down to a lowered top and those below a quarter of the levels (too few codes to tell) are not
    // counted.
    static void ExpectLevelsMovedAlike(const VideoLUT& before, const VideoLUT& after) {
        const size_t n = before.red.size();
        auto at = [](const std::vector<double>& t, double pos) {
            const size_t i = std::min(t.size() - 2, size_t(pos));
            return t[i] + (t[i + 1] - t[i]) * (pos - double(i));
        };
        for (size_t i = n / 4; i + 1 < n; ++i) {
            if (after.red[i] >= after.red.back() || after.green[i] >= after.green.back() ||
                after.blue[i] >= after.blue.back())
                continue;
            const auto up = std::upper_bound(before.red.begin(), before.red.end(), after.red[i]);
            if (up == before.red.begin() || up == before.red.end() || *up == *(up - 1))
                continue;
            const size_t j = size_t(up - before.red.begin()) - 1;
            const double pos = double(j) + (after.red[i] - before.red[j]) / (before.red[j + 1] - before.red[j]);
            EXPECT_LT(std::abs(pos - double(i)), 0.02 * double(n)) << i;
            EXPECT_NEAR(after.green[i], at(before.green, pos), 2e-4) << i;
            EXPECT_NEAR(after.blue[i], at(before.blue, pos), 2e-4) << i;
        }
    }

    std::shared_ptr<LutrixTracker> mTracker;
    uint32_t mId = 0;
    CTamsin mSensor;
};

TEST_F(Correction, GrayAndGrayBalancedReachTargetGammaAndWhite) {
    double X = 0, Y = 0, Z = 0;
    Kelvin2XYZ(6500, X, Y, Z);
    const auto [tx, ty] = Chromaticity(X, Y, Z);
    for (int64_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        std::shared_ptr<Lutrix> d = Begin(kind);
        if (kind == 1) {
            const std::vector<XYZColor> gray = Ramp(1, 1, 1);
            AsCCalG(d)->SetSamples(int64_t(gray.size()), gray.data());
        } else {
            const auto r = Ramp(1, 0, 0), g = Ramp(0, 1, 0), b = Ramp(0, 0, 1), w = Ramp(1, 1, 1);
            // As in a run whose white-point loop follows the ramps: the ramps were read on the linear LUT, but a
            // scaled white-point LUT is on the display when they are handed over.
            ASSERT_EQ(display::DisplayServices::SetTransferByFormula(mId, 0, 1, 1, 0, 0.95f, 1, 0, 0.85f, 1),
                      display::kSuccess);
            AsCCalGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data());
        }
        ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
        d->SetCalibrationDateTime();
        double gamma = 0, x = 0, y = 0;
        Verify(gamma, x, y);
        // The gray kind reads one ramp on the linear LUT and takes the channels to share its shape; the
        // gray-balanced kind models each channel.
        EXPECT_NEAR(gamma, 2.2, kind == 1 ? 0.03 : 0.02);
        EXPECT_NEAR(x, tx, 0.0015);
        EXPECT_NEAR(y, ty, 0.0015);
        ExpectUsableLUT(d->LastLoadedLUT());
        EXPECT_EQ(d->HasBeenCalibrated(), 1);
        EXPECT_EQ(d->HasBeenCalibratedToTargetTemp(), 1);
        double block[16];
        EXPECT_TRUE(d->GetCorrection(0, 16, block));
        // The fitted gamma of the corrected ramp.
        const std::vector<XYZColor> corrected = Ramp(1, 1, 1);
        d->SetCorrected(16, corrected.data());
        double fitted = 0, fit = 0;
        EXPECT_EQ(d->GammaCalibrated(fitted, fit), lutrix::kSuccess);
        EXPECT_NEAR(fitted, 2.2, 0.03);
        EXPECT_EQ(d->HasBeenValidated(), 1);
    }
}

TEST_F(Correction, BadSamplesGiveACodeAndKeepThePreviousLUT) {
    std::shared_ptr<Lutrix> d = Begin(1);
    const std::vector<XYZColor> good = Ramp(1, 1, 1);
    AsCCalG(d)->SetSamples(16, good.data());
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    const lutrixtest::Tables before = lutrixtest::ReadTables(mId);

    auto access = std::make_shared<lutrixtest::RecordingAccess>();
    RBA_SetObject(access);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::function<void(std::vector<XYZColor>&)> spoil;
        int64_t count;
        int64_t textId;
    } cases[] = {
        {"NaN", [nan](std::vector<XYZColor>& r) { r[5].Y = nan; }, 16, 24},
        {"zero", [](std::vector<XYZColor>& r) { r[3].Y = 0.0; }, 16, 24},
        {"negative", [](std::vector<XYZColor>& r) { r[0].Y = -1.0; }, 16, 24},
        {"falling", [](std::vector<XYZColor>& r) { r[10].Y = r[9].Y * 0.5; }, 16, 24},
        {"flat",
         [](std::vector<XYZColor>& r) {
             for (auto& c : r)
                 c = r.front();
         },
         16, 24},
        {"one level", [](std::vector<XYZColor>&) {}, 1, 23},
        {"no samples", [](std::vector<XYZColor>&) {}, 0, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<XYZColor> ramp = good;
        c.spoil(ramp);
        access->reports.clear();
        AsCCalG(d)->SetSamples(c.count, c.count ? ramp.data() : nullptr);
        EXPECT_NE(d->ApplyCorrection(1, 0), lutrix::kSuccess);
        ASSERT_EQ(access->reports.size(), 1u);
        EXPECT_EQ(access->reports[0].textId, c.textId);
        const lutrixtest::Tables after = lutrixtest::ReadTables(mId);
        EXPECT_EQ(after.red, before.red);
        EXPECT_EQ(after.blue, before.blue);
    }
    // A white outside the primaries' triangle cannot be reached.
    AsCCalG(d)->SetSamples(16, good.data());
    d->SetTargetWhitePoint(XYZColor{0.70, 0.29, 0.01});
    EXPECT_EQ(d->ApplyCorrection(0, 0), lutrix::kErrorCorrectionUnreachable);
    EXPECT_EQ(lutrixtest::ReadTables(mId).green, before.green);
}

TEST_F(Correction, SamplesThroughTheWhitePointLUTAreKeptApartFromLinearOnes) {
    std::shared_ptr<Lutrix> d = Begin(1);
    const std::vector<XYZColor> gray = Ramp(1, 1, 1);
    d->SetWhitePointScale(250, 240, 230);
    d->Lutrix::SetSamples(16, gray.data());
    EXPECT_TRUE(d->Readings().grayRampThroughWhitePointLUT);
    AsCCalG(d)->SetSamples(16, gray.data());
    EXPECT_FALSE(d->Readings().grayRampThroughWhitePointLUT);
    EXPECT_EQ(d->Readings().rampGray.size(), 16u);
}

TEST_F(Correction, ReplaceCurrentKeepsTheCorrection) {
    std::shared_ptr<Lutrix> d = Begin(2);
    HandOverRamps(d);
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    d->SetCalibrationDateTime();
    double before[16], after[16];
    ASSERT_TRUE(d->GetCorrection(2, 16, before));
    mTracker->ReplaceCurrent(1);
    std::shared_ptr<Lutrix> replaced = mTracker->GetCurrentGammaObject();
    ASSERT_NE(replaced, d);
    ASSERT_TRUE(replaced->GetCorrection(2, 16, after));
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(after[i], before[i]);
    EXPECT_EQ(replaced->HasBeenCalibrated(), 1);
    EXPECT_EQ(replaced->Calibration().channelResponse[0], d->Calibration().channelResponse[0]);
    EXPECT_NE(replaced->Calibration().rawTimeStamp, 0u);
    EXPECT_EQ(replaced->Calibration().rawTimeStamp, d->Calibration().rawTimeStamp);
}

TEST_F(Correction, CorrectedRampRefinesOnlyTheCorrectionItWasReadThrough) {
    std::shared_ptr<Lutrix> d = Begin(2);
    HandOverRamps(d);
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    const VideoLUT first = d->LastLoadedLUT();
    // A ramp read through another LUT (here the linear one) leaves the correction as the uncorrected data give it.
    d->SetLinear();
    const std::vector<XYZColor> linear = Ramp(1, 1, 1);
    d->SetCorrected(16, linear.data());
    EXPECT_TRUE(d->Calibration().correctedRampLUT[0].empty());
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    EXPECT_EQ(d->LastLoadedLUT().red, first.red);
    EXPECT_EQ(d->LastLoadedLUT().blue, first.blue);
    // Read through the correction, the ramp refines it: still usable, still on the target white and gamma.
    const std::vector<XYZColor> corrected = Ramp(1, 1, 1);
    d->SetCorrected(16, corrected.data());
    ASSERT_FALSE(d->Calibration().correctedRampLUT[0].empty());
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    ExpectUsableLUT(d->LastLoadedLUT());
    double X = 0, Y = 0, Z = 0;
    Kelvin2XYZ(6500, X, Y, Z);
    const auto [tx, ty] = Chromaticity(X, Y, Z);
    double gamma = 0, x = 0, y = 0;
    Verify(gamma, x, y);
    EXPECT_NEAR(gamma, 2.2, 0.02);
    EXPECT_NEAR(x, tx, 0.0015);
    EXPECT_NEAR(y, ty, 0.0015);
}

// Dark readings belong to the ramps they were read beside (the gray kind's of its gray ramp alone): every new
// hand-over of ramps, of each kind's form, drops them, so an earlier run's never meet a later run's ramps.
TEST_F(Correction, NewRampsDropTheDarkReadings) {
    const auto r = Ramp(1, 0, 0), g = Ramp(0, 1, 0), b = Ramp(0, 0, 1), w = Ramp(1, 1, 1);
    const int64_t levels[2] = {7, 23};
    const XYZColor dark[2] = {Read(7, 7, 7), Read(23, 23, 23)};
    const struct {
        const char* name;
        int kind;
        std::function<void(const std::shared_ptr<Lutrix>&)> handOver;
    } cases[] = {
        {"gray-balanced", 2,
         [&](const auto& d) { AsCCalGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data()); }},
        {"gray-balanced fast", 2, [&](const auto& d) { AsCCalGB(d)->SetSamplesG(16, w.data()); }},
        {"per channel", 3,
         [&](const auto& d) { AsCCalRGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data()); }},
        {"gray", 1, [&](const auto& d) { AsCCalG(d)->SetSamples(16, w.data()); }},
        {"through the white point", 1, [&](const auto& d) { d->Lutrix::SetSamples(16, w.data()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Lutrix> d = Begin(c.kind);
        const XYZColor* channel = c.kind == 1 ? nullptr : dark;
        d->SetDarkSamples(2, levels, channel, channel, channel, dark);
        ASSERT_EQ(d->Readings().darkLevels, (std::vector<int>{7, 23}));
        ASSERT_EQ(d->Readings().darkGray.size(), 2u);
        ASSERT_EQ(d->Readings().darkRed.size(), c.kind == 1 ? 0u : 2u);
        c.handOver(d);
        EXPECT_TRUE(d->Readings().darkLevels.empty());
        EXPECT_TRUE(d->Readings().darkRed.empty());
        EXPECT_TRUE(d->Readings().darkGray.empty());
    }
}

TEST_F(Correction, WhiteRefinementMovesOnlyTheWhiteOfItsOwnCorrection) {
    std::shared_ptr<Lutrix> d = Begin(2);
    std::vector<XYZColor> whites(8);
    bool moved = true;
    // No correction computed yet: nothing to refine.
    EXPECT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, false, moved), lutrix::kErrorCorrectionNoData);
    EXPECT_FALSE(moved);
    HandOverRamps(d);
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    const VideoLUT before = d->LastLoadedLUT();
    // The white read through it, as a display 1 % redder than the model shows it.
    const XYZColor seen = Read(255, 255, 255);
    for (XYZColor& white : whites)
        white = {seen.X * 1.01, seen.Y, seen.Z};
    const XYZColor target = seen;
    d->SetTargetWhitePoint(-1);
    EXPECT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, false, moved), lutrix::kSuccess);
    EXPECT_FALSE(moved) << "the native white stays";
    EXPECT_EQ(d->LastLoadedLUT().red, before.red);
    d->SetTargetWhitePoint(int64_t(6500));
    ASSERT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, false, moved), lutrix::kSuccess);
    EXPECT_TRUE(moved);
    const VideoLUT after = d->LastLoadedLUT();
    ExpectUsableLUT(after);
    // The colour moves at the last entries alone: below them every channel moves alike; the white loses red.
    const size_t n = before.red.size();
    ExpectLevelsMovedAlike(before, after);
    EXPECT_LT(after.red.back(), before.red.back());
    const XYZColor shown = Read(255, 255, 255);
    EXPECT_LT(shown.X / shown.Y, target.X / target.Y);
    // A table refined on the display itself (as the iterative gray refinement does) keeps its grays: the white
    // moves on the table shown.
    std::vector<float> red(n), green(n), blue(n);
    uint32_t filled = 0;
    ASSERT_EQ(
        display::DisplayServices::GetTransferByTable(mId, uint32_t(n), red.data(), green.data(), blue.data(), filled),
        display::kSuccess);
    red[n / 2] += 0.01f;
    ASSERT_EQ(display::DisplayServices::SetTransferByTable(mId, uint32_t(n), red.data(), green.data(), blue.data()),
              display::kSuccess);
    for (XYZColor& white : whites)
        white = {seen.X * 1.02, seen.Y, seen.Z};
    ASSERT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, false, moved), lutrix::kSuccess);
    ASSERT_TRUE(moved);
    // (the mid entry only scales with the white's luminance, from the shown value, not the correction's)
    EXPECT_NEAR(d->LastLoadedLUT().red[n / 2], red[n / 2], 0.003);
    // The last pass tries no new entries, and says no pass follows.
    ASSERT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, true, moved), lutrix::kSuccess);
    EXPECT_FALSE(moved);
    // A correction computed again starts over from its own white.
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    EXPECT_EQ(d->LastLoadedLUT().red, before.red);
    EXPECT_TRUE(d->Calibration().whiteReadings.empty());
}

TEST_F(Correction, AWhiteBelowTheNextLevelBringsTheLevelsAboveItDown) {
    std::shared_ptr<Lutrix> d = Begin(2);
    HandOverRamps(d);
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    const VideoLUT before = d->LastLoadedLUT();
    const size_t n = before.blue.size();
    const size_t level254 = size_t(std::ceil(double(n - 1) * 254.0 / 255.0));
    // Readings 2 % too blue: the blue top must come down by more than it stands above level 254's entry.
    const XYZColor seen = Read(255, 255, 255);
    std::vector<XYZColor> whites(12, XYZColor{seen.X, seen.Y, seen.Z * 1.02});
    bool moved = false;
    ASSERT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, false, moved), lutrix::kSuccess);
    ASSERT_TRUE(moved);
    const VideoLUT after = d->LastLoadedLUT();
    ExpectUsableLUT(after);
    ASSERT_LT(after.blue.back(), before.blue[level254]);
    // The entries that stood above the new top come down to it; the others scale as the other channels' do.
    for (size_t i = 0; i < n; ++i) {
        if (before.blue[i] > after.blue.back()) {
            EXPECT_LE(after.blue[i], after.blue.back()) << i;
        }
    }
    ExpectLevelsMovedAlike(before, after);
    const XYZColor shown = Read(255, 255, 255);
    EXPECT_LT(shown.Z / shown.Y, seen.Z / seen.Y - 0.005);
}

// The display's own white read again on the linear LUT counts beside the white the run handed over, until a run
// hands over another: readings of an earlier white never stand beside a new one.
TEST_F(Correction, FurtherReadingsOfTheUncorrectedWhiteLastUntilANewWhite) {
    std::shared_ptr<Lutrix> d = Begin(1);
    ASSERT_EQ(d->UncorrectedWhiteReadings().size(), 1u);
    const XYZColor again{95.0, 100.0, 108.0};
    const XYZColor first{95.1, 100.2, 108.3};
    d->SetUncorrectedWhite(first);
    const std::vector<XYZColor> further{again, again, XYZColor{std::nan(""), 1.0, 1.0}};
    d->AddUncorrectedWhiteReadings(int32_t(further.size()), further.data());
    const std::vector<XYZColor> read = d->UncorrectedWhiteReadings();
    ASSERT_EQ(read.size(), 3u) << "the reading not a number left out";
    EXPECT_EQ(read[0].Y, first.Y);
    EXPECT_EQ(read[2].Y, again.Y);
    const XYZColor second{90.0, 96.0, 100.0};
    d->SetUncorrectedWhite(second);
    ASSERT_EQ(d->UncorrectedWhiteReadings().size(), 1u);
    EXPECT_EQ(d->UncorrectedWhiteReadings()[0].Y, second.Y);
}

TEST_F(Correction, AMatchedDisplayRefinesItsWhiteTowardsTheOthersAndTellsItsOwn) {
    std::shared_ptr<Lutrix> d = Begin(2);
    HandOverRamps(d);
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    EXPECT_FALSE(d->RefinedWhite()) << "not refined yet";
    const XYZColor onTarget = Read(255, 255, 255);
    auto refine = [&](bool last) {
        std::vector<XYZColor> whites(12, Read(255, 255, 255));
        bool moved = false;
        EXPECT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, last, moved), lutrix::kSuccess);
        return moved;
    };
    auto redness = [](const XYZColor& c) { return c.X / c.Y; };
    // Another display shows a white slightly redder than the target: this one follows it.
    const XYZColor other{onTarget.X * 1.002 * 2.0, onTarget.Y * 2.0, onTarget.Z * 2.0};
    d->SetWhitesToMatch({other});
    ASSERT_TRUE(refine(false));
    refine(true);
    const XYZColor shown = Read(255, 255, 255);
    EXPECT_GT(redness(shown), redness(onTarget) + 0.0012);
    EXPECT_LT(std::abs(redness(shown) - redness(other)), 0.0006);
    const std::optional<XYZColor> told = d->RefinedWhite();
    ASSERT_TRUE(told);
    EXPECT_NEAR(redness(*told), redness(shown), 0.001);
    // The white is told only while the display shows that correction for the same target.
    d->SetTargetWhitePoint(int64_t(5000));
    EXPECT_FALSE(d->RefinedWhite());
    d->SetTargetWhitePoint(int64_t(6500));
    EXPECT_TRUE(d->RefinedWhite());
    d->SetLinear();
    EXPECT_FALSE(d->RefinedWhite());
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    EXPECT_FALSE(d->RefinedWhite());
    // A white beyond reach is not followed: the display's own target holds, and the white stays. A pass before
    // the last still asks for the next: its readings narrow the estimate.
    d->SetWhitesToMatch({XYZColor{onTarget.X * 1.05, onTarget.Y, onTarget.Z}});
    const VideoLUT held = d->LastLoadedLUT();
    EXPECT_TRUE(refine(false));
    EXPECT_EQ(d->LastLoadedLUT().red, held.red);
    EXPECT_EQ(d->LastLoadedLUT().green, held.green);
    EXPECT_EQ(d->LastLoadedLUT().blue, held.blue);
    EXPECT_FALSE(refine(true)) << "no pass follows the last";
}

TEST_F(Correction, StageProbeTellsTheDepthThatTheCorrectionPlacesItsTablesFor) {
    // Through a stage of unknown depth the probe's readings tell it: on an 8-bit stage the correction puts every
    // entry on its codes, on a finer one it leaves its tables as computed; too few readings tell nothing, and the
    // tables are placed for both stages. A display that reports its depth is not probed (nor one whose readings
    // give no correction: the refused run's test).
    using lutrix::correction::StageDepth;
    enum class Tables { OnEightBitCodes, AsComputed, ForBothStages };
    constexpr int kProbe = lutrix::correction::kStageProbeReadings;
    const struct {
        int bits;
        int handed;
        StageDepth told;
        Tables tables;
    } cases[] = {
        {8, kProbe, StageDepth::EightBits, Tables::OnEightBitCodes},
        {10, kProbe, StageDepth::Finer, Tables::AsComputed},
        {12, kProbe, StageDepth::Finer, Tables::AsComputed},
        {8, kProbe - 1, StageDepth::Unknown, Tables::ForBothStages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.handed << " readings");
        simulation::World::Current().panels.front().outputBits = c.bits;
        std::shared_ptr<Lutrix> d = Begin(2);
        HandOverRamps(d);
        ASSERT_EQ(d->StageProbeReadings(), kProbe);
        std::vector<XYZColor> probe;
        const int level = int(Lutrix::StageProbeLevel());
        for (int64_t i = 0; i < d->StageProbeReadings(); ++i) {
            ASSERT_EQ(d->LoadStageProbe(i), lutrix::kSuccess);
            probe.push_back(Read(level, level, level));
        }
        d->SetStageProbeSamples(c.handed, probe.data());
        EXPECT_EQ(d->ProbedStageDepth(), c.told);
        HandOverRamps(d);
        EXPECT_EQ(d->ProbedStageDepth(), c.told); // a property of the display: new ramps keep it
        ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
        const VideoLUT& lut = d->LastLoadedLUT();
        const std::array<const std::vector<double>*, 3> loaded{&lut.red, &lut.green, &lut.blue};
        int offCode = 0, moved = 0;
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < loaded[k]->size(); ++i) {
                const double v = (*loaded[k])[i];
                offCode += std::abs(v * 255.0 - std::round(v * 255.0)) > 1e-3;
                moved += std::abs(v - d->Calibration().unrefined[k][i]) > 1e-6;
            }
        EXPECT_EQ(offCode == 0, c.tables == Tables::OnEightBitCodes) << offCode;
        EXPECT_EQ(moved == 0, c.tables == Tables::AsComputed) << moved;
        // The white's refinement moves the top entries by what the probe told too: on an 8-bit stage to codes.
        const XYZColor seen = Read(255, 255, 255);
        std::vector<XYZColor> whites(8, XYZColor{seen.X * 1.01, seen.Y, seen.Z});
        bool refined = false;
        ASSERT_EQ(d->RefineWhite(int32_t(whites.size()), whites.data(), 0, false, refined), lutrix::kSuccess);
        ASSERT_TRUE(refined);
        if (c.tables == Tables::OnEightBitCodes) {
            for (const std::vector<double>* table : loaded)
                EXPECT_NEAR(table->back() * 255.0, std::round(table->back() * 255.0), 1e-3);
        }
    }
    simulation::World::Current().panels.front().outputBitsKnown = true;
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    std::shared_ptr<Lutrix> d = Begin(2);
    HandOverRamps(d);
    EXPECT_EQ(d->StageProbeReadings(), 0);
}

// A correction's white wants readings of its own where one code of a channel moves it by tenths of CIEDE2000 and the
// model's choice of codes can miss a better triple: a target white on a stage of 8 bits, of the gray-balanced and
// per-channel kinds. The whites the white-point loop read then count among the refinement's readings (their tops
// kept apart from the ones loaded); a reset of the white-point scale drops them.
TEST_F(Correction, AWhiteOnAnEightBitStageWantsReadingsAndTakesTheLoopsWhites) {
    const auto r = Ramp(1, 0, 0), g = Ramp(0, 1, 0), b = Ramp(0, 0, 1), w = Ramp(1, 1, 1);
    const struct {
        const char* name;
        int kind;
        int bits;
        bool native;
        bool wants;
    } cases[] = {
        {"gray-balanced, 8 bits", 2, 8, false, true}, {"per channel, 8 bits", 3, 8, false, true},
        {"gray, 8 bits", 1, 8, false, false},         {"gray-balanced, 10 bits", 2, 10, false, false},
        {"native white, 8 bits", 2, 8, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulation::World::Current().panels.front().outputBits = c.bits;
        simulation::World::Current().panels.front().outputBitsKnown = true;
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        std::shared_ptr<Lutrix> d = Begin(c.kind);
        if (c.native)
            d->SetTargetWhitePoint(int64_t(-1));
        // Two whites the loop read at codes it tried, one of tops outside 0..255 that is not kept.
        const XYZColor second = Read(251, 240, 230);
        d->AddWhitePointReading(250, 240, 230, Read(250, 240, 230));
        d->AddWhitePointReading(251, 240, 230, second);
        d->AddWhitePointReading(256, 240, 230, Read(255, 240, 230));
        ASSERT_EQ(d->Readings().whitePointReadings.size(), 2u);
        if (c.kind == 1)
            AsCCalG(d)->SetSamples(16, w.data());
        else if (c.kind == 2)
            AsCCalGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data());
        else
            AsCCalRGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data());
        ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
        EXPECT_EQ(d->WhiteWantsReadings(), c.wants);
        const std::vector<lutrix::Vec3>& tops = d->Calibration().whiteReadingTops;
        ASSERT_EQ(tops.size(), c.wants ? 2u : 0u);
        if (c.wants) {
            EXPECT_EQ(tops[1], (lutrix::Vec3{251.0 / 255.0, 240.0 / 255.0, 230.0 / 255.0}));
            EXPECT_DOUBLE_EQ(d->Calibration().whiteReadings[1][1], second.Y);
        }
        d->SetWhitePointScale(-1, -1, -1);
        EXPECT_TRUE(d->Readings().whitePointReadings.empty());
    }
}

TEST_F(Correction, PerChannelKindKeepsTheGrayOnTheTargetCurveAboveBlack) {
    // Each channel follows the target on its own; the gray's luminance above the display's black must still follow
    // the target gamma although lit-together channels lose some light.
    std::shared_ptr<Lutrix> d = Begin(3);
    d->SetTargetGamma(2.4);
    d->SetTargetWhitePoint(int64_t(-1));
    const auto r = Ramp(1, 0, 0), g = Ramp(0, 1, 0), b = Ramp(0, 0, 1), w = Ramp(1, 1, 1);
    AsCCalRGB(d)->SetSamplesRGBG(16, r.data(), g.data(), b.data(), w.data());
    ASSERT_EQ(d->ApplyCorrection(1, 0), lutrix::kSuccess);
    ExpectUsableLUT(d->LastLoadedLUT());
    const XYZColor white = Read(255, 255, 255), black = Read(0, 0, 0);
    for (int level : {64, 128, 191, 230}) {
        const XYZColor gray = Read(level, level, level);
        const double gamma = std::log((gray.Y - black.Y) / (white.Y - black.Y)) / std::log(level / 255.0);
        EXPECT_NEAR(gamma, 2.4, 0.02) << level;
    }
}

} // namespace
