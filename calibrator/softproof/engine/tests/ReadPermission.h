#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace softprooftest {

// Holds the calling thread to the files' permission bits while it lives: a process running as root (or with the
// capability to override them) reads a file of mode 000 like any other, so the thread's effective capabilities that
// pass over read permissions are set aside, and given back when it ends. Capabilities belong to each thread: other
// threads of the test program keep theirs.
class ReadPermissionHeld {
public:
    ReadPermissionHeld() {
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        mHeader.pid = 0;
        if (::syscall(SYS_capget, &mHeader, mBefore) != 0)
            return;
        __user_cap_data_struct held[2] = {mBefore[0], mBefore[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            held[capability / 32].effective &= ~(1u << (capability % 32));
        mChanged = ::syscall(SYS_capset, &mHeader, held) == 0;
    }
    ~ReadPermissionHeld() {
        if (mChanged)
            ::syscall(SYS_capset, &mHeader, mBefore);
    }
    ReadPermissionHeld(const ReadPermissionHeld&) = delete;
    ReadPermissionHeld& operator=(const ReadPermissionHeld&) = delete;

private:
    __user_cap_header_struct mHeader{};
    __user_cap_data_struct mBefore[2]{};
    bool mChanged = false;
};

} // namespace softprooftest
