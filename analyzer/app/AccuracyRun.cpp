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

void RestoreDisplay(const std::shared_ptr<Lutrix>& display) {
    display->GammaOn();
    LoadLUTFromProfile(display);
}

} // namespace

AccuracyRun::AccuracyRun(std::shared_ptr<Measurements> sensor, std::shared_ptr<Lutrix> display)
    : mSensor(std::move(sensor)), mDisplay(std::move(display)), mToken(std::make_shared<RunToken>()),
      mTest(std::make_shared<CalibrationAccuracyThread>(*mSensor, static_cast<AccuracyDisplay&>(*this), mToken)) {
    connect(mTest.get(), &CalibrationAccuracyThread::ended, this, &AccuracyRun::Finish);
    connect(mTest.get(), &Task::finished, this, &AccuracyRun::OnWorkerDone);
    connect(mTest.get(), &Task::killed, this, &AccuracyRun::OnWorkerDone);
}

AccuracyRun::~AccuracyRun() {
    mToken->Cancel();
    mTest->Join();
    if (mAwake)
        GoBackToSleep(mAwake);
    delete mWindow.data();
}

void AccuracyRun::Start() {
    RestoreDisplay(mDisplay);
    mWindow = new AccuracyPatchWindow(mDisplay->GetMonitorHandle());
    connect(mWindow, &AccuracyPatchWindow::cancelled, this, &AccuracyRun::Cancel);
    mWindow->SetProgress(0, kDeviceColours + int(mTest->originColorsLab.size()));
    mWindow->show();
    mWindow->activateWindow();
    mAwake = StayAwake();
    mInhibition = std::make_unique<colormgmt::ProfilingInhibition>(mDisplay->GetMonitorHandle());
    mTest->Run();
}

void AccuracyRun::ShowPatch(const QColor& colour) {
    if (mEnded || !mWindow)
        return;
    mWindow->SetPatchColor(colour);
    mWindow->SetProgress(++mPatchesShown, kDeviceColours + int(mTest->originColorsLab.size()));
    // The sensor sits at the centre of the patch window, which covers the display under test. The simulated
    // instrument cannot look at windows from the worker's readings, so it is told where it is held.
    simulation::SensorPlacement::Remember({mDisplay->GetMonitorHandle(), 0.5, 0.5});
    mSensor->SetPatch(colour);
}

void AccuracyRun::Cancel() {
    mToken->Cancel();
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

void AccuracyRun::OnWorkerDone() {
    mTest->Join();
    if (mAwake) {
        GoBackToSleep(mAwake);
        mAwake = 0;
    }
    mInhibition.reset();
    // A worker ended by the run's cancellation before Cancel was seen here still ends the run.
    Finish(mToken->Cancelled() ? CalibrationAccuracyThread::Outcome::Cancelled : mTest->LastOutcome());
    emit released();
}
