#include "calibrator/softproof/engine/CoreImageReader.h"
#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/engine/JpegReader.h"
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "calibrator/softproof/engine/PngReader.h"
#include "calibrator/softproof/engine/TiffReader.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/modules/ModuleLoader.h"
#include "platform/modules/tests/WithoutModules.h"
#include "platform/testsupport/FifoWatch.h"

#include "ImageFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <png.h>
#include <tiffio.h>
#include <zlib.h>

namespace softproof {
namespace {

using fixtures::Pattern;
using fixtures::PngForm;

// The largest difference between the picture and the expected colour of each pixel.
int MaxDifference(const LargePicture& picture, const std::function<std::array<int, 3>(int64_t, int64_t)>& expected) {
    int worst = 0;
    for (int64_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.Row(y);
        for (int64_t x = 0; x < picture.Width(); ++x) {
            const std::array<int, 3> want = expected(x, y);
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(row[3 * x + c] - want[c]));
        }
    }
    return worst;
}

std::array<int, 3> Rgb(int64_t x, int64_t y) { return {Pattern(x, y, 0), Pattern(x, y, 1), Pattern(x, y, 2)}; }
std::array<int, 3> Gray(int64_t x, int64_t y) { return {Pattern(x, y, 0), Pattern(x, y, 0), Pattern(x, y, 0)}; }
std::array<int, 3> Inverted(int64_t x, int64_t y) {
    return {255 - Pattern(x, y, 0), 255 - Pattern(x, y, 1), 255 - Pattern(x, y, 2)};
}
std::array<int, 3> PaletteColour(int64_t x, int64_t y) {
    const int i = Pattern(x, y, 0);
    return {i, 255 - i, i / 2};
}
std::array<int, 3> Gray2(int64_t x, int64_t y) {
    const int v = (Pattern(x, y, 0) >> 6) * 85;
    return {v, v, v};
}

class ReadersTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(fixtures::WriteFile(path, bytes));
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(ReadersTest, ReadsEveryFormOfItsKindAsRgbWithItsProfile) {
    const QByteArray srgb = fixtures::SrgbProfile();
    struct Case {
        const char* name;
        QByteArray bytes;
        std::array<int, 3> (*expected)(int64_t, int64_t);
        int tolerance;
        bool tagged;
    };
    // JPEG is lossy: its colours are compared within a few levels.
    const Case cases[] = {
        {"gray.jpg", fixtures::MakeJpeg(19, 13, 1), Gray, 3, false},
        {"ycbcr.jpg", fixtures::MakeJpeg(19, 13, 3, srgb), Rgb, 6, true},
        {"rgb.jpg", fixtures::MakeJpeg(19, 13, 3, {}, false, 100, true), Rgb, 3, false},
        {"progressive.jpg", fixtures::MakeJpeg(19, 13, 3, {}, false, 100, false, true), Rgb, 6, false},
        {"cmyk.jpg", fixtures::MakeJpeg(19, 13, 4), Inverted, 3, false},
        {"gray.png", fixtures::MakePng(19, 13, PngForm::Gray), Gray, 0, false},
        {"gray2.png", fixtures::MakePng(19, 13, PngForm::Gray2), Gray2, 0, false},
        {"grayalpha.png", fixtures::MakePng(19, 13, PngForm::GrayAlpha), Gray, 0, false},
        {"palette.png", fixtures::MakePng(19, 13, PngForm::Palette), PaletteColour, 0, false},
        {"rgb.png", fixtures::MakePng(19, 13, PngForm::Rgb, 8, srgb), Rgb, 0, true},
        {"rgba16.png", fixtures::MakePng(19, 13, PngForm::Rgba, 16), Rgb, 0, false},
        {"interlaced.png", fixtures::MakePng(19, 13, PngForm::Rgb, 16, {}, true), Rgb, 0, false},
        {"rgb.tif", fixtures::MakeTiff(19, 13, 3, 8, srgb), Rgb, 0, true},
        {"rgb16.tif", fixtures::MakeTiff(19, 13, 3, 16), Rgb, 0, false},
        {"gray.tif", fixtures::MakeTiff(19, 13, 1, 8), Gray, 0, false},
        {"palette.tif", fixtures::MakeTiff(19, 13, 1, 8, {}, true), PaletteColour, 0, false},
        {"short.tif", fixtures::MakeTiff(19, 7, 3, 8), Rgb, 0, false},
        {"bands.tif", fixtures::MakeTiff(5, 25, 3, 8), Rgb, 0, false},
    };
    for (const Case& c : cases) {
        const QString path = Write(c.name, c.bytes);
        ImageInfo info;
        ASSERT_TRUE(GetImageInfo(path, &info)) << c.name;
        const ReadResult result = ReadImage(path, ReadOptions{});
        ASSERT_TRUE(result.Ok()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.picture->Width(), info.width) << c.name;
        EXPECT_EQ(result.picture->Height(), info.height) << c.name;
        EXPECT_LE(MaxDifference(*result.picture, c.expected), c.tolerance) << c.name;
        EXPECT_EQ(result.picture->EmbeddedProfile(), c.tagged ? srgb : QByteArray()) << c.name;
        EXPECT_TRUE(result.profileNote.isEmpty()) << c.name;
    }
}

TEST_F(ReadersTest, YcckRowsGoThroughTheirOwnConversion) {
    const QString path = Write("ycck.jpg", fixtures::MakeJpeg(8, 8, 4, {}, true));
    ImageInfo info;
    ASSERT_TRUE(JpegReader::GetJPEGInfo(path, &info));
    EXPECT_EQ(info.colorType, 4);
    const ReadResult result = JpegReader::OpenJPEG(path, info.colorType, ReadOptions{});
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    // The file stores Y, Cb, Cr of the inverted CMY values and K; the row conversion turns them into that RGB.
    EXPECT_LE(MaxDifference(*result.picture, Inverted), 4);
}

// A TIFF file of some layout, its samples a pattern that varies over pixels and channels (alpha included).
struct TiffLayout {
    const char* name;
    int samples = 3;
    int extraSample = -1; // the EXTRASAMPLES kind of the last sample; -1: no tag
    int tile = 0;         // tile side; 0: strips of rowsPerStrip rows
    int rowsPerStrip = 5;
    int compression = COMPRESSION_NONE;
    int orientation = ORIENTATION_TOPLEFT;
    int bits = 8;
    int photometric = PHOTOMETRIC_RGB;
    int planar = PLANARCONFIG_CONTIG; // separate planes only in strips
};
// Sample c of pixel (x, y) of such a file; of 16 bits, the high byte is the 8-bit pattern and the low byte runs
// through every value, so that rounding and taking the high byte give different levels.
uint16_t TiffSample(const TiffLayout& layout, int x, int y, int c) {
    const auto high = static_cast<uint8_t>((x * 37 + y * 91 + c * 53) ^ (x * y));
    return layout.bits == 16 ? static_cast<uint16_t>(high << 8 | ((x * 29 + y * 17 + c * 101) & 0xFF)) : high;
}
QString WriteTiff(const QString& path, const TiffLayout& layout, int width, int height) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(layout.samples));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(layout.bits));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(layout.planar));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(layout.photometric));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, static_cast<uint16_t>(layout.compression));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, static_cast<uint16_t>(layout.orientation));
    if (layout.extraSample >= 0) {
        const uint16_t kind = static_cast<uint16_t>(layout.extraSample);
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t{1}, &kind);
    }
    const int bytes = layout.bits / 8;
    // Sample c of pixel (x, y) into out, in the host's byte order as libtiff takes it.
    const auto put = [&](uint8_t* out, int x, int y, int c) {
        const uint16_t v = TiffSample(layout, x, y, c);
        if (bytes == 1)
            *out = static_cast<uint8_t>(v);
        else
            std::memcpy(out, &v, 2);
    };
    if (layout.tile > 0) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(layout.tile));
        TIFFSetField(tif, TIFFTAG_TILELENGTH, static_cast<uint32_t>(layout.tile));
        std::vector<uint8_t> tile(static_cast<size_t>(layout.tile * layout.tile * layout.samples * bytes));
        for (int ty = 0; ty < height; ty += layout.tile)
            for (int tx = 0; tx < width; tx += layout.tile) {
                for (int y = 0; y < layout.tile; ++y)
                    for (int x = 0; x < layout.tile; ++x)
                        for (int c = 0; c < layout.samples; ++c)
                            put(&tile[size_t(((y * layout.tile + x) * layout.samples + c) * bytes)], tx + x, ty + y, c);
                TIFFWriteTile(tif, tile.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0);
            }
    } else if (layout.planar == PLANARCONFIG_SEPARATE) {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(layout.rowsPerStrip));
        std::vector<uint8_t> row(static_cast<size_t>(width * bytes));
        for (int c = 0; c < layout.samples; ++c)
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    put(&row[size_t(x * bytes)], x, y, c);
                TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(c));
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(layout.rowsPerStrip));
        std::vector<uint8_t> row(static_cast<size_t>(width * layout.samples * bytes));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < layout.samples; ++c)
                    put(&row[size_t((x * layout.samples + c) * bytes)], x, y, c);
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
    }
    TIFFClose(tif);
    return path;
}

