// Linked into every test executable: the tests run the same whether or not the developer's session names a display.
// Nothing reaches the developer's X or Wayland server; a test that needs X starts a private Xvfb and names it.
// Nothing reaches the machine's system bus (and its colord) either: the address below leads nowhere, and a test
// that needs colord starts a private bus and names it (testsupport::PrivateColord).

#include <cstdlib>

namespace {

[[maybe_unused]] const bool gSessionDisplaysCleared = [] {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tamsin-tests-have-no-system-bus", 1);
    // Texts are measured at the programs' font resolution (framework::UseLayoutFontResolution), not the machine's.
    ::setenv("QT_FONT_DPI", "72", 0);
    return true;
}();

} // namespace
