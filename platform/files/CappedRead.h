#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace files {

// A descriptor open for reading on the regular file at path, for readers that hand the file to a decoder. The file
// is opened without blocking and checked on the open descriptor, so a FIFO, device, socket or folder in its place is
// refused at once instead of stalling the open or the reads; a symlink to a regular file is opened through. The
// descriptor blocks again once checked and is the caller's to close. On failure: -1, *error names the file and says
// why, and *errorNumber holds the errno value behind it (EINVAL for a file that is not regular).
int OpenRegularFile(const QString& path, QString* error = nullptr, int* errorNumber = nullptr);

// The whole content of a regular file of at most cap bytes, opened as OpenRegularFile opens it. What is read is
// capped, whatever the size claims, and the buffer grows with what the file holds. On failure: no value, *error names
// the file and says why, and *errorNumber holds the errno value behind it (EINVAL for a file that is not regular, EFBIG
// for one over the cap).
std::optional<QByteArray> ReadCapped(const QString& path, qint64 cap, QString* error = nullptr,
                                     int* errorNumber = nullptr);

} // namespace files
