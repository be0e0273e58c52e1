#include "calibrator/measure/WhitePointStep.h"

#include "plugins/lutrix/CorrectionMath.h"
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
    Memory none;
    return NextTops(now, measured, aim, rule, none);
}

namespace {

// How far a white read lies off a rule (see TopsAtThePassLimit).
double OffTheRule(const Types::xyYColor& measured, const Types::xyYColor& aim, const Rule& rule) {
    const double chromaticity = std::hypot(measured.x - aim.x, measured.y - aim.y) / rule.tolerance;
    double off = std::isfinite(chromaticity) ? chromaticity : HUGE_VAL;
    if (rule.targetY > 0.0) {
        if (!(measured.Y >= rule.targetY))
            return std::isfinite(measured.Y) ? 1e6 + (rule.targetY - measured.Y) : HUGE_VAL;
        off += std::max(0.0, measured.Y - rule.targetY - rule.luminanceAbove) / std::max(rule.luminanceAbove, 1e-9);
    }
    return off;
}

// Of the whites the loop read, these among them, the tops of the one nearest the rule the loop last steered by.
Tops NearestRead(Memory& memory, const Tops& tops, const Types::xyYColor& measured) {
    const double off = OffTheRule(measured, memory.aim, memory.rule);
    if (!memory.hasNearest || off < memory.nearestOff) {
        memory.hasNearest = true;
        memory.nearest = tops;
        memory.nearestOff = off;
    }
    return memory.nearest;
}

} // namespace

Tops TopsAtThePassLimit(Memory& memory, const Tops& now, const Next& next, const Types::xyYColor& read) {
    if (next.settled || next.tops == now || !memory.Overshot())
        return next.tops;
    return NearestRead(memory, next.tops, read);
}

PassEnd EndOfPass(Memory& memory, const Tops& now, const Next& next, int64_t passes, const Types::xyYColor& read) {
    if (!(next.settled || passes > kMaxPasses || next.tops == now))
        return {false, next.tops, false};
    const Tops handed = TopsAtThePassLimit(memory, now, next, read);
    // The last reading was taken through next's tops (through now's when settled, which are the same).
    return {true, handed, handed == next.tops};
}