// Whatever path a layout takes (strips and tiles of RGB, RGBA, gray and gray with alpha read directly, the rest
// through libtiff's RGBA interface in pieces), the picture holds what the RGBA interface gives for the whole image at
// once with alpha left out (for the same samples with their alpha said to be associated), byte for byte; a file
// stored bottom up too. (16-bit gray is the exception: see the next test.)
TEST_F(ReadersTest, TiffLayoutsReadAsTheRgbaInterfaceGivesThem) {
    const TiffLayout layouts[] = {
        {"rgb strips"},
        {"rgb one strip", 3, -1, 0, 1000},
        {"rgb deflate strips", 3, -1, 0, 4, COMPRESSION_ADOBE_DEFLATE},
        {"rgb tiles", 3, -1, 16},
        {"rgb lzw tiles", 3, -1, 16, 0, COMPRESSION_LZW},
        {"rgba associated strips", 4, EXTRASAMPLE_ASSOCALPHA},
        {"rgba unassociated strips", 4, EXTRASAMPLE_UNASSALPHA},
        {"rgba unassociated tiles", 4, EXTRASAMPLE_UNASSALPHA, 16},
        {"rgba unspecified strips", 4, EXTRASAMPLE_UNSPECIFIED},
        {"rgba without the tag", 4},
        {"rgb bottom-up", 3, -1, 0, 5, COMPRESSION_NONE, ORIENTATION_BOTLEFT},
        {"rgb bottom-up tiles, mirrored", 3, -1, 16, 0, COMPRESSION_NONE, ORIENTATION_BOTRIGHT},
        {"rgba right-side up, mirrored", 4, EXTRASAMPLE_ASSOCALPHA, 0, 5, COMPRESSION_NONE, ORIENTATION_TOPRIGHT},
        {"rgb16 strips", 3, -1, 0, 5, COMPRESSION_NONE, ORIENTATION_TOPLEFT, 16},
        {"rgba16 unassociated lzw tiles", 4, EXTRASAMPLE_UNASSALPHA, 16, 0, COMPRESSION_LZW, ORIENTATION_TOPLEFT, 16},
        {"rgba16 associated deflate strips", 4, EXTRASAMPLE_ASSOCALPHA, 0, 3, COMPRESSION_ADOBE_DEFLATE,
         ORIENTATION_TOPLEFT, 16},
        {"rgba16 bottom-up", 4, EXTRASAMPLE_UNASSALPHA, 0, 5, COMPRESSION_NONE, ORIENTATION_BOTLEFT, 16},
        {"gray strips", 1, -1, 0, 5, COMPRESSION_NONE, ORIENTATION_TOPLEFT, 8, PHOTOMETRIC_MINISBLACK},
        // (Not in tiles: there the interface misreads the columns of a tile cut by the image's right edge.)
        {"gray with alpha strips", 2, EXTRASAMPLE_UNASSALPHA, 0, 5, COMPRESSION_NONE, ORIENTATION_TOPLEFT, 8,
         PHOTOMETRIC_MINISBLACK},
        {"white is zero", 1, -1, 0, 5, COMPRESSION_PACKBITS, ORIENTATION_TOPLEFT, 8, PHOTOMETRIC_MINISWHITE},
        {"rgba unassociated planes", 4, EXTRASAMPLE_UNASSALPHA, 0, 5, COMPRESSION_NONE, ORIENTATION_TOPLEFT, 8,
         PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE},
        {"rgba16 unassociated planes", 4, EXTRASAMPLE_UNASSALPHA, 0, 5, COMPRESSION_LZW, ORIENTATION_TOPLEFT, 16,
         PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE},
    };
    constexpr int kWidth = 37, kHeight = 21; // neither a whole number of tiles nor of strips
    for (const TiffLayout& layout : layouts) {
        const QString path = WriteTiff(dir_.filePath(QStringLiteral("layout.tif")), layout, kWidth, kHeight);
        TiffLayout associated = layout;
        if (associated.extraSample == EXTRASAMPLE_UNASSALPHA)
            associated.extraSample = EXTRASAMPLE_ASSOCALPHA;
        const QString reference =
            WriteTiff(dir_.filePath(QStringLiteral("reference.tif")), associated, kWidth, kHeight);
        std::vector<uint32_t> raster(kWidth * kHeight);
        TIFF* tif = TIFFOpen(QFile::encodeName(reference).constData(), "r");
        ASSERT_TRUE(tif && TIFFReadRGBAImageOriented(tif, kWidth, kHeight, raster.data(), ORIENTATION_TOPLEFT, 1))
            << layout.name;
        TIFFClose(tif);
        const ReadResult result = TiffReader::OpenTIFF(path, ReadOptions{});
        ASSERT_TRUE(result.Ok()) << layout.name << ": " << result.error.toStdString();
        int mismatches = 0;
        for (int64_t y = 0; y < kHeight; ++y) {
            const uint8_t* row = result.picture->Row(y);
            for (int64_t x = 0; x < kWidth; ++x) {
                const uint32_t expected = raster[size_t(y * kWidth + x)];
                mismatches += row[x * 3] != TIFFGetR(expected) || row[x * 3 + 1] != TIFFGetG(expected) ||
                              row[x * 3 + 2] != TIFFGetB(expected);
            }
        }
        EXPECT_EQ(mismatches, 0) << layout.name;
    }
}

