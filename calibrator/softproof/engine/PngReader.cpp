#include "calibrator/softproof/engine/PngReader.h"

#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/CappedRead.h"

#include <cstdio>
#include <unistd.h>

#include <png.h>

namespace softproof::PngReader {

namespace {

// The largest iCCP chunk taken after decompression; libpng checks the profile's header against it.
constexpr png_alloc_size_t kProfileCap = 16 * 1024 * 1024;

void ErrorFunction(png_structp png, png_const_charp message) {
    auto* text = static_cast<QString*>(png_get_error_ptr(png));
    if (text)
        *text = QString::fromLocal8Bit(message);
    png_longjmp(png, 1);
}

void WarningFunction(png_structp, png_const_charp) {}

// One libpng reader on one file; every libpng call goes through Guarded, so an error comes back here as false.
class Decoder {
public:
    explicit Decoder(const QString& path) {
        // Only a regular file: a FIFO or a device in its place would stall the open or the reads.
        if (const int fd = files::OpenRegularFile(path); fd >= 0 && !(file_ = ::fdopen(fd, "rb")))
            ::close(fd);
        if (!file_)
            return;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message_, ErrorFunction, WarningFunction);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (png_ && info_) {
            png_init_io(png_, file_);
            png_set_chunk_malloc_max(png_, kProfileCap);
        }
    }
    ~Decoder() {
        if (png_)
            png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
        if (file_)
            std::fclose(file_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool Opened() const { return png_ && info_; }
    png_structp Png() { return png_; }
    png_infop Info() { return info_; }
    QString Message() const { return message_; }

    // Runs step; a libpng error inside it returns here as false. The step holds no objects with destructors alive
    // across a libpng call.
    template <class Step> bool Guarded(Step&& step) {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        step();
        return true;
    }

private:
    FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    QString message_;
};

QString Damaged(const QString& path, const QString& why) {
    return QStringLiteral("The PNG file \"%1\" can't be read: %2").arg(path, why);
}

// The last of libpng's row transforms: 16-bit samples (big-endian) come to 8 bits by the readers' one rule, in place.
void SixteenToEightBits(png_structp, png_row_infop row, png_bytep data) {
    if (row->bit_depth != 16)
        return;
    const size_t samples = static_cast<size_t>(row->width) * row->channels;
    for (size_t i = 0; i < samples; ++i)
        data[i] = EightBitSample(static_cast<uint16_t>(data[2 * i] << 8 | data[2 * i + 1]));
    row->bit_depth = 8;
    row->pixel_depth = static_cast<png_byte>(8 * row->channels);
    row->rowbytes = samples;
}

} // namespace

bool GetPNGInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (path.isEmpty())
        return false;
    Decoder decoder(path);
    if (!decoder.Opened())
        return false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_structp png = decoder.Png();
    png_infop pngInfo = decoder.Info();
    if (!decoder.Guarded([&] {
            png_read_info(png, pngInfo);
            width = png_get_image_width(png, pngInfo);
            height = png_get_image_height(png, pngInfo);
        })) {
        if (error)
            *error = Damaged(path, decoder.Message());
        return false;
    }
    info->width = width;
    info->height = height;
    return true;
}

ReadResult OpenPNG(const QString& path, const ReadOptions& options) {
    ReadResult result;
    Decoder decoder(path);
    if (path.isEmpty() || !decoder.Opened()) {
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    png_structp png = decoder.Png();
    png_infop pngInfo = decoder.Info();
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    QByteArray profile;
    const bool headerRead = decoder.Guarded([&] {
        // The image's own limits are checked below against the picture limits; libpng's cap keeps its own rows sane.
        png_set_user_limits(png, 1'000'000, 1'000'000);
        png_read_info(png, pngInfo);
        width = png_get_image_width(png, pngInfo);
        height = png_get_image_height(png, pngInfo);
        png_charp name = nullptr;
        int compression = 0;
        png_bytep data = nullptr;
        png_uint_32 length = 0;
        if (png_get_iCCP(png, pngInfo, &name, &compression, &data, &length) == PNG_INFO_iCCP && data)
            profile = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        const int type = png_get_color_type(png, pngInfo);
        if (type == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, pngInfo) < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        if (png_get_valid(png, pngInfo, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
        png_set_strip_alpha(png);
        png_set_read_user_transform_fn(png, SixteenToEightBits);
        png_set_user_transform_info(png, nullptr, 8, 3);
        passes = png_set_interlace_handling(png);
        png_read_update_info(png, pngInfo);
    });
    if (!headerRead) {
        result.error = Damaged(path, decoder.Message());
        return result;
    }
    QString refused;
    // The deflated rows hold a filter byte and at least one bit per pixel each.
    if (!options.limits.Allows(width, height, &refused) ||
        !FileHoldsPicture(path, width, height, height * (1 + (width + 7) / 8) / kMaxDeflateRatio, &refused)) {
        result.error = Damaged(path, refused);
        result.alert = true;
        return result;
    }
    if (png_get_rowbytes(png, pngInfo) != static_cast<size_t>(width) * 3) {
        result.error = Damaged(path, QStringLiteral("its pixel layout is not supported."));
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrOpeningPNG(), profile, &result);
    if (!picture)
        return result;

    // The transforms above make libpng deliver rows of 3 bytes a pixel, the picture's own layout, so rows are
    // decoded in place; an interlaced image refines the same rows pass after pass.
    ProgressPacer pacer(static_cast<int64_t>(height) * passes, options);
    bool rowsFailed = false;
    LargePicture* target = picture.get();
    const bool read = decoder.Guarded([&] {
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < height; ++y) {
                uint8_t* row = target->MutableRow(y);
                if (!row) {
                    rowsFailed = true;
                    return;
                }
                png_read_row(png, row, nullptr);
                pacer.Step(static_cast<int64_t>(pass) * height + y);
            }
        }
        png_read_end(png, nullptr);
    });
    result.progressShown = pacer.Shown();
    pacer.Finish();
    if (!read || rowsFailed) {
        result.error = Damaged(path, rowsFailed ? ScratchFileError() : decoder.Message());
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace softproof::PngReader
