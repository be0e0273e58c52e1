#pragma once

#include "plugins/lutrix/Matrix3.h"
#include "plugins/lutrix/StageDepth.h"
#include "plugins/lutrix/WhiteRefine.h"
#include "plugins/lutrix/XYZColor.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The state a display's correction object holds, grouped by what it is about. Everything here is a plain value:
// the correction variants are made by copying a display's object, so they carry all of it over.

// Number of points of the tone curves exchanged with the programs (input i/10 of full scale, i = 0..10).
constexpr int kCurvePoints = 11;

// The white a target takes for a temperature code n > 0: Kelvin2XYZ(n), Y = 1.
XYZColor KelvinTargetWhite(int64_t kelvin);

// The calibration target of the display. A display never seen starts at gamma 2.2, 6500 K, "2.2-6500", no luminance
// targets.
struct LutrixTarget {
    // 0 = the display's own response ("do not adjust"), -1 = the tone curves below, else the gamma.
    double gamma = 2.2;
    // -1 native white, -n daylight Dn, 0 a white given by chromaticity, > 0 a temperature in kelvin.
    int64_t kelvin = 6500;
    XYZColor white = KelvinTargetWhite(6500); // the target white; only its chromaticity counts
    // True while the white was last set by colour: a following kelvin code <= 0 then keeps that white.
    bool whiteSetByColour = false;
    // Luminances in cd/m2, -1 = none. The one set last among user and target-file values (not -1) wins.
    double userWhite = -1.0;
    double userBlack = -1.0;
    double fileWhite = -1.0;
    double fileBlack = -1.0;
    int whiteSource = 0; // 0 none, 1 user, 2 target file: who set the white luminance last
    int blackSource = 0; // the same for black
    // The target tone curve per channel (red, green, blue), kCurvePoints values (unclamped, as set); it is the
    // target while gamma is -1. Empty = none was set or read.
    std::array<std::vector<double>, 3> curves;
    QString name = QStringLiteral("2.2-6500"); // the target's name, as set or as the target file is named
    QString path;                              // the target file's path as it was given, empty when none
    QString curveName;
    QString curvePath;
    bool changed = false; // TargetHasChanged since the last calibration
};

// Readings handed over by the measuring runs, and the ramps they measured.
struct LutrixReadings {
    XYZColor uncorrectedBlack{}, uncorrectedGray{}, uncorrectedWhite{}, uncorrectedWhiteTrue{};
    // Further readings of the white on the linear LUT taken after the correction, beside uncorrectedWhite; a new
    // uncorrected white drops them.
    std::vector<XYZColor> furtherUncorrectedWhites;
    XYZColor uncorrectedRed{}, uncorrectedGreen{}, uncorrectedBlue{};
    XYZColor correctedBlack{}, correctedGray{}, correctedWhite{-1.0, -1.0, -1.0};
    XYZColor correctedRed{}, correctedGreen{}, correctedBlue{};
    bool hasUncorrected = false; // black, gray and white handed over
    bool hasUncorrectedBlack = false, hasUncorrectedGray = false, hasUncorrectedWhite = false;
    bool hasUncorrectedWhiteTrue = false;
    bool hasCorrectedBlack = false, hasCorrectedGray = false;
    bool hasPhosphors = false; // primaries handed over
    bool hasCorrected = false; // a corrected white handed over (a white of Y -1 marks the display unmeasured)
    bool hasCorrectedPhosphors = false;
    XYZColor ambient{};
    // The white-point LUT tops (0..255) last handed over; -1 = reset, none yet.
    std::array<int64_t, 3> whitePointScale{-1, -1, -1};
    // The whites the white-point loop read through the white-point LUT loaded last (ApplyCorrectionWP), with the
    // tops (0..1) of each; a reset of the scale or a new white-point LUT drops them.
    std::vector<lutrix::correction::WhiteReading> whitePointReadings;
    // Ramps, dark to bright (levels as the runs show them: see the sample block layout), with the time they were
    // handed over (seconds since 1970, 32 bits); empty = none.
    std::vector<XYZColor> rampRed, rampGreen, rampBlue, rampGray, rampCorrectedGray;
    int32_t rampTime = 0, rampCorrectedTime = 0;
    // The red, green, blue and gray ramps read once more at dark levels (0..255) between their records, where the
    // correction asked for them (Lutrix::DarkLevelsToRead); handing over new ramps drops them. Only the correction
    // uses them: they are no records of the ramps and are kept nowhere.
    std::vector<int> darkLevels;
    std::vector<XYZColor> darkRed, darkGreen, darkBlue, darkGray;
    void DropDarkReadings() {
        darkLevels.clear();
        darkRed.clear();
        darkGreen.clear();
        darkBlue.clear();
        darkGray.clear();
    }
    // The output stage's depth as the stage-depth probe told it (Lutrix::SetStageProbeSamples). A property of the
    // display, so new ramps keep it.
    lutrix::correction::StageDepth probedStage = lutrix::correction::StageDepth::Unknown;
    // What the display showed while the gray ramp was read: false = a linear LUT, true = the white-point LUT of
    // the last white-point scale (the luminance-targeting runs hand their ramp in that state).
    bool grayRampThroughWhitePointLUT = false;
    // The channel tops (0..1) of the straight-ramp LUT the display showed when a correction object was handed its
    // gray ramp (its drive levels then reached the display as level / 255 * top per channel); all 1 = a linear LUT,
    // or one that is no straight ramp. The channel ramps are taken as read on a linear LUT whatever this says.
    std::array<double, 3> grayRampTops{1.0, 1.0, 1.0};
};

