// TIFF intake speed and memory, form by form, at 2 MP and 24 MP: a TIFF of each form the engine reads directly (RGB,
// RGB with alpha, gray, gray with alpha; 8 and 16 bits a sample; strips and tiles; uncompressed and LZW; some of them
// stored bottom up) is made here, read into the soft-proof engine's large picture, and decoded by libtiff itself
// (TIFFReadEncodedStrip or TIFFReadEncodedTile into one buffer of the file's own samples, no colour work, one thread).
// Every measurement is a process of its own (this program again, with --measure), so that its peak resident memory
// (VmHWM) is its own; the best time of a few runs is printed with the largest peak. Prints the times, their ratio and
// both peaks, one form and size a line (the aim is a ratio of at most 1.30 for every form).
//
//   tiff_intake [--runs N] [--only TEXT]      (--only: the forms whose name holds TEXT, e.g. "2 MP" or "bottom up")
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
#include <string>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRowsPerStrip = 16;
constexpr int kTileSide = 256;
constexpr double kAim = 1.30;

using intakebench::Seconds;

struct Size {
    int width, height;
    const char* name;
};
constexpr Size kSizes[] = {{1800, 1200, "2 MP"}, {6000, 4000, "24 MP"}};

struct Form {
    int samples = 3; // 1 gray, 2 gray with alpha, 3 RGB, 4 RGB with alpha
    int bits = 8;
    bool tiles = false;
    bool lzw = false;
    uint16_t orientation = ORIENTATION_TOPLEFT;

    QString Name() const {
        static const char* const kinds[] = {"", "gray", "gray+alpha", "RGB", "RGBA"};
        return QStringLiteral("%1 %2-bit %3 %4%5")
            .arg(QLatin1String(kinds[samples]))
            .arg(bits)
            .arg(tiles ? QStringLiteral("tiles") : QStringLiteral("strips"))
            .arg(lzw ? QStringLiteral("LZW") : QStringLiteral("none"))
            .arg(orientation == ORIENTATION_TOPLEFT ? QString() : QStringLiteral(" bottom up"));
    }
};

// Sample c of pixel (x, y): a photograph-like smooth ramp with some noise, so that LZW finds something to pack.
uint16_t Sample(int x, int y, int c, int bits) {
    const int level = (x / 8 + y / 6 + c * 40 + ((x * 7 + y * 13) & 7)) & 0xFF;
    return bits == 16 ? static_cast<uint16_t>(level << 8 | ((x + c) & 0xFF)) : static_cast<uint16_t>(level);
}

void Write(const QString& path, const Form& form, const Size& size) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(size.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(size.height));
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
        for (int ty = 0; ty < size.height; ty += kTileSide)
            for (int tx = 0; tx < size.width; tx += kTileSide) {
                for (int y = 0; y < kTileSide; ++y)
                    for (int x = 0; x < kTileSide; ++x)
                        for (int c = 0; c < form.samples; ++c)
                            put(&tile[(size_t(y) * kTileSide + x) * pixelBytes + size_t(c * bytes)], tx + x, ty + y, c);
                TIFFWriteTile(tif, tile.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0);
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(kRowsPerStrip));
        std::vector<uint8_t> row(size.width * pixelBytes);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x)
                for (int c = 0; c < form.samples; ++c)
                    put(&row[size_t(x) * pixelBytes + size_t(c * bytes)], x, y, c);
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
    }
    TIFFClose(tif);
}

// A buffer of an image's size in memory of the same kind as the engine's picture: zeroed, in huge pages.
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

// libtiff's own decode of the whole file into one buffer of its samples, strip by strip (TIFFReadEncodedStrip
// straight into the buffer) or tile by tile (TIFFReadEncodedTile, each tile copied to its place), reading the file as
// the engine does (unmapped).
double LibtiffDecode(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "rm");
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    const size_t rowBytes = static_cast<size_t>(TIFFScanlineSize64(tif));
    const size_t size = rowBytes * height;
    ImageBuffer pixels(size);
    if (TIFFIsTiled(tif)) {
        const size_t pixelBytes = rowBytes / width;
        std::vector<uint8_t> tile(static_cast<size_t>(TIFFTileSize64(tif)));
        for (uint32_t ty = 0; ty < height; ty += kTileSide)
            for (uint32_t tx = 0; tx < width; tx += kTileSide) {
                TIFFReadEncodedTile(tif, TIFFComputeTile(tif, tx, ty, 0, 0), tile.data(), tmsize_t(tile.size()));
                const uint32_t rows = std::min<uint32_t>(kTileSide, height - ty);
                const size_t span = std::min<size_t>(kTileSide, width - tx) * pixelBytes;
                for (uint32_t r = 0; r < rows; ++r)
                    std::memcpy(pixels.data() + size_t(ty + r) * rowBytes + size_t(tx) * pixelBytes,
                                tile.data() + size_t(r) * kTileSide * pixelBytes, span);
            }
    } else {
        for (uint32_t y = 0; y < height; y += kRowsPerStrip) {
            const size_t rows = std::min<uint32_t>(kRowsPerStrip, height - y);
            TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, y, 0), pixels.data() + size_t(y) * rowBytes,
                                 tmsize_t(rows * rowBytes));
        }
    }
    TIFFClose(tif);
    const double seconds = Seconds(start);
    volatile uint8_t sink = pixels.data()[size / 2]; // keeps the decode from being optimised away
    (void)sink;
    return seconds;
}

