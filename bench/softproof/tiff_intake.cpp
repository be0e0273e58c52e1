// TIFF intake speed, form by form: a 24 MP TIFF of each form the engine reads directly (RGB, RGB with alpha, gray,
// gray with alpha; 8 and 16 bits a sample; strips and tiles; uncompressed and LZW) is made here, read into the
// soft-proof engine's large picture, and decoded by libtiff itself (TIFFReadScanline or TIFFReadTile into one buffer
// of the file's own samples, no colour work), each the best of a few runs in the same process; both sides take fresh
// memory in huge pages for their image. The engine's read of an 8-bit RGB file stored bottom up (through libtiff's
// RGBA interface) is timed too.
// Prints the times and their ratios, one form a line (the aim is at most 1.30 for every form).
//
//   tiff_intake [--runs N] [--only TEXT]      (--only: the forms whose name holds TEXT)
#include "calibrator/softproof/engine/TiffReader.h"

#include "IntakeBench.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <tiffio.h>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRowsPerStrip = 16;
constexpr int kTileSide = 256;
constexpr double kAim = 1.30;

using intakebench::Seconds;

struct Form {
    int samples = 3; // 1 gray, 2 gray with alpha, 3 RGB, 4 RGB with alpha
    int bits = 8;
    bool tiles = false;
    bool lzw = false;
    uint16_t orientation = ORIENTATION_TOPLEFT;

    QString Name() const {
        static const char* const kinds[] = {"", "gray", "gray+alpha", "RGB", "RGBA"};
        return QStringLiteral("%1 %2-bit %3 %4")
            .arg(QLatin1String(kinds[samples]))
            .arg(bits)
            .arg(tiles ? QStringLiteral("tiles") : QStringLiteral("strips"))
            .arg(lzw ? QStringLiteral("LZW") : QStringLiteral("none"));
    }
};

// Sample c of pixel (x, y): a photograph-like smooth ramp with some noise, so that LZW finds something to pack.
uint16_t Sample(int x, int y, int c, int bits) {
    const int level = (x / 8 + y / 6 + c * 40 + ((x * 7 + y * 13) & 7)) & 0xFF;
    return bits == 16 ? static_cast<uint16_t>(level << 8 | ((x + c) & 0xFF)) : static_cast<uint16_t>(level);
}

void Write(const QString& path, const Form& form) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(kWidth));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(kHeight));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(form.samples));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(form.bits));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, form.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, form.orientation);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, form.lzw ? COMPRESSION_LZW : COMPRESSION_NONE);
    if (form.samples == 2 || form.samples == 4) {
        const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t{1}, &alpha);
    }
    const int bytes = form.bits / 8;
    const auto put = [&](uint8_t* out, int x, int y, int c) {
        const uint16_t v = Sample(x, y, c, form.bits);
        if (bytes == 1)
            *out = static_cast<uint8_t>(v);
        else
            std::memcpy(out, &v, 2);
    };
    const size_t pixelBytes = static_cast<size_t>(form.samples * bytes);
    if (form.tiles) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(kTileSide));
        TIFFSetField(tif, TIFFTAG_TILELENGTH, static_cast<uint32_t>(kTileSide));
        std::vector<uint8_t> tile(kTileSide * kTileSide * pixelBytes);
        for (int ty = 0; ty < kHeight; ty += kTileSide)
            for (int tx = 0; tx < kWidth; tx += kTileSide) {
                for (int y = 0; y < kTileSide; ++y)
                    for (int x = 0; x < kTileSide; ++x)
                        for (int c = 0; c < form.samples; ++c)
                            put(&tile[(size_t(y) * kTileSide + x) * pixelBytes + size_t(c * bytes)], tx + x, ty + y, c);
                TIFFWriteTile(tif, tile.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0);
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(kRowsPerStrip));
        std::vector<uint8_t> row(kWidth * pixelBytes);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < form.samples; ++c)
                    put(&row[size_t(x) * pixelBytes + size_t(c * bytes)], x, y, c);
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
    }
    TIFFClose(tif);
}

