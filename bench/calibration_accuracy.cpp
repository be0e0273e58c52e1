// Calibration accuracy on simulated panels: measures each panel through the simulated sensor as a measuring run
// does, lets the display-correction plug-in compute and load its correction, then verifies the result through the
// sensor with the instrument's noise switched off. One line per panel, correction kind, target and seed; with
// several seeds, a summary line of the mean and the worst of each figure. Beside the gray figures each line gives
// the floor: the gray figures of the best output codes the panel has for each checked level (what no LUT can beat,
// found through the panel's own noiseless model), and how far the calibration stays above it; at its end, the time
// the correction took to compute from the run's readings (compute_ms), and said=: what the run's own readings tell
// of its target as its result page words it (missed or reached, the white's CIEDE2000 from the aim ~ its noise),
// marked where the check says otherwise. The last lines count, per correction kind, the runs off their target (white
// over 1 CIEDE2000 or luminance outside the brightness window) whose page stays silent (in_noise: of them, those
// whose readings' noise, after the run read the white again, still spans the tolerance), and the false alarms.
//
//   calibration_accuracy [--world FILE]... [--seeds N] [--panel NAME]... [--kind gray|graybalanced|rgb]...
//                        [--depth-known yes|no] [--matching yes]
//
// --world adds every panel of a world file to the built-in set; --seeds runs each case with the instrument seeds
// 1..N (from BENCH_SEED on when set); --panel and --kind keep only the cases named; --depth-known yes has every
// panel report its output depth to the system (as few displays do), no has none report it, and without it each
// panel keeps its own setting; --matching yes runs the matching recipe instead (several displays brought to one
// common target: see RunMatchingWorlds), with the gray-balanced correction unless --kind names others; its lines
// give every pair's whites apart, every display's white floor, and the luminance and gray differences between the
// displays' own best codes.
//
// To measure why a figure misses, the environment changes one thing at a time: BENCH_NOISELESS switches the
// instrument's noise off for the calibration too, BENCH_LEVELS sets the ramps' record count (at most 32),
// BENCH_EXACT_OUTPUT verifies without the output stage's rounding (the correction is computed as usual),
// BENCH_PASSES computes the correction again from the check ramp that many times, BENCH_DETAIL prints every
// verified gray level beside its floor, BENCH_DARK reads the ramps at the extra levels it lists (comma
// separated; "off" none) in place of those the correction asks for. Each line's dark= counts the readings taken
// near black and near white beside the ramps (the gray kind's of its gray ramp alone; included in readings=).
// BENCH_NO_WHITE_REFINEMENT leaves out the runs' refinement of the white (the matching runs', and a single run's where
// the correction's white wants readings). Where a display does not report
// its output depth, the gray-balanced and per-channel cases take the run's stage-depth probe after the readings
// near black (BENCH_PROBE=off: not); probe= gives its readings and what it told (8, finer, unknown, or none where it
// was not taken), and the summary how often it told the panel's depth, nothing, or the wrong one.

#include "bench/CalibrationCheck.h"
#include "bench/PanelFloor.h"
#include "calibrator/measure/TargetReached.h"
#include "calibrator/measure/WhitePointStep.h"
#include "calibrator/pages/matching/UsableMaximum.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/CCalRGB.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/RampLevel.h"
#include "plugins/lutrix/StageDepth.h"
#include "plugins/lutrix/WhiteRefine.h"
#include "plugins/probex/Probex.h"

#include "platform/display/DisplayServices.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"

#include <QCoreApplication>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using panelfloor::BrightestWhite;
using panelfloor::Floor;
using panelfloor::FloorOf;

// A tone table whose output is the built-in table's raised to a power and bent by a mid-tone factor.
std::vector<std::pair<double, double>> Reshaped(const std::vector<std::pair<double, double>>& points, double power,
                                                double bend) {
    std::vector<std::pair<double, double>> out;
    for (const auto& [s, t] : points)
        out.push_back({s, std::pow(t, power) * (1.0 - bend * (1.0 - s) * s)});
    out.back().second = 1.0;
    return out;
}

// A tube-like response: a power law over a raised black (offset), sampled as a table.
std::vector<std::pair<double, double>> OffsetPower(double gamma, double offset) {
    std::vector<std::pair<double, double>> out;
    const double low = std::pow(offset / (1.0 + offset), gamma);
    for (int i = 0; i <= 20; ++i) {
        const double s = i / 20.0;
        out.push_back({s, (std::pow((s + offset) / (1.0 + offset), gamma) - low) / (1.0 - low)});
    }
    return out;
}

// A response whose light sets in only above a drive `toe` and then follows a power law compressed towards full
// drive (a shoulder: the log-log slope falls from gamma to gamma / (1 + shoulder)), sampled densely near black.
std::vector<std::pair<double, double>> ToeShoulder(double gamma, double toe, double shoulder) {
    auto light = [&](double s) {
        const double x = std::pow(std::max(0.0, (s - toe) / (1.0 - toe)), gamma);
        return x / (1.0 + shoulder * x);
    };
    std::vector<std::pair<double, double>> out;
    for (double s : {0.0,  0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1,  0.125, 0.15, 0.2, 0.25, 0.3,
                     0.35, 0.4,  0.45, 0.5,  0.55, 0.6,  0.65, 0.7,  0.75, 0.8,   0.85, 0.9, 0.95, 1.0})
        out.push_back({s, light(s) / light(1.0)});
    return out;
}

// A response whose light sets in only above a drive `toe`, follows a power law, and above 90 % drive bends gently
// under it (a shoulder that sets in smoothly: at full drive the power law's light less `give` of it, the light still
// rising throughout), sampled densely at both ends.
std::vector<std::pair<double, double>> ToeGentleShoulder(double gamma, double toe, double give) {
    auto light = [&](double s) {
        const double x = std::pow(std::max(0.0, (s - toe) / (1.0 - toe)), gamma);
        const double w = std::max(0.0, (s - 0.9) / 0.1);
        return x * (1.0 - give * w * w * w);
    };
    std::vector<std::pair<double, double>> out;
    for (double s : {0.0,  0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1,  0.125, 0.15, 0.2,  0.25, 0.3,  0.35, 0.4,
                     0.45, 0.5,  0.55, 0.6,  0.65, 0.7,  0.75, 0.8,  0.85, 0.9,   0.92, 0.94, 0.96, 0.98, 1.0})
        out.push_back({s, light(s) / light(1.0)});
    return out;
}

// The built-in panel with the fields of a world file's panel entry.
simulation::Panel FromJson(const char* name, const char* entry) {
    const QByteArray json = QByteArray("{\"panels\": [") + entry + "]}";
    simulation::Panel panel = simulation::World::FromJson(json, QStringLiteral("bench")).panels.front();
    panel.name = QString::fromLatin1(name);
    return panel;
}

