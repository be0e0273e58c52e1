#include <QApplication>

#include <gtest/gtest.h>

// The tests drive the real test windows on the offscreen platform; the tasks raise their events from this
// thread's event loop.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
