#include "platform/framework/FontResolution.h"

#include <QApplication>

#include <gtest/gtest.h>

// The dialogs under test need a widget application; tests answer every modal window through its hook.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
