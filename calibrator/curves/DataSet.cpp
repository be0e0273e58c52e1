/*
 * Holds a series as two parallel vectors with index-checked access, and finds its extremes by
 * sorting a copy, so that the order of the points is untouched.
 */
#include "calibrator/curves/DataSet.h"

#include "platform/framework/RuntimeException.h"

#include <algorithm>
#include <cmath>

namespace {

// Ascending, with a value that is not a number after every number, so that the order is total.
bool Before(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

// The size is cast to signed so that an index of -1 compares as negative and is refused.
bool Valid(const std::vector<double>& values, int64_t i) { return i >= 0 && i < int64_t(values.size()); }

// The sorted copy of the values.
std::vector<double> Sorted(const std::vector<double>& values) {
    if (values.empty())
        throw framework::OutOfBoundsException(QStringLiteral("DataSet: no points"));
    std::vector<double> copy;
    DataSet::dupArray(values, copy);
    // Plain < would break the ordering std::sort requires once a NaN is present. With Before, 3,
    // NaN, 1 becomes 1, 3, NaN: the minimum is 1 and the maximum NaN.
    std::sort(copy.begin(), copy.end(), Before);
    return copy;
}

} // namespace

DataSet::DataSet(const QString& name, const QColor& colour) : lineCol(colour), visible(true) { this->name(name); }

void DataSet::addValue(double x, double y) {
    xvalues.push_back(x);
    yvalues.push_back(y);
}

double DataSet::xvalue(int64_t i) const { return Valid(xvalues, i) ? xvalues[size_t(i)] : 0.0; }
double DataSet::yvalue(int64_t i) const { return Valid(yvalues, i) ? yvalues[size_t(i)] : 0.0; }

void DataSet::xvalue(int64_t i, double value) {
    if (Valid(xvalues, i))
        xvalues[size_t(i)] = value;
}

void DataSet::yvalue(int64_t i, double value) {
    if (Valid(yvalues, i))
        yvalues[size_t(i)] = value;
}

// Checking xvalues covers both arrays, because addValue and removeRow change their lengths
// together.
void DataSet::removeRow(int64_t i) {
    if (!Valid(xvalues, i))
        return;
    xvalues.erase(xvalues.begin() + i);
    yvalues.erase(yvalues.begin() + i);
}

double DataSet::maxx() const { return Sorted(xvalues).back(); }
double DataSet::maxy() const { return Sorted(yvalues).back(); }
double DataSet::minx() const { return Sorted(xvalues).front(); }
double DataSet::miny() const { return Sorted(yvalues).front(); }

// The two must be different vectors, since insert may not take its range from the vector it grows.
void DataSet::dupArray(const std::vector<double>& source, std::vector<double>& destination) {
    destination.insert(destination.end(), source.begin(), source.end());
}
