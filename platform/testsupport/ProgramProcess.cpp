/*
 * Runs programs and single tests as child processes, ends them by signal and collects what they
 * leave. RunChildTestUntilSignal joins the steps: it resets the signal handling, starts the child,
 * waits for its READY line, signals it and reads its report once it has ended. SayReady and
 * WriteEndReport are the child's half, so the two sides meet through standard output and the
 * report file.
 */
#include "platform/testsupport/ProgramProcess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace testsupport {

bool StartProgram(QProcess& process, const QString& program, int quitAfterMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAMSIN_SIMULATION"), QStringLiteral("default"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("TAMSIN_QUIT_AFTER_MS"), QString::number(quitAfterMs));
    process.setProcessEnvironment(env);
    process.start(program, {});
    return process.waitForStarted(10000);
}

bool StartChildTest(QProcess& process, const QString& fullName, const QProcessEnvironment& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    // The filter alone would not run a disabled test, so the first flag is needed too.
    process.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + fullName});
    return process.waitForStarted(10000);
}

void HandleEndSignalsByDefault(QProcess& process) {
    // Runs in the child between fork and exec, so it must be set before the start. An ignored
    // signal stays ignored across exec.
    process.setChildProcessModifier([] {
        for (const int s : {SIGTERM, SIGHUP, SIGINT})
            ::signal(s, SIG_DFL);
    });
}

bool WaitForLine(QProcess& process, const QByteArray& line, int ms, QByteArray& said) {
    // With the newline, a line that has only partly arrived does not match. Text already in said
    // counts too.
    const QByteArray wanted = line + '\n';
    const QDeadlineTimer deadline(ms);
    while (!said.contains(wanted) && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(1000);
        said += process.readAllStandardOutput();
    }
    // Takes what arrived together with the process's end.
    said += process.readAllStandardOutput();
    return said.contains(wanted);
}

bool SignalAndWait(QProcess& process, int signal, int ms) {
    // An earlier end counts as its own; a program that never started does not.
    if (process.state() == QProcess::NotRunning)
        return process.error() != QProcess::FailedToStart;
    if (signal != 0 && ::kill(pid_t(process.processId()), signal) != 0)
        return false;
    if (process.waitForFinished(ms))
        return true;
    process.kill();
    process.waitForFinished(10000);
    return false;
}

int SendEndSignalStorm(QProcess& process, int count, int ms) {
    const int ends[] = {SIGTERM, SIGHUP, SIGINT};
    const pid_t pid = pid_t(process.processId());
    QElapsedTimer since;
    since.start();
    int sent = 0;
    // The pid is 0 when nothing runs, and kill would then signal the test's own process group.
    for (; sent < count && pid > 0; ++sent) {
        if (::kill(pid, ends[sent % 3]) != 0 || process.waitForFinished(0))
            break;
        // The next signal at its share of the storm's time.
        const qint64 due = qint64(sent + 1) * ms / count;
        // Due times count from the start, so a late signal shortens the next wait: with 50 signals
        // in 100 ms, the first pause ends at 2 ms and the tenth at 20 ms.
        if (const qint64 wait = due - since.elapsed(); wait > 0)
            ::usleep(useconds_t(wait * 1000));
    }
    return sent;
}

void SayReady() {
    std::printf("READY\n");
    // Output to a pipe is buffered; unflushed, the line would not reach the waiting test.
    std::fflush(stdout);
}

void WriteEndReport(const EndReport& report) {
    QFile file(qEnvironmentVariable("TAMSIN_END_REPORT"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Hex keeps line breaks and "=" in a value from splitting its line: "a=" is written as 613d.
    for (const auto& [key, value] : report)
        file.write(key + '=' + value.toHex() + '\n');
}

EndedChild RunChildTestUntilSignal(const QString& fullName, QProcessEnvironment extra, int signal) {
    EndedChild child;
    QTemporaryDir folder;
    if (!folder.isValid())
        return child;
    const QString reportPath = folder.filePath(QStringLiteral("report"));
    extra.insert(QStringLiteral("TAMSIN_END_REPORT"), reportPath);
    QProcess process;
    HandleEndSignalsByDefault(process);
    if (!StartChildTest(process, fullName, extra))
        return child;
    child.ready = WaitForLine(process, "READY", 180000, child.output);
    if (child.ready && signal == kEndSignalStorm) {
        SendEndSignalStorm(process);
        // The storm has been sent, so SignalAndWait below only waits.
        signal = 0;
    }
    // A child that never got ready is killed, and the last condition keeps that from counting as
    // its own end.
    child.ended = SignalAndWait(process, child.ready ? signal : SIGKILL, 120000) && child.ready;
    child.output += process.readAllStandardOutput();
    child.errors = process.readAllStandardError();
    child.status = process.exitStatus();
    child.code = process.exitCode();
    QFile file(reportPath);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (const qsizetype at = line.indexOf('='); at > 0)
                child.report[line.left(at)] = QByteArray::fromHex(line.mid(at + 1));
    return child;
}

} // namespace testsupport
