#include "analyzer/measurements/tone/ToneTest.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/tone/ToneHost.h"

ToneTest::ToneTest(ToneHost& host, TestScreen& screen) : mHost(host), mScreen(screen) {}

// Destroying the object wakes and joins its worker.
ToneTest::~ToneTest() = default;

// The test object may be released from inside its own message handler: it goes when the event loop next runs.
void ToneTest::Release() {
    mRunActive = false;
    if (mThread)
        mThread.release()->deleteLater();
}

void ToneTest::OnYes() {
    mOnlyOnce = false;
    mHost.ShowMainPage(7, QStringLiteral("txtGamma"));
}

void ToneTest::OnNo(const std::shared_ptr<RunToken>& run) {
    if (mRunActive)
        return;
    mHost.SetGammaPresetName({});
    mOnlyOnce = true;
    Release();
    Start(run);
}

void ToneTest::OnMeasure(const std::shared_ptr<RunToken>& run) {
    if (mRunActive)
        return;
    // The sets of an earlier analysis never join this one's.
    if (mThread && mThread->Token() != run)
        Release();
    Start(run);
}

void ToneTest::Start(const std::shared_ptr<RunToken>& run) {
    if (!run || run->Cancelled())
        return;
    if (!mThread)
        mThread =
            std::make_unique<LuminanceThread>(mHost, mScreen, run, [this](LuminanceThread::End end) { Ended(end); });
    // The worker of the previous run is past its last message and ends without the main thread.
    if (mThread->IsRunning())
        mThread->Join();
    mRunActive = mThread->Run();
}

void ToneTest::OnNewMeasurement() { mHost.ShowMainPage(7, QStringLiteral("txtGamma")); }

void ToneTest::OnNext() {
    if (!mThread || mRunActive || mThread->Stopped())
        return;
    mThread->Report(mHost.Document());
    Release();
    mHost.NextTest(kTestNumber);
}

void ToneTest::Ended(LuminanceThread::End end) {
    if (end != LuminanceThread::End::Measured) {
        Abandon(end == LuminanceThread::End::Failed ? Measurements::kNoReading() : QString());
        return;
    }
    mRunActive = false;
    if (mOnlyOnce) {
        mThread->Report(mHost.Document());
        Release();
        mHost.NextTest(kTestNumber);
    } else {
        mHost.ShowMainPage(8, QStringLiteral("cmdNewMeasurentGamma"));
    }
}

void ToneTest::Cancel() { Abandon({}); }

void ToneTest::Abandon(const QString& fault) {
    if (fault.isEmpty())
        mHost.AbandonRun();
    else
        mHost.FailRun(fault);
    mHost.RestoreCorrection();
    Release();
    if (mOnlyOnce)
        mHost.SetGammaPresetName({});
}
