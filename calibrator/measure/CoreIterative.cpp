#include "calibrator/measure/CoreIterative.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/measure/RunReports.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/measure/WhitePointStep.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/Lutrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int64_t kFirstPoint = 16;
constexpr int64_t kLastPoint = 3;
constexpr double kStepSize = 0.002;     // chromaticity per 8-bit step
constexpr double kTolerance = 0.0015;   // chromaticity tolerance on each axis
constexpr double kDimTolerance = 0.002; // ... for readings below kDimLuminance
constexpr double kDimLuminance = 10.0;  // cd/m2
constexpr double kDarkLuminance = 4.0;  // a reading below this ends the pass
constexpr int64_t kMaxPasses = 7;       // a pass counter above this ends the refinement
// A point's luminance may stray from its share of the white by what moves its local gamma by this much...
constexpr double kGammaTolerance = 0.01;
// ... but never by less than three quarters of what one LUT entry changes.
constexpr double kEntryTolerance = 0.75;
// d ln Y / d ln (LUT value) of a display where its readings tell nothing better.
constexpr double kDefaultResponse = 2.2;
// A change of the white's luminance (relative) after which its refined points are looked at again.
constexpr double kWhiteMoved = 0.001;

QString Chroma(double v) { return l10n::ShownNumber(v, 3); }

} // namespace

CoreIterative::CoreIterative() {
    mRedLUT.assign(1, 0);
    mGrnLUT.assign(1, 0);
    mBluLUT.assign(1, 0);
}

void CoreIterative::Constructor() {
    CoreSample::Constructor();
    mLutMovement = 0;
    mRefinePoint = kFirstPoint;
    mAfterValid.fill(false);
    mPointRefined.fill(false);
    mLastRedChange.fill(0);
    mLastGrnChange.fill(0);
    mLastBluChange.fill(0);
    mRelativeYValid.fill(false);
    mRefinedAtWhiteY.fill(0.0);
    mFirstWhiteY = 0.0;
    mWhiteY = 0.0;
}

double CoreIterative::LocalResponse(int64_t p) const {
    const auto i = size_t(p);
    if (p + 1 < kNumRefinePoints && mRelativeYValid[i] && mRelativeYValid[i + 1] && mRelativeY[i] > 0.0 &&
        mRelativeY[i + 1] > mRelativeY[i]) {
        double low = 0.0, high = 0.0;
        for (size_t k = 0; k < 3; ++k) {
            low += mPassControl[k][i];
            high += mPassControl[k][i + 1];
        }
        if (low > 0.0 && high > low) {
            const double response = std::log(mRelativeY[i + 1] / mRelativeY[i]) / std::log(high / low);
            if (response >= 1.0 && response <= 4.0)
                return response;
        }
    }
    return kDefaultResponse;
}

int64_t CoreIterative::Dispatch(int64_t& done) {
    done = 0;
    if (mTask != kRefineGray)
        return CoreSample::Dispatch(done);
    bool finished = false;
    const int64_t status = RefineCalibration(finished);
    if (finished && status == 0) {
        SetMessage(QString());
        Advance();
    }
    return status;
}

void CoreIterative::ShowPatch() {
    if (View())
        View()->SetColor(mPatchColor);
}

void CoreIterative::RebuildLUT() {
    const int64_t n = mEntryCount;
    const std::vector<uint32_t>* pass[3] = {&mPassRed, &mPassGrn, &mPassBlu};
    std::vector<uint32_t>* luts[3] = {&mRedLUT, &mGrnLUT, &mBluLUT};
    for (size_t k = 0; k < 3; ++k) {
        std::array<double, kNumRefinePoints> delta{};
        for (int64_t i = 0; i < kNumRefinePoints; ++i)
            delta[size_t(i)] = mLutSpline[k]->GetY(i) - mPassControl[k][size_t(i)];
        uint32_t previous = 0;
        for (int64_t u = 0; u < n; ++u) {
            const double x = double(u) / double(n - 1) * 16.0;
            const auto i = std::min<int64_t>(int64_t(x), kNumRefinePoints - 2);
            const double f = x - double(i);
            const double d = delta[size_t(i)] * (1.0 - f) + delta[size_t(i + 1)] * f;
            const double value = std::clamp(double((*pass[k])[size_t(u)]) + d, 0.0, double(n - 1));
            // The LUT never falls: a move at one point does not cross the curve of its neighbours.
            previous = std::max(previous, uint32_t(std::lround(value)));
            (*luts[k])[size_t(u)] = previous;
        }
    }
}

