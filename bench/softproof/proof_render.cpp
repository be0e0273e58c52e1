// A 3000x2000 proof image rendered through the display profile as the before/after page renders it (a copy of the
// source picture through the page's cached display transform: working space to display, relative colorimetric,
// flags 0), against Little CMS's bare transform of the same pixels in place with a transform of the same kind.
// Both outputs must be equal byte for byte. Prints the best of seven runs of each, the page's first run (which
// makes the transform) apart, and the ratio. Usage: proof_render [--embedded] (an image with an embedded profile
// of its own, converted into the working space first; the bare side then runs both transforms).

#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/proof/ProofMatcher.h"

#include <QImage>

#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using softproof::LcmsProfile;
using softproof::ProofMatcher;

QByteArray Profile(double rx, double ry, double gx, double gy, double bx, double by, double gamma) {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{rx, ry, 1.0}, {gx, gy, 1.0}, {bx, by, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    const QByteArray bytes = LcmsProfile::SaveProfileToString(profile);
    cmsCloseProfile(profile);
    return bytes;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A photograph-like field: smooth gradients with some texture.
QImage Photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double t = 0.5 + 0.5 * std::sin(u * 40.0 + v * 13.0) * std::sin(v * 31.0);
            row[3 * x] = static_cast<uint8_t>(255.0 * u);
            row[3 * x + 1] = static_cast<uint8_t>(255.0 * v * (0.7 + 0.3 * t));
            row[3 * x + 2] = static_cast<uint8_t>(255.0 * t);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    constexpr int kWidth = 3000, kHeight = 2000, kRuns = 7;
    const bool embedded = argc > 1 && std::strcmp(argv[1], "--embedded") == 0;
    const LcmsProfile::Ptr working =
        LcmsProfile::OpenProfileFromString(Profile(0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 2.2));
    const LcmsProfile::Ptr display =
        LcmsProfile::OpenProfileFromString(Profile(0.68, 0.32, 0.265, 0.69, 0.15, 0.06, 1.9));
    const LcmsProfile::Ptr source =
        LcmsProfile::OpenProfileFromString(Profile(0.70, 0.29, 0.17, 0.79, 0.13, 0.04, 1.8));
    const QImage picture = Photo(kWidth, kHeight);

    ProofMatcher matcher;
    if (embedded)
        matcher.SetConversion(source.get(), working.get());
    auto start = std::chrono::steady_clock::now();
    QImage matched = matcher.DoMakePictureUsingDisplayProfile(picture, working.get(), display.get());
    const double first = Seconds(std::chrono::steady_clock::now() - start);
    double page = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        start = std::chrono::steady_clock::now();
        matched = matcher.DoMakePictureUsingDisplayProfile(picture, working.get(), display.get());
        page = std::min(page, Seconds(std::chrono::steady_clock::now() - start));
    }

    cmsHPROFILE toDisplay[2] = {working->Handle(), display->Handle()};
    cmsHTRANSFORM normal =
        cmsCreateMultiprofileTransform(toDisplay, 2, TYPE_RGB_8, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHPROFILE toWorking[2] = {source->Handle(), working->Handle()};
    cmsHTRANSFORM conversion =
        embedded ? cmsCreateMultiprofileTransform(toWorking, 2, TYPE_RGB_8, TYPE_RGB_8, INTENT_PERCEPTUAL, 0) : nullptr;
    double bare = 1e9;
    QImage copy;
    for (int i = 0; i < kRuns; ++i) {
        copy = picture.copy(); // the pixels to transform, made outside the timing
        start = std::chrono::steady_clock::now();
        if (conversion)
            cmsDoTransform(conversion, copy.bits(), copy.bits(), kWidth * kHeight);
        cmsDoTransform(normal, copy.bits(), copy.bits(), kWidth * kHeight);
        bare = std::min(bare, Seconds(std::chrono::steady_clock::now() - start));
    }
    if (conversion)
        cmsDeleteTransform(conversion);
    cmsDeleteTransform(normal);

    const bool same = matched.size() == copy.size() &&
                      std::memcmp(matched.constBits(), copy.constBits(), size_t(copy.sizeInBytes())) == 0;
    std::printf("proof_render %dx%d%s\n", kWidth, kHeight, embedded ? " (embedded profile)" : "");
    std::printf("  page, first (makes the transform): %.1f ms\n", first * 1000.0);
    std::printf("  page, cached transform:            %.1f ms\n", page * 1000.0);
    std::printf("  Little CMS bare transform:          %.1f ms\n", bare * 1000.0);
    std::printf("  ratio page / bare:                  %.2f (aim <= 1.20)\n", page / bare);
    std::printf("  outputs equal: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
