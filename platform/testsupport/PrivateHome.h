#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <utility>

namespace testsupport {

// Private per-user folders for one test: HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR, XDG_CACHE_HOME and
// XDG_STATE_HOME point at the folders home, config, data, runtime (mode 0700), cache and state inside a temporary
// folder while the object lives. The destructor puts the previous values back and unsets those that were unset.
class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    // False when the temporary folder or one of the folders inside it could not be made.
    bool IsValid() const { return mValid; }

    QString Root() const { return mDir.path(); }
    QString HomeDir() const { return Path(QStringLiteral("home")); }
    QString ConfigDir() const { return Path(QStringLiteral("config")); }
    QString DataDir() const { return Path(QStringLiteral("data")); }
    QString RuntimeDir() const { return Path(QStringLiteral("runtime")); }
    QString CacheDir() const { return Path(QStringLiteral("cache")); }
    QString StateDir() const { return Path(QStringLiteral("state")); }
    // A file or folder inside the temporary folder.
    QString Path(const QString& name) const { return mDir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir mDir;
    bool mValid = false;
    std::array<std::pair<const char*, QByteArray>, 6> mSaved;
};

} // namespace testsupport
