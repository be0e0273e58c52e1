/*
 * Passes a window position and two display strings between programs through a file that is meant
 * to be read once. Write formats the line and replaces the file; Take reads it under a size cap,
 * removes it and hands the text to Parse. Parse undoes Format by counting fields from both ends,
 * which holds as long as the sensor mode has no comma.
 */
#include "common/prefs/RavelStartup.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"

#include <QFile>
#include <QStringList>

namespace RavelStartup {

namespace {

// One short line; anything longer is not a hand-off.
constexpr qint64 kFileCap = 64 * 1024;

} // namespace

int64_t NumericValue(const QString& field) {
    const QString text = field.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    // A lone sign, an empty field and a number beyond 64 bits all fail the conversion and give 0.
    bool ok = false;
    const qlonglong value = text.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

QByteArray Format(const Handoff& handoff) {
    const QString line = QString::number(handoff.left) + u',' + QString::number(handoff.top) + u',' +
                         handoff.displayName + u',' + handoff.sensorMode;
    return line.toUtf8();
}

std::optional<Handoff> Parse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.contains(u','))
        return std::nullopt;
    const QStringList fields = trimmed.split(u',');
    Handoff handoff;
    handoff.left = NumericValue(fields.value(0));
    handoff.top = NumericValue(fields.value(1));
    // "10,20,Left, big,XYZ" splits into five fields: mid(2, 2) rejoins "Left, big" and "XYZ" is
    // the mode. "10,20,Panel" leaves the mode empty.
    if (fields.size() >= 4) {
        handoff.displayName = fields.mid(2, fields.size() - 3).join(u',');
        handoff.sensorMode = fields.last();
    } else {
        handoff.displayName = fields.value(2);
    }
    return handoff;
}

bool Write(const QDir& folder, const Handoff& handoff, QString* error) {
    return files::WriteAtomic(folder.filePath(QLatin1String(kFileName)), Format(handoff), error);
}

std::optional<Handoff> Take(const QDir& folder) {
    const QString path = folder.filePath(QLatin1String(kFileName));
    // A dangling link fails exists() but passes isSymLink(), so it too reaches the removal below.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    const std::optional<QByteArray> content = files::ReadCapped(path, kFileCap);
    QFile::remove(path);
    if (!content)
        return std::nullopt;
    return Parse(QString::fromUtf8(*content));
}

} // namespace RavelStartup
