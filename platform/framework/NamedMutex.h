#pragma once

#include <QString>

namespace framework {

// A mutex shared by every process of the user, named by a text ("Pelwin", "PelwinBusy", ...). It is an flock on a
// file in the per-user runtime folder ($XDG_RUNTIME_DIR, else a private folder under the system's temporary
// folder, else one under the user's cache folder), so the system releases it when its holder ends, crashed or not. Two
// objects of one name exclude each other also inside one process.
class NamedMutex {
public:
    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the mutex when nobody holds it; false when another holder has it. Taking it again while this object
    // holds it answers true.
    bool TryEnter();
    // Gives the mutex back; nothing happens when this object does not hold it.
    void Leave();
    bool IsHeld() const { return mHeld; }
    // True while another object or process holds the mutex (this object holding it answers false).
    bool IsHeldElsewhere();

    QString Name() const { return mName; }
    // The lock file that stands for the mutex.
    QString LockFilePath() const;

    // The per-user folder that holds the lock files (created with mode 0700 when missing).
    static QString RuntimeFolder();
    // Empty when RuntimeFolder has a folder; else a sentence for the user that names the folder that could not be
    // made and why, so that a start refused for it is not blamed on another copy.
    static QString FolderProblem();

private:
    QString mName;
    int mFd = -1;
    bool mHeld = false;
};

} // namespace framework
