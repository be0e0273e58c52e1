#include "calibrator/app/KeptProfiles.h"
#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/Startup.h"
#include "calibrator/app/StartupChecks.h"
#include "calibrator/app/TamsinApplication.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/AppHistory.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/softproof/proof/ProofDialog.h"
#include "calibrator/softproof/proof/ProofFullScreenWindow.h"
#include "calibrator/softproof/window/SoftProofWindowRegistration.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/state/windows/ProgramWindows.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/dialogs/ProgramStart.h"
#include "common/shell/ProgramShell.h"
#include "platform/framework/ActivationChannel.h"
#include "platform/framework/EndSignals.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"
#include "platform/framework/TestQuitTimer.h"
#include "plugins/lutrix/Lutrix.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // The program's windows behind the doors of its global state.
    App::UseProgramWindows();
    // --help and --version answer before any window; without a display the toolkit would abort, so the
    // program says what is missing itself.
    const framework::ProgramInfo info{QStringLiteral("TamsinQuell"), QStringLiteral(TAMSIN_VERSION),
                                      QStringLiteral("Calibrates and profiles a display with a colorimeter: loads its "
                                                     "video LUT and writes its ICC profile.")};
    if (const std::optional<int> code = ProgramShell::BeforeApplication(argc, argv, info))
        return *code;
    TamsinApplication app(argc, argv);
    ProgramShell::NameApplication(info.name);
    // Windows that nobody places open on the main window's display, never across two displays of one screen.
    Utils::InstallFirstShowPlacement([] { return App::mMainAppWindow.data(); });

    // A test run can ask the program to close itself after a while.
    framework::TestQuitTimer testQuit([] { App::DoQuit(); });
    // A logout, a shutdown or a service stop ends the program as Quit does, without the page's question: the unsaved
    // profile Quit would ask about is kept for the next start, which offers it back.
    framework::EndSignals endSignals(info.name, [] { App::DoQuit(); });
    endSignals.EndsWithTheProcess();
    endSignals.SetKeep([] { return KeptProfiles::KeepForNextStart(App::mMainAppWindow.data()); });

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
    // A quit asked for during start-up (a test's timer, an end signal, or an error that escaped a handler of a start-up
    // window) ends the run before the main window opens.
    if (testQuit.Requested() || endSignals.Received() || App::fQuitting) {
        StartupChecks::Abort();
        ShutDown();
        return 0;
    }

    // The main window opens on the first page of the wizard; closing it ends the program through DoQuit.
    Pages::RegisterAll();
    softproof::RegisterSoftProofWindow();
    softproof::ProofFullScreenWindow::Register();
    softproof::ProofDialog::Register();
    // Start-up hands the program's display session to the main window and the menu commands.
    DisplaySession& session = DisplaySession::Program();
    AppDialog window{PageContext{&session}};
    App::mMainAppWindow = &window;
    App::AppDialogExists = true;
    // The menu bar of this run's program mode, before the window's size is fixed and the window shown; its items
    // run the handlers registered under their names.
    AppMenuBar::Install(window);
    window.FixSize();
    // Start-up: the main window opens centred on the display the program took as current.
    Utils::PositionWindowOnThisDevice(&window, Globals::gGamma->GetMonitorHandle(), Utils::ePlacement::Centered);
    window.show();
    // Quit asks the page shown first, as a close of the window does; so does a session manager's request to save
    // before a logout, where it lets the program ask.
    window.RegisterQuitCommand();
    endSignals.AnswerSessionSaveRequests(
        [main = QPointer<AppDialog>(&window)] { return !main || main->PageLetsProgramEnd(); });
    MenuHandlers::Set(QStringLiteral("MenuItemHistory"), [&session] {
        App::DoMenuItemHistory(session);
        return true;
    });
    App::RegisterMenuCommands(session);
    App::ShowNetBookWindow();
    // A second start brings this copy's main window to the front.
    const framework::ActivationListener activation(*App::fMutex, [&window] { framework::BringToFront(window); });

    testQuit.EnterMainLoop();
    endSignals.EnterMainLoop();
    // Profiles kept when the program was last ended without its user are offered back.
    QTimer::singleShot(0, &window, [&session] { KeptProfiles::Offer(session.List()); });
    const int rc = QApplication::exec();
    // Checks with the update server still under way are abandoned.
    StartupChecks::Abort();
    // The window closed by DoQuit or by the window system: the clean-up has run once either way.
    ShutDown();
    return rc;
}
