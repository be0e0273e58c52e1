/*
 * Keeps a curve as a list of points and reads values between them along straight lines. InitSpline
 * normally comes first, since a new spline has no points and the index check then raises an
 * exception. SetPoint and SetY afterwards bend the identity line it lays down.
 */
#include "common/colour/Spline.h"

#include "platform/framework/RuntimeException.h"

#include <cmath>

void Spline::CheckIndex(int64_t index) const {
    // The count and the vector are public and can be set apart, so the index is held against both.
    if (index < 0 || index > mNumPoints - 1 || size_t(index) >= mPoint.size())
        throw framework::OutOfBoundsException(
            QStringLiteral("spline point %1 outside 0..%2").arg(index).arg(mNumPoints - 1));
}

std::shared_ptr<Spline> Spline::Duplicate() const {
    // Makes a plain Spline, so a derived class that does not override this is copied without its
    // own part.
    auto copy = std::make_shared<Spline>();
    copy->mBias = mBias;
    copy->mEnd = mEnd;
    copy->mNumPoints = mNumPoints;
    copy->mSplineType = mSplineType;
    copy->mStart = mStart;
    copy->mTension = mTension;
    copy->mPoint = mPoint;
    return copy;
}

int64_t Spline::GetNumberOfPoints() const { return mNumPoints; }

Spline::SplinePoint Spline::GetPoint(int64_t index) const {
    CheckIndex(index);
    return mPoint[size_t(index)];
}

int64_t Spline::GetY(int64_t index) const {
    CheckIndex(index);
    return std::llround(mPoint[size_t(index)].y);
}

double Spline::GetYValX(double x) const {
    CheckIndex(0);
    const size_t n = size_t(mNumPoints);
    if (x <= mPoint[0].x)
        return mPoint[0].y;
    if (x >= mPoint[n - 1].x)
        return mPoint[n - 1].y;
    size_t i = 1;
    // Finds the first point beyond x, or the last point. With points at 0, 0.5 and 1, x = 0.5
    // stops at i = 2 with t = 0, which gives the middle point's y.
    while (i < n - 1 && !(mPoint[i].x > x))
        ++i;
    const SplinePoint& a = mPoint[i - 1];
    const SplinePoint& b = mPoint[i];
    const double t = (x - a.x) / (b.x - a.x);
    return a.y + (b.y - a.y) * t;
}

void Spline::InitSpline(SplineType type, int64_t count, double start, double end) {
    if (count < 1)
        throw framework::UnsupportedFormatException(
            QStringLiteral("a spline needs at least one point, not %1").arg(count));
    mSplineType = type;
    mNumPoints = count;
    mStart = start;
    mEnd = end;
    mPoint.assign(size_t(count), SplinePoint{});
    // A single point takes step 0 instead of a division by zero; 17 points over 0..1 take 0.0625.
    const double step = count > 1 ? (end - start) / double(count - 1) : 0.0;
    for (int64_t i = 0; i < count; ++i) {
        const double x = start + double(i) * step;
        mPoint[size_t(i)] = {x, x};
    }
}

void Spline::SetPoint(int64_t index, SplinePoint point) {
    CheckIndex(index);
    mPoint[size_t(index)] = point;
}

void Spline::SetY(int64_t index, double value) {
    CheckIndex(index);
    mPoint[size_t(index)].y = value;
}
