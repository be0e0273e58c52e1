#include "calibrator/softproof/engine/CoreImageReader.h"

#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/CappedRead.h"

#include <QFile>
#include <QFileInfo>

#include <libheif/heif.h>
#include <libraw.h>

#include <memory>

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

struct HeifContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// The primary image of a HEIC file held in memory.
struct Heic {
    QByteArray data;
    std::unique_ptr<heif_context, HeifContextDeleter> context;
    std::unique_ptr<heif_image_handle, HeifHandleDeleter> handle;
};

bool OpenHeic(const QString& path, const PictureLimits& limits, Heic* heic, QString* error) {
    std::optional<QByteArray> data = files::ReadCapped(path, kHeicFileCap, error);
    if (!data)
        return false;
    heic->data = std::move(*data);
    heic->context.reset(heif_context_alloc());
    if (!heic->context) {
        *error = QStringLiteral("out of memory.");
        return false;
    }
    heif_context_set_maximum_image_size_limit(heic->context.get(),
                                              static_cast<int>(std::min<int64_t>(limits.maxSide, 1 << 30)));
    heif_error status = heif_context_read_from_memory_without_copy(heic->context.get(), heic->data.constData(),
                                                                   static_cast<size_t>(heic->data.size()), nullptr);
    heif_image_handle* handle = nullptr;
    if (status.code == heif_error_Ok)
        status = heif_context_get_primary_image_handle(heic->context.get(), &handle);
    if (status.code != heif_error_Ok) {
        *error = QString::fromUtf8(status.message);
        return false;
    }
    heic->handle.reset(handle);
    return true;
}

// A RAW file opened by LibRaw, with the size after its rotation. A header query (headerOnly) lets LibRaw settle the
// final size; a read must not, since unpacking has to follow the open directly.
bool OpenRaw(const QString& path, LibRaw* raw, ImageInfo* info, QString* error, bool headerOnly) {
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("it is not a regular file.");
        return false;
    }
    const int status = raw->open_file(QFile::encodeName(path).constData());
    if (status != LIBRAW_SUCCESS) {
        *error = QString::fromUtf8(libraw_strerror(status));
        return false;
    }
    if (headerOnly)
        raw->adjust_sizes_info_only();
    const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
    const bool turned = (sizes.flip & 4) != 0;
    info->width = turned ? sizes.iheight : sizes.iwidth;
    info->height = turned ? sizes.iwidth : sizes.iheight;
    return true;
}

ReadResult OpenHeicImage(const QString& path, const ReadOptions& options) {
    ReadResult result;
    Heic heic;
    QString why;
    if (!OpenHeic(path, options.limits, &heic, &why)) {
        result.error = Damaged(path, why);
        return result;
    }
    const int64_t width = heif_image_handle_get_width(heic.handle.get());
    const int64_t height = heif_image_handle_get_height(heic.handle.get());
    if (!options.limits.Allows(width, height, &why)) {
        result.error = Damaged(path, why);
        result.alert = true;
        return result;
    }
    QByteArray profile;
    if (const size_t size = heif_image_handle_get_raw_color_profile_size(heic.handle.get()); size > 0) {
        profile.resize(static_cast<qsizetype>(size));
        if (heif_image_handle_get_raw_color_profile(heic.handle.get(), profile.data()).code != heif_error_Ok)
            profile.clear();
    }
    heif_image* decoded = nullptr;
    const heif_error status =
        heif_decode_image(heic.handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
    std::unique_ptr<heif_image, HeifImageDeleter> image(decoded);
    if (status.code != heif_error_Ok || !image) {
        result.error = Damaged(path, QString::fromUtf8(status.message));
        return result;
    }
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!plane || heif_image_get_width(image.get(), heif_channel_interleaved) != width ||
        heif_image_get_height(image.get(), heif_channel_interleaved) != height || stride < width * 3) {
        result.error = Damaged(path, QStringLiteral("the decoded image has an unexpected layout."));
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrOpeningPNG(), profile, &result);
    if (!picture)
        return result;
    CopyRows(path, plane, stride, std::move(picture), &result);
    return result;
}

ReadResult OpenRawImage(const QString& path, const ReadOptions& options) {
    ReadResult result;
    auto raw = std::make_unique<LibRaw>(0);
    ImageInfo info;
    QString why;
    if (!OpenRaw(path, raw.get(), &info, &why, false)) {
        result.error = Damaged(path, why);
        return result;
    }
    if (!options.limits.Allows(info.width, info.height, &why)) {
        result.error = Damaged(path, why);
        result.alert = true;
        return result;
    }
    raw->imgdata.params.output_bps = 8;
    int status = raw->unpack();
    if (status == LIBRAW_SUCCESS)
        status = raw->dcraw_process();
    libraw_processed_image_t* processed = status == LIBRAW_SUCCESS ? raw->dcraw_make_mem_image(&status) : nullptr;
    std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> image(
        processed, [](libraw_processed_image_t* p) { LibRaw::dcraw_clear_mem(p); });
    if (!image || status != LIBRAW_SUCCESS) {
        result.error = Damaged(path, QString::fromUtf8(libraw_strerror(status)));
        return result;
    }
    const int64_t width = image->width;
    const int64_t height = image->height;
    if (image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 || image->bits != 8 ||
        !options.limits.Allows(width, height, &why) || static_cast<int64_t>(image->data_size) < width * height * 3) {
        result.error = Damaged(path, QStringLiteral("the developed image has an unexpected layout."));
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrOpeningPNG(), {}, &result);
    if (!picture)
        return result;
    CopyRows(path, image->data, width * 3, std::move(picture), &result);
    return result;
}

} // namespace

bool IsRawFile(const QString& path) {
    static const QStringList kRaw = {QStringLiteral("cr2"), QStringLiteral("cr3"), QStringLiteral("dng"),
                                     QStringLiteral("nef"), QStringLiteral("arw")};
    return kRaw.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

bool GetCoreImageInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    QString why;
    ImageInfo read;
    bool ok = false;
    if (IsRawFile(path)) {
        auto raw = std::make_unique<LibRaw>(0);
        ok = OpenRaw(path, raw.get(), &read, &why, true);
    } else {
        Heic heic;
        ok = OpenHeic(path, PictureLimits{}, &heic, &why);
        if (ok) {
            read.width = heif_image_handle_get_width(heic.handle.get());
            read.height = heif_image_handle_get_height(heic.handle.get());
        }
    }
    if (!ok) {
        if (error)
            *error = Damaged(path, why);
        return false;
    }
    *info = read;
    return true;
}

ReadResult OpenCoreImage(const QString& path, const ReadOptions& options) {
    if (path.isEmpty() || !QFile::exists(path)) {
        ReadResult result;
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    return IsRawFile(path) ? OpenRawImage(path, options) : OpenHeicImage(path, options);
}

} // namespace softproof::CoreImageReader
