// Starts colord (the program and arguments given) in a private mount namespace whose /var/lib/colord is a fresh
// tmpfs, so that nothing colord stores reaches the machine's own colord state. Exits with 77 when the namespace
// or the tmpfs cannot be made: colord is then never started.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <linux/magic.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

constexpr int kCannotIsolate = 77;
constexpr const char* kStateFolder = "/var/lib/colord";

int Refuse(const char* what) {
    std::fprintf(stderr, "tamsin_colord_namespace: %s: %s\n", what, std::strerror(errno));
    return kCannotIsolate;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamsin_colord_namespace <colord> [arguments...]\n");
        return 2;
    }
    if (unshare(CLONE_NEWNS) != 0)
        return Refuse("no private mount namespace");
    // Mounts made here must not travel back to the machine's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Refuse("the mounts cannot be made private");
    if (mount("tamsin-colord", kStateFolder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755,size=16m") != 0)
        return Refuse("no tmpfs on /var/lib/colord");
    struct statfs state {};
    if (statfs(kStateFolder, &state) != 0 || state.f_type != TMPFS_MAGIC)
        return Refuse("/var/lib/colord is not the private tmpfs");
    if (mkdir("/var/lib/colord/icc", 0755) != 0 && errno != EEXIST)
        return Refuse("no /var/lib/colord/icc");
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "tamsin_colord_namespace: %s cannot be started: %s\n", argv[1], std::strerror(errno));
    return 127;
}
