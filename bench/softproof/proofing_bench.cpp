// A 3840x2160 crop through the proofing transform with gamut check: the engine's proofing transform (the transform
// without gamut check and the gamut table taken from Little CMS) over bands that one thread a core takes in turn,
// against one single-threaded cmsDoTransform of Little CMS's gamut-check transform over the same pixels, and Little
// CMS's gamut-check transform shared over the same bands. Every output must equal the single-threaded one byte for
// byte. Each round builds both transforms and runs the engine's first pass (on a transform just built), its next
// pass, the same at 8 threads and at 1, the banded Little CMS pass and the single-threaded one, so that the ratios
// compare passes of one moment on a shared machine; the medians of the rounds' ratios are printed against their aims.
// Usage: [--sweep] [--photo]; --sweep adds the engine at fewer threads.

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

    // Random bytes (every pixel its own colour, many of them out of gamut) or, with --photo, a
    // photograph-like field of smooth gradients with some texture.
    const bool photo = argc > 1 && std::strcmp(argv[argc - 1], "--photo") == 0;
    std::vector<uint8_t> source(static_cast<size_t>(kWidth * kHeight * 3));
    uint32_t seed = 12345;
    for (size_t i = 0; i < source.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int64_t x = int64_t(i / 3) % kWidth, y = int64_t(i / 3) / kWidth, c = int64_t(i % 3);
        const int64_t base = c == 0   ? x * 255 / kWidth
                             : c == 1 ? y * 255 / kHeight
                                      : (x + y) * 255 / (kWidth + kHeight);
        source[i] = photo ? static_cast<uint8_t>(std::clamp<int64_t>(base + int64_t(seed >> 27) - 16, 0, 255))
                          : static_cast<uint8_t>(seed >> 24);
    }
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int eight = std::min(threads, 8);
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
    std::vector<uint8_t> single = source;
    {
        ColourTransforms::Transform one = LittleCms(0);
        cmsDoTransform(static_cast<cmsHTRANSFORM>(one.get()), single.data(), single.data(),
                       static_cast<cmsUInt32Number>(kWidth * kHeight));
    }
    std::vector<uint8_t> pixels;
    bool equal = true;
    // One pass over a fresh copy of the source, its output checked; its time in seconds.
    const auto Pass = [&](const auto& pass) {
        pixels = source;
        RgbRows rows{pixels.data(), kWidth, kHeight, kWidth * 3, 1};
        const auto t0 = std::chrono::steady_clock::now();
        pass(rows);
        const double seconds = Seconds(std::chrono::steady_clock::now() - t0);
        equal = equal && pixels == single;
        return seconds;
    };
    const auto Timed = [](const auto& work) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        return Seconds(std::chrono::steady_clock::now() - t0);
    };

    // The same transform without gamut check: the floor of the engine's pass.
    ProofingSettings unchecked = settings;
    unchecked.gamutCheck = false;
    const std::unique_ptr<ProofingTransform> plain =
        ProofingTransform::Make(*workingSpace, *display, *printer, unchecked, 1);
    constexpr int kRounds = 5;
    std::vector<double> singles, lcmsBuilds, engineBuilds, firsts, knowns, knowns8, knowns1, plains1, bandeds;
    for (int round = 0; round < kRounds; ++round) {
        ColourTransforms::Transform shared;
        lcmsBuilds.push_back(Timed([&] { shared = LittleCms(cmsFLAGS_NOCACHE); }));
        std::unique_ptr<ProofingTransform> engine;
        engineBuilds.push_back(
            Timed([&] { engine = ProofingTransform::Make(*workingSpace, *display, *printer, settings, 1); }));
        firsts.push_back(Pass([&](RgbRows& rows) { engine->Apply(rows, settings, threads); }));
        knowns.push_back(Pass([&](RgbRows& rows) { engine->Apply(rows, settings, threads); }));
        knowns8.push_back(Pass([&](RgbRows& rows) { engine->Apply(rows, settings, eight); }));
        knowns1.push_back(Pass([&](RgbRows& rows) { engine->Apply(rows, settings, 1); }));
        pixels = source;
        RgbRows rows{pixels.data(), kWidth, kHeight, kWidth * 3, 1};
        plains1.push_back(Timed([&] { plain->Apply(rows, settings, 1); }));
        bandeds.push_back(Pass([&](RgbRows& rows) { ColourTransforms::ApplyInPlace(shared.get(), rows, threads); }));
        singles.push_back(Pass([&](RgbRows& rows) {
            cmsDoTransform(static_cast<cmsHTRANSFORM>(shared.get()), rows.data, rows.data,
                           static_cast<cmsUInt32Number>(kWidth * kHeight));
        }));
    }
    // The median over the rounds of a ratio taken within each round.
    const auto Median = [&](const std::vector<double>& over, const std::vector<double>& under) {
        std::vector<double> ratios;
        for (size_t i = 0; i < over.size(); ++i)
            ratios.push_back(over[i] / under[i]);
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 2];
    };
    const auto Middle = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const auto Aim = [](bool met) { return met ? "met" : "NOT met"; };
    const double firstRatio = Median(singles, firsts), knownRatio = Median(singles, knowns),
                 known8Ratio = Median(singles, knowns8), known1Ratio = Median(singles, knowns1),
                 bandedRatio = Median(singles, bandeds), firstOverBanded = Median(firsts, bandeds),
                 buildRatio = Median(engineBuilds, lcmsBuilds);
    std::printf("proofing 3840x2160 (%s) with gamut check; medians of %d interleaved rounds; %d threads\n"
                "  Little CMS single-threaded %.3f s\n"
                "  Little CMS's gamut check over bands %.3f s, ratio %.2fx\n"
                "  engine, first pass %.3f s, ratio %.2fx; first pass / Little CMS over bands %.2f (aim <= 1.00) %s\n"
                "  engine, next pass %.3f s, ratio %.2fx (aim >= 15 on 15 threads) %s\n"
                "  engine, next pass on %d threads %.3f s, ratio %.2fx (aim >= 9 on 8) %s\n"
                "  engine, next pass on 1 thread %.3f s, ratio %.2fx (without gamut check %.3f s)\n"
                "  built in %.3f s, Little CMS's gamut-check transform %.3f s, ratio %.2f (aim <= 1.20) %s\n"
                "  output %s\n",
                photo ? "photo-like field" : "random bytes", kRounds, threads, Middle(singles), Middle(bandeds),
                bandedRatio, Middle(firsts), firstRatio, firstOverBanded, Aim(firstOverBanded <= 1.0), Middle(knowns),
                knownRatio, threads >= 15 ? Aim(knownRatio >= 15) : "(fewer threads)", eight, Middle(knowns8),
                known8Ratio, eight >= 8 ? Aim(known8Ratio >= 9) : "(fewer threads)", Middle(knowns1), known1Ratio,
                Middle(plains1), Middle(engineBuilds), Middle(lcmsBuilds), buildRatio, Aim(buildRatio <= 1.2),
                equal ? "equal" : "DIFFERENT");

    // --sweep: how the engine scales with the number of threads, each count's output checked too.
    if (argc > 1 && std::strcmp(argv[1], "--sweep") == 0) {
        const std::unique_ptr<ProofingTransform> engine =
            ProofingTransform::Make(*workingSpace, *display, *printer, settings, 1);
        for (int count = 1; count <= threads; count = count < 8 ? count * 2 : std::min(threads, count + 4)) {
            double best = 1e30;
            for (int run = 0; run < 3; ++run)
                best = std::min(best, Pass([&](RgbRows& rows) { engine->Apply(rows, settings, count); }));
            std::printf("  %2d threads %.3f s, ratio %.2fx\n", count, best, Middle(singles) / best);
            if (count == threads)
                break;
        }
    }
    return equal ? 0 : 1;
}
