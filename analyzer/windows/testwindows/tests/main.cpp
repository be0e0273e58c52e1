#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A test that needs a window manager's stacking runs itself again on a private X server, which it names here
    // (the session's display never reaches a test); every other run draws offscreen.
    const QByteArray privateDisplay = qgetenv("TAMSIN_TEST_X_DISPLAY");
    if (!privateDisplay.isEmpty()) {
        qputenv("DISPLAY", privateDisplay);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