Next NextTops(const Tops& now, const Types::xyYColor& measured, const Types::xyYColor& aim, const Rule& rule,
              Memory& memory) {
    memory.aim = aim;
    memory.rule = rule;
    NearestRead(memory, now, measured);
    if (memory.settleNext && now == memory.tops)
        return {now, true};
    const double xOff = measured.x - aim.x, yOff = measured.y - aim.y;
    const double dx = std::abs(xOff), dy = std::abs(yOff);
    Off off;
    off.xLow = aim.x > measured.x && dx > rule.tolerance;
    off.xHigh = measured.x > aim.x && dx > rule.tolerance;
    off.yLow = aim.y > measured.y && dy > rule.tolerance;
    off.yHigh = measured.y > aim.y && dy > rule.tolerance;
    const bool steered = rule.targetY > 0.0;
    const double dL = std::abs(measured.Y - rule.targetY);
    const bool lumLow = steered && measured.Y < rule.targetY;
    const bool lumHigh = steered && measured.Y > rule.targetY && dL > rule.luminanceAbove;
    const Memory before = memory;
    // A move that carried the white past the aim by more than kOvershoot times what it meant to take off, by more
    // than the noise moves a white: the axis's later steps shrink by the ratio.
    const auto overshoot = [](double aimed, double moved, double noise, double gain) {
        if (aimed == 0.0 || !(std::abs(moved) > noise))
            return gain;
        const double ratio = -moved / aimed;
        return ratio > kOvershoot ? std::max(0.1, gain / ratio) : gain;
    };
    if (before.valid) {
        memory.xGain = overshoot(before.xAimed, xOff - before.xOff, kMovedChromaticity, before.xGain);
        memory.yGain = overshoot(before.yAimed, yOff - before.yOff, kMovedChromaticity, before.yGain);
        if (steered && std::isfinite(before.lumY))
            memory.lumGain =
                overshoot(-before.lumAimed, measured.Y - before.lumY, kMovedLuminance * rule.targetY, before.lumGain);
    }
    memory.lumY = measured.Y;
    memory.xAimed = memory.yAimed = memory.lumAimed = 0.0;
    memory.valid = true;
    memory.tops = now;
    memory.xOff = xOff;
    memory.yOff = yOff;
    memory.settleNext = false;
    if (!off.Any() && !lumLow && !lumHigh)
        return {now, true};

    // Passed the aim on an axis twice running (the steps swing the white across it), or again once a loop is
    // bracketing: the share of the way back to the last tops that the errors on the axis give (the axis furthest
    // off decides).
    double share = -1.0, furthest = 0.0;
    bool xPassed = false, yPassed = false;
    const auto passed = [&](double offNow, double offBefore, bool isOff, bool passedLast, bool& passedNow,
                            bool& axisPassed) {
        passedNow = before.valid && before.chromaticityOnly && isOff && (offNow > 0.0) != (offBefore > 0.0);
        axisPassed = passedNow && (passedLast || before.bracketing);
        if (axisPassed && std::abs(offNow) > furthest) {
            furthest = std::abs(offNow);
            share = std::abs(offNow) / (std::abs(offNow) + std::abs(offBefore));
        }
    };
    passed(xOff, before.xOff, off.xLow || off.xHigh, before.xPassedLast, memory.xPassedLast, xPassed);
    passed(yOff, before.yOff, off.yLow || off.yHigh, before.yPassedLast, memory.yPassedLast, yPassed);
    if (share >= 0.0) {
        memory.bracketing = true;
        Tops between{};
        for (size_t c = 0; c < 3; ++c)
            between[c] = now[c] + std::lround(double(before.tops[c] - now[c]) * share);
        if (between != now && between != before.tops)
            return {between, false};
        // A step apart: the axes that passed the aim stand; the others and the luminance may still move, else the
        // loop ends on the nearer white of the two.
        if (xPassed)
            off.xLow = off.xHigh = false;
        if (yPassed)
            off.yLow = off.yHigh = false;
        if (!off.Any() && !lumLow && !lumHigh) {
            if (std::abs(before.xOff) + std::abs(before.yOff) >= dx + dy)
                return {now, true};
            memory.tops = before.tops;
            memory.xOff = before.xOff;
            memory.yOff = before.yOff;
            memory.settleNext = true;
            return {before.tops, false};
        }
    }

    // Steps of one per tolerance the white is off, scaled by the axis's gain; not finite (an unreadable white) counts
    // as one.
    const auto steps = [&](double d, double gain) {
        const double n = gain * d / rule.tolerance;
        return std::isfinite(n) ? std::max<int64_t>(1, int64_t(std::min(n, 255.0))) : int64_t(1);
    };
    const int64_t xStep = steps(dx, memory.xGain), yStep = steps(dy, memory.yGain);
    Tops t = now;
    MoveTowards(t, off, xStep, yStep);
    if (off.xLow || off.xHigh)
        memory.xAimed = xOff;
    if (off.yLow || off.yHigh)
        memory.yAimed = yOff;
    int64_t lumStep = std::isfinite(dL) ? int64_t(std::min(memory.lumGain * dL / 2.0, 255.0)) : 0;
    if (lumLow && t[0] < 255 && t[1] < 255 && t[2] < 255) {
        lumStep = std::min({std::max<int64_t>(lumStep, 1), 255 - t[0], 255 - t[1], 255 - t[2]});
        for (int64_t& v : t)
            v += lumStep;
        memory.lumAimed = 2.0 * double(lumStep) / memory.lumGain;
    }
    if (lumHigh) {
        for (int64_t& v : t)
            v -= lumStep;
        memory.lumAimed = -2.0 * double(lumStep) / memory.lumGain;
    }
    memory.chromaticityOnly = !lumLow && !lumHigh;
    Contain<int64_t>(t, xStep, yStep, kLowestTop, 255);
    return {t, false};
}

XYZColor RampTopWithHandedWhite(const XYZColor& rampTop, const std::optional<XYZColor>& handed) {
    if (!handed)
        return rampTop;
    // Each reading's noise deviation as the correction counts it.
    const auto agree = [](double a, double b) {
        const double sigma = std::hypot(lutrix::correction::ReadingSigma(a), lutrix::correction::ReadingSigma(b));
        return std::isfinite(a) && std::isfinite(b) && std::abs(a - b) <= kReadingsAgree * sigma;
    };
    if (!(agree(rampTop.X, handed->X) && agree(rampTop.Y, handed->Y) && agree(rampTop.Z, handed->Z)))
        return rampTop;
    return {(rampTop.X + handed->X) / 2.0, (rampTop.Y + handed->Y) / 2.0, (rampTop.Z + handed->Z) / 2.0};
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
