#pragma once

#include "calibrator/softproof/engine/GamutTable.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/RgbRows.h"

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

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

// Deletes a Little CMS transform together with the context it was made in, when it has one of its own.
struct LcmsTransformDeleter {
    void operator()(void* transform) const;
};
using LcmsTransform = std::unique_ptr<void, LcmsTransformDeleter>;

// Little CMS's own proofing transform of the settings (gamut check included when they ask for it), made in a
// context of its own whose alarm codes are the settings' warning colour, with extraFlags added (cmsFLAGS_NOCACHE to
// share it among threads). None when either end is not an RGB profile or Little CMS cannot build it.
LcmsTransform MakeLcmsProofingTransform(const LcmsProfile& workingSpace, const LcmsProfile& display,
                                        const LcmsProfile& proof, const ProofingSettings& settings, int bytesPerSample,
                                        uint32_t extraFlags);

// The preview's proofing transform (working space to display, simulating the proof profile), built once from the
// profiles, the intents, black-point compensation and whether to check the gamut; the warning colour is given at
// each conversion, so changing it rebuilds nothing, and no view's warning colour reaches another's.
//
// With gamut check, the pixels that Little CMS's gamut-check transform finds out of gamut take the warning colour
// unconverted and the others go through the same transform built without gamut check: byte for byte what that
// transform puts out, at the cost of a look-up in the gamut table taken from it (GamutTable) and the plain transform
// of the colours inside, on the first pass over a picture as on every other. The plain transform and the table are
// built side by side. Should no table be taken, the rows go through Little CMS's gamut-check transform itself, in a
// context of its own (slower on many threads).
//
// Conversions may run on several threads at once (Apply on distinct rows).
class ProofingTransform {
public:
    static std::unique_ptr<ProofingTransform> Make(const LcmsProfile& workingSpace, const LcmsProfile& display,
                                                   const LcmsProfile& proof, const ProofingSettings& settings,
                                                   int bytesPerSample);
    ~ProofingTransform();
    ProofingTransform(const ProofingTransform&) = delete;
    ProofingTransform& operator=(const ProofingTransform&) = delete;

    int BytesPerSample() const { return bytesPerSample_; }
    bool ChecksGamut() const { return checksGamut_; }
    // Whether the gamut is checked against a table of the transform's own (else by Little CMS's transform).
    bool HasGamutTable() const { return gamut_ != nullptr; }

    // Converts the rows in place, out-of-gamut pixels in the settings' warning colour, over threads (bands that
    // the threads take in turn). Rows of another sample depth than the transform's are left alone.
    void Apply(RgbRows& rows, const ProofingSettings& warning, int threads) const;

private:
    ProofingTransform() = default;
    // Converts rows [first, first + count) of the block in place, checking the gamut against the table.
    template <typename Sample>
    void ConvertChecked(const RgbRows& rows, int64_t first, int64_t count, const std::array<Sample, 3>& warning) const;

    int bytesPerSample_ = 1;
    bool checksGamut_ = false;
    // The transform without gamut check (or, when no gamut table was taken, Little CMS's gamut-check transform in
    // a context of its own).
    LcmsTransform plain_;
    std::unique_ptr<GamutTable> gamut_;
    mutable std::mutex alarmMutex_; // the gamut-check transform's context alarm codes
};

} // namespace softproof
