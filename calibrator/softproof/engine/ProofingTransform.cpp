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

// 8-bit alarm codes: v x 257 packs to v.
Codes CodesOf(const std::array<uint8_t, 3>& colour) {
    return {static_cast<cmsUInt16Number>(colour[0] * 257), static_cast<cmsUInt16Number>(colour[1] * 257),
            static_cast<cmsUInt16Number>(colour[2] * 257)};
}

bool IsRgb(const LcmsProfile& profile) { return profile.ColorSpace() == cmsSigRgbData; }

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
    cmsHTRANSFORM transform = cmsCreateProofingTransformTHR(
        context, workingSpace.Handle(), workingSpace.Formatter(bytesPerSample), display.Handle(),
        display.Formatter(bytesPerSample), proof.Handle(),
        static_cast<cmsUInt32Number>(ProofingIntents::RenderingIntent(settings, true)),
        static_cast<cmsUInt32Number>(ProofingIntents::ProofingIntent(settings)), flags);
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

std::unique_ptr<ProofingTransform> ProofingTransform::Make(const LcmsProfile& workingSpace,
                                                           const LcmsProfile& display, const LcmsProfile& proof,
                                                           const ProofingSettings& settings, int bytesPerSample) {
    std::unique_ptr<ProofingTransform> made(new ProofingTransform);
    made->bytesPerSample_ = bytesPerSample;
    made->checksGamut_ = settings.gamutCheck;
    const uint32_t flags = ProofingIntents::ProofingFlags(settings) | cmsFLAGS_NOCACHE;
    if (settings.gamutCheck && bytesPerSample != 1) {
        made->plain_ = Build(workingSpace, display, proof, settings, bytesPerSample, flags, WarningCodes(settings));
        return made->plain_ ? std::move(made) : nullptr;
    }
    made->plain_ = Build(workingSpace, display, proof, settings, bytesPerSample,
                         flags & ~static_cast<uint32_t>(cmsFLAGS_GAMUTCHECK), std::nullopt);
    if (!made->plain_)
        return nullptr;
    if (!settings.gamutCheck)
        return made;
    cmsUInt16Number global[cmsMAXCHANNELS] = {};
    cmsGetAlarmCodes(global);
    made->probeColour_ = PackedColour({global[0], global[1], global[2]});
    for (size_t c = 0; c < 3; ++c)
        made->recheckColour_[c] = static_cast<uint8_t>(made->probeColour_[c] ^ 0x80);
    made->probe_ = Build(workingSpace, display, proof, settings, 1, flags, std::nullopt);
    made->recheck_ = Build(workingSpace, display, proof, settings, 1, flags, CodesOf(made->recheckColour_));
    if (!made->probe_ || !made->recheck_)
        return nullptr;
    made->mask_ = std::make_unique<std::atomic<uint32_t>[]>(size_t(1) << 20);
    return made;
}

ProofingTransform::~ProofingTransform() = default;

void ProofingTransform::ConvertMasked(const RgbRows& rows, int64_t first, int64_t count,
                                      const std::array<uint8_t, 3>& warning) const {
    thread_local std::vector<uint8_t> sourceRow, states, colours, probed, again, rechecked;
    thread_local std::vector<uint32_t> unknown, ambiguous;
    const size_t width = static_cast<size_t>(rows.width);
    std::vector<uint8_t>& source = sourceRow;
    source.resize(width * 3);
    states.resize(width);
    std::atomic<uint32_t>* const mask = mask_.get();
    const auto colourAt = [](const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; };
    const auto learn = [&](const uint8_t* colour, bool out) {
        const uint32_t c = colourAt(colour);
        mask[c >> 4].fetch_or((out ? 3u : 1u) << ((c & 15) * 2), std::memory_order_relaxed);
    };
    for (int64_t y = first; y < first + count; ++y) {
        uint8_t* row = rows.data + y * rows.stride;
        std::copy_n(row, width * 3, source.data());
        // The mask is read for the whole row first, without a branch, so that its cache misses overlap.
        const uint8_t* const from = source.data();
        uint8_t* const state = states.data();
        for (size_t i = 0; i < width; ++i) {
            const uint32_t c = colourAt(from + i * 3);
            state[i] = static_cast<uint8_t>((mask[c >> 4].load(std::memory_order_relaxed) >> ((c & 15) * 2)) & 3);
        }
        cmsDoTransform(static_cast<cmsHTRANSFORM>(plain_.get()), row, row, static_cast<cmsUInt32Number>(width));
        unknown.clear();
        for (size_t i = 0; i < width; ++i) {
            if (state[i] == 3)
                std::copy(warning.begin(), warning.end(), row + i * 3);
            else if (state[i] == 0)
                unknown.push_back(static_cast<uint32_t>(i));
        }
        if (unknown.empty())
            continue;
        // A colour in gamut comes out of the gamut-check probe as it comes out of the plain transform; one out of
        // gamut comes out as the probe's alarm colour, which is ambiguous only where the plain transform gives that
        // colour too. Those few go through the recheck, whose alarm colour differs.
        const size_t n = unknown.size();
        colours.resize(n * 3);
        probed.resize(n * 3);
        for (size_t k = 0; k < n; ++k)
            std::copy_n(source.data() + size_t(unknown[k]) * 3, 3, colours.data() + k * 3);
        cmsDoTransform(static_cast<cmsHTRANSFORM>(probe_.get()), colours.data(), probed.data(),
                       static_cast<cmsUInt32Number>(n));
        ambiguous.clear();
        again.clear();
        for (size_t k = 0; k < n; ++k) {
            uint8_t* converted = row + size_t(unknown[k]) * 3;
            const uint8_t* probe = probed.data() + k * 3;
            if (!std::equal(probe, probe + 3, converted)) {
                learn(colours.data() + k * 3, true);
                std::copy(warning.begin(), warning.end(), converted);
            } else if (std::equal(probeColour_.begin(), probeColour_.end(), converted)) {
                ambiguous.push_back(static_cast<uint32_t>(k));
                again.insert(again.end(), colours.data() + k * 3, colours.data() + k * 3 + 3);
            } else {
                learn(colours.data() + k * 3, false);
            }
        }
        if (ambiguous.empty())
            continue;
        rechecked.resize(again.size());
        cmsDoTransform(static_cast<cmsHTRANSFORM>(recheck_.get()), again.data(), rechecked.data(),
                       static_cast<cmsUInt32Number>(ambiguous.size()));
        for (size_t a = 0; a < ambiguous.size(); ++a) {
            const size_t k = ambiguous[a];
            const bool out = std::equal(recheckColour_.begin(), recheckColour_.end(), rechecked.data() + a * 3);
            learn(colours.data() + k * 3, out);
            if (out)
                std::copy(warning.begin(), warning.end(), row + size_t(unknown[k]) * 3);
        }
    }
}

void ProofingTransform::Apply(RgbRows& rows, const ProofingSettings& warning, int threads) const {
    if (!rows.Validate() || rows.bytesPerSample != bytesPerSample_)
        return;
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, rows.height));
    const int64_t band = BandRows(rows.height, threads);
    if (mask_) {
        const std::array<uint8_t, 3> packed = PackedColour(WarningCodes(warning));
        RunBands(rows.height, band, threads,
                 [&](int64_t first, int64_t count) { ConvertMasked(rows, first, count, packed); });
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
