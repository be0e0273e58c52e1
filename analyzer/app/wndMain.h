#pragma once

#include <QMainWindow>

#include <memory>
#include <vector>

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
// its record. Closing the window quits the program. Running the tests is not part of this form: their boxes and
// Begin are shown disabled.
class wndMain : public QMainWindow {
    Q_OBJECT
public:
    // The single instance, created (and opened) on first use; Release drops it.
    static wndMain& Instance();
    static bool Exists();
    static void Release();

    HelpPageView* HelpViewer() const { return mHelpViewer; }
    QComboBox* DisplayPopup() const { return mDisplayPopup; }
    const std::vector<QCheckBox*>& TestBoxes() const { return mTests; }
    QPushButton* QuitButton() const { return mQuit; }
    QPushButton* HelpButton() const { return mHelp; }

    void Event_Open();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    wndMain();
    void FillDisplayPopup();
    void DisplayPopup_Change(int row);

    HelpPageView* mHelpViewer = nullptr;
    QComboBox* mDisplayPopup = nullptr;
    std::vector<QCheckBox*> mTests;
    QPushButton* mBegin = nullptr;
    QPushButton* mQuit = nullptr;
    QPushButton* mHelp = nullptr;
    QLabel* btn_ClickToLearn = nullptr;
    std::vector<std::shared_ptr<Lutrix>> mDisplays;
};
