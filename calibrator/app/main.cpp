#include "calibrator/app/Startup.h"
#include "calibrator/app/TamsinApplication.h"

#include "calibrator/core/App.h"
#include "calibrator/core/AppAlerts.h"
#include "calibrator/core/AppQuit.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/AppHistory.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The main window ends the program through DoQuit when it is closed (by the user or the window system).
class MainWindow : public QMainWindow {
protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        App::DoQuit();
    }
};

} // namespace

int main(int argc, char** argv) {
    TamsinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TamsinQuell"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    // A test run can ask the program to close itself after a while; a modal window open at that moment is closed
    // first, so that start-up runs on to the end and the program quits from its main loop.
    const int quitAfterMs = qEnvironmentVariableIntValue("TAMSIN_QUIT_AFTER_MS");
    bool quitRequested = false;
    bool inMainLoop = false;
    std::function<void()> quit = [&quit, &quitRequested, &inMainLoop] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            QTimer::singleShot(50, qApp, quit);
            return;
        }
        // During an event-serving wait of start-up the flag ends the run once start-up is through.
        quitRequested = true;
        if (inMainLoop)
            App::DoQuit();
    };
    if (quitAfterMs > 0)
        QTimer::singleShot(quitAfterMs, &app, quit);

    QString error;
    bool started = false;
    bool refused = false;
    try {
        started = StartUp(error, &refused);
    } catch (const std::exception& e) {
        App::Event_UnhandledException(&e);
        error = QString::fromUtf8(e.what());
    }
    if (!started) {
        std::fprintf(stderr, "TamsinQuell: %s\n", qPrintable(error));
        // A refused start ends without the clean-up of DoQuit: the running copy's mutex and the LUTs stay as
        // they are.
        if (refused) {
            App::Event_Close();
            return 0;
        }
        ShutDown();
        return 1;
    }
    // A quit asked for during start-up (a test's timer, or an error that escaped a handler of a start-up window)
    // ends the run before the main window opens.
    if (quitRequested || App::fQuitting) {
        ShutDown();
        return 0;
    }

    MainWindow window;
    window.setWindowTitle(QStringLiteral("TamsinQuell"));
    window.resize(1000, 700);
    App::mMainAppWindow = &window;
    App::AppDialogExists = true;
    // The window's size limits are not derived from its contents: the menu bar arriving after the window exists would
    // otherwise change them, which a platform without size hints (offscreen) reports as a warning at every start.
    window.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    Utils::PositionWindowOnThisDevice(&window, Globals::gGamma->GetMonitorHandle(), Utils::ePlacement::Centered);
    window.show();
    // The menu bar of this run's program mode; its items run the handlers registered under their names.
    AppMenuBar::Install(window);
    MenuHandlers::Set(QStringLiteral("FileQuit"), [] {
        App::DoQuit();
        return true;
    });
    MenuHandlers::Set(QStringLiteral("MenuItemHistory"), [] {
        App::DoMenuItemHistory();
        return true;
    });
    App::ShowNetBookWindow();

    inMainLoop = true;
    const int rc = QApplication::exec();
    // The window closed by DoQuit or by the window system: the clean-up has run once either way.
    App::DoQuit();
    App::Event_Close();
    return rc;
}
