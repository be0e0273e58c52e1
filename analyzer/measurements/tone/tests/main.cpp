#include <QApplication>

#include <gtest/gtest.h>

// The tests' tasks raise their events from this thread's event loop; the test windows need a widget application,
// which never reaches the developer's display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
