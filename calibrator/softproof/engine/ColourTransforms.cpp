#include "calibrator/softproof/engine/ColourTransforms.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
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

QByteArray IdentityOf(const LcmsProfile* profile) { return profile ? profile->Identity() : QByteArray(); }

uint32_t PackedAlarm(const ProofingSettings& s) {
    return (uint32_t(s.gamutRed) << 16) | (uint32_t(s.gamutGreen) << 8) | s.gamutBlue;
}

bool IsRgb(const LcmsProfile* profile) { return profile && profile->ColorSpace() == cmsSigRgbData; }

// Every core for a picture large enough to be worth the threads, one band a core.
int ThreadsFor(const RgbRows& rows) {
    constexpr int64_t kPixelsPerThread = 1 << 16;
    const int64_t useful = rows.width * rows.height / kPixelsPerThread;
    return static_cast<int>(std::clamp<int64_t>(useful, 1, std::max(1u, std::thread::hardware_concurrency())));
}

} // namespace

void ColourTransforms::TransformDeleter::operator()(void* transform) const {
    if (transform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform));
}

ColourTransforms::Transform ColourTransforms::DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination,
                                                              int bytesPerSample) {
    if (!IsRgb(source) || !IsRgb(destination))
        return nullptr;
    cmsHPROFILE list[2] = {source->Handle(), destination->Handle()};
    return Transform(cmsCreateMultiprofileTransform(list, 2, source->Formatter(bytesPerSample),
                                                    destination->Formatter(bytesPerSample), INTENT_PERCEPTUAL,
                                                    cmsFLAGS_NOCACHE));
}

ColourTransforms::Transform ColourTransforms::MakeProofingTransform(const LcmsProfile& workingSpace,
                                                                    const LcmsProfile& display,
                                                                    const LcmsProfile& proof,
                                                                    const ProofingSettings& settings,
                                                                    int bytesPerSample, uint32_t extraFlags) {
    if (!IsRgb(&workingSpace) || !IsRgb(&display))
        return nullptr;
    cmsUInt16Number alarm[cmsMAXCHANNELS] = {};
    cmsGetAlarmCodes(alarm);
    alarm[0] = static_cast<cmsUInt16Number>(settings.gamutRed * 256);
    alarm[1] = static_cast<cmsUInt16Number>(settings.gamutGreen * 256);
    alarm[2] = static_cast<cmsUInt16Number>(settings.gamutBlue * 256);
    cmsSetAlarmCodes(alarm);
    return Transform(
        cmsCreateProofingTransform(workingSpace.Handle(), workingSpace.Formatter(bytesPerSample), display.Handle(),
                                   display.Formatter(bytesPerSample), proof.Handle(),
                                   static_cast<cmsUInt32Number>(ProofingIntents::RenderingIntent(settings, true)),
                                   static_cast<cmsUInt32Number>(ProofingIntents::ProofingIntent(settings)),
                                   ProofingIntents::ProofingFlags(settings) | extraFlags));
}

void ColourTransforms::ApplyInPlace(void* transform, RgbRows& rows, int threads) {
    if (!transform || !rows.Validate())
        return;
    const auto apply = [&](int64_t firstRow, int64_t rowCount) {
        uint8_t* start = rows.data + firstRow * rows.stride;
        cmsDoTransformLineStride(static_cast<cmsHTRANSFORM>(transform), start, start,
                                 static_cast<cmsUInt32Number>(rows.width), static_cast<cmsUInt32Number>(rowCount),
                                 static_cast<cmsUInt32Number>(rows.stride), static_cast<cmsUInt32Number>(rows.stride),
                                 0, 0);
    };
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, rows.height));
    if (threads == 1) {
        apply(0, rows.height);
        return;
    }
    // Each worker takes the next band as it finishes one: on a machine whose cores are partly busy with other work
    // a slow core holds up only its own small band, not a whole share of the picture.
    const int64_t band = std::max<int64_t>(1, rows.height / (static_cast<int64_t>(threads) * kBandsPerThread));
    std::atomic<int64_t> next{0};
    const auto work = [&] {
        for (int64_t first = next.fetch_add(band); first < rows.height; first = next.fetch_add(band))
            apply(first, std::min(band, rows.height - first));
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
}

bool ColourTransforms::SetConversion(LcmsProfile::Ptr embedded, LcmsProfile::Ptr workingSpace) {
    fTransformConversion.reset();
    mConversionSource = std::move(embedded);
    mConversionTarget = std::move(workingSpace);
    mConversionBytes = 1;
    fTransformConversion = DoMakeTransform(mConversionSource.get(), mConversionTarget.get(), mConversionBytes);
    return fTransformConversion != nullptr;
}

