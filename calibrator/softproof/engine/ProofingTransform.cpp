#include "calibrator/softproof/engine/ProofingTransform.h"

#include "calibrator/softproof/engine/BandWorkers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace softproof {

namespace ProofingIntents {

int FromRow(int row, int noRow) {
    switch (row) {
    case 0:
        return INTENT_PERCEPTUAL;
    case 1:
        return INTENT_SATURATION;
    case 2:
        return INTENT_RELATIVE_COLORIMETRIC;
    case 3:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    default:
        return noRow;
    }
}

int RenderingIntent(const ProofingSettings& settings, bool proofing) {
    if (!settings.intentEnabled)
        return INTENT_RELATIVE_COLORIMETRIC;
    return FromRow(settings.intentRow, proofing ? INTENT_PERCEPTUAL : INTENT_RELATIVE_COLORIMETRIC);
}

int ProofingIntent(const ProofingSettings& settings) { return FromRow(settings.proofingIntentRow, INTENT_PERCEPTUAL); }

uint32_t ProofingFlags(const ProofingSettings& settings) {
    return kSoftProofing | (settings.gamutCheck ? kGamutCheck : 0u) |
           (settings.blackPointCompensation ? kBlackPointCompensation : 0u);
}

} // namespace ProofingIntents

namespace {

using Codes = std::array<cmsUInt16Number, 3>;

// The alarm codes of the warning colour as the preview has always given them to Little CMS.
Codes WarningCodes(const ProofingSettings& s) {
    return {static_cast<cmsUInt16Number>(s.gamutRed * 256), static_cast<cmsUInt16Number>(s.gamutGreen * 256),
            static_cast<cmsUInt16Number>(s.gamutBlue * 256)};
}

// A 16-bit value as Little CMS's 8-bit output packs it.
uint8_t PackedEight(cmsUInt16Number value) { return static_cast<uint8_t>((uint32_t(value) * 65281u + 8388608u) >> 24); }

// The 8-bit colour Little CMS puts out for those alarm codes.
std::array<uint8_t, 3> PackedColour(const Codes& codes) {
    return {PackedEight(codes[0]), PackedEight(codes[1]), PackedEight(codes[2])};
}

bool IsRgb(const LcmsProfile& profile) { return profile.ColorSpace() == cmsSigRgbData; }

// Little CMS's proofing transform of the settings, made in the context (the global one for none).
cmsHTRANSFORM Create(cmsContext context, const LcmsProfile& workingSpace, const LcmsProfile& display,
                     const LcmsProfile& proof, const ProofingSettings& settings, int bytesPerSample, uint32_t flags) {
    return cmsCreateProofingTransformTHR(context, workingSpace.Handle(), workingSpace.Formatter(bytesPerSample),
                                         display.Handle(), display.Formatter(bytesPerSample), proof.Handle(),
                                         static_cast<cmsUInt32Number>(ProofingIntents::RenderingIntent(settings, true)),
                                         static_cast<cmsUInt32Number>(ProofingIntents::ProofingIntent(settings)),
                                         flags);
}

// A proofing transform; with codes, in a context of its own, silent like the global one, whose alarm codes they
// are. (Little CMS looks a context other than the global one up under a process-wide lock for every out-of-gamut
// pixel, so the transforms that convert many pixels on many threads stay in the global context.)
LcmsTransform Build(const LcmsProfile& workingSpace, const LcmsProfile& display, const LcmsProfile& proof,
                    const ProofingSettings& settings, int bytesPerSample, uint32_t flags,
                    const std::optional<Codes>& codes) {
    if (!IsRgb(workingSpace) || !IsRgb(display))
        return nullptr;
    cmsContext context = nullptr;
    if (codes) {
        context = cmsCreateContext(nullptr, nullptr);
        if (!context)
            return nullptr;
        cmsSetLogErrorHandlerTHR(context, [](cmsContext, cmsUInt32Number, const char*) {});
        cmsUInt16Number alarm[cmsMAXCHANNELS] = {};
        std::copy(codes->begin(), codes->end(), alarm);
        cmsSetAlarmCodesTHR(context, alarm);
    }
    cmsHTRANSFORM transform = Create(context, workingSpace, display, proof, settings, bytesPerSample, flags);
    if (!transform) {
        if (context)
            cmsDeleteContext(context);
        return nullptr;
    }
    return LcmsTransform(transform);
}

} // namespace

void LcmsTransformDeleter::operator()(void* transform) const {
    if (!transform)
        return;
    cmsContext context = cmsGetTransformContextID(static_cast<cmsHTRANSFORM>(transform));
    cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
    if (context)
        cmsDeleteContext(context);
}

LcmsTransform MakeLcmsProofingTransform(const LcmsProfile& workingSpace, const LcmsProfile& display,
                                        const LcmsProfile& proof, const ProofingSettings& settings, int bytesPerSample,
                                        uint32_t extraFlags) {
    return Build(workingSpace, display, proof, settings, bytesPerSample,
                 ProofingIntents::ProofingFlags(settings) | extraFlags, WarningCodes(settings));
}

