/*
 * Renders a picture for the display by copying the source rows into the destination and running
 * colour transforms over them in place, first the embedded-to-working-space conversion if there is
 * one, then either a plain display transform or a soft-proofing one. Transforms are kept with the
 * key they were built for and rebuilt when the key changes or their dirty flag is set. The
 * soft-proofing transform can also be built on a worker thread; until it is ready, the previous
 * one goes on being drawn if its sample size fits.
 */
#include "calibrator/softproof/engine/ColourTransforms.h"

#include "calibrator/softproof/engine/BandWorkers.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace softproof {

namespace {

QByteArray IdentityOf(const LcmsProfile* profile) { return profile ? profile->Identity() : QByteArray(); }

bool IsRgb(const LcmsProfile* profile) { return profile && profile->ColorSpace() == cmsSigRgbData; }

// Every core for a picture large enough to be worth the threads, one band a core.
int ThreadsFor(const RgbRows& rows) {
    constexpr int64_t kPixelsPerThread = 1 << 16;
    // A 1000 x 1000 picture gives 1000000 / 65536 = 15 threads at most; below 131072 pixels the
    // calling thread works alone.
    const int64_t useful = rows.width * rows.height / kPixelsPerThread;
    return static_cast<int>(std::clamp<int64_t>(useful, 1, std::max(1u, std::thread::hardware_concurrency())));
}

} // namespace

ColourTransforms::Transform ColourTransforms::DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination,
                                                              int bytesPerSample) {
    return MakeRgbTransform(source, destination, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE, bytesPerSample);
}

ColourTransforms::Transform ColourTransforms::MakeRgbTransform(const LcmsProfile* first, const LcmsProfile* last,
                                                               int intent, uint32_t flags, int bytesPerSample) {
    // The callers read null as "no conversion", so a profile that is missing or not RGB ends here
    // and not inside Little CMS.
    if (!IsRgb(first) || !IsRgb(last))
        return nullptr;
    cmsHPROFILE list[2] = {first->Handle(), last->Handle()};
    return Transform(cmsCreateMultiprofileTransform(list, 2, first->Formatter(bytesPerSample),
                                                    last->Formatter(bytesPerSample),
                                                    static_cast<cmsUInt32Number>(intent), flags));
}

// A null transform leaves the rows as they are, so callers may pass on a conversion that does not
// exist.
void ColourTransforms::ApplyInPlace(void* transform, RgbRows& rows, int threads) {
    if (!transform || !rows.Validate())
        return;
    const auto apply = [&](int64_t firstRow, int64_t rowCount) {
        // Input and output are the same rows with the same stride. Bands share no rows, so threads
        // can use the one transform side by side; it is built with cmsFLAGS_NOCACHE, which leaves
        // no pixel cache for them to share.
        uint8_t* start = rows.data + firstRow * rows.stride;
        cmsDoTransformLineStride(static_cast<cmsHTRANSFORM>(transform), start, start,
                                 static_cast<cmsUInt32Number>(rows.width), static_cast<cmsUInt32Number>(rowCount),
                                 static_cast<cmsUInt32Number>(rows.stride), static_cast<cmsUInt32Number>(rows.stride),
                                 0, 0);
    };
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, rows.height));
    // For 1000 rows and 4 threads BandRows gives 1000 / 32 = 31 rows a band.
    RunBands(rows.height, BandRows(rows.height, threads), threads, apply);
}

bool ColourTransforms::SetConversion(LcmsProfile::Ptr embedded, LcmsProfile::Ptr workingSpace) {
    fTransformConversion.reset();
    // Both profiles are kept because ConversionFor needs them again when a picture with another
    // sample size arrives.
    mConversionSource = std::move(embedded);
    mConversionTarget = std::move(workingSpace);
    mConversionBytes = 1;
    fTransformConversion = DoMakeTransform(mConversionSource.get(), mConversionTarget.get(), mConversionBytes);
    return fTransformConversion != nullptr;
}

