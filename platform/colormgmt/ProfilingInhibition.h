#pragma once

#include "platform/colormgmt/Colord.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace colormgmt {

// Holds colord's profiling inhibition of a display's device for the object's lifetime: a measuring run takes one
// so that the desktop neither reloads a profile's calibration nor applies its own tinting in the middle of the
// run. The inhibition ends when the object goes, however the run ends (and colord also ends it should the program
// die, as it closes our connection). In simulation mode, and where colord does not run, nothing is held.
class ProfilingInhibition {
public:
    explicit ProfilingInhibition(uint32_t displayId);
    ~ProfilingInhibition();
    ProfilingInhibition(const ProfilingInhibition&) = delete;
    ProfilingInhibition& operator=(const ProfilingInhibition&) = delete;

    bool Held() const { return !mDevice.isEmpty(); }
    // Ok while held; otherwise why not (NotRunning in simulation mode and without colord).
    const colord::Outcome& Outcome() const { return mOutcome; }

private:
    std::unique_ptr<colord::Session> mSession;
    QString mDevice;
    colord::Outcome mOutcome;
};

} // namespace colormgmt
