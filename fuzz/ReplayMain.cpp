// Feeds every file of the folders (or files) named on the command line to the fuzz target once, in name order, so
// that the normal build runs the targets over their corpora. A file ending in ".gz" is handed over decompressed (large
// reproducers are kept compressed). An input that crashes stops the run with the sanitizer's report; one that takes
// longer than the time limit stops it with its name. The limit counts the processor time the process spends on the
// input (all its threads), not the time on the clock, so that a machine busy with other work does not fail an input;
// an input still unread after kHangMs on the clock, or after four limits of processor time, has hung. Exit code 0
// when every input was read in time.
//
//   <target>_replay [--limit-ms N] [--skip NAME]... PATH...
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An input not read after this long on the clock has hung, however busy the machine is.
constexpr long kHangMs = 120000;

// The processor time this process has spent, in milliseconds.
long ProcessorMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool ReadWhole(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The gzip stream's content, false when it is not one.
bool Gunzip(const std::vector<uint8_t>& packed, std::vector<uint8_t>& plain) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    plain.clear();
    int status = Z_OK;
    uint8_t chunk[1 << 16];
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        plain.insert(plain.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    return status == Z_STREAM_END;
}

struct Watch {
    std::mutex mutex;
    std::string current;
    Clock::time_point started;
    long startedMs = 0; // ProcessorMs
    bool busy = false;
    std::atomic<bool> done{false};
};

} // namespace

int main(int argc, char** argv) {
    long limitMs = 3000;
    std::vector<std::string> skipped;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--limit-ms" && i + 1 < argc) {
            limitMs = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--skip" && i + 1 < argc) {
            skipped.emplace_back(argv[++i]);
        } else if (fs::is_directory(arg)) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(arg))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (fs::is_regular_file(arg)) {
            inputs.emplace_back(arg);
        } else {
            std::fprintf(stderr, "replay: no such input: %s\n", arg.c_str());
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    std::erase_if(inputs, [&](const fs::path& p) {
        return std::find(skipped.begin(), skipped.end(), p.filename().string()) != skipped.end();
    });

    LLVMFuzzerInitialize(&argc, &argv);

    // A hang never returns to the loop: the watchdog names the input and ends the process.
    Watch watch;
    std::thread watchdog([&] {
        while (!watch.done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::lock_guard lock(watch.mutex);
            if (!watch.busy)
                continue;
            const long processorMs = ProcessorMs() - watch.startedMs;
            const auto clockMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - watch.started).count();
            if (processorMs > 4 * limitMs || clockMs > kHangMs) {
                std::fprintf(stderr, "replay: %s still runs after %ld ms of processor time, %ld ms on the clock\n",
                             watch.current.c_str(), processorMs, static_cast<long>(clockMs));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    });

    int failures = 0;
    long slowestMs = 0;
    for (const fs::path& path : inputs) {
        std::vector<uint8_t> bytes;
        if (!ReadWhole(path, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            ++failures;
            continue;
        }
        if (path.extension() == ".gz") {
            std::vector<uint8_t> plain;
            if (!Gunzip(bytes, plain)) {
                std::fprintf(stderr, "replay: %s is no gzip stream\n", path.c_str());
                ++failures;
                continue;
            }
            bytes.swap(plain);
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
        {
            std::lock_guard lock(watch.mutex);
            watch.current = path.string();
            watch.started = Clock::now();
            watch.startedMs = ProcessorMs();
            watch.busy = true;
        }
        const long start = ProcessorMs();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        const long ms = ProcessorMs() - start;
        {
            std::lock_guard lock(watch.mutex);
            watch.busy = false;
        }
        slowestMs = std::max(slowestMs, ms);
        if (ms > limitMs) {
            std::fprintf(stderr, "replay: %s took %ld ms of processor time (limit %ld ms)\n", path.c_str(), ms,
                         limitMs);
            ++failures;
        }
    }
    watch.done = true;
    watchdog.join();
    std::fprintf(stderr, "replay: %zu inputs, slowest %ld ms of processor time, %d failed\n", inputs.size(), slowestMs,
                 failures);
    if (inputs.empty())
        return 2;
    return failures == 0 ? 0 : 1;
}