// Every TIFF of RGB or gray samples, with alpha or without, of 8 or 16 bits, in strips or tiles and under every
// lossless compression this libtiff has, is taken by the image list's intake (four samples are no CMYK image) and
// opens with its colours: 16-bit samples at the nearest 8-bit level, gray on all three channels. Alpha, associated
// or not, is left out alike for RGB and gray: each pixel shows the colour samples it stores, a transparent one too.
TEST_F(ReadersTest, EveryRgbOrGrayTiffIsTakenAndOpens) {
    struct Form {
        const char* name;
        int samples;
        int extraSample;
        int photometric;
    };
    const Form forms[] = {
        {"rgb", 3, -1, PHOTOMETRIC_RGB},
        {"rgba", 4, EXTRASAMPLE_ASSOCALPHA, PHOTOMETRIC_RGB},
        {"rgba unassociated", 4, EXTRASAMPLE_UNASSALPHA, PHOTOMETRIC_RGB},
        {"rgb and an unspecified sample", 4, EXTRASAMPLE_UNSPECIFIED, PHOTOMETRIC_RGB},
        {"gray", 1, -1, PHOTOMETRIC_MINISBLACK},
        {"gray with alpha", 2, EXTRASAMPLE_UNASSALPHA, PHOTOMETRIC_MINISBLACK},
        {"gray with associated alpha", 2, EXTRASAMPLE_ASSOCALPHA, PHOTOMETRIC_MINISBLACK},
        {"white is zero", 1, -1, PHOTOMETRIC_MINISWHITE},
    };
    std::vector<int> compressions;
    for (const int compression : {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS,
                                  COMPRESSION_ZSTD, COMPRESSION_LZMA})
        if (TIFFIsCODECConfigured(static_cast<uint16_t>(compression)))
            compressions.push_back(compression);
    constexpr int kWidth = 37, kHeight = 21;
    for (const Form& form : forms)
        for (const int bits : {8, 16})
            for (const int tile : {0, 16})
                for (const int compression : compressions) {
                    const TiffLayout layout{form.name,           form.samples, form.extraSample, tile, 4, compression,
                                            ORIENTATION_TOPLEFT, bits,         form.photometric};
                    SCOPED_TRACE(QStringLiteral("%1, %2 bits, %3, compression %4")
                                     .arg(QString::fromLatin1(form.name))
                                     .arg(bits)
                                     .arg(tile ? QStringLiteral("tiles") : QStringLiteral("strips"))
                                     .arg(compression)
                                     .toStdString());
                    const QString path = WriteTiff(dir_.filePath(QStringLiteral("form.tif")), layout, kWidth, kHeight);
                    const Intake intake = UseThisFile(path);
                    EXPECT_TRUE(intake.taken);
                    EXPECT_FALSE(intake.cmyk);
                    const ReadResult result = ReadImage(path, ReadOptions{});
                    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
                    const auto level = [&](int x, int y, int c) {
                        const uint16_t v = TiffSample(layout, x, y, form.photometric == PHOTOMETRIC_RGB ? c : 0);
                        const int eight = bits == 16 ? EightBitSample(v) : v;
                        return form.photometric == PHOTOMETRIC_MINISWHITE ? 255 - eight : eight;
                    };
                    EXPECT_EQ(MaxDifference(*result.picture,
                                            [&](int64_t x, int64_t y) {
                                                return std::array<int, 3>{level(int(x), int(y), 0),
                                                                          level(int(x), int(y), 1),
                                                                          level(int(x), int(y), 2)};
                                            }),
                              0);
                }
}

// A TIFF large enough for its read to be shared among threads (in runs of strips, or in columns of tiles) comes out
// as a small one does, for the direct forms and for the RGBA interface (a file stored bottom up); a damaged one fails
// with libtiff's message, whichever thread meets the damage.
TEST_F(ReadersTest, LargeTiffsReadAsSmallOnesWhicheverThreadsShareThem) {
    const TiffLayout layouts[] = {
        {"rgb strips", 3, -1, 0, 7},
        {"rgba16 lzw tiles", 4, EXTRASAMPLE_UNASSALPHA, 256, 0, COMPRESSION_LZW, ORIENTATION_TOPLEFT, 16},
        {"gray tiles", 1, -1, 128, 0, COMPRESSION_NONE, ORIENTATION_TOPLEFT, 8, PHOTOMETRIC_MINISBLACK},
        {"gray with alpha 16 strips", 2, EXTRASAMPLE_ASSOCALPHA, 0, 13, COMPRESSION_ADOBE_DEFLATE, ORIENTATION_TOPLEFT,
         16, PHOTOMETRIC_MINISBLACK},
        {"white is zero tiles", 1, -1, 64, 0, COMPRESSION_PACKBITS, ORIENTATION_TOPLEFT, 8, PHOTOMETRIC_MINISWHITE},
        {"rgb bottom-up", 3, -1, 0, 9, COMPRESSION_NONE, ORIENTATION_BOTLEFT},
        {"rgb16 bottom-up deflate tiles", 3, -1, 192, 0, COMPRESSION_ADOBE_DEFLATE, ORIENTATION_BOTLEFT, 16},
        // Through the RGBA interface:
        {"rgb planes", 3, -1, 0, 7, COMPRESSION_NONE, ORIENTATION_TOPLEFT, 8, PHOTOMETRIC_RGB, PLANARCONFIG_SEPARATE},
        {"rgb bottom-up mirrored", 3, -1, 0, 9, COMPRESSION_LZW, ORIENTATION_BOTRIGHT},
    };
    constexpr int kWidth = 1100, kHeight = 1000; // above a million pixels; no whole number of tiles
    for (const TiffLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const QString path = WriteTiff(dir_.filePath(QStringLiteral("large.tif")), layout, kWidth, kHeight);
        const ReadResult result = TiffReader::OpenTIFF(path, ReadOptions{});
        ASSERT_TRUE(result.Ok()) << result.error.toStdString();
        const bool gray = layout.photometric != PHOTOMETRIC_RGB;
        const auto level = [&](int64_t x, int64_t y, int c) {
            const bool bottomUp =
                layout.orientation == ORIENTATION_BOTLEFT || layout.orientation == ORIENTATION_BOTRIGHT;
            const int stored = bottomUp ? kHeight - 1 - int(y) : int(y);
            const int across = layout.orientation == ORIENTATION_BOTRIGHT ? kWidth - 1 - int(x) : int(x);
            const uint16_t v = TiffSample(layout, across, stored, gray ? 0 : c);
            const int eight = layout.bits == 16 ? EightBitSample(v) : v;
            return layout.photometric == PHOTOMETRIC_MINISWHITE ? 255 - eight : eight;
        };
        EXPECT_EQ(MaxDifference(*result.picture,
                                [&](int64_t x, int64_t y) {
                                    return std::array<int, 3>{level(x, y, 0), level(x, y, 1), level(x, y, 2)};
                                }),
                  0);
        QFile::resize(path, QFileInfo(path).size() * 2 / 3);
        const ReadResult damaged = TiffReader::OpenTIFF(path, ReadOptions{});
        EXPECT_FALSE(damaged.Ok());
        EXPECT_FALSE(damaged.error.isEmpty());
    }
}

