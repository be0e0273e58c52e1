#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The "Your software is up to date." window of a check asked for by the user: the application icon, the two
// lines of the message, the installed and the latest version, and OK (Escape pushes it too), on the dark
// background and without close button.
class SoftwareUpdateCurrent : public QDialog {
public:
    SoftwareUpdateCurrent();

    QPushButton* PB_OK1() const { return mOK; }
    QLabel* ScreenTitle() const { return mTitle; }
    QLabel* mLatest() const { return mLatestLabel; }
    QLabel* mCurrent() const { return mCurrentLabel; }
    QLabel* StaticText2() const { return mText; }

    // Shows the window modally; tests install a hook that is run instead (an empty function removes it).
    using ShowHook = std::function<void(SoftwareUpdateCurrent& window)>;
    static ShowHook SetShowHook(ShowHook hook);
    void ShowModal();

    void PB_OK1_Action() { accept(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* mOK = nullptr;
    QLabel* mTitle = nullptr;
    QLabel* mLatestLabel = nullptr;
    QLabel* mCurrentLabel = nullptr;
    QLabel* mText = nullptr;
};
