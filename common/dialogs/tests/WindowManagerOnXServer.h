#pragma once

#include <QProcess>

// The window manager of the on-screen tests: openbox on the test server, a child that never outlives the test.
namespace onxserver {

// Starts the manager and waits, bounded, until it has taken the screen (it owns the selection of screen 0). The
// running test is skipped when openbox is not installed and fails when it does not take the screen; the caller
// goes on only when neither happened.
void StartWindowManager(QProcess& manager);
// Ends the manager when it runs.
void StopWindowManager(QProcess& manager);

} // namespace onxserver
