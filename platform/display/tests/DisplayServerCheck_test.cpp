#include "platform/display/DisplayServerCheck.h"

#include <gtest/gtest.h>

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

TEST(DisplayServerCheck, PlatformOptionOverridesTheEnvironment) {
    const char* argv[] = {"TamsinQuell", "-platform", "offscreen"};
    EXPECT_EQ(display::CurrentDisplayEnvironment(3, argv).platform, QStringLiteral("offscreen"));
}

} // namespace
