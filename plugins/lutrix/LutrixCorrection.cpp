/*
 * Turns the readings, ramps and target held in a Lutrix object into correction tables or
 * white-point ramps, loads them into the display, and derives the curves and gammas shown for
 * them. Gather packs the object's state into one CorrectionInputs, which the choice of dark
 * levels, the stage probe and both Apply methods work from. Readings are handed over first;
 * ApplyCorrection then computes, loads and stores its results in mCalibration. RefineWhite and
 * SetCorrected build on those stored results and compare them with the table the display shows, so
 * they must run while that correction is still loaded.
 */
#include "plugins/lutrix/CorrectionInputs.h"
#include "plugins/lutrix/CorrectionKernel.h"
#include "plugins/lutrix/CorrectionMath.h"
#include "plugins/lutrix/CorrectionRamp.h"
#include "plugins/lutrix/CorrectionSamples.h"
#include "plugins/lutrix/DarkEnd.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/ShownTable.h"
#include "plugins/lutrix/StageDepth.h"
#include "plugins/lutrix/WhiteRefine.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>
#include <limits>

using lutrix::correction::CorrectionInputs;
using lutrix::correction::Ramp;
using lutrix::correction::Vec3;

namespace {

// Texts "insufficient information to calculate the correction curve" and "a problem calculating the correction
// curve".
constexpr int64_t kTextInsufficient = 23;
constexpr int64_t kTextProblem = 24;

// Only whether RampProblem returns a problem counts here; its content is dropped. RampCurve and
// GammaOfRamp rely on this check before they take the last record of a ramp.
bool Usable(const std::vector<XYZColor>& ramp) { return !lutrix::correction::RampProblem(ramp, "the"); }

// The chromaticity (Y 1) of the white a display's refinement aims at, the target white it holds; not finite where
// that is no white, which the refinement refuses.
Vec3 RefinementWhite(const Lutrix& display) {
    XYZColor white{};
    display.GetTargetWhitePoint(white);
    // A NaN target also never compares equal to a stored one, so RefinedWhite answers nullopt for
    // it.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    return lutrix::correction::UnitWhite(white).value_or(Vec3{kNone, kNone, kNone});
}

// The most extra levels a run hands over (the correction asks for at most ten).
constexpr int32_t kMaxDarkLevels = 10;

// Everything the correction of this display is computed from, gathered from the object's state: the target, the
// readings and ramps handed over, and the display's LUT.
CorrectionInputs Gather(const Lutrix& d, lutrix::correction::Kind kind, bool includeLuminance, size_t lutSize) {
    // Reads through the const getters only, so a run can call it for a trial (DarkLevelsToRead,
    // StageProbeReadings) without changing the object.
    const LutrixReadings& r = d.Readings();
    const LutrixCalibration& cal = d.Calibration();
    CorrectionInputs in;
    in.kind = kind;
    in.gamma = d.GetTargetGamma();
    // Curves are needed for a tone-curve target alone. The assignment inside the argument gives
    // each vector its kCurvePoints entries before data() is taken, so GetTarget writes into
    // storage of the right size.
    if (in.gamma == -1.0)
        for (size_t c = 0; c < 3; ++c)
            d.GetTarget(int64_t(c), kCurvePoints, (in.curves[c] = std::vector<double>(kCurvePoints)).data());
    // Three cases: -1 sets nativeWhite and leaves in.white as it was made; a positive code such as
    // 6500 is converted to XYZ here; 0 and the other negative codes take the white stored with the
    // target, because their chromaticity was set as a colour and not as a temperature.
    const int64_t kelvin = d.GetTargetKelvin();
    in.nativeWhite = kelvin == -1;
    if (kelvin > 0) {
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(kelvin, X, Y, Z);
        in.white = {X, Y, Z};
    } else if (!in.nativeWhite) {
        d.GetTargetWhitePoint(in.white);
    }
    // -1 stands for no luminance target, so a run that leaves luminance out looks the same to the
    // correction as a display without such targets.
    in.whiteLuminance = includeLuminance ? d.GetTargetWhiteLuminance() : -1.0;
    in.blackLuminance = includeLuminance ? d.GetTargetBlackLuminance() : -1.0;
    in.black = r.uncorrectedBlack;
    in.gray = r.rampGray;
    in.channels = {r.rampRed, r.rampGreen, r.rampBlue};
    // The response stored by an earlier ApplyCorrection goes back in as an input to the next one.
    in.keptResponse = cal.channelResponse;
    // Primaries and measured white are filled in only when they were handed over, so that a
    // missing reading is not taken for a reading of zero.
    if (r.hasPhosphors)
        in.primaries = std::array<XYZColor, 3>{r.uncorrectedRed, r.uncorrectedGreen, r.uncorrectedBlue};
    if (r.hasUncorrectedWhite)
        in.measuredWhite = r.uncorrectedWhite;
    // Tops are kept as 0..255 codes and handed on as fractions: (255, 230, 204) becomes (1.0,
    // 0.902, 0.8). The reset state (-1, -1, -1) leaves whitePointTops unset.
    const auto& s = r.whitePointScale;
    if (s[0] >= 0 && s[1] >= 0 && s[2] >= 0)
        in.whitePointTops = Vec3{double(s[0]) / 255.0, double(s[1]) / 255.0, double(s[2]) / 255.0};
    in.grayThroughWhitePoint = r.grayRampThroughWhitePointLUT;
    in.grayRampTops = r.grayRampTops;
    in.darkLevels = r.darkLevels;
    in.darkChannels = {r.darkRed, r.darkGreen, r.darkBlue};
    in.darkGray = r.darkGray;
    // The corrected ramp travels with the table it was read through and the unrefined tables
    // behind it. SetCorrected leaves both empty when the display showed another table, and the
    // ramp then comes without them.
    in.corrected = r.rampCorrectedGray;
    in.correctedLUT = cal.correctedRampLUT;
    in.correctedOrigin = cal.correctedRampOrigin;
    in.lutSize = lutSize;
    // The display's own report comes first. The probe fills in 8 bits only where nothing is
    // reported, and finerStage is set only when the depth is still open after that, so the two
    // never hold together.
    in.outputBits = display::DisplayServices::OutputBits(d.GetMonitorHandle());
    if (!in.outputBits && r.probedStage == lutrix::correction::StageDepth::EightBits)
        in.outputBits = 8;
    in.finerStage = !in.outputBits && r.probedStage == lutrix::correction::StageDepth::Finer;
    return in;
}

// Does nothing unless reportErrors is exactly 1 and the code is a failure, so callers can pass
// their arguments straight through. Missing data gets the "insufficient information" text, every
// other failure the general one.
void Report(int64_t reportErrors, int64_t code, const QString& place) {
    if (reportErrors != 1 || code == lutrix::kSuccess)
        return;
    const int64_t text = code == lutrix::kErrorCorrectionNoData ? kTextInsufficient : kTextProblem;
    lutrix::ReportStrError(text, code, place, 0);
}

// Seconds since 1904-01-01 00:00 local time of a Unix time.
uint32_t LocalSeconds1904(int64_t unixTime) {
    // 24107 days of 86400 seconds lie between the two dates. The zone offset is the one in force
    // at that moment, daylight saving included: Unix time 0 at one hour ahead of UTC gives
    // 2082848400. The clamp keeps times past the 32-bit range (early 2040) at the maximum instead
    // of letting them wrap to small values.
    constexpr int64_t kFrom1904To1970 = 2082844800;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(unixTime);
    const int64_t local = unixTime + at.offsetFromUtc() + kFrom1904To1970;
    return uint32_t(std::clamp<int64_t>(local, 0, int64_t(UINT32_MAX)));
}

// A normalised curve of a ramp (relative to its top, above black) at count evenly spaced inputs.
bool RampCurve(const std::vector<XYZColor>& records, double blackY, int64_t count, double* block) {
    // Gives each input's light above black as a share of the ramp's top. Nothing is written to the
    // block unless the result is true, so GetUncalibrated can try a second ramp with the same
    // block.
    if (count <= 0 || !block || !Usable(records))
        return false;
    const Ramp ramp = lutrix::correction::MakeRamp(records);
    // The last record is the ramp's top. The negated comparison refuses a top at or below black
    // and also a NaN, either of which would spoil the division below.
    const double top = ramp.xyz.back()[1] - blackY;
    if (!(top > 0.0))
        return false;
    // The curve starts at (0, 0), and a record is taken only when its input lies above the last
    // one kept. Inputs therefore rise strictly, as the interpolation needs; a record at input 0 or
    // a repeated input is skipped.
    std::vector<double> x{0.0}, y{0.0};
    double running = 0.0;
    for (size_t i = 0; i < ramp.u.size(); ++i) {
        if (ramp.u[i] <= x.back())
            continue;
        // The running maximum keeps noise from making the curve fall. With black 0.5 and a top
        // record of 100.5, a Y of 20.5 gives 0.205 - 0.005 = 0.2; a next reading of 20.3 would
        // give 0.198 and is held at 0.2.
        running = std::max(running, std::clamp((ramp.xyz[i][1] - blackY) / top, 0.0, 1.0));
        x.push_back(ramp.u[i]);
        y.push_back(running);
    }
    for (int64_t i = 0; i < count; ++i) {
        // A count of 11 asks at 0, 0.1 and so on up to 1. A count of 1 asks at the top, which also
        // avoids a division by zero.
        const double at = count > 1 ? double(i) / double(count - 1) : 1.0;
        block[i] = lutrix::correction::MonotoneInterpolate(x, y, at);
    }
    return true;
}

// Both results are zeroed first, so a caller that ignores the return value reads 0 and not an old
// number.
bool GammaOfRamp(const std::vector<XYZColor>& records, double blackY, double& gamma, double& fit) {
    gamma = 0.0;
    fit = 0.0;
    if (!Usable(records))
        return false;
    const Ramp ramp = lutrix::correction::MakeRamp(records);
    const double top = ramp.xyz.back()[1] - blackY;
    if (!(top > 0.0))
        return false;
    // Unlike RampCurve, the shares go to the fit as measured, neither clamped nor forced to rise:
    // a reading below black arrives as a negative share.
    std::vector<double> relative;
    for (const Vec3& v : ramp.xyz)
        relative.push_back((v[1] - blackY) / top);
    return lutrix::correction::FitGamma(ramp.u, relative, gamma, fit);
}

} // namespace

