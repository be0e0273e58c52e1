// The recipes' step lists, the white-point channel rule, the luminance term of the white-point-and-luminance loop,
// the maximum-luminance decision and the Update reading, each checked on its own.
#include "calibrator/measure/CalibrateGB.h"
#include "calibrator/measure/CalibrateGBL.h"
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/measure/CalibrateGI.h"
#include "calibrator/measure/CalibrateGIL.h"
#include "calibrator/measure/CalibrateGL.h"
#include "calibrator/measure/RecipeChoice.h"
#include "calibrator/measure/WhitePointStep.h"
#include "calibrator/measure/tests/MeasureRunsFixture.h"
#include "calibrator/measure/tests/ProgramContext.h"

#include "common/colour/ColorSpaces.h"
#include "common/records/DisplayInfo.h"

#include <cmath>
#include <string>

namespace {

using measuretest::FlakySensor;
using List = std::vector<Enums::eCS>;

// Recipes whose full-calibration decision is fixed by the test.
template <class R> class ForcedL : public R {
public:
    explicit ForcedL(bool full) : mFull(full) {}
    bool VediRez() override { return mFull; }

private:
    bool mFull;
};

template <class R> class ForcedGB : public R {
public:
    explicit ForcedGB(bool full) : mFull(full) {}
    bool VediRezGB() override { return mFull; }

private:
    bool mFull;
};

template <class Run> List ListOf(bool full) {
    Run run(full);
    run.Bind(ProgramContext());
    run.InitTaskList(0);
    List out;
    for (Enums::eCS code : run.mTaskList) {
        out.push_back(code);
        if (code == CoreSample::kEndOfList)
            break;
    }
    return out;
}

class PlainGI : public CalibrateGI {
public:
    explicit PlainGI(bool) {}
};

class RunSteps : public measuretest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Prepare(false, true);
    }
};

