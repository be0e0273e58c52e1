#pragma once

#include "calibrator/measure/CoreGrayBalanced.h"

#include <optional>

// The room-light-switching calibration: one gray-balanced run with luminance targeting that saves three display
// profiles, for bright, medium and dim rooms ("_high", "_med", "_low" after the user's display name), each after
// the white has been brought to that level's target luminance and the gray ramp measured again.
class CalibrateGBL_ARLS : public CoreGrayBalanced {
public:
    // Step codes of this recipe: target luminances of the three levels, then the three profile saves.
    static constexpr Enums::eCS kTargetHigh = 113, kTargetMedium = 114, kTargetLow = 115, kSaveHigh = 116,
                                kSaveMedium = 117, kSaveLow = 118;
    // Recommended white luminances (cd/m2) by room-light level 0 (dim) to 4.
    static constexpr double kRecommendedWhite[5] = {90.0, 120.0, 180.0, 200.0, 200.0};

    int64_t Dispatch(int64_t& done) override;
    void InitTaskList(int64_t runMode) override;
    // Saves the display's current calibration as a profile named after the display with the suffix, makes it the
    // display's profile and records the calibration date in the display record. A failed save is shown; its code
    // ends the run, which then is no calibration, and the display's profile is put back to the one it had before
    // the run's first save. Returns the writer's code.
    virtual int64_t SaveProfile(const QString& suffix);
    // The name the three profiles share before their endings: the user's name for the display, else the display's
    // own name, so that two displays never share profile files. Cleaned for a file name: no path separators or
    // other characters file names may not hold, no "..", no control characters, no leading dots or blanks, at most
    // kMaxBaseNameBytes UTF-8 bytes; "Display" when nothing is left.
    static QString ProfileBaseName(const QString& userName, const QString& displayName);
    static constexpr int kMaxBaseNameBytes = 120;

    // The name the three profiles share before their endings (taken at the first save).
    std::optional<QString> mProfileBaseName;
    // The display's profile before the run's first save ("" none), put back when a save fails.
    std::optional<QString> mAssignedBefore;

protected:
    bool KeepsEveryHistoryRecord() const override { return true; }
    // Each level's profile must carry that level's white luminance, which the white-point-and-luminance loop
    // reached through the LUT: the downloads include the target luminance.
    int64_t DownloadIncludesLuminance() const override { return 1; }

private:
    // The level's white luminance becomes the display's target luminance (steps 113 to 115).
    static void AimAtLevel(Lutrix& gamma, double luminance);
};
