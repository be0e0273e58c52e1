// How long the error dialog's Help button holds the user up while its error report goes to the report server and
// the reply comes back: the whole road (report built on a simulated display, zipped, posted over https, reply read)
// against a local server that answers at once, late, too late, or not at all. Prints each wait against the bound of
// 5 seconds that the transfer limits set.
//
//   report_roundtrip [rounds per case, default 5]
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/network/windows/ShareInfoInstall.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/network/ShareInfo.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Private folders and the simulated world: nothing of the user's is read or written.
    QTemporaryDir home;
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toUtf8());
    qputenv("TAMSIN_SIMULATION", "default");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    testsupport::ReportServerStandIn server;
    if (!server.IsListening()) {
        std::printf("the local https server did not start\n");
        return 1;
    }
    Globals::LoadPreferences();
    if (!Globals::Constructor()) {
        std::printf("no simulated display\n");
        return 1;
    }
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), true);
    ShareInfoLocal::Install(DisplaySession::Program());
    DialogServices::Services services;
    services.sharingAllowed = [] { return true; };
    services.openUrl = [](const QUrl&) { return true; };
    DialogServices::Install(std::move(services));
    framework::SetMessageBoxHook([](const QString&) {});

    const QByteArray page = (server.server->BaseUrl() + QStringLiteral("help/e/42")).toUtf8();
    const struct {
        const char* what;
        int delayMs;
    } cases[] = {{"reply at once", 0}, {"reply after 3 s", 3000}, {"reply after 8 s", 8000}};
    std::printf("%-18s %10s %10s %10s  (bound 5000 ms)\n", "server", "best ms", "median ms", "worst ms");
    bool within = true;
    for (const auto& c : cases) {
        server.SetErrorReply(testsupport::LocalHttpServer::Answer(200, page, c.delayMs));
        std::vector<double> waits;
        for (int i = 0; i < rounds; ++i) {
            DisplayErrorDial dialog;
            dialog.SetError(QStringLiteral("Failed"), 42, QStringLiteral("a/Place"), QStringLiteral("Run"));
            QElapsedTimer timer;
            timer.start();
            dialog.PB_HELP->click();
            waits.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(waits.begin(), waits.end());
        std::printf("%-18s %10.1f %10.1f %10.1f\n", c.what, waits.front(), waits[waits.size() / 2], waits.back());
        within = within && waits.back() <= 5000.0 + 250.0;
    }
    std::printf("every wait within the bound (250 ms allowed for building and zipping): %s\n", within ? "yes" : "no");
    ShareInfo::CleanUpThreads();
    Globals::Destructor();
    return 0;
}
