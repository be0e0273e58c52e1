#include "common/colour/Spline.h"

#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// The shape every user builds: one channel of a video lookup table, 17 points over 0..1.
std::shared_ptr<Spline> LutChannel() {
    auto s = std::make_shared<Spline>();
    s->InitSpline(Spline::SplineType::Linear, 17, 0.0, 1.0);
    return s;
}

TEST(Spline, NewSplineHasNoPoints) {
    Spline s;
    EXPECT_EQ(s.GetNumberOfPoints(), 0);
    EXPECT_EQ(s.mSplineType, Spline::SplineType(4));
    EXPECT_EQ(s.mStart, 0.0);
    EXPECT_EQ(s.mEnd, 1.0);
    EXPECT_EQ(s.mBias, 0.0);
    EXPECT_EQ(s.mTension, 1.0);
    EXPECT_THROW(s.GetYValX(0.5), framework::OutOfBoundsException);
}

TEST(Spline, InitSplinePlacesTheIdentityLine) {
    auto s = LutChannel();
    ASSERT_EQ(s->GetNumberOfPoints(), 17);
    for (int64_t i = 0; i < 17; ++i) {
        EXPECT_EQ(s->GetPoint(i).x, double(i) / 16.0);
        EXPECT_EQ(s->GetPoint(i).y, double(i) / 16.0);
    }
    // A range that does not start at 0 is spanned from start to end.
    Spline shifted;
    shifted.InitSpline(Spline::SplineType::Linear, 5, 2.0, 4.0);
    EXPECT_EQ(shifted.GetPoint(0).x, 2.0);
    EXPECT_EQ(shifted.GetPoint(4).x, 4.0);
    EXPECT_EQ(shifted.GetYValX(3.25), 3.25);
    // One point answers its y everywhere; no point at all is refused.
    Spline single;
    single.InitSpline(Spline::SplineType::Linear, 1, 0.5, 1.0);
    single.SetY(0, 7.0);
    for (double x : {-1.0, 0.5, 3.0})
        EXPECT_EQ(single.GetYValX(x), 7.0);
    EXPECT_THROW(single.InitSpline(Spline::SplineType::Linear, 0, 0.0, 1.0), framework::UnsupportedFormatException);
    EXPECT_EQ(single.GetNumberOfPoints(), 1);
}

TEST(Spline, EvaluatesStraightLinesAndHoldsTheEnds) {
    auto s = LutChannel();
    EXPECT_EQ(s->GetYValX(0.5), 0.5);
    EXPECT_EQ(s->GetYValX(-3.0), s->GetPoint(0).y);
    EXPECT_EQ(s->GetYValX(7.0), s->GetPoint(16).y);
    for (int64_t i = 0; i < 17; ++i)
        s->SetY(i, 16.0 * double(i) * double(i)); // a curve, so that the segment chosen matters
    struct Case {
        double x, y;
    };
    const Case cases[] = {
        {0.03125, 8.0},          // halfway between the first two points
        {0.25, 256.0},           // exactly on point 4
        {0.25 + 0.03125, 328.0}, // halfway between points 4 (256) and 5 (400)
        {0.96875, 3848.0},       // halfway between the last two points (3600, 4096)
        {1.0, 4096.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(s->GetYValX(c.x), c.y) << c.x;
}

TEST(Spline, IndexOutsideThePointsIsRefused) {
    auto s = LutChannel();
    s->SetY(3, 127.6);
    EXPECT_EQ(s->GetY(3), 128);
    s->SetY(3, -2.5);
    EXPECT_EQ(s->GetY(3), -3);
    EXPECT_THROW(s->GetPoint(17), framework::OutOfBoundsException);
    EXPECT_THROW(s->SetY(-1, 1.0), framework::OutOfBoundsException);
    EXPECT_THROW(s->SetPoint(17, {1.0, 1.0}), framework::OutOfBoundsException);
    EXPECT_THROW(s->GetY(-1), framework::OutOfBoundsException);
    EXPECT_EQ(s->GetNumberOfPoints(), 17);
    EXPECT_EQ(s->GetPoint(16).y, 1.0);
}

TEST(Spline, DuplicateIsIndependent) {
    auto s = LutChannel();
    s->mBias = 0.25;
    s->mTension = 0.5;
    auto copy = s->Duplicate();
    copy->SetPoint(8, {0.5, 99.0});
    copy->SetY(0, 5.0);
    EXPECT_EQ(s->GetPoint(8).y, 0.5);
    EXPECT_EQ(s->GetPoint(0).y, 0.0);
    EXPECT_EQ(copy->GetYValX(0.5), 99.0);
    EXPECT_EQ(copy->mSplineType, s->mSplineType);
    EXPECT_EQ(copy->GetNumberOfPoints(), 17);
    EXPECT_EQ(copy->mStart, s->mStart);
    EXPECT_EQ(copy->mEnd, s->mEnd);
    EXPECT_EQ(copy->mBias, 0.25);
    EXPECT_EQ(copy->mTension, 0.5);
}

} // namespace
