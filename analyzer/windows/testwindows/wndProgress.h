#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class RunToken;

// The progress window of a measuring test (464 x 180, floating above the patch window): the icon, "Measurements in
// progress..." and Cancel. Cancel is shown exactly while a cancel handler is set, that is while it abandons
// something. It cancels the run's token first (every waiting worker of the run wakes and ends), shows "Closing",
// runs the handler (unless the token was already cancelled) and closes the patch, target and progress windows.
// Escape here does what Cancel does (in the patch window, and its close by the window system, TestWindows::CancelRun);
// Return and Enter press nothing. The window is the patch window's transient, so that a window manager keeps it above
// the full-screen patch window, active or not.
class wndProgress : public QWidget, public TestWindows::SingleInstance<wndProgress> {
    Q_OBJECT
public:
    static constexpr int kWidth = 464, kHeight = 180;
    wndProgress();

    // What Cancel does for the running test (the run's abandonment and the test's own clean-up); empty: no Cancel.
    static void SetCancelHandler(std::function<void()> handler);
    // The same, with the token of the run that Cancel ends before the handler runs.
    static void SetCancelHandler(std::function<void()> handler, std::shared_ptr<RunToken> token);
    void Cancel();
    // Cancel is offered: a handler is set and no Cancel is under way.
    bool Cancellable() const { return mOnCancel && !mCancelling; }
    // Makes the window the patch window's transient (shown again when it was up under another parent).
    void KeepAbove(QWidget& patch);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* mText = nullptr;
    QPushButton* mCancel = nullptr;
    std::function<void()> mOnCancel;
    std::shared_ptr<RunToken> mToken;
    bool mCancelling = false;
};
