#include "calibrator/measure/CoreGrayBalanced.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/state/Globals.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/probex/Probex.h"

int64_t CoreGrayBalanced::Dispatch(int64_t& done) {
    done = 0;
    if (mTask != kDownloadGB && mTask != kDownloadGBFast)
        return CoreLuminance::Dispatch(done);
    const int64_t status = mTask == kDownloadGB ? DownloadCorrectionGB() : DownloadCorrectionGBFast();
    if (status != 0)
        return status;
    Advance();
    return 0;
}

int64_t CoreGrayBalanced::DownloadCorrectionGB() {
    CCalGB& gb = GrayBalancedCorrection();
    gb.SetUncorrectedBlack(mBlackPoint);
    gb.SetUncorrectedWhite(mWhitePoint);
    gb.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    const std::array<XYZColor, 32> red = MakeSampleBlock(mRedSamples, mSamplesToTake);
    const std::array<XYZColor, 32> green = MakeSampleBlock(mGrnSamples, mSamplesToTake);
    const std::array<XYZColor, 32> blue = MakeSampleBlock(mBluSamples, mSamplesToTake);
    const std::array<XYZColor, 32> gray = MakeSampleBlock(mGraSamples, mSamplesToTake);
    gb.SetSamplesRGBG(int32_t(mSamplesToTake + 1), red.data(), green.data(), blue.data(), gray.data());
    const int64_t status = gb.ApplyCorrection(1, DownloadIncludesLuminance());
    if (status != 0)
        return status; // reported by the plug-in
    gb.SetCalibrationDateTime();
    WriteHistory(true);
    return 0;
}

int64_t CoreGrayBalanced::DownloadCorrectionGBFast() {
    CCalGB& gb = GrayBalancedCorrection();
    gb.SetUncorrectedBlack(mBlackPoint);
    gb.SetUncorrectedWhite(mWhitePoint);
    gb.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    const std::array<XYZColor, 32> gray = MakeSampleBlock(mGraSamples, mSamplesToTake);
    gb.SetSamplesG(int32_t(mSamplesToTake + 1), gray.data());
    const int64_t status = gb.ApplyCorrection(1, DownloadIncludesLuminance());
    if (status != 0)
        return status;
    gb.SetCalibrationDateTime();
    WriteHistory(false);
    return 0;
}

int64_t CoreGrayBalanced::LocalSeconds1904(const QDateTime& when) {
    constexpr int64_t kFrom1904To1970 = 2082844800;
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
    const double days = double(LocalSeconds1904(Now()) - int64_t(stamp)) / 60.0 / 60.0 / 24.0;
    return days > kMaxCalibrationAgeDays;
}
