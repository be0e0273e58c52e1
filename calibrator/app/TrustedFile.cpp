/*
 * Resolves a path's links, checks owner and mode bits of the target's folder and then of the
 * target, and reads the target only when neither check gives a reason.
 */
#include "calibrator/app/TrustedFile.h"

#include "platform/files/CappedRead.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace TrustedFile {

namespace {

// Empty when the item at path (links followed) may be trusted, else the reason.
QString Refusal(const QString& path, bool rootMayOwn) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("cannot be examined");
    if (st.st_uid != ::getuid() && !(rootMayOwn && st.st_uid == 0))
        return QStringLiteral("belongs to another user");
    // A group-writable item (0664) passes only when its group is the process's real group; 0666 is
    // refused whatever the group.
    if ((st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getgid()))
        return QStringLiteral("is writable by other users");
    return {};
}

} // namespace

std::optional<QByteArray> Read(const QString& path, qint64 cap, bool rootMayOwn, QString* why) {
    if (why)
        why->clear();
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    // The canonical path is empty for a missing file or a dangling link, so why stays cleared.
    if (real.isEmpty())
        return std::nullopt;
    // The folder counts too, since whoever can write to it could replace the file.
    QString reason = Refusal(QFileInfo(real).absolutePath(), rootMayOwn);
    if (reason.isEmpty())
        reason = Refusal(real, rootMayOwn);
    if (!reason.isEmpty()) {
        if (why)
            *why = path + QStringLiteral(": the file or its folder ") + reason;
        return std::nullopt;
    }
    return files::ReadCapped(real, cap, why);
}

} // namespace TrustedFile
