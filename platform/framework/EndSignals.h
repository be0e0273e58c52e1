#pragma once

#include "platform/framework/MessageBox.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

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
// time; the destructor puts the signals' earlier handling back, or, for the object of a program's main
// (EndsWithTheProcess), leaves them ignored.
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
    // What the program's Quit would ask the user about, kept where its next start offers it back: run at the first
    // signal, before any window is closed (the windows then close without their questions). What it returns goes
    // to standard error, a line each (the files kept, or why not).
    void SetKeep(std::function<QStringList()> keep) { mKeep = std::move(keep); }
    // The process ends once the object is gone: its destructor leaves the end signals ignored, so that a late signal
    // of a storm (a logout sends several) is taken as the quit under way and cannot end the process with the
    // signal's default action after the program's own quit.
    void EndsWithTheProcess() { mEndsWithTheProcess = true; }
    // Under a session manager, its request to save before the session ends (a logout) is answered as Quit: where the
    // manager lets the program ask, ask() asks Quit's question, and the user's Go Back (false) cancels the end of
    // the session; where it does not, what Quit would ask about is kept, as at a signal.
    void AnswerSessionSaveRequests(std::function<bool()> ask);
    // One such request, mayAsk as the session manager allows: true when the session may end.
    bool AnswerSessionSaveRequest(bool mayAsk);

    // How long the quit waits for the loops that a signal found running to return.
    static constexpr int kLoopBoundMs = 10000;

private:
    void ReadPipe();
    void Tick();
    void Dismiss(QWidget* window);

    QString mProgram;
    std::function<void()> mQuit;
    std::function<QStringList()> mKeep;
    std::function<bool()> mAsk;
    void Keep();
    QSocketNotifier* mNotifier = nullptr;
    QTimer* mTimer = nullptr;
    QElapsedTimer mSince;
    MessageBoxHook mPreviousHook;
    QList<QPointer<QWidget>> mClosed; // the windows closed so far
    int mDismissTries = 0;
    int mReceived = 0;
    bool mInMainLoop = false;
    bool mQuitRun = false;
    bool mEndsWithTheProcess = false;
};

// The name of an ending signal ("SIGTERM"), for the texts.
QString EndSignalName(int signal);

} // namespace framework
