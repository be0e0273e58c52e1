#include <QApplication>

#include <gtest/gtest.h>

// The start-up needs a widget application; its boxes are answered through the message-box hook.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
