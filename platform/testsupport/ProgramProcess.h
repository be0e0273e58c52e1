#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// Starts one of the programs as a second process of a test: offscreen, in simulation mode with the default world,
// without the session's display variables, in the test's own environment otherwise (its private folders), and
// ending itself after quitAfterMs (TAMSIN_QUIT_AFTER_MS). False when it did not start within 10 s.
bool StartProgram(QProcess& process, const QString& program, int quitAfterMs);

} // namespace testsupport