namespace lutrix::correction {

// A null block or a count of zero or less gives an empty vector, which callers treat as no
// samples. Records beyond kMaxSampleRecords are dropped; up to that limit the block must really
// hold count records.
std::vector<XYZColor> CopySamples(int64_t count, const XYZColor* block) {
    std::vector<XYZColor> out;
    if (!block || count <= 0)
        return out;
    out.assign(block, block + std::min<int64_t>(count, kMaxSampleRecords));
    return out;
}

// Answers with the top of each channel when the display shows straight ramps from 0, as a
// white-point LUT is made of, and with (1, 1, 1) in every other case. A caller cannot tell a
// linear table from one that could not be read or is curved.
std::array<double, 3> ShownRampTops(uint32_t display) {
    constexpr std::array<double, 3> kLinear{1.0, 1.0, 1.0};
    // Float tolerance, covering tables the display keeps at 16 bits.
    constexpr double kTolerance = 1e-4;
    // A table of fewer than two entries has no slope, and capacity - 1 divides below.
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(display);
    if (capacity < 2)
        return kLinear;
    std::array<std::vector<float>, 3> shown;
    for (std::vector<float>& table : shown)
        table.resize(capacity);
    // A partly filled table would keep the zeros from resize at its end, and its last entry would
    // pass for a top of 0; hence the check on the filled count.
    uint32_t filled = 0;
    if (display::DisplayServices::GetTransferByTable(display, capacity, shown[0].data(), shown[1].data(),
                                                     shown[2].data(), filled) != display::kSuccess ||
        filled != capacity)
        return kLinear;
    std::array<double, 3> tops{};
    for (size_t c = 0; c < 3; ++c) {
        // Each entry must lie on the line from 0 to the channel's last entry. With 256 entries and
        // a top of 0.9, entry 128 has to be 0.9 * 128 / 255 = 0.4518 within the tolerance. Both
        // tests are negated so that a NaN fails them.
        const double top = double(shown[c].back());
        if (!(top >= -kTolerance && top <= 1.0 + kTolerance))
            return kLinear;
        for (uint32_t i = 0; i < capacity; ++i)
            if (!(std::abs(double(shown[c][i]) - top * double(i) / double(capacity - 1)) <= kTolerance))
                return kLinear;
        tops[c] = std::clamp(top, 0.0, 1.0);
    }
    // Two more cases count as linear: a table that is black in all channels, which tells nothing
    // about a white, and one whose three tops are all full within the tolerance, which is returned
    // as exactly 1.
    if (!(std::max({tops[0], tops[1], tops[2]}) > 0.0) || std::min({tops[0], tops[1], tops[2]}) >= 1.0 - kTolerance)
        return kLinear;
    return tops;
}

} // namespace lutrix::correction

