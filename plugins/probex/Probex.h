#pragma once

#include "plugins/lutrix/RB_Access.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

// Registers the calibration program's callback object with the sensor plug-in (the analysis program registers
// none; every operation works without one).
void RBA_SetObject_Probex(std::shared_ptr<RB_Access> object);

// The model number a sensor object answers (Probex::GetSensorType), as the plug-in call, the preference sensorType
// and the history records carry it.
enum class SensorType : int64_t {
    Generic = 0, // no model: the generic (or simulated) sensor
    Tamsin = 1,  // the model the programs are built round
    Quiver = 2,
    Murra = 3,
};

constexpr int64_t Number(SensorType type) { return static_cast<int64_t>(type); }

// A model number is the named model exactly when it is that name's number (!= and the reversed forms follow).
constexpr bool operator==(int64_t number, SensorType type) { return number == Number(type); }

// The sensor plug-in's generic sensor object. In simulation mode it is a simulated colorimeter that reads the
// simulated panel under the measuring window through the display's current video LUT; otherwise no device is
// present. Creating an object never touches the device. Statuses: 0 success, else one of the codes below (never 1
// or 2, which callers reserve). Readings may come from worker threads; they do no GUI work there.
class Probex {
public:
    static constexpr int64_t kErrorNoDevice = 3001;     // no sensor: simulation mode is off
    static constexpr int64_t kErrorWorld = 3002;        // the simulated world could not be loaded
    static constexpr int64_t kErrorNoDisplay = 3003;    // the sensor sits on no simulated display
    static constexpr int64_t kErrorVideoLUT = 3004;     // the display's video LUT could not be read
    static constexpr int64_t kErrorDisconnected = 3006; // the simulated instrument was unplugged (world faults)

    Probex() = default;
    virtual ~Probex() = default;
    Probex(const Probex&) = delete;
    Probex& operator=(const Probex&) = delete;

    // Starts the sensor; accepts any pair of arguments and shows nothing. A dark calibration is due afterwards.
    virtual int64_t Initialize(int64_t a, int64_t b);
    virtual bool DeviceIsPresent();
    // 0 for the generic sensor; the model classes answer their own numbers.
    virtual int64_t GetSensorType();
    virtual int64_t GetSensorPort();
    virtual QString GetPortType();
    virtual void GetPortName(QString& name);
    // Version and serial number of the device; both left empty (and kErrorNoDevice) when there is none.
    virtual int64_t GetDeviceInformation(QString& version, QString& serial);
    // The simulated instrument needs no calibration reset, attachment or LED: any value is accepted.
    virtual void ResetCalibration(int64_t type);
    virtual void SetAttached(int64_t state);
    // The patch about to be read. Callers pass red, green, blue in this order: the second argument is green and
    // the third blue, whatever their names. Each is clamped to 0..255.
    virtual void SetColor(int64_t red, int64_t blu, int64_t grn);
    // XYZ of the patch, Y in cd/m2. Duration 50 is one full reading (the world's readMs); others scale it.
    // On failure xyz is zero. Each reading (also ReadLuminance and ReadAmbientLight) meets the world's instrument
    // faults: a failure with its code, a disconnection (this and every later reading fail with kErrorDisconnected,
    // and DeviceIsPresent answers false), or a reading of NaN with status 0.
    virtual int64_t ReadXYZ(int64_t duration, XYZColor& xyz, int64_t display, int64_t darkCounts);
    virtual int64_t ReadXYZ(XYZColor& xyz, int64_t display, int64_t darkCounts);
    virtual int64_t ReadLuminance(double& luminance);
    // The room light (Y = lux / pi at the light's chromaticity) with the instrument's noise.
    virtual int64_t ReadAmbientLight(XYZColor& xyz);
    virtual bool NeedsBlackCalibration();
    virtual int64_t DoBlackCalibration();
    virtual void SetLED(int64_t mode, int64_t rate);

protected:
    // Waits the time a reading of that duration takes: serving events on the main thread, sleeping elsewhere.
    void WaitForReading(int64_t duration);

private:
    struct Patch {
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    std::mutex mMutex;
    Patch mPatch;
    bool mNeedsBlackCalibration = false;
};

// The model the programs are built round.
class CTamsin : public Probex {
public:
    int64_t GetSensorType() override;
};

class CQuiver : public Probex {
public:
    int64_t GetSensorType() override;
};

class CMurra : public Probex {
public:
    int64_t GetSensorType() override;
};
