#include "platform/framework/FontResolution.h"
#include "platform/framework/WidgetAlerts.h"
#include "platform/testsupport/XvfbProcess.h"

#include <QApplication>

#include <gtest/gtest.h>

// The modal boxes on a private Xvfb server. Without Xvfb, or when it cannot start, the tests skip. Listing the tests
// starts no server.
QString gXServerError;
bool gXServerRunning = false;
QString gXServerName;

int main(int argc, char** argv) {
    testsupport::XvfbProcess server;
    gXServerRunning = server.StartForTestProgram(argc, argv, QStringLiteral("1600x1000x24"), gXServerError);
    gXServerName = server.Name();
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    // The plain boxes are the toolkit's, as under the programs' application object.
    framework::UseWidgetAlerts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