int64_t CoreIterative::RefineCalibration(bool& finished) {
    finished = false;
    const int64_t p = mRefinePoint;
    const int64_t level = p * 255 / 16;
    Lutrix& gamma = RunDisplay();
    const uint32_t displayId = gamma.GetMonitorHandle();
    double currentY = 999.0;

    if (p == kFirstPoint) {
        mLutMovement = 0;
        ++mIterCount;
        SetMessage(Tolva3_10_Strings::IDS_RefiningCalibration());
        const int64_t err = DeviceSupport::GetLUT(displayId, mRedLUT, mGrnLUT, mBluLUT, mEntryCount);
        if (err != 0) {
            return ReportFailure(ReportedFailure(RunReport::RefineLUTReadFailed, err));
        }
        if (mEntryCount < 2 || int64_t(mRedLUT.size()) < mEntryCount || int64_t(mGrnLUT.size()) < mEntryCount ||
            int64_t(mBluLUT.size()) < mEntryCount)
            return kErrLUTTooSmall;
        const std::vector<uint32_t>* luts[3] = {&mRedLUT, &mGrnLUT, &mBluLUT};
        for (size_t k = 0; k < 3; ++k) {
            mLutSpline[k] = std::make_shared<Spline>();
            mLutSpline[k]->InitSpline(Spline::SplineType::Linear, kNumRefinePoints, 0.0, 1.0);
            for (int64_t i = 0; i < kNumRefinePoints; ++i) {
                const auto j = size_t(std::lround(double(mEntryCount - 1) * double(i) / 16.0));
                mLutSpline[k]->SetY(i, double((*luts[k])[j]));
                mPassControl[k][size_t(i)] = double((*luts[k])[j]);
            }
        }
        mPassRed = mRedLUT;
        mPassGrn = mGrnLUT;
        mPassBlu = mBluLUT;
    }
    const int64_t n = mEntryCount;
    if (n < 2 || !mLutSpline[0])
        return kErrLUTTooSmall; // a pass that never read a LUT (the refinement entered mid-pass)

    // A point refined against a white that has moved since is looked at again: it holds its share of the white.
    if (mPointRefined[size_t(p)] && p != kFirstPoint && mRefinedAtWhiteY[size_t(p)] > 0.0 && mWhiteY > 0.0 &&
        std::abs(std::log(mWhiteY / mRefinedAtWhiteY[size_t(p)])) > kWhiteMoved)
        mPointRefined[size_t(p)] = false;
    if (!mPointRefined[size_t(p)]) {
        mPatchColor = uint32_t(level) << 16 | uint32_t(level) << 8 | uint32_t(level);
        ShowPatch();
        XYZColor before{};
        if (mAfterValid[size_t(p)]) {
            before = mAfter[size_t(p)];
        } else {
            const int64_t err =
                ReadPatch(1, 0, before, mCount, gamma.GetMonitorType() == lutrix::MonitorType::Projector);
            if (err != 0)
                return err; // reported by ReadPatch; nothing is corrected from a failed reading
        }

        // The point's control values on the 8-bit scale, at the LUT's own resolution.
        const double perStep = double(n) / 256.0;
        const double top = double(n - 1) / perStep;
        double ref[3];
        for (size_t k = 0; k < 3; ++k)
            ref[k] = mLutSpline[k]->GetY(p) / perStep;
        double R = ref[0], G = ref[1], B = ref[2];

        const Types::xyYColor m = ColorSpaces::XYZ2xyY(before);
        const Types::xyYColor t = ColorSpaces::XYZ2xyY(whitepoint::AimWhite(gamma));
        const double dx = std::abs(m.x - t.x), dy = std::abs(m.y - t.y);
        const bool dim = m.Y < kDimLuminance;
        const int64_t stepX = dim ? 1 : std::max<int64_t>(1, int64_t(dx / kStepSize));
        const int64_t stepY = dim ? 1 : std::max<int64_t>(1, int64_t(dy / kStepSize));
        const double tol = dim ? kDimTolerance : kTolerance;
        const bool xLow = m.x < t.x && dx > tol, xHigh = m.x > t.x && dx > tol;
        const bool yLow = m.y < t.y && dy > tol, yHigh = m.y > t.y && dy > tol;
        const bool colourOff = xLow || xHigh || yLow || yHigh;

        // The luminance the point keeps: its first reading's share of the white's first reading, of the white as
        // it is now.
        if (p == kFirstPoint) {
            mWhiteY = before.Y;
            if (!(mFirstWhiteY > 0.0))
                mFirstWhiteY = before.Y;
        }
        if (!mRelativeYValid[size_t(p)] && mFirstWhiteY > 0.0) {
            mRelativeY[size_t(p)] = before.Y / mFirstWhiteY;
            mRelativeYValid[size_t(p)] = true;
        }
        // Luminance weights of the channels and their control values, for the common move that holds luminance.
        const double shares[3] = {std::max(0.0, mRedPhosphor.Y), std::max(0.0, mGrnPhosphor.Y),
                                  std::max(0.0, mBluPhosphor.Y)};
        const double shareSum = shares[0] + shares[1] + shares[2];
        double weight[3] = {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0};
        if (shareSum > 0.0)
            for (size_t k = 0; k < 3; ++k)
                weight[k] = shares[k] / shareSum;
        const double response = LocalResponse(p);
        double slope = 0.0; // d ln Y per common 8-bit step
        for (size_t k = 0; k < 3; ++k)
            if (ref[k] > 0.5)
                slope += response * weight[k] / ref[k];
        double lumError = 0.0; // ln(wanted / read)
        bool lumOff = false;
        if (p != kFirstPoint && mRelativeYValid[size_t(p)] && before.Y > 0.0 && mWhiteY > 0.0) {
            lumError = std::log(mRelativeY[size_t(p)] * mWhiteY / before.Y);
            const double drive = double(level) / 255.0;
            const double allowed =
                std::max(kGammaTolerance * std::abs(std::log(drive)), kEntryTolerance * slope / perStep);
            lumOff = std::abs(lumError) > allowed;
        }

        if (!colourOff && !lumOff) {
            mPointRefined[size_t(p)] = true;
            mRefinedAtWhiteY[size_t(p)] = mWhiteY;
            currentY = m.Y;
        } else {
            if (colourOff) {
                whitepoint::Levels levels{R, G, B};
                whitepoint::MoveTowards(levels, {xLow, xHigh, yLow, yHigh}, double(stepX), double(stepY), 0.0, top);
                R = levels[0];
                G = levels[1];
                B = levels[2];
            }
            // The colour move in whole steps, as the oscillation guard judges it.
            const int64_t cR = std::lround(R - ref[0]), cG = std::lround(G - ref[1]), cB = std::lround(B - ref[2]);
            // Below the white, one common move of the three channels balances the colour move's luminance and
            // brings the point back to its share of the white.
            if (p != kFirstPoint && slope > 0.0) {
                double colourEffect = 0.0;
                const double moved[3] = {R - ref[0], G - ref[1], B - ref[2]};
                for (size_t k = 0; k < 3; ++k)
                    if (ref[k] > 0.5)
                        colourEffect += response * weight[k] * moved[k] / ref[k];
                const double common = (lumError - colourEffect) / slope;
                R = std::clamp(R + common, 0.0, top);
                G = std::clamp(G + common, 0.0, top);
                B = std::clamp(B + common, 0.0, top);
            }
            const double dR = R - ref[0], dG = G - ref[1], dB = B - ref[2];

            // Oscillation between neighbouring levels: this correction is the last one at the point.
            const auto unit = [](int64_t d) { return d == 1 || d == -1; };
            if (unit(cR) && unit(cG) && unit(cB) && mLastRedChange[size_t(p)] != 0 && mLastGrnChange[size_t(p)] != 0 &&
                mLastBluChange[size_t(p)] != 0 && cR != mLastRedChange[size_t(p)] && cG != mLastGrnChange[size_t(p)] &&
                cB != mLastBluChange[size_t(p)])
                mPointRefined[size_t(p)] = true;
            mRefinedAtWhiteY[size_t(p)] = mWhiteY;

            // A move too small to count in whole steps still keeps the pass going.
            mLutMovement += std::max<int64_t>(1, std::lround(std::abs(dR) + std::abs(dG) + std::abs(dB)));
            const double values[3] = {R, G, B};
            for (size_t k = 0; k < 3; ++k)
                mLutSpline[k]->SetY(p, std::clamp(values[k] * perStep, 0.0, double(n - 1)));
            RebuildLUT();
            int64_t err = DeviceSupport::SetLUT(displayId, mRedLUT, mGrnLUT, mBluLUT, n, true);
            if (err != 0) {
                return ReportFailure(ReportedFailure(RunReport::RefineLUTWriteFailed, err));
            }
            ShowPatch();
            XYZColor after{};
            err = ReadPatch(1, 0, after, mCount, gamma.GetMonitorType() == lutrix::MonitorType::Projector);
            if (err != 0)
                return err;
            mAfter[size_t(p)] = after;
            mAfterValid[size_t(p)] = true;
            const Types::xyYColor a = ColorSpaces::XYZ2xyY(after);
            QString text = l10n::ListedPlaceholders(Tolva3_10_Strings::IDS_RefiningCalibration2());
            text.replace(QStringLiteral("%1%"), QString::number(mIterCount));
            text.replace(QStringLiteral("%2%"), QString::number(p));
            text.replace(QStringLiteral("%3%"), QString::number(mLutMovement));
            text.replace(QStringLiteral("%4%"), Chroma(m.x));
            text.replace(QStringLiteral("%5%"), Chroma(m.y));
            text.replace(QStringLiteral("%6%"), Chroma(a.x));
            text.replace(QStringLiteral("%7%"), Chroma(a.y));
            SetMessage(text);
            currentY = after.Y;
            if (p == kFirstPoint)
                mWhiteY = after.Y;
            mLastRedChange[size_t(p)] = cR;
            mLastGrnChange[size_t(p)] = cG;
            mLastBluChange[size_t(p)] = cB;
        }
    }

    mRefinePoint = p - 1;
    if (mRefinePoint < kLastPoint || currentY < kDarkLuminance) {
        mRefinePoint = kFirstPoint;
        if (mIterCount > kMaxPasses)
            finished = true;
        if (mLutMovement < 1)
            finished = true;
    }
    return 0;
}
