#include "analyzer/app/RavelApplication.h"
#include "analyzer/windows/main/wndMain.h"
#include "platform/testsupport/XvfbProcess.h"

#include <gtest/gtest.h>

// The main window's tests run under the program's own application object, with start-up opening this window,
// on two simulated displays.
int main(int argc, char** argv) {
    // A test that needs a bare X server runs itself again on a private one; every other run draws offscreen.
    testsupport::XvfbProcess::UseClientDisplay();
    qputenv("TAMSIN_SIMULATION", TAMSIN_SOURCE_RESOURCES "/simulation/two-panels.json");
    RavelApplication app(argc, argv);
    wndMain::Register();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
