#include "platform/framework/FontResolution.h"

#include <QApplication>

#include <gtest/gtest.h>

// The measuring windows need a widget application; modal boxes are answered through their hooks.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
