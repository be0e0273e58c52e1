#pragma once

#include "analyzer/tests/CalibrationAccuracyThread.h"
#include "analyzer/windows/testwindows/TestWindows.h"

#include <QDir>
#include <QWidget>

#include <memory>

class QListWidget;
class QPushButton;
class RunToken;
class TestHost;

// The colour-accuracy start window: lists the reference patch files (".txt") of the patch folder; Start reads the
// chosen one and runs the colour-accuracy test on the display under test with its correction on (the state the
// test rates), its patches in the patch window and the progress window's Cancel abandoning the run. A finished
// test appends its element to the run's document and hands on to the next test (6); a failed one says why and
// abandons the run; a cancelled one writes nothing.
class wndCalibrationAccuracy : public QWidget,
                               public TestWindows::SingleInstance<wndCalibrationAccuracy>,
                               private AccuracyDisplay {
    Q_OBJECT
public:
    static constexpr int kTestNumber = 6;

    wndCalibrationAccuracy();
    ~wndCalibrationAccuracy() override;

    // Shows the window for the run: its host, its token and the folder of the reference patch files.
    static void ShowFor(TestHost& host, std::shared_ptr<RunToken> token, const QDir& patchFolder);

    // Starts the test with the selected file; false (the reason told to the user) when the file cannot be used.
    bool cmdStart_Action();
    void cmdCancel_Action();

    // The test of the last start (its figures for the main window), none before. It lives as long as the window:
    // closing the window wakes and joins its worker.
    CalibrationAccuracyThread* Test() const { return mTest.get(); }
    QListWidget* PatchFiles() const { return mFiles; }

private:
    void ShowPatch(const QColor& colour) override; // main thread
    void Ended(CalibrationAccuracyThread::Outcome outcome);

    TestHost* mHost = nullptr;
    std::shared_ptr<RunToken> mToken;
    QDir mFolder;
    QListWidget* mFiles = nullptr;
    std::unique_ptr<CalibrationAccuracyThread> mTest;
};
