#include "platform/colormgmt/X11ProfileProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <mutex>

namespace colormgmt::x11 {
namespace {

// Xlib's error handler is process-wide: it is swapped in only while one of our requests runs.
std::mutex gXMutex;
bool gXErrorSeen = false;

int RecordXError(Display*, XErrorEvent*) {
    gXErrorSeen = true;
    return 0;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// One short-lived connection to the default X display with our error handler in place.
class XSession {
public:
    XSession() : mLock(gXMutex) {
        mPrevious = XSetErrorHandler(RecordXError);
        gXErrorSeen = false;
        mDisplay.reset(XOpenDisplay(nullptr));
    }
    ~XSession() {
        if (mDisplay) {
            XSync(mDisplay.get(), False);
            mDisplay.reset();
        }
        XSetErrorHandler(mPrevious);
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* Get() const { return mDisplay.get(); }
    // Waits for the server to handle every request sent so far; true when none of them failed.
    bool SyncOk() {
        XSync(mDisplay.get(), False);
        return !gXErrorSeen;
    }
    Atom ProfileAtom(int displayIndex, bool create) {
        const QByteArray name = ProfilePropertyName(displayIndex).toLatin1();
        return XInternAtom(mDisplay.get(), name.constData(), create ? False : True);
    }

private:
    std::lock_guard<std::mutex> mLock;
    XErrorHandler mPrevious = nullptr;
    std::unique_ptr<Display, DisplayCloser> mDisplay;
};

} // namespace

QString ProfilePropertyName(int displayIndex) {
    if (displayIndex <= 0)
        return QStringLiteral("_ICC_PROFILE");
    return QStringLiteral("_ICC_PROFILE_%1").arg(displayIndex);
}

std::optional<QByteArray> ReadProfileProperty(int displayIndex, size_t maxBytes) {
    XSession session;
    if (!session.Get())
        return std::nullopt;
    const Atom atom = session.ProfileAtom(displayIndex, false);
    if (atom == None)
        return std::nullopt;

    Atom actualType = None;
    int actualFormat = 0;
    unsigned long itemCount = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units; one more than the cap tells an oversized property apart.
    const long lengthUnits = static_cast<long>(maxBytes / 4 + 1);
    const int status = XGetWindowProperty(session.Get(), DefaultRootWindow(session.Get()), atom, 0, lengthUnits, False,
                                          XA_CARDINAL, &actualType, &actualFormat, &itemCount, &bytesAfter, &data);
    std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    if (status != Success || !session.SyncOk() || actualType != XA_CARDINAL || actualFormat != 8 || !data)
        return std::nullopt;
    if (bytesAfter != 0 || itemCount > maxBytes)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(itemCount));
}

bool WriteProfileProperty(int displayIndex, const QByteArray& bytes) {
    XSession session;
    if (!session.Get())
        return false;
    const Atom atom = session.ProfileAtom(displayIndex, true);
    if (atom == None)
        return false;
    XChangeProperty(session.Get(), DefaultRootWindow(session.Get()), atom, XA_CARDINAL, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<int>(bytes.size()));
    return session.SyncOk();
}

bool DeleteProfileProperty(int displayIndex) {
    XSession session;
    if (!session.Get())
        return false;
    const Atom atom = session.ProfileAtom(displayIndex, false);
    if (atom == None)
        return session.SyncOk(); // never interned, so no window carries it
    XDeleteProperty(session.Get(), DefaultRootWindow(session.Get()), atom);
    return session.SyncOk();
}

} // namespace colormgmt::x11
