// Starts a program on a private Xvfb server with private home folders and without simulation mode, waits for its
// windows, closes them the way a window manager does (a WM_DELETE_WINDOW message) and checks that the program ends
// by itself with exit code 0 and without a sanitizer report. The program's output is passed on.
//
//   tamsin_close_on_xvfb [--home-file <path in home>=<file>]... [--alone <starts>] <program> [arguments...]
//
// Each --home-file copies a file into the private home before the program starts (for example the preferences of a
// user who has answered the windows of a first start that only their own buttons close).
//
// With --alone the program is started that many times, one after another, on a server that resets whenever its last
// client leaves and to which nothing else connects (a kiosk session, xvfb-run): each start must end by itself
// (TAMSIN_QUIT_AFTER_MS) with exit code 0, no sanitizer report and no word of a failed connection. Each start but the
// first meets the server just after the previous start left it.
//
// Exit code 0 when the program passed, 77 when Xvfb is not installed, 1 otherwise.

#include "platform/testsupport/XvfbProcess.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>

// The X headers come last: their macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>

namespace {

constexpr int kSkipped = 77;
// The sanitizer builds start slowly; a program that needs longer than this has hung.
constexpr int kDeadlineMs = 120000;
// Time the program gets after its first window appeared before it is asked to close, and between two requests.
constexpr int kSettleMs = 1000;
constexpr int kRepeatMs = 5000;

// Windows vanish between the calls that list and ask them: errors about them are expected.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The shown top-level windows that take WM_DELETE_WINDOW.
std::vector<Window> ClosableWindows(Display* display, Atom deleteWindow) {
    std::vector<Window> closable;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return closable;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom* protocols = nullptr;
        int protocolCount = 0;
        if (!XGetWMProtocols(display, children[i], &protocols, &protocolCount))
            continue;
        for (int p = 0; p < protocolCount; ++p) {
            if (protocols[p] == deleteWindow) {
                closable.push_back(children[i]);
                break;
            }
        }
        XFree(protocols);
    }
    if (children)
        XFree(children);
    return closable;
}

void AskToClose(Display* display, Window window, Atom protocols, Atom deleteWindow) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

// The program's environment without simulation mode, with private home folders in root; DISPLAY is set per server.
QProcessEnvironment ProgramEnvironment(const QTemporaryDir& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"TAMSIN_SIMULATION", "TAMSIN_QUIT_AFTER_MS", "WAYLAND_DISPLAY", "SESSION_MANAGER"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "home/.config"},
                   {"XDG_DATA_HOME", "home/.local/share"},
                   {"XDG_CACHE_HOME", "home/.cache"},
                   {"XDG_STATE_HOME", "home/.local/state"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& f : folders) {
        const QString path = root.filePath(QString::fromLatin1(f.folder));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(f.variable), path);
    }
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

bool HasSanitizerReport(const QByteArray& output) {
    return output.contains("Sanitizer") || output.contains("runtime error:");
}

int Fail(const char* program, const QString& why) {
    std::fprintf(stderr, "%s: %s\n", program, qPrintable(why));
    return 1;
}

// The program's output, passed on as it comes.
QByteArray PassOn(QProcess& program) {
    const QByteArray chunk = program.readAll();
    std::fwrite(chunk.constData(), 1, static_cast<size_t>(chunk.size()), stdout);
    std::fflush(stdout);
    return chunk;
}

