#pragma once

// What the intake benches share: the clock, the --runs argument and the engine's timed read.

#include "calibrator/softproof/engine/ImageRead.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace intakebench {

inline double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The N of --runs N (at least 1), else runs.
inline int Runs(int argc, char** argv, int runs = 3) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    return runs;
}

// The seconds read() takes, which reads into the engine's large picture; a failed read ends the bench with its
// error.
inline double TimedRead(const char* bench, const std::function<softproof::ReadResult()>& read) {
    const auto start = std::chrono::steady_clock::now();
    const softproof::ReadResult result = read();
    const double seconds = Seconds(start);
    if (!result.Ok()) {
        std::fprintf(stderr, "%s: the engine's read failed: %s\n", bench, qPrintable(result.error));
        std::exit(1);
    }
    return seconds;
}

} // namespace intakebench
