/*
 * Converts between colour forms, measures colour differences and counts how much of a standard
 * gamut a display covers. Lab values, temperatures and daylight whites come from
 * lutrix::colorimetry, while the chromaticity and Luv arithmetic is done here. Both
 * CalculateDeltaE forms send their colours through xyY2Lab and take the plain distance. The
 * coverage functions turn a table and the measured primaries into two triangles on one diagram,
 * and Coverage counts the grid points they share.
 */
#include "common/colour/ColorSpaces.h"

#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/LutrixModule.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ColorSpaces {

namespace {

using lutrix::colorimetry::Lightness;

// The white of XYZ2Luv, rescaled to a luminance of 100.
struct White100 {
    double Xn, Yn, Zn;
};

// A white with Y = 0 is divided by 1, so its Y stays 0 and the caller has to deal with it; 0.95,
// 1, 1.09 becomes 95, 100, 109.
White100 RescaleWhite(const XYZColor& white) {
    const double Yw = white.Y == 0.0 ? 1.0 : white.Y;
    return {white.X / Yw * 100.0, white.Y / Yw * 100.0, white.Z / Yw * 100.0};
}

// A component that is not a number makes the result not-a-number, which the optional form of
// CalculateDeltaE relies on.
double LabDistance(const Types::LabColor& a, const Types::LabColor& b) {
    const double dL = a.L - b.L;
    const double da = a.a - b.a;
    const double db = a.b - b.b;
    return std::pow(dL * dL + da * da + db * db, 0.5);
}

} // namespace

void XYZNormalize(XYZColor& colour) {
    double s = colour.X + colour.Y + colour.Z;
    if (s == 0.0)
        s = 1.0;
    colour.X /= s;
    colour.Y /= s;
    colour.Z /= s;
}

Types::xyYColor XYZ2xyY(const XYZColor& colour) {
    double s = colour.X + colour.Y + colour.Z;
    if (s == 0.0)
        s = 1.0;
    return {colour.X / s, colour.Y / s, colour.Y};
}

XYZColor xyY2XYZ(Types::xyYColor colour) {
    const double z = 1.0 - colour.x - colour.y;
    const double d = colour.y == 0.0 ? 1.0 : colour.y;
    return {colour.x / d * colour.Y, colour.y / d * colour.Y, z / d * colour.Y};
}

Types::uvColor xy2uv(Types::xyColor colour) {
    // This is X + 15Y + 3Z with X = x, Y = y and Z = 1 - x - y put in, so the result agrees with
    // XYZ2uv; 0.3127, 0.329 gives 6.3226 and u', v' of about 0.198, 0.468.
    const double denominator = -2.0 * colour.x + 12.0 * colour.y + 3.0;
    if (denominator == 0.0)
        return {};
    return {4.0 * colour.x / denominator, 9.0 * colour.y / denominator};
}

Types::uvColor XYZ2uv(XYZColor colour) {
    const double denominator = colour.X + 15.0 * colour.Y + 3.0 * colour.Z;
    if (denominator == 0.0)
        return {};
    return {4.0 * colour.X / denominator, 9.0 * colour.Y / denominator};
}

double f(double t) { return lutrix::colorimetry::LabF(t); }

Types::LabColor XYZ2Lab(const XYZColor& colour, const XYZColor& white) {
    const lutrix::Vec3 lab = lutrix::colorimetry::Lab(lutrix::ToVec(colour), lutrix::ToVec(white));
    return {lab[0], lab[1], lab[2]};
}

Types::LabColor xyY2Lab(Types::xyYColor colour, const XYZColor& white) {
    const double d = colour.y == 0.0 ? 1.0 : colour.y;
    // d / d is 1 for y = 0 as well, so the luminance survives, whereas xyY2XYZ returns Y = 0
    // there.
    const XYZColor xyz{colour.x / d * colour.Y, d / d * colour.Y, (1.0 - colour.x - colour.y) / d * colour.Y};
    return XYZ2Lab(xyz, white);
}

