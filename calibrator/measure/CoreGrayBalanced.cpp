/*
 * Plays each gray-balanced download as a step that may span several dispatches. The dispatch that
 * starts it hands the measured ramps to the correction object, each dispatch takes at most one
 * extra reading, and the one that finds none left computes the correction and lets the run
 * advance. mRampsHanded carries this state between dispatches and drops back to false on failure
 * or before the computation, so the next download hands its ramps over afresh.
 */
#include "calibrator/measure/CoreGrayBalanced.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/state/Globals.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/probex/Probex.h"

#include <algorithm>

int64_t CoreGrayBalanced::Dispatch(int64_t& done) {
    done = 0;
    if (mTask != kDownloadGB && mTask != kDownloadGBFast)
        return CoreLuminance::Dispatch(done);
    // A download stays the step while it takes readings beside the ramps.
    bool reading = false;
    const int64_t status = mTask == kDownloadGB ? DownloadCorrectionGB(reading) : DownloadCorrectionGBFast(reading);
    if (status != 0)
        return status;
    if (!reading)
        Advance();
    return 0;
}

int64_t CoreGrayBalanced::ReadDarkLevel(bool& taken) {
    taken = false;
    const size_t read = mDarkReadings.size();
    // Four patches belong to each level: with two levels, counts 0 to 7 still have a patch to read
    // and 8 ends the phase. An empty level list ends it before the LUT is touched.
    if (read >= 4 * mDarkLevels.size())
        return 0;
    if (read == 0) {
        // On the linear LUT, as the channel ramps were read.
        const int64_t status = RunDisplay().SetLinear();
        if (status != 0)
            return status;
    }
    // The clamp keeps the level within one byte; a larger value would spill into the neighbouring
    // channel when shifted.
    const uint32_t level = uint32_t(std::clamp<int64_t>(mDarkLevels[read / 4], 0, 255));
    // With 5 readings taken, 5 / 4 picks the second level and 5 % 4 the green patch; a level of 16
    // gives 0x001000.
    const uint32_t colours[4] = {level << 16, level << 8, level, (level << 16) | (level << 8) | level};
    return ReadExtraPatch(colours[read % 4], read == 0, mDarkReadings, taken);
}

int64_t CoreGrayBalanced::ReadStageProbe(bool& taken) {
    taken = false;
    const size_t read = mProbeReadings.size();
    if (read >= mProbeCount)
        return 0;
    // The number of readings taken selects the probe's LUT, so it is loaded before each reading,
    // not once as for the dark patches.
    if (const int64_t status = RunDisplay().LoadStageProbe(int64_t(read)); status != 0)
        return status;
    const uint32_t level = uint32_t(std::clamp<int64_t>(Lutrix::StageProbeLevel(), 0, 255));
    return ReadExtraPatch((level << 16) | (level << 8) | level, read == 0, mProbeReadings, taken);
}

int64_t CoreGrayBalanced::DownloadCorrectionGB(bool& reading) {
    CCalGB& gb = GrayBalancedCorrection();
    // Only the starting dispatch may enter here: a later one would clear the dark readings and
    // begin again at the first patch.
    if (!mRampsHanded) {
        gb.SetUncorrectedBlack(mBlackPoint);
        gb.SetUncorrectedWhite(mWhitePoint);
        gb.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
        const std::array<XYZColor, 32> red = MakeSampleBlock(mRedSamples, mSamplesToTake);
        const std::array<XYZColor, 32> green = MakeSampleBlock(mGrnSamples, mSamplesToTake);
        const std::array<XYZColor, 32> blue = MakeSampleBlock(mBluSamples, mSamplesToTake);
        const std::array<XYZColor, 32> gray = MakeSampleBlock(mGraSamples, mSamplesToTake);
        gb.SetSamplesRGBG(int32_t(mSamplesToTake + 1), red.data(), green.data(), blue.data(), gray.data());
        mRampsHanded = true;
        mDarkLevels = gb.DarkLevelsToRead();
        mDarkReadings.clear();
        StartStageProbe(gb);
    }
    // A reading taken keeps the flag, so the next dispatch resumes here; a failure clears it.
    if (const int64_t status = ReadDarkLevel(reading); status != 0 || reading) {
        mRampsHanded = status == 0;
        return status;
    }
    if (const int64_t status = ReadStageProbe(reading); status != 0 || reading) {
        mRampsHanded = status == 0;
        return status;
    }
    mRampsHanded = false;
    // Readings come level by level and are dealt out by colour: with two levels, readings 0 and 4
    // are red, 3 and 7 gray, each ramp in the order of mDarkLevels.
    if (!mDarkLevels.empty()) {
        std::array<std::vector<XYZColor>, 4> ramps;
        for (size_t i = 0; i < mDarkReadings.size(); ++i)
            ramps[i % 4].push_back(mDarkReadings[i]);
        gb.SetDarkSamples(int32_t(mDarkLevels.size()), mDarkLevels.data(), ramps[0].data(), ramps[1].data(),
                          ramps[2].data(), ramps[3].data());
    }
    HandStageProbe(gb);
    const int64_t status = gb.ApplyCorrection(1, DownloadIncludesLuminance());
    if (status != 0)
        return status; // reported by the plug-in
    gb.SetCalibrationDateTime();
    WriteHistory(true);
    return 0;
}

