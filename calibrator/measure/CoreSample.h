#pragma once

#include "calibrator/measure/RunContext.h"
#include "calibrator/measure/WhitePointStep.h"
#include "plugins/lutrix/XYZColor.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCalG;
class CCalGB;
struct RunFailure;
struct RunQuestion;

namespace Enums {
// A step code of a measuring run (0 to 118). Each run class names the codes it executes (CoreSample::kStart and
// the rest below) and executes them in its Dispatch; the task lists name them or give the plain numbers.
using eCS = int64_t;
} // namespace Enums

// A measuring run: a list of step codes played by its measuring window (CoreSampleDialog), one code per tick of the
// window's step timer, and everything the run measures. Subclasses add step codes by overriding Dispatch and pass
// every code they do not handle to their base class's Dispatch. Every step and measuring operation returns a
// status: 0 success, any other value an error code that ends the run.
//
// Colours (mPatchColor, the ramp patch arrays) are 0xRRGGBB: red in bits 16-23, green 8-15, blue 0-7.
class CoreSample {
public:
    // The step codes the base run executes (a subclass executes its own codes before these).
    static constexpr Enums::eCS kStart = 0;          // reset the sensor, read its serial
    static constexpr Enums::eCS kSetLinear = 7;      // linear video LUT
    static constexpr Enums::eCS kRefresh = 10;       // white shown, then the refresh measurement (none here)
    static constexpr Enums::eCS kStartStepping = 17; // buttons off, the window's step timer on
    static constexpr Enums::eCS kStopStepping = 18;  // the step timer off
    static constexpr Enums::eCS kReadWhite = 19;     // single patches: white, gray, black, red, green, blue
    static constexpr Enums::eCS kReadGray = 20;
    static constexpr Enums::eCS kReadBlack = 21;
    static constexpr Enums::eCS kReadRed = 22;
    static constexpr Enums::eCS kReadGreen = 23;
    static constexpr Enums::eCS kReadBlue = 24;
    static constexpr Enums::eCS kGrayRamp = 25; // ramps, one level per step: gray, red, green, blue
    static constexpr Enums::eCS kRedRamp = 26;
    static constexpr Enums::eCS kGreenRamp = 27;
    static constexpr Enums::eCS kBlueRamp = 28;
    static constexpr Enums::eCS kFinish = 29;
    static constexpr Enums::eCS kEndOfList = 33;
    static constexpr Enums::eCS kEnableButtons = 43;
    static constexpr Enums::eCS kDisableButtons = 44;
    static constexpr Enums::eCS kDisableButtonsAlso = 54; // the same step under a second code
    static constexpr Enums::eCS kEightLevelRamps = 55;
    static constexpr Enums::eCS kSixteenLevelRamps = 56;
    static constexpr Enums::eCS kDownloadCorrection = 57;
    static constexpr Enums::eCS kDownloadCorrectionWP = 58;
    static constexpr Enums::eCS kSetCorrected = 67;
    static constexpr Enums::eCS kRefineWhite = 68; // one pass of the white's refinement through the new correction
    static constexpr Enums::eCS kIterateWhitePoint = 77; // one white-point pass per step until the loop ends
    static constexpr Enums::eCS kResetPasses = 84;
    static constexpr Enums::eCS kSetUncorrected = 95;
    static constexpr Enums::eCS kSanityCheck = 98;
    static constexpr Enums::eCS kStoreUncorrectedWhite = 104;
    static constexpr Enums::eCS kSectionStart = 105; // the codes up to kSectionEnd only on a full calibration
    static constexpr Enums::eCS kSectionEnd = 106;
    static constexpr Enums::eCS kSaveLUT = 107;
    static constexpr Enums::eCS kRestoreLUT = 108;
    static constexpr Enums::eCS kSaveWhite = 109;
    static constexpr Enums::eCS kRestoreWhite = 110;
    static constexpr Enums::eCS kRampsFromTarget = 111; // 16-level ramps for tone curves or the own response, else 8
    static constexpr Enums::eCS kTechCheck = 112;
    // Size of mTaskList (indices 0 to 128) and of each ramp array (0 to 32).
    static constexpr int kTaskListSize = 129;
    static constexpr int kRampSize = 33;
    // The run mode of a calibration in the display-matching track: the recipes refine the white through the new
    // correction (step 68), so that the displays' whites meet on the common target.
    static constexpr int64_t kRunModeMatching = 1;
    // Error codes of the plausibility checks.
    static constexpr int64_t kErrSanity = 747;
    static constexpr int64_t kErrTechCheck = 767;
    // The gamut class boundary of TechCheck: a P3 coverage (u'v') above it reads as wide gamut.
    static constexpr int64_t kWideGamutPercent = 85;
    // A run whose list has no end (it reads past the last entry, or starts the run twice) ends with this code.
    static constexpr int64_t kErrBadStepList = 749;
    // A step that raised an error (a broken file, a run played unbound), or a run that could not be bound for want
    // of a display or a sensor: the run ends with it.
    static constexpr int64_t kErrStepFailed = 750;
    // A reading that cannot be light (below zero or not a number): a sensor fault that reported success.
    static constexpr int64_t kErrBadReading = 748;

