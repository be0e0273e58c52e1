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
    if (mInMainLoop)
        mQuit();
}

} // namespace framework
