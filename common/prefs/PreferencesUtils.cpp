/*
 * Resolves the per-user folders from the XDG variables and the home folder, and builds the
 * programs' own folders below them. The preferences path is made level by level and gives way to
 * the executable's folder at the first level that fails, while the data and state paths are made
 * in one go and returned whatever came of it. Nothing is cached: a changed variable takes effect
 * at the next call. The last functions derive program names and failure texts.
 */
#include "common/prefs/PreferencesUtils.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace PreferencesUtils {

namespace {

QDir ProgramFolder() {
    if (QCoreApplication::instance())
        return QDir(QCoreApplication::applicationDirPath());
    // The kernel's link to the running executable serves before a QCoreApplication exists.
    // canonicalFilePath() is empty when the target cannot be resolved, which leaves the current
    // folder.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QDir::current() : QFileInfo(program).dir();
}

// Makes path a folder when it is none yet; true when it is one afterwards.
bool EnsureFolder(const QString& path) {
    QFileInfo info(path);
    if (info.isDir())
        return true;
    // exists() follows links, so a dangling link looks missing to it; isSymLink() catches that
    // case. Neither such a link nor a plain file is replaced by a folder.
    if (info.exists() || info.isSymLink())
        return false;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

// The folder an XDG variable names when it is an absolute path, else fallback inside the home folder.
QString XdgFolder(const char* variable, const QString& fallback) {
    const QString named = qEnvironmentVariable(variable);
    // cleanPath drops a trailing slash: "/data/" becomes "/data", ready for callers to append "/"
    // and a name.
    if (!named.isEmpty() && QDir::isAbsolutePath(named))
        return QDir::cleanPath(named);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallback);
}

QDir ProgramFolderIn(const QString& base, const QString& applicationFolder) {
    const QString path = base + QLatin1Char('/') + applicationFolder;
    EnsureFolder(path);
    return QDir(path);
}

} // namespace

QString UserPreferencesFolder() { return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString UserDataFolder() { return XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }

QString UserStateFolder() { return XdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state")); }

QString UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : documents;
}

QString DocumentsFolderToOpen() {
    const QString documents = UserDocumentsFolder();
    // isDir() follows links, so a link to a documents folder elsewhere counts.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QDir GetFolderItemForDataFolder(const QString& applicationFolder) {
    return ProgramFolderIn(UserDataFolder(), applicationFolder);
}

QDir GetFolderItemForStateFolder(const QString& applicationFolder) {
    return ProgramFolderIn(UserStateFolder(), applicationFolder);
}

QDir GetFolderItemForPreferencesFolder(const QString& company, const QString& applicationFolder) {
    const QString base = UserPreferencesFolder();
    if (!EnsureFolder(base))
        return ProgramFolder();
    const QString companyPath = base + QLatin1Char('/') + company;
    if (!EnsureFolder(companyPath))
        return ProgramFolder();
    const QString appPath = companyPath + QLatin1Char('/') + applicationFolder;
    if (!EnsureFolder(appPath))
        return ProgramFolder();
    return QDir(appPath);
}

QFileInfo GetFolderItemForPreferencesFile(const QString& company, const QString& applicationFolder,
                                          const QString& fileName) {
    QString name = fileName;
    // "Panel" becomes "Panel.xml", while "Panel.XML" keeps its spelling.
    if (!name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        name += QStringLiteral(".xml");
    return QFileInfo(GetFolderItemForPreferencesFolder(company, applicationFolder).filePath(name));
}

QString ApplicationNameFromDisplayName(const QString& displayName, bool removeBlanks) {
    const QStringList fields = displayName.split(QLatin1Char('.'));
    QString name;
    if (fields.size() == 1) {
        name = fields.front();
    } else {
        // The last field is dropped whatever it holds: "Quell.app" gives "Quell", and "Quell 2.1"
        // gives "Quell 2".
        for (qsizetype i = 0; i + 1 < fields.size(); ++i)
            name += fields[i];
    }
    if (removeBlanks)
        name.remove(QLatin1Char(' '));
    return name;
}

QString ExecutableDisplayName() {
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // symLinkTarget() reads the link itself and, unlike canonicalFilePath(), does not need the
    // target to exist.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

QString FailureMessage(const QString& words, const QStringList& codeLines) {
    if (words.isEmpty())
        return codeLines.join(QLatin1Char('\n'));
    return words + QStringLiteral("\n\n") + codeLines.join(QLatin1Char(' '));
}

} // namespace PreferencesUtils
