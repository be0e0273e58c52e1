// Start-up bench: how long the calibration program takes from its process start to its main window's first show
// event in simulation mode, the splash wait left out, against a minimal Qt Widgets program that shows one main
// window. Both run in turn in the same session, each in the same private home with the offscreen platform and no
// network, and the medians and their ratio are printed. Half a second after the window is shown, with the program
// idle, the shared objects it maps (the distinct .so files in /proc/<pid>/maps) and its resident memory are taken too.
//
// Usage: startup_bench [--runs N] [--program PATH] [--minimal PATH] [--display :N]
// With --display both programs show their windows on the X server already running at that display instead.
// The exit code is 0 when every run was measured; the ratio is reported, not judged.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 60000;
// How long after its first show a program is left idle before its mappings and memory are read.
constexpr int kIdleMs = 500;

struct Options {
    int runs = 10;
    QString program = QStringLiteral(TAMSIN_QUELL_EXE);
    QString minimal = QStringLiteral(TAMSIN_MINIMAL_EXE);
    QString display; // empty: the offscreen platform
};

std::optional<Options> ParseOptions(const QStringList& args) {
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (i + 1 >= args.size())
            return std::nullopt;
        const QString value = args[++i];
        if (arg == QLatin1String("--runs")) {
            bool ok = false;
            options.runs = value.toInt(&ok);
            if (!ok || options.runs < 1)
                return std::nullopt;
        } else if (arg == QLatin1String("--program")) {
            options.program = value;
        } else if (arg == QLatin1String("--minimal")) {
            options.minimal = value;
        } else if (arg == QLatin1String("--display")) {
            options.display = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The calibration program's store as a user leaves it after the first run: the first-run questions answered
// (update checks on, nothing shared) and the welcome page ticked away, so that no question waits for an answer.
constexpr char kAnsweredStore[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"startup_bench\"><firstRun>False</firstRun>"
    "<SU_Check>True</SU_Check><shareInformation>False</shareInformation>"
    "<dontShowAgain_FirstTimeVideo>True</dontShowAgain_FirstTimeVideo></Preferences>\n";

// A private home with the folders the programs expect, the runtime folder owner-only, and the calibration
// program's answered store; nothing of the user's is read or written.
std::optional<QProcessEnvironment> BenchEnvironment(const QString& home, const QString& display) {
    for (const char* sub : {".config/Corvane/TamsinQuell", ".local/share", ".cache", "run"})
        QDir(home).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile store(home + QStringLiteral("/.config/Corvane/TamsinQuell/Preferences.xml"));
    if (!store.open(QIODevice::WriteOnly) || store.write(kAnsweredStore) != qint64(sizeof kAnsweredStore - 1))
        return std::nullopt;
    store.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("TAMSIN_QUIT_AFTER_MS"));
    if (display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    env.insert(QStringLiteral("TAMSIN_SIMULATION"), QStringLiteral("default"));
    env.insert(QStringLiteral("TAMSIN_UPDATE_SERVER"), QStringLiteral("http://127.0.0.1:1/"));
    env.insert(QStringLiteral("TAMSIN_STARTUP_TRACE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    return env;
}

// One measured start: milliseconds to the first show (splash wait excluded), the shared objects mapped and the
// resident memory in MiB once idle.
struct Start {
    double ms = 0;
    int sharedObjects = 0;
    double residentMiB = 0;
};

// The distinct shared-object files the process maps.
int SharedObjects(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray file = line.mid(slash);
        if (file.endsWith(".so") || file.contains(".so."))
            files.insert(file);
    }
    return int(files.size());
}

// The process's resident memory (VmRSS) in MiB.
double ResidentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the program and reads its trace line: the time from just before the start to the first show, less the
// splash wait it reports, in milliseconds; then, after kIdleMs, its mappings and memory. The program is ended
// afterwards.
std::optional<Start> TimeOneStart(const QString& program, const QProcessEnvironment& env, QString& why) {
    static const QRegularExpression trace(QStringLiteral("^startup-trace shown-ns=(\\d+) splash-wait-ns=(\\d+)$"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto started = Clock::now();
    process.start(program, {});
    std::optional<double> ms;
    const auto deadline = started + std::chrono::milliseconds(kTimeoutMs);
    while (!ms && process.state() != QProcess::NotRunning && Clock::now() < deadline) {
        process.waitForReadyRead(200);
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            const QRegularExpressionMatch match = trace.match(line);
            if (!match.hasMatch())
                continue;
            const auto shown = std::chrono::nanoseconds(match.captured(1).toLongLong());
            const auto splash = std::chrono::nanoseconds(match.captured(2).toLongLong());
            const auto spent = shown - started.time_since_epoch() - splash;
            ms = std::chrono::duration<double, std::milli>(spent).count();
            break;
        }
    }
    std::optional<Start> start;
    if (ms) {
        process.waitForFinished(kIdleMs);
        if (process.state() != QProcess::NotRunning)
            start = Start{*ms, SharedObjects(process.processId()), ResidentMiB(process.processId())};
        else
            why = QStringLiteral("%1 ended before it was idle").arg(program);
    } else {
        why =
            process.state() == QProcess::NotRunning
                ? QStringLiteral("%1 ended (code %2) before its window was shown").arg(program).arg(process.exitCode())
                : QStringLiteral("%1 showed no window within %2 ms").arg(program).arg(kTimeoutMs);
    }
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    return start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = ParseOptions(QCoreApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "usage: startup_bench [--runs N] [--program PATH] [--minimal PATH] [--display :N]\n");
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "startup_bench: no temporary folder: %s\n", qPrintable(home.errorString()));
        return 1;
    }
    const std::optional<QProcessEnvironment> prepared = BenchEnvironment(home.path(), options->display);
    if (!prepared) {
        std::fprintf(stderr, "startup_bench: the private home cannot be prepared\n");
        return 1;
    }
    const QProcessEnvironment& env = *prepared;

    // One start of each that is not counted: the calibration program's first start in the new home, and the
    // loading of both programs' files into the system's caches.
    QString why;
    if (!TimeOneStart(options->minimal, env, why) || !TimeOneStart(options->program, env, why)) {
        std::fprintf(stderr, "startup_bench: %s\n", qPrintable(why));
        return 1;
    }

    std::vector<double> minimal, program, minimalObjects, programObjects, minimalMiB, programMiB;
    std::printf("%4s %12s %12s %10s %10s %10s %10s\n", "run", "minimal ms", "program ms", "minimal so", "program so",
                "min. MiB", "prog. MiB");
    for (int run = 1; run <= options->runs; ++run) {
        const std::optional<Start> a = TimeOneStart(options->minimal, env, why);
        const std::optional<Start> b = a ? TimeOneStart(options->program, env, why) : std::nullopt;
        if (!a || !b) {
            std::fprintf(stderr, "startup_bench: %s\n", qPrintable(why));
            return 1;
        }
        minimal.push_back(a->ms);
        program.push_back(b->ms);
        minimalObjects.push_back(a->sharedObjects);
        programObjects.push_back(b->sharedObjects);
        minimalMiB.push_back(a->residentMiB);
        programMiB.push_back(b->residentMiB);
        std::printf("%4d %12.1f %12.1f %10d %10d %10.1f %10.1f\n", run, a->ms, b->ms, a->sharedObjects,
                    b->sharedObjects, a->residentMiB, b->residentMiB);
        std::fflush(stdout);
    }
    const double minimalMedian = Median(minimal);
    const double programMedian = Median(program);
    const double ratio = programMedian / minimalMedian;
    std::printf("median of %d: minimal window %.1f ms, TamsinQuell %.1f ms (splash wait excluded)\n", options->runs,
                minimalMedian, programMedian);
    std::printf("ratio %.2fx (aim: at most 2.5x) %s\n", ratio, ratio <= 2.5 ? "met" : "not met");
    const double memoryRatio = Median(programMiB) / Median(minimalMiB);
    std::printf("idle: %.0f shared objects against %.0f (aim: at most 85) %s; resident %.1f MiB against %.1f, "
                "%.2fx (aim: at most 1.6x) %s\n",
                Median(programObjects), Median(minimalObjects), Median(programObjects) <= 85 ? "met" : "not met",
                Median(programMiB), Median(minimalMiB), memoryRatio, memoryRatio <= 1.6 ? "met" : "not met");
    return 0;
}
