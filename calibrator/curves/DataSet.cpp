#include "calibrator/curves/DataSet.h"

#include "platform/framework/RuntimeException.h"

#include <algorithm>
#include <cmath>

namespace {

// Ascending, with a value that is not a number after every number, so that the order is total.
bool Before(double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; }

double At(const std::vector<double>& values, int64_t i) {
    if (i < 0 || i >= int64_t(values.size()))
        throw framework::OutOfBoundsException(QStringLiteral("DataSet: no point %1").arg(i));
    return values[size_t(i)];
}

std::pair<double, double> Extremes(const std::vector<double>& values) {
    if (values.empty())
        throw framework::OutOfBoundsException(QStringLiteral("DataSet: no points"));
    const auto [low, high] = std::minmax_element(values.begin(), values.end(), Before);
    return {*low, *high};
}

} // namespace

DataSet::DataSet(const QString& name, const QColor& colour) : lineCol(colour), visible(true), _name(name) {}

void DataSet::addValue(double x, double y) {
    xvalues.push_back(x);
    yvalues.push_back(y);
}

double DataSet::xvalue(int64_t i) const { return At(xvalues, i); }
double DataSet::yvalue(int64_t i) const { return At(yvalues, i); }
double DataSet::maxx() const { return Extremes(xvalues).second; }
double DataSet::maxy() const { return Extremes(yvalues).second; }
double DataSet::minx() const { return Extremes(xvalues).first; }
double DataSet::miny() const { return Extremes(yvalues).first; }