// A negative count becomes 0 before the cast, since size_t would turn -1 into a huge number of
// readings.
void CoreGrayBalanced::StartStageProbe(CCalGB& gb) {
    // Once a run: the later downloads of a room-light run keep the depth the first one's readings told.
    mProbeCount = mStageProbed ? 0 : size_t(std::max<int64_t>(gb.StageProbeReadings(), 0));
    mProbeReadings.clear();
}

void CoreGrayBalanced::HandStageProbe(CCalGB& gb) {
    if (mProbeReadings.empty())
        return;
    gb.SetStageProbeSamples(int32_t(mProbeReadings.size()), mProbeReadings.data());
    // Set only once readings are handed over, so a probe cut short by a failure is taken anew by
    // the next download.
    mStageProbed = true;
}

int64_t CoreGrayBalanced::DownloadCorrectionGBFast(bool& reading) {
    CCalGB& gb = GrayBalancedCorrection();
    if (!mRampsHanded) {
        gb.SetUncorrectedBlack(mBlackPoint);
        gb.SetUncorrectedWhite(mWhitePoint);
        gb.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
        const std::array<XYZColor, 32> gray = MakeSampleBlock(mGraSamples, mSamplesToTake);
        gb.SetSamplesG(int32_t(mSamplesToTake + 1), gray.data());
        mRampsHanded = true;
        StartStageProbe(gb);
    }
    // No dark levels are read in this download, so the probe directly follows the gray ramp.
    if (const int64_t status = ReadStageProbe(reading); status != 0 || reading) {
        mRampsHanded = status == 0;
        return status;
    }
    mRampsHanded = false;
    HandStageProbe(gb);
    const int64_t status = gb.ApplyCorrection(1, DownloadIncludesLuminance());
    if (status != 0)
        return status;
    gb.SetCalibrationDateTime();
    WriteHistory(false);
    return 0;
}

int64_t CoreGrayBalanced::LocalSeconds1904(const QDateTime& when) {
    constexpr int64_t kFrom1904To1970 = 2082844800;
    // The UTC offset turns the count into local time: 1970-01-01 00:00 UTC at UTC+1 gives
    // 2082844800 + 3600 = 2082848400.
    return when.toSecsSinceEpoch() + when.offsetFromUtc() + kFrom1904To1970;
}

bool CoreGrayBalanced::VediRezGB() {
    Lutrix& gamma = RunDisplay();
    // Everything the rule needs is fetched first, so the sensor serial is refreshed whatever the result.
    const uint32_t stamp = gamma.GetRawTimeStamp(0);
    const QString profileName = gamma.GetProfileMonitorName();
    bool flag = false;
    const QString currentName = DeviceSupport::GetMonitorNameNEW(gamma.GetMonitorHandle(), flag);
    QString stored = DisplayInfo::GetValue(&gamma, QStringLiteral("SensorSN"), QString());
    // The display record's serial takes precedence; the profile's serves only when the record has
    // none.
    if (stored.isEmpty())
        stored = gamma.GetProfileSensorSN();
    QString version, serial;
    RunSensor().GetDeviceInformation(version, serial);
    Globals::gSensorSerial = serial;
    double correction[16] = {};
    const bool readable = gamma.GetCorrection(0, 16, correction);

    if (gamma.mDI_Index == -1 || Globals::gVediRezibration)
        return true;
    if (!readable)
        return true;
    if (stored.compare(serial, Qt::CaseInsensitive) != 0)
        return true;
    if (profileName.compare(currentName, Qt::CaseInsensitive) != 0)
        return true;
    if (stamp == 0)
        return true;
    // The age must exceed the limit: exactly 15768000 seconds, 182.5 days, still allows the fast
    // calibration.
    const double days = double(LocalSeconds1904(Now()) - int64_t(stamp)) / 60.0 / 60.0 / 24.0;
    return days > kMaxCalibrationAgeDays;
}
