#include "calibrator/softproof/engine/ImageKinds.h"

#include "calibrator/softproof/engine/CoreImageReader.h"
#include "calibrator/softproof/engine/JpegReader.h"
#include "calibrator/softproof/engine/PngReader.h"
#include "calibrator/softproof/engine/TiffReader.h"
#include "calibrator/texts/BrindleStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <sys/stat.h>
#include <utility>

namespace softproof {

namespace {

bool EndsWithAny(const QString& name, const QStringList& extensions) {
    for (const QString& extension : extensions)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

// Whether path leads (through links) to a regular file: a FIFO or a device under an image's name is no picture, and
// reading it would stall or never end.
bool IsRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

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
    if (intake.kind != ImageKind::None && !IsRegularFile(path)) {
        intake.notAFile = true;
        return intake;
    }
    switch (intake.kind) {
    case ImageKind::None:
        return intake;
    case ImageKind::Jpeg:
        JpegReader::GetJPEGInfo(path, &info);
        intake.cmyk = info.colorType > 2;
        break;
    case ImageKind::Tiff:
        TiffReader::GetTIFFInfo(path, &info);
        intake.cmyk = info.cmyk;
        break;
    default:
        break;
    }
    intake.taken = !intake.cmyk;
    return intake;
}

namespace {

bool ReadHeader(const QString& path, ImageInfo* info, QString* error) {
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

} // namespace

bool GetImageInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (!ReadHeader(path, info, error))
        return false;
    // A header is outside input: a side below one pixel is no image, whatever the decoder let through.
    if (info->width < 1 || info->height < 1) {
        *info = ImageInfo{};
        if (error)
            *error = BrindleStrings::kErrUnableToOpen();
        return false;
    }
    return true;
}

namespace {

ReadResult ReadByKind(const QString& path, const ReadOptions& options) {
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

// The scratch file's identity and last change; none when there is no file.
std::optional<std::pair<ino_t, timespec>> ScratchState(const QByteArray& path) {
    struct stat status {};
    if (path.isEmpty() || ::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return std::pair{status.st_ino, status.st_ctim};
}

} // namespace

ReadResult ReadImage(const QString& path, const ReadOptions& options) {
    const QByteArray scratch = QFile::encodeName(options.backingPath);
    const auto before = ScratchState(scratch);
    ReadResult result = ReadByKind(path, options);
    // A failed read leaves no scratch file it made or filled: it may be as large as the picture claimed.
    if (!result.Ok()) {
        const auto after = ScratchState(scratch);
        if (after && (!before || before->first != after->first || before->second.tv_sec != after->second.tv_sec ||
                      before->second.tv_nsec != after->second.tv_nsec))
            ::unlink(scratch.constData());
    }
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

} // namespace softproof
