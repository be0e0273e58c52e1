#include "platform/framework/FontResolution.h"

#include <QApplication>

#include <gtest/gtest.h>

// The windows under test need an application object; the offscreen platform draws without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
