/*
 * Copies chosen ICC profiles into a folder without replacing anything there. Install runs
 * InstallOne for each file and counts the successes, and Message words that count against the
 * number chosen. InstallOne reads the source once, then walks through candidate names until it
 * finds the same bytes, writes a new file or fails.
 */
#include "calibrator/pages/intro/ProfileInstaller.h"

#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/files/AtomicWrite.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace ProfileInstaller {

namespace {

// Numbered names tried after the file's own before the installation gives up.
constexpr int kMaxNumberedNames = 99;

ChooseHook& Hook() {
    static ChooseHook hook;
    return hook;
}

// Number 1 is the file's own name. Only the last suffix is split off, so "Printer.v2.icc" with
// number 2 becomes "Printer.v2 2.icc".
QString Candidate(const QFileInfo& source, int number) {
    if (number == 1)
        return source.fileName();
    const QString suffix = source.suffix();
    QString name = source.completeBaseName() + QLatin1Char(' ') + QString::number(number);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

// lstat does not follow links, so a link whose target is gone still counts as a taken name.
bool Exists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

// After the swap the parameter holds the former hook, which the caller can set again later.
ChooseHook SetChooseHook(ChooseHook hook) {
    std::swap(Hook(), hook);
    return hook;
}

QStringList ChooseProfiles() {
    if (Hook())
        return Hook()();
    QFileDialog dialog(nullptr, BrindleStrings::kSelectProfilesToInstall());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    dialog.setNameFilter(QStringLiteral("ICC (*.icc *.icm *.ICC *.ICM)"));
    dialog.setLabelText(QFileDialog::Accept, Tolva3_10_Strings::IDS_Continue());
    dialog.setLabelText(QFileDialog::Reject, Kestra_21_Strings::kCancel());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

bool InstallOne(const QString& file, const QString& folder) {
    const QFileInfo source(file);
    if (file.isEmpty() || !source.isFile())
        return false;
    const std::optional<QByteArray> bytes = colormgmt::ReadProfileFile(source.absoluteFilePath());
    if (!bytes)
        return false;
    const QDir destination(folder);
    for (int number = 1; number <= kMaxNumberedNames; ++number) {
        const QString target = destination.absoluteFilePath(Candidate(source, number));
        if (Exists(target)) {
            // A file there that cannot be read as a profile gives an empty optional, which differs
            // from bytes, so the next number is tried.
            if (colormgmt::ReadProfileFile(target) == bytes)
                return true; // this very profile is installed already
            continue;
        }
        int error = 0;
        if (files::WriteNew(target, *bytes, nullptr, &error))
            return true;
        // EEXIST means the name was taken after the check above, so the next number is tried;
        // another error ends the attempt.
        if (error != EEXIST)
            return false;
    }
    return false;
}

// A file listed twice counts twice, since the second pass finds its own bytes installed.
int64_t Install(const QStringList& files, const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    int64_t installed = 0;
    for (const QString& file : files)
        if (InstallOne(file, folder))
            ++installed;
    return installed;
}

// 3 of 3 takes the N form, 1 of 3 the N-of-M form.
QString Message(int64_t installed, int64_t chosen) {
    if (installed < 1)
        return BrindleStrings::kUnableToInstallAnyProfiles();
    if (installed == chosen && chosen == 1)
        return BrindleStrings::kInstalled1Profile();
    if (installed == chosen)
        return BrindleStrings::kInstalledNProfiles().replace(QLatin1Char('#'), QString::number(installed));
    return BrindleStrings::kInstalledNofMProfiles()
        .replace(QLatin1Char('#'), QString::number(installed))
        .replace(QLatin1Char('@'), QString::number(chosen));
}

} // namespace ProfileInstaller
