#include "analyzer/app/RavelApplication.h"
#include "analyzer/windows/main/wndMain.h"

#include <gtest/gtest.h>

// The shell's tests run under the program's own application object, so an error escaping an event handler takes
// the program's path, and start-up opens the program's main window. Two simulated displays stand behind them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TAMSIN_SIMULATION", TAMSIN_SOURCE_RESOURCES "/simulation/two-panels.json");
    RavelApplication app(argc, argv);
    wndMain::Register();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