    CoreSample();
    virtual ~CoreSample();
    CoreSample(const CoreSample&) = delete;
    CoreSample& operator=(const CoreSample&) = delete;

    // --- operations, in the order of the run's table of virtual operations ---
    virtual bool BlackLum();
    virtual void CheckButtonHit();
    // Filter applied while a recipe copies a step list with sections (see CopyTaskList).
    virtual bool CheckSkip(Enums::eCS code, bool skip, bool fullCalibration);
    virtual void Constructor();
    virtual void Destructor();
    // Executes mTask. done is set to 0 on entry and to 1 only by the finish step 29.
    virtual int64_t Dispatch(int64_t& done);
    // Step 57: gray correction from the gray ramp, date stamp and history record. Returns 0 or the correction's
    // error code (nothing is stamped or recorded then), or a failed reading's. Where the correction asks to read the
    // gray ramp once more near white (Lutrix::DarkLevelsToRead), the step first takes those readings, one patch a
    // step through the LUT the ramp was read through, with reading set while more remain or the correction is still
    // to come: the step is played again.
    virtual int64_t DownloadCorrection(bool& reading);
    // Step 58: white-point correction. Returns 0 or the correction's error code.
    virtual int64_t DownloadCorrectionWP();
    // Binds the run (Bind), loads the list and counts the progress total.
    virtual void FinishCreateSelf(const RunContext& context, int64_t runMode);
    // Fills mTaskList. The base fills nothing.
    virtual void InitTaskList(int64_t runMode);
    virtual int64_t MeasureLuminance(double& luminance);
    virtual int64_t MeasureRefresh();
    // Waits for the display to settle and reads the sensor. Returns 0, or the code of the last failed read made.
    // A read that reports success but gives a negative or non-finite value counts as failed (kErrBadReading); a
    // reading of exactly zero is valid (an emissive black without noise).
    virtual int64_t ReadPatch(int64_t readXYZ, int64_t readLuminance, XYZColor& xyz, double& luminance,
                              bool longSettle);
    virtual int64_t SanityCheck(const XYZColor& black, const XYZColor& white);
    // Step 67: hands the readings taken through the new correction to the correction object.
    virtual void SetCorrected();
    virtual void SetDurationBlu();
    virtual void SetDurationGra();
    virtual void SetDurationGrn();
    virtual void SetDurationRed();
    virtual void SetMessage(const QString& text);
    virtual void SetMessageAndColor();
    // Step 95: uncorrected black, gray, white and primaries to the correction object.
    virtual void SetUncorrRGBBlaGraWhi();
    virtual void SetWhiteLuminanceInit(bool a, bool b);
    // Files mReading under mTask.
    virtual void StoreReading();
    virtual int64_t TechCheck(const XYZColor& red, const XYZColor& green, const XYZColor& blue, const XYZColor& white);
    virtual void UpdateProgress();