std::unique_ptr<ProofingTransform> ProofingTransform::Make(const LcmsProfile& workingSpace, const LcmsProfile& display,
                                                           const LcmsProfile& proof, const ProofingSettings& settings,
                                                           int bytesPerSample) {
    std::unique_ptr<ProofingTransform> made(new ProofingTransform);
    made->bytesPerSample_ = bytesPerSample;
    made->checksGamut_ = settings.gamutCheck;
    const uint32_t flags = ProofingIntents::ProofingFlags(settings) | cmsFLAGS_NOCACHE;
    const uint32_t plainFlags = flags & ~static_cast<uint32_t>(cmsFLAGS_GAMUTCHECK);
    if (!settings.gamutCheck) {
        made->plain_ = Build(workingSpace, display, proof, settings, bytesPerSample, plainFlags, std::nullopt);
        return made->plain_ ? std::move(made) : nullptr;
    }
    if (!IsRgb(workingSpace) || !IsRgb(display))
        return nullptr;
    // The plain transform and the gamut table, side by side: the table takes as long as Little CMS's gamut-check
    // transform (whose own conversion it skips building).
    RunBands(2, 1, 2, [&](int64_t band, int64_t) {
        if (band == 0) {
            made->plain_ = Build(workingSpace, display, proof, settings, bytesPerSample, plainFlags, std::nullopt);
            return;
        }
        made->gamut_ = GamutTable::Take([&](cmsContext context) {
            return Create(context, workingSpace, display, proof, settings, bytesPerSample, flags | cmsFLAGS_NOOPTIMIZE);
        });
    });
    if (!made->gamut_)
        made->plain_ = Build(workingSpace, display, proof, settings, bytesPerSample, flags, WarningCodes(settings));
    return made->plain_ ? std::move(made) : nullptr;
}

ProofingTransform::~ProofingTransform() = default;

template <typename Sample>
void ProofingTransform::ConvertChecked(const RgbRows& rows, int64_t first, int64_t count,
                                       const std::array<Sample, 3>& warning) const {
    thread_local std::vector<uint8_t> cells;
    thread_local std::vector<Sample> inside;
    const size_t width = static_cast<size_t>(rows.width);
    cells.resize(width);
    inside.resize(width * 3);
    uint8_t* const cell = cells.data();
    cmsHTRANSFORM const transform = static_cast<cmsHTRANSFORM>(plain_.get());
    for (int64_t y = first; y < first + count; ++y) {
        uint8_t* row = rows.data + y * rows.stride;
        Sample* const pixels = reinterpret_cast<Sample*>(row);
        // The gamut is told from the colours before they are converted in place: first by their cells, without a
        // branch (inside and outside mix unpredictably), then, for the few on the gamut's edge, by interpolating.
        gamut_->CellsOf(pixels, width, cell);
        size_t outside = 0;
        for (size_t i = 0; i < width; ++i) {
            if (cell[i] == GamutTable::kMixed)
                cell[i] = gamut_->Outside(pixels + i * 3) ? GamutTable::kOutside : GamutTable::kInside;
            outside += cell[i] == GamutTable::kOutside;
        }
        if (outside * 4 <= width) {
            // Mostly inside: the row is converted whole and the warning colour put over the rest, without a branch.
            cmsDoTransform(transform, row, row, static_cast<cmsUInt32Number>(width));
            for (size_t i = 0; i < width; ++i) {
                const Sample keep = static_cast<Sample>(cell[i] == GamutTable::kOutside ? 0 : ~Sample(0));
                for (size_t c = 0; c < 3; ++c) {
                    Sample& sample = pixels[i * 3 + c];
                    sample = static_cast<Sample>((sample & keep) | (warning[c] & ~keep));
                }
            }
            continue;
        }
        // Much of it outside, which takes the warning colour unconverted (as in Little CMS's gamut check): only the
        // colours inside are converted, gathered and put back.
        Sample* const gathered = inside.data();
        size_t n = 0;
        for (size_t i = 0; i < width; ++i) {
            Sample* const pixel = pixels + i * 3;
            std::copy_n(pixel, 3, gathered + n * 3);
            n += cell[i] != GamutTable::kOutside;
            std::copy(warning.begin(), warning.end(), pixel);
        }
        if (n == 0)
            continue;
        cmsDoTransform(transform, gathered, gathered, static_cast<cmsUInt32Number>(n));
        size_t k = 0;
        for (size_t i = 0; i < width; ++i)
            if (cell[i] != GamutTable::kOutside)
                std::copy_n(gathered + (k++) * 3, 3, pixels + i * 3);
    }
}

void ProofingTransform::Apply(RgbRows& rows, const ProofingSettings& warning, int threads) const {
    if (!rows.Validate() || rows.bytesPerSample != bytesPerSample_)
        return;
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, rows.height));
    const int64_t band = BandRows(rows.height, threads);
    if (gamut_) {
        const Codes codes = WarningCodes(warning);
        if (bytesPerSample_ == 1) {
            const std::array<uint8_t, 3> packed = PackedColour(codes);
            RunBands(rows.height, band, threads,
                     [&](int64_t first, int64_t count) { ConvertChecked(rows, first, count, packed); });
        } else {
            RunBands(rows.height, band, threads,
                     [&](int64_t first, int64_t count) { ConvertChecked(rows, first, count, codes); });
        }
        return;
    }
    std::unique_lock lock(alarmMutex_, std::defer_lock);
    if (checksGamut_) {
        // Little CMS reads the alarm codes from the transform's own context as it converts.
        lock.lock();
        cmsUInt16Number alarm[cmsMAXCHANNELS] = {};
        const Codes codes = WarningCodes(warning);
        std::copy(codes.begin(), codes.end(), alarm);
        cmsSetAlarmCodesTHR(cmsGetTransformContextID(static_cast<cmsHTRANSFORM>(plain_.get())), alarm);
    }
    RunBands(rows.height, band, threads, [&](int64_t first, int64_t count) {
        uint8_t* start = rows.data + first * rows.stride;
        cmsDoTransformLineStride(static_cast<cmsHTRANSFORM>(plain_.get()), start, start,
                                 static_cast<cmsUInt32Number>(rows.width), static_cast<cmsUInt32Number>(count),
                                 static_cast<cmsUInt32Number>(rows.stride), static_cast<cmsUInt32Number>(rows.stride),
                                 0, 0);
    });
}

} // namespace softproof