// The primaries are taken as a set of three or not at all, and the white is judged separately;
// whatever is refused leaves the earlier readings in place.
int64_t Lutrix::InitRGBXYZ(XYZColor& red, XYZColor& green, XYZColor& blue, XYZColor& white) {
    // The primaries and white of the tube-display model are the ones the white-point correction works from.
    if (Finite(red) && Finite(green) && Finite(blue)) {
        mReadings.uncorrectedRed = red;
        mReadings.uncorrectedGreen = green;
        mReadings.uncorrectedBlue = blue;
        mReadings.hasPhosphors = true;
    }
    // The further readings repeat the white they were taken beside, so a new white drops them.
    // Otherwise UncorrectedWhiteReadings would mix two states of the display.
    if (Finite(white) && white.Y > 0.0) {
        mReadings.uncorrectedWhite = white;
        mReadings.furtherUncorrectedWhites.clear();
        mReadings.hasUncorrectedWhite = true;
    }
    return lutrix::kSuccess;
}

// Only the full triple of -1 resets. A single negative value is clamped like any other, so (-1,
// 255, 255) is stored as (0, 255, 255) and still counts as a white-point LUT in use.
void Lutrix::SetWhitePointScale(int64_t red, int64_t green, int64_t blue) {
    if (red == -1 && green == -1 && blue == -1) {
        mReadings.whitePointScale = {-1, -1, -1};
        mReadings.whitePointReadings.clear();
        return;
    }
    mReadings.whitePointScale = {std::clamp<int64_t>(red, 0, 255), std::clamp<int64_t>(green, 0, 255),
                                 std::clamp<int64_t>(blue, 0, 255)};
}

// Tops out of range are refused and not clamped as in SetWhitePointScale: the reading would
// otherwise be tied to tops it was not shown through, and the estimate of the white would be drawn
// off by it.
void Lutrix::AddWhitePointReading(int64_t red, int64_t green, int64_t blue, const XYZColor& white) {
    const std::array<int64_t, 3> tops{red, green, blue};
    if (!Finite(white) || std::any_of(tops.begin(), tops.end(), [](int64_t t) { return t < 0 || t > 255; }))
        return;
    mReadings.whitePointReadings.push_back(
        {lutrix::ToVec(white), {double(red) / 255.0, double(green) / 255.0, double(blue) / 255.0}});
}

void Lutrix::SetSamples(int64_t count, const XYZColor* block) {
    mReadings.rampGray = lutrix::correction::CopySamples(count, block);
    // The dark readings supplement the ramp they were chosen for, so they go when a new ramp
    // arrives. SetDarkSamples must therefore follow SetSamples.
    mReadings.DropDarkReadings();
    mReadings.rampTime = int32_t(UnixTime());
    // Whether the ramp was read through the white-point LUT is decided from the scale as it stands
    // now, so SetWhitePointScale has to be called before the samples are handed over.
    const auto& s = mReadings.whitePointScale;
    mReadings.grayRampThroughWhitePointLUT = s[0] >= 0 && s[1] >= 0 && s[2] >= 0;
    mReadings.grayRampTops = {1.0, 1.0, 1.0};
}

std::vector<int64_t> Lutrix::DarkLevelsToRead() const {
    const uint32_t size = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    if (size < 2)
        return {};
    // With the luminance target the run aims at: the levels near white depend on where the white may lie.
    const std::vector<int> levels = lutrix::correction::DarkLevelsToRead(
        Gather(*this, CorrectionKind(), mLuminanceMode == lutrix::LuminanceMode::Measured, size));
    return {levels.begin(), levels.end()};
}

