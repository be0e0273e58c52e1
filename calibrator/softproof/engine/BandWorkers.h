#pragma once

#include <cstdint>
#include <functional>

namespace softproof {

// Runs work(first, count) over the rows [0, total) in bands of band rows (at least 1), which the calling thread and
// up to threads - 1 helpers take in turn; returns once every band is done. The helpers are threads kept for the
// life of the process, started as they are first wanted, so a repaint starts none. Several callers may run bands at
// once; threads <= 1 runs every band on the calling thread.
void RunBands(int64_t total, int64_t band, int threads, const std::function<void(int64_t first, int64_t count)>& work);

// The band for rows shared among threads: about kBandsPerThread bands a thread, so that on a machine whose cores are
// partly busy with other work a slow core holds up only its own small band, not a whole share of the rows.
constexpr int64_t kBandsPerThread = 8;
constexpr int64_t BandRows(int64_t rows, int threads) {
    const int64_t bands = (threads < 1 ? 1 : threads) * kBandsPerThread;
    return rows / bands < 1 ? 1 : rows / bands;
}

} // namespace softproof
