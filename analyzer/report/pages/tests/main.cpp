#include <QApplication>

#include <gtest/gtest.h>

// The pages are widgets and the charts are drawn with fonts: the tests need a running QApplication. The pictures
// come from the source tree's resources.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TAMSIN_RESOURCES"))
        qputenv("TAMSIN_RESOURCES", TAMSIN_SOURCE_RESOURCES);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
