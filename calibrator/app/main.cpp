#include "calibrator/app/Startup.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/AppHistory.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <functional>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TamsinQuell"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    // A test run can ask the program to close itself after a while; a modal window open at that moment is closed
    // first, so that start-up runs on to the end and the program quits from its main loop.
    const int quitAfterMs = qEnvironmentVariableIntValue("TAMSIN_QUIT_AFTER_MS");
    bool quitRequested = false;
    std::function<void()> quit = [&quit, &quitRequested] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            QTimer::singleShot(50, qApp, quit);
            return;
        }
        // Outside the main loop (an event-serving wait of start-up) exit does nothing: the flag ends the run then.
        quitRequested = true;
        QApplication::exit(0);
    };
    if (quitAfterMs > 0)
        QTimer::singleShot(quitAfterMs, &app, quit);

    QString error;
    bool started = false;
    try {
        started = StartUp(error);
    } catch (const framework::RuntimeException& e) {
        // A failure inside start-up ends the program with its report.
        error = e.ClassName() + QStringLiteral(": ") + e.Message();
        framework::ShowMessageBox(error, framework::MessageIcon::Error);
    }
    if (!started) {
        std::fprintf(stderr, "TamsinQuell: %s\n", qPrintable(error));
        ShutDown();
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TamsinQuell"));
    window.resize(1000, 700);
    App::mMainAppWindow = &window;
    Utils::PositionWindowOnThisDevice(&window, Globals::gGamma->GetMonitorHandle(), Utils::ePlacement::Centered);
    window.show();
    // The menu bar of this run's program mode; its items run the handlers registered under their names.
    AppMenuBar::Install(window);
    MenuHandlers::Set(QStringLiteral("FileQuit"), [] {
        QApplication::quit();
        return true;
    });
    MenuHandlers::Set(QStringLiteral("MenuItemHistory"), [] {
        App::DoMenuItemHistory();
        return true;
    });

    const int rc = quitRequested ? 0 : QApplication::exec();
    ShutDown();
    return rc;
}