TEST_F(RunSteps, RecipesChooseTheirListsByDisplayTypeAndFullCalibration) {
    const List gl1 = {0,   17, 54, 56, 7,   10, 19,  21,  98,  50,  51, 21, 20,  19, 22, 23, 24,
                      112, 95, 58, 19, 84,  77, 105, 92,  17,  89,  90, 82, 106, 52, 53, 84, 78,
                      74,  21, 25, 57, 107, 7,  19,  104, 108, 111, 21, 25, 67,  18, 29, 33};
    const List gl1Short = {0,  17, 54,  56, 7,  10,  19,  21,  98,  50, 51, 21, 20, 19, 22,
                           23, 24, 112, 95, 58, 19,  84,  77,  106, 52, 53, 84, 78, 74, 21,
                           25, 57, 107, 7,  19, 104, 108, 111, 21,  25, 67, 18, 29, 33};
    const List gl2 = {0,   17, 54, 56, 7,  10, 19, 21, 98,  20, 22, 23,  24,  112, 95, 58, 19, 84, 77, 84,
                      101, 83, 84, 78, 74, 21, 25, 57, 107, 7,  19, 104, 108, 111, 25, 67, 18, 29, 33};
    const List gb = {0,   17, 54, 56, 7,  10,  19,  21,  98, 104, 26, 27, 28, 112, 25,
                     109, 58, 19, 84, 77, 110, 102, 111, 21, 25,  67, 18, 29, 33};
    const List gbFast = {0,   17, 54, 56, 7,  10,  19,  21,  98, 104, 22, 23, 24, 112, 25,
                         109, 58, 19, 84, 77, 110, 103, 111, 21, 25,  67, 18, 29, 33};
    // The gray-balanced luminance recipe lists the white's refinement (68) after the download, which a run of one
    // display plays only where the correction's white wants readings.
    const List gbl1 = {0, 17, 54, 56, 7,  10, 19,  21, 98,  50, 51, 20, 19,  22, 23, 24,  112, 58, 19, 52, 53,
                       7, 21, 26, 27, 28, 25, 102, 68, 111, 21, 25, 67, 107, 7,  19, 104, 108, 18, 29, 33};
    const List gbl0Fast = {0,  17, 54, 56, 7,  10, 19,  21, 98,  20, 22, 23, 24,  112, 58, 19,  84,  77, 84, 101, 83,
                           84, 78, 74, 7,  21, 25, 103, 68, 111, 21, 25, 67, 107, 7,   19, 104, 108, 18, 29, 33};
    const List gib = {0, 17, 54, 56, 7, 10, 19, 21, 98, 104, 22, 23, 24, 112, 25, 57, 99, 111, 21, 25, 67, 18, 29, 33};

    struct Case {
        const char* name;
        int64_t monitorType;
        std::function<List()> make;
        List want;
        size_t length;
    };
    const std::vector<Case> cases = {
        {"GI tube", 1, [] { return ListOf<PlainGI>(true); }, {}, 23},
        {"GI projector", 2, [] { return ListOf<PlainGI>(true); }, gib, 24},
        {"GL tube full", 1, [] { return ListOf<ForcedL<CalibrateGL>>(true); }, gl1, 50},
        {"GL tube", 1, [] { return ListOf<ForcedL<CalibrateGL>>(false); }, gl1Short, 44},
        {"GL projector", 2, [] { return ListOf<ForcedL<CalibrateGL>>(false); }, gl2, 39},
        {"GL projector full", 2, [] { return ListOf<ForcedL<CalibrateGL>>(true); }, gl2, 39},
        {"GL flat panel full", 0, [] { return ListOf<ForcedL<CalibrateGL>>(true); }, {}, 46},
        {"GL flat panel", 0, [] { return ListOf<ForcedL<CalibrateGL>>(false); }, {}, 40},
        {"GIL tube full", 1, [] { return ListOf<ForcedL<CalibrateGIL>>(true); }, {}, 50},
        {"GIL projector", 2, [] { return ListOf<ForcedL<CalibrateGIL>>(false); }, {}, 38},
        {"GIL laptop full", 3, [] { return ListOf<ForcedL<CalibrateGIL>>(true); }, {}, 45},
        {"GB full", 0, [] { return ListOf<ForcedGB<CalibrateGB>>(true); }, gb, 29},
        {"GB fast", 1, [] { return ListOf<ForcedGB<CalibrateGB>>(false); }, gbFast, 29},
        {"GBL tube full", 1, [] { return ListOf<ForcedGB<CalibrateGBL>>(true); }, gbl1, 41},
        {"GBL tube fast", 1, [] { return ListOf<ForcedGB<CalibrateGBL>>(false); }, {}, 38},
        {"GBL flat panel full", 0, [] { return ListOf<ForcedGB<CalibrateGBL>>(true); }, {}, 44},
        {"GBL flat panel fast", 0, [] { return ListOf<ForcedGB<CalibrateGBL>>(false); }, gbl0Fast, 41},
        {"room light full", 1, [] { return ListOf<ForcedGB<CalibrateGBL_ARLS>>(true); }, {}, 64},
        {"room light fast", 2, [] { return ListOf<ForcedGB<CalibrateGBL_ARLS>>(false); }, {}, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(c.monitorType));
        const List got = c.make();
        EXPECT_EQ(got.size(), c.length);
        EXPECT_EQ(got.back(), CoreSample::kEndOfList);
        if (!c.want.empty()) {
            EXPECT_EQ(got, c.want);
        }
    }
}

TEST_F(RunSteps, CalibrationWindowChoosesTheRecipe) {
    using K = RecipeChoice::Kind;
    struct Case {
        int64_t sensorType, ambient, luminanceMode, grayBalanced, monitorType;
        K want;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, K::G},  {3, 2, 0, 2, 0, K::G},   {1, 2, 0, 0, 0, K::GBL_ARLS}, {1, 0, 0, 0, 0, K::G},
        {1, 0, 0, 1, 0, K::GB}, {1, 0, 0, 1, 1, K::G},   {1, 0, 0, 2, 1, K::GI},       {1, 0, 0, 7, 0, K::G},
        {1, 0, 1, 0, 0, K::GL}, {1, 0, 2, 1, 1, K::GBL}, {1, 0, 1, 2, 0, K::GIL},      {1, 0, 1, 5, 0, K::GL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "sensor " << c.sensorType << " ambient " << c.ambient << " luminance " << c.luminanceMode
                     << " gray " << c.grayBalanced << " type " << c.monitorType);
        Lutrix& d = *Globals::gGamma;
        d.mAmbientLight = c.ambient;
        d.mLuminanceMode = c.luminanceMode;
        d.mGrayBalanced = c.grayBalanced;
        d.SetMonitorType(lutrix::MonitorTypeOf(c.monitorType));
        EXPECT_EQ(RecipeChoice::Choose(d, c.sensorType), c.want);
    }
}