void Lutrix::SetDarkSamples(int32_t count, const int64_t* levels, const XYZColor* red, const XYZColor* green,
                            const XYZColor* blue, const XYZColor* gray) {
    // Dropped before the arguments are checked, so a refused call leaves no dark readings instead
    // of those of an earlier ramp.
    mReadings.DropDarkReadings();
    const bool grayAlone = !red && !green && !blue;
    // Either all three channel blocks come with the gray one or none does; one or two of them are
    // refused, since the levels must pair with a reading in each ramp given.
    if (count <= 0 || !levels || !gray || (!grayAlone && (!red || !green || !blue)))
        return;
    const size_t n = size_t(std::min<int32_t>(count, kMaxDarkLevels));
    // A level outside 0..255 stays outside it (the correction refuses it), whatever its size.
    for (size_t i = 0; i < n; ++i)
        mReadings.darkLevels.push_back(int(std::clamp<int64_t>(levels[i], -1, 256)));
    mReadings.darkGray.assign(gray, gray + n);
    // The channel vectors stay empty here, as DropDarkReadings left them.
    if (grayAlone)
        return;
    mReadings.darkRed.assign(red, red + n);
    mReadings.darkGreen.assign(green, green + n);
    mReadings.darkBlue.assign(blue, blue + n);
}

int64_t Lutrix::StageProbeReadings() const {
    // Where the display reports its depth the probe would change nothing, because Gather and
    // RefineWhite take the report first; the run is spared those readings.
    const uint32_t size = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    if (size < 2 || display::DisplayServices::OutputBits(GetMonitorHandle()))
        return 0;
    // None before a correction that the readings handed over cannot give.
    if (Gather(*this, CorrectionKind(), false, size).Validate())
        return 0;
    return lutrix::correction::kStageProbeReadings;
}

void Lutrix::SetStageProbeSamples(int32_t count, const XYZColor* block) {
    using lutrix::correction::StageDepth;
    // Reset first, so that too few readings cannot leave the answer of an earlier probe standing.
    mReadings.probedStage = StageDepth::Unknown;
    if (count < lutrix::correction::kStageProbeReadings || !block)
        return;
    // The readings split into those taken through the lowered and the raised probe table, by the
    // index they were read at; their order must match that of LoadStageProbe. Readings beyond the
    // expected number are ignored.
    std::vector<double> lowered, raised;
    for (int i = 0; i < lutrix::correction::kStageProbeReadings; ++i)
        (lutrix::correction::StageProbeRaised(i) ? raised : lowered).push_back(block[i].Y);
    // The mean luminance of both groups together sets the reading noise against which the
    // difference between the groups is judged.
    double level = 0.0;
    for (int i = 0; i < lutrix::correction::kStageProbeReadings; ++i)
        level += block[i].Y / lutrix::correction::kStageProbeReadings;
    // What a finer stage would show follows the gray's response at the probe's level, as its ramp read it.
    const double slope = lutrix::correction::ProbeLevelSlope(mReadings.rampGray, mReadings.uncorrectedBlack.Y);
    mReadings.probedStage = lutrix::correction::JudgeStageDepth(
        lowered, raised, lutrix::correction::ReadingSigma(level), lutrix::correction::StageProbeFineRatio(slope));
}

// Keeps the ramp in any case, then decides whether it may also serve to refine the correction. The
// result is 0 either way: a ramp read through some other table is still valid for display and for
// the gamma fit.
int64_t Lutrix::SetCorrected(int32_t count, const XYZColor* block) {
    mReadings.rampCorrectedGray = lutrix::correction::CopySamples(count, block);
    mReadings.rampCorrectedTime = int32_t(UnixTime());
    // HasBeenCalibrated needs the calibration date, so SetCalibrationDateTime must run before this
    // call for the correction to count as validated.
    mCalibration.validated = HasBeenCalibrated() == 1 && Usable(mReadings.rampCorrectedGray);
    // The ramp can refine the correction only when it was read through this object's correction, still loaded.
    mCalibration.correctedRampLUT = {};
    // Emptied before the checks, so each early return below leaves no table from an earlier ramp
    // paired with the new one.
    mCalibration.correctedRampOrigin = {};
    const std::array<std::vector<double>, 3>& loaded = mCalibration.correction;
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    if (loaded[0].empty() || mCalibration.unrefined[0].empty() || capacity != loaded[0].size())
        return lutrix::kSuccess;
    std::vector<float> red(capacity), green(capacity), blue(capacity);
    uint32_t shownCount = 0;
    if (display::DisplayServices::GetTransferByTable(GetMonitorHandle(), capacity, red.data(), green.data(),
                                                     blue.data(), shownCount) != display::kSuccess ||
        shownCount != capacity)
        return lutrix::kSuccess;
    // One code of an 8-bit table is about 0.0039, so 1e-5 passes the rounding of double to float
    // but not a table that differs by a single code. One differing entry is enough to refuse.
    const std::array<const std::vector<float>*, 3> shown{&red, &green, &blue};
    for (size_t c = 0; c < 3; ++c)
        for (size_t i = 0; i < capacity; ++i)
            if (!(std::abs(double((*shown[c])[i]) - loaded[c][i]) <= 1e-5))
                return lutrix::kSuccess;
    // The values read from the display are stored, not the ones computed, together with the
    // unrefined tables they came from; the next ApplyCorrection gets both through Gather.
    for (size_t c = 0; c < 3; ++c)
        mCalibration.correctedRampLUT[c].assign(shown[c]->begin(), shown[c]->end());
    mCalibration.correctedRampOrigin = mCalibration.unrefined;
    return lutrix::kSuccess;
}

