// A 200 MP picture read into the soft-proof engine's file-backed large picture and a 3840x2160 crop of it rendered
// through the display transform, with the program's resident memory watched: the aim is a peak during the read,
// above the resident size before it, of at most 16 MiB plus the crop's size. The JPEG is made here, row by row,
// before the watch starts. Prints the times, the peaks, the aim and the picture's form.
//
//   huge_picture [folder for the 600 MB scratch file and the JPEG; default: a temporary folder]
#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/JpegReader.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/PictureCrop.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <malloc.h>

namespace {

constexpr int kWidth = 16384;
constexpr int kHeight = 12208; // 200,015,872 pixels
constexpr int kCropWidth = 3840;
constexpr int kCropHeight = 2160;

double Seconds(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A smooth picture with some detail, written row by row so the bench itself never holds it whole.
bool WriteJpeg(const QString& path) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(kWidth) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < kWidth; ++x) {
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<uint8_t>(x / 64);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(y / 48);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(((x ^ y) & 31) * 8);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
int64_t StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atoll(line.c_str() + field.size() + 1);
    return -1;
}

// Starts the peak resident size afresh from the present one.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

double MiB(int64_t kb) { return static_cast<double>(kb) / 1024.0; }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString jpeg = folder + QStringLiteral("/huge.jpg");
    const QString scratch = folder + QStringLiteral("/SoftProof VM");

    const auto write = std::chrono::steady_clock::now();
    if (!WriteJpeg(jpeg)) {
        std::fprintf(stderr, "huge_picture: cannot write %s\n", qPrintable(jpeg));
        return 1;
    }
    std::printf("made a %dx%d JPEG of %lld bytes in %.2f s\n", kWidth, kHeight,
                static_cast<long long>(QFile(jpeg).size()), Seconds(write));

    // Everything the transforms need is made before the watch: only the read and the render are measured.
    const softproof::LcmsProfile::Ptr workingSpace = softproof::LcmsProfile::CreateSRGBProfile();
    const softproof::LcmsProfile::Ptr display = softproof::LcmsProfile::CreateSRGBProfile();
    softproof::ColourTransforms::Transform transform =
        softproof::ColourTransforms::DoMakeTransform(workingSpace.get(), display.get());
    softproof::ImageInfo info;
    softproof::JpegReader::GetJPEGInfo(jpeg, &info);
    malloc_trim(0);
    const bool peakReset = ResetPeak();
    const int64_t before = StatusKb("VmRSS");

    softproof::ReadOptions options;
    options.backingPath = scratch;
    options.memoryBudget = 0; // the picture goes to the scratch file, as when memory is short
    const auto read = std::chrono::steady_clock::now();
    softproof::ReadResult result = softproof::JpegReader::OpenJPEG(jpeg, info.colorType, options);
    const double readSeconds = Seconds(read);
    if (!result.Ok()) {
        std::fprintf(stderr, "huge_picture: the read failed: %s\n", qPrintable(result.error));
        return 1;
    }
    const int64_t afterRead = StatusKb("VmHWM");

    std::vector<uint8_t> crop(static_cast<size_t>(kCropWidth) * kCropHeight * 3);
    softproof::RgbRows rows{crop.data(), kCropWidth, kCropHeight, kCropWidth * 3, 1};
    const softproof::LargePicture& picture = *result.picture;
    const auto render = std::chrono::steady_clock::now();
    const bool copied = softproof::CopyCrop(
        [&picture](int64_t x, int64_t y, int64_t count, uint8_t* dst) { return picture.ReadPixels(x, y, count, dst); },
        (kWidth - kCropWidth) / 2, (kHeight - kCropHeight) / 2, rows);
    softproof::ColourTransforms::ApplyInPlace(transform.get(), rows,
                                              static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    const double renderSeconds = Seconds(render);
    const int64_t peak = StatusKb("VmHWM");

    const int64_t cropKb = static_cast<int64_t>(crop.size()) / 1024;
    const int64_t aimKb = 16 * 1024 + cropKb;
    std::printf("200 MP %s picture: read %.2f s, %dx%d crop rendered %.3f s%s\n",
                picture.IsFileBacked() ? "file-backed" : "MEMORY", readSeconds, kCropWidth, kCropHeight, renderSeconds,
                copied ? "" : " (rows MISSING)");
    if (!peakReset || before < 0 || peak < 0) {
        std::printf("resident memory: not measurable here (no /proc/self/clear_refs)\n");
        return 1;
    }
    std::printf("resident memory above the %.1f MiB before the read: peak %.1f MiB during the read, %.1f MiB with "
                "the render (%.1f MiB in all); aim for the read < %.1f MiB (16 MiB + %.1f MiB crop): %s\n",
                MiB(before), MiB(afterRead - before), MiB(peak - before), MiB(peak), MiB(aimKb), MiB(cropKb),
                afterRead - before < aimKb ? "met" : "NOT met");
    return picture.IsFileBacked() && copied && afterRead - before < aimKb ? 0 : 1;
}
