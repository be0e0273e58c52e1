// JPEG intake speed: a 24 MP baseline JPEG made here is read into the soft-proof engine's large picture and decoded
// by libjpeg directly into one RGB buffer, each the best of a few runs in the same process. Prints both times and
// their ratio (the aim is at most 1.3).
//
//   jpeg_intake [--runs N]
#include "calibrator/softproof/engine/JpegReader.h"

#include "ImageFixtures.h"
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

#include <jpeglib.h>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

using intakebench::Seconds;

// libjpeg's own decode of the whole file to RGB.
double DirectDecode(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(cinfo.output_width) * 3;
    std::vector<uint8_t> pixels(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    const double seconds = Seconds(start);
    volatile uint8_t sink = pixels[pixels.size() / 2]; // keeps the decode from being optimised away
    (void)sink;
    return seconds;
}

double Intake(const QString& path) {
    return intakebench::TimedRead("jpeg_intake", [&] {
        softproof::ImageInfo info;
        softproof::JpegReader::GetJPEGInfo(path, &info);
        softproof::ReadOptions options;
        options.mode = 1;
        return softproof::JpegReader::OpenJPEG(path, info.colorType, options);
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = intakebench::Runs(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.jpg"));
    softproof::fixtures::WriteFile(path, softproof::fixtures::MakeJpeg(kWidth, kHeight, 3, {}, false, 90));
    double direct = 1e30;
    double intake = 1e30;
    for (int run = 0; run < runs; ++run) {
        direct = std::min(direct, DirectDecode(path));
        intake = std::min(intake, Intake(path));
    }
    std::printf("JPEG intake %dx%d: large picture %.3f s, libjpeg to RGB %.3f s, ratio %.2f (aim <= 1.30)\n", kWidth,
                kHeight, intake, direct, intake / direct);
    return 0;
}