// Collects this pass's readings with those of the earlier passes, lets StepWhite estimate the
// white and choose new top entries, then blends the change into the tables and loads them. It
// needs the slope and tables that ApplyCorrection stored.
int64_t Lutrix::RefineWhite(int32_t count, const XYZColor* block, int64_t includeLuminance, bool lastPass,
                            bool& again) {
    // Set first, so that an early return or a failure ends the caller's loop.
    again = false;
    const int64_t kelvin = GetTargetKelvin();
    if (kelvin == -1)
        return lutrix::kSuccess;
    LutrixCalibration& cal = mCalibration;
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    // Without a slope the effect of moving a top entry cannot be estimated, and tables of another
    // size than the display's cannot be matched to what it shows.
    if (cal.correction[0].size() < 2 || !cal.whiteSlope || capacity != cal.correction[0].size())
        return lutrix::kErrorCorrectionNoData;
    // The white moves on the table the display shows: a run may have refined the loaded correction's grays on
    // the display itself.
    const VideoLUT table = ShownTable(GetMonitorHandle());
    if (table.red.size() != capacity)
        return lutrix::kErrorNoDisplay;
    std::array<std::vector<double>, 3> shown{table.red, table.green, table.blue};
    lutrix::correction::WhitePass pass;
    pass.current = {std::clamp(shown[0].back(), 0.0, 1.0), std::clamp(shown[1].back(), 0.0, 1.0),
                    std::clamp(shown[2].back(), 0.0, 1.0)};
    // Worked on as copies: when StepWhite fails, the stored readings stay as they were. Each
    // reading carries the tops it was shown through, because earlier passes may have used others
    // and the estimate has to bring them together.
    std::vector<lutrix::Vec3> readings = cal.whiteReadings, readingTops = cal.whiteReadingTops;
    for (const XYZColor& reading : lutrix::correction::CopySamples(count, block)) {
        readings.push_back(lutrix::ToVec(reading));
        readingTops.push_back(pass.current);
    }
    for (size_t i = 0; i < readings.size(); ++i)
        pass.readings.push_back({readings[i], readingTops[i]});
    pass.origin = cal.whiteOrigin;
    pass.expected = cal.expectedWhite;
    pass.slope = *cal.whiteSlope;
    // The display's own target is kept apart from the white aimed at, which may come from the
    // matched displays. It is this target that is stored with the result and that RefinedWhite
    // compares later.
    const lutrix::Vec3 target = RefinementWhite(*this);
    pass.luminance = includeLuminance == 1 ? GetTargetWhiteLuminance() : -1.0;
    std::vector<lutrix::Vec3> matched;
    for (const XYZColor& other : mWhitesToMatch)
        matched.push_back(lutrix::ToVec(other));
    pass.white = lutrix::correction::MatchedWhite(matched, target);
    pass.matchedLuminance = lutrix::correction::MatchedLuminance(matched);
    pass.last = lastPass;
    // The depth is settled in the steps below: report, then probe, then the limit of a 256-entry
    // table. With such a table a 10-bit stage ends at 8, a 6-bit stage stays at 6 and an unknown
    // one becomes 8.
    pass.outputBits = display::DisplayServices::OutputBits(GetMonitorHandle());
    // A stage of unknown depth takes what the probe told: whole 8-bit codes, or a finer stage, on which the white
    // moves as on the 10-bit stage the estimate otherwise assumes.
    if (!pass.outputBits && mReadings.probedStage == lutrix::correction::StageDepth::EightBits)
        pass.outputBits = 8;
    else if (!pass.outputBits && mReadings.probedStage == lutrix::correction::StageDepth::Finer)
        pass.outputBits = 10;
    // A table of one entry per 8-bit code keeps whole levels alone once its profile is used (the profile's table
    // holds one byte an entry): the white moves in whole levels of it, whatever the stage.
    if (capacity == 256)
        pass.outputBits = std::min(pass.outputBits.value_or(8), 8);
    const lutrix::correction::WhiteStep step = lutrix::correction::StepWhite(pass);
    if (step.code != lutrix::kSuccess)
        return step.code;
    // Kept whether or not the white moves, since the next pass estimates from all of them.
    cal.whiteReadings = std::move(readings);
    cal.whiteReadingTops = std::move(readingTops);
    // The tops stored here are those shown during this pass, which is right when the white stays.
    // After a move they are replaced once the new table is loaded.
    cal.refinedWhite = LutrixCalibration::RefinedWhite{step.after, pass.current, target, pass.luminance};
    cal.whiteSettled = step.settled;
    // Every pass before the last asks for the next, whether or not the white moved: its readings narrow the
    // estimate, and the last pass chooses by it.
    if (step.settled) {
        again = !lastPass;
        return lutrix::kSuccess;
    }
    // The last entry takes its new top, and the change blends into the top of the curve (BlendWhiteChange), so
    // that the levels below the white keep their share of its light. The correction the object holds moves alike.
    // The white's luminance changes by the share the estimate gives; the levels below follow it along the target's
    // tone (a power law of the target gamma; 2.2 for a tone curve or the display's own response).
    std::array<std::vector<double>, 3> correction = cal.correction;
    // A relative change: a white estimated at 120 that is to become 117.6 gives -0.02.
    const double luminanceChange = step.after[1] / step.shown[1] - 1.0;
    const double gamma = GetTargetGamma() > 0.0 ? GetTargetGamma() : 2.2;
    // The highest code of the stage, 255 for 8 bits and 63 for 6; 0 for a deeper or unknown stage,
    // which has no whole codes to keep to.
    const int codeLevels = pass.outputBits && *pass.outputBits <= 8 ? (1 << *pass.outputBits) - 1 : 0;
    // The shown table and the stored correction are moved separately, because the display may show
    // refined grays that the stored correction does not have. Only the shown one is loaded.
    lutrix::correction::BlendWhiteChange(shown, step.tops, luminanceChange, gamma, codeLevels);
    lutrix::correction::BlendWhiteChange(correction, step.tops, luminanceChange, gamma, codeLevels);
    VideoLUT lut;
    lut.red = shown[0];
    lut.green = shown[1];
    lut.blue = shown[2];
    const int32_t loaded = LoadVideoLUT(lut);
    if (loaded != display::kSuccess)
        return loaded == display::kErrorNoDisplay ? lutrix::kErrorNoDisplay : lutrix::kErrorLoadLUT;
    // The stored tables change only after the load succeeded, so a failed load leaves the
    // correction that is still on the display. The tops are read back from the blended tables, not
    // from the step.
    cal.correction = correction;
    cal.refinedWhite->tops = {shown[0].back(), shown[1].back(), shown[2].back()};
    again = !lastPass;
    return lutrix::kSuccess;
}

