#include "calibrator/softproof/engine/ImageKinds.h"

#include "calibrator/softproof/engine/CoreImageReader.h"
#include "calibrator/softproof/engine/JpegReader.h"
#include "calibrator/softproof/engine/PngReader.h"
#include "calibrator/softproof/engine/TiffReader.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace softproof {

namespace {

bool EndsWithAny(const QString& name, const QStringList& extensions) {
    for (const QString& extension : extensions)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

// Hides what the dialog's kind does not show.
class KindFilter : public QSortFilterProxyModel {
public:
    KindFilter(int64_t kind, QObject* parent) : QSortFilterProxyModel(parent), kind_(kind) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!model)
            return true;
        return !HideInOpenDialog(kind_, model->fileName(index), model->isDir(index));
    }

private:
    int64_t kind_;
};

} // namespace

ImageKind KindOfFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (EndsWithAny(name, {QStringLiteral(".jpe"), QStringLiteral(".jpeg"), QStringLiteral(".jpg")}))
        return ImageKind::Jpeg;
    if (EndsWithAny(name, {QStringLiteral(".tif"), QStringLiteral(".tiff")}))
        return ImageKind::Tiff;
    if (EndsWithAny(name, {QStringLiteral(".png")}))
        return ImageKind::Png;
    if (EndsWithAny(name, {QStringLiteral(".heic")}))
        return ImageKind::Heic;
    if (EndsWithAny(name, {QStringLiteral(".cr2"), QStringLiteral(".cr3"), QStringLiteral(".dng"),
                           QStringLiteral(".nef"), QStringLiteral(".arw")}))
        return ImageKind::Raw;
    return ImageKind::None;
}

Intake UseThisFile(const QString& path) {
    Intake intake;
    intake.kind = KindOfFile(path);
    ImageInfo info;
    switch (intake.kind) {
    case ImageKind::None:
        return intake;
    case ImageKind::Jpeg:
        JpegReader::GetJPEGInfo(path, &info);
        intake.cmyk = info.colorType > 2;
        break;
    case ImageKind::Tiff:
        TiffReader::GetTIFFInfo(path, &info);
        intake.cmyk = info.fourSamples;
        break;
    default:
        break;
    }
    intake.taken = !intake.cmyk;
    return intake;
}

bool GetImageInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    switch (KindOfFile(path)) {
    case ImageKind::Jpeg:
        return JpegReader::GetJPEGInfo(path, info, error);
    case ImageKind::Tiff:
        return TiffReader::GetTIFFInfo(path, info, error);
    case ImageKind::Png:
        return PngReader::GetPNGInfo(path, info, error);
    case ImageKind::Heic:
    case ImageKind::Raw:
        return CoreImageReader::GetCoreImageInfo(path, info, error);
    case ImageKind::None:
        break;
    }
    return false;
}

ReadResult ReadImage(const QString& path, const ReadOptions& options) {
    switch (KindOfFile(path)) {
    case ImageKind::Jpeg: {
        ImageInfo info;
        JpegReader::GetJPEGInfo(path, &info);
        return JpegReader::OpenJPEG(path, info.colorType, options);
    }
    case ImageKind::Tiff:
        return TiffReader::OpenTIFF(path, options);
    case ImageKind::Png:
        return PngReader::OpenPNG(path, options);
    case ImageKind::Heic:
    case ImageKind::Raw:
        return CoreImageReader::OpenCoreImage(path, options);
    case ImageKind::None:
        break;
    }
    ReadResult result;
    result.error = BrindleStrings::kErrUnableToOpen();
    return result;
}

bool HideInOpenDialog(int64_t kind, const QString& name, bool isDirectory) {
    if (kind != 0 && kind != 1)
        return false;
    if (isDirectory)
        return false;
    if (kind == 0)
        return !EndsWithAny(name, {QStringLiteral(".icc"), QStringLiteral(".icm")});
    return !EndsWithAny(name, {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".tif"),
                               QStringLiteral(".tiff"), QStringLiteral(".png"), QStringLiteral(".heic"),
                               QStringLiteral(".cr2"), QStringLiteral(".cr3"), QStringLiteral(".dng"),
                               QStringLiteral(".nef"), QStringLiteral(".arw")});
}

QString DoPromptGetImageFile(QWidget* parent) {
    QFileDialog dialog(parent, BrindleStrings::kSelectImageFile());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new KindFilter(1, &dialog));
    dialog.setLabelText(QFileDialog::Accept, Tolva3_10_Strings::IDS_Continue());
    dialog.setLabelText(QFileDialog::Reject, Kestra_21_Strings::kCancel());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace softproof
