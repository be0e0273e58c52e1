#pragma once

#include "platform/framework/CommandLine.h"

#include <QString>

#include <functional>
#include <optional>

namespace display {

// What decides where the windowing layer shows its windows: the platform asked for ("-platform" or
// QT_QPA_PLATFORM, a list separated by ';', empty for the default) and the display servers named by the session.
struct DisplayEnvironment {
    QString platform;
    QString x11Display;     // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
};

// Read from this process's command line and environment.
DisplayEnvironment CurrentDisplayEnvironment(int argc, const char* const* argv);

// Whether an X server answers at that display name. A local server that refuses connections for a moment while its
// socket is there (it resets when its last client leaves, and takes none meanwhile) is asked again for up to
// kServerResetWaitMs.
bool X11DisplayReachable(const QString& name);
constexpr int kServerResetWaitMs = 5000;

// X11DisplayReachable, keeping the connection open (in place of one kept before) until ReleaseCheckedDisplay: a
// server whose only client the check was would reset when it left, and the toolkit, connecting during that reset,
// would fail and end the process. The program releases it once its application object has its own connection.
bool HoldX11Display(const QString& name);
void ReleaseCheckedDisplay();
// Whether a connection of the check is held now.
bool CheckedDisplayHeld();

// The toolkit ends the process when none of its platforms can reach a display server, before the program can
// say anything. Checked before the application object is made: the reason, in one line, when no display can be
// reached; nothing when one can or when the platform needs none (offscreen, minimal, a framebuffer).
std::optional<QString> MissingDisplayServer(const DisplayEnvironment& environment,
                                            const std::function<bool(const QString&)>& x11Reachable);

// What a program checks before its application object exists: --help and --version are answered, and a missing
// display server is reported on stderr in one line. The exit code when the program ends there. An X server found
// keeps the check's connection (HoldX11Display) until ReleaseCheckedDisplay.
std::optional<int> AnswerBeforeStart(int argc, const char* const* argv, const framework::ProgramInfo& info);

} // namespace display
