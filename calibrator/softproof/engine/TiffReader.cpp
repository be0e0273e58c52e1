#include "calibrator/softproof/engine/TiffReader.h"

#include "calibrator/softproof/engine/PictureDecoders.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/CappedRead.h"
#include "platform/modules/ModuleLoader.h"

#include <memory>
#include <unistd.h>

namespace softproof::TiffReader {

namespace {

QString Damaged(const QString& path, const QString& why) {
    return QStringLiteral("The TIFF file \"%1\" can't be read: %2").arg(path, why);
}

// The file opened by the TIFF module; nullptr with *unopenable set when it is no regular file that opens (a FIFO or a
// device would stall libtiff's reads), or with *why when the module is missing.
std::unique_ptr<decoders::TiffFile> Open(const QString& path, QString* why, bool* unopenable) {
    const int fd = files::OpenRegularFile(path);
    *unopenable = fd < 0;
    if (fd < 0)
        return nullptr;
    const auto* tiff = modules::Load<decoders::TiffDecoder>(why);
    if (!tiff) {
        ::close(fd);
        return nullptr;
    }
    return tiff->open(fd, path);
}

} // namespace

bool GetTIFFInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (path.isEmpty())
        return false;
    QString why;
    bool unopenable = false;
    const std::unique_ptr<decoders::TiffFile> file = Open(path, &why, &unopenable);
    decoders::TiffHeader header;
    if (unopenable)
        return false;
    if (!file || !file->Header(&header)) {
        if (error)
            *error = Damaged(path, file ? file->Message() : why);
        return false;
    }
    info->width = header.width;
    info->height = header.height;
    info->cmyk = header.cmyk;
    info->bits = header.bits;
    info->floatingPoint = header.floatingPoint;
    return true;
}

QString UnreadSamples(const ImageInfo& info) {
    if (info.floatingPoint)
        return QStringLiteral("%1-bit floating-point").arg(info.bits);
    if (info.bits > 8 && info.bits != 16)
        return QStringLiteral("%1-bit").arg(info.bits);
    return {};
}

ReadResult OpenTIFF(const QString& path, const ReadOptions& options) {
    ReadResult result;
    QString why;
    bool unopenable = true;
    const std::unique_ptr<decoders::TiffFile> file = path.isEmpty() ? nullptr : Open(path, &why, &unopenable);
    if (unopenable) {
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    if (!file) {
        // A missing decoder module is said in an alert; a damaged file is refused quietly.
        result.error = Damaged(path, why);
        result.alert = true;
        return result;
    }
    decoders::TiffHeader header;
    if (!file->Header(&header)) {
        result.error = Damaged(path, file->Message());
        return result;
    }
    // The intake refuses these already; a file changed since it was listed meets the same rule here.
    ImageInfo info;
    info.bits = header.bits;
    info.floatingPoint = header.floatingPoint;
    if (!UnreadSamples(info).isEmpty()) {
        result.error = BrindleStrings::kErrTIFFBitDepth();
        result.alert = true;
        return result;
    }
    const int bits = header.bits;
    const int64_t width = header.width;
    const int64_t height = header.height;
    QString refused;
    if (!options.limits.Allows(width, height, &refused) ||
        !FileHoldsPicture(path, width, height, file->MinimumCodedBytes(width, height, bits), &refused)) {
        result.error = Damaged(path, refused);
        result.alert = true;
        return result;
    }
    QString reason;
    if (!file->BeginRows(width, height, &reason)) {
        result.error = BrindleStrings::kErrReadingTIFFBands() + QLatin1Char('\n') + reason;
        result.alert = true;
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrAllocatingTIFF(), file->Profile(), &result);
    if (!picture)
        return result;

    ProgressPacer pacer(height, options);
    const int64_t band = pacer.BandHeight();
    const int64_t bands = pacer.Bands();
    // Rows [first, first + count), written top down.
    auto readRows = [&](int64_t first, int64_t count) {
        return file->ReadRows(first, count, [&](int64_t y, const uint8_t* rgb) { return picture->SetRow(y, rgb); });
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
            Damaged(path, file->Message().isEmpty() ? QStringLiteral("the image data is damaged.") : file->Message());
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace softproof::TiffReader
