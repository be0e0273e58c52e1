/*
 * Swaps the per-user folder variables for the object's lifetime: the constructor saves the old
 * values before it changes any, and the destructor writes them back from the same array.
 */
#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace testsupport {

PrivateHome::PrivateHome()
    : mSaved{{{"HOME", {}},
              {"XDG_CONFIG_HOME", {}},
              {"XDG_DATA_HOME", {}},
              {"XDG_RUNTIME_DIR", {}},
              {"XDG_CACHE_HOME", {}},
              {"XDG_STATE_HOME", {}}}} {
    for (auto& [name, value] : mSaved)
        value = qgetenv(name);
    // Without a temporary folder the environment stays as it is: the paths would otherwise lie at the file-system
    // root.
    if (!mDir.isValid())
        return;
    // In the order of mSaved, since the loop pairs the two by index.
    const QString folders[] = {HomeDir(), ConfigDir(), DataDir(), RuntimeDir(), CacheDir(), StateDir()};
    mValid = true;
    for (size_t i = 0; i < mSaved.size(); ++i) {
        // mkpath stands first, so one failure does not skip the folders after it.
        mValid = QDir().mkpath(folders[i]) && mValid;
        qputenv(mSaved[i].first, QFile::encodeName(folders[i]));
    }
    mValid = ::chmod(QFile::encodeName(RuntimeDir()).constData(), 0700) == 0 && mValid;
}

PrivateHome::~PrivateHome() {
    for (const auto& [name, value] : mSaved) {
        // Null means unset; a variable set to nothing was saved empty but not null.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

} // namespace testsupport