// A 16-bit sample comes to the nearest 8-bit level in a PNG as in a TIFF: 0x20FF is 33 and 0xF000 is 239 in both,
// where their high bytes would be 32 and 240.
TEST_F(ReadersTest, SixteenBitSamplesComeToTheNearestLevelInEveryReader) {
    constexpr int kWidth = 256, kHeight = 3;
    // Row 0 has high byte x and low byte 0xFF, row 1 low byte 0x7F, row 2 is exact (x * 257).
    const auto value = [](int x, int y) {
        return static_cast<uint16_t>(y == 2 ? x * 257 : x << 8 | (y == 0 ? 0xFF : 0x7F));
    };
    EXPECT_EQ(EightBitSample(0x20FF), 33);
    EXPECT_EQ(EightBitSample(0xF000), 239);
    EXPECT_EQ(EightBitSample(0x807F), 128);
    EXPECT_EQ(EightBitSample(0xFFFF), 255);
    EXPECT_EQ(EightBitSample(0x0080), 0);
    EXPECT_EQ(EightBitSample(0x0081), 1);
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(EightBitSample(static_cast<uint16_t>(x * 257)), x);

    QByteArray png;
    {
        png_structp write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(write);
        png_set_write_fn(
            write, &png,
            [](png_structp p, png_bytep data, png_size_t length) {
                static_cast<QByteArray*>(png_get_io_ptr(p))
                    ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
            },
            nullptr);
        png_set_IHDR(write, info, kWidth, kHeight, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(write, info);
        std::vector<uint8_t> row(kWidth * 2);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                row[size_t(2 * x)] = static_cast<uint8_t>(value(x, y) >> 8);
                row[size_t(2 * x + 1)] = static_cast<uint8_t>(value(x, y));
            }
            png_write_row(write, row.data());
        }
        png_write_end(write, nullptr);
        png_destroy_write_struct(&write, &info);
    }
    const QString tiff = dir_.filePath(QStringLiteral("ramp.tif"));
    {
        TIFF* tif = TIFFOpen(QFile::encodeName(tiff).constData(), "w");
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t{kWidth});
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t{kHeight});
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t{3});
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t{16});
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        std::vector<uint16_t> row(kWidth * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                row[size_t(3 * x)] = row[size_t(3 * x + 1)] = row[size_t(3 * x + 2)] = value(x, y);
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
        TIFFClose(tif);
    }
    for (const QString& path : {Write("ramp.png", png), tiff}) {
        SCOPED_TRACE(path.toStdString());
        const ReadResult result = ReadImage(path, ReadOptions{});
        ASSERT_TRUE(result.Ok()) << result.error.toStdString();
        EXPECT_EQ(MaxDifference(*result.picture,
                                [&](int64_t x, int64_t y) {
                                    const int v = EightBitSample(value(int(x), int(y)));
                                    return std::array<int, 3>{v, v, v};
                                }),
                  0);
    }
}

// Sets the four bytes at offset to a big-endian value and mends the PNG chunk's checksum that covers them.
void PatchPngHeader(QByteArray* png, int offset, uint32_t value) {
    for (int k = 0; k < 4; ++k)
        (*png)[offset + k] = static_cast<char>(value >> (24 - 8 * k));
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png->constData() + 12), 17);
    for (int k = 0; k < 4; ++k)
        (*png)[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
}

// Sets the JPEG frame header's height and width (the first SOF marker).
QByteArray PatchJpegSize(QByteArray jpeg, uint16_t height, uint16_t width) {
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        if (static_cast<uint8_t>(jpeg[i]) == 0xFF && (static_cast<uint8_t>(jpeg[i + 1]) & 0xFE) == 0xC0) {
            jpeg[i + 5] = static_cast<char>(height >> 8), jpeg[i + 6] = static_cast<char>(height);
            jpeg[i + 7] = static_cast<char>(width >> 8), jpeg[i + 8] = static_cast<char>(width);
            break;
        }
    }
    return jpeg;
}