std::optional<XYZColor> Lutrix::RefinedWhite() const {
    const std::optional<LutrixCalibration::RefinedWhite>& refined = mCalibration.refinedWhite;
    const int64_t kelvin = GetTargetKelvin();
    if (!refined || kelvin == -1)
        return std::nullopt;
    const lutrix::Vec3 target = RefinementWhite(*this);
    // A refinement made without a luminance target stores -1 and is compared with -1, so a later
    // change of luminance does not affect it. One made for 120 no longer holds once the target is
    // 100.
    const double luminance = refined->luminance > 0.0 ? GetTargetWhiteLuminance() : -1.0;
    // Exact comparison is enough: both sides come from the same calculation, so an unchanged
    // target gives identical numbers.
    if (target != refined->target || luminance != refined->luminance)
        return std::nullopt;
    // The display must still show the white's top entries as the refinement left them.
    const VideoLUT table = ShownTable(GetMonitorHandle());
    // The empty test comes first because back() on an empty vector is undefined; it covers a
    // display whose table cannot be read.
    const std::array<const std::vector<double>*, 3> shown{&table.red, &table.green, &table.blue};
    for (size_t c = 0; c < 3; ++c)
        if (shown[c]->empty() || !(std::abs(shown[c]->back() - refined->tops[c]) <= 1e-5))
            return std::nullopt;
    return lutrix::ToXYZ(refined->white);
}

std::vector<XYZColor> Lutrix::WhitesReadThroughShownTops() const {
    const VideoLUT table = ShownTable(GetMonitorHandle());
    if (table.red.empty() || table.green.empty() || table.blue.empty())
        return {};
    const lutrix::Vec3 shown{table.red.back(), table.green.back(), table.blue.back()};
    // A stage of 8 bits (or a table of one entry per 8-bit code) shows whole codes: entries within one code show one
    // white.
    const std::optional<int> bits = display::DisplayServices::OutputBits(GetMonitorHandle());
    // On 8 bits, tops of 0.9020 and 0.9035 both round to code 230 and count as the same white; on
    // a deeper stage they differ by more than 1e-5 and do not. A 256-entry table is treated as 8
    // bits at most, a 6-bit stage compares in 63 levels.
    const bool codes = table.red.size() == 256 || (bits && *bits <= 8);
    const double levels = codes ? std::ldexp(1.0, bits ? std::clamp(*bits, 1, 8) : 8) - 1.0 : 0.0;
    const auto through = [&](const lutrix::Vec3& tops) {
        for (size_t c = 0; c < 3; ++c)
            if (codes ? std::lround(tops[c] * levels) != std::lround(shown[c] * levels)
                      : !(std::abs(tops[c] - shown[c]) <= 1e-5))
                return false;
        return true;
    };
    std::vector<XYZColor> out;
    const LutrixCalibration& cal = mCalibration;
    // Readings and tops are parallel lists, and the loop stops at the shorter one.
    for (size_t i = 0; i < cal.whiteReadings.size() && i < cal.whiteReadingTops.size(); ++i)
        if (through(cal.whiteReadingTops[i]))
            out.push_back(lutrix::ToXYZ(cal.whiteReadings[i]));
    // The correction takes the loop's readings among its own where its white wants readings: counted once.
    if (!cal.whiteWantsReadings)
        for (const lutrix::correction::WhiteReading& r : mReadings.whitePointReadings)
            if (through(r.tops))
                out.push_back(lutrix::ToXYZ(r.xyz));
    return out;
}

void Lutrix::AddUncorrectedWhiteReadings(int32_t count, const XYZColor* block) {
    if (!mReadings.hasUncorrectedWhite)
        return;
    // The same test InitRGBXYZ puts to the first white, so a failed reading does not join the
    // list.
    for (const XYZColor& reading : lutrix::correction::CopySamples(count, block))
        if (Finite(reading) && reading.Y > 0.0)
            mReadings.furtherUncorrectedWhites.push_back(reading);
}

std::vector<XYZColor> Lutrix::UncorrectedWhiteReadings() const {
    if (!mReadings.hasUncorrectedWhite)
        return {};
    // The white of the run comes first, the further readings after it in the order they were
    // added.
    std::vector<XYZColor> out{mReadings.uncorrectedWhite};
    out.insert(out.end(), mReadings.furtherUncorrectedWhites.begin(), mReadings.furtherUncorrectedWhites.end());
    return out;
}

// The readings are tied to the tops shown at this moment, so call this before another table is
// loaded. They join the list RefineWhite works from, and a later pass counts them as its own.
void Lutrix::AddCorrectedWhiteReadings(int32_t count, const XYZColor* block) {
    LutrixCalibration& cal = mCalibration;
    const VideoLUT table = ShownTable(GetMonitorHandle());
    if (cal.correction[0].empty() || table.red.empty() || table.green.empty() || table.blue.empty())
        return;
    const lutrix::Vec3 tops{table.red.back(), table.green.back(), table.blue.back()};
    for (const XYZColor& reading : lutrix::correction::CopySamples(count, block)) {
        cal.whiteReadings.push_back(lutrix::ToVec(reading));
        cal.whiteReadingTops.push_back(tops);
    }
}

