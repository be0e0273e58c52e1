#include "platform/framework/FontResolution.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "TamsinQuellRavel: %s\n", qPrintable(message));
    framework::ShowMessageBox(message, framework::MessageIcon::Error);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    framework::UseLayoutFontResolution();
    QApplication app(argc, argv);
    framework::ApplyLayoutDefaultFont();
    QApplication::setApplicationName(QStringLiteral("TamsinQuellRavel"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));

    // A test run can ask the program to close itself after a while.
    const int quitAfterMs = qEnvironmentVariableIntValue("TAMSIN_QUIT_AFTER_MS");
    if (quitAfterMs > 0)
        QTimer::singleShot(quitAfterMs, &app, [] { QApplication::exit(0); });

    if (simulation::World::Enabled()) {
        try {
            simulation::World::Current();
        } catch (const simulation::WorldError& e) {
            return Fail(QString::fromUtf8(e.what()));
        }
    }

    // The analysis program registers no callback object with the plug-ins; it always measures with the model the
    // system is built round.
    auto gammaTracker = std::make_shared<LutrixTracker>();
    gammaTracker->Initialize(0);
    std::shared_ptr<Lutrix> gamma = gammaTracker->GetCurrentGammaObject();
    if (!gamma)
        return Fail(QStringLiteral("No monitors found -- exiting application"));
    auto sensor = std::make_shared<CTamsin>();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TamsinQuellRavel"));
    window.resize(900, 650);
    int64_t top = 0, left = 0, width = 0, height = 0, depth = 0;
    gamma->GetMonitorBounds(top, left, width, height, depth);
    window.move(int(left + (width - window.width()) / 2), int(top + (height - window.height()) / 2));
    window.show();

    return QApplication::exec();
}
