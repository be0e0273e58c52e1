#include "calibrator/softproof/engine/ColourTransforms.h"

#include "calibrator/softproof/engine/BandWorkers.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace softproof {

namespace {

QByteArray IdentityOf(const LcmsProfile* profile) { return profile ? profile->Identity() : QByteArray(); }

bool IsRgb(const LcmsProfile* profile) { return profile && profile->ColorSpace() == cmsSigRgbData; }

// Every core for a picture large enough to be worth the threads, one band a core.
int ThreadsFor(const RgbRows& rows) {
    constexpr int64_t kPixelsPerThread = 1 << 16;
    const int64_t useful = rows.width * rows.height / kPixelsPerThread;
    return static_cast<int>(std::clamp<int64_t>(useful, 1, std::max(1u, std::thread::hardware_concurrency())));
}

} // namespace

ColourTransforms::Transform ColourTransforms::DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination,
                                                              int bytesPerSample) {
    if (!IsRgb(source) || !IsRgb(destination))
        return nullptr;
    cmsHPROFILE list[2] = {source->Handle(), destination->Handle()};
    return Transform(cmsCreateMultiprofileTransform(list, 2, source->Formatter(bytesPerSample),
                                                    destination->Formatter(bytesPerSample), INTENT_PERCEPTUAL,
                                                    cmsFLAGS_NOCACHE));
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
    RunBands(rows.height, BandRows(rows.height, threads), threads, apply);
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
    key.bytesPerSample = bytes;
    if (!fTransformSoftproof || fTransformSoftproofDirty || mSoftproofKey != key) {
        fTransformSoftproof.reset();
        mSoftproofKey.reset();
        fTransformSoftproof = ProofingTransform::Make(*workingSpace, *display, *proof, settings, bytes);
        ++mSoftproofBuilds;
        if (fTransformSoftproof)
            mSoftproofKey = key;
    }
    if (!fTransformSoftproof)
        return Outcome::Unconverted;
    const int threads = ThreadsFor(destination);
    ApplyInPlace(ConversionFor(bytes), destination, threads);
    fTransformSoftproof->Apply(destination, settings, threads);
    fTransformSoftproofDirty = false;
    return Outcome::Rendered;
}

} // namespace softproof
