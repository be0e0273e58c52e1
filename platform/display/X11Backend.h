#pragma once

#include "platform/display/DisplayServices.h"

#include <QString>

#include <memory>

// Xlib types, kept out of the header so that its macros (None, Status, Bool, ...) stay out of our code.
struct _XDisplay;

namespace display {

// Displays of an X server through its RandR extension: one display per connected output that drives a CRTC, the
// id being the output's XID; video LUTs are the CRTC gamma ramps. The backend owns its own connection. An X error
// on it never ends the program: the error is recorded and the call fails with kErrorFailure; when the connection
// breaks, the backend reports no displays from then on.
class X11Backend : public Backend {
public:
    // nullptr when the server cannot be reached or offers no RandR 1.2 or later. An empty name uses $DISPLAY.
    static std::unique_ptr<X11Backend> Open(const QString& displayName);
    ~X11Backend() override;

    X11Backend(const X11Backend&) = delete;
    X11Backend& operator=(const X11Backend&) = delete;

    QString Name() const override;
    std::vector<ActiveDisplay> ActiveDisplays() override;
    uint32_t GammaTableCapacity(uint32_t id) override;
    int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                               uint32_t& sampleCount) override;
    int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                               const float* blue) override;
    QString MachineModel() override;

    // True once the connection to the server broke.
    bool ConnectionLost() const;

private:
    explicit X11Backend(_XDisplay* display);
    // The CRTC driving the connected output `id`, 0 when the output is not active.
    unsigned long CrtcOf(uint32_t id);

    _XDisplay* mDisplay;
};

} // namespace display
