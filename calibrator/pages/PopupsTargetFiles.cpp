/*
 * Fills the target and curve menus from the "Targets" and "Curves" folders and keeps their
 * selection in step with the display. Setup lists the files found and records the row count; a
 * later target or curve that is not listed is appended behind a separator. A hit on a row loads
 * the file named by its tag into the display, drops the untitled row and selects the row for what
 * the display then holds. The counts are shared by all callers, so Setup has to run before the
 * other calls for the same menu.
 */
#include "calibrator/pages/Popups.h"

#include "calibrator/core/FileType.h"
#include "calibrator/core/FileTypeCurve.h"
#include "calibrator/core/FileTypeTarget.h"
#include "calibrator/core/Utils.h"
#include "calibrator/runs/AppTargetFiles.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>

namespace Popups {

// Row count right after Setup. A menu still at this count has no extra rows yet, which is how the
// separator is added only once.
int64_t mOriginalTargetCount = 0;
int64_t mFirstOtherTarget = 0;
int64_t mOriginalCurveCount = 0;
int64_t mFirstOtherCurve = 0;

namespace {

bool Same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

std::vector<QString> FoldersNamed(const QString& name) {
    std::vector<QString> folders;
    // The application's folder comes first when it is known; the preferences folder is listed in
    // either case, so the result is never empty.
    if (App::fAppFolder)
        folders.push_back(App::fAppFolder->absoluteFilePath(name));
    const QDir preferences = PreferencesUtils::GetFolderItemForPreferencesFolder(
        App::kCompanyName(), Utils::GetApplicationNameForPrefsFolder());
    folders.push_back(preferences.absoluteFilePath(name));
    return folders;
}

// The regular files of a folder (subfolders are not searched) whose name ends in one of the suffixes, listed
// without it, or whose file type is one of the types, listed under the whole name.
std::vector<std::pair<QString, QString>> FilesIn(const QString& folder, const QStringList& suffixes,
                                                 const std::vector<const FileType*>& types) {
    std::vector<std::pair<QString, QString>> files;
    const QDir dir(folder);
    if (!dir.exists())
        return files;
    for (const QFileInfo& item : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString name = item.fileName();
        const QString last = name.right(4).toLower();
        // The suffix is tested before the file type, so a file that satisfies both is listed once,
        // under its shortened name: "Print.tgt" becomes "Print".
        if (name.size() >= 4 && suffixes.contains(last)) {
            files.emplace_back(name.chopped(4), item.absoluteFilePath());
            continue;
        }
        const QString type = FileType::TypeOfFile(item);
        for (const FileType* candidate : types) {
            // An empty type matches nothing, and the break keeps a file from being listed twice
            // when two candidates share a name.
            if (candidate && !type.isEmpty() && type == candidate->Name) {
                files.emplace_back(name, item.absoluteFilePath());
                break;
            }
        }
    }
    return files;
}

// A target name as the menu lists it: without its ".tgt", so that "Untitled.tgt" and "Untitled" are one row.
QString TargetRowName(QString name) {
    RemoveSuffix(name);
    return name;
}

// Only the row's side loses its suffix here, so the caller must pass a name already stripped.
// Gives the first matching row, or -1.
int64_t FindRow(const QComboBox* menu, const QString& wanted) {
    for (int i = 0; i < menu->count(); ++i) {
        if (Same(TargetRowName(menu->itemText(i)), wanted))
            return i;
    }
    return -1;
}

void RemoveRowQuietly(QComboBox* menu, int index) {
    // Removing the current row makes a combo box pick another one, which would otherwise be
    // signalled as a change.
    const QSignalBlocker blocker(menu);
    menu->setVisible(false);
    menu->removeItem(index);
    menu->setVisible(true);
}

// Reads the file named by the row's tag into the display (the opener reports a failed read) and gives its path.
QString OpenRowFile(Lutrix& display, const QComboBox* menu, int64_t index,
                    void (*open)(Lutrix&, const CLumoraTarget&)) {
    const QString path = RowTag(menu, index);
    CLumoraTarget target;
    target.SetFSSpec(path, 1);
    open(display, target);
    return path;
}

void StoreOther(const PrefKeys::Key& key, const QString& path) {
    // Without a preferences object the path is simply not remembered.
    if (Globals::gNewPrefs)
        Globals::gNewPrefs->SetValue(key, path, true);
}

} // namespace

std::vector<QString> TargetFolders() { return FoldersNamed(QStringLiteral("Targets")); }

std::vector<QString> CurveFolders() { return FoldersNamed(QStringLiteral("Curves")); }

std::vector<std::pair<QString, QString>> TargetFilesIn(const QString& folder) {
    return FilesIn(folder, {QStringLiteral(".tgt"), QStringLiteral(".icm"), QStringLiteral(".icc")},
                   {FileTypeTarget::ICCProfile(), FileTypeTarget::ICMProfile(), FileTypeTarget::TargetFile()});
}

std::vector<std::pair<QString, QString>> CurveFilesIn(const QString& folder) {
    return FilesIn(folder, {QStringLiteral(".crv")}, {FileTypeCurve::CurveFile()});
}

QString UntitledCurveName() {
    QString name = Tolva3_10_Strings::IDS_UntitledCurve();
    RemoveSuffix(name);
    return name;
}

void TargetPopup_Setup(QComboBox* menu) {
    const QSignalBlocker blocker(menu);
    menu->clear();
    for (const QString& folder : TargetFolders())
        for (const auto& [text, path] : TargetFilesIn(folder))
            AddToList(menu, text, path, true);
    mOriginalTargetCount = menu->count();
}

void CurvePopup_Setup(QComboBox* menu) {
    const QSignalBlocker blocker(menu);
    menu->clear();
    for (const QString& folder : CurveFolders())
        for (const auto& [text, path] : CurveFilesIn(folder))
            AddToList(menu, text, path, true);
    // Added after the sorted files, because sorted insertion compares with every row and these two
    // must stay at the end. Both are part of the recorded count: 5 curve files give 7.
    menu->addItem(Separator());
    menu->addItem(Tolva3_10_Strings::IDS_CustomGammaTitle());
    mOriginalCurveCount = menu->count();
}

void TargetPopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display) {
    const QString wanted = TargetRowName(display.GetTargetName());
    // With a row selected, nothing is done if it already shows the wanted name. With none
    // selected, there is nothing to do only if the wanted name is empty too.
    if (menu->currentIndex() >= 0 ? Same(TargetRowName(menu->currentText()), wanted) : wanted.isEmpty())
        return;
    const int64_t row = FindRow(menu, wanted);
    if (row >= 0) {
        SelectQuietly(menu, row);
        return;
    }
    const QSignalBlocker blocker(menu);
    // True for the first extra target only. With 12 rows from Setup the separator becomes row 12,
    // mFirstOtherTarget becomes 13 and the new target is row 13; the next extra target finds 14
    // rows and adds no second separator.
    if (menu->count() == mOriginalTargetCount) {
        menu->addItem(Separator());
        mFirstOtherTarget = menu->count();
    }
    AddToList(menu, wanted, display.GetTargetPath(), false);
    // AddToList was called unsorted, so the new row is the last one.
    SelectQuietly(menu, menu->count() - 1);
}

