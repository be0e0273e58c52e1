#include "platform/display/SharedIdentityStore.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/FileStamp.h"
#include "platform/framework/MessageBox.h"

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
    bool warned = false;     // a failed write was said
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
    const QString folder = QFileInfo(path).absolutePath();
    QString text;
    {
        std::lock_guard lock(gMutex);
        Refresh(path);
        if (gCache.unwritten.isEmpty() && gCache.identities.contains(lower))
            return true;
        QString error;
        files::StoreWrite outcome = files::StoreWrite::Failed;
        if (QDir().mkpath(folder)) {
            // Another process (the other program) may have added identities since the read: merged under the lock.
            const files::StoreLock storeLock(path);
            QSet<QString> merged = ReadFile(path) | gCache.unwritten | lower;
            QStringList lines(merged.begin(), merged.end());
            lines.sort();
            outcome = files::WriteStore(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), &error);
        } else {
            error = folder + QStringLiteral(": the folder cannot be made");
        }
        if (outcome == files::StoreWrite::Written) {
            gCache.unwritten.clear();
            gCache.warned = false;
            Refresh(path, true);
            return true;
        }
        gCache.unwritten |= lower;
        if (gCache.warned)
            return false;
        gCache.warned = true;
        const QString kept = QStringLiteral(
            "told apart by their connectors until the program quits; at a later start, one of them connected without "
            "the others may take what is kept for the identity they share.");
        text = outcome != files::StoreWrite::Failed
                   ? QStringLiteral("The file \"%1\", which keeps the displays seen to share an identity, is "
                                    "read-only, so it is left as it is. The displays sharing an identity now are ")
                             .arg(path) +
                         kept
                   : QStringLiteral("The displays sharing an identity could not be kept for the next start (%1). They "
                                    "are ")
                             .arg(error) +
                         kept;
    }
    // Said once until a write of the file succeeds again, as every store says it; outside the store's lock, since the
    // program lists its displays again while the box is up.
    framework::ShowMessageBox(text);
    return false;
}

} // namespace display::SharedIdentityStore
