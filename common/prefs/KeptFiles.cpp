/*
 * Stores bytes as files in a "kept" folder below the program's state folder and lists them again.
 * Keep either writes over the path it is given or takes the first free name, leaving existing
 * files alone. Files reads the same folder back.
 */
#include "common/prefs/KeptFiles.h"

#include "common/prefs/PreferencesUtils.h"
#include "platform/files/AtomicWrite.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace KeptFiles {

namespace {
// Names tried before a kept file is given up as unwritable.
constexpr int kMaxNames = 1000;
} // namespace

QDir Folder(const QString& applicationFolder) {
    const QDir program = PreferencesUtils::GetFolderItemForStateFolder(applicationFolder);
    program.mkpath(QStringLiteral("kept"));
    return QDir(program.filePath(QStringLiteral("kept")));
}

QString Keep(const QString& applicationFolder, const QString& fileName, const QByteArray& bytes, const QString& over,
             QString* error) {
    // A path in over settles the place alone; fileName and the kept folder are not used then.
    if (!over.isEmpty())
        return files::WriteAtomic(over, bytes, error) ? over : QString();
    const QDir folder = Folder(applicationFolder);
    const QFileInfo name(fileName);
    // A leading dot would hide the file among the leftovers of killed writes, which the listing leaves out.
    QString base = name.completeBaseName();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    // A name such as ".pdf" has nothing before its suffix and becomes "Kept.pdf".
    if (base.isEmpty())
        base = QStringLiteral("Kept");
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    for (int n = 1; n <= kMaxNames; ++n) {
        // "Proof.pdf" is tried first, then "Proof 2.pdf", "Proof 3.pdf" and so on.
        const QString path =
            folder.filePath(n == 1 ? base + suffix : QStringLiteral("%1 %2%3").arg(base).arg(n).arg(suffix));
        int number = 0;
        if (files::WriteNew(path, bytes, error, &number))
            return path;
        // Just a taken name is worth another try; any other failure ends the search with the error
        // WriteNew reported.
        if (number != EEXIST)
            return {};
    }
    if (error)
        *error = QStringLiteral("%1: no free name in %2").arg(fileName, folder.absolutePath());
    return {};
}

QStringList Files(const QString& applicationFolder, const QString& suffix) {
    const QDir folder = Folder(applicationFolder);
    QFileInfoList found = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // Oldest first; one name order among files of the same time.
    std::stable_sort(found.begin(), found.end(),
                     [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    QStringList paths;
    for (const QFileInfo& file : found)
        if (file.isFile() && !file.isSymLink() && !file.fileName().startsWith(QLatin1Char('.')) &&
            file.fileName().endsWith(suffix, Qt::CaseInsensitive))
            paths << file.absoluteFilePath();
    return paths;
}

} // namespace KeptFiles
