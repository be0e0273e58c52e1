/*
 * Works out the smallest errors that a simulated panel's output codes allow. Drives are first
 * solved on a copy with 30 output bits, where the light is smooth enough for derivatives, and
 * BestCodes then searches the codes of the real depth around them. FloorOf picks the white first,
 * because its light sets the top of the tone curve and the Lab white for the grays. The results
 * are scored as in calibrationcheck::Check, so the two sets of figures can be compared.
 */
#include "bench/PanelFloor.h"

#include "bench/CalibrationCheck.h"

#include <algorithm>
#include <cmath>

namespace panelfloor {

namespace {

using Light = std::array<double, 3>;

// How closely solved drives give the light asked for, relative to its luminance: the drives of a stage of 30 bits
// move the light by about 1e-9.
constexpr double kExact = 1e-7;

Light LightOf(const simulation::Panel& panel, const std::array<double, 3>& d) {
    const simulation::Tristimulus t = panel.Emit(d[0], d[1], d[2]);
    return {t.X, t.Y, t.Z};
}

// Solves the 3 x 3 system m x = b (Gauss-Jordan with partial pivoting); false when singular.
bool Solve3(std::array<std::array<double, 3>, 3> m, Light& b) {
    for (size_t c = 0; c < 3; ++c) {
        // The largest remaining entry of the column becomes the divisor, which avoids dividing by
        // a zero or tiny diagonal entry and limits rounding errors.
        size_t pivot = c;
        for (size_t k = c + 1; k < 3; ++k)
            if (std::abs(m[k][c]) > std::abs(m[pivot][c]))
                pivot = k;
        std::swap(m[c], m[pivot]);
        std::swap(b[c], b[pivot]);
        // Written as a negated comparison so that a NaN pivot also counts as singular. By then b
        // is partly reduced, so callers must not use it after false.
        if (!(std::abs(m[c][c]) > 1e-300))
            return false;
        // Clears the column in the rows above as well as below, so that only the diagonal is left
        // and the last loop merely divides.
        for (size_t k = 0; k < 3; ++k)
            if (k != c) {
                const double q = m[k][c] / m[c][c];
                for (size_t j = c; j < 3; ++j)
                    m[k][j] -= q * m[c][j];
                b[k] -= q * b[c];
            }
    }
    for (size_t c = 0; c < 3; ++c)
        b[c] /= m[c][c];
    return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]);
}

// The drives of one panel: each channel's light on its own (its luminance above the black) along its drive,
// tabulated once and inverted within the table's brackets.
class DriveSolver {
public:
    // The black is read first because the full lights and the tables are all stored as differences
    // from it.
    explicit DriveSolver(const simulation::Panel& panel) : mPanel(panel), mBlack(LightOf(panel, {0.0, 0.0, 0.0})) {
        for (size_t c = 0; c < 3; ++c) {
            std::array<double, 3> full{};
            full[c] = 1.0;
            const Light light = LightOf(panel, full);
            for (size_t k = 0; k < 3; ++k)
                mFull[k][c] = light[k] - mBlack[k];
            mTable[c].resize(kTable + 1);
            for (int i = 0; i <= kTable; ++i)
                mTable[c][size_t(i)] = Own(c, double(i) / kTable);
        }
    }