void CurvePopup_SetToCurrentCurve(QComboBox* menu, const Lutrix& display) {
    QString wanted = UntitledCurveName();
    // The curve's own name counts only while the target gamma is -1.0. With any other gamma, such
    // as 2.2, the menu shows the untitled curve.
    if (display.GetTargetGamma() == -1.0) {
        wanted = display.GetCurveName();
        RemoveSuffix(wanted);
    }
    if (menu->currentIndex() >= 0 ? Same(TargetRowName(menu->currentText()), wanted) : wanted.isEmpty())
        return;
    const int64_t row = FindRow(menu, wanted);
    if (row >= 0) {
        SelectQuietly(menu, row);
        return;
    }
    // The wanted curve has no row yet, so the old untitled row makes way for it. This comes before
    // the count is compared and before the new row is added, which may itself be an untitled one.
    RemoveUntitledCurve(menu);
    const QSignalBlocker blocker(menu);
    if (menu->count() == mOriginalCurveCount) {
        menu->addItem(Separator());
        mFirstOtherCurve = menu->count();
    }
    AddToList(menu, wanted, display.GetCurvePath(), false);
    SelectQuietly(menu, menu->count() - 1);
}

void TargetPopup_Hit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text) {
    Q_UNUSED(text);
    // The path is taken from the row before rows are removed below, since a removal shifts the
    // rows behind it.
    const QString path = OpenRowFile(display, menu, index, App::OpenTargetFile);
    // If the display still holds an untitled target after the read, the next call finds no row for
    // it and adds one again.
    RemoveUntitledTarget(menu);
    TargetPopup_SetToCurrentTarget(menu, display);
    if (index >= mFirstOtherTarget)
        StoreOther(PrefKeys::kOtherTarget, path);
}

void CurvePopup_Hit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text) {
    Q_UNUSED(text);
    const QString path = OpenRowFile(display, menu, index, App::OpenCurveFile);
    RemoveUntitledCurve(menu);
    // Must follow the read, as the wanted name comes from the display and not from the row that
    // was hit.
    CurvePopup_SetToCurrentCurve(menu, display);
    if (index >= mFirstOtherCurve)
        StoreOther(PrefKeys::kOtherCurve, path);
}

bool IsUntitledTargetName(const QString& name) { return Utils::IsUntitledTargetName(name); }

void RemoveUntitledTarget(QComboBox* menu) {
    for (int i = 0; i < menu->count(); ++i) {
        // Removes the first untitled row only and stops there, since the indexes shift once a row
        // is gone.
        if (IsUntitledTargetName(TargetRowName(menu->itemText(i)))) {
            RemoveRowQuietly(menu, i);
            return;
        }
    }
}

void RemoveUntitledCurve(QComboBox* menu) {
    const QString untitled = UntitledCurveName();
    for (int i = 0; i < menu->count(); ++i) {
        if (Same(menu->itemText(i), untitled)) {
            RemoveRowQuietly(menu, i);
            return;
        }
    }
}

} // namespace Popups