Types::LuvColor XYZ2Luv(const XYZColor& colour, const XYZColor& white) {
    auto [Xn, Yn, Zn] = RescaleWhite(white);
    // An all-zero white would make both quotients 0 / 0; an X of 1 turns the denominator into 1
    // and keeps un and vn finite.
    if (Xn == 0.0 && Yn == 0.0 && Zn == 0.0)
        Xn = 1.0;
    const double un = 4.0 * Xn / (Xn + 15.0 * Yn + 3.0 * Zn);
    const double vn = 9.0 * Yn / (Xn + 15.0 * Yn + 3.0 * Zn);
    // Done after un and vn, since a changed Yn would shift the white's chromaticity. A white whose
    // Y is not 0 has Yn = 100 here, so colour.Y is read on a 0..100 scale.
    if (Yn == 0.0)
        Yn = 1.0;
    const double L = Lightness(colour.Y / Yn);
    XYZColor c = colour;
    // Black gets u = 4, v = 0 instead of 0 / 0; its L of 0 then cancels both products.
    if (c.X == 0.0 && c.Y == 0.0 && c.Z == 0.0)
        c.X = 1.0;
    const double u = 4.0 * c.X / (c.X + 15.0 * c.Y + 3.0 * c.Z);
    const double v = 9.0 * c.Y / (c.X + 15.0 * c.Y + 3.0 * c.Z);
    return {L, 13.0 * L * (u - un), 13.0 * L * (v - vn)};
}

double XYZ2FootLamberts(const XYZColor& colour) { return colour.Y / 3.425014375337362; }

int64_t XYZ2Kelvin(const XYZColor& colour) { return lutrix::colorimetry::CorrelatedKelvin(lutrix::ToVec(colour)); }

void cmsD50_XYZ(XYZColor& colour) { colour = lutrix::ToXYZ(lutrix::colorimetry::kD50); }

std::optional<XYZColor> DValueToXYZ(int64_t number) {
    const std::optional<lutrix::Vec3> white =
        lutrix::colorimetry::DaylightWhite(lutrix::colorimetry::DaylightKelvin(double(number)));
    if (!white)
        return std::nullopt;
    XYZColor colour{(*white)[0], (*white)[1], (*white)[2]};
    // After the division the three fields add up to 1, so Y holds the chromaticity y and not a
    // luminance.
    XYZNormalize(colour);
    return colour;
}

double CalculateDeltaE(double x1, double y1, double Y1, double x2, double y2, double Y2, double Xw, double Yw,
                       double Zw) {
    const XYZColor white{Xw, Yw, Zw};
    const Types::LabColor lab1 = xyY2Lab({x1, y1, Y1}, white);
    const Types::LabColor lab2 = xyY2Lab({x2, y2, Y2}, white);
    return LabDistance(lab1, lab2);
}

