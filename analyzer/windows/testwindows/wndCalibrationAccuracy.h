#pragma once

#include "analyzer/measurements/accuracy/CalibrationAccuracyThread.h"
#include "analyzer/windows/testwindows/TestWindows.h"

#include <QDir>

#include <memory>

class QComboBox;
class QPushButton;
class RunToken;
class TestHost;

// The colour-accuracy reference-file window (464 x 180): lists the reference patch files (".txt", any case; never a
// folder) of the patch folder in the folder's own order; OK (Return) reads the chosen one, has the user place the
// sensor on the target (the place-the-sensor prompt) and runs the colour-accuracy test on the display under test
// with its correction on (the state the test rates), its patches in the patch window and the progress window's
// Cancel abandoning the run. A finished test appends its element to the
// run's document and hands on to the next test (6); a failed one says why and abandons the run; a cancelled one
// writes nothing. Cancel, or a patch folder that is missing, takes the black target window away and, when earlier
// tests of the run have results, asks whether they are kept for the report or dropped.
class wndCalibrationAccuracy : public TestWindows::Prompt,
                               public TestWindows::SingleInstance<wndCalibrationAccuracy>,
                               private AccuracyDisplay {
    Q_OBJECT
public:
    static constexpr int kTestNumber = 6;
    static constexpr int kWidth = 464, kHeight = 180;

    wndCalibrationAccuracy();
    ~wndCalibrationAccuracy() override;

    // Shows the window for the run: its host, its token and the folder of the reference patch files.
    static void ShowFor(TestHost& host, std::shared_ptr<RunToken> token, const QDir& patchFolder);

    // OK: starts the test with the selected file; false (the reason told to the user) when there is none or it
    // cannot be used.
    bool cmdStart_Action();
    void cmdCancel_Action();

    // The test of the last start (its figures for the main window), none before. It lives as long as the window:
    // closing the window wakes and joins its worker.
    CalibrationAccuracyThread* Test() const { return mTest.get(); }
    QComboBox* PatchFiles() const { return mFiles; }

    // The window frame's close is Cancel.
    void reject() override { cmdCancel_Action(); }

private:
    void ShowPatch(const QColor& colour) override; // main thread
    void Ended(CalibrationAccuracyThread::Outcome outcome);
    // The run goes on without this test. Earlier results are kept for the report or dropped, as the user says;
    // false when the user chose to stay in the window (only offered when staying is of use).
    bool EndWithoutTest(bool mayStay);

    TestHost* mHost = nullptr;
    std::shared_ptr<RunToken> mToken;
    QDir mFolder;
    QComboBox* mFiles = nullptr;
    std::unique_ptr<CalibrationAccuracyThread> mTest;
};
