#pragma once

#include "plugins/lutrix/Matrix3.h"
#include "plugins/lutrix/XYZColor.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The numerical pieces of the display correction: smooth fits of measured responses, the additive display model
// with its channel-interaction term, and the solutions the correction kinds need.
namespace lutrix::correction {

using lutrix::Inverse;
using lutrix::Mat3;
using lutrix::Multiply;
using lutrix::ToVec;
using lutrix::ToXYZ;
using lutrix::Vec3;

// The chromaticity-only white (Y = 1) of a colour; nullopt when it has no positive Y or is not finite.
std::optional<Vec3> UnitWhite(const XYZColor& c);

// Device level (0..255) of record index of a ramp of count records, dark to bright: lutrix::RampLevel, the last at
// 255 or just below it where the step does not divide 256.
double RampLevel(int index, int count);

// The noise expected of one reading of luminance y (cd/m2): a relative and an absolute part.
double ReadingSigma(double y);

// A measured response above black, fitted smoothly: value(u) for drives u in 0..1 (value(0) = 0). The points are
// smoothed in the log-log domain (weighted by the expected noise, penalising changes of local slope) and joined by
// a monotone cubic in the domain of value^(1 / mid-tone gamma), so any smooth rising response is followed (power
// laws, offset responses that are linear near black, light that sets in above a toe) while single noisy readings
// neither ripple nor step the result; the table it keeps is monotonic.
class Response {
public:
    // How far the fit may smooth: a single ramp's readings, or readings that each join two readings of the same
    // light (a channel read on its own and within the gray), whose fit may smooth ten times as hard.
    enum class Smoothing { Ramp, Joined };
    // Samples (u_i, value_i) with value_i the reading minus black and sigma_i its noise. nullopt when the samples
    // cannot carry a fit (fewer than 2 usable levels).
    static std::optional<Response> Fit(const std::vector<double>& u, const std::vector<double>& value,
                                       const std::vector<double>& sigma, Smoothing smoothing = Smoothing::Ramp);
    // A pure power law with that top value.
    static Response Power(double gamma, double top);

    double Top() const { return mTop; }
    // Relative response at u (0..1 of Top()), monotonic.
    double Relative(double u) const;
    // The drive whose relative response is t (0..1).
    double InverseRelative(double t) const;
    // Log-log slope fitted over the mid-tones.
    double Gamma() const { return mGamma; }
    // The same top and mid-tone slope with each relative value t replaced by map(t) (map(1) = 1 expected); the
    // table is kept monotonic.
    Response Mapped(const std::function<double(double)>& map) const;

private:
    std::vector<double> mTable; // relative response at u = i / (size - 1)
    double mTop = 1.0;
    double mGamma = 2.2;
};

// The largest loss fitted: below 1/3 the light of a gray rises with its drive up to full white.
constexpr double kMaxLoss = 0.25;

// How closely SolveOutputs reproduces the colour asked for, relative to the light above black.
constexpr double kSolveTolerance = 1e-9;

// The additive display model: XYZ(d) = black + (1 - loss L(t)) * sum_c psi_c(t) t_c P_c(d_c) with t_c = t_c(d_c)
// each channel's relative response and P_c its full-drive XYZ above black. The light lost when channels light
// together grows with the load L(t) = (t_r t_g + t_g t_b + t_b t_r) / 3 (0 for a single channel, 1 for full
// white), one loss for all channels; where the gray ramp clearly shows more, each channel c departs from it by
// psi_c = 1 + a_c o_c + b_c o_c^2 + c_c o_c^3, o_c the mean output of the other two channels (channelTerms, zero
// unless fitted; the fit takes one c for all channels), which follows interactions that differ per channel and with
// level. A channel whose light changes
// colour with drive has its X and Z scaled by its drift multipliers at its drive (none: the same colour at every
// drive).
struct DisplayModel {
    Vec3 black{};
    std::array<Vec3, 3> primaries{}; // P_c at full drive
    std::array<Response, 3> channel; // t_c
    double loss = 0.0;
    std::array<std::array<double, 3>, 3> channelTerms{}; // a_c, b_c, c_c
    std::array<std::vector<Vec3>, 3> drift;              // per channel: X, 1, Z multipliers evenly over drive 0..1
    Mat3 matrix{};                                       // columns P_c
    Mat3 inverse{};

