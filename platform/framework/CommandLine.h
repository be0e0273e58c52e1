#pragma once

#include <QString>

#include <cstdio>
#include <optional>

namespace framework {

// What a program tells about itself on its command line.
struct ProgramInfo {
    QString name;    // the executable's name, as in "TamsinQuell 1.0.0"
    QString version; // "1.0.0"
    QString summary; // one line: what the program is
};

// Handles --help (-h) and --version (-v) before any window or application object exists: prints the text to out
// and answers the exit code (0). Anything else (no options, or the toolkit's own such as -platform) answers
// nothing and the program starts.
std::optional<int> HandleInfoOptions(int argc, const char* const* argv, const ProgramInfo& info, std::FILE* out);

// The --help text: usage, the options and the environment settings the programs read.
QString HelpText(const ProgramInfo& info);

} // namespace framework
