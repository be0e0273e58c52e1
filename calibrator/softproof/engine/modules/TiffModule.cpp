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
        // "m": read, never map. A mapped page past the end of a file truncated or saved over meanwhile would kill
        // the program (SIGBUS) where a read comes back short and the strip is an error.
        tif_ = TIFFFdOpenExt(fd, QFile::encodeName(name).constData(), "rm", options);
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

// Row conversions into 8-bit RGB, n pixels each. The 8-bit ones are byte loops that the compiler turns into byte
// shuffles over whole vectors; those take SSSE3 or AVX2, so on x86-64 each loop is built for them as well as for the
// baseline, and the loader picks the one the processor runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define TAMSIN_BYTE_SHUFFLES __attribute__((target_clones("avx2", "ssse3", "default")))
#else
#define TAMSIN_BYTE_SHUFFLES
#endif

void FromRgb8(const uint8_t* src, uint8_t* dst, int64_t n) { std::memcpy(dst, src, static_cast<size_t>(n * 3)); }

TAMSIN_BYTE_SHUFFLES void FromRgba8(const uint8_t* src, uint8_t* dst, int64_t n) {
    for (int64_t x = 0; x < n; ++x) {
        dst[x * 3] = src[x * 4];
        dst[x * 3 + 1] = src[x * 4 + 1];
        dst[x * 3 + 2] = src[x * 4 + 2];
    }
}

// Gray (step 1) or gray with alpha (step 2) on all three channels. The loop is inlined into one plain function a
// step, as not every compiler builds a template for several processors.
template <int kStep> [[gnu::always_inline]] inline void GrayToRgb8(const uint8_t* src, uint8_t* dst, int64_t n) {
    for (int64_t x = 0; x < n; ++x) {
        const uint8_t v = src[x * kStep];
        dst[x * 3] = v;
        dst[x * 3 + 1] = v;
        dst[x * 3 + 2] = v;
    }
}

TAMSIN_BYTE_SHUFFLES void FromGray8(const uint8_t* src, uint8_t* dst, int64_t n) { GrayToRgb8<1>(src, dst, n); }

TAMSIN_BYTE_SHUFFLES void FromGrayAlpha8(const uint8_t* src, uint8_t* dst, int64_t n) { GrayToRgb8<2>(src, dst, n); }

// EightBitSample in byte arithmetic that the compiler runs on whole vectors: with a the high and b the low byte,
// v / 257 is a + (b - a) / 257, which rounds to a, a + 1 or a - 1.
constexpr uint8_t EightBitByBytes(uint16_t v) {
    const int a = v >> 8;
    const int b = v & 0xFF;
    return static_cast<uint8_t>(a + (b - a > 128) - (a - b > 128));
}

constexpr bool AgreesWithTheOneRule() {
    for (uint32_t v = 0; v <= 0xFFFF; ++v)
        if (EightBitByBytes(static_cast<uint16_t>(v)) != EightBitSample(static_cast<uint16_t>(v)))
            return false;
    return true;
}
static_assert(AgreesWithTheOneRule(), "the byte arithmetic takes every 16-bit sample where EightBitSample does");

// count 16-bit samples (in the host's byte order) to 8 bits; built for AVX2 and SSSE3 as well, whose wider vectors
// take more samples a step.
TAMSIN_BYTE_SHUFFLES void SixteenToEight(const uint8_t* src, uint8_t* dst, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        uint16_t v;
        std::memcpy(&v, src + i * 2, 2);
        dst[i] = EightBitByBytes(v);
    }
}

using RowConversion = void (*)(const uint8_t* src, uint8_t* dst, int64_t n);

// The first row (top down) of the chunk of chunkRows stored rows that holds row y of an image of height rows, stored
// top row first or, when bottomUp, bottom row first.
int64_t ChunkEdgeOf(int64_t y, int64_t chunkRows, int64_t height, bool bottomUp) {
    if (!bottomUp)
        return y - y % chunkRows;
    const int64_t stored = height - 1 - y;
    return std::max<int64_t>(0, height - (stored - stored % chunkRows) - chunkRows);
}

