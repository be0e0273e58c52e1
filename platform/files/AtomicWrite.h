#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// The cap CopyAside reads by default.
constexpr qint64 kMaxCopyAsideBytes = 256 * 1024 * 1024;

// Replaces the file at path with bytes, whole: they go to a temporary file in the file's folder that is flushed,
// synced and renamed over the file, and the folder is synced, so no reader, crash or full disk sees a part. A symlink
// (or a chain of them) is resolved to its final target and the target is replaced inside its own folder; the link
// stays. Anything existing there that is not a regular file (FIFO, device, socket, folder) is refused. A replaced
// file's permission bits are kept; a new file gets the usual ones (0666 less the umask). On failure the old file is
// untouched, *error names the file and says why, and *errorNumber holds the errno value behind it.
bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr, int* errorNumber = nullptr);

// Writes bytes whole as a new file at path, as WriteAtomic does, but never replaces anything: when something exists
// at path (a file, a link, anything) nothing is written and errorNumber is EEXIST. The file appears complete or not
// at all, and a file another process creates there meanwhile is not overwritten either.
bool WriteNew(const QString& path, const QByteArray& bytes, QString* error = nullptr, int* errorNumber = nullptr);

// Writes a copy of the regular file at path to copyPath (through WriteAtomic): a file of its own holding the bytes
// and the permission bits, never a second name for the same file, so that replacing the original later cannot
// change the copy. At most cap bytes are copied; a larger file is refused.
bool CopyAside(const QString& path, const QString& copyPath, QString* error = nullptr, int* errorNumber = nullptr,
               qint64 cap = kMaxCopyAsideBytes);

} // namespace files
