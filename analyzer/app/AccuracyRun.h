#pragma once

#include "analyzer/app/AccuracyPatchWindow.h"
#include "analyzer/tests/CalibrationAccuracyThread.h"
#include "platform/colormgmt/ProfilingInhibition.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

class Lutrix;
class Measurements;

// One run of the colour-accuracy test: its patch window on the display under test, the test's task and the end of
// the run on the main thread. The worker never touches a window: each patch is a message whose main-thread
// handler paints it and tells the sensor what is shown before the worker reads, so a reading always sees the
// colour it was asked for. The window's Cancel (or Escape) cancels the run's token; the run ends for the user at
// once, and the worker wakes, stops and writes nothing. A run is used once.
class AccuracyRun : public QObject, private AccuracyDisplay {
    Q_OBJECT
public:
    AccuracyRun(std::shared_ptr<Measurements> sensor, std::shared_ptr<Lutrix> display);
    // Cancels the run and waits for its worker.
    ~AccuracyRun() override;

    CalibrationAccuracyThread& Test() { return *mTest; }
    std::shared_ptr<CalibrationAccuracyThread> SharedTest() const { return mTest; }
    // Turns the display's correction on with its LUT from its profile (the state the test rates), shows the patch
    // window and starts the worker.
    void Start();
    void Cancel();
    AccuracyPatchWindow* PatchWindow() const { return mWindow; }

signals:
    // The run is over for the user: its window is closed and the display restored.
    void ended(CalibrationAccuracyThread::Outcome outcome);
    // The worker has ended too; the run may be destroyed.
    void released();

private:
    void ShowPatch(const QColor& colour) override; // main thread
    void OnWorkerDone();
    void Finish(CalibrationAccuracyThread::Outcome outcome);

    std::shared_ptr<Measurements> mSensor;
    std::shared_ptr<Lutrix> mDisplay;
    std::shared_ptr<RunToken> mToken;
    std::shared_ptr<CalibrationAccuracyThread> mTest;
    QPointer<AccuracyPatchWindow> mWindow;
    uint64_t mAwake = 0;
    std::unique_ptr<colormgmt::ProfilingInhibition> mInhibition; // held from Start until the worker is done
    int mPatchesShown = 0;
    bool mEnded = false;
};
