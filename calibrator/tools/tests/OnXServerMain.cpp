#include "common/dialogs/KeyHandling.h"
#include "platform/framework/FontResolution.h"
#include "platform/testsupport/XvfbProcess.h"

#include <QApplication>

#include <gtest/gtest.h>

// The tool windows on a private Xvfb server, outside simulation mode. Without Xvfb, or when it cannot start, the
// tests skip. Listing the tests starts no server.
QString gXServerError;
bool gXServerRunning = false;

int main(int argc, char** argv) {
    testsupport::XvfbProcess server;
    gXServerRunning = server.StartForTestProgram(argc, argv, QStringLiteral("1600x1000x24"), gXServerError);
    qunsetenv("TAMSIN_SIMULATION");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    // As the program does: the keyboard goes back to the window beneath one that goes.
    KeyHandling::InstallKeyboardReturn();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
