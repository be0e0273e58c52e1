// A 3840x2160 crop through the proofing transform with gamut check: the engine's proofing transform (its own
// out-of-gamut mask and the transform without gamut check) over bands that one thread a core takes in turn, against
// one single-threaded cmsDoTransform of Little CMS's gamut-check transform over the same pixels, and Little CMS's
// gamut-check transform shared over the same bands. Every output must equal the single-threaded one byte for byte.
// Prints the times (each the best of five on a fresh copy; the engine's first pass, which learns the picture's
// colours, apart) and the ratios; with --sweep also the engine at fewer threads. Usage: [--sweep] [--photo].

#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/ProofingTransform.h"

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
using softproof::ProofingTransform;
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

    // Random bytes (every pixel its own colour, the worst case for the engine's mask) or, with --photo, a
    // photograph-like field of smooth gradients with some texture.
    const bool photo = argc > 1 && std::strcmp(argv[argc - 1], "--photo") == 0;
    std::vector<uint8_t> source(static_cast<size_t>(kWidth * kHeight * 3));
    uint32_t seed = 12345;
    for (size_t i = 0; i < source.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int64_t x = int64_t(i / 3) % kWidth, y = int64_t(i / 3) / kWidth, c = int64_t(i % 3);
        const int64_t base = c == 0 ? x * 255 / kWidth : c == 1 ? y * 255 / kHeight : (x + y) * 255 / (kWidth + kHeight);
        source[i] = photo ? static_cast<uint8_t>(std::clamp<int64_t>(base + int64_t(seed >> 27) - 16, 0, 255))
                          : static_cast<uint8_t>(seed >> 24);
    }
    std::vector<uint8_t> single = source, banded = source;

    // Each pass runs kRuns times on a fresh copy of the source and its best time counts: other work on a shared
    // machine slows single passes, never speeds them up.
    constexpr int kRuns = 5;
    // Little CMS's own gamut-check transform as any program makes it: the global context, its alarm codes the
    // warning colour.
    cmsUInt16Number alarm[cmsMAXCHANNELS] = {cmsUInt16Number(settings.gamutRed * 256),
                                             cmsUInt16Number(settings.gamutGreen * 256),
                                             cmsUInt16Number(settings.gamutBlue * 256)};
    cmsSetAlarmCodes(alarm);
    const auto LittleCms = [&](uint32_t extraFlags) {
        return ColourTransforms::Transform(cmsCreateProofingTransform(
            workingSpace->Handle(), TYPE_RGB_8, display->Handle(), TYPE_RGB_8, printer->Handle(),
            static_cast<cmsUInt32Number>(softproof::ProofingIntents::RenderingIntent(settings, true)),
            static_cast<cmsUInt32Number>(softproof::ProofingIntents::ProofingIntent(settings)),
            softproof::ProofingIntents::ProofingFlags(settings) | extraFlags));
    };
    ColourTransforms::Transform one = LittleCms(0);
    double singleSeconds = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        single = source;
        const auto t0 = std::chrono::steady_clock::now();
        cmsDoTransform(static_cast<cmsHTRANSFORM>(one.get()), single.data(), single.data(),
                       static_cast<cmsUInt32Number>(kWidth * kHeight));
        singleSeconds = std::min(singleSeconds, Seconds(std::chrono::steady_clock::now() - t0));
    }

    // The same transform without gamut check, single-threaded: what the engine's own mask leaves to do.
    ColourTransforms::Transform plain(cmsCreateProofingTransform(
        workingSpace->Handle(), TYPE_RGB_8, display->Handle(), TYPE_RGB_8, printer->Handle(),
        static_cast<cmsUInt32Number>(softproof::ProofingIntents::RenderingIntent(settings, true)),
        static_cast<cmsUInt32Number>(softproof::ProofingIntents::ProofingIntent(settings)),
        softproof::ProofingIntents::ProofingFlags(settings) & ~uint32_t(cmsFLAGS_GAMUTCHECK)));
    double plainSeconds = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<uint8_t> pixels = source;
        const auto t0 = std::chrono::steady_clock::now();
        cmsDoTransform(static_cast<cmsHTRANSFORM>(plain.get()), pixels.data(), pixels.data(),
                       static_cast<cmsUInt32Number>(kWidth * kHeight));
        plainSeconds = std::min(plainSeconds, Seconds(std::chrono::steady_clock::now() - t0));
    }

    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto Best = [&](std::vector<uint8_t>& pixels, const auto& pass) {
        double best = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            pixels = source;
            RgbRows rows{pixels.data(), kWidth, kHeight, kWidth * 3, 1};
            const auto t1 = std::chrono::steady_clock::now();
            pass(rows);
            best = std::min(best, Seconds(std::chrono::steady_clock::now() - t1));
        }
        return best;
    };
    ColourTransforms::Transform shared = LittleCms(cmsFLAGS_NOCACHE);
    const double lcmsSeconds = Best(banded, [&](RgbRows& rows) {
        ColourTransforms::ApplyInPlace(shared.get(), rows, threads);
    });
    const bool lcmsEqual = single == banded;

    const auto t2 = std::chrono::steady_clock::now();
    const std::unique_ptr<ProofingTransform> engine =
        ProofingTransform::Make(*workingSpace, *display, *printer, settings, 1);
    const double buildSeconds = Seconds(std::chrono::steady_clock::now() - t2);
    std::vector<uint8_t> first = source;
    RgbRows firstRows{first.data(), kWidth, kHeight, kWidth * 3, 1};
    const auto t3 = std::chrono::steady_clock::now();
    engine->Apply(firstRows, settings, threads);
    const double firstSeconds = Seconds(std::chrono::steady_clock::now() - t3);
    const auto EnginePass = [&](std::vector<uint8_t>& pixels, int count) {
        return Best(pixels, [&](RgbRows& rows) { engine->Apply(rows, settings, count); });
    };
    std::vector<uint8_t> known;
    const double engineSeconds = EnginePass(known, threads);
    const bool equal = lcmsEqual && first == single && known == single;

    std::printf("proofing 3840x2160 (%s) with gamut check, single-threaded cmsDoTransform %.3f s (without gamut check "
                "%.3f s); on %d threads:\n"
                "  Little CMS's gamut check over bands %.3f s, ratio %.2fx\n"
                "  engine, mask learning the colours %.3f s, ratio %.2fx (built in %.3f s)\n"
                "  engine, colours known %.3f s, ratio %.2fx (aim >= 15 on 15 threads, >= 9 on 8)\n"
                "  output %s\n",
                photo ? "photo-like field" : "random bytes", singleSeconds, plainSeconds, threads, lcmsSeconds, singleSeconds / lcmsSeconds, firstSeconds,
                singleSeconds / firstSeconds, buildSeconds, engineSeconds, singleSeconds / engineSeconds,
                equal ? "equal" : "DIFFERENT");

    // --sweep: how the engine scales with the number of threads, each count's output checked too.
    bool sweepEqual = true;
    if (argc > 1 && std::strcmp(argv[1], "--sweep") == 0) {
        for (int count = 1; count <= threads; count = count < 8 ? count * 2 : std::min(threads, count + 4)) {
            std::vector<uint8_t> pass;
            const double seconds = EnginePass(pass, count);
            sweepEqual = sweepEqual && pass == single;
            std::printf("  %2d threads %.3f s, ratio %.2fx%s\n", count, seconds, singleSeconds / seconds,
                        pass == single ? "" : ", output DIFFERENT");
            if (count == threads)
                break;
        }
    }
    return equal && sweepEqual ? 0 : 1;
}
