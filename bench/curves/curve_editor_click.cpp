// One click of the curve editor end to end on a calibrated simulated display: the point moved in the target, the
// correction computed and loaded into the display's LUT, the chart filled again and painted. Against it the
// display-correction engine's ApplyCorrection alone, on the same display and target. The figure asked for: the
// click takes at most twice the engine's time.
//
//   curve_editor_click [--clicks N] [--rounds R]
//
// Each round times N clicks (up and down in turn, so the target does not drift) and N bare corrections; the
// medians of the per-operation times of all rounds are printed with their ratio. It runs in a private home and on
// the simulated world, offscreen unless QT_QPA_PLATFORM says otherwise.
#include "bench/curves/CalibratedDisplay.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/ProgramWindows.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

XYZColor Read(int red, int green, int blue) {
    CTamsin sensor;
    sensor.SetColor(red, green, blue);
    XYZColor xyz;
    sensor.ReadXYZ(50, xyz, 0, 0);
    return xyz;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The program's windows behind the doors of its global state, as the program puts them first thing.
    App::UseProgramWindows();
    int clicks = 100, rounds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--clicks") == 0)
            clicks = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    // A private home: the program's preference stores and records are written there, not in the user's.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TAMSIN_SIMULATION", "default");
    QApplication app(argc, argv);
    simulation::World::SetCurrent(simulation::World::BuiltIn());
    simulation::World::Current().instrument.relativeNoise = 0.0;
    simulation::World::Current().instrument.absoluteNoise = 0.0;
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    int messages = 0;
    framework::SetMessageBoxHook([&messages](const QString& text) {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    Globals::LoadPreferences();
    if (!Globals::Constructor() || calibrateddisplay::Calibrate(Read) != 0) {
        std::fprintf(stderr, "the simulated display could not be calibrated\n");
        return 1;
    }

    CurvesEdit editor(Globals::gGamma);
    editor.show();
    QCoreApplication::processEvents();
    GraphCanvas& chart = *editor.mGraphView;
    Lutrix& display = *Globals::gGamma;
    const auto click = [&](int k) {
        (k % 2 == 0 ? editor.mUp : editor.mDown)[4]->click();
        chart.repaint(); // the chart is rendered and painted now, not at the next turn of the event loop
    };
    for (int k = 0; k < 10; ++k) // warm-up
        click(k);

    std::vector<double> clickTimes, engineTimes;
    QElapsedTimer clock;
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < clicks; ++k) {
            clock.start();
            click(k);
            clickTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        for (int k = 0; k < clicks; ++k) {
            clock.start();
            display.ApplyCorrection(1, 0);
            engineTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    const double c = Median(clickTimes), e = Median(engineTimes);
    std::printf("curve editor click (point, correction, LUT load, chart redraw): median %.3f ms over %zu\n", c,
                clickTimes.size());
    std::printf("ApplyCorrection alone:                                          median %.3f ms over %zu\n", e,
                engineTimes.size());
    std::printf("ratio %.2f (aim: at most 2.00)%s\n", e > 0 ? c / e : 0.0, messages ? ", with messages" : "");
    return messages == 0 ? 0 : 2;
}
