#pragma once

#include "analyzer/measurements/osd/OSDThread.h"

#include <memory>

class OSDHost;
class RunToken;
class TestScreen;

// The white point at on-screen-menu settings as the main window's pages 11 and 12 drive it: the handlers of their
// buttons and the test object of the last start. Main thread only.
class OSDTest {
public:
    static constexpr int kTestNumber = 5;

    OSDTest(OSDHost& host, TestScreen& screen);
    ~OSDTest();
    OSDTest(const OSDTest&) = delete;
    OSDTest& operator=(const OSDTest&) = delete;

    // Page 11, Yes: the display has presets; page 12 collects their names, starting from an empty list.
    void OnYes();
    // Page 11, No: one setting under the default name, measured without the naming prompt.
    void OnNo(const std::shared_ptr<RunToken>& run);
    // Page 12, Add: the typed name becomes the list's last row and the field is emptied. An empty field is refused;
    // the words the window then shows come back (empty when the name was added).
    QString OnAdd();
    // Page 12, Next: measures every listed setting (none: an empty element). With no setting, listed or typed,
    // nothing runs and Add's refusal comes back for the window to show (empty otherwise).
    QString OnNext(const std::shared_ptr<RunToken>& run);
    // The progress window's Cancel (also what a failed reading or a closed prompt leads to): the analysis is
    // abandoned; after No the list is emptied.
    void Cancel();
    // Cancel's ending, or with a fault the run's end by it (TestHost::FailRun).
    void Abandon(const QString& fault);

    // The object of the last start; it stays after a normal end until the next start, none after a cancel.
    OSDThread* Thread() const { return mThread.get(); }
    bool MeasureOSDonce() const { return mOnce; }
    // A run of this test is under way (from its start to its last message).
    bool Running() const { return mRunActive; }

private:
    void Start(const std::shared_ptr<RunToken>& run);
    void Ended(OSDThread::End end);
    void Release();

    OSDHost& mHost;
    TestScreen& mScreen;
    std::unique_ptr<OSDThread> mThread;
    bool mOnce = false;
    bool mRunActive = false;
};
