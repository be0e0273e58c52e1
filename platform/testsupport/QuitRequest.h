#pragma once

namespace testsupport {

// Takes back a QCoreApplication::exit() made while no event loop ran, as the program's quit does when a test calls
// it directly. Qt keeps such a request until the next application loop, so until then every modal dialog's loop
// (and QEventLoop::exec) returns at once, and the later tests of the same process would see no dialog open.
void TakeBackQuitRequest();

} // namespace testsupport
