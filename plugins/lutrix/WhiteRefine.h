#pragma once

#include "plugins/lutrix/CorrectionRamp.h"
#include "plugins/lutrix/Matrix3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The white of a loaded correction brought onto its target by readings through it. A correction's white comes from
// the display model, which many readings lie behind but each with its noise; readings of the white itself through
// the loaded tables tell how far the display shows it from what the model expects. Every reading so far estimates
// that offset: the readings taken through the top entries loaded now as they are, those taken through earlier
// entries carried over by the model's slope at the white, which may miss kSlopeError of the change. Each counts by
// its noise (the readings' spread), the model's own white as kModelWhiteReadings readings of the noise the engine
// takes readings to carry (ReadingSigma); the top entries then move to the target by the slope.
namespace lutrix::correction {

// Readings of the white one pass of a run takes, and the passes a refinement makes at most.
constexpr int kWhiteReadings = 16;
constexpr int kWhitePasses = 3;
// The passes of a display calibrated alone whose white wants readings (Lutrix::WhiteWantsReadings): the first reads
// the white the correction chose and moves it where the readings put a code triple nearer the target, the second
// (only after a move) keeps the better of the two read.
constexpr int kSingleWhitePasses = 2;
// How many readings of the white the model's own white is worth, at the engine's reading noise.
constexpr double kModelWhiteReadings = 3.0;

// The difference of two whites is judged by LevelDifference with this lightness weight: a luminance off by 1 %
// counts 0.44, twice what CIEDE2000 counts it at the white, so that matched displays keep their luminances closer
// together than a choice by colour alone would where the codes of a stage leave no white right in both.
constexpr double kWhiteDifferenceLightness = 44.0;
// How far (LevelDifference with kWhiteDifferenceLightness, at one luminance) the white of displays matched before
// may lie from the target white for a display matched to them to aim at it: matched displays look alike first, and
// the codes of a coarse stage may hold no white nearer the target.
constexpr double kMatchReach = 0.75;
// Where one code of a channel moves the white's luminance by more than this share of the target luminance (a stage
// of few bits on a panel's steep top), a display matched to others aims at the luminance their whites show, where
// that lies within one such code of the target: the display lands up to half a code from any luminance it aims at,
// and aimed at the target it adds that half code to the others' own distance from it.
constexpr double kCoarseLuminanceStep = 0.012;
// A display matched to others on any stage aims at the luminance their whites show where that lies within this
// share of the target luminance: the whites of a coarse stage land up to half a code off the target, and a finer
// display aimed at the target would keep that difference from them.
constexpr double kMatchLuminanceReach = 0.01;
// A move of the white smaller than this is not made.
constexpr double kWhiteSettled = 0.03;
// The largest move of a top entry from where the correction put it: a white further off than the noise of the
// readings and of the model give is a wrong reading or a wrong slope, not a white to chase.
constexpr double kWhiteMaxMove = 0.03;
// How far (in local gamma, 10 % to 90 % gray) a move of the white of a display matched to none may leave the tone
// curve below it from the correction's, on a stage of whole codes where the levels follow the white's luminance only a
// code triple at a time: a move the levels follow within kToneShift is taken; one beyond that only where it brings
// the white at least kToneFreeGain nearer the target chromaticity (CIEDE2000 at one luminance), and then where the
// levels follow within kToneShiftBound (kToneShiftUnseen where the luminance lands within kUnseenLuminance of its
// target) or where it brings a luminance more than kUnseenLuminance off its target nearer it. A luminance change of a
// few tenths of a percent, which no one sees, is no reason to step the tone. kToneShiftUnseen leaves room for one
// code of a wide-gamut panel's green at its top, some 0.22 % of the white's light, which the levels near 90 % gray do
// not follow (0.0205 of local gamma there, about 0.1 L*).
constexpr double kToneShift = 0.01;
constexpr double kToneFreeGain = 0.05;
constexpr double kToneShiftBound = 0.02;
constexpr double kToneShiftUnseen = 0.021;
// Whatever it gains, no move of such a display's white takes its luminance more than this share of the target
// luminance further off the target than the correction's white lies: the levels follow a change of about one percent
// a whole code at a time, and a white that took it for colour would land where displays matched to it later no longer
// follow (kMatchLuminanceReach).
constexpr double kLuminanceAway = 0.005;
// Such a display weighs its white's luminance only beyond this share of the target luminance, and a move's cost to
// the tone below (ToneShift, in local gamma) at kToneWeight each: 0.02 of local gamma moves the 90 % gray by about
// 0.1 L*, some 0.05 CIEDE2000 there.
constexpr double kUnseenLuminance = 0.004;
constexpr double kToneWeight = 2.5;
// The tone the levels below the white are taken to follow when a move's cost to them is judged.
constexpr double kToneGamma = 2.2;
// The share of a change of the white that the slope may miss, carrying readings taken through other top entries.
constexpr double kSlopeError = 0.25;
// How much better (in squared standard errors) readings through different entries must agree on the offset under
// one stage depth than under the other for a stage of unknown depth to count as having it.
constexpr double kDepthEvidence = 25.0;

// Tables (values 0..1, rising, one per channel: a correction to a tone of the target gamma) whose white moves to
// `tops` (0..1), its luminance changing by the share luminanceChange: each last entry takes its top, and every level
// x below it takes what the tables showed at x (1 + luminanceChange)^(1 / gamma), so that it keeps its share of the
// white's light and the colour the correction gave that light (the white's move of colour stays at the white); past
// the old top, between it and the new one by the share of the white's change that level still wants. On a stage of
// whole codes (codeLevels > 0) each level of content (codeLevels + 1 of them) takes, in every entry nearest it, the
// code triple the tables showed at the nearest level, so that the triples the correction chose for their colour stay
// whole and no entry mixes two levels' triples (past the old top, whole codes too); otherwise the tables between
// entries. Entries stay within 0..1 and never above those after them. A table of fewer than two
// entries or a top not a number stays as it is; a change not a number or of -1 or less, or a gamma not a number or
// of 0 or less, moves the last entries alone.
void BlendWhiteChange(std::array<std::vector<double>, 3>& tables, const Vec3& tops, double luminanceChange,
                      double gamma, int codeLevels = 0);

// A white read through the loaded correction, and the top entries (0..1) it was read through.
struct WhiteReading {
    Vec3 xyz{};
    Vec3 tops{};
};

// Everything one pass is computed from, as plain values.
struct WhitePass {
    std::vector<WhiteReading> readings; // every reading so far (XYZ, cd/m2), at least 1
    Vec3 origin{};                      // the top entries the correction put the white at (0..1)
    Vec3 expected{};                    // the model's white at them (XYZ, cd/m2)
    Vec3 current{};                     // the top entries loaded now (0..1)
    Mat3 slope{};                       // the change of the white's XYZ per unit of each top entry (column per channel)
    Vec3 white{};                       // the target white's chromaticity, Y = 1
    double luminance = -1.0;            // the target white luminance (cd/m2); <= 0: none, the white's own holds
    double matchedLuminance = -1.0;     // the luminance the whites of displays matched to show (cd/m2); <= 0: none
    std::optional<int> outputBits;      // the output stage's depth (1..16) when it is known
    bool last = false;                  // the last pass: no new entries, the best of those read

