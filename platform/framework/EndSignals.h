#pragma once

#include "platform/framework/MessageBox.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace framework {

// Ends a program as its Quit does when the session ends it: SIGTERM (a logout, a shutdown, a service stop), SIGHUP
// (the terminal or the session gone) and SIGINT (Ctrl+C). The handler only writes the signal's number into a pipe;
// the event loop reads it and ends the program from there:
// - from then on no box waits: the plain message boxes go to standard error, and every modal window that comes up is
//   closed as the window system closes it (a measuring window's close is its Cancel), its texts written to standard
//   error first; one that its close leaves open, or that comes back after the question its close asked, is ended
//   without its own say a second later;
// - once no modal window is up and the event loop is back at the main loop's level (or kLoopBoundMs on, whatever
//   still runs), the program's own quit runs, once; before the program has entered its main loop the signal is only
//   noted (Received) for its start-up to end the run through the same quit.
// A signal that the program's starter set to be ignored (nohup) stays ignored. Further signals while the program
// ends are ignored too, so that a logout's SIGHUP after its SIGTERM does not cut the clean-up short. One object at a
// time; the destructor puts the signals' earlier handling back.
class EndSignals : public QObject {
public:
    // program names the program in what goes to standard error; quit is its non-interactive quit.
    EndSignals(QString program, std::function<void()> quit);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // The signal that ends the program, 0 while none came.
    int Received() const { return mReceived; }
    // From now on a signal runs the program's quit.
    void EnterMainLoop() { mInMainLoop = true; }

    // How long the quit waits for the loops that a signal found running to return.
    static constexpr int kLoopBoundMs = 10000;

private:
    void ReadPipe();
    void Tick();
    void Dismiss(QWidget* window);

    QString mProgram;
    std::function<void()> mQuit;
    QSocketNotifier* mNotifier = nullptr;
    QTimer* mTimer = nullptr;
    QElapsedTimer mSince;
    MessageBoxHook mPreviousHook;
    QList<QPointer<QWidget>> mClosed; // the windows closed so far
    int mDismissTries = 0;
    int mReceived = 0;
    bool mInMainLoop = false;
    bool mQuitRun = false;
};

// The name of an ending signal ("SIGTERM"), for the texts.
QString EndSignalName(int signal);

} // namespace framework
