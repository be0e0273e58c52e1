#include "platform/framework/FontResolution.h"
#include "platform/framework/WidgetAlerts.h"

#include <QApplication>

#include <gtest/gtest.h>

// The tests need a running QApplication: the event-serving wait, the message box paths and QProcess look at it;
// the plain boxes are the toolkit's, as under the program's application object.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    framework::UseWidgetAlerts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
