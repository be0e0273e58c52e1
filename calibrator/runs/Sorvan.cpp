#include "calibrator/runs/Sorvan.h"

#include "calibrator/measure/RunView.h"
#include "calibrator/runs/SorvanReadouts.h"
#include "calibrator/runs/SorvanView.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCursor>
#include <QGuiApplication>

#include <vector>

namespace {
// Start, step timer on, linear LUT, white shown, white, black, sanity check, red, green, blue, readings done,
// timer off and the adjustment stage at once, then the finish step that Continue plays.
const std::vector<Enums::eCS> kPreAdjustment = {0, 17, 7, 44, 10, 19, 21, 98, 22, 23, 24, 43, 18, 42, 29, 33};

// The wait cursor for the length of a reading, put back however the reading ends.
class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

void Sorvan::InitTaskList(int64_t runMode) {
    if (runMode == 0)
        SetTaskList(kPreAdjustment);
}

int64_t Sorvan::Dispatch(int64_t& done) {
    done = 0;
    switch (mTask) {
    case kDisableButtons:
        if (View())
            View()->DisableButtons();
        Advance();
        return 0;
    case kReadingsDone:
        // Continue appears with the adjustment stage, once the step timer has stopped, so that a press of it can
        // never meet a timer step that is still to come.
        Advance();
        return 0;
    case kAdjustmentStage:
        mPatchColor = 0xFFFFFF;
        if (View())
            View()->HideProgressBar();
        if (mReadouts)
            mReadouts->ShowAdjustmentStage();
        DisplayValues();
        if (View())
            View()->SetColor(mPatchColor);
        Advance();
        return 0;
    default:
        return CoreSample::Dispatch(done);
    }
}

double Sorvan::DisplayValues() {
    const double difference = SorvanReadouts::WhiteDifference(mTargetWhite, mWhitePoint);
    if (mReadouts)
        mReadouts->ShowReadouts(difference, mWhitePoint, mRedPhosphor, mGrnPhosphor, mBluPhosphor, mTargetWhite);
    return difference;
}

int64_t Sorvan::MeasureWhite() {
    const bool longSettle = RunDisplay().GetMonitorType() == lutrix::MonitorType::Projector;
    int64_t status = 0;
    {
        WaitCursor cursor;
        double luminance = 0;
        status = ReadPatch(1, 0, mReading, luminance, longSettle);
    }
    if (status != 0)
        return status;
    mWhitePoint = mReading;
    DisplayValues();
    return 0;
}

void Sorvan::SetTargetWhite(int64_t kelvinCode, const XYZColor& white, double luminance) {
    mTargetWhite = white;
    if (mReadouts)
        mReadouts->ShowTarget(kelvinCode, mTargetWhite, luminance);
}
