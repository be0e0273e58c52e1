#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/RavelApplication.h"
#include "analyzer/app/Startup.h"
#include "analyzer/windows/main/wndMain.h"
#include "common/dialogs/ProgramStart.h"
#include "common/shell/ProgramShell.h"
#include "platform/framework/ActivationChannel.h"
#include "platform/framework/EndSignals.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/TestQuitTimer.h"
#include "platform/simulation/World.h"

#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // --help and --version answer before any window; without a display the toolkit would abort, so the
    // program says what is missing itself.
    const framework::ProgramInfo info{QStringLiteral("TamsinQuellRavel"), QStringLiteral(TAMSIN_VERSION),
                                      QStringLiteral("Analyses a display (gamut, uniformity, tone, contrast, white "
                                                     "point, colour accuracy) and rates it in a report.")};
    if (const std::optional<int> code = ProgramShell::BeforeApplication(argc, argv, info))
        return *code;
    RavelApplication app(argc, argv);
    ProgramShell::NameApplication(info.name);

    // A test run can ask the program to close itself after a while.
    framework::TestQuitTimer testQuit([] { App::DoQuit(); });
    // A logout, a shutdown or a service stop ends the program as Quit does: the run under way stopped, the display
    // put back, no question asked; the results Quit would ask about are kept for the next start, which offers them
    // back. A session manager that lets the program ask before a logout gets Quit's question.
    framework::EndSignals endSignals(info.name, [] { App::DoQuit(); });
    endSignals.EndsWithTheProcess();
    endSignals.SetKeep([] { return wndMain::KeepForNextStart(); });
    endSignals.AnswerSessionSaveRequests([] { return App::MayQuit(); });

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

    wndMain::Register();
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
        App::ReleaseMainWindow();
        App::Event_Close();
        return refused ? 0 : 1;
    }
    // A second start brings this copy's main window to the front, except over a test that measures; while a patch
    // is shown the second copy is told to wait, so that its box does not cover the patch.
    framework::ActivationListener activation(*App::fMutex, [] { wndMain::SecondStart(); });
    activation.SetBusy([] { return wndMain::PatchShown(); });
    int rc = 0;
    if (!testQuit.Requested() && !endSignals.Received() && !App::fQuitting) {
        testQuit.EnterMainLoop();
        endSignals.EnterMainLoop();
        // Results kept when the program was last ended without its user are offered back.
        QTimer::singleShot(0, qApp, [] { wndMain::OfferKeptResults(); });
        rc = QApplication::exec();
    }
    // The window closed, the Quit command or an unhandled error: the quit has run; once more does no harm.
    App::DoQuit();
    App::ReleaseMainWindow();
    App::Event_Close();
    return rc;
}
