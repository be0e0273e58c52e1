#include "calibrator/measure/CoreIterative.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Globals.h"
#include "calibrator/measure/CoreSampleDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/framework/MessageBox.h"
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

QString Chroma(double v) { return QString::number(v, 'f', 3); }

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
    if (mDial)
        mDial->SetColor(mPatchColor);
}

int64_t CoreIterative::RefineCalibration(bool& finished) {
    finished = false;
    const int64_t p = mRefinePoint;
    const int64_t level = p * 255 / 16;
    const std::shared_ptr<Lutrix> gamma = Globals::gGamma;
    const uint32_t displayId = gamma->GetMonitorHandle();
    double currentY = 999.0;

    if (p == kFirstPoint) {
        mLutMovement = 0;
        ++mIterCount;
        SetMessage(Tolva3_10_Strings::IDS_RefiningCalibration());
        const int64_t err = DeviceSupport::GetLUT(displayId, mRedLUT, mGrnLUT, mBluLUT, mEntryCount);
        if (err != 0) {
            framework::ShowMessageBox(QStringLiteral("CalibrateGI.RefineCalibration - GetLUT (") +
                                      QString::number(err) + QStringLiteral(")"));
            return err;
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
            }
        }
    }
    const int64_t n = mEntryCount;
    if (n < 2 || !mLutSpline[0])
        return kErrLUTTooSmall; // a pass that never read a LUT (the refinement entered mid-pass)

    if (!mPointRefined[size_t(p)]) {
        mPatchColor = uint32_t(level) << 16 | uint32_t(level) << 8 | uint32_t(level);
        ShowPatch();
        XYZColor before{};
        if (mAfterValid[size_t(p)]) {
            before = mAfter[size_t(p)];
        } else {
            const int64_t err = ReadPatch(1, 0, before, mCount, gamma->GetMonitorType() == 2);
            if (err != 0)
                return err; // reported by ReadPatch; nothing is corrected from a failed reading
        }

        int64_t ref[3];
        for (size_t k = 0; k < 3; ++k)
            ref[k] = int64_t(std::trunc(double(mLutSpline[k]->GetY(p)) * 256.0 / double(n)));
        int64_t R = ref[0], G = ref[1], B = ref[2];

        XYZColor target{};
        if (gamma->GetTargetKelvin() == -1)
            gamma->GetUncorrectedWhite(target);
        else
            gamma->GetTargetWhitePoint(target);
        const Types::xyYColor m = ColorSpaces::XYZ2xyY(before);
        const Types::xyYColor t = ColorSpaces::XYZ2xyY(target);
        const double dx = std::abs(m.x - t.x), dy = std::abs(m.y - t.y);
        const bool dim = m.Y < kDimLuminance;
        const int64_t stepX = dim ? 1 : std::max<int64_t>(1, int64_t(dx / kStepSize));
        const int64_t stepY = dim ? 1 : std::max<int64_t>(1, int64_t(dy / kStepSize));
        const double tol = dim ? kDimTolerance : kTolerance;
        const bool xLow = m.x < t.x && dx > tol, xHigh = m.x > t.x && dx > tol;
        const bool yLow = m.y < t.y && dy > tol, yHigh = m.y > t.y && dy > tol;

        if (!xLow && !xHigh && !yLow && !yHigh) {
            mPointRefined[size_t(p)] = true;
            currentY = m.Y;
        } else {
            const double half = double(stepX + stepY) / 2.0;
            if (xLow && yLow) {
                B = int64_t(std::trunc(double(B) - half));
            } else if (xHigh && yHigh) {
                B = int64_t(std::trunc(double(B) + half));
            } else {
                if (xHigh)
                    R -= stepX;
                if (xLow)
                    R += stepX;
                if (yHigh)
                    G -= stepY;
                if (yLow)
                    G += stepY;
            }
            if (R > 255)
                B -= stepX;
            else if (G > 255)
                B -= stepY;
            else if (B > 255) {
                R -= stepX;
                G -= stepY;
            }
            R = std::clamp<int64_t>(R, 0, 255);
            G = std::clamp<int64_t>(G, 0, 255);
            B = std::clamp<int64_t>(B, 0, 255);
            const int64_t dR = R - ref[0], dG = G - ref[1], dB = B - ref[2];

            // Oscillation between neighbouring levels: this correction is the last one at the point.
            const auto unit = [](int64_t d) { return d == 1 || d == -1; };
            if (unit(dR) && unit(dG) && unit(dB) && mLastRedChange[size_t(p)] != 0 && mLastGrnChange[size_t(p)] != 0 &&
                mLastBluChange[size_t(p)] != 0 && dR != mLastRedChange[size_t(p)] && dG != mLastGrnChange[size_t(p)] &&
                dB != mLastBluChange[size_t(p)])
                mPointRefined[size_t(p)] = true;

            mLutMovement += std::abs(dR) + std::abs(dG) + std::abs(dB);
            const int64_t values[3] = {R, G, B};
            for (size_t k = 0; k < 3; ++k)
                mLutSpline[k]->SetY(p, std::trunc(double(values[k]) * double(n) / 256.0));
            std::vector<uint32_t>* luts[3] = {&mRedLUT, &mGrnLUT, &mBluLUT};
            for (int64_t u = 0; u < n; ++u) {
                const double x = double(u) / double(n - 1);
                for (size_t k = 0; k < 3; ++k)
                    (*luts[k])[size_t(u)] = uint32_t(std::max(0L, std::lround(mLutSpline[k]->GetYValX(x))));
            }
            int64_t err = DeviceSupport::SetLUT(displayId, mRedLUT, mGrnLUT, mBluLUT, n, true);
            if (err != 0) {
                framework::ShowMessageBox(QStringLiteral("CalibrateGI.RefineCalibration - SetLUT (") +
                                          QString::number(err) + QStringLiteral(")"));
                return err;
            }
            ShowPatch();
            XYZColor after{};
            err = ReadPatch(1, 0, after, mCount, gamma->GetMonitorType() == 2);
            if (err != 0)
                return err;
            mAfter[size_t(p)] = after;
            mAfterValid[size_t(p)] = true;
            const Types::xyYColor a = ColorSpaces::XYZ2xyY(after);
            QString text = Tolva3_10_Strings::IDS_RefiningCalibration2();
            text.replace(QStringLiteral("%1%"), QString::number(mIterCount));
            text.replace(QStringLiteral("%2%"), QString::number(p));
            text.replace(QStringLiteral("%3%"), QString::number(mLutMovement));
            text.replace(QStringLiteral("%4%"), Chroma(m.x));
            text.replace(QStringLiteral("%5%"), Chroma(m.y));
            text.replace(QStringLiteral("%6%"), Chroma(a.x));
            text.replace(QStringLiteral("%7%"), Chroma(a.y));
            SetMessage(text);
            currentY = after.Y;
            mLastRedChange[size_t(p)] = dR;
            mLastGrnChange[size_t(p)] = dG;
            mLastBluChange[size_t(p)] = dB;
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
