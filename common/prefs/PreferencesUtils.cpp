#include "common/prefs/PreferencesUtils.h"

#include <QCoreApplication>

namespace PreferencesUtils {

namespace {

QDir ProgramFolder() {
    if (QCoreApplication::instance())
        return QDir(QCoreApplication::applicationDirPath());
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QDir::current() : QFileInfo(program).dir();
}

// Makes path a folder when it is none yet; true when it is one afterwards.
bool EnsureFolder(const QString& path) {
    QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink())
        return false;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

} // namespace

QString UserPreferencesFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config"));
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
        for (qsizetype i = 0; i + 1 < fields.size(); ++i)
            name += fields[i];
    }
    if (removeBlanks)
        name.remove(QLatin1Char(' '));
    return name;
}

} // namespace PreferencesUtils
