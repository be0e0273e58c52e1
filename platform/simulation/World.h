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
    WorldError(const QString& file, const QString& field, const QString& problem);
    const QString& File() const { return mFile; }
    const QString& Field() const { return mField; }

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

// A chromaticity that moves with a channel's drive signal: (signal, x, y) points, signals rising, linear between
// them and constant outside them. Empty: the channel keeps its primary's chromaticity at every drive.
struct ChromaticityDrift {
    struct Point {
        double signal = 0.0;
        Chromaticity xy;
    };
    std::vector<Point> points;
    Chromaticity At(double signal, const Chromaticity& primary) const;
};

// A coefficient that depends on a level 0..1: (level, value) points, levels rising, linear between them and
// constant outside them. Empty = no table.
struct LevelTable {
    std::vector<std::pair<double, double>> points;
    double At(double level) const;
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
    // The connector the panel is plugged into ("DP-1"), empty for none: displays of one identity are told apart by
    // it, and without it by their place in the list.
    QString connector;
    // Geometry and video path.
    QRect bounds{0, 0, 1920, 1080};
    int depth = 24;
    int gammaTableSize = 1024;    // entries per channel of the video LUT
    int outputBits = 10;          // resolution of the signal leaving the LUT
    bool outputBitsKnown = false; // the display reports outputBits to the system (most displays do not)
    // Light.
    Chromaticity red, green, blue;
    Chromaticity white;          // native white (all channels full, controls at their defaults)
    double whiteLuminance = 250; // cd/m2 of that white
    Chromaticity black;
    double blackLuminance = 0.3; // cd/m2 with all channels at 0
    std::array<ToneResponse, 3> tone;
    double channelInteraction = 0.02; // full white falls this fraction below the sum of the channels
    // Departures from an additive display with fixed primaries (all empty on the built-in panel):
    // each channel's chromaticity along its drive signal; the primary above is its value at full drive.
    std::array<ChromaticityDrift, 3> drift;
    // Coefficients of the light each channel of a pair loses when both are lit, over the pair's level, for the
    // pairs red-green, green-blue and blue-red.
    std::array<LevelTable, 3> pairInteraction;
    // The coefficient of the light all channels lose together, over the level; when given it replaces
    // channelInteraction (the measured form's additivity loss).
    LevelTable additivityLoss;
    // The measured form: each channel's XYZ above black at full drive, controls at their defaults. The measured
    // tables themselves become the tone responses and the chromaticity drifts.
    std::optional<std::array<Tristimulus, 3>> measuredMaxima;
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
    //   L    = (t_r t_g + t_g t_b + t_b t_r) / 3
    //   loss = channelInteraction * L                (additivityLoss(sqrt(L)) * L when that table is given)
    //   f_c  = 1 - loss - sum_{d != c} k_cd(sqrt(t_c t_d)) * t_c * t_d    (k_cd: pairInteraction, 0 without)
    //   XYZ  = (blackXYZ + sum_c f_c * t_c * Y_c * xyz(drift_c(s_c))) * backlight / 100 * uniformity(u, v)
    // with Y_c the luminance of ChannelMaxima()[c], xyz(x, y) = (x / y, 1, (1 - x - y) / y), drift_c(s) the
    // channel's chromaticity at s (its primary's without a drift table) and blackXYZ from black at blackLuminance.
    Tristimulus Emit(double red, double green, double blue, double u = 0.5, double v = 0.5) const;
    // XYZ of each channel at full drive, controls at their defaults, black excluded, with its primary's
    // chromaticity. A measured panel gives its measured values; otherwise they are solved so that full white at
    // default controls is exactly the native white at whiteLuminance: sum_c f_c(1, 1, 1) P_c = whiteXYZ - blackXYZ.
    std::array<Tristimulus, 3> ChannelMaxima() const;
    // The EDID 1.3 base block (128 bytes) made from the identity fields: manufacturer, product code, serial,
    // chromaticities, the native mode's timing, a monitor-name descriptor and a serial-text descriptor (the serial
    // number in decimal; a dummy descriptor for serial number 0), checksum.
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
    static constexpr int kMaxPanels = 16; // a world file describes at most this many panels

    std::vector<Panel> panels;
    RoomLight room;
    Instrument instrument;

    // The world of this process: loaded on first use from TAMSIN_SIMULATION. Throws WorldError when the file is
    // missing or malformed, and when simulation mode is off.
    static World& Current();
    // True when TAMSIN_SIMULATION is set (simulation mode).
    static bool Enabled();
    // Replaces the world of this process (tests); the noise generator restarts from the new world's seed.
    static void SetCurrent(World world);

    static World BuiltIn();
    // The built-in world with a quiet, fast instrument (no noise, every reading at once): the set-up of the tests
    // that measure through the simulated instrument.
    static World ForTests();
    static World FromJson(const QByteArray& json, const QString& sourceName);
    static World FromFile(const QString& path);
    // "default" gives the built-in world, anything else is a path.
    static World FromSetting(const QString& setting);

    // A reading with the instrument's noise added (thread-safe, reproducible for a seed): per component
    // independently, X' = max(0, X * (1 + N(0, relativeNoise)) + N(0, absoluteNoise)).
    Tristimulus AddNoise(const Tristimulus& exact);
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
    World(const World& other);
    World& operator=(const World& other);

private:
    mutable std::mutex mNoiseMutex;
    std::mt19937_64 mNoise;
    int64_t mReadings = 0;
    std::optional<InstrumentFault> mDisconnect;
};

} // namespace simulation