// The --alone runs: the program as the server's only client, start after start.
int RunAlone(const char* self, int starts, const QProcessEnvironment& environment, const QString& program,
             const QStringList& arguments) {
    testsupport::XvfbProcess server;
    QString error;
    if (!server.Start(QStringLiteral("1920x1080x24"), {}, error,
                      testsupport::XvfbProcess::Resets::WhenLastClientLeaves))
        return Fail(self, error);
    QProcessEnvironment alone = environment;
    alone.insert(QStringLiteral("DISPLAY"), server.Name());
    alone.insert(QStringLiteral("TAMSIN_QUIT_AFTER_MS"), QStringLiteral("1500"));
    int failed = 0;
    for (int start = 1; start <= starts; ++start) {
        QProcess run;
        run.setProcessEnvironment(alone);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        run.start(program, arguments);
        QByteArray output;
        const QDeadlineTimer deadline(kDeadlineMs);
        while (run.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            run.waitForFinished(100);
            output += PassOn(run);
        }
        if (run.state() != QProcess::NotRunning) {
            run.kill();
            run.waitForFinished(5000);
        }
        output += PassOn(run);
        QString why;
        if (run.error() == QProcess::FailedToStart)
            why = QStringLiteral("did not start: ") + run.errorString();
        else if (run.exitStatus() != QProcess::NormalExit)
            why = QStringLiteral("crashed or hung");
        else if (run.exitCode() != 0)
            why = QStringLiteral("ended with exit code %1").arg(run.exitCode());
        else if (HasSanitizerReport(output))
            why = QStringLiteral("printed a sanitizer report");
        else if (output.contains("could not connect") || output.contains("cannot open the X display"))
            why = QStringLiteral("could not connect to the server");
        if (!why.isEmpty()) {
            ++failed;
            std::fprintf(stderr, "%s: start %d of %d %s\n", self, start, starts, qPrintable(why));
        }
    }
    if (failed > 0)
        return Fail(self, QStringLiteral("%1 of %2 starts failed").arg(failed).arg(starts));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* self = argv[0];
    std::vector<std::pair<QString, QString>> homeFiles;
    int first = 1;
    for (; first + 1 < argc && QByteArray(argv[first]) == "--home-file"; first += 2) {
        const QString argument = QString::fromLocal8Bit(argv[first + 1]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return Fail(self, QStringLiteral("--home-file wants <path in home>=<file>: ") + argument);
        homeFiles.emplace_back(argument.left(equals), argument.mid(equals + 1));
    }
    int aloneStarts = 0;
    if (first + 1 < argc && QByteArray(argv[first]) == "--alone") {
        aloneStarts = QByteArray(argv[first + 1]).toInt();
        first += 2;
    }
    if (first >= argc || aloneStarts < 0) {
        std::fprintf(stderr,
                     "usage: %s [--home-file <path in home>=<file>]... [--alone <starts>] <program> [arguments...]\n",
                     self);
        return 2;
    }
    if (!testsupport::XvfbProcess::Installed()) {
        std::fprintf(stderr, "%s: Xvfb is not installed\n", self);
        return kSkipped;
    }
    QStringList arguments;
    for (int i = first + 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTemporaryDir root;
    if (!root.isValid())
        return Fail(self, QStringLiteral("no temporary folder"));
    const QProcessEnvironment environment = ProgramEnvironment(root);
    for (const auto& [inHome, source] : homeFiles) {
        const QString target = root.filePath(QStringLiteral("home/") + inHome);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return Fail(self, QStringLiteral("cannot copy ") + source + QStringLiteral(" into the home"));
    }
    if (aloneStarts > 0)
        return RunAlone(self, aloneStarts, environment, QString::fromLocal8Bit(argv[first]), arguments);

    testsupport::XvfbProcess server;
    QString error;
    if (!server.Start(QStringLiteral("1920x1080x24"), {}, error))
        return Fail(self, error);

    Display* display = XOpenDisplay(server.Name().toLatin1().constData());
    if (!display)
        return Fail(self, QStringLiteral("cannot connect to ") + server.Name());
    XSetErrorHandler(IgnoreXError);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);

    QProcess program;
    QProcessEnvironment shown = environment;
    shown.insert(QStringLiteral("DISPLAY"), server.Name());
    program.setProcessEnvironment(shown);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // The program never outlives this driver, whatever ends it.
    program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program.start(QString::fromLocal8Bit(argv[first]), arguments);
    if (!program.waitForStarted(10000)) {
        XCloseDisplay(display);
        return Fail(self, QStringLiteral("the program did not start: ") + program.errorString());
    }

    QByteArray output;
    const auto passOn = [&] { output += PassOn(program); };
    const QDeadlineTimer deadline(kDeadlineMs);
    QDeadlineTimer nextRequest(QDeadlineTimer::Forever);
    int requests = 0;
    while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        program.waitForFinished(100);
        passOn();
        if (program.state() == QProcess::NotRunning)
            break;
        const std::vector<Window> windows = ClosableWindows(display, deleteWindow);
        if (windows.empty())
            continue;
        if (nextRequest.isForever()) {
            nextRequest.setRemainingTime(kSettleMs);
        } else if (nextRequest.hasExpired()) {
            for (Window window : windows)
                AskToClose(display, window, protocols, deleteWindow);
            XFlush(display);
            ++requests;
            nextRequest.setRemainingTime(kRepeatMs);
        }
    }
    XCloseDisplay(display);
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(5000);
        passOn();
        return Fail(self, requests == 0 ? QStringLiteral("the program showed no window it could be asked to close")
                                        : QStringLiteral("the program did not end after being asked to close"));
    }
    passOn();
    if (requests == 0)
        return Fail(self, QStringLiteral("the program ended before it was asked to close"));
    if (program.exitStatus() != QProcess::NormalExit)
        return Fail(self, QStringLiteral("the program crashed"));
    if (program.exitCode() != 0)
        return Fail(self, QStringLiteral("the program ended with exit code %1").arg(program.exitCode()));
    if (HasSanitizerReport(output))
        return Fail(self, QStringLiteral("the program's output holds a sanitizer report"));
    return 0;
}
