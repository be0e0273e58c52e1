#include "calibrator/app/TamsinApplication.h"

#include <gtest/gtest.h>

// The start-up needs the program's application object; its boxes are answered through the message-box hook.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TamsinApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
