#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// A private Xvfb server for tests. The server picks a free display number itself (-displayfd), so tests running
// side by side never share one.
class XvfbProcess {
public:
    XvfbProcess() = default;
    ~XvfbProcess() { Stop(); }
    XvfbProcess(const XvfbProcess&) = delete;
    XvfbProcess& operator=(const XvfbProcess&) = delete;

    static bool Installed();
    // Whether the server resets when its last client leaves, as a server of a kiosk session or xvfb-run does (it
    // then takes no connection for a moment), or never.
    enum class Resets { Never, WhenLastClientLeaves };
    // Starts the server with one screen of that geometry ("1280x1024x24") and waits, bounded, until a client can
    // connect (until it is ready, for a server that resets: no client has connected to it then). False with the
    // reason in error when it cannot.
    bool Start(const QString& screen, const QStringList& extraArguments, QString& error, Resets resets = Resets::Never);
    void Stop();
    bool Running() const { return mServer.state() == QProcess::Running; }
    // ":N"
    const QString& Name() const { return mName; }

    // For the main of a test program that needs X, before the application object is made: unless the program only
    // lists its tests, starts the server with that screen and points the program's display and Qt platform at it;
    // otherwise the program runs on the offscreen platform and error says why (its tests then skip).
    bool StartForTestProgram(int argc, char** argv, const QString& screen, QString& error);

    // A test that needs a private server of its own (one with a window manager, or one it is the only client of)
    // runs its program again as a client of that server, naming it in this variable.
    static constexpr char kClientDisplay[] = "TAMSIN_TEST_X_DISPLAY";
    // For the main of such a test program, before the application object is made: points the program's display and
    // Qt platform at the server kClientDisplay names, or at the offscreen platform when it names none (the session's
    // display never reaches a test). Whether this run is such a client.
    static bool UseClientDisplay();

private:
    QProcess mServer;
    QString mName;
};

// Asks the window manager of the server to close the window, as its close button, a close key or "wmctrl -c" do.
void AskWindowManagerToClose(const QString& server, unsigned long window);

} // namespace testsupport
