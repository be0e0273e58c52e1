#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace files {

// The cap CopyAside reads by default.
constexpr qint64 kMaxCopyAsideBytes = 256 * 1024 * 1024;
// A temporary file whose writer is gone is left over once it is this old (the moment between its creation and its
// lock); where no lock can be taken, once it is older than any write takes.
constexpr double kStaleUnlockedSeconds = 2;
constexpr double kStaleTemporarySeconds = 60;
// How long a StoreLock waits for another holder by default: once per process and store (see StoreLock); and how
// long at most while that holder is seen writing the store.
constexpr int kStoreLockWaitMs = 500;
constexpr int kStoreLockWorkingWaitMs = 5000;

// Replaces the file at path with bytes, whole: they go to a temporary file in the file's folder that is flushed,
// synced and renamed over the file, and the folder is synced, so no reader, crash or full disk sees a part. The
// temporary file ".<name>.tmp-<random>" is locked while its writer lives; before writing, the leftovers of earlier
// writes of the same file that were killed midway are removed (SweepTemporaries' rule). A symlink
// (or a chain of them) is resolved to its final target and the target is replaced inside its own folder; the link
// stays. Anything existing there that is not a regular file (FIFO, device, socket, folder) is refused. A replaced
// file's permission bits are kept; a new file gets the usual ones (0666 less the umask). On failure the old file is
// untouched, *error names the file and says why, and *errorNumber holds the errno value behind it.
bool WriteAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr, int* errorNumber = nullptr);

// Whether the user made the existing file at path read-only: it carries no write permission bit at all (which holds
// the superuser too, whom the system would let write it), or this user may not write it. False for a missing file.
bool IsReadOnly(const QString& path);

// The outcome of WriteStore.
enum class StoreWrite {
    Written,       // the file holds bytes
    ReadOnly,      // the user made the file read-only: it is left as it is, and the store is to say so now
    StillReadOnly, // the same, already said in this process since the file was last written
    Failed,        // WriteAtomic failed: the old file is unchanged
};
// The write of a store's own file (preferences, display records, history, profile assignments): a file the user made
// read-only (IsReadOnly) is never replaced, however the program changes what the store holds, and the store goes on
// with what it holds in memory. It says so once in this process for each file (ReadOnly, then StillReadOnly) until a
// write of that file succeeds again. Any other file is written as WriteAtomic writes it. On any outcome but Written,
// *error names the file and says why and *errorNumber holds the errno value (EACCES for a read-only file).
StoreWrite WriteStore(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                      int* errorNumber = nullptr);

// Writes bytes whole as a new file at path, as WriteAtomic does, but never replaces anything: when something exists
// at path (a file, a link, anything) nothing is written and errorNumber is EEXIST. The file appears complete or not
// at all, and a file another process creates there meanwhile is not overwritten either.
bool WriteNew(const QString& path, const QByteArray& bytes, QString* error = nullptr, int* errorNumber = nullptr);

// Moves the regular file at from to the new name to, never replacing anything there (EEXIST then, and the file
// stays where it was): one rename where both names are on one file system, else a whole copy made as WriteNew makes
// it, with the permission bits kept, before the original is removed. Nothing is lost on any failure.
bool MoveNew(const QString& from, const QString& to, QString* error = nullptr, int* errorNumber = nullptr);

// Writes a copy of the regular file at path to copyPath (through WriteAtomic): a file of its own holding the bytes
// and the permission bits, never a second name for the same file, so that replacing the original later cannot
// change the copy. At most cap bytes are copied; a larger file is refused.
bool CopyAside(const QString& path, const QString& copyPath, QString* error = nullptr, int* errorNumber = nullptr,
               qint64 cap = kMaxCopyAsideBytes);

// The name under which an earlier file is kept beside the one that takes its place: its own name followed by the
// time it was last written, before its last extension ("Name.icc" -> "Name 2024-03-07 09-05-02.icc"), with " 2",
// " 3", ... added when that name is taken too. Empty when no free name is found.
QString DatedName(const QFileInfo& earlier);

// Keeps a copy of the regular file at path as keptPath (as CopyAside writes it), before the file is replaced by one
// that cannot hold what it held. A copy kept there earlier stays, under its DatedName, unless it holds the same bytes.
bool KeepCopy(const QString& path, const QString& keptPath, QString* error = nullptr, int* errorNumber = nullptr);

// Removes the temporary files that writes killed midway left in folder, of every file there: those whose writer is
// gone (their lock is free) and, where no lock can be taken, those older than kStaleTemporarySeconds. A write in
// progress keeps its file. The number removed.
int SweepTemporaries(const QString& folder);

// An advisory lock on a store, held for the life of the object, so that processes sharing the store (the two
// programs, or two machines over one network home, which the single-instance lock in the runtime folder does not
// reach) take turns around a read-merge-write: an exclusive flock on ".<name>.lock" beside the store (beside the link
// for a store reached through one: the lock file goes where the store's name is, never into the folder a link points
// to). The wait is bounded: after timeoutMs (kStoreLockWorkingWaitMs while a write of the store by the holder is
// seen under way or done), or where no lock file can be made, the lock is not held and the caller
// goes on as it would without one; HeldElsewhere tells the first case. A process waits for a store's lock once: after
// another holder kept it through a whole wait, the store's locks in this process only try it, without waiting, until
// one of them has taken it again or the store has changed meanwhile (its holder is at work, not hung); so a hung
// holder costs one wait per process and store, not one per write.
//
// The last try before a write goes without the lock (lastTry: a store that goes at quit) waits for a holder not known
// to be hung through the whole of kStoreLockWorkingWaitMs, whether or not its work is seen: a holder between its read
// and its write shows none, and on a loaded machine it may stay there longer than one short wait; the store it
// writes next would lose what this process wrote without the lock.
class StoreLock {
public:
    explicit StoreLock(const QString& storePath, int timeoutMs = kStoreLockWaitMs, bool lastTry = false);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool Held() const { return mHeld; }
    // Whether another holder kept the lock through the whole wait.
    bool HeldElsewhere() const { return mHeldElsewhere; }

private:
    QByteArray mStorePath;
    QByteArray mLockPath; // set while another holder keeps the lock
    int mFd = -1;
    bool mHeld = false;
    bool mHeldElsewhere = false;
};

} // namespace files
