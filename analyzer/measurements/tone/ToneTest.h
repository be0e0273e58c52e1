#pragma once

#include "analyzer/measurements/tone/LuminanceThread.h"

#include <memory>

class RunToken;
class TestScreen;
class ToneHost;

// The tone-response test as the main window's pages 6 to 8 drive it: the handlers of their buttons, and the one
// test object that gathers a set per gamma preset until Next writes them all. Main thread only.
class ToneTest {
public:
    static constexpr int kTestNumber = 3;

    ToneTest(ToneHost& host, TestScreen& screen);
    ~ToneTest();
    ToneTest(const ToneTest&) = delete;
    ToneTest& operator=(const ToneTest&) = delete;

    // Page 6, Yes: the display has gamma presets; page 7 asks for the first one's name.
    void OnYes();
    // Page 6, No: one run under an empty name, ending the test by itself.
    void OnNo(const std::shared_ptr<RunToken>& run);
    // Page 7, Measure: one run for the preset named in the field, on the test object of this test (made by the
    // first Measure). Ignored while a run of this test is under way.
    void OnMeasure(const std::shared_ptr<RunToken>& run);
    // Page 8, New Measurement: back to page 7, the field keeping the last name.
    void OnNewMeasurement();
    // Page 8, Next: the element with every set goes into the results document, then the sequence goes on.
    void OnNext();
    // The progress window's Cancel (also what a failed reading or a closed placement prompt leads to): the
    // analysis is abandoned and the test's sets are dropped.
    void Cancel();
    // Cancel's ending, or with a fault the run's end by it (TestHost::FailRun).
    void Abandon(const QString& fault);

    // The test object holding this test's sets; none before the first run and after the test ended.
    LuminanceThread* Thread() const { return mThread.get(); }
    bool MeasureLuminanceOnlyOnce() const { return mOnlyOnce; }
    // A run of this test is under way (from its start to its last message).
    bool Running() const { return mRunActive; }

private:
    void Start(const std::shared_ptr<RunToken>& run);
    void Ended(LuminanceThread::End end);
    void Release();

    ToneHost& mHost;
    TestScreen& mScreen;
    std::unique_ptr<LuminanceThread> mThread;
    bool mOnlyOnce = false;
    bool mRunActive = false;
};
