// Built into the sanitized builds' executables only: the leak checker's suppressions travel with the program, so a
// sanitized program started by hand reports the same leaks as one started by the test runner.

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
