#pragma once

#include <QObject>

#include <chrono>

// A measuring aid for the start-up bench. With TAMSIN_STARTUP_TRACE set, the first show event of the main window
// prints one line to standard output: the monotonic time of that event and how long the splash wait took, both in
// nanoseconds ("startup-trace shown-ns=<t> splash-wait-ns=<d>"), so that a bench that noted the monotonic time of
// the process start can tell the start-up time without the splash wait. Without the variable nothing is installed.
class StartupTrace : public QObject {
public:
    // Installs the trace on the application when TAMSIN_STARTUP_TRACE is set.
    static void InstallIfAsked(QObject* application);

    // The splash wait of this start, noted by the splash screen.
    static void NoteSplashWait(std::chrono::nanoseconds wait);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
