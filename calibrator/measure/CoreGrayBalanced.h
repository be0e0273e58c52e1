#pragma once

#include "calibrator/measure/CoreLuminance.h"

class CCalGB;

// The measuring run of the gray-balanced calibrations: the luminance-targeting run plus two downloads that hand
// the measured ramps to the display's gray-balanced correction object (CCalGB) — the full one with red, green,
// blue and gray ramps (step 102), the fast one with the gray ramp only (step 103) — and the rule that decides
// which of the two a calibration must be. Where the correction asks for readings near black beside the ramps
// (Lutrix::DarkLevelsToRead), the full download reads them first, one patch per step on the linear LUT (each level
// on the red, green, blue and gray ramps), and hands them over before the correction is computed. Where the display
// does not report its output depth (Lutrix::StageProbeReadings), either download then reads the stage-depth probe
// the same way, one gray patch a step through the probe's LUTs, so that the correction places its tables for the
// stage the readings tell (once a run; later downloads of the run keep what it told).
class CoreGrayBalanced : public CoreLuminance {
public:
    static constexpr Enums::eCS kDownloadGB = 102, kDownloadGBFast = 103;
    static constexpr double kMaxCalibrationAgeDays = 182.5;

    int64_t Dispatch(int64_t& done) override;
    // True when the gray-balanced calibration must be a full one. Refreshes Globals::gSensorSerial.
    virtual bool VediRezGB();

    // Seconds since 1904-01-01 00:00 local time now (the scale of the plug-in's raw-reading stamps).
    static int64_t LocalSeconds1904(const QDateTime& when);

protected:
    // includeLuminance of the downloads' correction: 0, the display keeps the white luminance its controls give.
    virtual int64_t DownloadIncludesLuminance() const { return 0; }
    // Both return 0, or the correction's code or a failed reading's (nothing is stamped or recorded then). Both
    // throw framework::IllegalCastException before touching the display object when it is not a CCalGB. Each sets
    // reading while it has taken a reading beside the ramps and more remain or the correction is still to come: the
    // step is played again.
    int64_t DownloadCorrectionGB(bool& reading);
    int64_t DownloadCorrectionGBFast(bool& reading);

private:
    // Step 102 once its ramps are handed over: takes the next dark reading, if one remains (taken true), on the
    // linear LUT loaded before the first. 0, or the status of the failed LUT load or reading.
    int64_t ReadDarkLevel(bool& taken);
    // Then (or in step 103 once its ramp is handed over) the next reading of the stage-depth probe, if one remains
    // (taken true), through the LUT the probe loads for it. 0, or the status of the failed LUT load or reading.
    int64_t ReadStageProbe(bool& taken);
    // Once ramps are handed over: the probe's readings this download takes (none when the run has taken them);
    // before the correction is computed: those taken, handed to the correction.
    void StartStageProbe(CCalGB& gb);
    void HandStageProbe(CCalGB& gb);

    // The dark readings of the download under way: the levels asked for and the readings taken (red, green, blue
    // and gray per level, in that order).
    bool mRampsHanded = false;
    std::vector<int64_t> mDarkLevels;
    std::vector<XYZColor> mDarkReadings;
    // The stage-depth probe's readings to take and those taken; whether this run has taken them.
    bool mStageProbed = false;
    size_t mProbeCount = 0;
    std::vector<XYZColor> mProbeReadings;
};
