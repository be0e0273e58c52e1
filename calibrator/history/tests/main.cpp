#include "platform/framework/FontResolution.h"

#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

// The history window needs a widget application; message boxes are answered through their hook.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The private folders live in memory where the system offers it: the history tests rewrite growing files
    // thousands of times.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
