#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/RavelApplication.h"
#include "analyzer/app/Startup.h"
#include "analyzer/app/wndMain.h"
#include "platform/framework/FontResolution.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"

#include <QTimer>

#include <cstdio>
#include <functional>

int main(int argc, char** argv) {
    framework::UseLayoutFontResolution();
    RavelApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    QApplication::setApplicationName(QStringLiteral("TamsinQuellRavel"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    // A test run can ask the program to close itself after a while; a modal window open at that moment is closed
    // first, so that the program quits from its main loop through its quit.
    const int quitAfterMs = qEnvironmentVariableIntValue("TAMSIN_QUIT_AFTER_MS");
    bool inMainLoop = false;
    bool quitRequested = false;
    std::function<void()> quit = [&quit, &inMainLoop, &quitRequested] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            QTimer::singleShot(50, qApp, quit);
            return;
        }
        quitRequested = true;
        if (inMainLoop)
            App::DoQuit();
    };
    if (quitAfterMs > 0)
        QTimer::singleShot(quitAfterMs, &app, quit);

    if (simulation::World::Enabled()) {
        try {
            simulation::World::Current();
        } catch (const simulation::WorldError& e) {
            const QString message = QString::fromUtf8(e.what());
            std::fprintf(stderr, "TamsinQuellRavel: %s\n", qPrintable(message));
            framework::ShowMessageBox(message, framework::MessageIcon::Error);
            return 1;
        }
    }

    bool refused = false;
    bool started = false;
    try {
        started = App::Event_Open(&refused);
    } catch (const std::exception& e) {
        App::Event_UnhandledException(&e);
    }
    if (!started) {
        if (refused)
            std::fprintf(stderr, "TamsinQuellRavel: The application is already running in another window\n");
        wndMain::Release();
        App::Event_Close();
        return refused ? 0 : 1;
    }
    int rc = 0;
    if (!quitRequested && !App::fQuitting) {
        inMainLoop = true;
        rc = QApplication::exec();
    }
    // The window closed, the Quit command or an unhandled error: the quit has run; once more does no harm.
    App::DoQuit();
    wndMain::Release();
    App::Event_Close();
    return rc;
}
