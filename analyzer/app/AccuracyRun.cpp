#include "analyzer/app/AccuracyRun.h"

#include "analyzer/app/AccuracyPatchWindow.h"
#include "analyzer/app/App.h"
#include "analyzer/tests/Measurements.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

namespace {

// Device colours measured before the patches (white, grey, three primaries).
constexpr int kDeviceColours = 5;
// How often a waiting worker looks at the stop flag, in milliseconds.
constexpr int kStopPollMs = 20;

void RestoreDisplay(const std::shared_ptr<Lutrix>& display) {
    display->GammaOn();
    LoadLUTFromProfile(display);
}

} // namespace

AccuracyRun::AccuracyRun(std::shared_ptr<Measurements> sensor, std::shared_ptr<Lutrix> display)
    : mSensor(std::move(sensor)), mDisplay(std::move(display)),
      mTest(std::make_shared<CalibrationAccuracyThread>(*mSensor, static_cast<AccuracyDisplay&>(*this))) {}

AccuracyRun::~AccuracyRun() {
    StopWorker();
    if (mAwake)
        GoBackToSleep(mAwake);
    delete mWindow.data();
}

void AccuracyRun::StopWorker() {
    if (!mWorker.joinable())
        return;
    App::stopThread = true;
    mWorker.join();
}

void AccuracyRun::Start() {
    App::stopThread = false;
    RestoreDisplay(mDisplay);
    mWindow = new AccuracyPatchWindow(mDisplay->GetMonitorHandle());
    connect(mWindow, &AccuracyPatchWindow::cancelled, this, &AccuracyRun::Cancel);
    mWindow->SetProgress(0, kDeviceColours + int(mTest->originColorsLab.size()));
    mWindow->show();
    mWindow->activateWindow();
    mAwake = StayAwake();
    mInhibition = std::make_unique<colormgmt::ProfilingInhibition>(mDisplay->GetMonitorHandle());
    mWorker = std::thread([this] {
        const CalibrationAccuracyThread::Outcome outcome = mTest->Run(App::stopThread);
        QMetaObject::invokeMethod(
            this, [this, outcome] { OnWorkerDone(outcome); }, Qt::QueuedConnection);
    });
}

void AccuracyRun::ShowPatch(const QColor& colour) {
    QMetaObject::invokeMethod(
        this, [this, colour] { OnShowPatch(colour); }, Qt::QueuedConnection);
    // A cancelled run is not released again: the worker goes on to its stop check.
    while (!mShown.tryAcquire(1, kStopPollMs))
        if (App::stopThread.load())
            return;
}

void AccuracyRun::OnShowPatch(const QColor& colour) {
    if (mEnded || !mWindow)
        return;
    mWindow->SetPatchColor(colour);
    mWindow->SetProgress(++mPatchesShown, kDeviceColours + int(mTest->originColorsLab.size()));
    // The sensor sits at the centre of the patch window, which covers the display under test. The simulated
    // instrument cannot look at windows from the worker's readings, so it is told where it is held.
    simulation::SensorPlacement::Remember({mDisplay->GetMonitorHandle(), 0.5, 0.5});
    mSensor->SetPatch(colour);
    mShown.release();
}

void AccuracyRun::Cancel() {
    App::stopThread = true;
    Finish(CalibrationAccuracyThread::Outcome::Cancelled);
}

void AccuracyRun::Finish(CalibrationAccuracyThread::Outcome outcome) {
    if (mEnded)
        return;
    mEnded = true;
    if (mWindow) {
        mWindow->hide();
        mWindow->deleteLater();
    }
    RestoreDisplay(mDisplay);
    emit ended(outcome);
}

void AccuracyRun::OnWorkerDone(CalibrationAccuracyThread::Outcome outcome) {
    mWorker.join();
    if (mAwake) {
        GoBackToSleep(mAwake);
        mAwake = 0;
    }
    mInhibition.reset();
    Finish(outcome);
    emit released();
}