    // --- additions ---
    // Binds the run to what it works with (its display, sensor, view and clock) and takes its starting values from
    // the display; whoever binds it keeps the context's objects alive while the run exists.
    virtual void Bind(const RunContext& context);
    // Copies a source list with sections into mTaskList (codes 105..106 dropped unless fullCalibration), stopping
    // after the end marker 33 or at index 127.
    void CopyTaskList(const std::vector<Enums::eCS>& source, bool fullCalibration);
    // Copies a plain list into mTaskList from index 0 up to and including its 33 (at most up to index 127).
    void SetTaskList(const std::vector<Enums::eCS>& source);
    // The display's video LUT as it was when the run was bound to its window (FinishCreateSelf). The window loads
    // it back when the run is cancelled or fails, so a broken run never leaves a half-made correction on screen.
    int64_t SaveOriginalLUT();
    int64_t RestoreOriginalLUT();
    bool HasOriginalLUT() const { return !mOrigLUT.Empty(); }
    // The ramp level shown at index i of a ramp whose last index is n (16 i + 15 for n = 15, 32 i + 31 for n = 7).
    static int64_t RampLevel(int64_t i, int64_t n);
    // Progress (for tests).
    double TotalTasks() const { return mTotalTasks; }
    double TaskCount() const { return mTaskCount; }
    // True when a reading cannot be light: X, Y or Z below zero or not finite. Zero is valid.
    static bool IsBadReading(const XYZColor& xyz);
    static bool IsBadReading(double luminance);
    // Refreshes the display's record after a successful run (DisplayInfo::UpdateRecord). A display seen for the
    // first time gets its record here, with the sensor serial the start step read (Globals::gSensorSerial): the
    // finish step stores it only in a record that exists, so that a failed run leaves no record behind.
    static void UpdateRecordAfterRun(Lutrix* display);

    // --- step list and progress ---
    std::array<Enums::eCS, kTaskListSize> mTaskList{};
    Enums::eCS mTask = 0;
    int64_t mNextTask = 0;

    // --- reading control ---
    int64_t mDuration = 50;
    uint32_t mPatchColor = 0;
    int64_t mSamplesToTake = 15;
    int64_t mArrayIndex = 0;
    int64_t mIterCount = 0;
    whitepoint::Memory mWhiteMemory; // the white-point loops' last move, cleared with the pass counter
    // The white the last white-point loop read through the tops it handed over (none while a loop runs, or where it
    // handed over tops it did not read last).
    std::optional<XYZColor> mHandedWhite;
    XYZColor mReading{};
    double mCount = 0;

    // --- readings ---
    XYZColor mWhitePoint{};
    XYZColor mGrayPoint{};
    XYZColor mBlackPoint{};
    XYZColor mRedPhosphor{};
    XYZColor mGrnPhosphor{};
    XYZColor mBluPhosphor{};
    std::vector<uint32_t> mGraPatches, mRedPatches, mGrnPatches, mBluPatches; // kRampSize entries
    std::vector<XYZColor> mGraSamples, mRedSamples, mGrnSamples, mBluSamples; // kRampSize entries
    XYZColor mSaveWhite{};
    // The display's tables as the display holds them (fractions 0..1), so that loading them back gives exactly
    // the tables that were there: whole levels would cut a white refined between two codes down to the lower one.
    struct HeldLUT {
        std::vector<float> red, green, blue;
        bool Empty() const { return red.empty(); }
    };
    // Reads the display's tables into held; 0, or the system's code of the failed read (held then empty).
    static int64_t HoldLUT(uint32_t displayId, HeldLUT& held);
    HeldLUT mSavedLUT; // step 107's tables, which step 108 loads back

    // The view of the window that drives the run (none in tests, or while the run is unbound).
    RunView* View() const { return mContext ? mContext->view : nullptr; }
    bool Bound() const { return mContext.has_value(); }

protected:
    // The white-point channel rule: moves the three LUT top values one step towards the target, in place.
    virtual void Adjust_xy(int64_t& red, int64_t& green, int64_t& blue, bool xLow, bool xHigh, bool yLow, bool yHigh,
                           int64_t xStep, int64_t yStep);
    // Step 57's helper for a tube display: replaces the gray ramp with a pure power curve.
    virtual void CalcSamplesAsGamma();
    // White-point iteration (step 77): one pass per call; done 1 when the loop has ended. Returns 0, or the
    // status of a failed reading or LUT write (which ends the run). Defined with the white-point loop.
    virtual int64_t IterateWP(bool apply, int64_t& done);
    // The opening of a white-point pass: the pass counted, the tops of the three straight ramps read (a failed read
    // reported through reportReadFailure and answered with its code), then the white read so far shown in the
    // pass's text (%x, %y and, where the text holds it, %Y).
    int64_t OpenWhitePointPass(whitepoint::Tops& tops, int64_t& done, const QString& text,
                               const std::function<void(int64_t)>& reportReadFailure);
    // The rest of a white-point pass once its next tops are known: unless settled, the tops written (a failed write
    // reported through reportWriteFailure and answered with its code) and the white read through them; the loop
    // ends, handing the tops over, once settled, unchanged or out of passes.
    int64_t TakeWhitePointStep(const whitepoint::Tops& now, const whitepoint::Next& next, int64_t& done,
                               const std::function<void(int64_t)>& reportWriteFailure);

