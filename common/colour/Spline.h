#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A curve held as an ordered list of points (strictly increasing x), evaluated at any abscissa. The users keep one
// per colour channel of a video lookup table: 17 points over 0..1.
class Spline {
public:
    struct SplinePoint {
        double x = 0.0;
        double y = 0.0;
    };

    enum class SplineType : int64_t {
        Linear = 7, // straight lines between neighbouring points
    };
    // The type of a newly constructed spline.
    static constexpr SplineType kInitialType = SplineType(4);

    Spline() = default;
    virtual ~Spline() = default;

    // An independent copy: points, type, count, range, bias and tension.
    virtual std::shared_ptr<Spline> Duplicate() const;
    virtual int64_t GetNumberOfPoints() const;
    // Point access; an index outside 0 .. GetNumberOfPoints() - 1 raises framework::OutOfBoundsException and changes
    // nothing.
    virtual SplinePoint GetPoint(int64_t index) const;
    // The y of the point rounded to the nearest integer (halves away from zero).
    virtual int64_t GetY(int64_t index) const;
    // The curve at x: the first point's y at or below its x, the last point's y at or above its x, and between
    // neighbouring points the straight line joining them. Every type is evaluated so (Linear is the only curve
    // defined). A spline without points raises framework::OutOfBoundsException.
    virtual double GetYValX(double x) const;
    // Makes the spline the identity line y = x of count points from start to end (point i at start + i * step,
    // step = (end - start) / (count - 1)); one point lies at start. A count below 1 raises
    // framework::UnsupportedFormatException and leaves the spline unchanged.
    virtual void InitSpline(SplineType type, int64_t count, double start, double end);
    virtual void SetPoint(int64_t index, SplinePoint point);
    // Replaces the y of the point; its x stays.
    virtual void SetY(int64_t index, double value);

    double mBias = 0.0;
    double mEnd = 1.0;
    int64_t mNumPoints = 0;
    std::vector<SplinePoint> mPoint;
    SplineType mSplineType = kInitialType;
    double mStart = 0.0;
    double mTension = 1.0;

private:
    void CheckIndex(int64_t index) const;
};
