/*
 * Finds out, before the toolkit starts, whether one of its platforms could reach a display, and
 * keeps the X connection that proved it. AnswerBeforeStart answers the information options,
 * collects the command line and environment into a DisplayEnvironment, and passes HoldX11Display
 * as the probe to MissingDisplayServer. A successful probe thus leaves its connection in gHeld
 * until ReleaseCheckedDisplay closes it.
 */
#include "platform/display/DisplayServerCheck.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <X11/Xlib.h>

#include <cstdio>

namespace display {
namespace {

// The one connection kept open, owned here; null while none is held.
Display* gHeld = nullptr;

// Whether a local server's socket is there: ":N", ":N.S" and "unix:N" name /tmp/.X11-unix/XN. A server that resets
// keeps it; one that has gone takes it along.
bool LocalServerSocketExists(const QString& name) {
    // "unix:1.0" captures "1" and leads to the socket X1. A name with a host, such as "host:0",
    // does not match, so Connect gives up on it after one attempt.
    static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch match = local.match(name);
    return match.hasMatch() && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + match.captured(1));
}

// A connection to the server at name. A local server that refuses while its socket is there (it is resetting) is
// tried again until the wait is over.
Display* Connect(const QString& name) {
    const QByteArray bytes = name.toLocal8Bit();
    const QDeadlineTimer deadline(kServerResetWaitMs);
    for (;;) {
        if (Display* connection = XOpenDisplay(bytes.constData()))
            return connection;
        // Tested only after a failed attempt, so the server is asked at least once. A missing
        // socket ends the wait at once, since no reset is under way that could be waited out.
        if (deadline.hasExpired() || !LocalServerSocketExists(name))
            return nullptr;
        QThread::msleep(20);
    }
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment(int argc, const char* const* argv) {
    DisplayEnvironment environment;
    environment.platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    // The command line overrides the environment, and the last of several options wins. The bound
    // i + 1 < argc ignores an option that stands last without a value.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i] ? argv[i] : "");
        if (argument == "-platform" || argument == "--platform")
            environment.platform = QString::fromLocal8Bit(argv[i + 1]);
    }
    environment.x11Display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    environment.waylandDisplay = QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
    return environment;
}

bool X11DisplayReachable(const QString& name) {
    Display* connection = Connect(name);
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

bool HoldX11Display(const QString& name) {
    // The new connection is opened before the old one is closed, so a server asked twice is not
    // left without a client in between. When the attempt fails, the old connection is closed as
    // well and nothing is held.
    Display* connection = Connect(name);
    ReleaseCheckedDisplay();
    gHeld = connection;
    return connection != nullptr;
}

void ReleaseCheckedDisplay() {
    if (gHeld)
        XCloseDisplay(gHeld);
    gHeld = nullptr;
}

bool CheckedDisplayHeld() { return gHeld != nullptr; }

std::optional<QString> MissingDisplayServer(const DisplayEnvironment& environment,
                                            const std::function<bool(const QString&)>& x11Reachable) {
    // The default tries X11 and Wayland as the session offers them.
    QStringList platforms = environment.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        platforms = {QStringLiteral("xcb"), QStringLiteral("wayland")};
    bool triedX11 = false;
    // One usable platform is enough. With "xcb;wayland", an X server that does not answer lets the
    // loop go on to Wayland; one that answers ends it, and the Wayland entry is not looked at.
    for (QString platform : platforms) {
        platform = platform.section(QLatin1Char(':'), 0, 0).trimmed(); // "xcb:option=value"
        if (platform == QLatin1String("xcb")) {
            triedX11 = true;
            if (!environment.x11Display.isEmpty() && x11Reachable(environment.x11Display))
                return std::nullopt;
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            // Wayland is judged by its variable alone, without a connection. The prefix test also
            // accepts names such as "wayland-egl".
            if (!environment.waylandDisplay.isEmpty())
                return std::nullopt;
        } else {
            return std::nullopt; // offscreen, minimal, vnc, eglfs, linuxfb: no session display needed
        }
    }
    const QString how = QStringLiteral("start it in an X11 session (or under XWayland), or in simulation mode "
                                       "(TAMSIN_SIMULATION=default) under Wayland");
    if (triedX11 && !environment.x11Display.isEmpty())
        return QStringLiteral("cannot open the X display \"%1\": %2").arg(environment.x11Display, how);
    return QStringLiteral("no display to show its windows on (neither DISPLAY nor WAYLAND_DISPLAY is set): ") + how;
}

std::optional<int> AnswerBeforeStart(int argc, const char* const* argv, const framework::ProgramInfo& info) {
    // Comes first so that the information options work without a display server and open no
    // connection.
    if (const std::optional<int> code = framework::HandleInfoOptions(argc, argv, info, stdout))
        return code;
    if (const std::optional<QString> missing =
            MissingDisplayServer(CurrentDisplayEnvironment(argc, argv), HoldX11Display)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(info.name), qPrintable(*missing));
        return 1;
    }
    return std::nullopt;
}

} // namespace display
