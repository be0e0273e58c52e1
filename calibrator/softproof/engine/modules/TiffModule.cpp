// The TIFF decoder module: libtiff, loaded when the first TIFF file is looked at.
#include "calibrator/softproof/engine/ImageRead.h"
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "platform/modules/ModuleLoader.h"

#include <QFile>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include <tiffio.h>

namespace softproof::decoders {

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
    File(int fd, const QString& name) {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kSingleAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, CollectMessage, &message_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
        tif_ = TIFFFdOpenExt(fd, QFile::encodeName(name).constData(), "r", options);
        TIFFOpenOptionsFree(options);
        // TIFFClose closes the descriptor of a file libtiff took; one it refused is closed here.
        if (!tif_)
            ::close(fd);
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

// The fewest bytes the coded data of a width x height image of the current directory can take, counting one sample
// of the given bits a pixel (a bound below every colour layout, subsampled ones included); 0 for the compressions
// whose expansion has no bound worth checking (fax codes, JPEG, LZMA, ZSTD and others).
int64_t MinimumCodedBytes(TIFF* tif, int64_t width, int64_t height, uint16_t bits) {
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    const int64_t raw = height * ((width * bits + 7) / 8);
    switch (compression) {
    case COMPRESSION_NONE:
        return raw;
    case COMPRESSION_PACKBITS: // a run of two bytes stands for at most 128
        return raw / 64;
    case COMPRESSION_LZW: // a code of at least 9 bits stands for fewer than 8192 bytes
        return raw * 9 / (8 * 8192);
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return raw / kMaxDeflateRatio;
    default:
        return 0;
    }
}

// Contiguous RGB or RGBA (photometric RGB) and gray or gray with alpha (min-is-black or min-is-white) strips or tiles
// of 8 or 16 bits a sample, top row first: decoded with libtiff's strip and tile calls and written without going
// through its RGBA interface. Colours are what that interface gives with alpha left out (see LeaveAlphaOut), but
// 16-bit samples come to 8 bits by the readers' one rule, EightBitSample, where the interface takes a gray sample's
// high byte. Every other layout goes through the RGBA interface.
class DirectRows {
public:
    // Nothing when the file is not of that layout.
    static std::unique_ptr<DirectRows> For(TIFF* tif, int64_t width, int64_t height) {
        uint16_t photometric = 0, planar = PLANARCONFIG_CONTIG, bits = 1, samples = 1, format = SAMPLEFORMAT_UINT;
        uint16_t orientation = ORIENTATION_TOPLEFT;
        if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
            return nullptr;
        TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
        TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
        const bool rgb = photometric == PHOTOMETRIC_RGB && (samples == 3 || samples == 4);
        const bool gray = (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) &&
                          (samples == 1 || samples == 2);
        if (!(rgb || gray) || planar != PLANARCONFIG_CONTIG || (bits != 8 && bits != 16) ||
            format != SAMPLEFORMAT_UINT || orientation != ORIENTATION_TOPLEFT)
            return nullptr;
        std::unique_ptr<DirectRows> rows(new DirectRows(tif, width, height, samples, bits / 8));
        rows->colours_ = rgb ? 3 : 1;
        rows->inverted_ = photometric == PHOTOMETRIC_MINISWHITE;
        const int64_t pixelBytes = samples * rows->sampleBytes_;
        if (TIFFIsTiled(tif)) {
            uint32_t tileWidth = 0, tileLength = 0;
            if (!TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) ||
                !TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength) || tileWidth == 0 || tileLength == 0 ||
                TIFFTileSize64(tif) != uint64_t(tileWidth) * tileLength * pixelBytes)
                return nullptr;
            rows->tileWidth_ = tileWidth;
            rows->chunkRows_ = tileLength;
        } else {
            uint32_t rowsPerStrip = 0;
            TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
            rows->chunkRows_ = std::clamp<int64_t>(rowsPerStrip, 1, height);
            if (TIFFStripSize64(tif) != uint64_t(rows->chunkRows_) * width * pixelBytes)
                return nullptr;
        }
        // A chunk of rows held at once: refused here (and read through the RGBA interface's own checks) when absurd.
        int64_t bytes = 0;
        if (__builtin_mul_overflow(rows->chunkRows_, width * pixelBytes, &bytes) || bytes > kSingleAllocation)
            return nullptr;
        rows->chunk_.resize(static_cast<size_t>(bytes));
        return rows;
    }

