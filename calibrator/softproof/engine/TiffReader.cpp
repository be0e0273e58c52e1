#include "calibrator/softproof/engine/TiffReader.h"

#include "calibrator/texts/BrindleStrings.h"

#include <QFile>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include <tiffio.h>

namespace softproof::TiffReader {

namespace {

// The most libtiff may allocate at once for one strip, tile or tag, whatever the header claims.
constexpr tmsize_t kSingleAllocation = 256 * 1024 * 1024;
// The rows of a band are fetched in pieces of at most this many RGBA bytes.
constexpr int64_t kPieceBytes = 16 * 1024 * 1024;

int CollectMessage(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* text = static_cast<QString*>(user);
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (text && text->isEmpty())
        *text = module ? QString::fromLocal8Bit(module) + QStringLiteral(": ") + QString::fromLocal8Bit(buffer)
                       : QString::fromLocal8Bit(buffer);
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// One libtiff handle; its errors land in Message() instead of the standard error stream.
class File {
public:
    explicit File(const QString& path) {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kSingleAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, CollectMessage, &message_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
        tif_ = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
        TIFFOpenOptionsFree(options);
    }
    ~File() {
        if (tif_)
            TIFFClose(tif_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    TIFF* Handle() const { return tif_; }
    const QString& Message() const { return message_; }

private:
    TIFF* tif_ = nullptr;
    QString message_;
};

QString Damaged(const QString& path, const QString& why) {
    return QStringLiteral("The TIFF file \"%1\" can't be read: %2").arg(path, why);
}

bool ReadHeader(TIFF* tif, ImageInfo* info, uint16_t* bits) {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        return false;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, bits);
    info->width = width;
    info->height = height;
    info->fourSamples = samples == 4;
    return true;
}

} // namespace

bool GetTIFFInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    File file(path);
    uint16_t bits = 1;
    ImageInfo read;
    if (!file.Handle() || !ReadHeader(file.Handle(), &read, &bits)) {
        if (error)
            *error = Damaged(path, file.Message());
        return false;
    }
    *info = read;
    return true;
}

ReadResult OpenTIFF(const QString& path, const ReadOptions& options) {
    ReadResult result;
    if (path.isEmpty() || !QFile::exists(path)) {
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    File file(path);
    TIFF* tif = file.Handle();
    ImageInfo info;
    uint16_t bits = 1;
    if (!tif || !ReadHeader(tif, &info, &bits)) {
        result.error = Damaged(path, file.Message());
        return result;
    }
    if (bits > 8 && bits != 16) {
        result.error = BrindleStrings::kErrTIFFBitDepth();
        result.alert = true;
        return result;
    }
    const int64_t width = info.width;
    const int64_t height = info.height;
    QString refused;
    if (!options.limits.Allows(width, height, &refused)) {
        result.error = Damaged(path, refused);
        result.alert = true;
        return result;
    }
    char reason[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tif, reason) || !TIFFRGBAImageBegin(&image, tif, 1, reason)) {
        result.error = BrindleStrings::kErrReadingTIFFBands() + QLatin1Char('\n') + QString::fromLocal8Bit(reason);
        result.alert = true;
        return result;
    }
    struct EndImage {
        TIFFRGBAImage* image;
        ~EndImage() { TIFFRGBAImageEnd(image); }
    } end{&image};
    image.req_orientation = ORIENTATION_TOPLEFT;

    uint32_t iccLength = 0;
    void* icc = nullptr;
    const QByteArray profile = TIFFGetField(tif, TIFFTAG_ICCPROFILE, &iccLength, &icc) && icc
                                   ? QByteArray(static_cast<const char*>(icc), static_cast<qsizetype>(iccLength))
                                   : QByteArray();
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrAllocatingTIFF(), profile, &result);
    if (!picture)
        return result;

    ProgressPacer pacer(height, options);
    const int64_t band = pacer.BandHeight();
    const int64_t bands = pacer.Bands();
    const int64_t pieceRows = std::max<int64_t>(1, kPieceBytes / (width * 4));
    std::vector<uint32_t> raster(static_cast<size_t>(std::min(pieceRows, height) * width));
    std::vector<uint8_t> rgb(static_cast<size_t>(width * 3));
    // Rows [first, first + count) through the RGBA interface, written top down.
    auto readRows = [&](int64_t first, int64_t count) {
        for (int64_t done = 0; done < count;) {
            const int64_t rows = std::min(pieceRows, count - done);
            image.row_offset = static_cast<int>(first + done);
            image.col_offset = 0;
            if (!TIFFRGBAImageGet(&image, raster.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(rows)))
                return false;
            for (int64_t r = 0; r < rows; ++r) {
                const uint32_t* source = raster.data() + r * width;
                for (int64_t x = 0; x < width; ++x) {
                    rgb[3 * x] = static_cast<uint8_t>(TIFFGetR(source[x]));
                    rgb[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(source[x]));
                    rgb[3 * x + 2] = static_cast<uint8_t>(TIFFGetB(source[x]));
                }
                if (!picture->SetRow(first + done + r, rgb.data()))
                    return false;
            }
            done += rows;
        }
        return true;
    };
    bool read = true;
    for (int64_t j = 0; read && j < bands; ++j) {
        if (j == 1)
            pacer.Decide();
        read = readRows(j * band, band);
        if (j >= 1)
            pacer.Advance();
    }
    // The rows after the last full band; the whole image when it has fewer than ten rows.
    const int64_t rest = band == 0 ? height : pacer.Remainder();
    if (read && rest > 0)
        read = readRows(bands * band, rest);
    result.progressShown = pacer.Shown();
    pacer.Finish();
    if (!read) {
        result.error =
            Damaged(path, file.Message().isEmpty() ? QStringLiteral("the image data is damaged.") : file.Message());
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace softproof::TiffReader
