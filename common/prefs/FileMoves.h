#pragma once

#include <QList>
#include <QString>

// The one-time move of the programs' files from the places earlier versions kept them in (everything in the
// preferences folder) to their own places (data, state and documents folders).
namespace PreferencesUtils {

// A file, or a folder whose files go together, and where it goes.
struct FileMove {
    QString from;
    QString to;
};

// Moves each regular file named by moves (a folder's files at any depth, to the same relative paths under to) to
// its new place, one file at a time, atomically and never replacing anything: a file that is in both places
// already stays where it is, in both. Links and other special files are left. Old folders that end up empty go,
// with the lock files of the stores that were in them. The store lock of lockPath is held meanwhile, so that two
// programs starting together take turns; it is not taken when no earlier place is left, and a lock another process
// keeps costs one bounded wait, after which the moves go on (none of them replaces anything). The number of files
// moved; a second call moves nothing. Each file that could not be moved is named in *problems.
int MoveToNewPlaces(const QList<FileMove>& moves, const QString& lockPath, QStringList* problems = nullptr);

} // namespace PreferencesUtils