bool Lutrix::GetTarget(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2 || count <= 0 || !block)
        return false;
    // Three kinds of target: 0 answers with the measured response, -1 with the stored curve, a
    // positive gamma with a power curve. Other negative values and non-finite ones have no curve.
    const double gamma = GetTargetGamma();
    if (gamma == 0.0)
        return GetUncalibrated(channel, count, block);
    if (gamma == -1.0) {
        const std::vector<double>& points = mTarget.curves[size_t(channel)];
        if (points.empty())
            return false;
        // The stored points are spread evenly over 0..1, whatever their number. When as many are
        // asked for as are stored they are returned exactly; otherwise they are interpolated, as
        // for 21 values from 11 points, where index 1 lies at 0.05 between the first two.
        std::vector<double> x;
        for (size_t i = 0; i < points.size(); ++i)
            x.push_back(points.size() > 1 ? double(i) / double(points.size() - 1) : 1.0);
        for (int64_t i = 0; i < count; ++i) {
            const double at = count > 1 ? double(i) / double(count - 1) : 1.0;
            block[i] = points.size() == size_t(count) ? points[size_t(i)]
                                                      : lutrix::correction::MonotoneInterpolate(x, points, at);
        }
        return true;
    }
    if (!std::isfinite(gamma) || gamma < 0.0)
        return false;
    // With gamma 2.2 and 11 inputs, index 5 gives 0.5 to the power 2.2, about 0.218.
    for (int64_t i = 0; i < count; ++i)
        block[i] = std::pow(count > 1 ? double(i) / double(count - 1) : 1.0, gamma);
    return true;
}

bool Lutrix::GetUncalibrated(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2)
        return false;
    const std::array<const std::vector<XYZColor>*, 3> ramps{&mReadings.rampRed, &mReadings.rampGreen,
                                                            &mReadings.rampBlue};
    const double blackY = mReadings.uncorrectedBlack.Y;
    // A channel without a usable ramp falls back on the gray ramp, so a display measured in gray
    // alone still shows a curve for each channel. Null blocks and bad counts are refused inside
    // RampCurve.
    if (RampCurve(*ramps[size_t(channel)], blackY, count, block))
        return true;
    return RampCurve(mReadings.rampGray, blackY, count, block);
}

bool Lutrix::GetCalibrated(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2)
        return false;
    // All three channels get the same curve, since the check ramp is read in gray only. The black
    // belonging to it is the corrected one, or the uncorrected one where no corrected black was
    // measured.
    const double blackY = mReadings.hasCorrectedBlack ? mReadings.correctedBlack.Y : mReadings.uncorrectedBlack.Y;
    return RampCurve(mReadings.rampCorrectedGray, blackY, count, block);
}

bool Lutrix::GetCorrection(int64_t channel, int64_t count, double* block) const {
    if (channel < 0 || channel > 2 || count <= 0 || !block)
        return false;
    std::array<std::vector<double>, 3> correction = mCalibration.correction;
    // An object without a correction of its own answers from the tables kept in the display's
    // profile. They are used for this answer only and are not taken into the object.
    if (correction[size_t(channel)].empty()) {
        QString path;
        GetProfilePath(path);
        if (path.isEmpty())
            return false;
        const std::optional<EngineProfileData> stored = ReadEngineProfileData(path);
        if (!stored)
            return false;
        correction = stored->correction;
    }
    // All three tables are checked even though one is asked for, because the scale below comes
    // from the tops of all three.
    for (const auto& table : correction)
        if (table.size() < 2 ||
            !std::all_of(table.begin(), table.end(), [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; }))
            return false;
    // Normalised to the largest top of the three channels: the curve windows scale by that top themselves.
    const double top = std::max({correction[0].back(), correction[1].back(), correction[2].back()});
    if (!(top > 0.0))
        return false;
    const std::vector<double>& table = correction[size_t(channel)];
    for (int64_t i = 0; i < count; ++i) {
        // Linear interpolation by position: 256 entries and 11 inputs put index 5 at 127.5,
        // halfway between entries 127 and 128. Limiting k to the last but one entry keeps k + 1
        // inside the table; the last input then has f = 1 and gives the last entry. Dividing by
        // the common top keeps the channels' ratio: tops of 0.9 and 0.95 end at 0.947 and 1.
        const double at = (count > 1 ? double(i) / double(count - 1) : 1.0) * double(table.size() - 1);
        const size_t k = std::min(size_t(at), table.size() - 2);
        const double f = at - double(k);
        block[i] = (table[k] * (1.0 - f) + table[k + 1] * f) / top;
    }
    return true;
}

void Lutrix::SetTarget(int64_t channel, int64_t count, const double* block) {
    // Bad arguments are ignored without notice and the old curve stays. The curve takes effect
    // only while the target gamma is -1, since GetTarget and Gather look at it in that case alone.
    if (channel < 0 || channel > 2 || count <= 0 || !block || count > 4096)
        return;
    mTarget.curves[size_t(channel)].assign(block, block + count);
}