uint32_t Le32(const QByteArray& bytes, uint32_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

// Points the last strip of the first image (little-endian file, LONG offsets) past the end of the file.
QByteArray LoseLastTiffStrip(QByteArray tiff) {
    const uint32_t ifd = Le32(tiff, 4);
    const int entries = static_cast<uint8_t>(tiff[ifd]) | static_cast<uint8_t>(tiff[ifd + 1]) << 8;
    for (int e = 0; e < entries; ++e) {
        const uint32_t at = ifd + 2 + 12 * e;
        if ((static_cast<uint8_t>(tiff[at]) | static_cast<uint8_t>(tiff[at + 1]) << 8) == 273) {
            const uint32_t last = Le32(tiff, at + 8) + 4 * (Le32(tiff, at + 4) - 1);
            tiff[last + 3] = 0x7F;
        }
    }
    return tiff;
}

// Sets the first image's width and height entries (SHORT or LONG, little-endian file) to value.
QByteArray PatchTiffSize(QByteArray tiff, uint16_t value) {
    const uint32_t ifd = static_cast<uint8_t>(tiff[4]) | static_cast<uint8_t>(tiff[5]) << 8 |
                         static_cast<uint8_t>(tiff[6]) << 16 |
                         static_cast<uint32_t>(static_cast<uint8_t>(tiff[7])) << 24;
    const int entries = static_cast<uint8_t>(tiff[ifd]) | static_cast<uint8_t>(tiff[ifd + 1]) << 8;
    for (int e = 0; e < entries; ++e) {
        const uint32_t at = ifd + 2 + 12 * e;
        const int tag = static_cast<uint8_t>(tiff[at]) | static_cast<uint8_t>(tiff[at + 1]) << 8;
        if (tag == 256 || tag == 257) {
            tiff[at + 8] = static_cast<char>(value), tiff[at + 9] = static_cast<char>(value >> 8);
            tiff[at + 10] = 0, tiff[at + 11] = 0;
        }
    }
    return tiff;
}

TEST_F(ReadersTest, DamagedAndHostileFilesAreErrorsNotCrashes) {
    const QByteArray jpeg = fixtures::MakeJpeg(40, 40, 3);
    QByteArray png = fixtures::MakePng(40, 40, PngForm::Rgb);
    const QByteArray tiff = fixtures::MakeTiff(40, 40, 3, 8);
    QByteArray badCrc = png;
    badCrc[png.size() - 20] = static_cast<char>(badCrc[png.size() - 20] ^ 0x55);
    QByteArray hugePng = png;
    PatchPngHeader(&hugePng, 16, 900'000);
    PatchPngHeader(&hugePng, 20, 900'000);
    QByteArray zeroPng = png;
    PatchPngHeader(&zeroPng, 16, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool alert; // refused with a message the window shows
    };
    const Case cases[] = {
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), false},
        {"header-only.jpg", jpeg.left(200), false},
        {"garbage.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 12), false},
        {"huge.jpg", PatchJpegSize(jpeg, 65000, 65000), true},
        {"zero.jpg", PatchJpegSize(jpeg, 0, 40), false},
        {"truncated.png", png.left(png.size() - 30), false},
        {"crc.png", badCrc, false},
        {"huge.png", hugePng, true},
        {"zero.png", zeroPng, false},
        {"signature.png", QByteArray("\x89PNG\r\n\x1A\n", 8), false},
        {"truncated.tif", tiff.left(tiff.size() / 2), false},
        {"huge.tif", PatchTiffSize(tiff, 65535), true},
        {"zero.tif", PatchTiffSize(tiff, 0), false},
        {"bits12.tif", fixtures::MakeTiff(8, 8, 3, 12), true},
        {"float.tif", fixtures::MakeFloatTiff(8, 8, 32), true},
        {"half.tif", fixtures::MakeFloatTiff(8, 8, 16), true},
        {"garbage.tif", QByteArray("II*\0\xFF\xFF\xFF\x7F", 8), false},
        {"garbage.heic",
         QByteArray("\0\0\0\x18"
                    "ftypheic"
                    "garbage!",
                    20),
         false},
        {"garbage.dng", tiff, false},
        {"empty.CR2", QByteArray(), false},
    };
    for (const Case& c : cases) {
        const QString path = Write(c.name, c.bytes);
        ImageInfo info;
        GetImageInfo(path, &info);
        const ReadResult result = ReadImage(path, ReadOptions{});
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_EQ(result.alert, c.alert) << c.name << ": " << result.error.toStdString();
    }
}

// A TIFF of which a strip or tile was never written (its place or length in the file left 0, as a writer cut short
// leaves it) would read the file's header as its pixels: it is refused at intake, and its read, should it have
// become so since it was listed, says why in an alert. Its header still reads, and the same file whole is taken.
TEST_F(ReadersTest, ATiffNotAllWrittenIsRefusedAtIntakeAndByItsReadInWords) {
    const QByteArray strips = fixtures::MakeTiff(40, 30, 3, 8);
    const QByteArray tiles = [&] {
        QFile file(WriteTiff(dir_.filePath(QStringLiteral("tiles.tif")), {"rgb tiles", 3, -1, 16}, 40, 30));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QByteArray one = fixtures::MakeTiff(40, 30, 3, 8, {}, false, 30);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool unwritten;
    };
    const Case cases[] = {
        {"strips.tif", strips, false},
        {"no strip written.tif", fixtures::Unwritten(strips), true},
        {"the last strip unwritten.tif", fixtures::Unwritten(strips, false), true},
        {"tiles.tif", tiles, false},
        {"no tile written.tif", fixtures::Unwritten(tiles), true},
        {"one strip unwritten.tif", fixtures::Unwritten(one), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QLatin1String(c.name), c.bytes);
        ImageInfo info;
        ASSERT_TRUE(GetImageInfo(path, &info));
        EXPECT_EQ(info.width, 40);
        EXPECT_EQ(info.unwritten, c.unwritten);
        const Intake intake = UseThisFile(path);
        EXPECT_EQ(intake.unwritten, c.unwritten);
        EXPECT_EQ(intake.taken, !c.unwritten);
        const ReadResult result = ReadImage(path, ReadOptions{});
        EXPECT_EQ(result.Ok(), !c.unwritten);
        if (c.unwritten) {
            EXPECT_TRUE(result.alert);
            EXPECT_TRUE(result.error.endsWith(QLatin1String("can't be read: its picture data was not all written.")))
                << result.error.toStdString();
        }
    }
}

// A FIFO named as a picture, itself or through a link, would block each decoder's open or first read for good: every
// reader refuses it unopened, as it refuses a file that does not open, and so does it with a device.
TEST_F(ReadersTest, WhatIsNoRegularFileIsRefusedWithoutBeingOpened) {
    std::vector<std::unique_ptr<testsupport::FifoWatch>> watches;
    QStringList paths;
    for (const char* name : {"pipe.jpg", "pipe.png", "pipe.tif", "pipe.heic", "pipe.dng"}) {
        paths.append(dir_.filePath(QLatin1String(name)));
        watches.push_back(std::make_unique<testsupport::FifoWatch>(paths.last()));
        ASSERT_TRUE(watches.back()->IsValid()) << name;
    }
    const QString linked = dir_.filePath("linked.JPEG");
    ASSERT_TRUE(QFile::link(paths.first(), linked));
    const QString device = dir_.filePath("zero.png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    paths << linked << device;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        ImageInfo info;
        EXPECT_FALSE(GetImageInfo(path, &info));
        EXPECT_FALSE(UseThisFile(path).cmyk);
        const ReadResult result = ReadImage(path, ReadOptions{});
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, BrindleStrings::kErrUnableToOpen());
    }
    for (size_t i = 0; i < watches.size(); ++i)
        EXPECT_FALSE(watches[i]->Opened()) << paths[static_cast<qsizetype>(i)].toStdString() << " was opened";
}

TEST_F(ReadersTest, DamagedEmbeddedProfileIsIgnoredWithANote) {
    // The header and tag table stand, the tag data is garbage.
    QByteArray bad = fixtures::SrgbProfile();
    const int tags = static_cast<uint8_t>(bad[131]);
    for (int k = 132 + 12 * tags; k < bad.size(); ++k)
        bad[k] = static_cast<char>(0xEE);
    for (const auto& [name, bytes] : {std::pair{"bad.jpg", fixtures::MakeJpeg(8, 8, 3, bad)},
                                      std::pair{"bad.png", fixtures::MakePng(8, 8, PngForm::Rgb, 8, bad)},
                                      std::pair{"bad.tif", fixtures::MakeTiff(8, 8, 3, 8, bad)}}) {
        const ReadResult result = ReadImage(Write(name, bytes), ReadOptions{});
        ASSERT_TRUE(result.Ok()) << name << ": " << result.error.toStdString();
        EXPECT_TRUE(result.picture->EmbeddedProfile().isEmpty()) << name;
        EXPECT_FALSE(result.profileNote.isEmpty()) << name;
    }
}

class CountingProgress : public ReadProgress {
public:
    void Show(int64_t) override { ++shows; }
    void Increment() override {}
    void Hide() override { ++hides; }
    int shows = 0, hides = 0;
};

TEST_F(ReadersTest, LongReadsShowProgressAndHideItAlsoWhenTheyFail) {
    const QByteArray jpeg = fixtures::MakeJpeg(64, 200, 3);
    const QByteArray png = fixtures::MakePng(64, 200, PngForm::Rgb);
    const QByteArray tiff = fixtures::MakeTiff(64, 200, 3, 8);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
    };
    const Case cases[] = {
        {"long.jpg", jpeg, true}, {"failing.jpg", jpeg.left(jpeg.size() * 3 / 4), false},
        {"long.png", png, true},  {"failing.png", png.left(png.size() * 3 / 4), false},
        {"long.tif", tiff, true}, {"failing.tif", LoseLastTiffStrip(tiff), false},
    };
    for (const Case& c : cases) {
        CountingProgress progress;
        double now = 0;
        ReadOptions options;
        options.progress = &progress;
        options.ticks = [&now] { return now += 100; }; // every reading of the clock a long time later
        const ReadResult result = ReadImage(Write(c.name, c.bytes), options);
        EXPECT_EQ(result.Ok(), c.ok) << c.name;
        EXPECT_TRUE(result.progressShown) << c.name;
        EXPECT_EQ(progress.shows, 1) << c.name;
        EXPECT_EQ(progress.hides, 1) << c.name;
        options.mode = 1;
        CountingProgress quiet;
        options.progress = &quiet;
        EXPECT_FALSE(ReadImage(Write(c.name, c.bytes), options).progressShown);
        EXPECT_EQ(quiet.shows, 0) << c.name;
    }
}

