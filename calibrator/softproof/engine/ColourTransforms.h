#pragma once

#include "calibrator/softproof/engine/DeferredAlerts.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/ProofingTransform.h"
#include "calibrator/softproof/engine/RgbRows.h"

#include <QByteArray>

#include <lcms2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace softproof {

// The three cached colour transforms of the preview and the rendering of RGB rows through them: the conversion
// from an image's embedded profile to the working space, the display transform (working space to display,
// optionally through an output device) and the proofing transform. A transform is rebuilt when missing, when its
// dirty flag is set, or when any input it was built from differs; its flag is cleared once it was applied.
// The transforms keep no pixel cache, so a large picture is rendered in bands on every core.
// Rendering never shows an alert: problems are queued in Alerts(), each message once.
class ColourTransforms {
public:
    using Transform = LcmsTransform;

    // Everything a transform was built from.
    struct Key {
        QByteArray first, proof, last; // profile identities ("" for none)
        int intent = 0, proofingIntent = 0;
        uint32_t flags = 0; // the warning colour is not among them: it is given at each conversion
        int bytesPerSample = 1;
        bool operator==(const Key&) const = default;
    };

    // An 8-bit transform from source to destination, perceptual intent, no flags; none when a profile is missing,
    // is not an RGB profile, or Little CMS cannot build it.
    static Transform DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination, int bytesPerSample = 1);
    // A two-profile transform from first to last with that intent and those flags, the formats taken from the two
    // profiles' colour spaces; none when a profile is missing, is not an RGB profile, or Little CMS cannot build it.
    static Transform MakeRgbTransform(const LcmsProfile* first, const LcmsProfile* last, int intent, uint32_t flags,
                                      int bytesPerSample = 1);
    // Applies a transform to rows in place; with threads > 1 the rows are cut into bands (BandRows), which the
    // threads take in turn (the transform must then have been made with cmsFLAGS_NOCACHE).
    static void ApplyInPlace(void* transform, RgbRows& rows, int threads = 1);

    // The conversion from the image's embedded profile to the working space, dropped and made again for every
    // image read (no embedded profile: no conversion). False when there is none afterwards.
    bool SetConversion(LcmsProfile::Ptr embedded, LcmsProfile::Ptr workingSpace);
    bool HasConversion() const { return fTransformConversion != nullptr; }

    enum class Outcome {
        Nothing,     // nothing was put into the destination
        Unconverted, // the destination holds the source unconverted
        Rendered,    // the destination holds the source through the transforms
        Pending,     // the proofing transform is being built and none can stand in: the destination is untouched
    };
    // Puts the source, through the conversion and the display transform, into the destination (which may be the
    // source itself). A proof profile makes the chain working space, proof, proof, display.
    Outcome DoMakePictureUsingDisplayProfile(const RgbRows& source, RgbRows& destination,
                                             const LcmsProfile* workingSpace, const LcmsProfile* display,
                                             const LcmsProfile* proof, const ProofingSettings& settings);
    // Puts the source, through the conversion and the proofing transform, into the destination.
    // Building in the background, a proofing transform being built leaves the previous one (for rows of the same
    // depth) rendering until it is ready; with none, the outcome is Pending.
    Outcome DoMakePictureUsingProofingTransform(const RgbRows& source, RgbRows& destination,
                                                const LcmsProfile* workingSpace, const LcmsProfile* display,
                                                const LcmsProfile* proof, const ProofingSettings& settings);

    bool fTransformNormalDirty = false;
    bool fTransformSoftproofDirty = false;
    // DoUpdateSoftProofAndPreview's part: the proofing transform must be rebuilt.
    void MarkSoftproofDirty() { fTransformSoftproofDirty = true; }
    // A new image, a new display profile or a new rendering intent: both transforms must be rebuilt.
    void MarkBothDirty() { fTransformNormalDirty = fTransformSoftproofDirty = true; }

    // From now on the proofing transform is built on a thread of its own, off the caller's (the UI) thread, from
    // copies of the profiles; ready is called on that thread each time a new transform can be taken (by rendering
    // again).
    void BuildInBackground(std::function<void()> ready);
    // Waits for the proofing transform being built, if any.
    void FinishBuild();
    // Tests: what each background build calls on its thread before it builds (none: nothing); the previous one.
    using BuildHook = std::function<void()>;
    static BuildHook SetBuildHook(BuildHook hook);

    ColourTransforms();
    ~ColourTransforms();
    ColourTransforms(const ColourTransforms&) = delete;
    ColourTransforms& operator=(const ColourTransforms&) = delete;

    const std::optional<Key>& NormalKey() const { return mNormalKey; }
    const std::optional<Key>& SoftproofKey() const { return mSoftproofKey; }
    // How often each transform was built (for the cache's users and tests).
    int NormalBuilds() const { return mNormalBuilds; }
    int SoftproofBuilds() const { return mSoftproofBuilds; }
    DeferredAlerts& Alerts() { return mAlerts; }

private:
    struct Build;
    // Takes the proofing transform for key, made now or in the background; false while it is being built.
    bool TakeProofingTransform(const Key& key, const LcmsProfile& workingSpace, const LcmsProfile& display,
                               const LcmsProfile& proof, const ProofingSettings& settings);
    // Drops the build under way (it ends on its own) and joins the dropped builds that have ended.
    void Abandon();
    bool CopyInto(const RgbRows& source, RgbRows& destination);
    // The conversion for rows of that sample depth (made again when the depth changed).
    void* ConversionFor(int bytesPerSample);

    Transform fTransformConversion;
    LcmsProfile::Ptr mConversionSource, mConversionTarget;
    int mConversionBytes = 1;
    Transform fTransformNormal;
    std::unique_ptr<ProofingTransform> fTransformSoftproof;
    std::optional<Key> mNormalKey, mSoftproofKey;
    std::function<void()> mReady; // set: builds run in the background
    std::unique_ptr<Build> mBuilding;
    std::vector<std::unique_ptr<Build>> mAbandoned; // builds overtaken by a newer one, joined once they end
    std::optional<Key> mFailedKey;                  // a background build that failed is not retried unasked
    int mNormalBuilds = 0, mSoftproofBuilds = 0;
    DeferredAlerts mAlerts;
};

} // namespace softproof
