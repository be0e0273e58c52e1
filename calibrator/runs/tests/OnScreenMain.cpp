#include "calibrator/runs/tests/OnScreen.h"

#include "platform/framework/FontResolution.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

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
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    testsupport::XvfbProcess server;
    if (!listing && testsupport::XvfbProcess::Installed() &&
        server.Start(QString::fromLatin1(onscreen::kScreen), {}, gServerError)) {
        gServer = &server;
        qputenv("DISPLAY", server.Name().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        if (gServerError.isEmpty())
            gServerError = QStringLiteral("Xvfb is not installed");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
