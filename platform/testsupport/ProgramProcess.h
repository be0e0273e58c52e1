#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <map>

namespace testsupport {

// Starts one of the programs as a second process of a test: offscreen, in simulation mode with the default world,
// without the session's display variables, in the test's own environment otherwise (its private folders), and
// ending itself after quitAfterMs (TAMSIN_QUIT_AFTER_MS). False when it did not start within 10 s.
bool StartProgram(QProcess& process, const QString& program, int quitAfterMs);

// Starts this test executable again as a second process that runs only the disabled test fullName
// ("Suite.DISABLED_Name"), in the test's own environment with the variables of extra added. False when it did not
// start within 10 s.
bool StartChildTest(QProcess& process, const QString& fullName, const QProcessEnvironment& extra);

// The end signals (SIGTERM, SIGHUP, SIGINT) handled by default in the process when it starts: the signals a test
// runner ignores are not the choice of the program's starter.
void HandleEndSignalsByDefault(QProcess& process);
// Reads the process's standard output into said until a line "line" comes (true), the process ends or ms pass.
bool WaitForLine(QProcess& process, const QByteArray& line, int ms, QByteArray& said);
// Sends the signal (none for 0) and waits up to ms for the process to end; one still running then is killed. True
// when it ended by itself.
bool SignalAndWait(QProcess& process, int signal, int ms);

// A storm of end signals, as a logout's several senders send it: count signals, SIGTERM, SIGHUP and SIGINT in turn,
// spread over ms; it stops once the process has ended. The number sent.
int SendEndSignalStorm(QProcess& process, int count = 50, int ms = 100);
// The signal argument of RunChildTestUntilSignal that sends a storm (SendEndSignalStorm) in place of one signal.
constexpr int kEndSignalStorm = -1;

// What a child test run ended by a signal says to its test: "key=value" lines in the file TAMSIN_END_REPORT names.
using EndReport = std::map<QByteArray, QByteArray>;
// In the child: says "READY" on standard output, the moment for the test to send its signal.
void SayReady();
void WriteEndReport(const EndReport& report);
// In the test: runs the disabled test fullName in a child process with the variables of extra added, sends it the
// signal once it is ready (none for 0: the child ends itself) and waits for its end.
struct EndedChild {
    bool ready = false;
    bool ended = false; // by itself, within the bound
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray output, errors;
    EndReport report; // empty when the child wrote none
};
EndedChild RunChildTestUntilSignal(const QString& fullName, QProcessEnvironment extra, int signal);

} // namespace testsupport
