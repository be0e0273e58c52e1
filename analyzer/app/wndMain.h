#pragma once

#include "analyzer/tests/CalibrationAccuracyThread.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class AccuracyRun;
class HelpPageView;
class Lutrix;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The analysis program's main window in its first form: the display to analyse, the tests of the program, the
// docked interactive help, Quit and Help, and the File menu. On opening it takes the hand-off of the calibration
// program ("ravel_startup", read and deleted): its position, the display it names (which becomes the display under
// test) and the sensor mode. Choosing another display makes it the display under test, with the sensor mode of
// its record. Closing the window quits the program. Of the tests this form runs the colour-accuracy test with the
// shipped reference patch set: Begin opens the sensor, starts the results document and hands over to the run (its
// patch window on the display under test, the main window hidden meanwhile); a finished run adds its element,
// saves the document in the results folder and shows its figures here. The other tests' boxes stay disabled.
class wndMain : public QMainWindow {
    Q_OBJECT
public:
    // The single instance, created (and opened) on first use; Release drops it.
    static wndMain& Instance();
    static bool Exists();
    static void Release();
    ~wndMain() override;

    HelpPageView* HelpViewer() const { return mHelpViewer; }
    QComboBox* DisplayPopup() const { return mDisplayPopup; }
    const std::vector<QCheckBox*>& TestBoxes() const { return mTests; }
    QPushButton* QuitButton() const { return mQuit; }
    QPushButton* HelpButton() const { return mHelp; }
    QPushButton* BeginButton() const { return mBegin; }
    QCheckBox* CalibrationAccuracyBox() const { return mTests[kCalibrationAccuracy]; }
    // The outcome of the last run: its figures and file, or empty.
    QLabel* ResultLabel() const { return mResult; }
    // The colour-accuracy run while it (or its worker) is going on.
    AccuracyRun* CurrentAccuracyRun() const { return mAccuracyRun.get(); }
    // The file the last finished run was saved to, empty when none was.
    QString LastResultsFile() const { return mLastResultsFile; }

    void Event_Open();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The position of the colour-accuracy test among the six boxes.
    static constexpr size_t kCalibrationAccuracy = 5;

    wndMain();
    void cmdBeginTests_Action();
    void StartCalibrationAccuracy();
    void CalibrationAccuracy_Ended(CalibrationAccuracyThread::Outcome outcome);
    void FillDisplayPopup();
    void DisplayPopup_Change(int row);

    HelpPageView* mHelpViewer = nullptr;
    QComboBox* mDisplayPopup = nullptr;
    std::vector<QCheckBox*> mTests;
    QPushButton* mBegin = nullptr;
    QPushButton* mQuit = nullptr;
    QPushButton* mHelp = nullptr;
    QLabel* btn_ClickToLearn = nullptr;
    QLabel* mResult = nullptr;
    std::unique_ptr<AccuracyRun> mAccuracyRun;
    QString mLastResultsFile;
    std::vector<std::shared_ptr<Lutrix>> mDisplays;
};