void* ColourTransforms::ConversionFor(int bytesPerSample) {
    if (fTransformConversion && bytesPerSample != mConversionBytes) {
        mConversionBytes = bytesPerSample;
        fTransformConversion = DoMakeTransform(mConversionSource.get(), mConversionTarget.get(), bytesPerSample);
    }
    return fTransformConversion.get();
}

bool ColourTransforms::CopyInto(const RgbRows& source, RgbRows& destination) {
    if (!destination.Validate() || !destination.SameShape(source)) {
        mAlerts.Post(QStringLiteral("Unexpected error cloning a copy of the original image!"));
        return false;
    }
    if (destination.data == source.data)
        return true;
    const size_t rowBytes = static_cast<size_t>(source.RowBytes());
    for (int64_t y = 0; y < source.height; ++y)
        std::memmove(destination.data + y * destination.stride, source.data + y * source.stride, rowBytes);
    return true;
}

ColourTransforms::Outcome
ColourTransforms::DoMakePictureUsingDisplayProfile(const RgbRows& source, RgbRows& destination,
                                                   const LcmsProfile* workingSpace, const LcmsProfile* display,
                                                   const LcmsProfile* proof, const ProofingSettings& settings) {
    if (!source.Validate())
        return Outcome::Nothing;
    if (!display) {
        mAlerts.Post(QStringLiteral("Not being given a display profile!"));
        return Outcome::Nothing;
    }
    if (!CopyInto(source, destination))
        return Outcome::Nothing;
    const int bytes = source.bytesPerSample;
    void* conversion = ConversionFor(bytes);
    if (workingSpace) {
        Key key;
        key.first = IdentityOf(workingSpace);
        key.proof = IdentityOf(proof);
        key.last = IdentityOf(display);
        key.intent = ProofingIntents::RenderingIntent(settings, false);
        key.bytesPerSample = bytes;
        if (!fTransformNormal || fTransformNormalDirty || mNormalKey != key) {
            fTransformNormal.reset();
            mNormalKey.reset();
            if (IsRgb(workingSpace) && IsRgb(display)) {
                std::vector<cmsHPROFILE> list{workingSpace->Handle()};
                if (proof) {
                    list.push_back(proof->Handle());
                    list.push_back(proof->Handle());
                }
                list.push_back(display->Handle());
                fTransformNormal = Transform(cmsCreateMultiprofileTransform(
                    list.data(), static_cast<cmsUInt32Number>(list.size()), workingSpace->Formatter(bytes),
                    display->Formatter(bytes), static_cast<cmsUInt32Number>(key.intent), cmsFLAGS_NOCACHE));
            }
            ++mNormalBuilds;
            if (fTransformNormal)
                mNormalKey = key;
        }
    }
    if (!conversion && !fTransformNormal)
        return Outcome::Unconverted;
    const int threads = ThreadsFor(destination);
    ApplyInPlace(conversion, destination, threads);
    if (fTransformNormal) {
        ApplyInPlace(fTransformNormal.get(), destination, threads);
        fTransformNormalDirty = false;
    }
    return Outcome::Rendered;
}

ColourTransforms::Outcome
ColourTransforms::DoMakePictureUsingProofingTransform(const RgbRows& source, RgbRows& destination,
                                                      const LcmsProfile* workingSpace, const LcmsProfile* display,
                                                      const LcmsProfile* proof, const ProofingSettings& settings) {
    if (!source.Validate() || !CopyInto(source, destination))
        return Outcome::Nothing;
    if (!workingSpace || !display || !proof)
        return Outcome::Unconverted;
    const int bytes = source.bytesPerSample;
    Key key;
    key.first = IdentityOf(workingSpace);
    key.proof = IdentityOf(proof);
    key.last = IdentityOf(display);
    key.intent = ProofingIntents::RenderingIntent(settings, true);
    key.proofingIntent = ProofingIntents::ProofingIntent(settings);
    key.flags = ProofingIntents::ProofingFlags(settings);
    key.alarm = PackedAlarm(settings);
    key.bytesPerSample = bytes;
    if (!fTransformSoftproof || fTransformSoftproofDirty || mSoftproofKey != key) {
        fTransformSoftproof.reset();
        mSoftproofKey.reset();
        fTransformSoftproof = MakeProofingTransform(*workingSpace, *display, *proof, settings, bytes, cmsFLAGS_NOCACHE);
        ++mSoftproofBuilds;
        if (fTransformSoftproof)
            mSoftproofKey = key;
    }
    if (!fTransformSoftproof)
        return Outcome::Unconverted;
    const int threads = ThreadsFor(destination);
    ApplyInPlace(ConversionFor(bytes), destination, threads);
    ApplyInPlace(fTransformSoftproof.get(), destination, threads);
    fTransformSoftproofDirty = false;
    return Outcome::Rendered;
}

} // namespace softproof
