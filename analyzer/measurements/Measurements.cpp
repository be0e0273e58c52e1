/*
 * Wraps the sensor object behind a mutex check, so that it is opened only while the other utility
 * is not holding it. Init comes first: it creates the sensor, and until then IsAvailable is false,
 * TryMeasure gives nothing and SetPatch has no effect. NeedsCalibration and Calibrate run Init
 * themselves, while the measuring calls do not.
 */
#include "analyzer/measurements/Measurements.h"

#include "platform/framework/Clock.h"
#include "platform/framework/MessageBox.h" // the alert sound
#include "platform/framework/NamedMutex.h"
#include "platform/framework/TickCount.h"
#include "platform/l10n/Localization.h"
#include "plugins/probex/Probex.h"

#include <cmath>
#include <thread>

namespace {

// "#1" occurs twice in the text; QString::replace in Init fills both.
QString CantOpenSensor() {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.kCantOpenSensor"),
                        QStringLiteral("Can't open the #1! Please Quit and return to the Main application, and in #2, "
                                       "reselect your #1. Then return here to Display Analysis and try again."));
}
QString PreferencesItem() {
    return l10n::Lookup(QStringLiteral("Ravel_Strings1.MenuItem_Preferences"), QStringLiteral("Preferences"));
}
QString SensorBusy() {
    return l10n::Lookup(QStringLiteral("Measurements.kSensorBusy"),
                        QStringLiteral("The #1 is still in use by another program. Close that program and try "
                                       "again."));
}

} // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete CTamsin, which
// the header only declares.
Measurements::Measurements() = default;
Measurements::~Measurements() = default;

void Measurements::Alert(const QString& text) const {
    if (mAlert)
        mAlert(text);
}

// Probes by entering the mutex and leaving it at once, so the answer holds only for that moment
// and nothing stays locked.
bool Measurements::UtilityRunning() const {
    framework::NamedMutex busy(QStringLiteral("PelwinBusy"));
    if (!busy.TryEnter())
        return true;
    busy.Leave();
    return false;
}

bool Measurements::Init() {
    const int32_t start = Utils::TickCount();
    while (UtilityRunning()) {
        framework::Sleep(kBusySleepMs);
        // 600 ticks are 10 s, so with sleeps of half a second the wait gives up after about 20
        // passes.
        if (Utils::TickCount() - start > kBusyWaitTicks)
            break;
        std::this_thread::yield();
    }
    // Two programs must never drive one device: when the utility still holds the sensor, nothing is opened.
    if (UtilityRunning()) {
        framework::Beep();
        Alert(SensorBusy().replace(QStringLiteral("#1"), QStringLiteral("Tamsin")));
        return false;
    }
    if (!mSensor)
        mSensor = std::make_unique<CTamsin>();
    mSensor->Initialize(0, 1);
    mSensor->ResetCalibration(mSensorMode);
    if (!mSensor->DeviceIsPresent()) {
        Alert(CantOpenSensor()
                  .replace(QStringLiteral("#1"), QStringLiteral("Tamsin"))
                  .replace(QStringLiteral("#2"), PreferencesItem()));
        return false;
    }
    return true;
}

bool Measurements::IsAvailable() { return mSensor && mSensor->DeviceIsPresent(); }

// False can also mean that no sensor is available, so it does not by itself say that readings are
// possible.
bool Measurements::NeedsCalibration() {
    Init();
    return IsAvailable() && mSensor->NeedsBlackCalibration();
}

bool Measurements::Calibrate() {
    const bool ok = Init();
    if (!IsAvailable())
        return false;
    // With no calibration due the answer is Init's: a sensor from an earlier call may be present
    // although this Init was refused.
    if (!mSensor->NeedsBlackCalibration())
        return ok;
    if (mCalibrationProgress)
        mCalibrationProgress(true);
    const int64_t status = mSensor->DoBlackCalibration();
    if (mCalibrationProgress)
        mCalibrationProgress(false);
    return status == 0 && ok;
}

std::optional<XYZColor> Measurements::TryMeasure() {
    if (!IsAvailable())
        return std::nullopt;
    const double start = Utils::TickCountD();
    mSensor->SetLED(2, 0);
    // Yields until 15 ticks, a quarter of a second, have passed since the LED was switched.
    while (start > Utils::TickCountD() - kSettleTicks)
        std::this_thread::yield();
    mSensor->SetLED(0, 0);
    XYZColor reading{0.0, 0.0, 0.0};
    // Any status other than 0 counts as a failed reading.
    if (mSensor->ReadXYZ(reading, 0, 0) != 0)
        return std::nullopt;
    if (!std::isfinite(reading.X) || !std::isfinite(reading.Y) || !std::isfinite(reading.Z))
        return std::nullopt;
    return reading;
}

QString Measurements::kNoReading() {
    return l10n::Lookup(QStringLiteral("Measurements.kNoReading"),
                        QStringLiteral("The sensor gave no reading, so the test has stopped. Check that the sensor "
                                       "is connected and run the test again."));
}

// A failed reading looks like perfect black here; callers that must tell the two apart need
// TryMeasure.
XYZColor Measurements::Measure() { return TryMeasure().value_or(XYZColor{0.0, 0.0, 0.0}); }

void Measurements::SetPatch(const QColor& colour) {
    if (mSensor)
        mSensor->SetColor(colour.red(), colour.green(), colour.blue());
}
