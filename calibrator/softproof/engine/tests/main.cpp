#include <QApplication>

#include <gtest/gtest.h>

// The list's cursor, timers and the window's controls need a widget application; dialogs are answered by hooks.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
