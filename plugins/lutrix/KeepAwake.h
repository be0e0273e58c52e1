#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

// Keeps the machine and the display awake while any handle is out, by inhibiting the desktop's screen saver and
// idle handling over the session bus. Handles nest: each Acquire gives a new non-zero handle, and the inhibition
// it made ends when that handle is released. Without a session bus or screen-saver service the handles still work
// and nothing is inhibited. Safe to use from any thread.
class KeepAwake {
public:
    static KeepAwake& Instance();

    uint64_t Acquire();
    // Releases a handle; an unknown or already released handle changes nothing.
    void Release(uint64_t handle);
    // How many handles are out.
    std::size_t Outstanding() const;

private:
    KeepAwake() = default;

    static std::optional<uint32_t> Inhibit();
    static void UnInhibit(uint32_t cookie);

    mutable std::mutex mMutex;
    uint64_t mNextHandle = 1;
    std::map<uint64_t, std::optional<uint32_t>> mHandles; // handle -> the service's cookie, if it gave one
};