std::vector<simulation::Panel> Panels() {
    const simulation::Panel base = simulation::World::BuiltIn().panels.front();
    std::vector<simulation::Panel> panels;

    simulation::Panel def = base;
    def.name = QStringLiteral("default");
    panels.push_back(def);

    simulation::Panel wide = base;
    wide.name = QStringLiteral("widegamut");
    wide.red = {0.680, 0.312};
    wide.green = {0.205, 0.715};
    wide.blue = {0.150, 0.055};
    wide.white = {0.3120, 0.3340};
    wide.whiteLuminance = 320.0;
    wide.black = {0.270, 0.270};
    wide.blackLuminance = 0.20;
    wide.tone[0].points = Reshaped(base.tone[0].points, 1.06, 0.05);
    wide.tone[1].points = Reshaped(base.tone[1].points, 1.10, 0.02);
    wide.tone[2].points = Reshaped(base.tone[2].points, 1.03, 0.08);
    wide.channelInteraction = 0.03;
    panels.push_back(wide);

    simulation::Panel tube = base;
    tube.name = QStringLiteral("tube");
    tube.red = {0.625, 0.340};
    tube.green = {0.285, 0.605};
    tube.blue = {0.150, 0.065};
    tube.white = {0.2810, 0.3110};
    tube.whiteLuminance = 170.0;
    tube.black = {0.290, 0.300};
    tube.blackLuminance = 1.5;
    tube.tone[0].points = OffsetPower(2.5, 0.06);
    tube.tone[1].points = OffsetPower(2.6, 0.08);
    tube.tone[2].points = OffsetPower(2.4, 0.10);
    tube.gammaTableSize = 256;
    tube.channelInteraction = 0.04;
    panels.push_back(tube);

    simulation::Panel laptop = base;
    laptop.name = QStringLiteral("laptop");
    laptop.builtIn = true;
    laptop.red = {0.600, 0.345};
    laptop.green = {0.325, 0.575};
    laptop.blue = {0.155, 0.105};
    laptop.white = {0.2950, 0.3050};
    laptop.whiteLuminance = 280.0;
    laptop.black = {0.255, 0.245};
    laptop.blackLuminance = 0.35;
    laptop.tone[0].points = Reshaped(base.tone[0].points, 0.92, -0.06);
    laptop.tone[1].points = Reshaped(base.tone[1].points, 0.95, -0.04);
    laptop.tone[2].points = Reshaped(base.tone[2].points, 0.90, -0.08);
    laptop.gammaTableSize = 256;
    panels.push_back(laptop);

    // Panels that break the additive model with fixed primaries and a 10-bit output stage.
    simulation::Panel wide8 = wide;
    wide8.name = QStringLiteral("widegamut-8bit");
    wide8.outputBits = 8;
    panels.push_back(wide8);

    panels.push_back(FromJson("drifting", R"({
        "chromaticity": {
            "red": [[0.02, 0.520, 0.325], [0.1, 0.590, 0.331], [0.3, 0.638, 0.334], [0.7, 0.652, 0.335],
                    [1, 0.655, 0.335]],
            "green": [[0.02, 0.295, 0.520], [0.1, 0.303, 0.585], [0.3, 0.308, 0.610], [1, 0.310, 0.620]],
            "blue": [[0.02, 0.185, 0.130], [0.1, 0.165, 0.085], [0.3, 0.156, 0.066], [1, 0.152, 0.058]]}})"));
    panels.push_back(FromJson("uneven", R"({
        "channelInteraction": 0.005,
        "interaction": {"redGreen": [[0, 0.005], [0.5, 0.02], [1, 0.05]],
                        "greenBlue": [[0, 0.0], [0.5, 0.01], [1, 0.03]],
                        "blueRed": [[0, 0.02], [1, 0.008]]}})"));
    simulation::Panel toe = base;
    toe.name = QStringLiteral("toeshoulder");
    toe.tone[0].points = ToeShoulder(2.4, 0.03, 0.8);
    toe.tone[1].points = ToeShoulder(2.3, 0.02, 0.6);
    toe.tone[2].points = ToeShoulder(2.2, 0.04, 1.0);
    panels.push_back(toe);
    // The built-in panel whose channels' light sets in above a toe below 5 % drive and bends gently under the power
    // law above 90 % (no flat stretch near white).
    simulation::Panel gentle = base;
    gentle.name = QStringLiteral("toe-gentleshoulder");
    gentle.tone[0].points = ToeGentleShoulder(2.4, 0.03, 0.06);
    gentle.tone[1].points = ToeGentleShoulder(2.3, 0.02, 0.05);
    gentle.tone[2].points = ToeGentleShoulder(2.2, 0.04, 0.07);
    panels.push_back(gentle);
    panels.push_back(FromJson("zeroblack", R"({"blackLuminance": 0})"));
    // A wide-gamut 8-bit panel whose dark end departs from a smooth tone: each channel's light sets in above a toe,
    // and the black is bluish, far from the mix of the primaries.
    simulation::Panel darkEnd = wide8;
    darkEnd.name = QStringLiteral("widegamut-8bit-toe");
    darkEnd.tone[0].points = ToeShoulder(2.3, 0.05, 0.3);
    darkEnd.tone[1].points = ToeShoulder(2.2, 0.02, 0.2);
    darkEnd.tone[2].points = ToeShoulder(2.1, 0.07, 0.4);
    darkEnd.black = {0.210, 0.180};
    darkEnd.blackLuminance = 0.4;
    panels.push_back(darkEnd);
    // The built-in panel whose supply sags under load: lit together its channels lose 16 % of their light, so that
    // near full white its light falls as the blue rises (a real panel may; the world reader refuses such panels).
    simulation::Panel sagging = base;
    sagging.name = QStringLiteral("sagging");
    sagging.channelInteraction = 0.16;
    panels.push_back(sagging);
    // An 8-bit panel whose green stays almost flat from 90 % to 95 % drive and then rises steeply to full drive,
    // between the ramps' last three records (the first panel of the built-in world file of such panels).
    panels.push_back(
        simulation::World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/simulation/flat-top-panels.json"))
            .panels.front());
    // Panels whose channels do not add level by level: a pair of channels loses light with their drive beside the
    // loss all channels share (the built-in world file of such panels).
    for (const simulation::Panel& panel :
         simulation::World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/simulation/pair-loss-panels.json"))
             .panels)
        panels.push_back(panel);
    return panels;
}

struct Target {
    double gamma;
    int64_t kelvin;   // -1 native
    double luminance; // -1 none
};

enum class Kind { Gray = 1, GrayBalanced = 2, Rgb = 3 };

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Gray:
        return "gray";
    case Kind::GrayBalanced:
        return "graybalanced";
    case Kind::Rgb:
        return "rgb";
    }
    return "";
}

class Meter {
public:
    XYZColor Read(int r, int g, int b) {
        mSensor.SetColor(r, g, b);
        XYZColor xyz;
        mSensor.ReadXYZ(50, xyz, 0, 0);
        ++mCount;
        return xyz;
    }
    int Count() const { return mCount; }

private:
    CTamsin mSensor;
    int mCount = 0;
};

double Level(int i, int count) { return double(lutrix::RampLevel(i, count - 1)); }

std::vector<XYZColor> ReadRamp(Meter& meter, int count, int rMask, int gMask, int bMask) {
    std::vector<XYZColor> ramp;
    for (int i = 0; i < count; ++i) {
        const int level = int(Level(i, count));
        ramp.push_back(meter.Read(level * rMask, level * gMask, level * bMask));
    }
    return ramp;
}

