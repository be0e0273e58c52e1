#pragma once

#include "plugins/lutrix/LutrixState.h"
#include "plugins/lutrix/XYZColor.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The data this engine keeps inside the profiles it writes (the private tag "TCPt"), so that a later run, also
// after a restart, can read back the calibration behind the display's profile.
struct EngineProfileData {
    int version = 2;
    QString sensorSerial;      // the sensor that measured the calibration
    QString monitorName;       // the display's name in "product-position" form at the time of the save
    uint32_t rawTimeStamp = 0; // seconds since 1904-01-01 local time of the raw readings
    // The per-channel correction (the loaded LUT), at least 16 points per channel, values 0..1.
    std::array<std::vector<double>, 3> correction;
    // The measured per-channel response the correction was computed from (LutrixCalibration::channelResponse).
    std::array<std::vector<double>, 3> channelResponse;
    // The uncorrected readings and ramps of that calibration.
    LutrixReadings readings;
    // The target the display was calibrated to.
    LutrixTarget target;
    // How it was calibrated: the object's mLuminanceMode, mGrayBalanced and mAmbientLight. A tag of the first
    // format did not keep them (hasModes false).
    bool hasModes = false;
    int64_t luminanceMode = 0;
    int64_t grayBalanced = 0;
    int64_t ambientLight = 0;
};

// The tag's bytes (its type signature included) for the data; Decode refuses anything malformed, truncated or
// oversized, never reading past the bytes given.
QByteArray EncodeEngineProfileData(const EngineProfileData& data);
std::optional<EngineProfileData> DecodeEngineProfileData(const QByteArray& rawTag);
// The data of a profile file this engine wrote; nothing for any other file.
std::optional<EngineProfileData> ReadEngineProfileData(const QString& profilePath);
