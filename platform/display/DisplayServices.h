#pragma once

#include <QByteArray>
#include <QRect>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace display {

// Result codes of the table and formula operations (0 = success).
constexpr int32_t kSuccess = 0;
constexpr int32_t kErrorFailure = 1000;         // the system refused the operation
constexpr int32_t kErrorIllegalArgument = 1001; // a bad size or value
constexpr int32_t kErrorNoDisplay = 1002;       // no active display has that id

// One active display as the system reports it.
struct ActiveDisplay {
    uint32_t id = 0;            // never 0; stable during a run, distinct per display
    uint32_t vendorNumber = 0;  // the EDID manufacturer code packed in 16 bits (bytes 8-9, byte 8 high)
    uint32_t productNumber = 0; // EDID product code
    uint32_t serialNumber = 0;  // EDID serial number
    QString productName;        // EDID monitor name, empty when the display reports none
    QString screenName;         // the name the desktop shows for the screen (never empty)
    QString outputName;         // the connector's name ("DP-1", "HDMI-A-0"); empty for a virtual panel without one
    // The key of the display's stores (profile assignment, record, chosen target), the same from run to run: its
    // identity, or, for a display told apart by its connector (sharedIdentity), its connector, "@" and its identity.
    QString uuid;
    QString identity; // the identity the display reports, derived from its EDID
    // Told apart by its connector: another connected display reports the same identity (two monitors of one model
    // whose EDIDs carry no serial or the same one), or did once on this machine (SharedIdentityStore), so that the
    // one left connected keeps its own key while its twin is unplugged or switched off.
    bool sharedIdentity = false;
    QRect bounds;             // global desktop coordinates (those windows are placed in), pixels, y down
    int depth = 24;           // bits per pixel
    bool builtIn = false;     // a laptop's own panel
    QByteArray edid;          // the raw EDID, empty when unknown
    int simulationPanel = -1; // index of the simulated panel behind a virtual display, -1 for real ones
};

// What a display system offers. All table values are floats, 0.0 no output, 1.0 full output.
class Backend {
public:
    virtual ~Backend() = default;
    virtual QString Name() const = 0;
    // Active displays in the system's order; the main display first.
    virtual std::vector<ActiveDisplay> ActiveDisplays() = 0;
    virtual uint32_t GammaTableCapacity(uint32_t id) = 0; // 0 for an unknown display
    // Reads up to capacity entries per channel; sampleCount is set to the number filled.
    virtual int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                                       uint32_t& sampleCount) = 0;
    virtual int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                                       const float* blue) = 0;
    // Bits of the signal leaving the video LUT, when the display makes them known; nullopt otherwise (the size
    // of the LUT says nothing about it).
    virtual std::optional<int> OutputBits(uint32_t id);
    virtual QString MachineModel() = 0;
};

// Displays that report one identity get the connector in their key (ActiveDisplay::uuid), and so does a display
// whose identity is among seenShared (lower case: identities displays shared before); a display whose identity was
// never shared keeps the identity as its key. A display without a connector name is named by its place in the list.
void TellApartSharedIdentities(std::vector<ActiveDisplay>& displays, const QSet<QString>& seenShared = {});
// The identities (lower case) that two or more of the displays report.
QSet<QString> SharedNow(const std::vector<ActiveDisplay>& displays);

// The one access to display hardware. The backend is chosen on first use: the virtual displays of the simulated
// world when TAMSIN_SIMULATION is set; otherwise X11 (XRandR) when an X server with RandR answers; otherwise none
// (no displays). Every function is safe to call from any thread.
class DisplayServices {
public:
    // Told apart as TellApartSharedIdentities does, an identity that two of them share kept in SharedIdentityStore.
    static std::vector<ActiveDisplay> ActiveDisplays();
    static std::optional<ActiveDisplay> Find(uint32_t id);
    // Position of the display in ActiveDisplays, -1 when it is not active.
    static int IndexOf(uint32_t id);
    // The main display's id, 0 when there is no display.
    static uint32_t MainDisplay();
    // The id of the display that holds the point (global coordinates), 0 when none does.
    static uint32_t DisplayAtPoint(const QPoint& point);

    static uint32_t GammaTableCapacity(uint32_t id);
    static int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                                      uint32_t& sampleCount);
    static int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                                      const float* blue);
    // Per channel: output = min + (max - min) * input^gamma, over the display's own table size.
    static int32_t SetTransferByFormula(uint32_t id, float redMin, float redMax, float redGamma, float greenMin,
                                        float greenMax, float greenGamma, float blueMin, float blueMax,
                                        float blueGamma);
    // Bits per channel of the signal leaving the display's video LUT, as far as the display tells it; nullopt when
    // it is unknown (every X11 display, which reports only its ramp size) or no active display has that id.
    static std::optional<int> OutputBits(uint32_t display);
    // The machine's model identifier ("" when unknown).
    static QString MachineModel();

    // "X11", "Virtual" or "None".
    static QString BackendName();
    // Puts a backend in place (tests); nullptr makes the next call choose again.
    static void SetBackend(std::unique_ptr<Backend> backend);
};

// The backends, for tests and for the choice above.
std::unique_ptr<Backend> MakeVirtualBackend(); // the displays of simulation::World::Current()
std::unique_ptr<Backend> MakeX11Backend(const QString& displayName = {}); // nullptr when no X server with RandR
std::unique_ptr<Backend> MakeNoBackend();

} // namespace display