// The white-point loop as the runs play it: from the tops the white-point correction loaded and the white read
// through them, one step of the runs' own rule per pass on whole-code tops, with the luminance target where there is
// one (targetY > 0); the tops it ends on (on its pass limit those the loop's rule hands over) are loaded and handed
// over. Returns the white it read through the tops handed over, where its last reading was taken through them (the
// gray kind reads its ramp through those tops, so they are the white its correction starts from).
std::optional<XYZColor> RunsWhiteLoop(Lutrix& display, Meter& meter, double targetY) {
    const uint32_t id = display.GetMonitorHandle();
    const auto load = [&](const whitepoint::Tops& t) {
        display::DisplayServices::SetTransferByFormula(id, 0.0f, float(double(t[0]) / 255.0), 1.0f, 0.0f,
                                                       float(double(t[1]) / 255.0), 1.0f, 0.0f,
                                                       float(double(t[2]) / 255.0), 1.0f);
    };
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(id);
    std::vector<float> r(capacity), g(capacity), b(capacity);
    uint32_t count = 0;
    display::DisplayServices::GetTransferByTable(id, capacity, r.data(), g.data(), b.data(), count);
    whitepoint::Tops tops{std::lround(double(r[count - 1]) * 255.0), std::lround(double(g[count - 1]) * 255.0),
                          std::lround(double(b[count - 1]) * 255.0)};
    XYZColor white = meter.Read(255, 255, 255);
    whitepoint::Rule rule;
    rule.targetY = targetY;
    whitepoint::Memory memory;
    const Types::xyYColor aim = ColorSpaces::XYZ2xyY(whitepoint::AimWhite(display));
    for (int64_t pass = 1;; ++pass) {
        display.AddWhitePointReading(tops[0], tops[1], tops[2], white);
        const whitepoint::Next next = whitepoint::NextTops(tops, ColorSpaces::XYZ2xyY(white), aim, rule, memory);
        if (!next.settled) {
            load(next.tops);
            white = meter.Read(255, 255, 255);
        }
        const whitepoint::PassEnd end = whitepoint::EndOfPass(memory, tops, next, pass, ColorSpaces::XYZ2xyY(white));
        if (end.ends) {
            if (!next.settled)
                display.AddWhitePointReading(next.tops[0], next.tops[1], next.tops[2], white);
            if (!end.handedWasRead)
                load(end.handed);
            display.SetWhitePointScale(end.handed[0], end.handed[1], end.handed[2]);
            return end.handedWasRead ? std::optional<XYZColor>(white) : std::nullopt;
        }
        tops = next.tops;
    }
}

// The uncorrected readings handed to the display object as the runs hand them before the white-point correction.
void HandOverUncorrected(Lutrix& display, const XYZColor& black, const XYZColor& white, const XYZColor& gray,
                         const std::array<XYZColor, 3>& primaries) {
    display.SetUncorrectedBlack(black);
    display.SetUncorrectedWhite(white);
    display.SetUncWhiteTrue(white);
    display.SetPhosphors(primaries[0], primaries[1], primaries[2]);
    display.SetUncorrectedGray(gray);
}

// The white on the linear LUT, the loaded LUT put back after it.
void ReadLinearWhite(Lutrix& display, Meter& meter) {
    const uint32_t id = display.GetMonitorHandle();
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(id);
    std::vector<float> r(capacity), g(capacity), b(capacity);
    uint32_t filled = 0;
    display::DisplayServices::GetTransferByTable(id, capacity, r.data(), g.data(), b.data(), filled);
    display.SetLinear();
    meter.Read(255, 255, 255);
    display::DisplayServices::SetTransferByTable(id, filled, r.data(), g.data(), b.data());
}

XYZColor TemperatureWhite(int64_t kelvin) {
    double X, Y, Z;
    Kelvin2XYZ(kelvin, X, Y, Z);
    return {X, Y, Z};
}

// The white a calibration is judged against: the temperature's, or the panel's native white (noise-free).
XYZColor ReferenceWhite(const simulation::Panel& panel, const Target& target) {
    if (target.kelvin > 0)
        return TemperatureWhite(target.kelvin);
    const simulation::Tristimulus t = panel.Emit(1.0, 1.0, 1.0);
    return {t.X, t.Y, t.Z};
}

struct Outcome {
    int readings = 0;
    int darkReadings = 0;
    int probeReadings = 0; // of the readings, the stage-depth probe's
    lutrix::correction::StageDepth probed = lutrix::correction::StageDepth::Unknown; // what the probe told
    int stageBits = 0;                                                               // the panel's own output depth
    double computeMs = 0.0; // the correction's compute from the run's readings (its first computation)
    calibrationcheck::Figures figures;
    targetreached::Judgement said; // what the run's own readings told of its target, as its result page says it
    bool failed = false;
};

struct Calibration {
    int readings = 0;
    int64_t result = 0;
    double computeMs = 0.0; // wall time of the correction's computation and load from the run's readings
    int darkReadings = 0;   // of the readings, those at the dark levels the correction asked for
    int probeReadings = 0;  // of the readings, the stage-depth probe's
};

// The runs' refinement of the white right after the correction is loaded (the matching runs', and a single run's
// where the correction's white wants readings): passes of the white read several times through the loaded
// correction and handed to the correction, until it asks for no further pass or the last pass.
void RefineWhite(Lutrix& display, Meter& meter, int64_t includeLuminance, bool matching) {
    const int passes = matching ? lutrix::correction::kWhitePasses : lutrix::correction::kSingleWhitePasses;
    for (int pass = 1; pass <= passes; ++pass) {
        std::vector<XYZColor> whites;
        for (int k = 0; k < lutrix::correction::kWhiteReadings; ++k)
            whites.push_back(meter.Read(255, 255, 255));
        bool again = false;
        const bool last = pass == passes;
        if (display.RefineWhite(int32_t(whites.size()), whites.data(), includeLuminance, last, again) != 0 || !again)
            break;
        if (!matching && display.WhiteSettled())
            break;
    }
}

