#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QWidget>

#include <functional>

class QLabel;

// The progress window of a measuring test: "Measurements in progress..." and a Cancel button (Escape and the
// window frame press it too). Cancel shows "Closing", runs the cancel handler the running test gave and closes
// the patch, target and progress windows.
class wndProgress : public QWidget, public TestWindows::SingleInstance<wndProgress> {
    Q_OBJECT
public:
    wndProgress();

    // What Cancel does for the running test (the run's abandonment and the test's own clean-up).
    static void SetCancelHandler(std::function<void()> handler);
    void Cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* mText = nullptr;
    std::function<void()> mOnCancel;
    bool mCancelling = false;
};
