#include "platform/testsupport/TakenLockFolders.h"

#include "platform/framework/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <unistd.h>

namespace testsupport {

namespace {

constexpr uid_t kNobody = 65534;
// More than the locks ever try: a folder list that does not run out is a fault of its own.
constexpr int kMostFolders = 32;

} // namespace

TakenLockFolders::TakenLockFolders(const QString& temporaryFolder, bool cacheToo) : mSavedTmpDir(qgetenv("TMPDIR")) {
    if (!QDir().mkpath(temporaryFolder))
        return;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporaryFolder));
    const QString cache = QDir::cleanPath(QFile::decodeName(qgetenv("XDG_CACHE_HOME")));
    // Each folder the locks would take next is given away, until they reach the cache folder or run out.
    for (int i = 0; i < kMostFolders; ++i) {
        const QString folder = framework::NamedMutex::RuntimeFolder();
        if (folder.isEmpty()) {
            mValid = cacheToo;
            return;
        }
        if (!cacheToo && folder.startsWith(cache + u'/')) {
            mValid = !mPlanted.isEmpty();
            return;
        }
        if (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0)
            return;
        mPlanted << folder;
    }
}

TakenLockFolders::~TakenLockFolders() {
    if (mSavedTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", mSavedTmpDir);
}

} // namespace testsupport