// Only an existing conversion is rebuilt: once it is null it stays null until SetConversion. The
// pointer returned still belongs to this object and is good until the next rebuild.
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
    // Only the pixels of a row are copied, at each side's own stride, so padding in the
    // destination keeps its content.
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
        // A failed build leaves the key empty, so the next call tries again.
        if (!fTransformNormal || fTransformNormalDirty || mNormalKey != key) {
            fTransformNormal.reset();
            mNormalKey.reset();
            if (IsRgb(workingSpace) && IsRgb(display)) {
                std::vector<cmsHPROFILE> list{workingSpace->Handle()};
                if (proof) {
                    // Listed twice, the proof profile takes the colours into its space and back
                    // out, which limits them to what it can reproduce before they go on to the
                    // display.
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
        // Cleared only once a transform has been applied, so a failed build stays marked as dirty.
        fTransformNormalDirty = false;
    }
    return Outcome::Rendered;
}

ColourTransforms::Outcome
ColourTransforms::DoMakePictureUsingProofingTransform(const RgbRows& source, RgbRows& destination,
                                                      const LcmsProfile* workingSpace, const LcmsProfile* display,
                                                      const LcmsProfile* proof, const ProofingSettings& settings) {
    if (!source.Validate())
        return Outcome::Nothing;
    if (!workingSpace || !display || !proof)
        return CopyInto(source, destination) ? Outcome::Unconverted : Outcome::Nothing;
    const int bytes = source.bytesPerSample;
    Key key;
    key.first = IdentityOf(workingSpace);
    key.proof = IdentityOf(proof);
    key.last = IdentityOf(display);
    key.intent = ProofingIntents::RenderingIntent(settings, true);
    key.proofingIntent = ProofingIntents::ProofingIntent(settings);
    key.flags = ProofingIntents::ProofingFlags(settings);
    key.bytesPerSample = bytes;
    // While a build runs, the former transform is good enough to draw with if it takes samples of
    // this size. Otherwise the answer is Pending, given before CopyInto so that the destination
    // keeps its present picture.
    if (!TakeProofingTransform(key, *workingSpace, *display, *proof, settings) &&
        (!fTransformSoftproof || fTransformSoftproof->BytesPerSample() != bytes))
        return Outcome::Pending;
    if (!CopyInto(source, destination))
        return Outcome::Nothing;
    if (!fTransformSoftproof)
        return Outcome::Unconverted;
    const int threads = ThreadsFor(destination);
    ApplyInPlace(ConversionFor(bytes), destination, threads);
    fTransformSoftproof->Apply(destination, settings, threads);
    return Outcome::Rendered;
}

// One background build. The worker writes result and then sets done with release order, so whoever
// reads done as true with acquire order may read result. The worker holds a plain pointer to this
// object, so it must stay at its address and outlive the thread; moving the unique_ptr that owns
// it is fine.
struct ColourTransforms::Build {
    Key key;
    std::unique_ptr<ProofingTransform> result;
    std::atomic<bool> done{false};
    std::thread thread;

    void Join() {
        if (thread.joinable())
            thread.join();
    }
};

ColourTransforms::ColourTransforms() = default;

ColourTransforms::~ColourTransforms() {
    // Both the current and the overtaken builds must be joined first: destroying a joinable
    // std::thread ends the program.
    FinishBuild();
    for (const std::unique_ptr<Build>& build : mAbandoned)
        build->Join();
}

// Setting a callback switches TakeProofingTransform to background builds; with an empty one it
// builds within the call. The callback runs on the worker thread.
void ColourTransforms::BuildInBackground(std::function<void()> ready) { mReady = std::move(ready); }

namespace {
ColourTransforms::BuildHook& TheBuildHook() {
    static ColourTransforms::BuildHook hook;
    return hook;
}
} // namespace

ColourTransforms::BuildHook ColourTransforms::SetBuildHook(BuildHook hook) {
    return std::exchange(TheBuildHook(), std::move(hook));
}

// A running build cannot be cancelled, so it is parked in mAbandoned, and later calls clear away
// those that have finished. Join may still wait briefly there, as the worker calls ready() after
// setting done.
void ColourTransforms::Abandon() {
    if (mBuilding)
        mAbandoned.push_back(std::move(mBuilding));
    std::erase_if(mAbandoned, [](const std::unique_ptr<Build>& build) {
        if (!build->done.load(std::memory_order_acquire))
            return false;
        build->Join();
        return true;
    });
}

// Waits for the worker but leaves the result in mBuilding, where the next TakeProofingTransform
// with the same key picks it up.
void ColourTransforms::FinishBuild() {
    if (mBuilding)
        mBuilding->Join();
}

// Returns true when the matter is settled for this key, even if the build failed and the transform
// is null, and false while a build is under way.
bool ColourTransforms::TakeProofingTransform(const Key& key, const LcmsProfile& workingSpace,
                                             const LcmsProfile& display, const LcmsProfile& proof,
                                             const ProofingSettings& settings) {
    const bool current = fTransformSoftproof && mSoftproofKey == key;
    if (!mReady) {
        if (!current || fTransformSoftproofDirty) {
            fTransformSoftproof.reset();
            mSoftproofKey.reset();
            fTransformSoftproof = ProofingTransform::Make(workingSpace, display, proof, settings, key.bytesPerSample);
            ++mSoftproofBuilds;
            if (fTransformSoftproof)
                mSoftproofKey = key;
        }
        fTransformSoftproofDirty = false;
        return true;
    }
    const bool building = mBuilding && mBuilding->key == key;
    // Remembering the failed key keeps a build that cannot succeed from being started anew by
    // every call. If the transform for A is in place and B is being built, asking for A again ends
    // here and drops B.
    if (!fTransformSoftproofDirty && !building && (current || mFailedKey == key)) {
        // What is wanted is at hand: a build for other settings, overtaken, ends on its own and is dropped.
        Abandon();
        return true;
    }
    // A dirty flag overrules even a running build for the same key, which started before the flag
    // was seen.
    if (fTransformSoftproofDirty || !building) {
        Abandon();
        fTransformSoftproofDirty = false;
        mFailedKey.reset();
        mBuilding = std::make_unique<Build>();
        mBuilding->key = key;
        // The worker holds on to the profiles, which the caller may drop while it builds. (Little CMS guards each
        // profile's reading with a lock of its own, so the UI thread may go on using them.)
        mBuilding->thread = std::thread([build = mBuilding.get(), ready = mReady, w = workingSpace.shared_from_this(),
                                         d = display.shared_from_this(), p = proof.shared_from_this(), settings,
                                         hook = TheBuildHook()] {
            if (hook)
                hook();
            build->result = ProofingTransform::Make(*w, *d, *p, settings, build->key.bytesPerSample);
            build->done.store(true, std::memory_order_release);
            ready();
        });
    }
    // The old transform and its key have not been touched so far, which lets the caller go on
    // drawing with them.
    if (!mBuilding->done.load(std::memory_order_acquire))
        return false;
    mBuilding->Join();
    // From here the old transform is gone, even if the new result is null.
    fTransformSoftproof = std::move(mBuilding->result);
    mSoftproofKey.reset();
    ++mSoftproofBuilds;
    if (fTransformSoftproof)
        mSoftproofKey = key;
    else
        mFailedKey = key;
    mBuilding.reset();
    return true;
}

} // namespace softproof
