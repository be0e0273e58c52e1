/*
 * Holds the state that the program's parts share through namespace App. The folders stay empty
 * until FoldersInit has run, so their readers test them first or depend on that call.
 */
#include "analyzer/app/App.h"

#include "common/shell/ProgramShell.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/Resources.h"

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
    // The first pair serves whole-topic help, the second interactive help. They are separate
    // values that start out equal, so changing one later leaves the other as it was.
    fSupportFolder = support;
    fHelpFolder = QDir(support.filePath(QStringLiteral("Help Files")));
    fMySupport = support;
    fMyHelp = QDir(support.filePath(QStringLiteral("Help Files")));
}

QDir resourcesFolder() { return ProgramShell::ResourcesFolder(); }

QImage GetVireoIcon() { return ProgramShell::IconPicture(); }

QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }

} // namespace App