// Measures the display (the sensor placed on it) as the calibration recipe of its kind does and loads its
// correction; the readings taken, the correction's result (0 success) and its compute time. refineWhite: the
// matching runs' refinement of the white follows the correction's load (a single run's follows it where the
// correction's white wants readings).
Calibration Calibrate(const std::shared_ptr<Lutrix>& display, Kind kind, const Target& target,
                      bool refineWhite = false) {
    display->SetTargetGamma(target.gamma);
    display->SetTargetWhitePoint(target.kelvin);
    const bool withLuminance = target.luminance > 0.0;
    display->SetUserWhiteLuminance(target.luminance);
    display->mLuminanceMode = withLuminance ? 1 : 0;
    const int64_t includeLuminance = withLuminance ? 1 : 0;

    Meter meter;
    auto setting = [](const char* name, int fallback) {
        return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
    };
    // The readings follow the measuring runs of the calibration recipes: ramps of 16 records (the runs take 15
    // samples and one more); the gray-balanced runs read the primaries apart only with a luminance target, and
    // otherwise take them from the channel ramps' brightest records, as the gray recipes always read them apart.
    const int count = setting("BENCH_LEVELS", 16);
    const bool separatePrimaries = kind != Kind::GrayBalanced || withLuminance;
    display->SetWhitePointScale(-1, -1, -1);
    display->SetLinear();
    const XYZColor white = meter.Read(255, 255, 255);
    XYZColor black = meter.Read(0, 0, 0);
    XYZColor middle = white;
    std::array<XYZColor, 3> primaries{};
    // The gray recipe without a luminance target reads no gray point apart.
    const bool grayOnLinear = kind == Kind::Gray && !withLuminance;
    if (separatePrimaries) {
        if (!grayOnLinear)
            middle = meter.Read(127, 127, 127);
        primaries = {meter.Read(255, 0, 0), meter.Read(0, 255, 0), meter.Read(0, 0, 255)};
    }
    std::vector<XYZColor> red, green, blue, gray;
    if (kind != Kind::Gray) {
        // The runs with a luminance target read the black again right before the ramps.
        if (withLuminance)
            black = meter.Read(0, 0, 0);
        red = ReadRamp(meter, count, 1, 0, 0);
        green = ReadRamp(meter, count, 0, 1, 0);
        blue = ReadRamp(meter, count, 0, 0, 1);
        gray = ReadRamp(meter, count, 1, 1, 1);
        if (!separatePrimaries)
            primaries = {red.back(), green.back(), blue.back()};
        middle = gray[size_t(count / 2)];
    }
    HandOverUncorrected(*display, black, white, middle, primaries);

    // The gray recipe without a luminance target steers no white: it reads its gray ramp on the linear LUT and
    // the correction finds the white's tops itself.
    std::optional<XYZColor> handedWhite;
    if (!grayOnLinear) {
        display->ApplyCorrectionWP(1, includeLuminance);
        if (target.kelvin == -1 && !withLuminance)
            display->SetWhitePointScale(255, 255, 255);
        else
            handedWhite = RunsWhiteLoop(*display, meter, target.luminance);
    }

    if (kind == Kind::Gray) {
        if (!grayOnLinear)
            display->ApplyCorrectionWP(1, includeLuminance);
        gray = ReadRamp(meter, count, 1, 1, 1);
        gray.back() = whitepoint::RampTopWithHandedWhite(gray.back(), handedWhite);
        display->Lutrix::SetSamples(count, gray.data());
    } else if (kind == Kind::GrayBalanced) {
        AsCCalGB(display)->SetSamplesRGBG(count, red.data(), green.data(), blue.data(), gray.data());
    } else {
        AsCCalRGB(display)->SetSamplesRGBG(count, red.data(), green.data(), blue.data(), gray.data());
    }
    const int readingsBefore = meter.Count();
    // The levels near black and near white the correction asks for, each read on the red, green, blue and gray
    // ramps, by the gray kind on its gray ramp alone (BENCH_DARK: these levels instead, "off" none).
    std::vector<int64_t> levels = display->DarkLevelsToRead();
    const QString forced = qEnvironmentVariable("BENCH_DARK");
    if (!forced.isEmpty()) {
        levels.clear();
        for (const QString& level : forced.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (level != QLatin1String("off"))
                levels.push_back(level.toLongLong());
    }
    // Read through the LUT the ramps were read through (the channel ramps' linear one); the correction loads its
    // own LUT after them.
    std::vector<XYZColor> dark[4];
    if (!levels.empty() && kind != Kind::Gray)
        display->SetLinear();
    for (int64_t level : levels) {
        const int l = int(level);
        if (kind != Kind::Gray) {
            dark[0].push_back(meter.Read(l, 0, 0));
            dark[1].push_back(meter.Read(0, l, 0));
            dark[2].push_back(meter.Read(0, 0, l));
        }
        dark[3].push_back(meter.Read(l, l, l));
    }
    auto channel = [&](int c) { return kind != Kind::Gray ? dark[c].data() : nullptr; };
    if (!levels.empty())
        display->SetDarkSamples(int32_t(levels.size()), levels.data(), channel(0), channel(1), channel(2),
                                dark[3].data());
    const int darkReadings = meter.Count() - readingsBefore;
    // The stage-depth probe where the display does not report its depth (BENCH_PROBE=off: none), as the run takes
    // it after the readings near black.
    int probeReadings = 0;
    if (kind != Kind::Gray && qEnvironmentVariable("BENCH_PROBE") != QLatin1String("off")) {
        std::vector<XYZColor> probe;
        const int level = int(Lutrix::StageProbeLevel());
        for (int64_t i = 0; i < display->StageProbeReadings(); ++i) {
            display->LoadStageProbe(i);
            probe.push_back(meter.Read(level, level, level));
        }
        if (!probe.empty())
            display->SetStageProbeSamples(int32_t(probe.size()), probe.data());
        probeReadings = int(probe.size());
    }
    const auto computeStart = std::chrono::steady_clock::now();
    int64_t result = display->ApplyCorrection(1, includeLuminance);
    const double computeMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - computeStart).count();
    display->SetCalibrationDateTime();
    if (result == 0 && (refineWhite || display->WhiteWantsReadings()) &&
        !qEnvironmentVariableIsSet("BENCH_NO_WHITE_REFINEMENT"))
        RefineWhite(*display, meter, includeLuminance, refineWhite);
    // Through the loaded correction the runs read a black and a check ramp (8 records for a power-law target, 16
    // for tone curves or the display's own response) and hand it over; with a luminance target they read the
    // white on the linear LUT once more. They never compute the correction again from that ramp: BENCH_PASSES
    // does so here that many times.
    const int correctedCount = setting("BENCH_CORRECTED", target.gamma > 0.0 ? 8 : 16);
    const int passes = setting("BENCH_PASSES", 0);
    if (result == 0 && correctedCount >= 2) {
        const XYZColor correctedBlack = meter.Read(0, 0, 0);
        display->SetCorrectedBlack(correctedBlack);
        std::vector<XYZColor> corrected = ReadRamp(meter, correctedCount, 1, 1, 1);
        // The check ramp's white is the corrected white the runs hand over.
        display->SetCorrectedWhite(corrected.back());
        display->SetCorrected(correctedCount, corrected.data());
        // A white the readings leave in doubt is read again, as the runs do.
        targetreached::ConfirmWhite(*display, [&meter](std::vector<XYZColor>& into) {
            for (int k = 0; k < targetreached::kConfirmReadings; ++k)
                into.push_back(meter.Read(255, 255, 255));
            return int64_t(0);
        });
        for (int pass = 0; pass < passes && result == 0; ++pass) {
            result = display->ApplyCorrection(1, includeLuminance);
            corrected = ReadRamp(meter, correctedCount, 1, 1, 1);
            display->SetCorrected(correctedCount, corrected.data());
        }
        if (withLuminance)
            ReadLinearWhite(*display, meter);
    }
    return {meter.Count(), result, computeMs, darkReadings, probeReadings};
}

// A world of the panels side by side with the instrument's seed, behind virtual displays; the display list on it,
// every display's correction of the kind.
std::shared_ptr<LutrixTracker> UseWorld(const std::vector<simulation::Panel>& panels, Kind kind, uint64_t seed) {
    simulation::World world = simulation::World::BuiltIn();
    world.panels = panels;
    for (size_t i = 0; i < world.panels.size(); ++i)
        world.panels[i].bounds = QRect(1920 * int(i), 0, 1920, 1080);
    world.instrument.readMs = 0;
    world.instrument.seed = seed;
    // Noise off for every reading of the run, the matching track's maximum-white readings included.
    if (qEnvironmentVariableIsSet("BENCH_NOISELESS")) {
        world.instrument.relativeNoise = 0.0;
        world.instrument.absoluteNoise = 0.0;
    }
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    auto tracker = std::make_shared<LutrixTracker>();
    tracker->Initialize(0);
    for (int64_t i = 0; i < tracker->GetCount(); ++i) {
        tracker->SetCurrentGammaObject(i);
        tracker->ReplaceCurrent(int64_t(kind));
    }
    tracker->SetCurrentGammaObject(0);
    return tracker;
}

