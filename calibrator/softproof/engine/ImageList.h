#pragma once

#include "calibrator/softproof/engine/OpenPrompts.h"
#include "calibrator/softproof/engine/OutputProfileList.h"
#include "platform/files/FileStamp.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace softproof {

// One entry of the image list. The full list and the shown list hold distinct records for the same file.
struct SoftProofItemRecord {
    QString contrastValue;
    QString imageFileFolderItem;
    bool isCalibrated = false;
    bool isDODuzedArir = false;
    QString saturationValue;
    QImage thumbnail;

    // The hover line's header facts, read once for the file as it was then (its stamp; none when it is no regular
    // file).
    struct Header {
        std::optional<files::FileStamp> stamp;
        bool read = false;
        int64_t width = 0;
        int64_t height = 0;
    };
    std::optional<Header> header;
};

// The soft-proof window's image list and its sources, apart from the window: the full list of accepted image files,
// the shown list behind the list control, the selection, the skipped-image report and the busy guard. The window
// gives it the operations that belong to it (reading a row's image, releasing the picture, showing an alert) and
// draws its rows and labels.
class ImageList {
public:
    using Record = std::shared_ptr<SoftProofItemRecord>;

    struct Hooks {
        // Reads and shows the image of a newly selected row.
        std::function<void(int row)> readRow;
        // Releases the picture shown (the deselection).
        std::function<void()> releasePicture;
        // A modal alert with an OK button.
        std::function<void(const QString& message)> alert;
        // Shows an add prompt and answers the chosen items; none: the program's own open dialogs.
        PromptAnswer prompt;
        // Redraws the window without erasing (after a drop's deferred report).
        std::function<void()> refreshWindow;
    };

    // The line under the list: the image count (count mode), or the details of the file under the pointer.
    struct InfoLine {
        QString text;
        bool fileMode = false;
    };

    // How long after a drop its skipped-images report comes.
    static constexpr int kDropRefreshMs = 400;

    // Deepest subfolder level below an added folder that is searched.
    static constexpr int kMaxFolderDepth = OutputProfileList::kMaxFolderDepth;

    explicit ImageList(Hooks hooks = {});
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    bool fIncludeSubfolders = true;

    // Adds a file, or the images of a folder (with its subfolders, depth first, when fIncludeSubfolders).
    void AddFolderItem(const QString& path);
    // Rebuilds the shown list from the full list and deselects; nothing happens while the full list is empty.
    void DoFilterFileList();

    const std::vector<Record>& AllRecords() const { return fAllRecordArray; }
    const std::vector<Record>& ListRecords() const { return fListRecordArray; }
    // The list control's rows: two spaces and the file name each.
    const QStringList& Rows() const { return mRows; }
    // The count label under the list; empty until the first rebuild and after a clear.
    const QString& ListLabel() const { return mListLabel; }
    bool HasImageFolderItems() const { return !fAllRecordArray.empty(); }
    // "1 Image", "2 Images"; empty for an empty list.
    QString GetNumImagesText() const;

    void ResetSkippedFiles();
    int64_t SkippedCmyk() const { return fNumCMYKSkipped; }
    // One alert for the refused CMYK images (one for refused Lab images, one for each form of TIFF samples that is
    // not read, one for what is no regular file, one for files that may not be read, one for TIFFs not all written,
    // one for what is not there, one for the added folders that gave nothing) counted since the reset, then a reset.
    void WarnAllSkippedFiles();
    // The skipped-images message for a count and a colour-space name; empty for a negative count.
    static QString UnsupportedImagesText(int64_t count, const QString& formatName);
    // The skipped-images message for a count of pipes or devices under pictures' names; empty for a negative count.
    static QString NotAFileText(int64_t count);
    // The same for files whose permissions forbid reading them, for TIFFs not all written, and for links that lead
    // nowhere (or files gone).
    static QString NotReadableText(int64_t count);
    static QString NotAllWrittenText(int64_t count);
    static QString LeadsNowhereText(int64_t count);
    // The report of added folders that held nothing to list and nothing refused; empty for a negative count.
    static QString EmptyFoldersText(int64_t count);