// The soft-proof window's read of a TIFF whose file is truncated or saved over in place after the first bands are
// read: the reader's words for a file it cannot open, in an alert, no picture and no scratch file, never a crash on
// the part of the file that is gone nor a picture of the rows of two files. The file's last change is a minute old
// before the read, as a picture's is when the user picks it, so that a rewrite of the same size shows too.
class ChangingProgress : public ReadProgress {
public:
    explicit ChangingProgress(std::function<void()> change) : change_(std::move(change)) {}
    void Show(int64_t) override {}
    void Increment() override {
        if (change_)
            std::exchange(change_, nullptr)();
    }
    void Hide() override {}

private:
    std::function<void()> change_;
};

TEST_F(ReadersTest, ATiffChangedWhileTheWindowReadsItIsRefusedWhole) {
    constexpr int kWidth = 1100, kHeight = 1000; // read by several threads
    const TiffLayout strips{"rgb strips", 3, -1, 0, 7};
    const TiffLayout tiles{"rgb deflate tiles", 3, -1, 128, 0, COMPRESSION_ADOBE_DEFLATE};
    TiffLayout turned = strips;
    turned.orientation = ORIENTATION_BOTLEFT;
    const auto bytesOf = [&](const TiffLayout& layout) {
        QFile file(WriteTiff(dir_.filePath(QStringLiteral("made.tif")), layout, kWidth, kHeight));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray other = bytesOf(turned); // other rows, as many bytes as the strips
    const QByteArray small = fixtures::MakeTiff(64, 48, 3, 8);
    struct Case {
        const char* name;
        TiffLayout layout;
        double kept; // the part of the file left by a truncation; below 0: saved over by rewrite
        QByteArray rewrite;
    };
    const Case cases[] = {
        {"strips cut to half", strips, 0.5, {}},
        {"strips cut to nothing", strips, 0, {}},
        {"strips saved over smaller", strips, -1, small},
        {"strips saved over same size", strips, -1, other},
        {"tiles cut to half", tiles, 0.5, {}},
        {"tiles saved over smaller", tiles, -1, small},
    };
    ASSERT_EQ(other.size(), bytesOf(strips).size());
    const QString backing = dir_.filePath(QStringLiteral("SoftProof VM"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("picture.tif"), bytesOf(c.layout));
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        ChangingProgress progress([&] {
            if (c.kept >= 0) {
                ASSERT_TRUE(QFile::resize(path, static_cast<qint64>(QFileInfo(path).size() * c.kept)));
            } else {
                QFile file(path); // the same file, written from its start
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(c.rewrite), c.rewrite.size());
            }
        });
        double now = 0;
        ReadOptions options;
        options.backingPath = backing;
        options.progress = &progress;
        options.ticks = [&now] { return now += 100; };
        const ReadResult result = ReadImage(path, options);
        EXPECT_TRUE(result.progressShown);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error.toStdString(), BrindleStrings::kErrUnableToOpen().toStdString());
        EXPECT_TRUE(result.alert);
        EXPECT_FALSE(QFileInfo::exists(backing));
    }
}

// A TIFF that libtiff refuses to open (emptied, or cut inside its directory, as a file saved over meanwhile is when
// the reader's threads open it again) answers every call of the module as a file that holds nothing: no call hands
// libtiff the handle it never made.
TEST_F(ReadersTest, ATiffLibtiffRefusesAnswersEveryCallWithoutLibtiff) {
    const QByteArray tiff = fixtures::MakeTiff(40, 40, 3, 8);
    QString why;
    const auto* module = modules::Load<decoders::TiffDecoder>(&why);
    ASSERT_TRUE(module) << why.toStdString();
    for (const auto& [name, bytes] : {std::pair{"empty.tif", QByteArray()}, std::pair{"cut.tif", tiff.left(8)},
                                      std::pair{"directory cut.tif", tiff.left(Le32(tiff, 4) + 6)}}) {
        SCOPED_TRACE(name);
        const QByteArray path = QFile::encodeName(Write(QLatin1String(name), bytes));
        const std::unique_ptr<decoders::TiffFile> file =
            module->open(::open(path.constData(), O_RDONLY | O_CLOEXEC), QLatin1String(name));
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->Opened());
        decoders::TiffHeader header;
        EXPECT_FALSE(file->Header(&header));
        EXPECT_EQ(file->MinimumCodedBytes(40, 40, 8), 0);
        EXPECT_TRUE(file->Profile().isEmpty());
        QString reason;
        EXPECT_FALSE(file->BeginRows(40, 40, &reason));
        std::vector<uint8_t> row(40 * 3);
        EXPECT_FALSE(file->ReadRows(0, 1, 0, 40, [&](int64_t) { return row.data(); }));
    }
}