// Adjust_xy made callable.
class Channels : public CoreSample {
public:
    using CoreSample::Adjust_xy;
};

TEST_F(RunSteps, WhitePointChannelRule) {
    struct Case {
        const char* name;
        int64_t r, g, b;
        bool xLow, xHigh, yLow, yHigh;
        int64_t xStep, yStep;
        int64_t wantR, wantG, wantB;
    };
    const Case cases[] = {
        {"too yellow: blue up by the mean step", 255, 250, 240, false, true, false, true, 5, 6, 255, 250, 245},
        {"too blue: blue down", 250, 250, 250, true, false, true, false, 2, 4, 250, 250, 247},
        {"x high, red alone at full", 255, 240, 230, false, true, false, false, 4, 1, 255, 244, 234},
        {"both low, blue alone at full", 200, 210, 255, true, false, true, false, 2, 3, 202, 213, 255},
        {"red overflows into blue", 250, 240, 240, true, false, false, false, 10, 1, 255, 240, 230},
        {"y high only", 250, 250, 250, false, false, false, true, 1, 3, 250, 247, 250},
        {"never below 32", 35, 250, 250, false, true, false, false, 10, 1, 32, 250, 250},
        {"32 stays 32", 32, 250, 250, false, true, false, false, 1, 1, 32, 250, 250},
    };
    Channels rule;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t r = c.r, g = c.g, b = c.b;
        rule.Adjust_xy(r, g, b, c.xLow, c.xHigh, c.yLow, c.yHigh, c.xStep, c.yStep);
        EXPECT_EQ(r, c.wantR);
        EXPECT_EQ(g, c.wantG);
        EXPECT_EQ(b, c.wantB);
    }
}