std::optional<double> CalculateDeltaE(Types::xyYColor colour1, Types::xyYColor colour2, const XYZColor& white) {
    const double d = LabDistance(xyY2Lab(colour1, white), xyY2Lab(colour2, white));
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

double CalculateDeltaAB(const XYZColor& colour, const XYZColor& white) {
    return lutrix::colorimetry::TemperatureDistance(lutrix::ToVec(colour), lutrix::ToVec(white));
}

// ---- Standard colour spaces ----

namespace {

using Primaries = std::array<Types::xyYColor, 3>;

// Red, green, blue. The luminance is carried but not read by the coverage; P3's green and blue luminances are
// those of P3 primaries with a D65 white.
constexpr Primaries kAdobeRGBPrimaries = {{{0.64, 0.33, 0.297361}, {0.21, 0.71, 0.627355}, {0.15, 0.06, 0.075285}}};
// The same values as in LCMS::cms_sRGB_Primaries; change both together or the two disagree.
constexpr Primaries kSRGBPrimaries = {{{0.64, 0.33, 0.212656}, {0.30, 0.60, 0.715158}, {0.15, 0.06, 0.072186}}};
constexpr Primaries kNTSCPrimaries = {{{0.67, 0.33, 0.298839}, {0.21, 0.71, 0.586811}, {0.14, 0.08, 0.11435}}};
constexpr Primaries kP3Primaries = {{{0.68, 0.32, 0.2412}, {0.265, 0.69, 0.691739}, {0.15, 0.06, 0.079287}}};

void WritePrimaries(const Primaries& table, std::vector<Types::xyYColor>& out) {
    if (out.size() < 3)
        throw framework::OutOfBoundsException(QStringLiteral("the array holds fewer than three colours"));
    std::copy(table.begin(), table.end(), out.begin());
}

void WritePrimaries(const Primaries& table, std::vector<Types::uvColor>& out) {
    if (out.size() < 3)
        throw framework::OutOfBoundsException(QStringLiteral("the array holds fewer than three colours"));
    // Derived from the xyY tables on each call, so both diagrams share one set of numbers; the
    // luminance has no part in u', v'.
    for (size_t i = 0; i < 3; ++i)
        out[i] = xy2uv({table[i].x, table[i].y});
}

const Primaries* PrimariesOf(Standard space) {
    switch (space) {
    case Standard::AdobeRGB:
        return &kAdobeRGBPrimaries;
    case Standard::SRGB:
        return &kSRGBPrimaries;
    case Standard::NTSC:
        return &kNTSCPrimaries;
    case Standard::P3:
        return &kP3Primaries;
    }
    return nullptr;
}

// A corner on the diagram: h to the right, v upward.
struct Corner {
    // Holds u', v' or x, y, depending on which of the two coverage functions filled it.
    double h = 0.0;
    double v = 0.0;
};
using Triangle = std::array<Corner, 3>;

// Inside or on an edge of the counter-clockwise triangle red, green, blue.
bool Inside(const Triangle& t, double ph, double pv) {
    const Corner& R = t[0];
    const Corner& G = t[1];
    const Corner& B = t[2];
    // Each cross product is negative when the point lies on the outer side of one edge, in the
    // order green-blue, blue-red, red-green. Zero means on the edge's line and passes. Comparisons
    // with not-a-number are false, so a corner like that would let points pass; Coverage rejects
    // it beforehand.
    if ((G.h - ph) * (B.v - pv) - (B.h - ph) * (G.v - pv) < 0.0)
        return false;
    if ((ph - R.h) * (B.v - R.v) - (B.h - R.h) * (pv - R.v) < 0.0)
        return false;
    return !((G.h - R.h) * (pv - R.v) - (ph - R.h) * (G.v - R.v) < 0.0);
}

// Physical chromaticities lie well inside this range on both diagrams; the grid never extends beyond it, so a
// wild reading (a near-zero denominator) cannot make the count run for ever.
constexpr double kDiagramMin = -1.0;
constexpr double kDiagramMax = 2.0;
// Over the widest range of 3.0 this makes about 3000 steps a side, or some 9 million points at
// most.
constexpr double kGridStep = 0.001;

std::optional<int64_t> Coverage(const Triangle& reference, const Triangle& display) {
    // Must come before the area test: a not-a-number area is not below the limit and would get
    // through it.
    for (const Corner& c : display) {
        if (!std::isfinite(c.h) || !std::isfinite(c.v))
            return std::nullopt;
    }
    // A triangle without area (primaries never read are all black, which puts every corner at the origin) covers
    // nothing; the edge test alone would take every grid point as lying on its edges.
    const double twiceArea = (display[1].h - display[0].h) * (display[2].v - display[0].v) -
                             (display[2].h - display[0].h) * (display[1].v - display[0].v);
    if (std::abs(twiceArea) < 1e-12)
        return std::nullopt;
    // Corners given clockwise are turned round: the edge test takes counter-clockwise triangles.
    Triangle turned = display;
    // The reference is used as given because the four tables already run counter-clockwise on both
    // diagrams; a new table has to do the same.
    if (twiceArea < 0)
        std::swap(turned[1], turned[2]);
    double hmin = reference[0].h, hmax = reference[0].h, vmin = reference[0].v, vmax = reference[0].v;
    for (const Triangle* t : {&reference, &display}) {
        for (const Corner& c : *t) {
            hmin = std::min(hmin, c.h);
            hmax = std::max(hmax, c.h);
            vmin = std::min(vmin, c.v);
            vmax = std::max(vmax, c.v);
        }
    }
    // A corner at 500 is cut to 2.0 for the loop bounds only; the edge tests still use the real
    // corners.
    hmin = std::clamp(hmin, kDiagramMin, kDiagramMax);
    hmax = std::clamp(hmax, kDiagramMin, kDiagramMax);
    vmin = std::clamp(vmin, kDiagramMin, kDiagramMax);
    vmax = std::clamp(vmax, kDiagramMin, kDiagramMax);

    int64_t inReference = 0;
    int64_t inBoth = 0;
    for (double h = hmin; h <= hmax; h += kGridStep) {
        for (double v = vmin; v <= vmax; v += kGridStep) {
            if (!Inside(reference, h, v))
                continue;
            ++inReference;
            if (Inside(turned, h, v))
                ++inBoth;
        }
    }
    if (inReference == 0)
        return 0;
    // For a display with the sRGB primaries against AdobeRGB on the xy diagram, twice the areas
    // are 0.2241 and 0.3023 and the smaller triangle lies inside the larger, so the result is
    // about 74.
    return std::lround(double(inBoth) / double(inReference) * 100.0);
}

} // namespace

void GetColorspaceAdobeRGB_xyY(std::vector<Types::xyYColor>& primaries) {
    WritePrimaries(kAdobeRGBPrimaries, primaries);
}
void GetColorspaceSRGB_xyY(std::vector<Types::xyYColor>& primaries) { WritePrimaries(kSRGBPrimaries, primaries); }
void GetColorspaceNTSC_xyY(std::vector<Types::xyYColor>& primaries) { WritePrimaries(kNTSCPrimaries, primaries); }
void GetColorspaceP3_xyY(std::vector<Types::xyYColor>& primaries) { WritePrimaries(kP3Primaries, primaries); }
void GetColorspaceAdobeRGB_uv(std::vector<Types::uvColor>& primaries) { WritePrimaries(kAdobeRGBPrimaries, primaries); }
void GetColorspaceSRGB_uv(std::vector<Types::uvColor>& primaries) { WritePrimaries(kSRGBPrimaries, primaries); }
void GetColorspaceNTSC_uv(std::vector<Types::uvColor>& primaries) { WritePrimaries(kNTSCPrimaries, primaries); }
void GetColorspaceP3_uv(std::vector<Types::uvColor>& primaries) { WritePrimaries(kP3Primaries, primaries); }

std::optional<int64_t> PercentOfColorspace(Standard space, XYZColor red, XYZColor green, XYZColor blue) {
    const Primaries* table = PrimariesOf(space);
    if (!table)
        return std::nullopt;
    Triangle reference, display;
    const XYZColor measured[3] = {red, green, blue};
    for (size_t i = 0; i < 3; ++i) {
        const Types::uvColor r = xy2uv({(*table)[i].x, (*table)[i].y});
        // The scale of a reading cancels in u', v', so its unit does not matter. A single black
        // primary becomes a corner at 0, 0 and can still form a triangle with the other two.
        const Types::uvColor d = XYZ2uv(measured[i]);
        reference[i] = {r.u, r.v};
        display[i] = {d.u, d.v};
    }
    return Coverage(reference, display);
}

std::optional<int64_t> PercentOfColorspace_xy(Standard space, XYZColor red, XYZColor green, XYZColor blue) {
    const Primaries* table = PrimariesOf(space);
    if (!table)
        return std::nullopt;
    Triangle reference, display;
    const XYZColor measured[3] = {red, green, blue};
    for (size_t i = 0; i < 3; ++i) {
        // The percentage can differ from the u'v' one for the same display, because the map
        // between the diagrams does not keep area ratios. Black gives 0, 0 here too, so three
        // black primaries end in the no-area test.
        const Types::xyYColor d = XYZ2xyY(measured[i]);
        reference[i] = {(*table)[i].x, (*table)[i].y};
        display[i] = {d.x, d.y};
    }
    return Coverage(reference, display);
}

} // namespace ColorSpaces
