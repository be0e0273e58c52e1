#include "platform/framework/TestQuitTimer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace framework {

TestQuitTimer::TestQuitTimer(std::function<void()> quit) : mQuit(std::move(quit)) {
    const int afterMs = qEnvironmentVariableIntValue("TAMSIN_QUIT_AFTER_MS");
    if (afterMs > 0)
        QTimer::singleShot(afterMs, qApp, [this] { Fire(); });
}

void TestQuitTimer::Fire() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(50, qApp, [this] { Fire(); });
        return;
    }
    mRequested = true;
    if (mInMainLoop) {
        mQuit();
        return;
    }
    // Start-up goes on and may still open modal windows (a first-run question that comes up after a slow network
    // check): each is closed as it comes, until start-up ends the run.
    QTimer::singleShot(50, qApp, [this] { Fire(); });
}

} // namespace framework
