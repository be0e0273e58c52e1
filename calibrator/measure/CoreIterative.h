#pragma once

#include "calibrator/measure/CoreSample.h"

#include "common/colour/Spline.h"

#include <array>
#include <memory>

// The measuring run with iterative gray refinement (step 99): after the correction has been loaded it reads the
// display's video LUT back as 17 control points per channel and, one control point per step tick from white
// downwards, measures the gray patch of the point, moves the point's red, green or blue value by whole 8-bit steps
// towards the target white chromaticity, loads the LUT with the change and measures again. A pass ends after point
// 3 or after the first patch darker than 4 cd/m2; passes repeat until one moves nothing or the pass counter
// (mIterCount) exceeds 7.
// The refinement keeps the tone curve the correction gave: every gray point holds its luminance relative to the
// white (a colour move is balanced by a common move of the three channels, weighted by their share of the
// luminance), and the change at a point is spread over the LUT between its neighbouring points on top of the LUT as
// loaded, instead of replacing the curve by straight lines through the points.
class CoreIterative : public CoreSample {
public:
    static constexpr int kNumRefinePoints = 17;
    static constexpr Enums::eCS kRefineGray = 99;
    // The display's LUT has fewer than two entries per channel: there is nothing to refine. A code of its own, apart
    // from the base run's codes (747 to 750, 767).
    static constexpr int64_t kErrLUTTooSmall = 751;

    CoreIterative();

    void Constructor() override;
    int64_t Dispatch(int64_t& done) override;
    // One tick of the refinement (one control point). finished is true at the end of the last pass. Returns 0, or
    // the first failed LUT read or write or reading of the tick, which ends the tick (and the run) at once.
    virtual int64_t RefineCalibration(bool& finished);

    int64_t mRefinePoint = 16;
    int64_t mLutMovement = 0;
    int64_t mEntryCount = 0;
    std::vector<uint32_t> mRedLUT, mGrnLUT, mBluLUT;
    std::array<std::shared_ptr<Spline>, 3> mLutSpline;
    std::array<XYZColor, kNumRefinePoints> mAfter{};
    std::array<bool, kNumRefinePoints> mAfterValid{};
    std::array<bool, kNumRefinePoints> mPointRefined{};
    std::array<int64_t, kNumRefinePoints> mLastRedChange{}, mLastGrnChange{}, mLastBluChange{};
    // Luminance of each point relative to the white's, from its first reading of the run.
    std::array<double, kNumRefinePoints> mRelativeY{};
    std::array<bool, kNumRefinePoints> mRelativeYValid{};
    // The white's luminance when each point was marked refined.
    std::array<double, kNumRefinePoints> mRefinedAtWhiteY{};
    // The white's luminance as first read in the run and as last read; the points keep their share of it.
    double mFirstWhiteY = 0.0;
    double mWhiteY = 0.0;

private:
    void ShowPatch();
    // Loads the LUT read at the start of the pass with the control points' changes since then, each spread linearly
    // to its neighbouring points.
    void RebuildLUT();
    // d ln Y / d ln (LUT value) at point p, from the first readings of p and its brighter neighbour.
    double LocalResponse(int64_t p) const;
    // The LUT and the control values as read at the start of the pass.
    std::vector<uint32_t> mPassRed, mPassGrn, mPassBlu;
    std::array<std::array<double, kNumRefinePoints>, 3> mPassControl{};
};
