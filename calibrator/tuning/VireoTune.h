#pragma once

#include "calibrator/tuning/TuneModel.h"
#include "common/colour/Spline.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Lutrix;

// The outcome of a tuning operation that reads or loads a display's video LUT or reads or writes its profile. A
// failure carries a message for the user; the tuning code itself shows nothing, the caller decides.
struct TuneStatus {
    enum class Code {
        Ok,
        NotInitialised,     // AdjustLUT before any successful InitFromVideo / InitFromProfile
        BadArguments,       // lists shorter than the name lists, or an adjustment that is not a finite number
        TopRefused,         // one channel's top falls below an eighth of the brightest: nothing loaded
        LUTReadFailed,      // the display's video LUT cannot be read
        LUTLoadFailed,      // the display did not take the tuned table
        ProfileUnreadable,  // the display has no profile, or its file cannot be opened
        TableUndecodable,   // the profile's QV00 / vcgt cannot be decoded
        RecordUndecodable,  // the profile's QV01 is not a readable tuning record
        ProfileWriteFailed, // the profile could not be saved and assigned again (it is left as it was)
    };
    Code code = Code::Ok;
    QString message; // empty when ok; otherwise a sentence for the user

    bool ok() const { return code == Code::Ok; }
    static TuneStatus Failure(Code code, const QString& message) { return {code, message}; }
};

// The display tuning model. It keeps a calibrated display's video LUT as one 17-point curve per channel and turns
// the five adjustment values (brightness multiplier, gamma exponent offset, red, green and blue multipliers; neutral
// 1, 0, 1, 1, 1) into a complete new LUT, which it loads at once. The stored curves never change after an
// initialisation: every AdjustLUT starts from them again, so tunings never accumulate.
//
// The tuning lives in the display's profile: the tuned table as vcgt, the untuned one as the backup QV00 and the
// slider positions and adjustments as the record QV01 ("text", four zero bytes, an XML document, a NUL).
//
// Calling orders:
// - tuning page: new model, InitFromProfile, TuneValuesLoad, AdjustLUT with the loaded adjustments;
// - saving a tuning: UpdateMonitorProfileVCGT, then TuneValuesSave (stop at the first failure, keep the unsaved
//   state);
// - carrying a tuning over to a new calibration: Active; when true, new model, InitFromVideo, TuneValuesLoad; after
//   the new profile is installed InitFromProfile, AdjustLUT, UpdateMonitorProfileVCGT, TuneValuesSave;
// - switching a tuning off: Remove.
// Every operation runs on the main thread; no operation throws.
class VireoTune {
public:
    static constexpr int64_t kCurvePoints = 17;
    static constexpr int64_t kSliderCount = 4;
    static constexpr int64_t kAdjustmentCount = 5;

    VireoTune();
    virtual ~VireoTune();

    // Builds the tuned table from the stored curves and the five adjustments and loads it into the display's video
    // LUT: mEntryCount entries, each clamped to the source table's scale and loaded as a fraction of that scale,
    // so a lowered top is shown lowered. Changes nothing in the model. A tuning the top check refuses loads nothing
    // and gives TopRefused; one whose channel means the loader's check refuses gives LUTLoadFailed.
    // Neutral adjustments (IsNeutral) load the source table itself, entry for entry, as the display is loaded from
    // a profile: the 17 points join only in straight lines, which for a bent calibration is not the calibration.
    virtual TuneStatus AdjustLUT(Lutrix& display, const std::vector<double>& adjustments) const;
    // The smallest and largest exponent of the stored curves' inner points, widened to include 1; 0 before any
    // initialisation. Always finite.
    virtual double GetGammaMax() const;
    virtual double GetGammaMin() const;
    // Initialises the model from the display profile's untuned video-card gamma (QV00, made from vcgt on first use
    // in a profile of this system; vcgt when there is no QV00). A profile that cannot be read or a table that does
    // not decode leaves the model as it was and gives the failure.
    virtual TuneStatus InitFromProfile(Lutrix& display);
    // Initialises the model from the display's live video LUT. A LUT that cannot be read leaves the model as it
    // was and gives LUTReadFailed.
    virtual TuneStatus InitFromVideo(Lutrix& display);
    // Overwrites the first four slider values and five adjustments from the display profile's QV01. True when a
    // record was read; otherwise (no profile, no record, a record that is too short, too large, not "text" or not
    // a well-formed document, lists too short) both lists stay exactly as passed.
    virtual bool TuneValuesLoad(Lutrix& display, std::vector<int64_t>& sliderValues,
                                std::vector<double>& adjustments) const;
    // Writes the record QV01 from the two lists into the display's profile and saves and assigns it again.
    virtual TuneStatus TuneValuesSave(Lutrix& display, const std::vector<int64_t>& sliderValues,
                                      const std::vector<double>& adjustments) const;
    // Stores the display's current video LUT as the profile's vcgt, each level to the nearest entry of the stored
    // form (256 entries as a one-byte table, any other size resampled to 1024 two-byte entries).
    virtual TuneStatus UpdateMonitorProfileVCGT(Lutrix& display) const;

    // True when the display's profile carries a readable tuning record QV01 and, where it has one, a decodable
    // backup QV00. False without a profile.
    static bool Active(Lutrix& display);
    // The bytes of QV01 after its 8-byte header, as stored (so with the closing NUL); empty without a profile or
    // record, for a record shorter than 8 bytes, larger than kMaxRecordBytes or not of type "text".
    static QString GetXML(Lutrix& display);
    // Switches the tuning off in one save: vcgt becomes the backup QV00 (when the profile has one), QV01 goes, the
    // profile is saved and assigned again and the display's LUT reloaded from it. A profile without a readable
    // record, or whose QV00 does not decode, is refused with its bytes unchanged.
    static TuneStatus Remove(Lutrix& display);

    // The slider positions and adjustments of an untuned display: 100, 50, 50, 50 and 1, 0, 1, 1, 1.
    static std::vector<int64_t> DefaultSliderValues();
    static std::vector<double> NeutralAdjustments();
    // True for a list of five values that moves nothing (tuning::Adjustments::IsNeutral).
    static bool IsNeutral(const std::vector<double>& adjustments);

    // True once an initialisation has given the model its curves.
    bool IsInitialised() const;

    // The largest QV01 that is read.
    static constexpr uint32_t kMaxRecordBytes = 64 * 1024;

    std::array<std::shared_ptr<Spline>, 3> mLutSpline; // red, green, blue; 17 points at x = i/16, y in table scale
    int64_t mEntryCount = 256;
    // The full scale of the source table (the smallest 2^k - 1, k >= 8, not below its largest entry).
    int64_t mTableScale = 255;
    // The table of the latest initialisation, whole: what neutral adjustments load.
    tuning::Table mSourceTable;
    double mGammaMin = 0.0;
    double mGammaMax = 0.0;
    QStringList mSliderName;     // "Bright", "Gamma", "Red", "Green"
    QStringList mAdjustmentName; // "BrightnessAdjust", "GammaAdjust", "RedAdjust", "GreenAdjust", "BlueAdjust"
};