    Drives Solve(const XYZColor& want) const {
        const Light goal{want.X, want.Y, want.Z};
        // The floor keeps the relative miss finite when black, with a luminance of 0, is asked
        // for.
        const double scale = std::max(std::abs(want.Y), 1e-12);
        // The additive mix of the channels' full lights that gives want, as the start.
        Light weights{goal[0] - mBlack[0], goal[1] - mBlack[1], goal[2] - mBlack[2]};
        // The matrix is passed by value, so mFull survives the elimination. If the channels'
        // lights are not independent, half of each channel serves as the start.
        if (!Solve3(mFull, weights))
            weights = {0.5, 0.5, 0.5};
        Light y{};
        // From here on the unknowns are luminances, not drives: a weight of 0.5 on a channel whose
        // top is 20 starts at 10.
        for (size_t c = 0; c < 3; ++c)
            y[c] = std::clamp(weights[c], 0.0, 1.0) * Top(c);
        // Fills r with the signed error in X, Y and Z and returns the largest one relative to the
        // luminance wanted.
        auto miss = [&](const Light& at, Light& r) {
            const Light shown = LightOf(mPanel, DrivesOf(at));
            double worst = 0.0;
            for (size_t k = 0; k < 3; ++k) {
                r[k] = shown[k] - goal[k];
                worst = std::max(worst, std::abs(r[k]) / scale);
            }
            return worst;
        };
        Light r{};
        double now = miss(y, r);
        // Steps go on well below kExact, so that a solvable colour ends clearly inside the limit
        // tested at the end.
        for (int iteration = 0; iteration < 60 && now > 1e-11; ++iteration) {
            // The change of the light per unit of each channel's own light, by central steps inside its range.
            std::array<std::array<double, 3>, 3> jacobian{};
            for (size_t c = 0; c < 3; ++c) {
                const double h = 1e-6 * Top(c);
                Light up = y, down = y;
                // At an end of the range the step becomes one-sided: at y = 0, down stays 0 and up
                // is h. The division below therefore uses the distance actually covered rather
                // than 2h.
                up[c] = std::min(y[c] + h, Top(c));
                down[c] = std::max(y[c] - h, 0.0);
                Light ru{}, rd{};
                miss(up, ru);
                miss(down, rd);
                for (size_t k = 0; k < 3; ++k)
                    jacobian[k][c] = (ru[k] - rd[k]) / (up[c] - down[c]);
            }
            Light step{-r[0], -r[1], -r[2]};
            if (!Solve3(jacobian, step))
                break;
            // Halved until the miss shrinks; the channels' lights kept within their ranges.
            bool moved = false;
            // Tries f = 1, 0.5, 0.25 and so on, 30 times at most. Taking only steps that reduce
            // the miss means y always holds the best point so far, even when the search gives up.
            for (double f = 1.0; f > 1e-9 && !moved; f *= 0.5) {
                Light next{};
                for (size_t c = 0; c < 3; ++c)
                    next[c] = std::clamp(y[c] + f * step[c], 0.0, Top(c));
                Light rn{};
                const double after = miss(next, rn);
                if (after < now) {
                    y = next;
                    r = rn;
                    now = after;
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
        // A search that stopped early still returns its drives; exact tells the caller whether
        // they really give the colour.
        return {DrivesOf(y), now <= kExact};
    }

private:
    static constexpr int kTable = 1024;

    // Luminance alone stands for a channel's light, which gives each channel a single number to
    // invert.
    double Own(size_t c, double d) const {
        std::array<double, 3> x{};
        x[c] = d;
        return LightOf(mPanel, x)[1] - mBlack[1];
    }
    double Top(size_t c) const { return mTable[c].back(); }

    // The lowest drive of channel c whose own light is y (0 below its light, 1 at its top or above).
    double DriveOf(size_t c, double y) const {
        const std::vector<double>& t = mTable[c];
        // This test and the next leave y strictly between the table's ends, so the index found
        // below is at least 1 and i - 1 is valid.
        if (!(y > t.front()))
            return 0.0;
        if (y >= t.back())
            return 1.0;
        // The first entry not below y closes the bracket: if y lies between entries 512 and 513,
        // the drive is sought from 0.5 to 513/1024. The table must not fall as the drive rises, or
        // the binary search has no meaning.
        const size_t i = size_t(std::lower_bound(t.begin(), t.end(), y) - t.begin());
        double lo = double(i - 1) / kTable, hi = double(i) / kTable;
        double fLo = t[i - 1] - y, fHi = t[i] - y;
        // False position (the Illinois form) within the bracket.
        int side = 0;
        for (int step = 0; step < 100 && hi - lo > 1e-17; ++step) {
            double d = (lo * fHi - hi * fLo) / (fHi - fLo);
            // Rounding, or an end that already fits exactly, can put the estimate on or outside
            // the bracket; halving still makes progress then.
            if (!(d > lo && d < hi))
                d = 0.5 * (lo + hi);
            const double f = Own(c, d) - y;
            if (f == 0.0)
                return d;
            if (f < 0.0) {
                lo = d;
                fLo = f;
                // When the same end moves twice running, the other end's value is halved. This
                // draws the next estimate towards the end that stood still, which plain false
                // position might never move.
                if (side == -1)
                    fHi /= 2.0;
                side = -1;
            } else {
                hi = d;
                fHi = f;
                if (side == 1)
                    fLo /= 2.0;
                side = 1;
            }
            if (std::abs(f) <= 1e-14 * Top(c))
                return d;
        }
        return hi;
    }
    std::array<double, 3> DrivesOf(const Light& y) const {
        return {DriveOf(0, y[0]), DriveOf(1, y[1]), DriveOf(2, y[2])};
    }

    // Held by reference, so the panel must outlive the solver; callers keep the unquantised copy
    // in a local variable declared before it.
    const simulation::Panel& mPanel;
    Light mBlack;
    std::array<std::array<double, 3>, 3> mFull{}; // columns: each channel's full light above the black
    std::array<std::vector<double>, 3> mTable;
};

simulation::Panel Unquantised(const simulation::Panel& panel) {
    simulation::Panel exact = panel;
    // At the real depth the tiny derivative steps would mostly fall within one code and give zero
    // slopes.
    exact.outputBits = 30;
    return exact;
}

double Brightest(const simulation::Panel& exact, const DriveSolver& solver, const XYZColor& targetWhite) {
    // Bisects between 0 and twice the panel's white luminance; 50 halvings leave an interval near
    // the limit of a double.
    double lo = 0.0, hi = exact.whiteLuminance * 2.0;
    for (int k = 0; k < 50; ++k) {
        const double mid = 0.5 * (lo + hi);
        // A luminance counts as reachable only if it is solved exactly with every drive below 1.
        // The low end is returned, so the answer is either a luminance that passed this test or 0.
        const Drives d = solver.Solve(calibrationcheck::Neutral(targetWhite, mid));
        (d.exact && std::max({d.d[0], d.d[1], d.d[2]}) < 1.0 ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

Drives SolveDrives(const simulation::Panel& panel, const XYZColor& want) { return DriveSolver(panel).Solve(want); }

XYZColor BestCodes(const simulation::Panel& panel, const std::array<double, 3>& d, const XYZColor& want,
                   const XYZColor& labWhite, const std::array<int, 3>& cap) {
    // 8 bits give 255 as the highest code; the clamp keeps the shift within an int.
    const int levels = (1 << std::clamp(panel.outputBits, 1, 16)) - 1;
    // If the cap or the lower limit excludes every candidate, the default colour is returned.
    double best = 1e300;
    XYZColor chosen{};
    std::array<int, 3> centre{};
    // A drive of 0.5 at 8 bits is 127.5 and rounds to 128, so codes 126 to 130 are tried. Trying
    // all three channels together, 125 triples at most, lets one channel's rounding offset
    // another's.
    for (size_t c = 0; c < 3; ++c)
        centre[c] = int(std::lround(d[c] * levels));
    for (int r = centre[0] - 2; r <= centre[0] + 2; ++r)
        for (int g = centre[1] - 2; g <= centre[1] + 2; ++g)
            for (int b = centre[2] - 2; b <= centre[2] + 2; ++b) {
                if (std::min({r, g, b}) < 0 || r > cap[0] || g > cap[1] || b > cap[2])
                    continue;
                const simulation::Tristimulus t =
                    panel.Emit(double(r) / levels, double(g) / levels, double(b) / levels);
                const XYZColor shown{t.X, t.Y, t.Z};
                const double dE = calibrationcheck::DeltaE00(shown, want, labWhite);
                // On a tie the first triple found stays, which keeps the choice repeatable.
                if (dE < best) {
                    best = dE;
                    chosen = shown;
                }
            }
    return chosen;
}

double BrightestWhite(const simulation::Panel& panel, const XYZColor& targetWhite) {
    const simulation::Panel exact = Unquantised(panel);
    return Brightest(exact, DriveSolver(exact), targetWhite);
}

Floor FloorOf(const simulation::Panel& panel, const XYZColor& targetWhite, double gamma, double luminance) {
    const simulation::Panel exact = Unquantised(panel);
    const DriveSolver solver(exact);
    const int levels = (1 << std::clamp(panel.outputBits, 1, 16)) - 1;
    const std::array<int, 3> full{levels, levels, levels};
    // Read from the panel at its own depth, since the codes chosen later are shown above this
    // black.
    const simulation::Tristimulus b = panel.Emit(0.0, 0.0, 0.0);
    const XYZColor black{b.X, b.Y, b.Z};
    // The white: the target luminance, or the brightest the panel shows at the target chromaticity.
    const double whiteY = luminance > 0.0 ? luminance : Brightest(exact, solver, targetWhite);
    const XYZColor wantWhite = calibrationcheck::Neutral(targetWhite, whiteY);
    // The wanted white doubles as the Lab white, because the white really shown is known only
    // after this search.
    const XYZColor white = BestCodes(panel, solver.Solve(wantWhite).d, wantWhite, wantWhite, full);
    Floor floor;
    // The search weighed lightness too, but the figure compares at the luminance shown, so only
    // chromaticity counts.
    const XYZColor neutralWhite = calibrationcheck::Neutral(targetWhite, white.Y);
    floor.white = calibrationcheck::DeltaE00(white, neutralWhite, neutralWhite);
    int checked = 0;
    for (int k = calibrationcheck::kFirstStep; k <= calibrationcheck::kSteps; ++k) {
        const int level = calibrationcheck::StepLevel(k);
        const double drive = level / 255.0;
        XYZColor shown = white;
        // The full level keeps the white chosen above, which also avoids dividing by log(1) = 0 in
        // the gamma.
        if (level < 255) {
            // With black 0.1, white 100.1, gamma 2.2 and level 128, the drive is about 0.502 and
            // the luminance wanted about 22.05.
            const double y = black.Y + (white.Y - black.Y) * std::pow(drive, gamma);
            const XYZColor want = calibrationcheck::Neutral(targetWhite, y);
            shown = BestCodes(panel, solver.Solve(want).d, want, white, full);
            const double relative = (shown.Y - black.Y) / (white.Y - black.Y);
            if (k <= calibrationcheck::kLastGammaStep)
                floor.gammaErr = std::max(
                    floor.gammaErr, relative > 0.0 ? std::abs(std::log(relative) / std::log(drive) - gamma) : 99.0);
        }
        // Filled in step with levels, so the same index in both vectors means the same gray; steps
        // 2 to 20 give 19 entries.
        floor.light.push_back(shown);
        const double dE = calibrationcheck::DeltaE00(shown, calibrationcheck::Neutral(targetWhite, shown.Y), white);
        floor.grayMax = std::max(floor.grayMax, dE);
        floor.grayMean += dE;
        floor.levels.push_back(dE);
        ++checked;
    }
    floor.grayMean /= checked;
    return floor;
}

} // namespace panelfloor
