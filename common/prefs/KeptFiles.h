#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

// What a program ended without its user (a signal, a logout without a session manager that lets it ask) would have
// asked about before quitting, kept in a folder of the program's own, $XDG_STATE_HOME/<applicationFolder>/kept, for
// its next start to offer back. Files are written whole (never a part), and nothing kept is replaced by another.
namespace KeptFiles {

QDir Folder(const QString& applicationFolder);
// Writes bytes as the kept file over when it is given (the file the held work came from, written again), else as a
// new file named after fileName, without leading dots (" 2", " 3", ... before the extension when the name is
// taken). The file's path;
// empty when it could not be written, and *error says why.
QString Keep(const QString& applicationFolder, const QString& fileName, const QByteArray& bytes,
             const QString& over = {}, QString* error = nullptr);
// The kept regular files whose names end with suffix, oldest first; the leftovers of writes killed midway are not
// among them.
QStringList Files(const QString& applicationFolder, const QString& suffix);

} // namespace KeptFiles