    bool Prepare();                    // builds matrix and inverse; false when the primaries are degenerate
    static double Load(const Vec3& t); // L(t)
    // The factor each channel's light is shown with at outputs t: (1 - loss L(t)) psi_c(t).
    Vec3 ChannelFactors(const Vec3& t) const;
    Vec3 Outputs(const Vec3& drives) const; // t_c(d_c)
    Vec3 Predict(const Vec3& drives) const;
    Vec3 PredictFromOutputs(const Vec3& t) const;
    // The matrix of the channels' light at those drives (columns P_c with their drift).
    Mat3 MatrixAt(const Vec3& drives) const;
    // Relative channel outputs t that give xyz (may be outside 0..1), solved to within kSolveTolerance of xyz
    // (relative to the light above black); nullopt when no outputs on the branch where the light rises with the
    // outputs give it (more light than the interaction lets through) or the model is not prepared.
    std::optional<Vec3> SolveOutputs(const Vec3& xyz) const;
    // Fits the loss from readings at known drives (a gray ramp, a full white), all three components weighted by
    // their noise, within -0.5 .. kMaxLoss; with enough levels of load (a ramp) also the channel terms, kept only
    // while the luminance still rises with every channel's drive. For grays of their own balance (ownBalance: the
    // native white's gray-balanced tables, which stay near the ramp's own drives) the terms take a cubic part, one
    // for all channels, where the readings show it, and need the luminance to rise with a channel's drive only where
    // the loss alone lets it rise, and at full white only with the gray's drive; away from that balance (another
    // white, tables per channel) the terms fitted from the grays would carry their noise into every colour. A loss
    // that lets the light fall near full drive of a weak channel (a real panel's supply may sag that far) is kept as
    // read: the grays still rise with their drive, and a model held below it would show every bright colour too
    // bright.
    void FitInteraction(const std::vector<Vec3>& drives, const std::vector<Vec3>& measured, bool ownBalance = false);

private:
    bool Drifts() const { return !drift[0].empty() || !drift[1].empty() || !drift[2].empty(); }
    Vec3 ChannelTerms(const Vec3& t) const; // psi_c(t)
    Vec3 DrivesOf(const Vec3& t) const;
    Vec3 PredictAt(const Mat3& m, const Vec3& t) const;
    // The outputs t with (1 - loss L(t)) t = s, on the rising branch.
    std::optional<Vec3> SolveCommonLoss(const Vec3& s) const;
    void FitChannelTerms(const std::vector<Vec3>& drives, const std::vector<Vec3>& measured, bool ownBalance);
};

// The largest white luminance of chromaticity white (Y = 1) the model can show with every channel within 0..1;
// nullopt when the chromaticity is outside what the primaries can make.
std::optional<double> MaxWhiteLuminance(const DisplayModel& model, const Vec3& white);
// Makes the table never fall: each entry is clamped to 0..1 (an entry that is not a number takes the one before
// it, 0 at the start) and then raised to the largest entry before it, a running maximum.
void MakeMonotonic(std::vector<double>& table);
// Gamma and RMS fit of a normalised ramp (relative values at drives u), over the mid-tones.
bool FitGamma(const std::vector<double>& u, const std::vector<double>& relative, double& gamma, double& fit);
// A drift table's multipliers at drive d (linear between entries; none for an empty table).
Vec3 DriftAt(const std::vector<Vec3>& multipliers, double d);
// Solves the square system a x = b in place (Gaussian elimination with partial pivoting), x in b. False when
// singular or not finite.
bool SolveLinear(std::vector<std::vector<double>>& a, std::vector<double>& b);
// Monotone cubic interpolation through points (x rising).
double MonotoneInterpolate(const std::vector<double>& x, const std::vector<double>& y, double at);

} // namespace lutrix::correction
