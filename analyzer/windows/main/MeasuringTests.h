#pragma once

// Connects the start buttons of the measuring tests on the main window's pages to the tests: each start makes the
// test for the run under way, keeps it in the main window (replacing the test of the same kind of an earlier
// turn) and starts its worker.
namespace MeasuringTests {

void Register();

} // namespace MeasuringTests
