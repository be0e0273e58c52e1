#include <QApplication>

#include <gtest/gtest.h>

// The pages and menus under test need a widget application; every modal window is answered through its hook.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
