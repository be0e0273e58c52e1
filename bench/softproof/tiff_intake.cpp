// TIFF intake speed: a 24 MP 8-bit RGB TIFF in strips made here is read into the soft-proof engine's large picture
// and decoded by libtiff strip by strip into one RGB buffer, each the best of a few runs in the same process; the
// engine's read of the same pixels stored bottom up (through libtiff's RGBA interface) is timed too.
// Prints the times and their ratios (the aim for strips is at most 1.2).
//
//   tiff_intake [--runs N]
#include "calibrator/softproof/engine/TiffReader.h"

#include "IntakeBench.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <tiffio.h>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRowsPerStrip = 16;

using intakebench::Seconds;

void Write(const QString& path, uint16_t orientation) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(kWidth));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(kHeight));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t{3});
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t{8});
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(kRowsPerStrip));
    std::vector<uint8_t> row(static_cast<size_t>(kWidth) * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                row[size_t(x * 3 + c)] = static_cast<uint8_t>((x * 37 + y * 91 + c * 53) ^ (x * y));
        TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tif);
}

// libtiff's own strip decode of the whole file into one RGB buffer.
double DirectDecode(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    const tmsize_t stripBytes = TIFFStripSize(tif);
    for (tstrip_t strip = 0; strip < TIFFNumberOfStrips(tif); ++strip) {
        const size_t at = static_cast<size_t>(strip) * static_cast<size_t>(stripBytes);
        TIFFReadEncodedStrip(tif, strip, pixels.data() + at,
                             std::min<tmsize_t>(stripBytes, tmsize_t(pixels.size() - at)));
    }
    TIFFClose(tif);
    const double seconds = Seconds(start);
    volatile uint8_t sink = pixels[pixels.size() / 2]; // keeps the decode from being optimised away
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = intakebench::Runs(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tif"));
    const QString bottomUp = dir.filePath(QStringLiteral("bottom-up.tif"));
    Write(path, ORIENTATION_TOPLEFT);
    Write(bottomUp, ORIENTATION_BOTLEFT);
    double direct = 1e30, intake = 1e30, rgba = 1e30;
    for (int run = 0; run < runs; ++run) {
        direct = std::min(direct, DirectDecode(path));
        intake = std::min(intake, Intake(path));
        rgba = std::min(rgba, Intake(bottomUp));
    }
    std::printf("TIFF intake %dx%d 8-bit RGB strips: large picture %.3f s, libtiff strips to RGB %.3f s, ratio %.2f "
                "(aim <= 1.20); through the RGBA interface (bottom up) %.3f s, ratio %.2f\n",
                kWidth, kHeight, intake, direct, intake / direct, rgba, rgba / direct);
    return 0;
}