// The engine's read, after a header query (as the image list's intake makes) has loaded the decoder module.
double Intake(const QString& path) {
    softproof::ImageInfo info;
    softproof::TiffReader::GetTIFFInfo(path, &info);
    return intakebench::TimedRead("tiff_intake", [&] {
        softproof::ReadOptions options;
        options.mode = 1;
        return softproof::TiffReader::OpenTIFF(path, options);
    });
}

// This process's peak resident memory in KiB.
long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

struct Measure {
    double seconds = 1e30;
    long peakKiB = 0;
};

// One measurement in a process of its own: "engine" or "libtiff" on the file; its time and peak.
Measure MeasureApart(const char* side, const QString& path) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string file = QFile::encodeName(path).toStdString();
    char self[] = "/proc/self/exe";
    char measure[] = "--measure";
    std::vector<char*> args = {self, measure, const_cast<char*>(side), const_cast<char*>(file.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, &actions, nullptr, args.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Measure m;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %ld", &m.seconds, &m.peakKiB) != 2) {
        std::fprintf(stderr, "tiff_intake: the %s measurement of %s failed\n", side, file.c_str());
        std::exit(1);
    }
    return m;
}

QString Argument(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Every image's memory is fresh from the system, as a program's first read has it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) {
        QCoreApplication app(argc, argv);
        const QString path = QString::fromLocal8Bit(argv[3]);
        const double seconds = std::strcmp(argv[2], "engine") == 0 ? Intake(path) : LibtiffDecode(path);
        std::printf("%.6f %ld\n", seconds, PeakKiB());
        return 0;
    }
    QCoreApplication app(argc, argv);
    const int runs = intakebench::Runs(argc, argv);
    const QString only = Argument(argc, argv, "--only");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tif"));
    std::printf("TIFF intake, best of %d, a process a measurement: the engine's read into its large picture against "
                "libtiff's decode (one thread), with the peak resident memory of each\n",
                runs);
    std::printf("%-40s %9s %10s %6s %11s %11s\n", "form", "engine ms", "libtiff ms", "ratio", "engine MiB",
                "libtiff MiB");
    std::vector<Form> forms;
    for (const int samples : {3, 4, 1, 2})
        for (const int bits : {8, 16})
            for (const bool tiles : {false, true})
                for (const bool lzw : {false, true})
                    forms.push_back({samples, bits, tiles, lzw});
    for (const Form& kind : {Form{3, 8}, Form{3, 8, false, true}, Form{4, 8}, Form{3, 16}}) {
        Form bottomUp = kind;
        bottomUp.orientation = ORIENTATION_BOTLEFT;
        forms.push_back(bottomUp);
    }
    for (const Size& size : kSizes) {
        double worst = 0;
        for (const Form& form : forms) {
            const QString name = form.Name() + QStringLiteral(", ") + QLatin1String(size.name);
            if (!only.isEmpty() && !name.contains(only, Qt::CaseInsensitive))
                continue;
            Write(path, form, size);
            Measure engine, libtiff;
            for (int run = 0; run < runs; ++run) {
                const Measure d = MeasureApart("libtiff", path);
                const Measure e = MeasureApart("engine", path);
                libtiff = {std::min(libtiff.seconds, d.seconds), std::max(libtiff.peakKiB, d.peakKiB)};
                engine = {std::min(engine.seconds, e.seconds), std::max(engine.peakKiB, e.peakKiB)};
            }
            const double ratio = engine.seconds / libtiff.seconds;
            worst = std::max(worst, ratio);
            std::printf("%-40s %9.1f %10.1f %6.2f %11.1f %11.1f%s\n", qPrintable(name), engine.seconds * 1e3,
                        libtiff.seconds * 1e3, ratio, engine.peakKiB / 1024.0, libtiff.peakKiB / 1024.0,
                        ratio > kAim ? "  above the aim" : "");
            std::fflush(stdout);
        }
        if (worst > 0)
            std::printf("%s: worst ratio %.2f (aim <= %.2f)\n", size.name, worst, kAim);
    }
    return 0;
}