Outcome Run(const simulation::Panel& panel, Kind kind, const Target& target, uint64_t seed,
            const std::vector<double>& floorLevels) {
    const std::shared_ptr<LutrixTracker> tracker = UseWorld({panel}, kind, seed);
    std::shared_ptr<Lutrix> display = tracker->GetCurrentGammaObject();
    simulation::SensorPlacement::Set(display->GetMonitorHandle(), 0.5, 0.5);
    const bool withLuminance = target.luminance > 0.0;
    const Calibration calibration = Calibrate(display, kind, target);
    const targetreached::Judgement said = targetreached::Judge(*display);

    // Verification with the instrument's noise off.
    simulation::World::Current().instrument.relativeNoise = 0.0;
    simulation::World::Current().instrument.absoluteNoise = 0.0;
    if (qEnvironmentVariableIsSet("BENCH_EXACT_OUTPUT"))
        simulation::World::Current().panels.front().outputBits = 30;
    Meter verify;
    const XYZColor ref = ReferenceWhite(panel, target);
    std::function<void(double, double, double)> detail;
    size_t checked = 0;
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        detail = [&](double v, double gamma, double dE) {
            const double best = checked < floorLevels.size() ? floorLevels[checked] : NAN;
            ++checked;
            std::printf("  v=%.2f gamma=%.4f dE=%.3f floor=%.3f\n", v, gamma, dE, best);
        };
    Outcome outcome;
    outcome.said = said;
    outcome.figures = calibrationcheck::Check([&](int level) { return verify.Read(level, level, level); }, ref,
                                              target.gamma, withLuminance ? target.luminance : 0.0, detail);
    outcome.readings = calibration.readings;
    outcome.darkReadings = calibration.darkReadings;
    outcome.probeReadings = calibration.probeReadings;
    if (calibration.probeReadings > 0)
        outcome.probed = display->ProbedStageDepth();
    outcome.stageBits = panel.outputBits;
    outcome.computeMs = calibration.computeMs;
    outcome.failed = calibration.result != 0;
    simulation::SensorPlacement::Clear();
    display::DisplayServices::SetBackend(nullptr);
    return outcome;
}

// The maximum white the display shows at the target's white point, as the matching track measures it: on the
// linear LUT the white, black, gray and primaries are read and handed over, the white-point correction is loaded
// without a luminance target, and the runs' loop steers the white to the target chromaticity; the white through the
// steered tops is the maximum. The linear LUT is loaded again.
double MaximumWhite(Lutrix& display) {
    Meter meter;
    display.SetWhitePointScale(-1, -1, -1);
    display.SetLinear();
    const XYZColor white = meter.Read(255, 255, 255);
    const XYZColor black = meter.Read(0, 0, 0);
    const XYZColor gray = meter.Read(127, 127, 127);
    const std::array<XYZColor, 3> primaries{meter.Read(255, 0, 0), meter.Read(0, 255, 0), meter.Read(0, 0, 255)};
    HandOverUncorrected(display, black, white, gray, primaries);
    display.ApplyCorrectionWP(1, 0);
    RunsWhiteLoop(display, meter, -1.0);
    const double maximum = meter.Read(255, 255, 255).Y;
    display.SetWhitePointScale(-1, -1, -1);
    display.SetLinear();
    return maximum;
}

// How alike the displays of a matching run are, read back without noise: the largest CIEDE2000 between any two
// whites, the largest luminance difference of two whites in % of the lower, and the largest CIEDE2000 between two
// displays' grays at equal input (10 % to 100 %), all against the common target white; beside them the gray and
// white floors of the worse display (its best codes against the target, as FloorOf finds them): an 8-bit stage may
// hold no white within a few tenths of the target white, which then counts towards every white difference. The
// displays' best codes differ from one another too (a stage whose white steps its luminance coarsely may hold no
// white near another display's): the luminance and gray figures between their best codes stand beside the
// measured ones.
struct MatchFigures {
    int64_t common = 0;
    double whiteDE00 = 0.0;
    double lumDiffPct = 0.0;
    double grayDE00 = 0.0;
    double grayFloor = 0.0;
    double whiteFloor = 0.0; // the worse display's best white codes from the target white (FloorOf's white figure)
    double floorsLumDiffPct = 0.0; // the largest luminance difference of two displays' best white codes, %
    double floorsGrayDE00 = 0.0;   // the largest CIEDE2000 between two displays' best codes for one gray level
    std::vector<double> toTarget;  // each display's white from the target white, CIEDE2000 at its own luminance
    std::vector<double> pairs;     // each pair's whites apart (1-2, 1-3, .., 2-3, ..), CIEDE2000
    std::vector<double> floors;    // each display's white floor (FloorOf's white figure)
    std::vector<double> whiteY;    // each display's white luminance
    std::vector<double> maximum;   // each display's maximum white as the track reads it
    std::vector<double> brightest; // each display's brightest white at the target chromaticity (BrightestWhite)
    double computeMs = 0.0;        // the longest compute of one display's correction
    int readings = 0;              // the most readings one display's calibration took
    bool failed = false;
};

