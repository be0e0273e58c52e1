// Linked into every test executable: the tests run the same whether or not the developer's session names a display.
// Nothing reaches the developer's X or Wayland server; a test that needs X starts a private Xvfb and names it.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool gSessionDisplaysCleared = [] {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // Texts are measured at the programs' font resolution (framework::UseLayoutFontResolution), not the machine's.
    ::setenv("QT_FONT_DPI", "72", 0);
    return true;
}();

} // namespace