    // Row y as RGB (width x 3 bytes), valid until the next call; nullptr when its strip or tile cannot be decoded.
    const uint8_t* Row(int64_t y) {
        const int64_t first = y - y % chunkRows_;
        if (first != chunkFirst_ && !Decode(first))
            return nullptr;
        const uint8_t* row = chunk_.data() + (y - first) * width_ * samples_ * sampleBytes_;
        if (samples_ == 3 && sampleBytes_ == 1)
            return row;
        rgb_.resize(static_cast<size_t>(width_ * 3));
        uint8_t pixel[4] = {};
        for (int64_t x = 0; x < width_; ++x) {
            for (int c = 0; c < samples_; ++c)
                pixel[c] = Sample(row, x * samples_ + c);
            for (int c = 0; c < 3; ++c) {
                rgb_[size_t(x * 3 + c)] = pixel[colours_ == 3 ? c : 0];
            }
        }
        return rgb_.data();
    }

private:
    DirectRows(TIFF* tif, int64_t width, int64_t height, int samples, int sampleBytes)
        : tif_(tif), width_(width), height_(height), samples_(samples), sampleBytes_(sampleBytes) {}

    // Sample i of a decoded row in 8 bits (16-bit samples are in the host's byte order), min-is-white turned round.
    uint8_t Sample(const uint8_t* row, int64_t i) const {
        if (sampleBytes_ == 1)
            return inverted_ ? static_cast<uint8_t>(255 - row[i]) : row[i];
        uint16_t v = 0;
        std::memcpy(&v, row + i * 2, 2);
        return EightBitSample(inverted_ ? static_cast<uint16_t>(65535 - v) : v);
    }

    // Decodes the strip, or the row of tiles, that starts at row first.
    bool Decode(int64_t first) {
        chunkFirst_ = -1;
        const int64_t rows = std::min(chunkRows_, height_ - first);
        const int64_t pixelBytes = samples_ * sampleBytes_;
        const tmsize_t wanted = static_cast<tmsize_t>(rows * width_ * pixelBytes);
        if (tileWidth_ == 0) {
            const tstrip_t strip = TIFFComputeStrip(tif_, static_cast<uint32_t>(first), 0);
            if (TIFFReadEncodedStrip(tif_, strip, chunk_.data(), wanted) < wanted)
                return false;
        } else {
            tile_.resize(static_cast<size_t>(tileWidth_ * chunkRows_ * pixelBytes));
            for (int64_t x = 0; x < width_; x += tileWidth_) {
                const ttile_t tile =
                    TIFFComputeTile(tif_, static_cast<uint32_t>(x), static_cast<uint32_t>(first), 0, 0);
                if (TIFFReadEncodedTile(tif_, tile, tile_.data(), static_cast<tmsize_t>(tile_.size())) <
                    static_cast<tmsize_t>(tile_.size()))
                    return false;
                const int64_t columns = std::min(tileWidth_, width_ - x);
                for (int64_t r = 0; r < rows; ++r)
                    std::memcpy(chunk_.data() + (r * width_ + x) * pixelBytes,
                                tile_.data() + r * tileWidth_ * pixelBytes, static_cast<size_t>(columns * pixelBytes));
            }
        }
        chunkFirst_ = first;
        return true;
    }

    TIFF* tif_;
    int64_t width_, height_;
    int samples_;
    int sampleBytes_;
    int colours_ = 3;
    bool inverted_ = false;
    int64_t tileWidth_ = 0; // 0: strips
    int64_t chunkRows_ = 1;
    int64_t chunkFirst_ = -1;
    std::vector<uint8_t> chunk_, tile_, rgb_;
};

// The picture keeps no alpha, and every reader leaves it out the same way: a pixel shows the colour samples it
// stores, as a PNG's do, whether its alpha is associated or not and for gray as for RGB. The RGBA interface would
// multiply colours by an unassociated alpha (showing the transparent part black); told that the alpha is associated,
// it takes the samples as they are.
void LeaveAlphaOut(TIFF* tif) {
    uint16_t extras = 0;
    uint16_t* kinds = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extras, &kinds) || extras == 0 || !kinds ||
        kinds[0] != EXTRASAMPLE_UNASSALPHA)
        return;
    std::vector<uint16_t> associated(kinds, kinds + extras);
    associated[0] = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, extras, associated.data());
}

// The TIFF file behind the reader's calls: the handle, the direct rows when its layout has them, else libtiff's
// RGBA interface.
class OpenedTiff final : public TiffFile {
public:
    OpenedTiff(int fd, const QString& name) : file_(fd, name) {}
    ~OpenedTiff() override {
        if (begun_)
            TIFFRGBAImageEnd(&image_);
    }

    bool Opened() const override { return file_.Handle() != nullptr; }
    QString Message() const override { return file_.Message(); }

