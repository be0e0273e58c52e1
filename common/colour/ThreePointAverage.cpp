/*
 * Storing a value moves the ring slot and the count forward first, then the other overload
 * computes the mean afresh.
 */
#include "common/colour/ThreePointAverage.h"

#include <limits>

double ThreePointAverage::Average() const {
    if (numVals <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    // Slots fill from 0 upward, so the first numVals entries are the ones held.
    for (int64_t i = 0; i < numVals && i < 3; ++i)
        sum += value[i];
    return sum / double(numVals);
}

double ThreePointAverage::Average(double newValue) {
    value[curVal] = newValue;
    curVal = curVal + 1 > 2 ? 0 : curVal + 1;
    if (numVals < 3)
        ++numVals;
    return Average();
}

bool ThreePointAverage::Valid() const {
    if (numVals == 3)
        return true;
    if (numVals == 2)
        return Average() < 0.2;
    return false;
}
