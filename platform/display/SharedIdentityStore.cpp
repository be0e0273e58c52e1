#include "platform/display/SharedIdentityStore.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/FileStamp.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <mutex>
#include <optional>

namespace display::SharedIdentityStore {

namespace {

// Far more than any machine's identities take; a larger file is not ours.
constexpr qint64 kMaxBytes = 1024 * 1024;

// What was read of the file last, found again while the file stays as it was (a stat a call).
struct Cache {
    QString path;
    std::optional<files::FileStamp> stamp; // none: no regular file
    QSet<QString> identities;
    QSet<QString> unwritten; // identities of this process whose write failed, per path
    bool warned = false;
};

std::mutex gMutex;
Cache gCache;

QSet<QString> Parse(const QByteArray& bytes) {
    QSet<QString> identities;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString identity = QString::fromUtf8(line).trimmed().toLower();
        if (!identity.isEmpty())
            identities.insert(identity);
    }
    return identities;
}

QSet<QString> ReadFile(const QString& path) {
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxBytes);
    return bytes ? Parse(*bytes) : QSet<QString>();
}

// Brings the cache up to the file, read again when it changed or when again is set; the caller holds gMutex.
void Refresh(const QString& path, bool again = false) {
    const std::optional<files::FileStamp> stamp = files::StampOf(path);
    if (gCache.path != path) {
        gCache = Cache{};
        gCache.path = path;
    } else if (!again && gCache.stamp == stamp) {
        return;
    }
    gCache.stamp = stamp;
    gCache.identities = stamp ? ReadFile(path) : QSet<QString>();
}

} // namespace

QString File() {
    const QString value = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is invalid by the base-directory convention and is ignored.
    const QString config = !value.isEmpty() && QDir::isAbsolutePath(value)
                               ? QDir::cleanPath(value)
                               : QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config"));
    return config + QStringLiteral("/tamsin-display/shared-identities");
}

QSet<QString> Identities() {
    const QString path = File();
    std::lock_guard lock(gMutex);
    Refresh(path);
    return gCache.identities | gCache.unwritten;
}

bool Remember(const QSet<QString>& identities) {
    QSet<QString> lower;
    for (const QString& identity : identities)
        if (!identity.trimmed().isEmpty())
            lower.insert(identity.trimmed().toLower());
    const QString path = File();
    std::lock_guard lock(gMutex);
    Refresh(path);
    if (gCache.unwritten.isEmpty() && gCache.identities.contains(lower))
        return true;
    QString error;
    bool written = QDir().mkpath(QFileInfo(path).absolutePath());
    if (written) {
        // Another process (the other program) may have added identities since the read: merged under the lock.
        const files::StoreLock storeLock(path);
        QSet<QString> merged = ReadFile(path) | gCache.unwritten | lower;
        QStringList lines(merged.begin(), merged.end());
        lines.sort();
        written = files::WriteStore(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), &error) ==
                  files::StoreWrite::Written;
    } else {
        error = QFileInfo(path).absolutePath() + QStringLiteral(": the folder cannot be made");
    }
    if (written) {
        gCache.unwritten.clear();
        Refresh(path, true);
        return true;
    }
    gCache.unwritten |= lower;
    if (!gCache.warned)
        qWarning("The displays sharing an identity could not be kept for the next start: %s", qUtf8Printable(error));
    gCache.warned = true;
    return false;
}

} // namespace display::SharedIdentityStore
