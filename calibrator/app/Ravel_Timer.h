#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace framework {
class NamedMutex;
}

// Starts the analysis program and steps aside while it runs: leaves it the hand-off file "ravel_startup" (the main
// window's position and the current display's name and sensor mode), gives up the sensor, launches the program
// beside this one, and watches its mutex "PelwinRavel": 15 s after the launch, and then every second while it is
// held. While it is held the main window is hidden; at the first probe that finds it free the main window comes
// back and the program is brought to the front. Each start is its own object, which lives until its watch ends.
class Ravel_Timer : public QObject {
    Q_OBJECT

public:
    ~Ravel_Timer() override;

    // Makes a new watcher and runs GoDisplayAnalysis on it; the caller keeps nothing.
    static void Start();

    // Starts the analysis program and arms the watch, or shows why it cannot. Every error is caught here and ends
    // the start where it occurred.
    void GoDisplayAnalysis();
    // True while another process holds "PelwinRavel". A lock folder that cannot be used counts as free, so the
    // main window never stays hidden because of it.
    bool RavelIsRunning();
    // One probe and what follows from it; the action of both timers.
    void PerformAction();

    // The analysis program's name for an application name: the name followed by "Ravel", without the first
    // "Debug" (any letter case).
    static QString AnalysisProgramName(const QString& applicationName);
    // The analysis program beside the running executable.
    static QString AnalysisProgramPath();

    // Tests start another program in its place (an empty function restores the path above).
    using ProgramPathHook = std::function<QString()>;
    static ProgramPathHook SetProgramPathHook(ProgramPathHook hook);

    static constexpr int64_t kFirstProbeMs = 15000;
    static constexpr int64_t kPollMs = 1000;

private:
    Ravel_Timer();
    void Arm(std::unique_ptr<QObject>& timer, int64_t milliseconds);
    // Drops both timers and releases the object once the event loop comes round.
    void End();

    std::unique_ptr<framework::NamedMutex> fMutexRavel;
    bool mbTimer1 = false;
    // A timer is a pending call of the program's clock; dropping its object switches it off.
    std::unique_ptr<QObject> mTimer;
    std::unique_ptr<QObject> mTimer2;
};