// The matching recipe: each display's maximum white at the target white point, the lowest of them less the track's
// margin (UsableMaximum), floored to whole cd/m2 and with no room-light recommendation, as the common luminance,
// then each display calibrated to the common target.
MatchFigures RunMatching(const std::vector<simulation::Panel>& panels, Kind kind, uint64_t seed) {
    const std::shared_ptr<LutrixTracker> tracker = UseWorld(panels, kind, seed);
    const int64_t count = tracker->GetCount();
    Target target{2.2, 6500, -1.0};
    const XYZColor targetWhite = TemperatureWhite(target.kelvin);
    // Each display's maximum reading and its calibration draw their noise from streams of their own, so a change
    // that takes one more reading on one display leaves the other displays' noise as it was.
    auto ownNoise = [seed](int64_t display, uint64_t phase) {
        simulation::World& world = simulation::World::Current();
        world.instrument.seed = seed * 1000003u + uint64_t(display) * 16u + phase;
        world.ReseedNoise();
    };
    MatchFigures m;
    double lowest = 1e300;
    for (int64_t i = 0; i < count; ++i) {
        const std::shared_ptr<Lutrix> display = tracker->GetGammaObject(i);
        simulation::SensorPlacement::Set(display->GetMonitorHandle(), 0.5, 0.5);
        display->SetTargetWhitePoint(target.kelvin);
        ownNoise(i, 0);
        m.maximum.push_back(MaximumWhite(*display));
        m.brightest.push_back(BrightestWhite(panels[size_t(i)], targetWhite));
        lowest = std::min(lowest, Matching::UsableMaximum(m.maximum.back()));
    }
    m.common = int64_t(std::floor(lowest));
    target.luminance = double(m.common);
    // Each display's white is refined towards the white the displays calibrated before it show, as the matching
    // track hands it over.
    std::vector<XYZColor> refined;
    for (int64_t i = 0; i < count; ++i) {
        const std::shared_ptr<Lutrix> display = tracker->GetGammaObject(i);
        simulation::SensorPlacement::Set(display->GetMonitorHandle(), 0.5, 0.5);
        ownNoise(i, 1);
        display->SetWhitesToMatch(refined);
        const Calibration calibration = Calibrate(display, kind, target, true);
        if (const std::optional<XYZColor> white = display->RefinedWhite())
            refined.push_back(*white);
        m.failed = calibration.result != 0 || m.failed;
        m.readings = std::max(m.readings, calibration.readings);
        m.computeMs = std::max(m.computeMs, calibration.computeMs);
    }

    simulation::World::Current().instrument.relativeNoise = 0.0;
    simulation::World::Current().instrument.absoluteNoise = 0.0;
    const XYZColor ref = calibrationcheck::Neutral(targetWhite, target.luminance);
    std::vector<XYZColor> whites;
    std::vector<std::vector<XYZColor>> grays, best;
    for (int64_t i = 0; i < count; ++i) {
        simulation::SensorPlacement::Set(tracker->GetGammaObject(i)->GetMonitorHandle(), 0.5, 0.5);
        Meter verify;
        whites.push_back(verify.Read(255, 255, 255));
        const XYZColor neutral = calibrationcheck::Neutral(targetWhite, whites.back().Y);
        m.toTarget.push_back(calibrationcheck::DeltaE00(whites.back(), neutral, neutral));
        m.whiteY.push_back(whites.back().Y);
        grays.emplace_back();
        for (int k = calibrationcheck::kFirstStep; k <= calibrationcheck::kSteps; ++k) {
            const int level = calibrationcheck::StepLevel(k);
            grays.back().push_back(verify.Read(level, level, level));
        }
        const Floor floor = FloorOf(panels[size_t(i)], targetWhite, target.gamma, target.luminance);
        m.grayFloor = std::max(m.grayFloor, floor.grayMax);
        m.whiteFloor = std::max(m.whiteFloor, floor.white);
        m.floors.push_back(floor.white);
        best.push_back(floor.light);
    }
    // Two whites' luminance difference in % of the lower, and the largest CIEDE2000 between two displays' grays.
    const auto lumApart = [](const XYZColor& p, const XYZColor& q) {
        return 100.0 * std::abs(p.Y - q.Y) / std::min(p.Y, q.Y);
    };
    const auto graysApart = [&](const std::vector<XYZColor>& p, const std::vector<XYZColor>& q) {
        double worst = 0.0;
        for (size_t k = 0; k < p.size() && k < q.size(); ++k)
            worst = std::max(worst, calibrationcheck::DeltaE00(p[k], q[k], ref));
        return worst;
    };
    for (size_t a = 0; a < whites.size(); ++a)
        for (size_t b = a + 1; b < whites.size(); ++b) {
            m.pairs.push_back(calibrationcheck::DeltaE00(whites[a], whites[b], ref));
            m.whiteDE00 = std::max(m.whiteDE00, m.pairs.back());
            m.lumDiffPct = std::max(m.lumDiffPct, lumApart(whites[a], whites[b]));
            m.grayDE00 = std::max(m.grayDE00, graysApart(grays[a], grays[b]));
            m.floorsLumDiffPct = std::max(m.floorsLumDiffPct, lumApart(best[a].back(), best[b].back()));
            m.floorsGrayDE00 = std::max(m.floorsGrayDE00, graysApart(best[a], best[b]));
        }
    simulation::SensorPlacement::Clear();
    display::DisplayServices::SetBackend(nullptr);
    return m;
}

// The matching runs over a world of two and of three unlike panels (8- and 10-bit stages mixed), one of the
// built-in panel, a wide-gamut one and an 8-bit laptop panel, and one of the 8-bit wide-gamut panel and the 8-bit
// panel whose green rises steeply near full drive, each seed on its own line, then the worst over the
// seeds against the aims: whites within 0.5 CIEDE2000 of one another, luminances within 1 %, grays within 1.0
// CIEDE2000 or the worse display's gray floor plus 0.3, whichever is larger.
void RunMatchingWorlds(const std::vector<simulation::Panel>& all, const std::vector<Kind>& kinds, int seeds,
                       uint64_t firstSeed) {
    auto named = [&](const char* name) {
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const simulation::Panel& p) { return p.name == QLatin1String(name); });
        return *found;
    };
    simulation::Panel laptop8 = named("laptop");
    laptop8.name = QStringLiteral("laptop-8bit");
    laptop8.outputBits = 8;
    const std::vector<std::vector<simulation::Panel>> worlds{
        {named("widegamut-8bit"), named("drifting")},
        {named("widegamut-8bit"), named("drifting"), named("uneven")},
        {named("default"), named("widegamut"), laptop8},
        {named("widegamut-8bit"), named("flatgreen-8bit")}};
    for (const std::vector<simulation::Panel>& panels : worlds) {
        QStringList names;
        for (const simulation::Panel& panel : panels)
            names << panel.name;
        for (Kind kind : kinds) {
            MatchFigures worst;
            int askedTooMuch = 0; // seeds whose common luminance lies above the dimmest display's brightest white
            // Pairs of displays whose whites lie further apart than 0.5 CIEDE2000 or, where their white floors
            // add up to more, than those floors allow, over all pairs of all seeds.
            int pairsOver = 0, pairsAll = 0;
            for (int k = 0; k < seeds; ++k) {
                const uint64_t seed = firstSeed + uint64_t(k);
                const MatchFigures m = RunMatching(panels, kind, seed);
                QStringList toTarget, maxima, pairs, floors;
                for (double apart : m.pairs)
                    pairs << QString::number(apart, 'f', 3);
                for (double floor : m.floors)
                    floors << QString::number(floor, 'f', 3);
                for (size_t d = 0; d < m.toTarget.size(); ++d) {
                    toTarget << QString::number(m.toTarget[d], 'f', 3) + QLatin1Char('@') +
                                    QString::number(m.whiteY[d], 'f', 1);
                    maxima << QString::number(m.maximum[d], 'f', 1) + QLatin1Char(':') +
                                  QString::number(m.brightest[d], 'f', 1);
                }
                std::printf("matching panels=%s kind=%s seed=%llu common=%lld white_dE00_between=%.3f "
                            "lum_diff_pct=%.3f gray_dE00_between=%.3f gray_floor=%.3f white_floor=%.3f "
                            "floors_lum_diff_pct=%.3f floors_gray_dE00_between=%.3f white_pairs=%s white_floors=%s "
                            "white_dE00_to_target@Y=%s max_read:brightest=%s "
                            "readings=%d compute_ms=%.1f%s\n",
                            qPrintable(names.join(QLatin1Char('+'))), KindName(kind),
                            static_cast<unsigned long long>(seed), static_cast<long long>(m.common), m.whiteDE00,
                            m.lumDiffPct, m.grayDE00, m.grayFloor, m.whiteFloor, m.floorsLumDiffPct, m.floorsGrayDE00,
                            qPrintable(pairs.join(QLatin1Char('/'))), qPrintable(floors.join(QLatin1Char('/'))),
                            qPrintable(toTarget.join(QLatin1Char('/'))), qPrintable(maxima.join(QLatin1Char('/'))),
                            m.readings, m.computeMs, m.failed ? " (correction failed)" : "");
                worst.readings = std::max(worst.readings, m.readings);
                worst.whiteDE00 = std::max(worst.whiteDE00, m.whiteDE00);
                worst.lumDiffPct = std::max(worst.lumDiffPct, m.lumDiffPct);
                worst.grayDE00 = std::max(worst.grayDE00, m.grayDE00);
                worst.grayFloor = std::max(worst.grayFloor, m.grayFloor);
                worst.whiteFloor = std::max(worst.whiteFloor, m.whiteFloor);
                worst.floorsLumDiffPct = std::max(worst.floorsLumDiffPct, m.floorsLumDiffPct);
                worst.floorsGrayDE00 = std::max(worst.floorsGrayDE00, m.floorsGrayDE00);
                worst.failed = worst.failed || m.failed;
                if (double(m.common) > *std::min_element(m.brightest.begin(), m.brightest.end()))
                    ++askedTooMuch;
                size_t pair = 0;
                for (size_t a = 0; a < m.floors.size(); ++a)
                    for (size_t b = a + 1; b < m.floors.size(); ++b, ++pair) {
                        ++pairsAll;
                        if (m.pairs[pair] > std::max(0.5, m.floors[a] + m.floors[b]))
                            ++pairsOver;
                    }
            }
            const double grayAim = std::max(1.0, worst.grayFloor + 0.3);
            const bool met =
                !worst.failed && worst.whiteDE00 <= 0.5 && worst.lumDiffPct <= 1.0 && worst.grayDE00 <= grayAim;
            std::printf("summary matching panels=%s kind=%s seeds=%d worst white_dE00_between=%.3f (aim 0.5) "
                        "lum_diff_pct=%.3f (aim 1) gray_dE00_between=%.3f (aim %.3f) gray_floor=%.3f "
                        "white_floor=%.3f floors_lum_diff_pct=%.3f floors_gray_dE00_between=%.3f "
                        "white_pairs_over_floors=%d/%d common_above_brightest=%d readings=%d %s\n",
                        qPrintable(names.join(QLatin1Char('+'))), KindName(kind), seeds, worst.whiteDE00,
                        worst.lumDiffPct, worst.grayDE00, grayAim, worst.grayFloor, worst.whiteFloor,
                        worst.floorsLumDiffPct, worst.floorsGrayDE00, pairsOver, pairsAll, askedTooMuch, worst.readings,
                        met ? "met" : "MISSED");
            std::fflush(stdout);
        }
    }
}