    // What keeps these values from a pass (the code and a sentence), or nullopt: no readings, readings not finite
    // or below zero, top entries outside 0..1 or not finite, an expected white that is no light, a slope that is
    // not finite or cannot be inverted, a target white that is not finite or whose Y is not 1, a luminance that is
    // not finite.
    std::optional<Problem> Validate() const;
};

struct WhiteStep {
    int64_t code = 0; // 0, or the code of Validate's problem with what saying why
    std::string what;
    Vec3 shown{};        // the white estimated at the current top entries
    double error = 0.0;  // its difference from the target white (LevelDifference, kWhiteDifferenceLightness)
    double noise = 0.0;  // the difference one standard error of the estimate makes
    bool settled = true; // the white stays: the move would change it by less than kWhiteSettled
    Vec3 tops{};         // the top entries to load: the current ones when settled
    Vec3 after{};        // the white estimated at those entries
};

// The offset of the display from the model at the entries loaded now (each reading against the expected white
// carried to the entries it was read through by the slope, as the stage shows them; the readings of each set of
// entries weighed by their spread and the slope's error over the carry, against the model's kModelWhiteReadings;
// readings without spread through the entries loaded now are the offset as it is), and the top entries that by the
// slope show the target with that offset; each entry within kWhiteMaxMove of the origin (the whole move scaled down
// alike), and a luminance no entries within 0..1 reach lowered to the brightest that keeps the target chromaticity.
// A stage of more than 10 bits: those entries. One of 10 bits or fewer: the code triple within a code of them that
// shows the target best. A stage of unknown depth counts as one of 8 or 10 bits where readings through different
// entries tell it (kDepthEvidence); otherwise its 8-bit code triple is chosen so, each with the 10-bit codes inside
// the triple's rounding intervals that show the target best, the two stages' differences weighed alike (on either
// stage the offset is the one its own codes give). The white moves only where that brings it kWhiteSettled nearer
// the target. The last pass keeps, of the entries read, those whose estimate (from all the readings, as for the
// entries loaded now) shows the target best; on a stage deeper than 8 bits the entries a move would load count too,
// their difference raised by what kSlopeError of the change from the nearest entries read could add. The ones
// loaded now stay unless that brings the white kWhiteSettled nearer the target. A display matched to others aims at
// their luminance where it lies within kMatchLuminanceReach of the target; on a stage of coarse luminance steps
// (kCoarseLuminanceStep) also where it lies within one code's step, and there a pass before the last moves to any
// entries the estimate puts nearer it. A display matched to none on a known stage of 8 bits or fewer moves only to
// entries WhiteMoveTaken takes (the move from the origin's white), and weighs each white by its difference from the
// target with the luminance counted only beyond kUnseenLuminance, plus kToneWeight times what its luminance change
// from the origin's costs the tone below.
WhiteStep StepWhite(const WhitePass& pass);

// A move of the white a pass weighs, from the white the correction chose.
struct WhiteMove {
    double colourGain = 0.0;      // how much nearer the target chromaticity it brings the white (CIEDE2000)
    double luminanceChange = 0.0; // the share by which it changes the white's luminance
    double fromOff = 0.0;         // the share by which the luminance lies off its target before the move; 0: none
    double toOff = 0.0;           // and after it
    int codeLevels = 0;           // the highest code of a stage that bounds the move; 0: none
};

// Whether a move is taken: always without a bounding stage (a display matched to others, or a stage of more than 8
// bits or of unknown depth); on one, where the levels below follow its luminance change a triple at a time within
// kToneShift of local gamma, or where it brings the white kToneFreeGain nearer the target chromaticity and the
// levels follow within kToneShiftBound (kToneShiftUnseen where the luminance lands within kUnseenLuminance of its
// target) or the luminance, more than kUnseenLuminance off its target, comes nearer it; never on one where the
// luminance change is not a number or the luminance lands more than kLuminanceAway further off its target than it was.
bool WhiteMoveTaken(const WhiteMove& move);

// The white (Y 1) a display matched to others aims at: the mean chromaticity of the others' whites (XYZ; those not
// finite, below zero or of no Y left out) where it lies within kMatchReach of the target white (Y 1) at one
// luminance, else the target white.
Vec3 MatchedWhite(const std::vector<Vec3>& others, const Vec3& target);

// The mean luminance of the others' whites (XYZ; those not finite, below zero or of no Y left out), -1 for none.
double MatchedLuminance(const std::vector<Vec3>& others);

} // namespace lutrix::correction
