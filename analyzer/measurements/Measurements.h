#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CTamsin;

// The analysis program's one way to its colorimeter: waits while the sibling utility holds the sensor, creates and
// initialises the sensor object, tests its presence, runs its dark calibration and takes settled readings. One
// reading at a time is the callers' guarantee; the wrapper takes no lock.
class Measurements {
public:
    // How long Init waits for the sibling utility to give the sensor back, in ticks (1/60 s), and how long each
    // pass of that wait sleeps.
    static constexpr int64_t kBusyWaitTicks = 600;
    static constexpr int64_t kBusySleepMs = 500;
    // Ticks between switching the sensor's LED on and the reading.
    static constexpr double kSettleTicks = 15.0;
    // The faintest luminance (cd/m2) the sensor tells from its own noise about no light. A reading of a lit patch
    // (a white, a primary, a uniformity cell, the top of a ramp) below it is no light: nothing is measured or rated
    // from it. Every rule of the tests and the report that asks for light asks this.
    static constexpr double kMinLight = 0.01;
    static bool IsLight(double luminance) { return luminance >= kMinLight; }

    Measurements();
    virtual ~Measurements();
    Measurements(const Measurements&) = delete;
    Measurements& operator=(const Measurements&) = delete;

    // Waits (bounded) while another process holds "PelwinBusy"; when it still holds it, tells the user and answers
    // false without touching the sensor. Otherwise creates the sensor on first use, initialises it, resets it to
    // the sensor mode and answers whether it is present (an absent sensor is reported to the user).
    virtual bool Init();
    // The sensor exists and its device is present; no other effect.
    virtual bool IsAvailable();
    // Init, then whether an available sensor asks for a dark calibration.
    virtual bool NeedsCalibration();
    // Init, then the dark calibration when one is due, with the progress window shown around it. True when the
    // sensor is ready for readings.
    virtual bool Calibrate();
    // One reading framed by the LED and the settling wait; 0, 0, 0 when the sensor is not available or the reading
    // failed.
    virtual XYZColor Measure();
    // The same reading, none when the sensor is not available, the plug-in reports a failure or the reading is
    // not finite.
    virtual std::optional<XYZColor> TryMeasure();
    // The message a test shows when it ends because TryMeasure gave no reading.
    static QString kNoReading();
    // Tells the simulated instrument which colour the patch window shows (a physical sensor sees it by itself).
    virtual void SetPatch(const QColor& colour);

    // The sensor-mode code handed to the sensor at every Init (the program's gSensorMode).
    int64_t mSensorMode = 2;
    // Shows a message to the user: the program's alert, which the window side sets (this library shows no window
    // itself); the message goes unshown while none is set, and Init says false all the same.
    std::function<void(const QString&)> mAlert;
    // Shows (true) and closes (false) the dark-calibration progress window; nothing when empty.
    std::function<void(bool)> mCalibrationProgress;

    CTamsin* Sensor() const { return mSensor.get(); }

private:
    void Alert(const QString& text) const;
    bool UtilityRunning() const;

    std::unique_ptr<CTamsin> mSensor;
};