    // Shows the failure through the run's view (a run without a view shows nothing) and returns its code.
    int64_t ReportFailure(const RunFailure& failure) const;
    // Asks the question through the run's view: true to go on (also without a view, where nobody can answer).
    bool AskToGoOn(const RunQuestion& question) const;

    // Shows the patch colour (0xRRGGBB) and reads it (a long settle for the first of a series) into into, taken
    // true; 0, or the failed reading's status.
    int64_t ReadExtraPatch(uint32_t colour, bool first, std::vector<XYZColor>& into, bool& taken);
    // Step 57's readings of the gray ramp near white: once the ramp is handed over, the levels the correction asks
    // for (none taken yet); the next reading, if one remains (taken true), 0 or the failed reading's status; the
    // readings handed to the correction before it is computed.
    void StartGrayLevels(const Lutrix& display);
    int64_t ReadGrayLevel(bool& taken);
    void HandGrayLevels(Lutrix& display) const;
    // Whether step 57 has handed its gray ramp over and is taking its readings.
    bool mGrayRampHanded = false;

    // Fills a 32-record sample block from samples 0 .. mSamplesToTake of the ramp.
    static std::array<XYZColor, 32> MakeSampleBlock(const std::vector<XYZColor>& samples, int64_t lastIndex);

    // Appends the readings of a finished step to the readings logs (VireoReadingsLog.csv for every stored reading,
    // UncorrectedData.csv for the uncorrected state handed to the correction object).
    void LogReading(Enums::eCS code, int64_t index, uint32_t colour, const XYZColor& xyz);
    void LogUncorrected();

    // Holds a history record back until the run has completed (finish step 29 writes it), so a run that fails or
    // is cancelled after its correction download leaves no record of a calibration. Replaces a pending one.
    void QueueHistoryRecord(std::function<void()> write);
    bool HasPendingHistoryRecord() const { return static_cast<bool>(mPendingHistory); }

    // mTask := mTaskList(mNextTask), mNextTask + 1; false (and mTask 33) when the list has no entry left.
    bool Advance();

    // The display the run measures, the sensor it reads and the clock it goes by, all from its context: every step
    // reaches them here. A run played before it was bound raises framework::NilObjectException, which ends it with
    // kErrStepFailed.
    Lutrix& RunDisplay() const;
    Probex& RunSensor() const;
    framework::Clock& RunClock() const;
    // The display as the gray or gray-balanced correction object the step needs; another kind raises
    // framework::IllegalCastException, which ends the run with kErrStepFailed.
    CCalG& GrayCorrection() const;
    CCalGB& GrayBalancedCorrection() const;
    // The run clock's ticks (1/60 s) and date and time, and a pause of that many milliseconds on it.
    double Ticks() const;
    QDateTime Now() const;
    void Sleep(int64_t milliseconds) const;

private:
    // The base run's steps, by kind, and the handler of each (Dispatch).
    struct Steps;

    const RunContext& Context() const;

    std::optional<RunContext> mContext;
    std::function<void()> mPendingHistory;
    double mTotalTasks = 0;
    double mTaskCount = 0;
    bool mStarted = false;  // the start step ran: a second start step means the list has no end
    QString mSensorVersion; // as the start step read it, with the serial (Globals::gSensorSerial)
    // The finish step: the sensor's serial and version and the display's target and room light into the display's
    // record, which is written (a display without a record is left to UpdateRecordAfterRun).
    void RecordCompletedRun();
    int64_t mWhitePass = 0;    // the passes step 68 has made
    bool mMatchingRun = false; // the run is one of the matching track's (FinishCreateSelf's run mode)
    // Step 57's levels near white and the gray readings taken at them.
    std::vector<int64_t> mGrayLevels;
    std::vector<XYZColor> mGrayLevelReadings;
    HeldLUT mOrigLUT;
    uint32_t mOrigDisplay = 0;
};