// A buffer of an image's size in memory of the same kind as the engine's picture: fresh (see main), zeroed, in huge
// pages.
struct ImageBuffer {
    explicit ImageBuffer(size_t bytes) : bytes(static_cast<uint8_t*>(std::calloc(bytes, 1))) {
        constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
        const uintptr_t begin = (reinterpret_cast<uintptr_t>(this->bytes) + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(this->bytes) + bytes) & ~(kHugePage - 1);
        if (end > begin)
            madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    ~ImageBuffer() { std::free(bytes); }
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;
    uint8_t* data() const { return bytes; }
    uint8_t* bytes;
};

// libtiff's own decode of the whole file into one buffer of its samples: scanline by scanline for strips, tile by
// tile for tiles.
double LibtiffDecode(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    const size_t rowBytes = static_cast<size_t>(TIFFScanlineSize64(tif));
    const size_t size = rowBytes * kHeight;
    ImageBuffer pixels(size);
    if (TIFFIsTiled(tif)) {
        const size_t pixelBytes = rowBytes / kWidth;
        std::vector<uint8_t> tile(static_cast<size_t>(TIFFTileSize64(tif)));
        for (int ty = 0; ty < kHeight; ty += kTileSide)
            for (int tx = 0; tx < kWidth; tx += kTileSide) {
                TIFFReadTile(tif, tile.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0);
                const int rows = std::min(kTileSide, kHeight - ty);
                const size_t span = static_cast<size_t>(std::min(kTileSide, kWidth - tx)) * pixelBytes;
                for (int r = 0; r < rows; ++r)
                    std::memcpy(pixels.data() + size_t(ty + r) * rowBytes + size_t(tx) * pixelBytes,
                                tile.data() + size_t(r) * kTileSide * pixelBytes, span);
            }
    } else {
        for (int y = 0; y < kHeight; ++y)
            TIFFReadScanline(tif, pixels.data() + size_t(y) * rowBytes, static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tif);
    const double seconds = Seconds(start);
    volatile uint8_t sink = pixels.data()[size / 2]; // keeps the decode from being optimised away
    (void)sink;
    return seconds;
}

double Intake(const QString& path) {
    return intakebench::TimedRead("tiff_intake", [&] {
        softproof::ReadOptions options;
        options.mode = 1;
        return softproof::TiffReader::OpenTIFF(path, options);
    });
}

QString Only(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--only") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Every image's memory is fresh from the system, as a program's first read has it: without a fixed threshold
    // the C library would keep a freed buffer of up to 32 MiB for the next, already faulted in, and time the
    // smaller images of one side against fresh memory of the other.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QCoreApplication app(argc, argv);
    const int runs = intakebench::Runs(argc, argv);
    const QString only = Only(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tif"));
    std::printf("TIFF intake %dx%d, best of %d: the engine's read into its large picture against libtiff's decode\n",
                kWidth, kHeight, runs);
    std::printf("%-28s %10s %10s %7s\n", "form", "engine s", "libtiff s", "ratio");
    double worst = 0;
    for (const int samples : {3, 4, 1, 2})
        for (const int bits : {8, 16})
            for (const bool tiles : {false, true})
                for (const bool lzw : {false, true}) {
                    const Form form{samples, bits, tiles, lzw};
                    if (!only.isEmpty() && !form.Name().contains(only, Qt::CaseInsensitive))
                        continue;
                    Write(path, form);
                    double direct = 1e30, intake = 1e30;
                    for (int run = 0; run < runs; ++run) {
                        direct = std::min(direct, LibtiffDecode(path));
                        intake = std::min(intake, Intake(path));
                    }
                    worst = std::max(worst, intake / direct);
                    std::printf("%-28s %10.3f %10.3f %7.2f%s\n", qPrintable(form.Name()), intake, direct,
                                intake / direct, intake / direct > kAim ? "  above the aim" : "");
                    std::fflush(stdout);
                }
    if (only.isEmpty() || QStringLiteral("bottom up").contains(only, Qt::CaseInsensitive)) {
        Form bottomUp;
        bottomUp.orientation = ORIENTATION_BOTLEFT;
        Write(path, bottomUp);
        double direct = 1e30, intake = 1e30;
        for (int run = 0; run < runs; ++run) {
            direct = std::min(direct, LibtiffDecode(path));
            intake = std::min(intake, Intake(path));
        }
        std::printf("%-28s %10.3f %10.3f %7.2f  (through the RGBA interface; no aim)\n", "RGB 8-bit bottom up", intake,
                    direct, intake / direct);
    }
    std::printf("worst ratio of the direct forms %.2f (aim <= %.2f)\n", worst, kAim);
    return 0;
}