std::string CaseText(const simulation::Panel& panel, Kind kind, const Target& target) {
    char text[256];
    const std::string white = target.kelvin > 0 ? std::to_string(target.kelvin) : std::string("native");
    const std::string cd = target.luminance > 0.0 ? std::to_string(std::lround(target.luminance)) : "none";
    std::snprintf(text, sizeof text, "panel=%s kind=%s target=%.1f/%s/%s", qPrintable(panel.name), KindName(kind),
                  target.gamma, white.c_str(), cd.c_str());
    return text;
}

// What the stage-depth probe told: "8", "finer", "unknown", or "none" where it was not taken.
std::string ProbeText(const Outcome& o) {
    if (o.probeReadings == 0)
        return "none";
    switch (o.probed) {
    case lutrix::correction::StageDepth::EightBits:
        return "8";
    case lutrix::correction::StageDepth::Finer:
        return "finer";
    case lutrix::correction::StageDepth::Unknown:
        break;
    }
    return "unknown";
}

// Whether a run missed its target by the noise-free check: its white more than 1 CIEDE2000 from the target white,
// or its luminance more than the brightness window from the target.
bool OffTarget(const Outcome& o, bool withLuminance) {
    return o.figures.whiteDE00 > targetreached::kWhiteTolerance ||
           (withLuminance && std::abs(o.figures.lumErrPct) > 100.0 * targetreached::kLuminanceWindow);
}

// How the runs' own words about a missed target agree with the check, per correction kind: runs off their target
// and of them those whose result page stays silent (the worst white among those, and how many the readings leave in
// doubt), runs on their target and of them those whose page says they missed.
struct WordsTally {
    int off = 0, silent = 0, inNoise = 0, on = 0, alarms = 0;
    double worstSilent = 0.0;
    void Add(const Outcome& o, bool withLuminance) {
        if (o.failed)
            return;
        if (OffTarget(o, withLuminance)) {
            ++off;
            if (!o.said.Missed()) {
                ++silent;
                inNoise += targetreached::WhiteInDoubt(o.said) ? 1 : 0;
                worstSilent = std::max(worstSilent, o.figures.whiteDE00);
            }
        } else {
            ++on;
            alarms += o.said.Missed() ? 1 : 0;
        }
    }
};
std::array<WordsTally, 4> gWords; // by Kind; [0] all kinds

void PrintOutcome(const std::string& what, uint64_t seed, const Outcome& o, const Floor& floor, bool withLuminance) {
    const calibrationcheck::Figures& f = o.figures;
    char lum[32];
    if (withLuminance)
        std::snprintf(lum, sizeof lum, "%.2f", f.lumErrPct);
    else
        std::snprintf(lum, sizeof lum, "na");
    std::printf(
        "%s seed=%llu readings=%d dark=%d probe=%d:%s white_dE00=%.3f lum_err_pct=%s gamma_err=%.4f gray_dE00_max=%.3f "
        "gray_dE00_mean=%.3f gray5_dE00=%.3f floor_max=%.3f floor_mean=%.3f over_floor_max=%.3f "
        "over_floor_mean=%.3f floor_gamma_err=%.4f floor_white=%.3f compute_ms=%.1f said=%s:%.3f~%.3f%s%s\n",
        what.c_str(), static_cast<unsigned long long>(seed), o.readings, o.darkReadings, o.probeReadings,
        ProbeText(o).c_str(), f.whiteDE00, lum, f.gammaErr, f.grayDE00Max, f.grayDE00Mean, f.gray5DE00, floor.grayMax,
        floor.grayMean, f.grayDE00Max - floor.grayMax, f.grayDE00Mean - floor.grayMean, floor.gammaErr, floor.white,
        o.computeMs, o.said.Missed() ? "missed" : "reached", o.said.whiteDE00, o.said.whiteNoise,
        o.said.Missed() == OffTarget(o, withLuminance) ? "" : (o.said.Missed() ? " (false alarm)" : " (silent miss)"),
        o.failed ? " (correction failed)" : "");
}