    // The image sources. A batch adds the items under the wait cursor and, when it took a file, deselects, rebuilds
    // and selects the last row (one that took none leaves the window as it was); a prompt's batch reports skipped
    // images at once and shows the count, a drop's batch leaves the report to the drop refresh 400 ms later. False when
    // refused while busy. An empty prompt batch (cancelled) only reports.
    bool DoPromptAddListContent() { return RunPrompt(OpenPrompt::AddListContent()); }
    bool DoPromptAddListFiles() { return RunPrompt(OpenPrompt::AddListFiles()); }
    bool DoPromptAddListFolder() { return RunPrompt(OpenPrompt::AddListFolder()); }
    bool AddPromptItems(const QStringList& items);
    // Dropped items; empty entries (items without a file) are passed over.
    bool DoDragAndDrop(const QStringList& items);
    bool DropRefreshPending() const { return mDropTimer->isActive(); }
    // The window's own drop-refresh timer takes the place of the list's: a drop starts it, and its tick gives the
    // report and the refresh. The timer outlives the list's use of it.
    void UseDropRefreshTimer(QTimer* timer) { mDropTimer = timer ? timer : &mDropRefresh; }
    // Adds the default content location, selects the first row; false when there is none or it does not exist.
    bool DoLoadFromDefaultPath(const QString& path);
    // The window's first load: the default content, or the alert that there is none.
    void DoInitialLoad(const QString& path);

    int SelectedRow() const { return mSelected; }
    int LastIndex() const { return fLastIndex; }
    bool HasSelection() const { return mSelected >= 0; }
    // Selects a row (-1 for none); a valid row other than the last one read is read. False when refused while busy
    // or out of range.
    bool SelectRow(int row);
    void SelectNextItem();
    void SelectPreviousItem();
    void DoSelectLastImage();
    // Releases the picture and clears the selection, so the next selection reads its image even for the same row.
    bool DeSelect();
    // Takes a row out of both lists (its file is gone), releases the picture and clears the selection; false when
    // refused while busy or out of range.
    bool DropRow(int row);
    // Empties both lists and the label (the picture is untouched).
    bool DoClearFileListDisplay();
    // The Clear button: deselects and empties the list.
    bool DoClear();
    // The line under the list and the hover over it. A move over a row whose file exists shows its path, size in
    // pixels (from a header read cached in the row) and length; over no row, or with no images, the count.
    const InfoLine& FullName() const { return mFullName; }
    void ShowNumImages();
    void ListMouseEnter() { fMouseTrackingList = true; }
    void ListMouseMove(int row);
    void DoClearMouseListTracking();
    bool IsMouseTrackingList() const { return fMouseTrackingList; }
    int64_t LastMouseListIndex() const { return fLastMouseListIndex; }
    // "/path/a.jpg (4000x3000 pixels, 2.3 MB)", or without the pixels when the header cannot be read.
    static QString HoverText(SoftProofItemRecord& record);

    // Whether the window may close now.
    bool CanClose() const { return !mBusy; }

    // While a read lets events run, the list refuses everything that would release or replace the picture being
    // filled: close, clear, batches, prompts and selection.
    class BusyScope {
    public:
        explicit BusyScope(ImageList& list) : mList(list), mWas(list.mBusy) { list.mBusy = true; }
        ~BusyScope() { mList.mBusy = mWas; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        ImageList& mList;
        bool mWas;
    };
    bool IsBusy() const { return mBusy; }

private:
    class Walk;
    void AddFileToRecordArray(const QString& path);
    void AddItems(const QStringList& items);
    bool RunPrompt(const OpenPrompt& prompt);
    void BeginBatch();
    void DropRefresh();
    // Every refusal counted since the reset.
    int64_t SkippedCount() const;

    Hooks mHooks;
    std::vector<Record> fAllRecordArray;
    std::vector<Record> fListRecordArray;
    QStringList mRows;
    QString mListLabel;
    int64_t fNumCMYKSkipped = 0;
    int64_t fNumLabSkipped = 0;
    // The forms of samples refused, in the order first met, with their counts.
    std::vector<std::pair<QString, int64_t>> mUnreadSkipped;
    int64_t fNumNotAFileSkipped = 0;
    int64_t fNumUnreadableSkipped = 0;
    int64_t fNumUnwrittenSkipped = 0;
    int64_t fNumGoneSkipped = 0;
    int64_t fNumEmptyFolders = 0;
    int mSelected = -1;
    int fLastIndex = -1;
    bool mBusy = false;
    InfoLine mFullName;
    bool fMouseTrackingList = false;
    int64_t fLastMouseListIndex = -1;
    QTimer mDropRefresh;
    QTimer* mDropTimer = &mDropRefresh;
};

} // namespace softproof
