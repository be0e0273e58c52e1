#pragma once

#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/engine/ImageList.h"
#include "calibrator/softproof/engine/ImageRead.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/ViewCrop.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace softproof {

// Takes up the selected row of the image list: reads its header, sets up the view for the new size, releases the
// picture shown, reads the image into a new large picture, marks the transforms for rebuilding and builds the
// conversion from the image's embedded profile to the working space. The window gives it the operations that
// belong to it (alerts, the preview's visibility and redraw, its progress bar) and draws what it holds.
//
// A read lets events run while it shows progress; it holds the list's busy guard throughout, so nothing releases
// or replaces the picture being filled, and a refresh asked for meanwhile is refused.
class ImageSelection {
public:
    struct Window {
        // A modal alert with an OK button.
        std::function<void(const QString& message)> alert;
        // Shows or hides the preview canvas (redrawing its rectangle when redraw is set).
        std::function<void(bool visible, bool redraw)> setPreviewVisibility;
        // Redraws the preview from the picture and the transforms.
        std::function<void()> updatePreview;
        // The window's progress bar; none: no bar is shown.
        ReadProgress* progress = nullptr;
        // The keyboard-polling timer of the tool switching: off during a read, then as it was.
        std::function<bool()> shiftTimerEnabled;
        std::function<void(bool enabled)> enableShiftTimer;
    };

    ImageSelection(ViewCrop& crop, CanvasShape& canvas, ColourTransforms& transforms, Window window);
    ~ImageSelection();
    ImageSelection(const ImageSelection&) = delete;
    ImageSelection& operator=(const ImageSelection&) = delete;

    // The list hooks that read a newly selected row and release the picture; the list must then be attached.
    ImageList::Hooks ListHooks();
    void Attach(ImageList& list) { mList = &list; }

    // Takes up the selected row (or, with none selected, selects the last row read again). restoreCrop loads the
    // view saved in the crop file over the initial fit and deletes the file. False when nothing new is shown: no
    // row, a missing file (alerted; its row leaves the list) or unreadable header (alerted), a failed read (alerted
    // when the reader says so, and when the file changed between its header and the end of its read), or a read
    // already under way.
    bool RefreshUIFromSelection(bool restoreCrop);
    // Releases the picture shown (a file-backed one with its scratch file) and empties the view; refused (false)
    // while a read is under way.
    bool ReleasePicture();

    // Settings the window keeps in step with its controls.
    ReadOptions fReadOptions;
    QString fCropFile;                  // the view-crop file carried over a re-read
    bool fConvertToWorkingSpace = true; // the working-space conversion box
    LcmsProfile::Ptr fRGBWorkingSpace;

    const LargePicture* Picture() const { return fOriginalImageMBS.get(); }
    const QByteArray& EmbeddedProfile() const { return fEmbeddedProfile; }
    ImageKind Kind() const { return mKind; }
    // The file now shown ("" when none).
    const QString& ShownFile() const { return fOriginalImageFolderItem; }
    const QString& ImageName() const { return fImageName; }
    const QString& ImageDim() const { return fImageDim; }
    // The image label: name and dimension text.
    QString ImageLabel() const { return fImageName + QStringLiteral(", ") + fImageDim; }
    bool ImageControlsVisible() const { return mImageControls; }
    bool FullscreenButtonVisible() const { return mFullscreenButton; }
    bool IsBlackingOutPreviews() const { return fIsBlackingOutPreviews; }
    bool IsRefreshingUI() const { return fRefreshingUI; }
    bool IsReading() const { return mReading; }
    // The note on an embedded profile the last read ignored ("" when none).
    const QString& ProfileNote() const { return mProfileNote; }

    // "6000 x 4000 pixels, 12.3 MB": the size in megabytes with one decimal, no leading zero below 1 and no
    // grouping, in the locale's decimal mark.
    static QString DimensionText(int64_t width, int64_t height, int64_t fileBytes);

private:
    class PreviewHidingProgress;

    // Releases the picture and removes the scratch file of a file-backed one.
    void DropPicture();

    ViewCrop& mCrop;
    CanvasShape& mCanvas;
    ColourTransforms& mTransforms;
    Window mWindow;
    ImageList* mList = nullptr;

    std::unique_ptr<LargePicture> fOriginalImageMBS;
    QByteArray fEmbeddedProfile;
    QString fOriginalImageFolderItem;
    QString fImageName;
    QString fImageDim;
    QString mProfileNote;
    ImageKind mKind = ImageKind::None;
    bool mImageControls = false;
    bool mFullscreenButton = false;
    bool fIsBlackingOutPreviews = false;
    bool fRefreshingUI = false;
    bool mReading = false;
};

} // namespace softproof