// Contiguous RGB or RGBA (photometric RGB) and gray or gray with alpha (min-is-black or min-is-white) strips or tiles
// of 8 or 16 bits a sample, stored top row first or bottom row first (left to right): decoded with libtiff's strip and
// tile calls and converted without going through its RGBA interface. Colours are what that interface gives with alpha
// left out (see LeaveAlphaOut), but 16-bit samples come to 8 bits by the readers' one rule, EightBitSample, where the
// interface takes a gray sample's high byte. Every other layout goes through the RGBA interface.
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
            format != SAMPLEFORMAT_UINT || (orientation != ORIENTATION_TOPLEFT && orientation != ORIENTATION_BOTLEFT))
            return nullptr;
        std::unique_ptr<DirectRows> rows(new DirectRows(tif, width, height, samples, bits / 8));
        rows->bottomUp_ = orientation == ORIENTATION_BOTLEFT;
        rows->inverted_ = photometric == PHOTOMETRIC_MINISWHITE;
        static constexpr RowConversion kConversions[] = {FromGray8, FromGrayAlpha8, FromRgb8, FromRgba8};
        rows->convert_ = kConversions[samples - 1];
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
        // A chunk held at once (a strip, or a row of tiles): refused here (and read through the RGBA interface's
        // own checks) when absurd.
        int64_t bytes = 0;
        if (__builtin_mul_overflow(rows->chunkRows_, width * pixelBytes, &bytes) || bytes > kSingleAllocation)
            return nullptr;
        if (rows->sampleBytes_ == 2)
            rows->eight_.resize(static_cast<size_t>(std::min(width, rows->ChunkColumns()) * samples));
        return rows;
    }

    int64_t ChunkRows() const { return chunkRows_; }
    // The first row (top down) of the chunk that holds row y.
    int64_t ChunkEdge(int64_t y) const { return ChunkEdgeOf(y, chunkRows_, height_, bottomUp_); }
    int64_t ChunkColumns() const { return tileWidth_ == 0 ? width_ : tileWidth_; }
    // What a file that reads every column holds decoded.
    int64_t ChunkBytes() const {
        const int64_t across = tileWidth_ == 0 ? width_ : (width_ + tileWidth_ - 1) / tileWidth_ * tileWidth_;
        return chunkRows_ * across * samples_ * sampleBytes_;
    }

    // Converts the columns [left, left + columns) (left at a chunk's edge) of the rows [first, first + count) into
    // the picture rows row(y) gives, 3 bytes a pixel; false when a strip or tile cannot be decoded or a row is not
    // there.
    bool Read(int64_t first, int64_t count, int64_t left, int64_t columns,
              const std::function<uint8_t*(int64_t y)>& row) {
        for (int64_t y = first; y < first + count;) {
            // The stored rows [stored, storedEnd) of the chunk that holds row y are the picture rows [top, bottom).
            const int64_t stored = ChunkEdgeOf(bottomUp_ ? height_ - 1 - y : y, chunkRows_, height_, false);
            const int64_t storedEnd = std::min(height_, stored + chunkRows_);
            const int64_t bottom = std::min(first + count, bottomUp_ ? height_ - stored : storedEnd);
            targets_.clear();
            for (int64_t r = y; r < bottom; ++r) {
                uint8_t* dst = row(r);
                if (!dst)
                    return false;
                targets_.push_back(dst + left * 3);
            }
            if (!ConvertChunk(stored, y, left, columns))
                return false;
            y = bottom;
        }
        return true;
    }

