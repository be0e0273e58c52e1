// The cost of one tuning step as a slider drag makes it: VireoTune::AdjustLUT building the tuned table from the
// stored curves and loading it into the display's video LUT. Measured on a simulated display with a 1024-entry LUT
// and, when an X server with RandR answers (DISPLAY or the argument), on its first output at the size that output
// takes. Prints the mean, median and worst time per call against the 16 ms of one frame at 60 Hz.
//
//   tuning_adjust [calls, default 2000] [X display, default $DISPLAY]
#include "calibrator/tuning/VireoTune.h"

#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Times calls AdjustLUT steps on the first active display of the current backend; false when there is none or
// the model cannot start from its LUT.
bool Run(const char* where, int calls) {
    const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
    if (active.empty()) {
        std::printf("%-22s no display\n", where);
        return false;
    }
    Lutrix display(active.front());
    // The tuning starts from a calibrated LUT; a linear one stands in (a fresh X server may hold a black one).
    if (display.SetLinear() != 0) {
        std::printf("%-22s the LUT cannot be loaded\n", where);
        return false;
    }
    VireoTune model;
    if (const TuneStatus status = model.InitFromVideo(display); !status.ok()) {
        std::printf("%-22s %s\n", where, qPrintable(status.message));
        return false;
    }
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(calls));
    int refused = 0;
    for (int i = 0; i < calls; ++i) {
        // A drag back and forth over brightness, gamma and the white point.
        const double t = static_cast<double>(i % 200) / 199.0;
        const std::vector<double> adjustments{0.5 + 0.5 * t, 0.4 * (t - 0.5), 1.0, 1.0 - 0.2 * t, 0.9 + 0.1 * t};
        const auto start = std::chrono::steady_clock::now();
        const TuneStatus status = model.AdjustLUT(display, adjustments);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        refused += status.ok() ? 0 : 1;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::printf("%-22s %5lld entries  %d calls  mean %.3f ms  median %.3f ms  99%% %.3f ms  worst %.3f ms  "
                "(frame %.1f ms)%s\n",
                where, static_cast<long long>(model.mEntryCount), calls, mean, sorted[sorted.size() / 2],
                sorted[sorted.size() * 99 / 100], sorted.back(), kFrameMs, refused ? "  SOME LOADS FAILED" : "");
    return refused == 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const QString xDisplay = argc > 2 ? QString::fromLocal8Bit(argv[2]) : qEnvironmentVariable("DISPLAY");

    qputenv("TAMSIN_SIMULATION", "1");
    simulation::World world = simulation::World::BuiltIn();
    world.panels.resize(1);
    world.panels.front().gammaTableSize = 1024;
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    bool ok = Run("simulated display", calls);
    qunsetenv("TAMSIN_SIMULATION");

    if (!xDisplay.isEmpty()) {
        if (std::unique_ptr<display::Backend> x11 = display::MakeX11Backend(xDisplay)) {
            display::DisplayServices::SetBackend(std::move(x11));
            ok = Run(qPrintable(QStringLiteral("X server ") + xDisplay), calls) && ok;
        } else {
            std::printf("X server %s: no RandR display\n", qPrintable(xDisplay));
        }
    }
    display::DisplayServices::SetBackend(nullptr);
    return ok ? 0 : 1;
}
