#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>
#include <time.h>

namespace files {

// What tells one version of a file from another without reading it, for every reader and store that asks whether a
// file changed since it last looked: which file it is (device and inode: a file put in its place by a rename is
// another), its size, and its last modification and last status change to the nanosecond. A rewrite of the same size
// whose modification time was put back still moves the status change, which no one can set.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const;
};

// The stamp of the regular file at path, through links unless followLinks is false; none when there is no regular
// file there (nothing, a folder, a FIFO, a device, or with followLinks false a link).
std::optional<FileStamp> StampOf(const QString& path, bool followLinks = true);

} // namespace files
