#pragma once

#include "analyzer/app/AccuracyPatchWindow.h"
#include "analyzer/tests/CalibrationAccuracyThread.h"
#include "platform/colormgmt/ProfilingInhibition.h"

#include <QObject>
#include <QPointer>
#include <QSemaphore>

#include <cstdint>
#include <memory>
#include <thread>

class Lutrix;
class Measurements;

// One run of the colour-accuracy test: its patch window on the display under test, the test body on a worker
// thread and the end of the run on the main thread. The worker never touches a window: it hands each colour to
// the main thread, which paints it, tells the sensor what is shown and releases the worker, so a reading always
// sees the colour it was asked for. The window's Cancel (or Escape) sets the program's stop flag; the run ends
// for the user at once, and the worker stops at its next check without writing anything. A run is used once.
class AccuracyRun : public QObject, private AccuracyDisplay {
    Q_OBJECT
public:
    AccuracyRun(std::shared_ptr<Measurements> sensor, std::shared_ptr<Lutrix> display);
    // Stops the worker and waits for it.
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
    void ShowPatch(const QColor& colour) override; // worker thread
    void OnShowPatch(const QColor& colour);
    void OnWorkerDone(CalibrationAccuracyThread::Outcome outcome);
    void Finish(CalibrationAccuracyThread::Outcome outcome);
    void StopWorker();

    std::shared_ptr<Measurements> mSensor;
    std::shared_ptr<Lutrix> mDisplay;
    std::shared_ptr<CalibrationAccuracyThread> mTest;
    QPointer<AccuracyPatchWindow> mWindow;
    QSemaphore mShown;
    std::thread mWorker;
    uint64_t mAwake = 0;
    std::unique_ptr<colormgmt::ProfilingInhibition> mInhibition; // held from Start until the worker is done
    int mPatchesShown = 0;
    bool mEnded = false;
};
