#include "calibrator/softproof/engine/ImageSelection.h"

#include "calibrator/softproof/engine/NumberText.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/FileStamp.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace softproof {

// Hides the preview when the read shows its bar and forwards the bar to the window's.
class ImageSelection::PreviewHidingProgress : public ReadProgress {
public:
    explicit PreviewHidingProgress(const Window& window) : mWindow(window) {}
    void Show(int64_t max) override {
        mShown = true;
        if (mWindow.setPreviewVisibility)
            mWindow.setPreviewVisibility(false, true);
        if (mWindow.progress)
            mWindow.progress->Show(max);
    }
    void Increment() override {
        if (mWindow.progress)
            mWindow.progress->Increment();
    }
    void Hide() override {
        if (mWindow.progress)
            mWindow.progress->Hide();
    }
    bool Shown() const { return mShown; }

private:
    const Window& mWindow;
    bool mShown = false;
};

ImageSelection::ImageSelection(ViewCrop& crop, CanvasShape& canvas, ColourTransforms& transforms, Window window)
    : mCrop(crop), mCanvas(canvas), mTransforms(transforms), mWindow(std::move(window)) {}

ImageSelection::~ImageSelection() { DropPicture(); }

void ImageSelection::DropPicture() {
    // A file-backed picture's scratch file holds the whole decoded image: it goes with the picture.
    const QString scratch =
        fOriginalImageMBS && fOriginalImageMBS->IsFileBacked() ? fOriginalImageMBS->BackingPath() : QString();
    fOriginalImageMBS.reset();
    if (!scratch.isEmpty())
        QFile::remove(scratch);
}

ImageList::Hooks ImageSelection::ListHooks() {
    ImageList::Hooks hooks;
    hooks.readRow = [this](int) { RefreshUIFromSelection(false); };
    hooks.releasePicture = [this] { ReleasePicture(); };
    hooks.alert = mWindow.alert;
    return hooks;
}

QString ImageSelection::DimensionText(int64_t width, int64_t height, int64_t fileBytes) {
    return QString::number(width) + QStringLiteral(" x ") + QString::number(height) + QLatin1Char(' ') +
           BrindleStrings::kPixels() + QStringLiteral(", ") + MegabytesText(fileBytes) + QStringLiteral(" MB");
}

bool ImageSelection::ReleasePicture() {
    if (mReading)
        return false;
    DropPicture();
    fEmbeddedProfile.clear();
    mKind = ImageKind::None;
    fOriginalImageFolderItem.clear();
    mImageControls = false;
    mFullscreenButton = false;
    fIsBlackingOutPreviews = true;
    return true;
}

bool ImageSelection::RefreshUIFromSelection(bool restoreCrop) {
    if (mList == nullptr || mReading || mList->IsBusy())
        return false;
    int row = mList->SelectedRow();
    if (row < 0) {
        row = mList->LastIndex();
        if (row < 0)
            return false;
        mList->SelectRow(row);
    }
    const auto& records = mList->ListRecords();
    const QString file =
        row < static_cast<int>(records.size()) ? records[static_cast<size_t>(row)]->imageFileFolderItem : QString();
    const QFileInfo fileInfo(file);

    // Closing step of every refresh that gets past the row: the shift timer as it was before the read turned it
    // off, no refresh under way, the previews drawn again.
    struct Closing {
        ImageSelection& s;
        bool timerWasEnabled = false;
        bool timerStopped = false;
        ~Closing() {
            if (timerStopped && s.mWindow.enableShiftTimer)
                s.mWindow.enableShiftTimer(timerWasEnabled);
            s.fRefreshingUI = false;
            s.fIsBlackingOutPreviews = false;
        }
    } closing{*this};
    closing.timerWasEnabled = mWindow.shiftTimerEnabled && mWindow.shiftTimerEnabled();

    if (file.isEmpty() || !fileInfo.exists()) {
        // A row whose file is gone leaves the list and the picture goes with the selection: nothing is shown under
        // the name of a file that is not there.
        if (!file.isEmpty())
            mList->DropRow(row);
        if (mWindow.alert)
            mWindow.alert(BrindleStrings::kErrUnableToOpen());
        return false;
    }
    // The file as its header is read: the view is set up for that picture.
    const std::optional<files::FileStamp> stamp = files::StampOf(file);
    ImageInfo info;
    if (!GetImageInfo(file, &info)) {
        if (mWindow.alert)
            mWindow.alert(BrindleStrings::kErrUnableToOpen());
        if (!mList->DeSelect())
            ReleasePicture();
        return false;
    }
    if (mWindow.enableShiftTimer) {
        mWindow.enableShiftTimer(false);
        closing.timerStopped = true;
    }
    const QString dim = DimensionText(info.width, info.height, fileInfo.size());
    mImageControls = true;
    const double ratio = info.height > 0 ? static_cast<double>(info.width) / static_cast<double>(info.height) : 1.0;
    if (std::abs(ratio - mCrop.fLastImageRatio) > 0.05)
        fIsBlackingOutPreviews = true;
    mCrop.DoSetupInitialScaling(info.width, info.height, restoreCrop, mCanvas, fCropFile);
    fImageName = fileInfo.fileName();
    fImageDim = dim;

    fRefreshingUI = true;
    DropPicture();
    fOriginalImageFolderItem.clear();
    mKind = ImageKind::None;
    // A read that finds no profile must not leave the previous image's in place.
    fEmbeddedProfile.clear();
    mProfileNote.clear();

    PreviewHidingProgress progress(mWindow);
    ReadResult result;
    {
        // Events run while the bar is shown: nothing may release or replace the picture being filled.
        ImageList::BusyScope busy(*mList);
        mReading = true;
        ReadOptions options = fReadOptions;
        options.progress = &progress;
        result = ReadImage(file, options);
        mReading = false;
    }
    if (!result.alert && files::StampOf(file) != stamp) {
        // Cut, emptied or saved over since its header was read: refused in words, as a file changed during its read
        // is, whatever the read made of it.
        fOriginalImageMBS = std::move(result.picture);
        DropPicture();
        result.error = BrindleStrings::kErrUnableToOpen();
        result.alert = true;
        result.profileNote.clear();
    }
    mProfileNote = result.profileNote;
    if (!result.Ok()) {
        // The reader has hidden its bar; the preview comes back (empty) instead of staying hidden.
        if (progress.Shown() && mWindow.setPreviewVisibility)
            mWindow.setPreviewVisibility(true, false);
        if (result.alert && mWindow.alert)
            mWindow.alert(result.error);
        return false;
    }

    fOriginalImageMBS = std::move(result.picture);
    fEmbeddedProfile = fOriginalImageMBS->EmbeddedProfile();
    mKind = KindOfFile(file);
    fIsBlackingOutPreviews = false;
    mTransforms.MarkBothDirty();
    LcmsProfile::Ptr embedded;
    if (!fEmbeddedProfile.isEmpty() && fConvertToWorkingSpace && fRGBWorkingSpace) {
        embedded = LcmsProfile::OpenProfileFromString(fEmbeddedProfile);
        if (embedded && embedded->Description().compare(fRGBWorkingSpace->Description(), Qt::CaseInsensitive) == 0)
            embedded.reset();
    }
    mTransforms.SetConversion(embedded, fRGBWorkingSpace);

    if (progress.Shown() && mWindow.setPreviewVisibility)
        mWindow.setPreviewVisibility(true, false);
    if (mWindow.updatePreview)
        mWindow.updatePreview();
    fOriginalImageFolderItem = file;
    mFullscreenButton = true;
    return true;
}

} // namespace softproof