// The correction computed and loaded, and what the object knows of its calibration.
struct LutrixCalibration {
    // The per-channel correction last computed (the LUT loaded by ApplyCorrection), at the display's table size,
    // values 0..1; empty = none.
    std::array<std::vector<double>, 3> correction;
    // The measured response the correction was computed from, per channel (relative luminance at the levels of
    // the handed-over ramps) — kept so a fast gray-balanced calibration can build on it.
    std::array<std::vector<double>, 3> channelResponse;
    // The correction computed from the uncorrected readings alone, before any refinement by a corrected ramp
    // (equal to correction when none refined it); empty = none.
    std::array<std::vector<double>, 3> unrefined;
    // The LUT the corrected gray ramp last handed over (SetCorrected) was read through, and the unrefined correction
    // behind that LUT: the next ApplyCorrection refines from the ramp's residuals while it computes that same
    // unrefined correction again. Empty = the ramp was not read through a correction of this object.
    std::array<std::vector<double>, 3> correctedRampLUT, correctedRampOrigin;
    // The change of the white's XYZ per unit of each channel's top entry by the display model of the correction
    // last computed (a column per channel); nullopt = no model.
    std::optional<lutrix::Mat3> whiteSlope;
    // The model's white at the top entries of the correction last computed (XYZ, cd/m2), and those entries.
    lutrix::Vec3 expectedWhite{};
    lutrix::Vec3 whiteOrigin{};
    // Whether that correction's white wants readings of its own before it stands (Correction::whiteWantsReadings),
    // and whether the last refinement pass left the white where it was.
    bool whiteWantsReadings = false;
    bool whiteSettled = false;
    // The whites read through that correction (RefineWhite) and the top entries each was read through.
    std::vector<lutrix::Vec3> whiteReadings, whiteReadingTops;
    // The white the last refinement left the display showing by its estimate (XYZ, cd/m2), the top entries it left
    // loaded, and the target it was refined for: the target white (Y 1) and luminance (<= 0: none); nullopt = no
    // refinement since the correction was computed.
    struct RefinedWhite {
        lutrix::Vec3 white{};
        lutrix::Vec3 tops{};
        lutrix::Vec3 target{};
        double luminance = -1.0;
    };
    std::optional<RefinedWhite> refinedWhite;
    QDateTime calibrated;      // SetCalibrationDateTime; invalid = never
    uint32_t rawTimeStamp = 0; // seconds since 1904-01-01 local time of the readings behind the correction
    bool calibratedToTargetTemp = false;
    bool validated = false;
};