// The race of a picture file changed by another writer while the window reads it, many times over: the file is cut
// to half, emptied, or saved over (by a picture of the same size, or a smaller one) just after the reader's n-th
// opening of it (the header query, the read, then each thread's own) or its n-th read from it, as inotify tells them.
// Each read gives the picture the file held before or after the change, whole, or is refused in words; never a crash
// and never rows of two files.
TEST_F(ReadersTest, ATiffChangedAtAnyPointOfItsReadGivesAWholePictureOrWords) {
    constexpr int kWidth = 1100, kHeight = 1000; // read by several threads
    const auto bytesOf = [&](const TiffLayout& layout) {
        QFile file(WriteTiff(dir_.filePath(QStringLiteral("made.tif")), layout, kWidth, kHeight));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    TiffLayout turned{"rgb strips bottom up", 3, -1, 0, 16};
    turned.orientation = ORIENTATION_BOTLEFT;
    const QByteArray strips = bytesOf({"rgb strips", 3, -1, 0, 16});
    const QByteArray tiles = bytesOf({"rgb deflate tiles", 3, -1, 128, 0, COMPRESSION_ADOBE_DEFLATE});
    const QByteArray other = bytesOf(turned);
    const QByteArray small = fixtures::MakeTiff(64, 48, 3, 8);
    ASSERT_EQ(other.size(), strips.size());
    // The picture each file gives unchanged.
    const auto pictureOf = [&](const QByteArray& bytes) {
        std::unique_ptr<LargePicture> picture = ReadImage(Write(QStringLiteral("whole.tif"), bytes), {}).picture;
        QByteArray rows;
        for (int64_t y = 0; picture && y < picture->Height(); ++y)
            rows.append(reinterpret_cast<const char*>(picture->Row(y)), picture->RowBytes());
        return rows;
    };
    const QList<QByteArray> wholes = {pictureOf(strips), pictureOf(tiles), pictureOf(other), pictureOf(small)};
    ASSERT_FALSE(wholes.contains(QByteArray()));

    enum class Change { Half, Nothing, SameSize, Smaller };
    const std::pair<Change, const char*> changes[] = {{Change::Half, "cut to half"},
                                                      {Change::Nothing, "cut to nothing"},
                                                      {Change::SameSize, "saved over at the same size"},
                                                      {Change::Smaller, "saved over smaller"}};
    // After the n-th opening: 1 the header query, 2 the read, 3 and on the threads' own. After the n-th read.
    const std::pair<uint32_t, int> moments[] = {{IN_OPEN, 1},    {IN_OPEN, 2},   {IN_OPEN, 3},   {IN_OPEN, 4},
                                                {IN_OPEN, 6},    {IN_ACCESS, 1}, {IN_ACCESS, 3}, {IN_ACCESS, 8},
                                                {IN_ACCESS, 20}, {IN_ACCESS, 60}};
    const QString path = dir_.filePath(QStringLiteral("picture.tif"));
    const QByteArray name = QFile::encodeName(path);
    for (const QByteArray* first : {&strips, &tiles})
        for (const auto& [change, what] : changes)
            for (const auto& [event, count] : moments) {
                const bool sameSize = change == Change::SameSize;
                if (sameSize && first != &strips)
                    continue;
                SCOPED_TRACE(std::string(first == &strips ? "strips " : "tiles ") + what + " after " +
                             (event == IN_OPEN ? "opening " : "reading ") + std::to_string(count));
                Write(QStringLiteral("picture.tif"), *first);
                // A minute old, as a picture is when the user picks it: a rewrite at once shows in its times.
                const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
                const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
                ASSERT_GE(watch, 0);
                ASSERT_GE(::inotify_add_watch(watch, name.constData(), event), 0);
                const int done = ::eventfd(0, EFD_CLOEXEC);
                ASSERT_GE(done, 0);
                // The writer: waits for the moment (or the end of the read) and changes the file once.
                std::thread writer([&, event = event, count = count, change = change] {
                    int seen = 0;
                    pollfd waits[2] = {{watch, POLLIN, 0}, {done, POLLIN, 0}};
                    while (seen<count&& ::poll(waits, 2, -1)> 0 && !(waits[1].revents & POLLIN)) {
                        alignas(inotify_event) char buffer[4096];
                        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
                            for (ssize_t at = 0; at < n; at += ssize_t(sizeof(inotify_event)) +
                                                               reinterpret_cast<inotify_event*>(buffer + at)->len)
                                seen += (reinterpret_cast<inotify_event*>(buffer + at)->mask & event) != 0;
                    }
                    if (seen < count)
                        return;
                    if (change == Change::Half || change == Change::Nothing) {
                        ::truncate(name.constData(), change == Change::Half ? first->size() / 2 : 0);
                        return;
                    }
                    const QByteArray& bytes = change == Change::SameSize ? other : small;
                    const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                    if (fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) >= 0)
                        ::close(fd);
                });
                ImageInfo info;
                GetImageInfo(path, &info);
                const ReadResult result = ReadImage(path, ReadOptions{});
                const uint64_t one = 1;
                EXPECT_EQ(::write(done, &one, sizeof one), ssize_t(sizeof one));
                writer.join();
                ::close(done);
                ::close(watch);
                if (!result.Ok()) {
                    EXPECT_FALSE(result.error.isEmpty());
                    continue;
                }
                QByteArray rows;
                for (int64_t y = 0; y < result.picture->Height(); ++y)
                    rows.append(reinterpret_cast<const char*>(result.picture->Row(y)), result.picture->RowBytes());
                EXPECT_TRUE(wholes.contains(rows)) << "a picture of rows of two files";
            }
}

TEST_F(ReadersTest, ReadsIntoAFileBackedPicture) {
    // A backing file and memory the limits leave no room for: the row-wise readers fill the scratch file.
    const QString backing = dir_.filePath("SoftProof VM");
    for (const auto& [name, bytes] : {std::pair{"a.jpg", fixtures::MakeJpeg(33, 21, 1)},
                                      std::pair{"a.png", fixtures::MakePng(33, 21, PngForm::Rgb, 8, {}, true)},
                                      std::pair{"a.tif", fixtures::MakeTiff(33, 21, 3, 8)}}) {
        ReadOptions options;
        options.backingPath = backing;
        options.memoryBudget = 0;
        const ReadResult result = ReadImage(Write(name, bytes), options);
        ASSERT_TRUE(result.Ok()) << name << ": " << result.error.toStdString();
        EXPECT_TRUE(result.picture->IsFileBacked());
        EXPECT_LE(MaxDifference(*result.picture, QString(name).endsWith("jpg") ? Gray : Rgb), 3) << name;
    }
}

// A read that fails after making its scratch file removes it at once; a scratch file the read did not touch stays.
TEST_F(ReadersTest, AFailedFileBackedReadLeavesNoScratchFile) {
    const QString backing = dir_.filePath("SoftProof VM");
    const QByteArray jpeg = fixtures::MakeJpeg(64, 64, 3);
    ReadOptions options;
    options.backingPath = backing;
    options.memoryBudget = 0;
    EXPECT_FALSE(ReadImage(Write("cut.jpg", jpeg.left(jpeg.size() / 2)), options).Ok());
    EXPECT_FALSE(QFileInfo::exists(backing));

    QFile kept(backing);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    EXPECT_FALSE(ReadImage(Write("none.jpg", "not a picture"), options).Ok());
    EXPECT_TRUE(QFileInfo::exists(backing)) << "a read that failed before its scratch file keeps another's";
}