// Mean and worst of each figure over the seeds (the luminance error counts by its size).
void PrintSummary(const std::string& what, const std::vector<Outcome>& outcomes, const Floor& floor,
                  bool withLuminance) {
    auto stat = [&](const std::function<double(const Outcome&)>& value) {
        double sum = 0.0, worst = 0.0;
        for (const Outcome& o : outcomes) {
            sum += value(o);
            worst = std::max(worst, value(o));
        }
        return std::pair<double, double>{sum / double(outcomes.size()), worst};
    };
    const auto readings = stat([](const Outcome& o) { return double(o.readings); });
    const auto white = stat([](const Outcome& o) { return o.figures.whiteDE00; });
    const auto lum = stat([](const Outcome& o) { return std::abs(o.figures.lumErrPct); });
    const auto gamma = stat([](const Outcome& o) { return o.figures.gammaErr; });
    const auto grayMax = stat([](const Outcome& o) { return o.figures.grayDE00Max; });
    const auto grayMean = stat([](const Outcome& o) { return o.figures.grayDE00Mean; });
    const auto gray5 = stat([](const Outcome& o) { return o.figures.gray5DE00; });
    const auto compute = stat([](const Outcome& o) { return o.computeMs; });
    const auto failed = std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.failed; });
    // The probe's answers against the panel's depth.
    int right = 0, unknown = 0, wrong = 0;
    for (const Outcome& o : outcomes) {
        if (o.probeReadings == 0)
            continue;
        if (o.probed == lutrix::correction::StageDepth::Unknown)
            ++unknown;
        else if ((o.probed == lutrix::correction::StageDepth::EightBits) == (o.stageBits <= 8))
            ++right;
        else
            ++wrong;
    }
    char lumText[48];
    if (withLuminance)
        std::snprintf(lumText, sizeof lumText, "%.2f/%.2f", lum.first, lum.second);
    else
        std::snprintf(lumText, sizeof lumText, "na");
    std::printf("summary %s seeds=%zu readings=%.0f/%.0f white_dE00=%.3f/%.3f abs_lum_err_pct=%s gamma_err=%.4f/%.4f "
                "gray_dE00_max=%.3f/%.3f gray_dE00_mean=%.3f/%.3f gray5_dE00=%.3f/%.3f floor_max=%.3f "
                "floor_mean=%.3f over_floor_max=%.3f/%.3f over_floor_mean=%.3f/%.3f floor_gamma_err=%.4f "
                "floor_white=%.3f compute_ms=%.1f/%.1f probe_right/unknown/wrong=%d/%d/%d failed=%td\n",
                what.c_str(), outcomes.size(), readings.first, readings.second, white.first, white.second, lumText,
                gamma.first, gamma.second, grayMax.first, grayMax.second, grayMean.first, grayMean.second, gray5.first,
                gray5.second, floor.grayMax, floor.grayMean, grayMax.first - floor.grayMax,
                grayMax.second - floor.grayMax, grayMean.first - floor.grayMean, grayMean.second - floor.grayMean,
                floor.gammaErr, floor.white, compute.first, compute.second, right, unknown, wrong, failed);
}

[[noreturn]] void Usage(const char* problem) {
    std::fprintf(stderr,
                 "%s\nusage: calibration_accuracy [--world FILE]... [--seeds N] [--panel NAME]... "
                 "[--kind gray|graybalanced|rgb]... [--depth-known yes|no] [--matching yes]\n",
                 problem);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qputenv("TAMSIN_SIMULATION", "1");
    std::vector<simulation::Panel> panels = Panels();
    int seeds = 1;
    std::optional<bool> depthKnown;
    QStringList onlyPanels;
    std::vector<Kind> kinds;
    bool matching = false;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (i + 1 >= args.size())
            Usage(qPrintable(arg + QStringLiteral(" needs a value")));
        const QString value = args[++i];
        if (arg == QLatin1String("--world")) {
            try {
                for (const simulation::Panel& panel : simulation::World::FromFile(value).panels)
                    panels.push_back(panel);
            } catch (const simulation::WorldError& error) {
                Usage(error.what());
            }
        } else if (arg == QLatin1String("--seeds")) {
            bool ok = false;
            seeds = value.toInt(&ok);
            if (!ok || seeds < 1 || seeds > 1000)
                Usage("--seeds takes a number from 1 to 1000");
        } else if (arg == QLatin1String("--depth-known")) {
            if (value != QLatin1String("yes") && value != QLatin1String("no"))
                Usage("--depth-known takes yes or no");
            depthKnown = value == QLatin1String("yes");
        } else if (arg == QLatin1String("--matching")) {
            if (value != QLatin1String("yes"))
                Usage("--matching takes yes");
            matching = true;
        } else if (arg == QLatin1String("--panel")) {
            onlyPanels << value;
        } else if (arg == QLatin1String("--kind")) {
            const Kind all[] = {Kind::Gray, Kind::GrayBalanced, Kind::Rgb};
            const auto named = std::find_if(std::begin(all), std::end(all),
                                            [&](Kind k) { return value == QLatin1String(KindName(k)); });
            if (named == std::end(all))
                Usage("--kind takes gray, graybalanced or rgb");
            kinds.push_back(*named);
        } else {
            Usage(qPrintable(QStringLiteral("unknown option ") + arg));
        }
    }
    if (kinds.empty())
        kinds = matching ? std::vector<Kind>{Kind::GrayBalanced}
                         : std::vector<Kind>{Kind::Gray, Kind::GrayBalanced, Kind::Rgb};
    if (depthKnown)
        for (simulation::Panel& panel : panels)
            panel.outputBitsKnown = *depthKnown;
    const uint64_t firstSeed =
        qEnvironmentVariableIsSet("BENCH_SEED") ? uint64_t(qEnvironmentVariableIntValue("BENCH_SEED")) : 1;
    if (matching) {
        RunMatchingWorlds(panels, kinds, seeds, firstSeed);
        return 0;
    }
    const std::vector<Target> targets{{2.2, 6500, 120.0}, {2.4, -1, -1.0}};
    // The gray recipe without a luminance target (no white-point loop) is a case of its own.
    const Target grayWithoutLoop{2.2, 6500, -1.0};
    // The panel whose green rises steeply over its last twentieth of drive is calibrated near its brightest whites
    // as well (148 cd/m2 at 6500 K, 160 at its native white), where that rise decides the white.
    const std::vector<Target> nearTop{{2.2, 6500, 148.0}, {2.2, -1, 154.0}, {2.2, -1, 159.0}};
    // On 8-bit stages, where a code of a channel moves the white by a few tenths, the white is also calibrated to
    // brighter luminance targets at 6500 K and at the native white.
    const std::vector<Target> brighter{{2.2, 6500, 140.0}, {2.2, 6500, 160.0}, {2.2, -1, 140.0}};
    for (const simulation::Panel& panel : panels) {
        if (!onlyPanels.isEmpty() && !onlyPanels.contains(panel.name))
            continue;
        for (Kind kind : kinds) {
            std::vector<Target> cases = targets;
            if (kind == Kind::Gray)
                cases.insert(cases.begin() + 1, grayWithoutLoop);
            if (panel.name == QLatin1String("flatgreen-8bit"))
                cases.insert(cases.end(), nearTop.begin(), nearTop.end());
            if (panel.outputBits == 8)
                cases.insert(cases.end(), brighter.begin(), brighter.end());
            for (const Target& target : cases) {
                const std::string what = CaseText(panel, kind, target);
                const Floor floor = FloorOf(panel, ReferenceWhite(panel, target), target.gamma, target.luminance);
                std::vector<Outcome> outcomes;
                for (int k = 0; k < seeds; ++k) {
                    const uint64_t seed = firstSeed + uint64_t(k);
                    outcomes.push_back(Run(panel, kind, target, seed, floor.levels));
                    PrintOutcome(what, seed, outcomes.back(), floor, target.luminance > 0.0);
                    gWords[0].Add(outcomes.back(), target.luminance > 0.0);
                    gWords[size_t(kind)].Add(outcomes.back(), target.luminance > 0.0);
                }
                if (seeds > 1)
                    PrintSummary(what, outcomes, floor, target.luminance > 0.0);
                std::fflush(stdout);
            }
        }
    }
    // The runs' words about a missed target against the check (a run off its target: white over 1 CIEDE2000 or
    // luminance outside the brightness window).
    for (size_t k = 0; k < gWords.size(); ++k)
        std::printf("summary target_words kind=%s off_target=%d silent=%d in_noise=%d worst_silent_white_dE00=%.3f "
                    "on_target=%d false_alarms=%d\n",
                    k == 0 ? "all" : KindName(Kind(k)), gWords[k].off, gWords[k].silent, gWords[k].inNoise,
                    gWords[k].worstSilent, gWords[k].on, gWords[k].alarms);
    return 0;
}
