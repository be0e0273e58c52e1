#include "platform/colormgmt/ProfilingInhibition.h"

#include "platform/display/DisplayServices.h"

namespace colormgmt {

ProfilingInhibition::ProfilingInhibition(uint32_t displayId) {
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(displayId);
    if (!active || !colord::ManagesDisplays()) {
        mOutcome = {colord::Status::NotRunning, QString()};
        return;
    }
    mSession = std::make_unique<colord::Session>();
    QString device;
    mOutcome = mSession->FindDevice(*active, device);
    if (mOutcome.Ok())
        mOutcome = mSession->Inhibit(device);
    if (mOutcome.Ok()) {
        mDevice = device;
        return;
    }
    mSession.reset();
    // Without colord there is nothing to hold; anything else is worth a line in the log, the run goes on.
    if (mOutcome.status != colord::Status::NotRunning)
        qWarning("%s", qUtf8Printable(mOutcome.message));
}

ProfilingInhibition::~ProfilingInhibition() {
    if (!mSession || mDevice.isEmpty())
        return;
    const colord::Outcome released = mSession->Uninhibit(mDevice);
    if (!released.Ok())
        qWarning("%s", qUtf8Printable(released.message));
}

} // namespace colormgmt
