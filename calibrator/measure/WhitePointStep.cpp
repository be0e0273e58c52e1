#include "calibrator/measure/WhitePointStep.h"

#include "plugins/lutrix/Lutrix.h"

#include <algorithm>
#include <cmath>

namespace whitepoint {

namespace {

template <typename T> bool AloneAtFull(T channel, T other1, T other2, T top) {
    return channel == top && other1 < top && other2 < top;
}

// An overflowing channel answered on the opposite side, then every value within lowest..top.
template <typename T> void Contain(std::array<T, 3>& t, T xStep, T yStep, T lowest, T top) {
    T &red = t[0], &green = t[1], &blue = t[2];
    if (red > top) {
        blue -= xStep;
    } else if (green > top) {
        blue -= yStep;
    } else if (blue > top) {
        red -= xStep;
        green -= yStep;
    }
    for (T& v : t)
        v = std::clamp<T>(v, lowest, top);
}

template <typename T> void Move(std::array<T, 3>& t, const Off& off, T xStep, T yStep, T lowest, T top) {
    T &red = t[0], &green = t[1], &blue = t[2];
    const double half = double(xStep + yStep) / 2.0;
    const bool blueAlone = AloneAtFull(blue, red, green, top);
    if (off.xLow && off.yLow && !blueAlone) {
        blue = T(std::trunc(double(blue) - half)); // too blue
    } else if (off.xHigh && off.yHigh && !blueAlone) {
        blue = T(std::trunc(double(blue) + half)); // too yellow
    } else {
        if (off.xHigh) {
            if (AloneAtFull(red, green, blue, top)) {
                green += xStep;
                blue += xStep;
            } else {
                red -= xStep;
            }
        } else if (off.xLow) {
            if (AloneAtFull(red, green, blue, top)) {
                green -= xStep;
                blue -= xStep;
            } else {
                red += xStep;
            }
        }
        if (off.yHigh) {
            if (AloneAtFull(green, red, blue, top)) {
                red += yStep;
                blue += yStep;
            } else {
                green -= yStep;
            }
        } else if (off.yLow) {
            if (AloneAtFull(green, red, blue, top)) {
                red -= yStep;
                blue -= yStep;
            } else {
                green += yStep;
            }
        }
    }
    Contain(t, xStep, yStep, lowest, top);
}

} // namespace

void MoveTowards(Tops& t, const Off& off, int64_t xStep, int64_t yStep) {
    Move<int64_t>(t, off, xStep, yStep, kLowestTop, 255);
}

void MoveTowards(Levels& levels, const Off& off, double xStep, double yStep, double lowest, double top) {
    Move<double>(levels, off, xStep, yStep, lowest, top);
}

Next NextTops(const Tops& now, const Types::xyYColor& measured, const Types::xyYColor& aim, const Rule& rule) {
    const double dx = std::abs(measured.x - aim.x), dy = std::abs(measured.y - aim.y);
    Off off;
    off.xLow = aim.x > measured.x && dx > rule.tolerance;
    off.xHigh = measured.x > aim.x && dx > rule.tolerance;
    off.yLow = aim.y > measured.y && dy > rule.tolerance;
    off.yHigh = measured.y > aim.y && dy > rule.tolerance;
    const bool steered = rule.targetY > 0.0;
    const double dL = std::abs(measured.Y - rule.targetY);
    const bool lumLow = steered && measured.Y < rule.targetY;
    const bool lumHigh = steered && measured.Y > rule.targetY && dL > rule.luminanceAbove;
    if (!off.Any() && !lumLow && !lumHigh)
        return {now, true};

    // Steps of one per tolerance the white is off; not finite (an unreadable white) counts as one.
    const auto steps = [&](double d) {
        const double n = d / rule.tolerance;
        return std::isfinite(n) ? std::max<int64_t>(1, int64_t(std::min(n, 255.0))) : int64_t(1);
    };
    const int64_t xStep = steps(dx), yStep = steps(dy);
    Tops t = now;
    MoveTowards(t, off, xStep, yStep);
    int64_t lumStep = std::isfinite(dL) ? int64_t(std::min(dL / 2.0, 255.0)) : 0;
    if (lumLow && t[0] < 255 && t[1] < 255 && t[2] < 255) {
        lumStep = std::min({std::max<int64_t>(lumStep, 1), 255 - t[0], 255 - t[1], 255 - t[2]});
        for (int64_t& v : t)
            v += lumStep;
    }
    if (lumHigh)
        for (int64_t& v : t)
            v -= lumStep;
    Contain<int64_t>(t, xStep, yStep, kLowestTop, 255);
    return {t, false};
}

XYZColor AimWhite(const Lutrix& display) {
    XYZColor white{};
    if (display.GetTargetKelvin() == -1)
        display.GetUncorrectedWhite(white);
    else
        display.GetTargetWhitePoint(white);
    return white;
}

} // namespace whitepoint
