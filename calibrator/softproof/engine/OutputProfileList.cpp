/*
 * Collects profile files from folders, filters them into list rows and keeps the chosen one open.
 * A fill classifies each file, keeps those that pass the filters and ends by calling SelectRow on
 * one row. mRows and fProfileFolderItems grow together, so one index serves both until the next
 * fill. File stamps decide whether a remembered classification or the open output profile may be
 * reused or the file must be opened again.
 */
#include "calibrator/softproof/engine/OutputProfileList.h"

#include "calibrator/softproof/engine/FolderVisits.h"

#include "calibrator/texts/BrindleStrings.h"
#include "platform/colormgmt/ColorManagement.h"

#include <QDir>
#include <QFileInfo>

namespace softproof {

namespace {

bool IsProfileFileName(const QString& name) {
    return name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive);
}

void Descend(const QString& folder, int depth, FolderVisits& visits, std::vector<QString>& files) {
    if (!visits.Enter(folder, depth))
        return;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
        if (IsProfileFileName(entry.fileName()))
            files.push_back(entry.absoluteFilePath());
    // Asked only after this folder's files are taken, so a folder at the depth limit still
    // contributes its own files.
    if (!visits.MayDescendFrom(depth))
        return;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        Descend(entry.absoluteFilePath(), depth + 1, visits, files);
}

// Resolves symbolic links so that two routes to one folder compare equal. A folder that does not
// exist gives an empty string, which the domain filter treats as matching nothing.
QString CanonicalFolder(const QString& folder) { return QFileInfo(folder).canonicalFilePath(); }

} // namespace

std::vector<QString> OutputProfileList::CollectProfileFiles(const std::vector<QString>& folders, int maxDepth) {
    std::vector<QString> files;
    // One record serves all the folders, so files reachable from two of them are listed once,
    // under the folder searched first.
    FolderVisits visits(maxDepth);
    for (const QString& folder : folders)
        Descend(folder, 0, visits, files);
    return files;
}

OutputProfileList::Sources OutputProfileList::InstalledProfiles() {
    Sources sources;
    sources.systemFolder = colormgmt::ProfileFolder(colormgmt::Domain::System);
    sources.localFolder = colormgmt::ProfileFolder(colormgmt::Domain::Local);
    sources.userFolder = colormgmt::ProfileFolder(colormgmt::Domain::User);
    sources.files = CollectProfileFiles({sources.userFolder, sources.localFolder, sources.systemFolder});
    return sources;
}

LcmsProfile::Ptr OutputProfileList::OpenFile(const QString& file) {
    ++mProfileFileOpens;
    return LcmsProfile::OpenProfileFromFile(file);
}

const OutputProfileList::Classified& OutputProfileList::Classify(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    // The stamp is taken before the file is opened. If the file is rewritten in between, the next
    // call sees a different stamp and reads it again.
    const std::optional<files::FileStamp> stamp = files::StampOf(path);
    const auto known = mClassified.constFind(path);
    if (known != mClassified.constEnd() && stamp && known->stamp == stamp)
        return *known;
    // A file that does not open is remembered as well, with opened false, so a broken profile is
    // not retried at each fill while its stamp stays the same.
    Classified entry;
    entry.stamp = stamp;
    if (const LcmsProfile::Ptr profile = OpenFile(path)) {
        entry.opened = true;
        entry.classification = SoftProofProfiles::DoTestProfile(*profile);
        entry.name = SoftProofProfiles::GetNameFromDesc(profile.get());
    }
    // The reference points into the hash and may dangle after the next insertion, so callers must
    // finish with it before classifying another file.
    return *mClassified.insert(path, std::move(entry));
}