private:
    DirectRows(TIFF* tif, int64_t width, int64_t height, int samples, int sampleBytes)
        : tif_(tif), width_(width), height_(height), samples_(samples), sampleBytes_(sampleBytes) {}

    // Into targets_ (picture rows from y on, each at column left): the columns [left, left + columns) of the chunk
    // that starts at stored row first. Each tile of a row of tiles is converted as soon as it is decoded, while it is
    // in the cache; the chunk stays for the next call, whose rows may start in it.
    bool ConvertChunk(int64_t first, int64_t y, int64_t left, int64_t columns) {
        const bool held = first == chunkFirst_ && left == chunkLeft_ && columns == chunkColumns_;
        chunkFirst_ = -1;
        const int64_t pixelBytes = samples_ * sampleBytes_;
        // A strip is one piece as wide as the image; a row of tiles is one piece a tile.
        const int64_t pieceWidth = tileWidth_ == 0 ? width_ : tileWidth_;
        const int64_t pieceBytes = chunkRows_ * pieceWidth * pixelBytes;
        const int64_t pieces = tileWidth_ == 0 ? 1 : (columns + tileWidth_ - 1) / tileWidth_;
        if (!held && pieces * pieceBytes > chunkBytes_) {
            chunk_.reset(new uint8_t[static_cast<size_t>(pieces * pieceBytes)]);
            chunkBytes_ = pieces * pieceBytes;
        }
        for (int64_t piece = 0; piece < pieces; ++piece) {
            uint8_t* data = chunk_.get() + piece * pieceBytes;
            const int64_t x = left + piece * pieceWidth;
            if (!held && !Decode(first, x, data, pieceBytes))
                return false;
            const int64_t inPiece = tileWidth_ == 0 ? x : 0;
            const int64_t n = tileWidth_ == 0 ? columns : std::min(tileWidth_, left + columns - x);
            for (size_t r = 0; r < targets_.size(); ++r) {
                const int64_t picture = y + int64_t(r);
                const int64_t stored = bottomUp_ ? height_ - 1 - picture : picture;
                const uint8_t* src = data + ((stored - first) * pieceWidth + inPiece) * pixelBytes;
                if (sampleBytes_ == 2) {
                    SixteenToEight(src, eight_.data(), n * samples_);
                    src = eight_.data();
                }
                convert_(src, targets_[r] + (x - left) * 3, n);
            }
        }
        chunkFirst_ = first;
        chunkLeft_ = left;
        chunkColumns_ = columns;
        return true;
    }

    // Decodes the strip, or the tile at column x, that starts at stored row first into data (room for bytes);
    // min-is-white turned round. The chunk is not cleared: its pages are touched by the thread that decodes.
    bool Decode(int64_t first, int64_t x, uint8_t* data, int64_t bytes) {
        const int64_t pixelBytes = samples_ * sampleBytes_;
        if (tileWidth_ == 0) {
            bytes = std::min(chunkRows_, height_ - first) * width_ * pixelBytes;
            const tstrip_t strip = TIFFComputeStrip(tif_, static_cast<uint32_t>(first), 0);
            if (TIFFReadEncodedStrip(tif_, strip, data, static_cast<tmsize_t>(bytes)) < bytes)
                return false;
        } else {
            const ttile_t tile = TIFFComputeTile(tif_, static_cast<uint32_t>(x), static_cast<uint32_t>(first), 0, 0);
            if (TIFFReadEncodedTile(tif_, tile, data, static_cast<tmsize_t>(bytes)) < bytes)
                return false;
        }
        if (inverted_) {
            // Only the gray sample is shown; the alpha beside it is turned too, unseen.
            if (sampleBytes_ == 1) {
                for (int64_t i = 0; i < bytes; ++i)
                    data[i] = static_cast<uint8_t>(255 - data[i]);
            } else {
                for (int64_t i = 0; i + 1 < bytes; i += 2) {
                    uint16_t v;
                    std::memcpy(&v, data + i, 2);
                    v = static_cast<uint16_t>(65535 - v);
                    std::memcpy(data + i, &v, 2);
                }
            }
        }
        return true;
    }

    TIFF* tif_;
    int64_t width_, height_;
    int samples_;
    int sampleBytes_;
    bool inverted_ = false;
    bool bottomUp_ = false; // stored bottom row first: picture row y is stored row height - 1 - y
    RowConversion convert_ = FromRgb8;
    int64_t tileWidth_ = 0; // 0: strips
    int64_t chunkRows_ = 1;
    // The decoded strip or tiles, and the rows and columns they hold.
    std::unique_ptr<uint8_t[]> chunk_;
    int64_t chunkBytes_ = 0;
    int64_t chunkFirst_ = -1;
    int64_t chunkLeft_ = 0;
    int64_t chunkColumns_ = 0;
    std::vector<uint8_t> eight_;
    std::vector<uint8_t*> targets_; // the picture rows of the chunk being converted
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
        const uint32_t chunks = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
        for (uint32_t i = 0; i < chunks && !header->unwritten; ++i)
            header->unwritten = TIFFGetStrileOffset(tif, i) == 0 || TIFFGetStrileByteCount(tif, i) == 0;
        return true;
    }

    // A file libtiff refused has no handle: every call answers as for a file that holds nothing, and none reaches
    // libtiff.
    int64_t MinimumCodedBytes(int64_t width, int64_t height, int bits) override {
        return file_.Handle() ? decoders::MinimumCodedBytes(file_.Handle(), width, height, static_cast<uint16_t>(bits))
                              : 0;
    }

    QByteArray Profile() override {
        uint32_t length = 0;
        void* icc = nullptr;
        return file_.Handle() && TIFFGetField(file_.Handle(), TIFFTAG_ICCPROFILE, &length, &icc) && icc
                   ? QByteArray(static_cast<const char*>(icc), static_cast<qsizetype>(length))
                   : QByteArray();
    }

    bool BeginRows(int64_t width, int64_t height, QString* reason) override {
        TIFF* tif = file_.Handle();
        if (!tif) {
            *reason = file_.Message();
            return false;
        }
        width_ = width;
        height_ = height;
        direct_ = DirectRows::For(tif, width, height);
        LeaveAlphaOut(tif);
        // The RGBA interface reads a tile into libtiff's own buffer, which libtiff sizes in whole KiB; libtiff (4.5)
        // then refuses an uncompressed tile whose size is no whole KiB (a 16 x 16 RGB tile) as a wrong byte count.
        // A buffer of exactly one tile of the file's own passes its check.
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
        if (!direct_ && TIFFIsTiled(tif) && compression == COMPRESSION_NONE) {
            const uint64_t tileBytes = TIFFTileSize64(tif);
            if (tileBytes == 0 || tileBytes > uint64_t(kSingleAllocation)) {
                *reason = QStringLiteral("the tile size is out of range.");
                return false;
            }
            tile_.resize(static_cast<size_t>(tileBytes));
            TIFFReadBufferSetup(tif, tile_.data(), static_cast<tmsize_t>(tileBytes));
        }
        char text[1024] = {};
        if (!TIFFRGBAImageOK(tif, text) || !TIFFRGBAImageBegin(&image_, tif, 1, text)) {
            *reason = QString::fromLocal8Bit(text);
            return false;
        }
        begun_ = true;
        image_.req_orientation = ORIENTATION_TOPLEFT;
        // The interface decodes whole strips or rows of tiles: pieces of the rows start at their edges when one fits
        // in a piece, so that none is decoded twice.
        uint32_t stored = 0;
        if (!(TIFFIsTiled(tif) ? TIFFGetField(tif, TIFFTAG_TILELENGTH, &stored)
                               : TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &stored)))
            stored = 1;
        const int64_t fitting = std::max<int64_t>(1, kPieceBytes / (width * 4));
        chunkRows_ = std::clamp<int64_t>(stored, 1, height);
        if (chunkRows_ > fitting)
            chunkRows_ = 1;
        pieceRows_ = fitting / chunkRows_ * chunkRows_;
        bottomUp_ = image_.orientation == ORIENTATION_BOTLEFT || image_.orientation == ORIENTATION_BOTRIGHT ||
                    image_.orientation == ORIENTATION_LEFTBOT || image_.orientation == ORIENTATION_RIGHTBOT;
        return true;
    }

    int64_t ChunkRows() const override { return direct_ ? direct_->ChunkRows() : chunkRows_; }
    int64_t ChunkEdge(int64_t y) const override {
        return direct_ ? direct_->ChunkEdge(y) : ChunkEdgeOf(y, chunkRows_, height_, bottomUp_);
    }
    // Only tiles are read in columns.
    int64_t ChunkColumns() const override { return direct_ ? direct_->ChunkColumns() : width_; }
    int64_t ChunkBytes() const override {
        return direct_ ? direct_->ChunkBytes() : std::min(pieceRows_, height_) * width_ * 4;
    }

    bool ReadRows(int64_t first, int64_t count, int64_t left, int64_t columns,
                  const std::function<uint8_t*(int64_t y)>& row) override {
        if (!begun_ || left < 0 || columns < 1 || left > width_ - columns || left % ChunkColumns() != 0)
            return false;
        if (direct_)
            return direct_->Read(first, count, left, columns, row);
        if (columns != width_)
            return false;
        for (int64_t done = 0; done < count;) {
            int64_t rows = std::min(pieceRows_, count - done);
            if (done + rows < count) {
                const int64_t edge = ChunkEdge(first + done + rows);
                if (edge > first + done)
                    rows = edge - (first + done);
            }
            // The raster holds the rows asked for, so that a file among several that read a few rows each holds
            // no more.
            if (raster_.size() < size_t(rows * width_))
                raster_.resize(size_t(rows * width_));
            // The interface reads the stored rows from row_offset on and turns them the requested way up within
            // the piece: for a file stored bottom up, the rows of the piece are at the other end of the file.
            image_.row_offset = static_cast<int>(bottomUp_ ? height_ - (first + done) - rows : first + done);
            image_.col_offset = 0;
            if (!TIFFRGBAImageGet(&image_, raster_.data(), static_cast<uint32_t>(width_), static_cast<uint32_t>(rows)))
                return false;
            for (int64_t r = 0; r < rows; ++r) {
                const uint32_t* source = raster_.data() + r * width_;
                uint8_t* dst = row(first + done + r);
                if (!dst)
                    return false;
                for (int64_t x = 0; x < width_; ++x) {
                    dst[3 * x] = static_cast<uint8_t>(TIFFGetR(source[x]));
                    dst[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(source[x]));
                    dst[3 * x + 2] = static_cast<uint8_t>(TIFFGetB(source[x]));
                }
            }
            done += rows;
        }
        return true;
    }

private:
    std::vector<uint8_t> tile_; // libtiff's buffer of coded tile data when given one; outlives the handle
    File file_;
    std::unique_ptr<DirectRows> direct_;
    TIFFRGBAImage image_{};
    bool begun_ = false;
    bool bottomUp_ = false;
    int64_t width_ = 0;
    int64_t height_ = 0;
    int64_t pieceRows_ = 1;
    int64_t chunkRows_ = 1; // the stored rows decoded at once through the interface (1: no edges kept)
    std::vector<uint32_t> raster_;
};

std::unique_ptr<TiffFile> OpenTiff(int fd, const QString& name) { return std::make_unique<OpenedTiff>(fd, name); }

const TiffDecoder kDecoder{&OpenTiff};

} // namespace

} // namespace softproof::decoders

TAMSIN_MODULE_ENTRY(softproof::decoders::TiffDecoder, softproof::decoders::kDecoder)
