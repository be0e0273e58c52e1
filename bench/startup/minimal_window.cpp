// The yardstick of the start-up bench: a Qt Widgets program that shows one empty main window. At the window's
// first show event it prints the same trace line as the calibration program (with no splash wait), then stays idle
// for the bench to read its mappings and memory, and quits after 10 s at the latest.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

class MinimalWindow : public QMainWindow {
protected:
    void showEvent(QShowEvent* event) override {
        QMainWindow::showEvent(event);
        if (mShown)
            return;
        mShown = true;
        const auto shown = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("startup-trace shown-ns=%lld splash-wait-ns=0\n",
                    static_cast<long long>(std::chrono::nanoseconds(shown).count()));
        std::fflush(stdout);
        QTimer::singleShot(10000, qApp, &QApplication::quit);
    }

private:
    bool mShown = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MinimalWindow window;
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