OutputProfileList::Fill OutputProfileList::DoFillProfilesPopup(const Sources& sources, const Filters& filters) {
    Fill fill;
    // The order matches the domain filter's numbers 1 to 3, less one. Resolving the folders here
    // saves doing it again for each file.
    const QString domainFolders[] = {CanonicalFolder(sources.systemFolder), CanonicalFolder(sources.localFolder),
                                     CanonicalFolder(sources.userFolder)};
    fProfileFolderItems.clear();
    mRows.clear();
    int selected = 0;
    int count = 0;
    for (const QString& file : sources.files) {
        const Classified& classified = Classify(file);
        if (!classified.opened)
            continue;
        const ProfileClassification& c = classified.classification;
        const QString& name = classified.name;
        if (filters.domain >= 1 && filters.domain <= 3) {
            const QString& domain = domainFolders[filters.domain - 1];
            // Only the file's immediate folder is compared: with domain 3, a.icc directly in the
            // user folder passes, while sub/a.icc shows only under domain 0.
            const QString parent = CanonicalFolder(QFileInfo(file).absolutePath());
            if (domain.isEmpty() || parent.compare(domain, Qt::CaseInsensitive) != 0)
                continue;
        } else if (filters.domain != 0) {
            // A domain outside 0 to 3 hides every file, whereas an unknown creator or type number
            // filters nothing.
            continue;
        }
        if ((filters.creator == 1 && !c.maker) || (filters.creator == 2 && c.maker))
            continue;
        if ((filters.type == 1 && !c.display) || (filters.type == 2 && !c.printer) || (filters.type == 3 && !c.tablet))
            continue;
        if (!filters.name.isEmpty() && !name.contains(filters.name, Qt::CaseInsensitive))
            continue;
        mRows.append(name);
        fProfileFolderItems.push_back(file);
        // The search goes on after a match, so equal names at rows 2 and 5 select row 5. Without a
        // match, selected stays 0, the first row.
        if (name.compare(fLastSelectedProfileName, Qt::CaseInsensitive) == 0)
            selected = count;
        ++count;
    }

    if (count == 0) {
        // The last selected name and the open profile are left alone, so a later fill with rows
        // can return to that selection without reopening an unchanged file. Until then this flag
        // makes ProofProfile() return none.
        mNoProfiles = true;
        fill.rows = QStringList{BrindleStrings::kNoProfiles()};
        fill.selected = -1;
        fill.tooltip = BrindleStrings::kToolTipProfiles().replace(QLatin1Char('#'), BrindleStrings::kNoProfiles());
        return fill;
    }

    mNoProfiles = false;
    fill.rows = mRows;
    fill.selected = selected;
    fill.listEnabled = true;
    fill.previewEnabled = true;
    ProfileClassification c;
    // SelectRow writes c only when the profile opened, so the two lines below check the error
    // before relying on c.printer.
    fill.selectError = SelectRow(selected, &c);
    fill.simulationEnabled = fill.selectError.isEmpty() && c.printer;
    fill.printerControlsEnabled = fill.selectError.isEmpty() && c.printer;
    fill.proofingIntentEnabled = true;
    fill.tooltip = BrindleStrings::kToolTipProfiles().replace(
        QLatin1Char('#'), QString::number(count) + QLatin1Char(' ') + BrindleStrings::kProfiles());
    fLastSelectedProfileName = mRows.at(selected);
    return fill;
}

QString OutputProfileList::SelectRow(int index, ProfileClassification* classification) {
    // An index outside the rows, such as the -1 of an empty fill, changes nothing and reports no
    // error.
    if (index < 0 || index >= static_cast<int>(fProfileFolderItems.size()))
        return {};
    // The name is recorded before the file is checked, so a row whose file is missing or does not
    // open still counts as the last selection.
    fLastSelectedProfileName = mRows.at(index);
    const QString& file = fProfileFolderItems[static_cast<size_t>(index)];
    if (!QFileInfo::exists(file))
        return BrindleStrings::kErrCantFindProfile();
    const QString path = QFileInfo(file).absoluteFilePath();
    const std::optional<files::FileStamp> stamp = files::StampOf(path);
    // The open profile is reused only for the same path with an equal stamp; a file that cannot be
    // stamped is opened anew.
    if (!fSoftProofProfile || path != mSoftProofFile || !stamp || stamp != mSoftProofStamp) {
        fSoftProofProfile = OpenFile(path);
        mSoftProofFile = path;
        mSoftProofStamp = stamp;
    }
    if (!fSoftProofProfile)
        return BrindleStrings::kErrCantOpenProfile();
    if (classification)
        *classification = SoftProofProfiles::DoTestProfile(*fSoftProofProfile);
    return {};
}

bool OutputProfileList::IsPrinterProfile() const {
    return fSoftProofProfile && fSoftProofProfile->DeviceClass() == IccSignature("prtr");
}

QString OutputProfileList::DoUpdateTitle(bool showDisplayProfileName, const LcmsProfile* displayProfile) {
    QString title = BrindleStrings::kSoftProofTitle();
    if (showDisplayProfileName) {
        if (displayProfile)
            title += QStringLiteral(" (") + SoftProofProfiles::GetNameFromDesc(displayProfile) + QLatin1Char(')');
        else
            title += QStringLiteral(" (? No display profile found ?)");
    }
    return title;
}

} // namespace softproof