int64_t Lutrix::ApplyCorrection(int64_t reportErrors, int64_t includeLuminance) {
    const QString place = QStringLiteral("Lutrix-ApplyCorrection");
    const uint32_t size = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    if (size < 2) {
        Report(reportErrors, lutrix::kErrorNoDisplay, place);
        return lutrix::kErrorNoDisplay;
    }
    // Computed in full before anything is loaded or stored, so an error here leaves both the
    // display and the object as they were.
    const lutrix::correction::Correction out =
        lutrix::correction::Correct(Gather(*this, CorrectionKind(), includeLuminance == 1, size));
    if (out.code != lutrix::kSuccess) {
        Report(reportErrors, out.code, place);
        return out.code;
    }
    VideoLUT lut;
    lut.red = out.tables[0];
    lut.green = out.tables[1];
    lut.blue = out.tables[2];
    const int32_t loaded = LoadVideoLUT(lut);
    if (loaded != display::kSuccess) {
        const int64_t code = loaded == display::kErrorNoDisplay ? lutrix::kErrorNoDisplay : lutrix::kErrorLoadLUT;
        Report(reportErrors, code, place);
        return code;
    }
    // Reached only after the load succeeded; from here on the stored state describes the table on
    // the display.
    mCalibration.correction = out.tables;
    mCalibration.unrefined = out.unrefined;
    mCalibration.channelResponse = out.channelResponse;
    mCalibration.whiteSlope = out.expected.whiteSlope;
    mCalibration.expectedWhite = out.expected.white;
    // The tops at which the expected white holds. RefineWhite estimates later whites as changes
    // from this point, so these three values must come from the same result.
    mCalibration.whiteOrigin = {out.tables[0].back(), out.tables[1].back(), out.tables[2].back()};
    // Readings taken through the previous correction are dropped together with their tops, keeping
    // the two lists in step.
    mCalibration.whiteReadings.clear();
    mCalibration.whiteReadingTops.clear();
    mCalibration.whiteWantsReadings = out.whiteWantsReadings;
    mCalibration.whiteSettled = false;
    // Where the white wants readings, the whites the white-point loop read at neighbouring codes count among them:
    // on a stage of 8 bits a white shows its top codes alone, whichever table loaded them.
    if (out.whiteWantsReadings)
        for (const lutrix::correction::WhiteReading& r : mReadings.whitePointReadings) {
            mCalibration.whiteReadings.push_back(r.xyz);
            mCalibration.whiteReadingTops.push_back(r.tops);
        }
    // An earlier refinement says nothing about the new tables.
    mCalibration.refinedWhite.reset();
    // With the native white (-1) there was no target temperature to reach, which
    // HasBeenCalibratedToTargetTemp reports.
    mCalibration.calibratedToTargetTemp = GetTargetKelvin() != -1;
    return lutrix::kSuccess;
}

// Loads ramps without touching mCalibration, so the correction computed last stays stored. The
// tops are not recorded as the white-point scale either: SetSamples knows of this LUT only after
// SetWhitePointScale was called.
int64_t Lutrix::ApplyCorrectionWP(int64_t reportErrors, int64_t includeLuminance) {
    const QString place = QStringLiteral("Lutrix-ApplyCorrectionWP");
    const uint32_t size = display::DisplayServices::GammaTableCapacity(GetMonitorHandle());
    auto fail = [&](int64_t code) {
        Report(reportErrors, code, place);
        return code;
    };
    if (size < 2)
        return fail(lutrix::kErrorNoDisplay);
    const lutrix::correction::WhitePoint wp =
        lutrix::correction::WhitePointTops(Gather(*this, CorrectionKind(), includeLuminance == 1, size));
    if (wp.code != lutrix::kSuccess)
        return fail(wp.code);
    VideoLUT lut;
    std::array<std::vector<double>*, 3> tables{&lut.red, &lut.green, &lut.blue};
    for (size_t c = 0; c < 3; ++c) {
        tables[c]->resize(size);
        // Entry i is the top times i / (size - 1), so the ramp starts at 0 and its last entry is
        // exactly the top.
        for (uint32_t i = 0; i < size; ++i)
            (*tables[c])[i] = wp.tops[c] * double(i) / double(size - 1);
    }
    const int32_t loaded = LoadVideoLUT(lut);
    if (loaded != display::kSuccess)
        return fail(loaded == display::kErrorNoDisplay ? lutrix::kErrorNoDisplay : lutrix::kErrorLoadLUT);
    // Cleared only after the load, so a failed one keeps the readings that belong to the LUT still
    // in place.
    mReadings.whitePointReadings.clear();
    return lutrix::kSuccess;
}

void Lutrix::SetCalibrationDateTime() {
    mCalibration.calibrated = QDateTime::currentDateTime();
    // The stamp names when the gray ramp was handed over, not when the calibration was finished;
    // the current time stands in where no ramp time is known.
    const int64_t readingsTime = mReadings.rampTime != 0 ? mReadings.rampTime : UnixTime();
    mCalibration.rawTimeStamp = LocalSeconds1904(readingsTime);
}

int64_t Lutrix::GammaCalibrated(double& gamma, double& fit) const {
    // The corrected black is preferred here as in GetCalibrated, so that the gamma fits the curve
    // shown.
    const double blackY = mReadings.hasCorrectedBlack ? mReadings.correctedBlack.Y : mReadings.uncorrectedBlack.Y;
    return GammaOfRamp(mReadings.rampCorrectedGray, blackY, gamma, fit) ? lutrix::kSuccess
                                                                        : lutrix::kErrorCorrectionNoData;
}

int64_t Lutrix::GammaUncalibrated(double& gamma, double& fit) const {
    return GammaOfRamp(mReadings.rampGray, mReadings.uncorrectedBlack.Y, gamma, fit) ? lutrix::kSuccess
                                                                                     : lutrix::kErrorCorrectionNoData;
}

int64_t Lutrix::HasBeenCalibrated() const {
    // Needs both the date and the tables: after ApplyCorrection alone the answer is still 0 until
    // SetCalibrationDateTime is called.
    return mCalibration.calibrated.isValid() && !mCalibration.correction[0].empty() ? 1 : 0;
}

int64_t Lutrix::HasBeenCalibratedToTargetTemp() const {
    return HasBeenCalibrated() == 1 && mCalibration.calibratedToTargetTemp ? 1 : 0;
}

// The validated flag is judged in SetCorrected when the check ramp arrives, not here.
int64_t Lutrix::HasBeenValidated() const { return HasBeenCalibrated() == 1 && mCalibration.validated ? 1 : 0; }
