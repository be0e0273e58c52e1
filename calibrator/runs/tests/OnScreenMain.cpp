#include "calibrator/runs/tests/OnScreen.h"

#include "platform/framework/FontResolution.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {
testsupport::XvfbProcess* gServer = nullptr;
QString gServerError;
} // namespace

namespace onscreen {
testsupport::XvfbProcess* Server() { return gServer; }
QString ServerError() { return gServerError; }
} // namespace onscreen

// The measuring windows on a real X server: one private Xvfb with a screen as wide as two displays side by side,
// which the simulated world splits in two. Listing the tests starts no server.
int main(int argc, char** argv) {
    testsupport::XvfbProcess server;
    if (server.StartForTestProgram(argc, argv, QString::fromLatin1(onscreen::kScreen), gServerError))
        gServer = &server;
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
