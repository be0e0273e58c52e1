#pragma once

#include "calibrator/measure/CoreIterative.h"

#include "common/colour/ThreePointAverage.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class LuminanceWindow;

// The measuring run of the calibrations that also target the display's white and black luminance. It adds the
// phases in which the run halts (step timer stopped, Continue shown) while the user turns the display's own
// brightness, contrast or backlight control against a target shown in the calibration window, the measurement of
// the display's maximum white luminance with its stability test, and the white-point-and-luminance loop.
class CoreLuminance : public CoreIterative {
public:
    // Step codes of this class.
    static constexpr Enums::eCS kBlackPhaseStart = 50, kBlackPhaseEnd = 51, kWhitePhaseStart = 52, kWhitePhaseEnd = 53,
                                kWPWLDownload = 74, kWPWLIterate = 78, kMeasureMax = 82, kBrightnessAdjustEnd = 83,
                                kStableStart = 89, kStableTest = 90, kMaxOutput = 92, kBrightnessAdjustStart = 101;

    CoreLuminance();

    // The display's stored maximum luminance becomes the run's starting value.
    void Bind(const RunContext& context) override;

    bool BlackLum() override;
    void CheckButtonHit() override;
    void Constructor() override;
    int64_t Dispatch(int64_t& done) override;
    // Gray ramp to the display object itself, its readings near white where the correction asks for them (see
    // CoreSample::DownloadCorrection), correction with luminance included, date stamp, history record. Returns 0, or
    // the correction's code or a failed reading's (nothing is stamped or recorded then).
    int64_t DownloadCorrection(bool& reading) override;
    // The Update reading. A failed reading returns the sensor's code and changes neither the luminance nor the
    // black or white point.
    int64_t MeasureLuminance(double& luminance) override;
    void SetWhiteLuminanceInit(bool check, bool update) override;

    virtual void BlackWhiteLuminanceSet();
    virtual bool BrightnessAdjust();
    virtual void BrightnessAdjustInit();
    virtual void BrightnessSetMax();
    // Step 74: the white-point correction with luminance. Returns the correction's status.
    virtual int64_t DownloadCorrectionWPWL(int64_t includeLuminance);
    // Whether the maximum white luminance must be measured in this run.
    virtual bool VediRez();
    // One pass of the white-point-and-luminance loop (step 78). Returns 0, or the code of a failed LUT access or
    // reading, which ends the run.
    virtual int64_t IterateWPWL(bool apply, int64_t& done);
    virtual int64_t LuminanceMeasureMax();
    // One pass of the stability test. The form with a status reports a failed reading (the test then counts as
    // ended and step 90 ends the run with the code).
    virtual bool LuminanceStable();
    bool LuminanceStable(int64_t& status);
    virtual void SetBlackLuminanceInit(bool check, bool update);
    virtual void SetBlackWhiteLuminanceInit();
    virtual bool WhiteLum();

    int64_t mLumMode = 0;
    double mMaxLuminance = -1.0;
    std::vector<uint32_t> mRedLUT, mGrnLUT, mBluLUT; // the display's LUT when the brightness-adjust phase began
    int64_t mLUTEntryCount = 0;
    bool mValidLUT = false;
    QString mLuminanceStableMessage;
    std::optional<QDateTime> mLuminanceStableStart;
    std::unique_ptr<ThreePointAverage> mLuminanceStableAverage;
    double mLuminanceTotalChange = 0.0;

protected:
    // The calibration window's luminance controls, when the run's window offers them.
    LuminanceWindow* Controls() const;
    // Queues the run's history record (written when the run completes): black, white, primaries, the colour
    // ramps when withColourRamps (else recorded empty) and the gray ramp. It replaces the record of an earlier
    // download of the run unless KeepsEveryHistoryRecord, when every download's record is written in order.
    void WriteHistory(bool withColourRamps);
    virtual bool KeepsEveryHistoryRecord() const { return false; }

private:
    std::vector<std::function<void()>> mHistoryRecords;
    // The mark the records of a run that keeps every record share (its first record's time), so that the history
    // shows them as one run.
    QString mHistoryRun;
};
