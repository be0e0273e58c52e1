#include "platform/display/DisplayServerCheck.h"
#include "platform/testsupport/XvfbProcess.h"

#include <gtest/gtest.h>

// The X headers come last: their macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>

namespace {

// The start is refused, with the reason, exactly when no platform the toolkit will try can reach its server.
TEST(DisplayServerCheck, RefusesOnlyWhenNoPlatformReachesADisplay) {
    struct Case {
        const char* platform;
        const char* x11;
        const char* wayland;
        bool x11Answers;
        const char* reason; // nullptr: the program starts
    };
    const Case cases[] = {
        {"", ":0", "", true, nullptr},
        {"", "", "wayland-0", false, nullptr},
        {"", "", "", false, "no display to show its windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"", ":7", "", false, "cannot open the X display \":7\""},
        {"xcb", "", "wayland-0", false, "no display to show its windows on"},
        {"wayland", ":0", "", true, "no display to show its windows on"},
        {"wayland;xcb", ":0", "", true, nullptr},
        {"xcb:nograb", ":1", "", true, nullptr},
        {"offscreen", "", "", false, nullptr},
        {"minimal", "", "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " | " + c.x11 + " | " + c.wayland);
        QString asked;
        const auto reason = display::MissingDisplayServer(
            {QString::fromLatin1(c.platform), QString::fromLatin1(c.x11), QString::fromLatin1(c.wayland)},
            [&](const QString& name) {
                asked = name;
                return c.x11Answers;
            });
        ASSERT_EQ(reason.has_value(), c.reason != nullptr) << (reason ? reason->toStdString() : "");
        if (!reason)
            continue;
        EXPECT_TRUE(reason->startsWith(QLatin1String(c.reason))) << reason->toStdString();
        EXPECT_TRUE(reason->contains(QLatin1String("X11"))) << "says how to start it";
        EXPECT_TRUE(reason->contains(QLatin1String("TAMSIN_SIMULATION=default")));
        EXPECT_FALSE(reason->contains(QLatin1Char('\n')));
    }
}

TEST(DisplayServerCheck, NoServerAtANameThatIsNotOpen) {
    EXPECT_FALSE(display::X11DisplayReachable(QStringLiteral(":4711")));
}

// A server that resets when its last client leaves (a kiosk session, xvfb-run), checked again and again as start after
// start checks it: the check reaches it while it resets after the client before, and the connection it keeps holds
// it from resetting under the client that comes next (an atom that client interned stays), until it is released.
TEST(DisplayServerCheck, AServerThatResetsIsReachedAndKeptFromResettingWhileHeld) {
    if (!testsupport::XvfbProcess::Installed())
        GTEST_SKIP() << "Xvfb is not installed";
    testsupport::XvfbProcess server;
    QString error;
    ASSERT_TRUE(
        server.Start(QStringLiteral("640x480x24"), {}, error, testsupport::XvfbProcess::Resets::WhenLastClientLeaves))
        << error.toStdString();
    const QByteArray name = server.Name().toLatin1();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(display::HoldX11Display(server.Name()));
        EXPECT_TRUE(display::CheckedDisplayHeld());
        const QByteArray atom = "TAMSIN_RESET_PROBE_" + QByteArray::number(round);
        Display* next = XOpenDisplay(name.constData());
        ASSERT_NE(next, nullptr) << "the held server took a new client at once";
        XInternAtom(next, atom.constData(), False);
        XCloseDisplay(next);
        Display* after = XOpenDisplay(name.constData());
        ASSERT_NE(after, nullptr) << "the server did not reset while the check's connection was held";
        EXPECT_NE(XInternAtom(after, atom.constData(), True), 0ul) << "the server reset while held";
        XCloseDisplay(after);
        display::ReleaseCheckedDisplay();
        EXPECT_FALSE(display::CheckedDisplayHeld());
        // The server now resets, with no client left; the next round's check meets it so.
    }
    EXPECT_TRUE(display::X11DisplayReachable(server.Name()));
}

TEST(DisplayServerCheck, PlatformOptionOverridesTheEnvironment) {
    const char* argv[] = {"TamsinQuell", "-platform", "offscreen"};
    EXPECT_EQ(display::CurrentDisplayEnvironment(3, argv).platform, QStringLiteral("offscreen"));
}

} // namespace
