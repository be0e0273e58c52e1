#include "analyzer/app/App.h"

#include "platform/framework/NamedMutex.h"
#include "platform/framework/Resources.h"

#include <QGuiApplication>
#include <QIcon>

namespace App {

std::unique_ptr<framework::NamedMutex> fMutex;
bool fMutexEntered = false;
std::optional<QDir> fSupportFolder;
std::optional<QDir> fHelpFolder;
std::optional<QDir> fMySupport;
std::optional<QDir> fMyHelp;
bool fQuitting = false;
std::atomic<bool> stopThread = false;

void FoldersInit() {
    // The program lives in the "Support" folder of the shipped data, beside the calibration program's help.
    const QDir support(QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Support")));
    fSupportFolder = support;
    fHelpFolder = QDir(support.filePath(QStringLiteral("Help Files")));
    fMySupport = support;
    fMyHelp = QDir(support.filePath(QStringLiteral("Help Files")));
}

QDir resourcesFolder() {
    static std::optional<QDir> kept;
    if (!kept || !kept->exists())
        kept = QDir(framework::ResourcesFolder());
    return *kept;
}

QImage GetVireoIcon() {
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull() || icon.availableSizes().isEmpty())
        icon = framework::ProgramIcon();
    if (icon.isNull())
        return {};
    return icon.pixmap(64, 64).toImage();
}

QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }

} // namespace App
