#include "calibrator/softproof/proof/WizardProofer.h"

#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/engine/ImageRead.h"
#include "calibrator/softproof/proof/ProofFullScreenView.h"
#include "calibrator/texts/BrindleStrings.h"
#include "plugins/lutrix/Lutrix.h"

#include <cstring>

namespace softproof {

namespace {

// The pixels of a read picture as a picture buffer of its own; null when it cannot be made.
QImage ToPicture(const LargePicture& picture) {
    QImage image(static_cast<int>(picture.Width()), static_cast<int>(picture.Height()), QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const bool copied = picture.VisitRows(
        0, picture.Width(), 0, picture.Height(), [&image, &picture](int64_t y, const uint8_t* pixels) {
            std::memcpy(image.scanLine(static_cast<int>(y)), pixels, static_cast<size_t>(picture.RowBytes()));
        });
    return copied ? image : QImage();
}

} // namespace

bool WizardProofer::DoLoadImage(const std::shared_ptr<Lutrix>& display, int64_t kind, int64_t index,
                                const std::optional<QFileInfo>& fileArgument) {
    std::optional<QFileInfo> file = fileArgument;
    if (kind == 0) {
        if (index < 0 || index >= static_cast<int64_t>(fMatrixFiles.size()))
            index = 0;
        file =
            index < static_cast<int64_t>(fMatrixFiles.size()) ? fMatrixFiles[static_cast<size_t>(index)] : std::nullopt;
    }
    if (!file || !file->exists() || !file->isFile()) {
        DoBeep();
        return false;
    }
    const bool custom = kind != 0;
    if (custom)
        DoUnloadUserPreviews();
    else
        DoUnloadPreviews();
    mMatcher.ClearConversion();
    fEmbeddedProfile.clear();

    const QString path = file->absoluteFilePath();
    const ImageKind imageKind = KindOfFile(path);
    if (imageKind == ImageKind::None) {
        DoBeep();
        DoAlert(BrindleStrings::kErrUnknownImageType());
        return false;
    }
    // Memory pictures only, within the soft-proof engine's size limits: the readers refuse a size the limits do
    // not take, or a file too small for what its header claims, before anything is allocated.
    ReadOptions options;
    options.mode = 1;
    ReadResult read = ReadImage(path, options);
    QImage picture = read.Ok() ? ToPicture(*read.picture) : QImage();
    const bool ok = !picture.isNull();
    fIsTIFF = imageKind == ImageKind::Tiff && ok;
    fIsJPEG = imageKind == ImageKind::Jpeg && ok;
    fIsPNG = imageKind == ImageKind::Png && ok;
    fIsCoreImage = (imageKind == ImageKind::Heic || imageKind == ImageKind::Raw) && ok;
    if (!ok) {
        if (read.alert && !read.error.isEmpty())
            DoAlert(read.error);
        DoBeep();
        return false;
    }
    if (!read.profileNote.isEmpty())
        Note(read.profileNote);
    fEmbeddedProfile = read.picture->EmbeddedProfile();
    const int64_t width = read.picture->Width(), height = read.picture->Height();
    read.picture.reset();
    (custom ? fUserPictureMBS : fPrintPreviewPictureMBS) = std::move(picture);

    // The conversion into the working space. An embedded profile counts as the working space only when it has
    // the same bytes; one that is not RGB, or does not open, leaves the image untagged.
    if (!fEmbeddedProfile.isEmpty()) {
        const LcmsProfile::Ptr embedded = LcmsProfile::OpenProfileFromString(fEmbeddedProfile);
        const LcmsProfile::Ptr working = WorkingSpace();
        if (!embedded || embedded->ColorSpace() != cmsSigRgbData) {
            Note(QStringLiteral("The embedded colour profile of %1 was ignored: it is not an RGB profile that "
                                "opens. The image is taken to be in the working space.")
                     .arg(file->fileName()));
            fEmbeddedProfile.clear();
        } else if (working && embedded->Identity() != working->Identity()) {
            mMatcher.SetConversion(embedded.get(), working.get());
        }
    }
    DoMatchPreviewPictureMBS(display, custom ? 1 : 0);
    DoSetupInitialScaling(width, height);
    return true;
}

void WizardProofer::DoUnloadPreviews() {
    fPrintPreviewPictureMBS = QImage();
    fMatchedPictureMBS = QImage();
}

void WizardProofer::DoUnloadUserPreviews() {
    fUserPictureMBS = QImage();
    fUserMatchedPictureMBS = QImage();
}

LcmsProfile::Ptr WizardProofer::WorkingSpace() {
    const std::optional<QFileInfo> file = GetWorkingSpaceProfile();
    if (!file) {
        mWorkingSpace.reset();
        return nullptr;
    }
    LcmsProfile::Ptr opened = LcmsProfile::OpenProfileFromFile(file->absoluteFilePath());
    if (opened && opened->ColorSpace() != cmsSigRgbData)
        opened.reset();
    // Kept while the file holds the same bytes, so the display transform made from it is reused.
    if (!opened || !mWorkingSpace || mWorkingSpace->Identity() != opened->Identity())
        mWorkingSpace = opened;
    return mWorkingSpace;
}

LcmsProfile::Ptr WizardProofer::DisplayProfile(const std::shared_ptr<Lutrix>& display) {
    QString path;
    if (display)
        display->GetProfilePath(path);
    LcmsProfile::Ptr opened;
    if (!path.isEmpty() && QFileInfo(path).isFile())
        opened = LcmsProfile::OpenProfileFromFile(path);
    // Pictures are RGB: a display profile of another colour space cannot end their transform.
    if (opened && opened->ColorSpace() == cmsSigRgbData)
        return opened;
    if (!mReportedStandIn) {
        mReportedStandIn = true;
        const QString report =
            QStringLiteral("The display has no profile that can be used; sRGB stands in for it in the proof views.");
        Note(report);
        mMatcher.Alerts().Post(report);
    }
    // The stand-in as opened from its ICC bytes, so that the transform and the colour space describing the
    // drawn pixels come from the very same profile.
    static const LcmsProfile::Ptr srgb = [] {
        const LcmsProfile::Ptr created = LcmsProfile::CreateSRGBProfile();
        return created ? LcmsProfile::OpenProfileFromString(created->Bytes()) : nullptr;
    }();
    return srgb;
}

bool WizardProofer::DoMatchPreviewPictureMBS(const std::shared_ptr<Lutrix>& display, int64_t which) {
    const LcmsProfile::Ptr displayProfile = DisplayProfile(display);
    const LcmsProfile::Ptr working = WorkingSpace();
    fDisplayProfileColorSpace = displayProfile ? QColorSpace::fromIccProfile(displayProfile->Bytes()) : QColorSpace();
    if (which == 0)
        fMatchedPictureMBS =
            mMatcher.DoMakePictureUsingDisplayProfile(fPrintPreviewPictureMBS, working.get(), displayProfile.get());
    else if (which == 1)
        fUserMatchedPictureMBS =
            mMatcher.DoMakePictureUsingDisplayProfile(fUserPictureMBS, working.get(), displayProfile.get());
    ShowPendingAlerts();
    return true;
}

void WizardProofer::ShowPendingAlerts() {
    for (const QString& message : mMatcher.Alerts().TakePending())
        DoAlert(message);
}

const QImage* WizardProofer::PictureToDrawMBS(bool calibrated) const {
    const QImage& picture = fWhichImage == 0 ? (calibrated ? fMatchedPictureMBS : fPrintPreviewPictureMBS)
                                             : (calibrated ? fUserMatchedPictureMBS : fUserPictureMBS);
    return picture.isNull() ? nullptr : &picture;
}

const QImage* WizardProofer::PictureToDrawFullscreenCachedMBS(bool calibrated) const {
    return fFullScreenWindow ? fFullScreenWindow->CachedPicture(calibrated) : nullptr;
}

} // namespace softproof
