#include "platform/framework/Resources.h"

#include <QDir>
#include <QFileInfo>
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

} // namespace framework
