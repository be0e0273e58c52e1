#include "platform/testsupport/XvfbProcess.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A test that needs a window manager's stacking runs itself again on a private X server; every other run draws
    // offscreen.
    testsupport::XvfbProcess::UseClientDisplay();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
