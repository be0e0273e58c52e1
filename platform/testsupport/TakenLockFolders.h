#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// Another local user's attack on the single-instance locks, inside a PrivateHome: without a runtime folder, every
// folder name the locks could use under a private temporary folder (TMPDIR, at temporaryFolder) is taken by a
// folder of the user "nobody", and with cacheToo the one under the user's cache folder as well. The destructor puts
// TMPDIR back; the PrivateHome puts XDG_RUNTIME_DIR back.
class TakenLockFolders {
public:
    TakenLockFolders(const QString& temporaryFolder, bool cacheToo);
    ~TakenLockFolders();
    TakenLockFolders(const TakenLockFolders&) = delete;
    TakenLockFolders& operator=(const TakenLockFolders&) = delete;

    // False when the folders could not be planted (the test then proves nothing).
    bool IsValid() const { return mValid; }
    // The folders planted, in the order the locks try them.
    const QStringList& Planted() const { return mPlanted; }

private:
    QByteArray mSavedTmpDir;
    QStringList mPlanted;
    bool mValid = false;
};

} // namespace testsupport
