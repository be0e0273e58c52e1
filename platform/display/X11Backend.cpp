#include "platform/display/X11Backend.h"

#include "platform/display/Edid.h"
#include "platform/display/MachineModel.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

// The X headers come last: they define macros (None, Status, Bool, Success) that clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace display {

namespace {

// What went wrong on one of our connections since the last check.
struct ConnectionState {
    int lastError = 0; // X error code of the last failed request, 0 = none
    bool lost = false; // the connection broke
};

// The X error handlers are process-wide: errors on our connections are recorded in this table, errors on other
// connections go to the handlers that were in place before ours. A backend may live until the static objects are
// destroyed at exit (the display facade holds one), and the handlers may run while it closes its connection, so the
// table is made on first use and never destroyed: it outlives every backend, whatever order the static objects of
// other files go in.
struct Connections {
    std::mutex mutex;
    std::map<Display*, ConnectionState> states;
    XErrorHandler previousHandler = nullptr;
    XIOErrorHandler previousIOHandler = nullptr;
};

Connections& TheConnections() {
    static Connections* const connections = new Connections;
    return *connections;
}

bool IsOurs(Display* display) {
    Connections& c = TheConnections();
    std::lock_guard lock(c.mutex);
    return c.states.count(display) != 0;
}

int OnXError(Display* display, XErrorEvent* event) {
    Connections& c = TheConnections();
    {
        std::lock_guard lock(c.mutex);
        const auto it = c.states.find(display);
        if (it != c.states.end()) {
            it->second.lastError = event->error_code;
            return 0;
        }
    }
    return c.previousHandler ? c.previousHandler(display, event) : 0;
}

// A broken connection of ours is only recorded (the exit handler below marks it); the default handler would end
// the program.
int OnXIOError(Display* display) {
    if (IsOurs(display))
        return 0;
    const XIOErrorHandler previous = TheConnections().previousIOHandler;
    return previous ? previous(display) : 0;
}

// Called instead of ending the program when our connection breaks.
void OnConnectionLost(Display* display, void*) {
    Connections& c = TheConnections();
    std::lock_guard lock(c.mutex);
    const auto it = c.states.find(display);
    if (it != c.states.end())
        it->second.lost = true;
}

void Register(Display* display) {
    Connections& c = TheConnections();
    static std::once_flag handlerInstalled;
    std::call_once(handlerInstalled, [&c] {
        c.previousHandler = XSetErrorHandler(OnXError);
        c.previousIOHandler = XSetIOErrorHandler(OnXIOError);
    });
    std::lock_guard lock(c.mutex);
    c.states[display] = {};
}

void Unregister(Display* display) {
    Connections& c = TheConnections();
    std::lock_guard lock(c.mutex);
    c.states.erase(display);
}

// Returns and clears the last error recorded on the connection; a broken connection counts as an error.
bool TakeError(Display* display) {
    Connections& c = TheConnections();
    std::lock_guard lock(c.mutex);
    const auto it = c.states.find(display);
    if (it == c.states.end())
        return true;
    const bool failed = it->second.lastError != 0 || it->second.lost;
    it->second.lastError = 0;
    return failed;
}

bool IsLost(Display* display) {
    Connections& c = TheConnections();
    std::lock_guard lock(c.mutex);
    const auto it = c.states.find(display);
    return it == c.states.end() || it->second.lost;
}

// Owners for the RandR replies.
struct ResourcesDeleter {
    void operator()(XRRScreenResources* p) const { XRRFreeScreenResources(p); }
};
struct OutputInfoDeleter {
    void operator()(XRROutputInfo* p) const { XRRFreeOutputInfo(p); }
};
struct CrtcInfoDeleter {
    void operator()(XRRCrtcInfo* p) const { XRRFreeCrtcInfo(p); }
};
struct GammaDeleter {
    void operator()(XRRCrtcGamma* p) const { XRRFreeGamma(p); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesDeleter>;
using OutputInfo = std::unique_ptr<XRROutputInfo, OutputInfoDeleter>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcInfoDeleter>;
using Gamma = std::unique_ptr<XRRCrtcGamma, GammaDeleter>;

// An EDID is at most a few hundred bytes; the read stops at 1 KiB.
constexpr long kEdidReadLongs = 256;

QByteArray ReadEdid(Display* display, RROutput output) {
    const Atom edidAtom = XInternAtom(display, "EDID", True);
    if (edidAtom == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QByteArray edid;
    if (XRRGetOutputProperty(display, output, edidAtom, 0, kEdidReadLongs, False, False, AnyPropertyType, &type,
                             &format, &count, &remaining, &data) == Success &&
        data && format == 8 && type == XA_INTEGER)
        edid = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data)
        XFree(data);
    return edid;
}

bool IsBuiltInOutput(const QString& outputName) {
    for (const char* prefix : {"eDP", "LVDS", "DSI"}) {
        if (outputName.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<X11Backend> X11Backend::Open(const QString& displayName) {
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
    if (!display)
        return nullptr;
    Register(display);
    XSetIOErrorExitHandler(display, OnConnectionLost, nullptr);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) || major < 1 ||
        (major == 1 && minor < 2) || IsLost(display)) {
        XCloseDisplay(display);
        Unregister(display);
        return nullptr;
    }
    return std::unique_ptr<X11Backend>(new X11Backend(display));
}

X11Backend::X11Backend(_XDisplay* display) : mDisplay(display) {}

X11Backend::~X11Backend() {
    XCloseDisplay(mDisplay);
    Unregister(mDisplay);
}

QString X11Backend::Name() const { return QStringLiteral("X11"); }

bool X11Backend::ConnectionLost() const { return IsLost(mDisplay); }

std::vector<ActiveDisplay> X11Backend::ActiveDisplays() {
    std::vector<ActiveDisplay> displays;
    if (IsLost(mDisplay))
        return displays;
    TakeError(mDisplay);
    const Window root = DefaultRootWindow(mDisplay);
    const Resources resources(XRRGetScreenResourcesCurrent(mDisplay, root));
    if (!resources || TakeError(mDisplay))
        return displays;
    const RROutput primary = XRRGetOutputPrimary(mDisplay, root);
    const int depth = DefaultDepth(mDisplay, DefaultScreen(mDisplay));

    for (int i = 0; i < resources->noutput; ++i) {
        const RROutput output = resources->outputs[i];
        const OutputInfo info(XRRGetOutputInfo(mDisplay, resources.get(), output));
        if (!info || info->connection != RR_Connected || info->crtc == 0)
            continue;
        const CrtcInfo crtc(XRRGetCrtcInfo(mDisplay, resources.get(), info->crtc));
        if (!crtc || crtc->mode == None)
            continue;

        ActiveDisplay d;
        d.id = static_cast<uint32_t>(output);
        const QString outputName = QString::fromLocal8Bit(info->name, info->nameLen);
        d.outputName = outputName;
        d.edid = ReadEdid(mDisplay, output);
        const Edid::Identity identity = Edid::Parse(d.edid);
        d.vendorNumber = identity.vendorNumber;
        d.productNumber = identity.productNumber;
        d.serialNumber = identity.serialNumber;
        d.productName = identity.productName;
        d.screenName = identity.productName.isEmpty() ? outputName : identity.productName;
        if (d.screenName.isEmpty())
            d.screenName = QStringLiteral("Display %1").arg(d.id);
        d.uuid = Edid::UuidFromBytes(d.edid.isEmpty() ? outputName.toUtf8() : d.edid);
        d.bounds = QRect(crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height));
        d.depth = depth;
        d.builtIn = IsBuiltInOutput(outputName);
        displays.push_back(std::move(d));
    }
    // An output that vanished between the calls above only leaves itself out of the list.
    TakeError(mDisplay);
    std::stable_partition(displays.begin(), displays.end(),
                          [primary](const ActiveDisplay& d) { return d.id == static_cast<uint32_t>(primary); });
    return displays;
}

unsigned long X11Backend::CrtcOf(uint32_t id) {
    if (id == 0 || IsLost(mDisplay))
        return 0;
    TakeError(mDisplay);
    const Resources resources(XRRGetScreenResourcesCurrent(mDisplay, DefaultRootWindow(mDisplay)));
    if (!resources)
        return 0;
    // Only outputs the server lists are asked about, so a stale id never causes a protocol error.
    const RROutput* begin = resources->outputs;
    const RROutput* end = begin + resources->noutput;
    if (std::find(begin, end, static_cast<RROutput>(id)) == end)
        return 0;
    const OutputInfo info(XRRGetOutputInfo(mDisplay, resources.get(), static_cast<RROutput>(id)));
    if (!info || info->connection != RR_Connected || info->crtc == 0 || TakeError(mDisplay))
        return 0;
    return info->crtc;
}

uint32_t X11Backend::GammaTableCapacity(uint32_t id) {
    const RRCrtc crtc = CrtcOf(id);
    if (crtc == 0)
        return 0;
    const int size = XRRGetCrtcGammaSize(mDisplay, crtc);
    if (TakeError(mDisplay) || size <= 0)
        return 0;
    return static_cast<uint32_t>(size);
}

int32_t X11Backend::GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                                       uint32_t& sampleCount) {
    sampleCount = 0;
    if (!red || !green || !blue)
        return kErrorIllegalArgument;
    const RRCrtc crtc = CrtcOf(id);
    if (crtc == 0)
        return IsLost(mDisplay) ? kErrorFailure : kErrorNoDisplay;
    const Gamma gamma(XRRGetCrtcGamma(mDisplay, crtc));
    if (TakeError(mDisplay) || !gamma || gamma->size <= 0)
        return kErrorFailure;
    const uint32_t filled = std::min(capacity, static_cast<uint32_t>(gamma->size));
    for (uint32_t i = 0; i < filled; ++i) {
        red[i] = gamma->red[i] / 65535.0f;
        green[i] = gamma->green[i] / 65535.0f;
        blue[i] = gamma->blue[i] / 65535.0f;
    }
    sampleCount = filled;
    return kSuccess;
}

int32_t X11Backend::SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                                       const float* blue) {
    if (!red || !green || !blue)
        return kErrorIllegalArgument;
    const RRCrtc crtc = CrtcOf(id);
    if (crtc == 0)
        return IsLost(mDisplay) ? kErrorFailure : kErrorNoDisplay;
    const int gammaSize = XRRGetCrtcGammaSize(mDisplay, crtc);
    if (TakeError(mDisplay) || gammaSize <= 0)
        return kErrorFailure;
    if (static_cast<uint32_t>(gammaSize) != size)
        return kErrorIllegalArgument;
    const Gamma gamma(XRRAllocGamma(gammaSize));
    if (!gamma)
        return kErrorFailure;
    const auto toWord = [](float v) {
        return static_cast<unsigned short>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f));
    };
    for (uint32_t i = 0; i < size; ++i) {
        gamma->red[i] = toWord(red[i]);
        gamma->green[i] = toWord(green[i]);
        gamma->blue[i] = toWord(blue[i]);
    }
    XRRSetCrtcGamma(mDisplay, crtc, gamma.get());
    XSync(mDisplay, False);
    return TakeError(mDisplay) ? kErrorFailure : kSuccess;
}

QString X11Backend::MachineModel() { return ReadMachineModel(); }

std::unique_ptr<Backend> MakeX11Backend(const QString& displayName) { return X11Backend::Open(displayName); }

} // namespace display
