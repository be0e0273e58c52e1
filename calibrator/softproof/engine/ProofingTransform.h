#pragma once

#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/RgbRows.h"

#include <lcms2.h>

#include <array>
#include <atomic>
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
// With gamut check on 8-bit rows the transform keeps its own out-of-gamut mask: two bits for each 24-bit source
// colour (known, out of gamut), found by Little CMS's gamut-check pipeline the first time the colour is converted.
// The pixels go through the same transform built without gamut check, and those out of gamut take the warning
// colour: byte for byte what Little CMS's gamut-check transform puts out, at the cost of the plain transform once
// the picture's colours are known. 16-bit rows go through Little CMS's gamut-check transform itself, in a context
// of its own (slower on many threads).
//
// Conversions may run on several threads at once (Convert on distinct rows).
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

    // Converts the rows in place, out-of-gamut pixels in the settings' warning colour, over threads (bands that
    // the threads take in turn). Rows of another sample depth than the transform's are left alone.
    void Apply(RgbRows& rows, const ProofingSettings& warning, int threads) const;

private:
    ProofingTransform() = default;
    // Converts rows [first, first + count) of the block in place (8-bit rows, own mask).
    void ConvertMasked(const RgbRows& rows, int64_t first, int64_t count, const std::array<uint8_t, 3>& warning) const;

    int bytesPerSample_ = 1;
    bool checksGamut_ = false;
    // The transform without gamut check (or, for 16-bit rows with gamut check, Little CMS's gamut-check transform
    // in a context of its own).
    LcmsTransform plain_;
    // The mask's gamut-check transforms: the probe in the global context (its alarm colour the process-wide one,
    // which the program leaves alone), the recheck in a context of its own with another alarm colour.
    LcmsTransform probe_, recheck_;
    std::array<uint8_t, 3> probeColour_{}, recheckColour_{};
    std::unique_ptr<std::atomic<uint32_t>[]> mask_; // 16 colours a word, two bits each: known, out of gamut
    mutable std::mutex alarmMutex_;                 // the 16-bit gamut-check transform's context alarm codes
};

} // namespace softproof
