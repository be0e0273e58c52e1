// A 3840x2160 crop through the proofing transform with gamut check: one shared transform made with
// cmsFLAGS_NOCACHE over bands that one thread a core takes in turn, against one single-threaded cmsDoTransform
// over the same pixels. The two outputs must be equal byte for byte. Prints both times (each the best of five) and
// the ratio; with --sweep also the banded pass at fewer threads.

#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/LcmsProfile.h"

#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using softproof::ColourTransforms;
using softproof::LcmsProfile;
using softproof::ProofingSettings;
using softproof::RgbRows;

QByteArray Profile(uint32_t deviceClass, double rx, double ry, double gx, double gy, double bx, double by,
                   double gamma) {
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{rx, ry, 1.0}, {gx, gy, 1.0}, {bx, by, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsSetDeviceClass(profile, static_cast<cmsProfileClassSignature>(deviceClass));
    const QByteArray bytes = LcmsProfile::SaveProfileToString(profile);
    cmsCloseProfile(profile);
    return bytes;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int main(int argc, char** argv) {
    constexpr int64_t kWidth = 3840, kHeight = 2160;
    const LcmsProfile::Ptr workingSpace =
        LcmsProfile::OpenProfileFromString(Profile(0x6D6E7472, 0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 2.2));
    const LcmsProfile::Ptr display =
        LcmsProfile::OpenProfileFromString(Profile(0x6D6E7472, 0.68, 0.32, 0.265, 0.69, 0.15, 0.06, 2.2));
    const LcmsProfile::Ptr printer =
        LcmsProfile::OpenProfileFromString(Profile(0x70727472, 0.52, 0.33, 0.33, 0.50, 0.20, 0.16, 1.9));
    ProofingSettings settings;
    settings.gamutCheck = true;
    settings.intentRow = 2;

    std::vector<uint8_t> source(static_cast<size_t>(kWidth * kHeight * 3));
    uint32_t seed = 12345;
    for (uint8_t& byte : source) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    std::vector<uint8_t> single = source, banded = source;

    // Each pass runs kRuns times on a fresh copy of the source and its best time counts: other work on a shared
    // machine slows single passes, never speeds them up.
    constexpr int kRuns = 5;
    ColourTransforms::Transform one =
        ColourTransforms::MakeProofingTransform(*workingSpace, *display, *printer, settings);
    double singleSeconds = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        single = source;
        const auto t0 = std::chrono::steady_clock::now();
        cmsDoTransform(static_cast<cmsHTRANSFORM>(one.get()), single.data(), single.data(),
                       static_cast<cmsUInt32Number>(kWidth * kHeight));
        singleSeconds = std::min(singleSeconds, Seconds(std::chrono::steady_clock::now() - t0));
    }

    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    ColourTransforms::Transform shared =
        ColourTransforms::MakeProofingTransform(*workingSpace, *display, *printer, settings, 1, cmsFLAGS_NOCACHE);
    const auto BandedPass = [&](std::vector<uint8_t>& pixels, int count) {
        double best = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            pixels = source;
            RgbRows rows{pixels.data(), kWidth, kHeight, kWidth * 3, 1};
            const auto t1 = std::chrono::steady_clock::now();
            ColourTransforms::ApplyInPlace(shared.get(), rows, count);
            best = std::min(best, Seconds(std::chrono::steady_clock::now() - t1));
        }
        return best;
    };
    const double bandedSeconds = BandedPass(banded, threads);

    const bool equal = single == banded;
    std::printf("proofing 3840x2160 with gamut check: single %.3f s, %d threads %.3f s, ratio %.2fx (aim >= 6), "
                "output %s\n",
                singleSeconds, threads, bandedSeconds, singleSeconds / bandedSeconds, equal ? "equal" : "DIFFERENT");

    // --sweep: how the banded pass scales with the number of threads, each count's output checked too.
    bool sweepEqual = true;
    if (argc > 1 && std::strcmp(argv[1], "--sweep") == 0) {
        for (int count = 1; count <= threads; count = count < 8 ? count * 2 : std::min(threads, count + 4)) {
            std::vector<uint8_t> pass;
            const double seconds = BandedPass(pass, count);
            sweepEqual = sweepEqual && pass == single;
            std::printf("  %2d threads %.3f s, ratio %.2fx%s\n", count, seconds, singleSeconds / seconds,
                        pass == single ? "" : ", output DIFFERENT");
            if (count == threads)
                break;
        }
    }
    return equal && sweepEqual ? 0 : 1;
}