    bool Header(TiffHeader* header) override {
        TIFF* tif = file_.Handle();
        uint32_t w = 0;
        uint32_t h = 0;
        uint16_t depth = 1;
        uint16_t format = SAMPLEFORMAT_UINT;
        uint16_t photometric = PHOTOMETRIC_MINISBLACK;
        if (!tif || !TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h))
            return false;
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &depth);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
        // The count of samples says nothing of the colours: RGB with alpha has four as CMYK has.
        const bool tagged = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        header->width = w;
        header->height = h;
        header->bits = depth;
        header->floatingPoint = format == SAMPLEFORMAT_IEEEFP;
        header->cmyk = tagged && photometric == PHOTOMETRIC_SEPARATED;
        return true;
    }

    int64_t MinimumCodedBytes(int64_t width, int64_t height, int bits) override {
        return decoders::MinimumCodedBytes(file_.Handle(), width, height, static_cast<uint16_t>(bits));
    }

    QByteArray Profile() override {
        uint32_t length = 0;
        void* icc = nullptr;
        return TIFFGetField(file_.Handle(), TIFFTAG_ICCPROFILE, &length, &icc) && icc
                   ? QByteArray(static_cast<const char*>(icc), static_cast<qsizetype>(length))
                   : QByteArray();
    }

    bool BeginRows(int64_t width, int64_t height, QString* reason) override {
        TIFF* tif = file_.Handle();
        width_ = width;
        height_ = height;
        direct_ = DirectRows::For(tif, width, height);
        LeaveAlphaOut(tif);
        char text[1024] = {};
        if (!TIFFRGBAImageOK(tif, text) || !TIFFRGBAImageBegin(&image_, tif, 1, text)) {
            *reason = QString::fromLocal8Bit(text);
            return false;
        }
        begun_ = true;
        image_.req_orientation = ORIENTATION_TOPLEFT;
        pieceRows_ = std::max<int64_t>(1, kPieceBytes / (width * 4));
        if (!direct_)
            raster_.resize(static_cast<size_t>(std::min(pieceRows_, height) * width));
        rgb_.resize(static_cast<size_t>(width * 3));
        bottomUp_ = image_.orientation == ORIENTATION_BOTLEFT || image_.orientation == ORIENTATION_BOTRIGHT ||
                    image_.orientation == ORIENTATION_LEFTBOT || image_.orientation == ORIENTATION_RIGHTBOT;
        return true;
    }

    bool ReadRows(int64_t first, int64_t count,
                  const std::function<bool(int64_t y, const uint8_t* rgb)>& put) override {
        if (!begun_)
            return false;
        if (direct_) {
            for (int64_t y = first; y < first + count; ++y) {
                const uint8_t* row = direct_->Row(y);
                if (!row || !put(y, row))
                    return false;
            }
            return true;
        }
        for (int64_t done = 0; done < count;) {
            const int64_t rows = std::min(pieceRows_, count - done);
            // The interface reads the stored rows from row_offset on and turns them the requested way up within
            // the piece: for a file stored bottom up, the rows of the piece are at the other end of the file.
            image_.row_offset = static_cast<int>(bottomUp_ ? height_ - (first + done) - rows : first + done);
            image_.col_offset = 0;
            if (!TIFFRGBAImageGet(&image_, raster_.data(), static_cast<uint32_t>(width_), static_cast<uint32_t>(rows)))
                return false;
            for (int64_t r = 0; r < rows; ++r) {
                const uint32_t* source = raster_.data() + r * width_;
                for (int64_t x = 0; x < width_; ++x) {
                    rgb_[3 * x] = static_cast<uint8_t>(TIFFGetR(source[x]));
                    rgb_[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(source[x]));
                    rgb_[3 * x + 2] = static_cast<uint8_t>(TIFFGetB(source[x]));
                }
                if (!put(first + done + r, rgb_.data()))
                    return false;
            }
            done += rows;
        }
        return true;
    }

private:
    File file_;
    std::unique_ptr<DirectRows> direct_;
    TIFFRGBAImage image_{};
    bool begun_ = false;
    bool bottomUp_ = false;
    int64_t width_ = 0;
    int64_t height_ = 0;
    int64_t pieceRows_ = 1;
    std::vector<uint32_t> raster_;
    std::vector<uint8_t> rgb_;
};

std::unique_ptr<TiffFile> OpenTiff(int fd, const QString& name) { return std::make_unique<OpenedTiff>(fd, name); }

const TiffDecoder kDecoder{&OpenTiff};

} // namespace

} // namespace softproof::decoders

TAMSIN_MODULE_ENTRY(softproof::decoders::TiffDecoder, softproof::decoders::kDecoder)
