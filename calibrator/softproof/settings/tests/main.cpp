#include <QApplication>

#include <gtest/gtest.h>

// The settings dialog needs a widget application; its open dialog and colour picker are answered by hooks.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
