#pragma once

#include "calibrator/softproof/engine/DeferredAlerts.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/RgbRows.h"

#include <QByteArray>

#include <lcms2.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace softproof {

// The state of the soft-proof window's proofing controls that the transforms depend on.
struct ProofingSettings {
    int intentRow = 0;         // row of the rendering-intent list: perceptual, saturation, relative, absolute
    bool intentEnabled = true; // while the list is disabled the relative colorimetric intent is used
    int proofingIntentRow = 0; // row of the proofing-intent list, read whether enabled or not
    bool gamutCheck = false;
    bool blackPointCompensation = false;
    uint8_t gamutRed = 127, gamutGreen = 127, gamutBlue = 127; // colour of out-of-gamut pixels
};

namespace ProofingIntents {
constexpr uint32_t kSoftProofing = 0x4000;           // cmsFLAGS_SOFTPROOFING
constexpr uint32_t kGamutCheck = 0x1000;             // cmsFLAGS_GAMUTCHECK
constexpr uint32_t kBlackPointCompensation = 0x2000; // cmsFLAGS_BLACKPOINTCOMPENSATION

// The Little CMS intent of a list row (rows 1 and 2 swap their numbers); noRow for an index outside the list.
int FromRow(int row, int noRow);
// The rendering intent of the display (proofing false) or proofing transform.
int RenderingIntent(const ProofingSettings& settings, bool proofing);
int ProofingIntent(const ProofingSettings& settings);
uint32_t ProofingFlags(const ProofingSettings& settings);
} // namespace ProofingIntents

// The three cached colour transforms of the preview and the rendering of RGB rows through them: the conversion
// from an image's embedded profile to the working space, the display transform (working space to display,
// optionally through an output device) and the proofing transform. A transform is rebuilt when missing, when its
// dirty flag is set, or when any input it was built from differs; its flag is cleared once it was applied.
// The transforms keep no pixel cache, so a large picture is rendered in bands on every core.
// Rendering never shows an alert: problems are queued in Alerts(), each message once.
class ColourTransforms {
public:
    struct TransformDeleter {
        void operator()(void* transform) const;
    };
    using Transform = std::unique_ptr<void, TransformDeleter>;

    // Everything a transform was built from.
    struct Key {
        QByteArray first, proof, last; // profile identities ("" for none)
        int intent = 0, proofingIntent = 0;
        uint32_t flags = 0;
        uint32_t alarm = 0; // packed gamut-warning colour
        int bytesPerSample = 1;
        bool operator==(const Key&) const = default;
    };

    // An 8-bit transform from source to destination, perceptual intent, no flags; none when a profile is missing,
    // is not an RGB profile, or Little CMS cannot build it.
    static Transform DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination, int bytesPerSample = 1);
    // The proofing transform as the preview builds it, with extraFlags added (cmsFLAGS_NOCACHE to share it among
    // threads). Sets the global gamut alarm codes from the settings.
    static Transform MakeProofingTransform(const LcmsProfile& workingSpace, const LcmsProfile& display,
                                           const LcmsProfile& proof, const ProofingSettings& settings,
                                           int bytesPerSample = 1, uint32_t extraFlags = 0);
    // Applies a transform to rows in place; with threads > 1 the rows are cut into about kBandsPerThread bands a
    // thread, which the threads take in turn (the transform must then have been made with cmsFLAGS_NOCACHE).
    static void ApplyInPlace(void* transform, RgbRows& rows, int threads = 1);
    static constexpr int64_t kBandsPerThread = 8;

    // The conversion from the image's embedded profile to the working space, dropped and made again for every
    // image read (no embedded profile: no conversion). False when there is none afterwards.
    bool SetConversion(LcmsProfile::Ptr embedded, LcmsProfile::Ptr workingSpace);
    bool HasConversion() const { return fTransformConversion != nullptr; }

    enum class Outcome {
        Nothing,     // nothing was put into the destination
        Unconverted, // the destination holds the source unconverted
        Rendered,    // the destination holds the source through the transforms
    };
    // Puts the source, through the conversion and the display transform, into the destination (which may be the
    // source itself). A proof profile makes the chain working space, proof, proof, display.
    Outcome DoMakePictureUsingDisplayProfile(const RgbRows& source, RgbRows& destination,
                                             const LcmsProfile* workingSpace, const LcmsProfile* display,
                                             const LcmsProfile* proof, const ProofingSettings& settings);
    // Puts the source, through the conversion and the proofing transform, into the destination.
    Outcome DoMakePictureUsingProofingTransform(const RgbRows& source, RgbRows& destination,
                                                const LcmsProfile* workingSpace, const LcmsProfile* display,
                                                const LcmsProfile* proof, const ProofingSettings& settings);

    bool fTransformNormalDirty = false;
    bool fTransformSoftproofDirty = false;
    // DoUpdateSoftProofAndPreview's part: the proofing transform must be rebuilt.
    void MarkSoftproofDirty() { fTransformSoftproofDirty = true; }
    // A new image, a new display profile or a new rendering intent: both transforms must be rebuilt.
    void MarkBothDirty() { fTransformNormalDirty = fTransformSoftproofDirty = true; }

    const std::optional<Key>& NormalKey() const { return mNormalKey; }
    const std::optional<Key>& SoftproofKey() const { return mSoftproofKey; }
    // How often each transform was built (for the cache's users and tests).
    int NormalBuilds() const { return mNormalBuilds; }
    int SoftproofBuilds() const { return mSoftproofBuilds; }
    DeferredAlerts& Alerts() { return mAlerts; }

private:
    bool CopyInto(const RgbRows& source, RgbRows& destination);
    // The conversion for rows of that sample depth (made again when the depth changed).
    void* ConversionFor(int bytesPerSample);

    Transform fTransformConversion;
    LcmsProfile::Ptr mConversionSource, mConversionTarget;
    int mConversionBytes = 1;
    Transform fTransformNormal;
    Transform fTransformSoftproof;
    std::optional<Key> mNormalKey, mSoftproofKey;
    int mNormalBuilds = 0, mSoftproofBuilds = 0;
    DeferredAlerts mAlerts;
};

} // namespace softproof
