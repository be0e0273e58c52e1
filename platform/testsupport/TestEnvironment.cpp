// Linked into every test executable: the tests run the same whether or not the developer's session names a display,
// and whatever the caller's user folders are (set, unset, or naming folders that do not exist).
// Nothing reaches the developer's X or Wayland server; a test that needs X starts a private Xvfb and names it.
// Nothing reaches the machine's system bus (and its colord) either: the address below leads nowhere, and a test
// that needs colord starts a private bus and names it (testsupport::PrivateColord).
// Every process gets private user folders of its own (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_STATE_HOME and an owner-only XDG_RUNTIME_DIR) in a temporary folder removed at exit. A child that a test
// starts from the same executable finds kPrivateRootVariable set and keeps the folders its parent handed it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr const char* kPrivateRootVariable = "TAMSIN_TEST_PRIVATE_ROOT";

// The folder made for this process; empty in a child that took its parent's.
std::string& PrivateRoot() {
    static std::string root;
    return root;
}
// The process that made it: a forked child that exits leaves it to its parent.
pid_t gOwner = 0;

// Removes the private folders, owner-only and read-only ones included (a test may leave a folder it made 0500).
void RemovePrivateRoot() {
    const std::string& root = PrivateRoot();
    if (root.empty() || ::getpid() != gOwner)
        return;
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, error);
}

void UsePrivateUserFolders() {
    if (const char* inherited = ::getenv(kPrivateRootVariable)) {
        std::error_code error;
        if (std::filesystem::is_directory(inherited, error))
            return;
    }
    const char* temporary = ::getenv("TMPDIR");
    std::string pattern =
        (temporary && *temporary ? std::string(temporary) : std::string("/tmp")) + "/tamsin-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        pattern = "/tmp/tamsin-test-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return; // the folders stay as the caller set them; the tests that need their own make them
    }
    PrivateRoot() = pattern;
    gOwner = ::getpid();
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_CACHE_HOME", "cache"},
                   {"XDG_STATE_HOME", "state"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& f : folders) {
        const std::string path = pattern + "/" + f.folder;
        std::error_code error;
        std::filesystem::create_directory(path, error);
        ::setenv(f.variable, path.c_str(), 1);
    }
    std::error_code error;
    std::filesystem::permissions(pattern + "/runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    ::setenv(kPrivateRootVariable, pattern.c_str(), 1);
    std::atexit(RemovePrivateRoot);
}

[[maybe_unused]] const bool gSessionDisplaysCleared = [] {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tamsin-tests-have-no-system-bus", 1);
    // Texts are measured at the programs' font resolution (framework::UseLayoutFontResolution), not the machine's.
    ::setenv("QT_FONT_DPI", "72", 0);
    UsePrivateUserFolders();
    return true;
}();

} // namespace
