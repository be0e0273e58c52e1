#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files that switch the program's behaviour are read only when no other user can have written them.
namespace TrustedFile {

// The content (at most cap bytes) of a regular file when the file and the folder that holds it (both after
// following links) belong to the current user, or to root when rootMayOwn, and neither is writable by others or
// by a group other than the user's own. Otherwise no value; *why then says why (empty when the file is missing).
std::optional<QByteArray> Read(const QString& path, qint64 cap, bool rootMayOwn, QString* why = nullptr);

} // namespace TrustedFile
