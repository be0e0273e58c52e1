/*
 * Feeds argument lists to HandleInfoOptions and captures what it prints in memory. A returned code
 * means the program ends there with that status; nullopt means start-up goes on, and then nothing
 * may have been printed. A table covers the options alone and mixed with toolkit options, and a
 * last check looks for certain entries in the full help text.
 */
#include "platform/framework/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Printed(const std::vector<const char*>& arguments, std::optional<int>& code) {
    std::vector<const char*> argv{"TamsinQuell"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    code = framework::HandleInfoOptions(
        int(argv.size()), argv.data(),
        {QStringLiteral("TamsinQuell"), QStringLiteral("1.0.0"), QStringLiteral("Calibrates and profiles displays.")},
        out);
    // A memory stream's buffer and size are only settled by a flush or close, so text must not be
    // read before this. The buffer then belongs to the caller, who frees it after copying.
    std::fclose(out);
    std::string printed(text, size);
    std::free(text);
    return printed;
}

// --help and --version print and end the program before any window; everything else starts it.
TEST(CommandLine, InfoOptionsPrintAndEndOthersStart) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<int> code;
        const char* starts; // what the printed text starts with
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"--version"}, 0, "TamsinQuell 1.0.0\n"},
        {{"-v"}, 0, "TamsinQuell 1.0.0\n"},
        {{"--help"}, 0, "Usage: TamsinQuell [OPTION]\nCalibrates and profiles displays.\n"},
        {{"-h"}, 0, "Usage: TamsinQuell"},
        {{"-platform", "offscreen", "--version"}, 0, "TamsinQuell 1.0.0"},
        // A toolkit option's value is its own, not ours.
        {{"-title", "--help"}, std::nullopt, ""},
        {{"-platform", "xcb"}, std::nullopt, ""},
        {{"-reverse"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const char* a : c.arguments)
            joined += std::string(a) + ' ';
        SCOPED_TRACE(joined);
        std::optional<int> code;
        const std::string printed = Printed(c.arguments, code);
        EXPECT_EQ(code, c.code);
        // rfind from position 0 can match only at the very start, so this is a prefix test. An
        // empty prefix matches any output, hence the separate emptiness check below.
        EXPECT_EQ(printed.rfind(c.starts, 0), 0u) << printed;
        if (!c.code) {
            EXPECT_TRUE(printed.empty());
        }
    }
    std::optional<int> code;
    const std::string help = Printed({"--help"}, code);
    for (const char* line : {"  -h, --help", "  -v, --version", "TAMSIN_SIMULATION", "TAMSIN_REPORT_SERVER", "X11"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

} // namespace
