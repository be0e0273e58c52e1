#include "calibrator/softproof/engine/CoreImageReader.h"

#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/CappedRead.h"
#include "platform/modules/ModuleLoader.h"

#include <QFileInfo>

#include <memory>
#include <unistd.h>

namespace softproof::CoreImageReader {

namespace {

// The largest HEIC file read into memory for decoding.
constexpr qint64 kHeicFileCap = 512LL * 1024 * 1024;

QString Damaged(const QString& path, const QString& why) {
    return QStringLiteral("The image \"%1\" can't be read: %2").arg(path, why);
}

// Copies the decoded image, rows stride bytes apart, into the picture and hands the picture to result.
void CopyRows(const QString& path, const uint8_t* data, int64_t stride, std::unique_ptr<LargePicture> picture,
              ReadResult* result) {
    for (int64_t y = 0; y < picture->Height(); ++y) {
        if (!picture->SetRow(y, data + y * stride)) {
            result->error = Damaged(path, ScratchFileError());
            return;
        }
    }
    result->picture = std::move(picture);
}

// An image opened by its decoder module, or why it could not be; noModule when the module itself is missing.
struct Opened {
    std::unique_ptr<decoders::WholeImage> image;
    QString why;
    bool noModule = false;
};

// The primary image of a HEIC file, read into memory and opened by the HEIC module.
Opened OpenHeic(const QString& path, const PictureLimits& limits) {
    Opened opened;
    const auto* heif = modules::Load<decoders::HeifDecoder>(&opened.why);
    opened.noModule = heif == nullptr;
    if (!heif)
        return opened;
    if (std::optional<QByteArray> data = files::ReadCapped(path, kHeicFileCap, &opened.why))
        opened.image = heif->open(*data, limits.maxSide, &opened.why);
    return opened;
}

// A RAW file opened by the RAW module, with the size after its rotation.
Opened OpenRaw(const QString& path, bool headerOnly) {
    Opened opened;
    const auto* raw = modules::Load<decoders::RawDecoder>(&opened.why);
    opened.noModule = raw == nullptr;
    if (raw)
        opened.image = raw->open(path, headerOnly, &opened.why);
    return opened;
}

// Decodes the opened image whole (after its size passed the limits) and copies it into a new picture.
ReadResult ReadWhole(const QString& path, const ReadOptions& options, Opened opened) {
    ReadResult result;
    decoders::WholeImage* image = opened.image.get();
    QString why = opened.why;
    if (!image) {
        result.error = Damaged(path, why);
        // A missing decoder module is said in an alert; a damaged file is refused quietly.
        result.alert = opened.noModule;
        return result;
    }
    if (!options.limits.Allows(image->Width(), image->Height(), &why)) {
        result.error = Damaged(path, why);
        result.alert = true;
        return result;
    }
    const QByteArray profile = image->Profile();
    decoders::RgbImage rows;
    if (!image->Decode(&rows, &why)) {
        result.error = Damaged(path, why);
        return result;
    }
    if (!options.limits.Allows(rows.width, rows.height, &why)) {
        result.error = Damaged(path, QStringLiteral("the developed image has an unexpected layout."));
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(rows.width, rows.height, options, BrindleStrings::kErrOpeningPNG(), profile, &result);
    if (!picture)
        return result;
    CopyRows(path, rows.data, rows.stride, std::move(picture), &result);
    return result;
}

// Whether path names a regular file that opens. The decoders open or read the file by its name, and a FIFO or a
// device there would stall them.
bool OpensAsRegularFile(const QString& path) {
    const int fd = path.isEmpty() ? -1 : files::OpenRegularFile(path);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

} // namespace

bool IsRawFile(const QString& path) { return KindOfFile(path) == ImageKind::Raw; }

bool GetCoreImageInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (!OpensAsRegularFile(path))
        return false;
    const Opened opened = IsRawFile(path) ? OpenRaw(path, true) : OpenHeic(path, PictureLimits{});
    if (!opened.image) {
        if (error)
            *error = Damaged(path, opened.why);
        return false;
    }
    info->width = opened.image->Width();
    info->height = opened.image->Height();
    return true;
}

ReadResult OpenCoreImage(const QString& path, const ReadOptions& options) {
    if (!OpensAsRegularFile(path)) {
        ReadResult result;
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    return ReadWhole(path, options, IsRawFile(path) ? OpenRaw(path, false) : OpenHeic(path, options.limits));
}

} // namespace softproof::CoreImageReader
