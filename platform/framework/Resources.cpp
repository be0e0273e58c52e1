#include "platform/framework/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtGlobal>

namespace framework {

QString ResourcesFolder() {
    const QString fromEnvironment = qEnvironmentVariable("TAMSIN_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    // The running executable, read from the kernel so that this works before (and without) a QCoreApplication.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!executable.isEmpty()) {
        const QString installed =
            QDir::cleanPath(QFileInfo(executable).absolutePath() + QStringLiteral("/../share/tamsinquell"));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(TAMSIN_SOURCE_RESOURCES);
}

QImage ReadPng(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon ProgramIcon() {
    static const int kSizes[] = {16, 32, 48, 64, 128, 256};
    QIcon icon;
    const QDir resources(ResourcesFolder());
    for (const int size : kSizes) {
        const QString path = resources.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/tamsinquell.png").arg(size));
        const QImage image = ReadPng(path);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace framework
