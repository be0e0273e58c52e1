#include "platform/testsupport/ProgramProcess.h"

#include <QFileInfo>
#include <QProcessEnvironment>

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
    process.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + fullName});
    return process.waitForStarted(10000);
}

} // namespace testsupport
