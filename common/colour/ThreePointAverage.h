#pragma once

#include <cstdint>

// The mean of the last three values of a series, kept in a ring, and whether enough values have arrived for it to
// be relied on.
class ThreePointAverage {
public:
    ThreePointAverage() = default;
    virtual ~ThreePointAverage() = default;

    // The mean of the values held; not-a-number while none is held.
    virtual double Average() const;
    // Stores the value (the oldest of three is replaced) and answers the new mean.
    virtual double Average(double value);
    // True with three values, or with two whose mean is below 0.2; false otherwise.
    virtual bool Valid() const;

    int64_t curVal = 0;  // slot of the next value, 0..2
    int64_t numVals = 0; // values held, 0..3
    double value[3] = {0.0, 0.0, 0.0};
};
