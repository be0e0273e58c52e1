#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace files {

// The whole content of a regular file of at most cap bytes. The file is opened without blocking and checked on the
// open descriptor, so a FIFO, device, socket or folder in its place is refused instead of stalling or streaming
// without end; a symlink to a regular file is read through. What is read is capped, whatever the size claims, and
// the buffer grows with what the file holds. On failure: no value, *error names the file and says why, and
// *errorNumber holds the errno value behind it (EINVAL for a file that is not regular, EFBIG for one over the cap).
std::optional<QByteArray> ReadCapped(const QString& path, qint64 cap, QString* error = nullptr,
                                     int* errorNumber = nullptr);

} // namespace files
