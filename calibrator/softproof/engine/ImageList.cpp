#include "calibrator/softproof/engine/ImageList.h"

#include "calibrator/softproof/engine/FolderVisits.h"
#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/engine/NumberText.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/FileStamp.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace softproof {

namespace {

QString CountText(int64_t count) {
    return QString::number(count) + QLatin1Char(' ') +
           (count <= 1 ? BrindleStrings::kImage() : BrindleStrings::kImages());
}

// A folder's entries by name (subfolders among the files), symlinks resolved to their targets. A link that leads to
// nothing stays the link itself.
QFileInfoList FolderEntries(const QString& folder) {
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (QFileInfo& entry : entries)
        if (entry.isSymLink() && entry.exists())
            entry = QFileInfo(entry.symLinkTarget());
    return entries;
}

// A link that leads to no file (its target gone, or never there).
bool LeadsNowhere(const QFileInfo& item) { return item.isSymLink() && !item.exists(); }

// The system's wait cursor over the application while a batch adds its items; the cursor before it comes back.
// Without a user interface (a program that only reads files) there is no cursor to set.
class WaitCursor {
public:
    WaitCursor() : mShown(qGuiApp != nullptr) {
        if (mShown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (mShown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool mShown;
};

} // namespace

// One addition's descent: a folder reached a second time, or below the depth bound, adds nothing.
class ImageList::Walk {
public:
    explicit Walk(ImageList& list) : mList(list), mVisits(kMaxFolderDepth) {}

    void Add(const QFileInfo& item, int depth) {
        if (!item.exists()) {
            // What the user gave by name and is not there (a link that leads nowhere, a file gone since) is said.
            if (depth == 0)
                ++mList.fNumGoneSkipped;
            return;
        }
        if (!item.isDir()) {
            mList.AddFileToRecordArray(item.absoluteFilePath());
            return;
        }
        if (!mVisits.Enter(item.absoluteFilePath(), depth))
            return;
        for (const QFileInfo& entry : FolderEntries(item.absoluteFilePath())) {
            // In a folder, a link under a picture's name that leads nowhere is said; other names are no pictures.
            if (LeadsNowhere(entry)) {
                if (KindOfFile(entry.fileName()) != ImageKind::None ||
                    KindOfFile(entry.symLinkTarget()) != ImageKind::None)
                    ++mList.fNumGoneSkipped;
                continue;
            }
            if (!entry.exists())
                continue;
            if (!entry.isDir())
                mList.AddFileToRecordArray(entry.absoluteFilePath());
            else if (mList.fIncludeSubfolders && mVisits.MayDescendFrom(depth))
                Add(entry, depth + 1);
            // A subfolder met without descent is passed over, whatever its name.
        }
    }

private:
    ImageList& mList;
    FolderVisits mVisits;
};

ImageList::ImageList(Hooks hooks) : mHooks(std::move(hooks)) {
    mDropRefresh.setSingleShot(true);
    mDropRefresh.setInterval(kDropRefreshMs);
    mDropRefresh.callOnTimeout([this] { DropRefresh(); });
}

void ImageList::DropRefresh() {
    WarnAllSkippedFiles();
    if (mHooks.refreshWindow)
        mHooks.refreshWindow();
}

void ImageList::AddFolderItem(const QString& path) {
    if (path.isEmpty())
        return;
    const QFileInfo item(path);
    const size_t listed = fAllRecordArray.size();
    const int64_t skipped = SkippedCount();
    Walk(*this).Add(item, 0);
    // A folder that gave nothing to list and nothing refused is said too: else the drop would pass without a word.
    if (item.isDir() && fAllRecordArray.size() == listed && SkippedCount() == skipped)
        ++fNumEmptyFolders;
}

int64_t ImageList::SkippedCount() const {
    int64_t count = fNumCMYKSkipped + fNumLabSkipped + fNumNotAFileSkipped + fNumUnreadableSkipped + fNumGoneSkipped +
                    fNumUnwrittenSkipped;
    for (const auto& form : mUnreadSkipped)
        count += form.second;
    return count;
}

void ImageList::AddFileToRecordArray(const QString& path) {
    const Intake intake = UseThisFile(path);
    if (intake.taken) {
        auto record = std::make_shared<SoftProofItemRecord>();
        record->imageFileFolderItem = path;
        fAllRecordArray.push_back(std::move(record));
    } else if (intake.cmyk) {
        ++fNumCMYKSkipped;
    } else if (intake.lab) {
        ++fNumLabSkipped;
    } else if (!intake.unreadForm.isEmpty()) {
        const auto counted = std::find_if(mUnreadSkipped.begin(), mUnreadSkipped.end(),
                                          [&](const auto& form) { return form.first == intake.unreadForm; });
        if (counted == mUnreadSkipped.end())
            mUnreadSkipped.emplace_back(intake.unreadForm, 1);
        else
            ++counted->second;
    } else if (intake.notAFile) {
        ++fNumNotAFileSkipped;
    } else if (intake.unreadable) {
        ++fNumUnreadableSkipped;
    } else if (intake.unwritten) {
        ++fNumUnwrittenSkipped;
    }
}

void ImageList::DoFilterFileList() {
    if (fAllRecordArray.empty())
        return;
    DeSelect();
    mRows.clear();
    fListRecordArray.clear();
    for (const Record& entry : fAllRecordArray) {
        auto record = std::make_shared<SoftProofItemRecord>();
        record->imageFileFolderItem = entry->imageFileFolderItem;
        record->isCalibrated = entry->isCalibrated;
        record->isDODuzedArir = entry->isDODuzedArir;
        fListRecordArray.push_back(std::move(record));
        mRows.append(QStringLiteral("  ") + QFileInfo(entry->imageFileFolderItem).fileName());
    }
    mListLabel = CountText(static_cast<int64_t>(fListRecordArray.size()));
}

QString ImageList::GetNumImagesText() const {
    return fAllRecordArray.empty() ? QString() : CountText(static_cast<int64_t>(fAllRecordArray.size()));
}

void ImageList::ResetSkippedFiles() {
    fNumCMYKSkipped = 0;
    fNumLabSkipped = 0;
    mUnreadSkipped.clear();
    fNumNotAFileSkipped = 0;
    fNumUnreadableSkipped = 0;
    fNumUnwrittenSkipped = 0;
    fNumGoneSkipped = 0;
    fNumEmptyFolders = 0;
}

namespace {

// The skipped-images message for a count and the reason.
QString SkippedImagesText(int64_t count, const QString& reason) {
    if (count < 0)
        return {};
    const QString first =
        count == 1 ? BrindleStrings::kWarningOneImageSkipped()
                   : BrindleStrings::kWarningNImagesSkipped().replace(QLatin1Char('#'), QString::number(count));
    return first + QLatin1Char(' ') + reason;
}

} // namespace

QString ImageList::UnsupportedImagesText(int64_t count, const QString& formatName) {
    return SkippedImagesText(count, BrindleStrings::kWarningFormatNotSupported().replace(QLatin1Char('#'), formatName));
}

QString ImageList::NotAFileText(int64_t count) {
    return SkippedImagesText(count, BrindleStrings::kWarningNotARegularFile());
}

QString ImageList::NotReadableText(int64_t count) {
    return SkippedImagesText(count, BrindleStrings::kWarningNotReadable());
}

QString ImageList::NotAllWrittenText(int64_t count) {
    return SkippedImagesText(count, BrindleStrings::kWarningNotAllWritten());
}

QString ImageList::LeadsNowhereText(int64_t count) {
    return SkippedImagesText(count, BrindleStrings::kWarningLinkLeadsNowhere());
}

QString ImageList::EmptyFoldersText(int64_t count) {
    if (count < 0)
        return {};
    return count == 1 ? BrindleStrings::kWarningOneFolderEmpty()
                      : BrindleStrings::kWarningNFoldersEmpty().replace(QLatin1Char('#'), QString::number(count));
}

void ImageList::WarnAllSkippedFiles() {
    const int64_t cmyk = fNumCMYKSkipped;
    const int64_t lab = fNumLabSkipped;
    const std::vector<std::pair<QString, int64_t>> unread = mUnreadSkipped;
    const int64_t notAFile = fNumNotAFileSkipped;
    const int64_t unreadable = fNumUnreadableSkipped;
    const int64_t unwritten = fNumUnwrittenSkipped;
    const int64_t gone = fNumGoneSkipped;
    const int64_t emptyFolders = fNumEmptyFolders;
    // Reset first: the alert lets events run, and a second report of the same batch must find nothing.
    ResetSkippedFiles();
    if (!mHooks.alert)
        return;
    if (cmyk > 0)
        mHooks.alert(UnsupportedImagesText(cmyk, QStringLiteral("CMYK")));
    if (lab > 0)
        mHooks.alert(UnsupportedImagesText(lab, QStringLiteral("Lab")));
    for (const auto& [form, count] : unread)
        mHooks.alert(UnsupportedImagesText(count, form));
    if (notAFile > 0)
        mHooks.alert(NotAFileText(notAFile));
    if (unreadable > 0)
        mHooks.alert(NotReadableText(unreadable));
    if (unwritten > 0)
        mHooks.alert(NotAllWrittenText(unwritten));
    if (gone > 0)
        mHooks.alert(LeadsNowhereText(gone));
    if (emptyFolders > 0)
        mHooks.alert(EmptyFoldersText(emptyFolders));
}

void ImageList::BeginBatch() {
    // A drop's report still waiting belongs to that drop: it is given now rather than reset unseen.
    if (mDropTimer->isActive()) {
        mDropTimer->stop();
        DropRefresh();
    }
    ResetSkippedFiles();
}

void ImageList::AddItems(const QStringList& items) {
    const size_t before = fAllRecordArray.size();
    {
        WaitCursor wait;
        for (const QString& item : items)
            AddFolderItem(item);
    }
    // A batch that takes no file leaves the list, its selection and the picture shown as they were.
    if (fAllRecordArray.size() == before)
        return;
    DeSelect();
    {
        WaitCursor wait;
        DoFilterFileList();
    }
    // The selected row is read after the cursor is back: a long read shows its own progress.
    DoSelectLastImage();
}

bool ImageList::RunPrompt(const OpenPrompt& prompt) {
    if (mBusy)
        return false;
    BeginBatch();
    QStringList chosen = mHooks.prompt ? mHooks.prompt(prompt) : ShowOpenPrompt(prompt);
    if (prompt.choose == OpenPrompt::Choose::Folder && (chosen.isEmpty() || !QFileInfo(chosen.constFirst()).isDir()))
        chosen.clear();
    // The dialog lets events run; a read that began meanwhile keeps its picture.
    if (mBusy)
        return false;
    return AddPromptItems(chosen);
}

bool ImageList::AddPromptItems(const QStringList& items) {
    if (mBusy)
        return false;
    ResetSkippedFiles();
    if (!items.isEmpty())
        AddItems(items);
    WarnAllSkippedFiles();
    ShowNumImages();
    return true;
}

bool ImageList::DoDragAndDrop(const QStringList& items) {
    if (mBusy)
        return false;
    BeginBatch();
    QStringList files;
    for (const QString& item : items)
        if (!item.isEmpty())
            files.append(item);
    if (files.isEmpty())
        return true;
    AddItems(files);
    mDropTimer->setSingleShot(true);
    mDropTimer->start();
    return true;
}

bool ImageList::DoLoadFromDefaultPath(const QString& path) {
    if (mBusy)
        return false;
    DeSelect();
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    if (exists) {
        AddFolderItem(path);
        DoFilterFileList();
        if (!mRows.isEmpty())
            SelectRow(0);
    }
    ShowNumImages();
    return exists;
}

void ImageList::DoInitialLoad(const QString& path) {
    if (!DoLoadFromDefaultPath(path) && mHooks.alert)
        mHooks.alert(BrindleStrings::kErrNoDefaultSoftProofContent());
}

bool ImageList::SelectRow(int row) {
    if (mBusy || row < -1 || row >= mRows.size())
        return false;
    mSelected = row;
    if (row >= 0 && row != fLastIndex) {
        fLastIndex = row;
        if (mHooks.readRow)
            mHooks.readRow(row);
    }
    return true;
}

void ImageList::SelectNextItem() {
    if (mSelected >= 0 && mSelected < mRows.size() - 1)
        SelectRow(mSelected + 1);
}

void ImageList::SelectPreviousItem() {
    if (mSelected >= 0)
        SelectRow(mSelected - 1);
}

void ImageList::DoSelectLastImage() {
    if (!mRows.isEmpty())
        SelectRow(static_cast<int>(mRows.size()) - 1);
}

bool ImageList::DeSelect() {
    if (mBusy)
        return false;
    if (mHooks.releasePicture)
        mHooks.releasePicture();
    mSelected = -1;
    fLastIndex = -1;
    return true;
}

bool ImageList::DropRow(int row) {
    if (mBusy || row < 0 || row >= static_cast<int>(fListRecordArray.size()))
        return false;
    const QString file = fListRecordArray[static_cast<size_t>(row)]->imageFileFolderItem;
    fListRecordArray.erase(fListRecordArray.begin() + row);
    mRows.removeAt(row);
    // The shown list is the full list row for row; the full list's entry goes with it.
    auto entry = row < static_cast<int>(fAllRecordArray.size()) &&
                         fAllRecordArray[static_cast<size_t>(row)]->imageFileFolderItem == file
                     ? fAllRecordArray.begin() + row
                     : std::find_if(fAllRecordArray.begin(), fAllRecordArray.end(),
                                    [&](const Record& r) { return r->imageFileFolderItem == file; });
    if (entry != fAllRecordArray.end())
        fAllRecordArray.erase(entry);
    mListLabel = fListRecordArray.empty() ? QString() : CountText(static_cast<int64_t>(fListRecordArray.size()));
    if (fLastMouseListIndex >= static_cast<int64_t>(fListRecordArray.size()))
        fLastMouseListIndex = -1;
    return DeSelect();
}

bool ImageList::DoClearFileListDisplay() {
    if (mBusy)
        return false;
    mListLabel.clear();
    fAllRecordArray.clear();
    mRows.clear();
    fListRecordArray.clear();
    mSelected = -1;
    fLastIndex = -1;
    DoClearMouseListTracking();
    return true;
}

void ImageList::ShowNumImages() { mFullName = InfoLine{GetNumImagesText(), false}; }

void ImageList::DoClearMouseListTracking() {
    fMouseTrackingList = false;
    fLastMouseListIndex = -1;
    ShowNumImages();
}

void ImageList::ListMouseMove(int row) {
    if (row < 0 || row >= static_cast<int>(fListRecordArray.size()) || !HasImageFolderItems()) {
        ShowNumImages();
        return;
    }
    SoftProofItemRecord& record = *fListRecordArray[static_cast<size_t>(row)];
    if (record.imageFileFolderItem.isEmpty() || !QFileInfo::exists(record.imageFileFolderItem))
        return;
    fLastMouseListIndex = row;
    mFullName = InfoLine{HoverText(record), true};
}

QString ImageList::HoverText(SoftProofItemRecord& record) {
    const QFileInfo file(record.imageFileFolderItem);
    const int64_t bytes = file.size();
    const std::optional<files::FileStamp> stamp = files::StampOf(record.imageFileFolderItem);
    if (!record.header || !stamp || record.header->stamp != stamp) {
        // Every move over a row would read its header again: the facts stay with the row until the file changes.
        SoftProofItemRecord::Header header;
        header.stamp = stamp;
        ImageInfo info;
        header.read = GetImageInfo(record.imageFileFolderItem, &info);
        header.width = info.width;
        header.height = info.height;
        record.header = header;
    }
    QString pixels;
    if (record.header->read)
        pixels = QString::number(record.header->width) + QLatin1Char('x') + QString::number(record.header->height) +
                 QLatin1Char(' ') + BrindleStrings::kPixels() + QStringLiteral(", ");
    return file.absoluteFilePath() + QStringLiteral(" (") + pixels + MegabytesText(bytes) + QStringLiteral(" MB)");
}

bool ImageList::DoClear() { return DeSelect() && DoClearFileListDisplay(); }

} // namespace softproof
