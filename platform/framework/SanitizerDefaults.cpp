// Built into the sanitized builds' executables only: the sanitizers' defaults and the leak checker's suppressions
// travel with the program, so a sanitized program started by hand behaves as one started by the test runner.
// Options given in ASAN_OPTIONS still override these.

// The address sanitizer's runtime of GCC 12 (libasan.so.8) follows each dynamic thread-local block that
// __tls_get_addr hands out. Where glibc (2.25 and later) allocated such a block 16 bytes past a page boundary, the
// runtime takes the two words before it for a glibc 2.19 block header and records a range made of whatever they
// hold; the leak check at exit then scans that range and dies ("Tracer caught signal 11"). The block lies wherever
// the heap puts it, so which run meets it follows the environment's size (GnuTLS, which the HTTP module's libcurl
// loads, is one such library). Not following those blocks loses the leak check nothing: each is a heap block that
// the thread's block vector, itself reached from the thread's static TLS, points to.
// An executable may add options of its own (TAMSIN_ASAN_MORE_OPTIONS, ":"-led).
#ifndef TAMSIN_ASAN_MORE_OPTIONS
#define TAMSIN_ASAN_MORE_OPTIONS ""
#endif
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0" TAMSIN_ASAN_MORE_OPTIONS; }

// One-off allocations inside system libraries that live until exit are not the programs' leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libQt6Core\n"
           "leak:libQt6Gui\n"
           "leak:libQt6DBus\n"
           "leak:libX11\n"
           "leak:libcrypto\n"
           "leak:libssl\n"
           "leak:libcurl\n"
           "leak:libx265\n";
}