// The refinement's control values: fractional, at full at the LUT's own top (a 1024-entry LUT on the 8-bit scale
// tops at 255.75) and bounded below by 0.
TEST(WhitePointStep, ChannelRuleOnFractionalValuesWithTheirOwnTop) {
    struct Case {
        const char* name;
        whitepoint::Levels start;
        bool xLow, xHigh, yLow, yHigh;
        double xStep, yStep;
        whitepoint::Levels want;
    };
    const Case cases[] = {
        {"red alone at full", {255.75, 240.5, 230.25}, false, true, false, false, 4, 1, {255.75, 244.5, 234.25}},
        {"too blue: whole blue", {250.5, 250.5, 250.5}, true, false, true, false, 2, 4, {250.5, 250.5, 247}},
        {"red overflows into blue", {250, 240, 240}, true, false, false, false, 10, 1, {255.75, 240, 230}},
        {"never below 0", {2.5, 200, 200}, false, true, false, false, 10, 1, {0, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whitepoint::Levels levels = c.start;
        whitepoint::MoveTowards(levels, {c.xLow, c.xHigh, c.yLow, c.yHigh}, c.xStep, c.yStep, 0.0, 255.75);
        EXPECT_EQ(levels, c.want);
    }
}

// Both white-point loops' step on values, run to its end against a display whose white is the primaries' light
// scaled by the tops (200 cd/m2 at full): a reachable white settles within the tolerance, an unreachable one ends
// with the tops held inside 32..255 within the passes the loops allow, and a luminance target is neared from above
// and below (half the difference in top steps per pass: within 3 cd/m2 after the passes). The light is linear in
// the tops, or its green stays almost flat from 90 % to 95 % of its top and then rises steeply (one step of green
// moves y by about 0.002), where steps of one per tolerance swing the white across the aim from pass to pass.
TEST(WhitePointStep, LoopsEndOnTheAimOrWithinTheirPasses) {
    const XYZColor red{82.5, 42.5, 3.9}, green{71.5, 143.0, 23.8}, blue{36.1, 14.4, 190.1};
    const auto steepGreen = [](double v) {
        if (v <= 0.9)
            return 0.75 * std::pow(v / 0.9, 2.25);
        if (v <= 0.95)
            return 0.75 + 0.005 * (v - 0.9) / 0.05;
        return 0.755 + 0.245 * (v - 0.95) / 0.05;
    };
    struct Case {
        const char* name;
        Types::xyYColor aim;
        double targetY; // <= 0: chromaticity only
        whitepoint::Tops start;
        bool steep; // green steep near its top, red and blue with the powers 2.4 and 2.1
        bool reachable;
    };
    const Case cases[] = {
        {"D65 from full", {0.3127, 0.3290, 0}, -1, {255, 255, 255}, false, true},
        {"warm white from low tops", {0.3457, 0.3585, 0}, -1, {150, 160, 170}, false, true},
        {"D65 at 120 cd/m2 from full", {0.3127, 0.3290, 0}, 120, {255, 255, 255}, false, true},
        {"D65 at 120 cd/m2 from below", {0.3127, 0.3290, 0}, 120, {100, 100, 100}, false, true},
        {"a white bluer than the blue primary", {0.12, 0.05, 0}, -1, {255, 255, 255}, false, false},
        {"more light than the display has", {0.3127, 0.3290, 0}, 1000, {200, 200, 200}, false, false},
        {"steep green: a warmer white", {0.3200, 0.3300, 0}, -1, {255, 255, 255}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = [&](const whitepoint::Tops& t) {
            const double r = std::pow(double(t[0]) / 255, c.steep ? 2.4 : 1.0);
            const double b = std::pow(double(t[2]) / 255, c.steep ? 2.1 : 1.0);
            const double g = c.steep ? steepGreen(double(t[1]) / 255) : double(t[1]) / 255;
            return ColorSpaces::XYZ2xyY({red.X * r + green.X * g + blue.X * b, red.Y * r + green.Y * g + blue.Y * b,
                                         red.Z * r + green.Z * g + blue.Z * b});
        };
        whitepoint::Rule rule;
        rule.targetY = c.targetY;
        whitepoint::Memory memory;
        whitepoint::Tops tops = c.start;
        Types::xyYColor white = shown(tops);
        bool ended = false;
        // A pass counter above kMaxPasses ends the loop, so it makes at most kMaxPasses + 1 moves.
        for (int64_t pass = 1; pass <= whitepoint::kMaxPasses + 1 && !ended; ++pass) {
            const whitepoint::Next next = whitepoint::NextTops(tops, white, c.aim, rule, memory);
            for (int64_t v : next.tops) {
                EXPECT_GE(v, whitepoint::kLowestTop);
                EXPECT_LE(v, 255);
            }
            ended = next.settled || next.tops == tops;
            tops = next.tops;
            white = shown(tops);
        }
        const bool onAim = std::abs(white.x - c.aim.x) <= 0.001 && std::abs(white.y - c.aim.y) <= 0.001;
        const bool onLuminance = c.targetY <= 0 || std::abs(white.Y - c.targetY) <= 3.0;
        EXPECT_EQ(onAim && onLuminance, c.reachable)
            << white.x << " " << white.y << " " << white.Y << " at " << tops[0] << "," << tops[1] << "," << tops[2];
    }
    // A white read as not a number moves nothing and settles at once.
    const double nan = std::nan("");
    const whitepoint::Next next = whitepoint::NextTops({200, 210, 220}, {nan, nan, nan}, {0.3127, 0.3290, 0}, {});
    EXPECT_TRUE(next.settled);
    EXPECT_EQ(next.tops, (whitepoint::Tops{200, 210, 220}));
}

// A move that carried the white past the aim by three times what it meant to take off (one green code moving y by
// three tolerances, as near a steep top) scales the axis's later steps down by that ratio, so the loop settles
// instead of swinging wider; moves within the noise or short of the aim keep their steps. A loop that ends on its
// pass limit after such a move hands over the nearest white it read, not its last step.
TEST(WhitePointStep, StepsThatOvershootTheAimShrinkAndThePassLimitKeepsTheNearestWhite) {
    const Types::xyYColor aim{0.3135, 0.3236, 0};
    struct Case {
        const char* name;
        double yBefore, yAfter; // y off the aim before and after the first move
        int64_t greenStep;      // the second move's step of green
    };
    const Case cases[] = {
        {"threefold overshoot", 0.004, -0.008, 2},
        {"on the aim's far side by less than the error", 0.004, -0.003, 3},
        {"short of the aim", 0.006, 0.002, 2},
        {"within the noise", 0.0015, -0.0012, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whitepoint::Memory memory;
        const whitepoint::Tops start{250, 250, 240};
        const whitepoint::Next first = whitepoint::NextTops(start, {aim.x, aim.y + c.yBefore, 0}, aim, {}, memory);
        ASSERT_FALSE(first.settled);
        const int64_t firstStep = start[1] - first.tops[1];
        EXPECT_EQ(firstStep, int64_t(c.yBefore / 0.001 + 1e-9));
        const whitepoint::Next second = whitepoint::NextTops(first.tops, {aim.x, aim.y + c.yAfter, 0}, aim, {}, memory);
        EXPECT_EQ(std::abs(second.tops[1] - first.tops[1]), c.greenStep);
    }
    // The pass limit after a threefold overshoot: the nearest of the whites read, the first one here.
    whitepoint::Memory memory;
    const whitepoint::Tops start{250, 250, 240};
    const whitepoint::Next first = whitepoint::NextTops(start, {aim.x, aim.y + 0.002, 0}, aim, {}, memory);
    const whitepoint::Next second = whitepoint::NextTops(first.tops, {aim.x, aim.y - 0.006, 0}, aim, {}, memory);
    EXPECT_EQ(whitepoint::TopsAtThePassLimit(memory, first.tops, second, {aim.x, aim.y + 0.005, 0}), start);
    // Without an overshoot the limit hands over the last step.
    whitepoint::Memory calm;
    const whitepoint::Next step = whitepoint::NextTops(start, {aim.x, aim.y + 0.002, 0}, aim, {}, calm);
    EXPECT_EQ(whitepoint::TopsAtThePassLimit(calm, start, step, {aim.x, aim.y + 0.0015, 0}), step.tops);
}

// One pass of the white-point-and-luminance loop on a white already at the target chromaticity, from given tops.
class LuminanceLoop : public RunSteps {
protected:
    struct Pass {
        int64_t done = 0;
        int64_t status = 0;
        int64_t r = 0, g = 0, b = 0;
        std::optional<XYZColor> handed; // the white the pass leaves as read through the tops handed over
    };
    Pass Run(int64_t r, int64_t g, int64_t b, double measuredY) {
        const uint32_t id = Globals::gGamma->GetMonitorHandle();
        DeviceSupport::SetWhitepointLUT(id, r, g, b);
        CoreLuminance run;
        run.Bind(ProgramContext());
        XYZColor target{};
        Globals::gGamma->GetTargetWhitePoint(target);
        run.mWhitePoint = {target.X / target.Y * measuredY, measuredY, target.Z / target.Y * measuredY};
        Pass pass;
        pass.status = run.IterateWPWL(false, pass.done);
        DeviceSupport::GetWhitepointLUT(id, pass.r, pass.g, pass.b);
        pass.handed = run.mHandedWhite;
        return pass;
    }
};

TEST_F(LuminanceLoop, LuminanceTermMovesAllThreeTops) {
    Globals::gGamma->SetUserWhiteLuminance(120.0);
    // 20 below: a step of 10, cut to the smallest headroom.
    Pass p = Run(250, 240, 253, 100.0);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.done, 0);
    EXPECT_EQ(std::vector<int64_t>({p.r, p.g, p.b}), std::vector<int64_t>({252, 242, 255}));
    EXPECT_FALSE(p.handed);
    // 0.01 below: one level up.
    p = Run(200, 200, 200, 119.99);
    EXPECT_EQ(std::vector<int64_t>({p.r, p.g, p.b}), std::vector<int64_t>({201, 201, 201}));
    // 20 above: ten levels down.
    p = Run(200, 210, 220, 140.0);
    EXPECT_EQ(std::vector<int64_t>({p.r, p.g, p.b}), std::vector<int64_t>({190, 200, 210}));
    // Within 0.5 above: done at once, nothing written.
    p = Run(200, 210, 220, 120.3);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(std::vector<int64_t>({p.r, p.g, p.b}), std::vector<int64_t>({200, 210, 220}));
    ASSERT_TRUE(p.handed);
    EXPECT_DOUBLE_EQ(p.handed->Y, 120.3);
}

// The gray ramp's top read through the tops a loop handed over, and the white the loop read through them: their mean
// where they agree within the noise, else the ramp's own reading.
TEST(WhitePointStep, TheRampTopTakesTheHandedWhiteWhereTheTwoAgree) {
    const XYZColor top{114.0, 120.0, 130.0};
    const struct {
        const char* name;
        std::optional<XYZColor> handed;
        XYZColor expected;
    } cases[] = {
        {"no white handed", std::nullopt, top},
        {"two readings of one white", XYZColor{114.4, 120.6, 129.4}, {114.2, 120.3, 129.7}},
        {"the light moved between them", XYZColor{114.0, 126.0, 130.0}, top},
        {"blue alone off", XYZColor{114.0, 120.0, 124.0}, top},
        {"an unusable white", XYZColor{NAN, 120.0, 130.0}, top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XYZColor got = whitepoint::RampTopWithHandedWhite(top, c.handed);
        EXPECT_NEAR(got.X, c.expected.X, 1e-9);
        EXPECT_NEAR(got.Y, c.expected.Y, 1e-9);
        EXPECT_NEAR(got.Z, c.expected.Z, 1e-9);
    }
}

// Without a white luminance target the loop steers the chromaticity only; it never drives the white down.
TEST_F(LuminanceLoop, NoLuminanceTargetLeavesTheLuminanceAlone) {
    Globals::gGamma->SetUserWhiteLuminance(-1.0);
    ASSERT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), -1.0);
    const Pass p = Run(240, 230, 220, 200.0);
    EXPECT_EQ(p.done, 1);
    EXPECT_EQ(std::vector<int64_t>({p.r, p.g, p.b}), std::vector<int64_t>({240, 230, 220}));
}

TEST_F(RunSteps, MaximumLuminanceIsMeasuredAgainWhenOldUnknownOrFromAnotherSensor) {
    DisplayInfo::ClearTable();
    DisplayInfo::UpdateRecord(Globals::gGamma.get());
    ASSERT_NE(Globals::gGamma->mDI_Index, -1);
    QString version, serial;
    Globals::gSensor->GetDeviceInformation(version, serial);
    const QString sql = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime now = QDateTime::currentDateTime();
    struct Case {
        const char* name;
        QString serial, maxLuminance, measured;
        bool full;
    };
    const Case cases[] = {
        {"measured 182 days ago", serial.toLower(), "245.3", now.addDays(-182).toString(sql), false},
        {"measured 183 days ago", serial, "245.3", now.addDays(-183).toString(sql), true},
        {"another sensor", "OTHER", "245.3", now.addDays(-1).toString(sql), true},
        {"no maximum", serial, "", now.addDays(-1).toString(sql), true},
        {"unreadable date", serial, "245.3", "yesterday", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayInfo::SetValue(Globals::gGamma.get(), "SensorSN", c.serial);
        DisplayInfo::SetValue(Globals::gGamma.get(), "WhiteLumMax", c.maxLuminance);
        DisplayInfo::SetValue(Globals::gGamma.get(), "WhiteLumMaxMeasured", c.measured);
        CoreLuminance run;
        run.Bind(ProgramContext());
        EXPECT_EQ(run.VediRez(), c.full);
    }
    DisplayInfo::ClearTable();
    Globals::gGamma->mDI_Index = -1;
}

// A failed Update reading reports its code and keeps the white and the luminance shown.
TEST_F(RunSteps, FailedUpdateReadingKeepsTheWhite) {
    CoreLuminance run;
    run.Bind(ProgramContext());
    run.mLumMode = 2;
    run.mWhitePoint = {95.0, 100.0, 108.0};
    double luminance = 100.0;
    mSensor->SetColor(255, 255, 255);
    mSensor->failAt = 1;
    EXPECT_EQ(run.MeasureLuminance(luminance), FlakySensor::kFailCode);
    EXPECT_EQ(run.mWhitePoint.Y, 100.0);
    EXPECT_EQ(luminance, 100.0);
    mSensor->impossible = true;
    mSensor->failedInTask = -1;
    mSensor->reads = 0;
    EXPECT_EQ(run.MeasureLuminance(luminance), CoreSample::kErrBadReading);
    EXPECT_EQ(run.mWhitePoint.Y, 100.0);
    // A good reading replaces both (whole cd/m2 in the white adjustment).
    EXPECT_EQ(run.MeasureLuminance(luminance), 0);
    EXPECT_GT(run.mWhitePoint.Y, 1.0);
    EXPECT_EQ(luminance, std::floor(run.mWhitePoint.Y));
}

} // namespace
