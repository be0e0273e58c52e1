#include "calibrator/app/Startup.h"

#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TamsinQuell"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    // A test run can ask the program to close itself after a while.
    const int quitAfterMs = qEnvironmentVariableIntValue("TAMSIN_QUIT_AFTER_MS");
    if (quitAfterMs > 0)
        QTimer::singleShot(quitAfterMs, &app, [] { QApplication::exit(0); });

    PlatformGlobals globals;
    QString error;
    if (!StartPlatform(globals, error)) {
        std::fprintf(stderr, "TamsinQuell: %s\n", qPrintable(error));
        framework::ShowMessageBox(error);
        StopPlatform(globals);
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TamsinQuell"));
    window.resize(1000, 700);
    int64_t top = 0, left = 0, width = 0, height = 0, depth = 0;
    globals.gamma->GetMonitorBounds(top, left, width, height, depth);
    window.move(int(left + (width - window.width()) / 2), int(top + (height - window.height()) / 2));
    window.show();

    const int rc = QApplication::exec();
    StopPlatform(globals);
    return rc;
}
