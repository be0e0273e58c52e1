#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// Starts one of the programs as a second process of a test: offscreen, in simulation mode with the default world,
// without the session's display variables, in the test's own environment otherwise (its private folders), and
// ending itself after quitAfterMs (TAMSIN_QUIT_AFTER_MS). False when it did not start within 10 s.
bool StartProgram(QProcess& process, const QString& program, int quitAfterMs);

// Starts this test executable again as a second process that runs only the disabled test fullName
// ("Suite.DISABLED_Name"), in the test's own environment with the variables of extra added. False when it did not
// start within 10 s.
bool StartChildTest(QProcess& process, const QString& fullName, const QProcessEnvironment& extra);

} // namespace testsupport
