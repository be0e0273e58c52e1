/*
 * Turns a finished run's readings into a deferred history write that the run queues at hand-over.
 */
#include "calibrator/runs/RunHistory.h"

#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CoreSample.h"

namespace RunHistory {

std::function<void()> GrayRunRecord(const CoreSample& run, const Lutrix& display, Probex& sensor, int64_t process) {
    // The init-captures copy the colours and ramps now, so nothing the run reads later can alter
    // the queued record.
    return [&display, &sensor, process, black = run.mBlackPoint, white = run.mWhitePoint, red = run.mRedPhosphor,
            green = run.mGrnPhosphor, blue = run.mBluPhosphor, redRamp = run.mRedSamples, grnRamp = run.mGrnSamples,
            bluRamp = run.mBluSamples, grayRamp = run.mGraSamples, last = run.mSamplesToTake] {
        // A 0 goes ahead of each colour ramp; last is the gray ramp's top index.
        DisplayHistory::WriteFile(&display, &sensor, process, black, white, red, green, blue, 0, redRamp, 0, grnRamp, 0,
                                  bluRamp, last, grayRamp);
    };
}

} // namespace RunHistory
