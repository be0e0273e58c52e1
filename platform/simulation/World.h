#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

// The simulated physical world behind simulation mode: the panels behind the virtual displays, the room light and
// the instrument. Loaded from the JSON file named by TAMSIN_SIMULATION ("default" = the built-in world).
namespace simulation {

struct Chromaticity {
    double x = 0.0;
    double y = 0.0;
};

struct Tristimulus {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// A malformed or missing world file: names the file and the field.
class WorldError : public std::runtime_error {
public:
    WorldError(const QString &file, const QString &field, const QString &problem);
    const QString &File() const { return mFile; }
    const QString &Field() const { return mField; }

private:
    QString mFile;
    QString mField;
};

// The response of one channel: relative output 0..1 for a drive signal 0..1. Either a table of points,
// interpolated smoothly and monotonically, or a power law with a black offset:
// ((v + offset) / (1 + offset))^gamma, rescaled so that 0 gives 0 and 1 gives 1.
struct ToneResponse {
    std::vector<std::pair<double, double>> points; // (signal, output), rising; empty = power law
    double gamma = 2.2;
    double offset = 0.0;
    double Evaluate(double signal) const;
};

// A colour-temperature preset of the on-screen menu: it sets the three RGB gains.
struct ColourPreset {
    QString name;
    std::array<double, 3> gains{100.0, 100.0, 100.0};
};

// The display's own controls, 0..100 each.
struct PanelControls {
    double brightness = 50.0;                         // black-level offset of the drive signal; 50 = none
    double contrast = 50.0;                           // gain of the drive signal; 50 = 1.0
    std::array<double, 3> gains{100.0, 100.0, 100.0}; // per-channel output gain, 100 = full
    double backlight = 100.0;                         // scales all light, black included; 100 = peak
    int preset = -1;                                  // index of the chosen preset, -1 = none (gains as set)
};

// What the panel's on-screen menu offers.
struct PanelCapabilities {
    bool brightness = true;
    bool contrast = true;
    bool backlight = true;
    bool rgbGains = true;
    bool kelvinPresets = true;
    bool kelvinSlider = false;
};

struct Panel {
    // Identity as the display reports it (EDID).
    QString name;           // the simulation's own label, also the screen name
    QString vendor = "CVN"; // three-letter PNP manufacturer code
    uint32_t productCode = 0;
    uint32_t serialNumber = 0;
    QString productName; // EDID monitor name (the EDID holds its first 13 characters)
    QString uuid;
    bool builtIn = false;
    // Geometry and video path.
    QRect bounds{0, 0, 1920, 1080};
    int depth = 24;
    int gammaTableSize = 1024; // entries per channel of the video LUT
    int outputBits = 10;       // resolution of the signal leaving the LUT
    bool outputBitsKnown = false; // the display reports outputBits to the system (most displays do not)
    // Light.
    Chromaticity red, green, blue;
    Chromaticity white;          // native white (all channels full, controls at their defaults)
    double whiteLuminance = 250; // cd/m2 of that white
    Chromaticity black;
    double blackLuminance = 0.3; // cd/m2 with all channels at 0
    std::array<ToneResponse, 3> tone;
    double channelInteraction = 0.02; // full white falls this fraction below the sum of the channels
    // Screen non-uniformity: relative luminance over the screen, rows top to bottom, bilinear between the grid
    // points, which span the whole screen; empty = uniform.
    std::vector<std::vector<double>> uniformity;
    PanelControls controls;
    PanelCapabilities capabilities;
    std::vector<ColourPreset> presets;