// A small JPEG whose header claims a picture within the limits but far beyond what its bytes can hold is refused
// before anything is allocated; its true size still reads.
TEST_F(ReadersTest, AJpegTooSmallForTheSizeItClaimsIsRefusedAtOnce) {
    const QByteArray jpeg = fixtures::MakeJpeg(16, 16, 3);
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    ASSERT_GT(frame, 0);
    QByteArray bomb = jpeg;
    for (int at : {5, 7}) { // height, then width, big-endian
        bomb[frame + at] = char(20000 >> 8);
        bomb[frame + at + 1] = char(20000 & 0xff);
    }
    ReadOptions options;
    options.limits.maxPixels = int64_t{20000} * 20000;
    options.limits.maxSide = 20000;
    options.backingPath = dir_.filePath("SoftProof VM");
    const ReadResult refused = ReadImage(Write("bomb.jpg", bomb), options);
    EXPECT_FALSE(refused.Ok());
    EXPECT_TRUE(refused.error.contains("too small to hold the 20000 x 20000 pixels")) << refused.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(options.backingPath));
    EXPECT_TRUE(ReadImage(Write("true.jpg", jpeg), options).Ok());
}

// The same for a TIFF of each compression whose expansion has a bound: a small file whose header claims 20000 x 20000
// pixels is refused before anything is allocated; the file with its true size still reads.
TEST_F(ReadersTest, ATiffTooSmallForTheSizeItClaimsIsRefusedAtOnce) {
    const TiffLayout layouts[] = {
        {"uncompressed", 3, -1, 0, 100000},
        {"packbits", 3, -1, 0, 100000, COMPRESSION_PACKBITS},
        {"lzw", 3, -1, 0, 100000, COMPRESSION_LZW},
        {"deflate", 3, -1, 0, 100000, COMPRESSION_ADOBE_DEFLATE},
    };
    ReadOptions options;
    options.limits.maxPixels = int64_t{20000} * 20000;
    options.limits.maxSide = 20000;
    options.backingPath = dir_.filePath("SoftProof VM");
    for (const TiffLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const QString path = WriteTiff(dir_.filePath(QStringLiteral("true.tif")), layout, 16, 16);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray tiff = file.readAll();
        file.close();
        const ReadResult refused = ReadImage(Write("bomb.tif", PatchTiffSize(tiff, 20000)), options);
        EXPECT_FALSE(refused.Ok());
        EXPECT_TRUE(refused.alert);
        EXPECT_TRUE(refused.error.contains("too small to hold the 20000 x 20000 pixels"))
            << refused.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(options.backingPath));
        EXPECT_TRUE(ReadImage(path, options).Ok());
    }
}

TEST_F(ReadersTest, HeicImagesOpenWithTheirSize) {
    const QString path = dir_.filePath("photo.heic");
    if (!fixtures::MakeHeic(path, 32, 16))
        GTEST_SKIP() << "no HEIC encoder is installed";
    ImageInfo info;
    ASSERT_TRUE(CoreImageReader::GetCoreImageInfo(path, &info));
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 16);
    const ReadResult result = CoreImageReader::OpenCoreImage(path, ReadOptions{});
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    EXPECT_EQ(result.picture->Width(), 32);
    EXPECT_FALSE(result.progressShown);
    EXPECT_LE(MaxDifference(*result.picture, [](int64_t, int64_t) { return std::array<int, 3>{200, 60, 30}; }), 12);
}

TEST_F(ReadersTest, RawImagesOpenWithTheirSize) {
    const QString path = dir_.filePath("photo.dng");
    ASSERT_TRUE(fixtures::MakeDng(path, 64, 48));
    ImageInfo info;
    ASSERT_TRUE(CoreImageReader::GetCoreImageInfo(path, &info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    const ReadResult result = CoreImageReader::OpenCoreImage(path, ReadOptions{});
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    EXPECT_EQ(result.picture->Width(), 64);
    EXPECT_EQ(result.picture->Height(), 48);
    EXPECT_TRUE(result.picture->EmbeddedProfile().isEmpty());
}

// The TIFF, HEIC and RAW decoders are modules: without them (an empty module folder) each kind read through a module
// says which module is missing, in an alert when it is read, while the kinds with a decoder built in (JPEG, PNG)
// still read; with the modules back, all kinds read. A file of every format is tried (HEIC where it can be made).
TEST_F(ReadersTest, AKindWhoseDecoderModuleIsMissingSaysSoAndTheOthersStillRead) {
    std::vector<QString> paths = {Write("a.jpg", fixtures::MakeJpeg(12, 8, 3)),
                                  Write("a.tif", fixtures::MakeTiff(12, 8, 3, 8)),
                                  Write("a.png", fixtures::MakePng(12, 8, PngForm::Rgb))};
    ASSERT_TRUE(fixtures::MakeDng(dir_.filePath("a.dng"), 64, 48));
    paths.push_back(dir_.filePath("a.dng"));
    const bool heic = fixtures::MakeHeic(dir_.filePath("a.heic"), 16, 8);
    if (heic)
        paths.push_back(dir_.filePath("a.heic"));
    for (const ImageFormats::Format& format : ImageFormats::kFormats) {
        const bool tried = std::any_of(paths.begin(), paths.end(),
                                       [&](const QString& path) { return KindOfFile(path) == format.kind; });
        EXPECT_TRUE(tried || (format.kind == ImageKind::Heic && !heic)) << "no file of " << format.typeName;
    }
    {
        const modules::WithoutModules without;
        for (const QString& path : paths) {
            SCOPED_TRACE(path.toStdString());
            const char* module = DecoderModule(KindOfFile(path));
            if (!module) {
                EXPECT_TRUE(ReadImage(path, ReadOptions{}).Ok());
                continue;
            }
            const QString missing = QStringLiteral("the module %1 is not installed").arg(modules::FileName(module));
            ImageInfo info;
            QString error;
            EXPECT_FALSE(GetImageInfo(path, &info, &error));
            EXPECT_TRUE(error.contains(missing)) << error.toStdString();
            const ReadResult result = ReadImage(path, ReadOptions{});
            EXPECT_FALSE(result.Ok());
            EXPECT_TRUE(result.alert);
            EXPECT_TRUE(result.error.contains(QLatin1String("can't be read: ") + missing))
                << result.error.toStdString();
        }
    }

    for (const QString& path : paths) {
        const ReadResult result = ReadImage(path, ReadOptions{});
        EXPECT_TRUE(result.Ok()) << path.toStdString() << ": " << result.error.toStdString();
    }
}

} // namespace
} // namespace softproof
