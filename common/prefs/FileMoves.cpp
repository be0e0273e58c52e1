#include "common/prefs/FileMoves.h"

#include "platform/files/AtomicWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <cerrno>

namespace PreferencesUtils {
namespace {

bool IsLockFile(const QString& name) { return name.startsWith(QLatin1Char('.')) && name.endsWith(u".lock"); }

// A write still under way in the old place (".<name>.tmp-<random>") is no file of the store yet.
bool IsTemporary(const QString& name) { return name.startsWith(QLatin1Char('.')) && name.contains(u".tmp-"); }

void Note(QStringList* problems, const QString& text) {
    if (problems)
        problems->append(text);
}

// Moves one regular file; true when it now lives at to.
bool MoveFile(const QString& from, const QString& to, QStringList* problems) {
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
        Note(problems, to + QStringLiteral(": the folder cannot be made"));
        return false;
    }
    QString error;
    int number = 0;
    if (files::MoveNew(from, to, &error, &number))
        return true;
    // A file already in the new place is kept there, and the old one where it was; one another start moved
    // meanwhile is gone from the old place.
    if (number != EEXIST && number != ENOENT)
        Note(problems, error);
    return false;
}

// Removes the folders under root (root too) that hold nothing but the lock files of stores, deepest first.
void RemoveEmptied(const QString& root) {
    QStringList folders{root};
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(it.next());
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : folders) {
        QDir dir(folder);
        const QStringList left = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!std::all_of(left.begin(), left.end(), IsLockFile))
            continue;
        for (const QString& lock : left)
            dir.remove(lock);
        QDir().rmdir(folder);
    }
}

} // namespace

int MoveToNewPlaces(const QList<FileMove>& moves, const QString& lockPath, QStringList* problems) {
    // Once everything has moved, the old places are gone: a start has nothing to move and no lock to wait for.
    if (std::none_of(moves.begin(), moves.end(), [](const FileMove& move) {
            const QFileInfo from(move.from);
            return !from.isSymLink() && from.exists();
        }))
        return 0;
    // Two programs starting together take turns. A holder that keeps the lock through its one bounded wait does not
    // hold the moves back: no move replaces anything, so what that holder moved meanwhile stays where it put it.
    const files::StoreLock lock(lockPath);
    int moved = 0;
    for (const FileMove& move : moves) {
        const QFileInfo from(move.from);
        if (from.isSymLink() || !from.exists())
            continue;
        if (from.isFile()) {
            moved += MoveFile(move.from, move.to, problems) ? 1 : 0;
            continue;
        }
        if (!from.isDir())
            continue;
        // What writes killed midway left in the old folder is not carried along.
        QDirIterator folders(move.from, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                             QDirIterator::Subdirectories);
        files::SweepTemporaries(move.from);
        while (folders.hasNext())
            files::SweepTemporaries(folders.next());
        const QDir root(move.from);
        QDirIterator it(move.from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (IsLockFile(it.fileName()) || IsTemporary(it.fileName()) || !it.fileInfo().isFile())
                continue;
            moved += MoveFile(path, move.to + QLatin1Char('/') + root.relativeFilePath(path), problems) ? 1 : 0;
        }
        RemoveEmptied(move.from);
    }
    return moved;
}

} // namespace PreferencesUtils