    // XYZ (cd/m2) the panel emits for the drive signals leaving the video LUT (0..1 per channel; quantised to
    // outputBits), at the relative screen position (0..1, 0..1; 0.5, 0.5 = centre), with the current controls.
    // The model, per channel c:
    //   q_c  = round(clamp(v_c, 0, 1) * (2^outputBits - 1)) / (2^outputBits - 1)
    //   s_c  = clamp(q_c * contrast / 50 + (brightness - 50) / 50 * 0.05, 0, 1)
    //   t_c  = tone_c(s_c) * gain_c / 100            (the chosen preset's gains when preset >= 0)
    //   loss = channelInteraction * (t_r t_g + t_g t_b + t_b t_r) / 3
    //   XYZ  = (blackXYZ + (1 - loss) * sum_c t_c * P_c) * backlight / 100 * uniformity(u, v)
    // with P_c = ChannelMaxima()[c] and blackXYZ from black at blackLuminance.
    Tristimulus Emit(double red, double green, double blue, double u = 0.5, double v = 0.5) const;
    // XYZ of each channel at full drive, controls at their defaults, black excluded. Each has its primary's
    // chromaticity, and they are solved so that full white at default controls is exactly the native white at
    // whiteLuminance: sum_c P_c = (whiteXYZ - blackXYZ) / (1 - channelInteraction).
    std::array<Tristimulus, 3> ChannelMaxima() const;
    // The EDID 1.3 base block (128 bytes) made from the identity fields: manufacturer, product code, serial,
    // chromaticities, the native mode's timing, a monitor-name descriptor and a serial-text descriptor (the serial
    // number in decimal), checksum.
    QByteArray Edid() const;
};

struct RoomLight {
    double lux = 160.0;
    Chromaticity white{0.4476, 0.4074}; // tungsten-like by default
    // The reading an ambient sensor gives: Y = lux / pi (the luminance of a white diffuser in that light), at the
    // light's chromaticity.
    Tristimulus Reading() const;
};

// A fault the simulated instrument meets at one reading (ReadXYZ, ReadLuminance and ReadAmbientLight each count as
// one reading; 1 = the first reading since the world was set).
struct InstrumentFault {
    enum class Kind {
        Fail,       // that reading fails with code
        Disconnect, // that reading and every later one fail, and the device is gone
        NaN         // that reading succeeds with X, Y and Z not a number
    };
    static constexpr int64_t kDefaultCode = 3005;
    int64_t reading = 1;
    Kind kind = Kind::Fail;
    int64_t code = kDefaultCode; // status of a failed reading; never 0, 1 or 2
};

struct Instrument {
    QString model = "Tamsin";
    QString serial = "SIM00001";
    QString version = "1.0";
    double relativeNoise = 0.002; // standard deviation, fraction of each of X, Y, Z, independently
    double absoluteNoise = 0.002; // standard deviation in cd/m2, added to each of X, Y, Z
    uint64_t seed = 1;
    int readMs = 0; // time one reading takes at duration 50
    std::vector<InstrumentFault> faults;
};

class World {
public:
    std::vector<Panel> panels;
    RoomLight room;
    Instrument instrument;

    // The world of this process: loaded on first use from TAMSIN_SIMULATION. Throws WorldError when the file is
    // missing or malformed, and when simulation mode is off.
    static World &Current();
    // True when TAMSIN_SIMULATION is set (simulation mode).
    static bool Enabled();
    // Replaces the world of this process (tests); the noise generator restarts from the new world's seed.
    static void SetCurrent(World world);

    static World BuiltIn();
    static World FromJson(const QByteArray &json, const QString &sourceName);
    static World FromFile(const QString &path);
    // "default" gives the built-in world, anything else is a path.
    static World FromSetting(const QString &setting);

    // A reading with the instrument's noise added (thread-safe, reproducible for a seed): per component
    // independently, X' = X * (1 + N(0, relativeNoise)) + N(0, absoluteNoise).
    Tristimulus AddNoise(const Tristimulus &exact);
    void ReseedNoise();

    // Counts one reading of the instrument and gives the fault scheduled for it, if any; once a disconnect fault
    // has been met, every later reading meets that fault again (thread-safe).
    std::optional<InstrumentFault> NextReading();
    // True once a disconnect fault has been met.
    bool InstrumentDisconnected() const;
    // Readings counted since the world was set.
    int64_t ReadingsTaken() const;
    // Starts counting afresh and reconnects the instrument (SetCurrent does it).
    void ResetInstrument();

    World();
    World(const World &other);
    World &operator=(const World &other);

private:
    mutable std::mutex mNoiseMutex;
    std::mt19937_64 mNoise;
    int64_t mReadings = 0;
    std::optional<InstrumentFault> mDisconnect;
};

} // namespace simulation
