/*
 * Makes small JPEG, PNG, TIFF, HEIC and DNG files for tests, most as bytes in memory, the HEIC and
 * DNG straight to a path. JPEG, PNG and 8- or 16-bit integer TIFF pixels come from Pattern, so a
 * test can work out the expected value of a pixel from its coordinates; the floating-point TIFF,
 * the HEIC and the DNG are flat. Both in-memory TIFF makers go through WrittenTiff, which owns the
 * temporary file, and Unwritten alters such bytes afterwards.
 */
#include "ImageFixtures.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <lcms2.h>
#include <libheif/heif.h>
#include <png.h>
#include <tiffio.h>

namespace softproof::fixtures {

QByteArray SrgbProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    // With no buffer the call only reports the size needed; the second call fills an array of that
    // size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), 0);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// Sums past 255 wrap: (10, 4, 2) gives 30 + 20 + 120 = 170, but (60, 20, 0) gives 280 and so 24.
// The step of 60 keeps the four channels of one pixel apart.
uint8_t Pattern(int64_t x, int64_t y, int c) { return static_cast<uint8_t>((x * 3 + y * 5 + c * 60) & 0xFF); }

QByteArray MakeJpeg(int width, int height, int components, const QByteArray& profile, bool ycck, int quality,
                    bool rgbStored, bool progressive) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // libjpeg's standard error handler ends the process on a fatal error, so sizes and component
    // counts have to be valid.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer makes libjpeg allocate and grow the memory itself. The pointer and size are
    // final only after jpeg_finish_compress, and the memory is then released here with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on in_color_space, so it is set first; they also overwrite the stored
    // colour space and sampling factors, so the changes below come after.
    jpeg_set_defaults(&cinfo);
    if (components == 4)
        jpeg_set_colorspace(&cinfo, ycck ? JCS_YCCK : JCS_CMYK);
    if (components == 3 && rgbStored)
        jpeg_set_colorspace(&cinfo, JCS_RGB);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // By default libjpeg stores the chroma of YCbCr at half resolution both ways. Factors of 1 for
    // each component keep it at full resolution, so that decoded pixels stay close to Pattern.
    if (quality == 100) {
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // The profile goes into marker segments, which libjpeg accepts only between
    // jpeg_start_compress and the first scanline.
    if (!profile.isEmpty())
        jpeg_write_icc_profile(&cinfo, reinterpret_cast<const JOCTET*>(profile.constData()),
                               static_cast<unsigned int>(profile.size()));
    std::vector<uint8_t> row(static_cast<size_t>(width * components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[x * components + c] = Pattern(x, y, c);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

namespace {

void AppendToArray(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

} // namespace

QByteArray MakePng(int width, int height, PngForm form, int depth, const QByteArray& profile, bool interlaced) {
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, AppendToArray, nullptr);
    // Many small data chunks: a file cut short still holds its first rows.
    png_set_compression_buffer_size(png, 256);
    int type = PNG_COLOR_TYPE_RGB;
    int channels = 3;
    switch (form) {
    case PngForm::Gray:
    case PngForm::Gray2:
        type = PNG_COLOR_TYPE_GRAY;
        channels = 1;
        break;
    case PngForm::GrayAlpha:
        type = PNG_COLOR_TYPE_GRAY_ALPHA;
        channels = 2;
        break;
    case PngForm::Palette:
        type = PNG_COLOR_TYPE_PALETTE;
        channels = 1;
        break;
    case PngForm::Rgb:
        break;
    case PngForm::Rgba:
        type = PNG_COLOR_TYPE_RGB_ALPHA;
        channels = 4;
        break;
    }
    if (form == PngForm::Gray2)
        depth = 2;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (form == PngForm::Palette) {
        png_color palette[256];
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i / 2)};
        png_set_PLTE(png, info, palette, 256);
    }
    if (!profile.isEmpty())
        png_set_iCCP(png, info, "test", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(profile.constData()), static_cast<png_uint_32>(profile.size()));
    png_write_info(png, info);
    const int bytesPerSample = depth == 16 ? 2 : 1;
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t>& row = rows[y];
        row.assign(static_cast<size_t>(width * channels * bytesPerSample + 1), 0);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Alpha is 255 throughout; at 16 bits it becomes 0xFF80, just short of fully
                // opaque.
                const uint8_t value = c == 3 || (form == PngForm::GrayAlpha && c == 1) ? 255 : Pattern(x, y, c);
                if (depth == 16) {
                    // PNG stores the high byte first, so 170 is written as 0xAA80, not the 0xAAAA
                    // that widening 8 bits would give.
                    row[(x * channels + c) * 2] = value;
                    row[(x * channels + c) * 2 + 1] = 0x80;
                } else if (depth == 2) {
                    // Four pixels share a byte, the leftmost in the top bits. Pixel 50 of row 0
                    // has value 150, 150 >> 6 = 2, and goes into byte 12 shifted left by 2. OR-ing
                    // needs the row to start at zero.
                    row[x / 4] |= static_cast<uint8_t>((value >> 6) << (6 - 2 * (x % 4)));
                } else {
                    row[x * channels + c] = value;
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

namespace {

// The bytes of a TIFF of width x height pixels of samples samples of bits each, which write() fills in (its other
// tags and its pixels) through libtiff, in a temporary file.
QByteArray WrittenTiff(int width, int height, int samples, int bits, const std::function<void(TIFF*)>& write) {
    // Opening creates the file and gives it a name; it is closed again so that libtiff can open it
    // by that name. The file is removed with the object, so the bytes are read before returning.
    QTemporaryFile file;
    file.open();
    const QString path = file.fileName();
    file.close();
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(samples));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bits));
    write(tif);
    TIFFClose(tif);
    QFile written(path);
    written.open(QIODevice::ReadOnly);
    return written.readAll();
}

} // namespace

QByteArray MakeTiff(int width, int height, int samples, int bits, const QByteArray& profile, bool palette,
                    int rowsPerStrip) {
    return WrittenTiff(width, height, samples, bits, [&](TIFF* tif) {
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rowsPerStrip));
        // Only the size matters: a colour map needs 2^bits entries, 16 at 4 bits and 256 at 8. The
        // cap keeps 32-bit samples from asking for 2^32.
        std::vector<uint16_t> map(static_cast<size_t>(1) << std::min(bits, 16));
        if (samples == 1 && palette) {
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            std::vector<uint16_t> red(map.size()), green(map.size()), blue(map.size());
            for (size_t i = 0; i < map.size(); ++i) {
                // Colour map entries are 16-bit; times 257 stretches 0..255 over the full range,
                // 255 to 65535 and 100 to 25700.
                red[i] = static_cast<uint16_t>(i * 257);
                green[i] = static_cast<uint16_t>((255 - i) * 257);
                blue[i] = static_cast<uint16_t>((i / 2) * 257);
            }
            TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        } else {
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                         samples == 1   ? PHOTOMETRIC_MINISBLACK
                         : samples == 3 ? PHOTOMETRIC_RGB
                                        : PHOTOMETRIC_SEPARATED);
        }
        if (!profile.isEmpty())
            TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()), profile.constData());
        const int64_t rowBytes = (static_cast<int64_t>(width) * samples * bits + 7) / 8;
        std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
        for (int y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < samples; ++c) {
                    const uint8_t value = Pattern(x, y, c);
                    const int64_t sample = static_cast<int64_t>(x) * samples + c;
                    // Depths with no branch below, such as 4 and 32, keep the zeros of the fill,
                    // so their images are all zero.
                    if (bits == 16) {
                        row[sample * 2] = value; // little-endian host order: low byte first
                        row[sample * 2 + 1] = value;
                    } else if (bits == 8) {
                        row[sample] = value;
                    } else if (bits == 12) {
                        // Not read back; any bit pattern will do.
                        row[sample * 3 / 2] = value;
                    }
                }
            }
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
        }
    });
}

// Patches the first directory of a classic TIFF and leaves the count in each entry as it was, so a
// reader still sees how many strips there should be. tiff is a copy, so the caller's bytes are
// kept.
QByteArray Unwritten(QByteArray tiff, bool every) {
    const auto number = [&](qsizetype at, int bytes) {
        uint32_t value = 0;
        // Starts at the highest byte, as the file is little-endian: 08 01 gives 0x0108 = 264. The
        // cast keeps a byte of 0x80 or more from being sign-extended over the others.
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(tiff[at + i]);
        return value;
    };
    const uint32_t ifd = number(4, 4);
    const uint32_t entries = number(ifd, 2);
    for (uint32_t e = 0; e < entries; ++e) {
        // An entry is 12 bytes: tag 2, type 2, count 4, value or offset 4. With the directory at
        // 8, entry 3 starts at 8 + 2 + 36 = 46.
        const uint32_t at = ifd + 2 + 12 * e;
        const uint32_t tag = number(at, 2);
        if (tag != TIFFTAG_STRIPOFFSETS && tag != TIFFTAG_STRIPBYTECOUNTS && tag != TIFFTAG_TILEOFFSETS &&
            tag != TIFFTAG_TILEBYTECOUNTS)
            continue;
        const uint32_t size = number(at + 2, 2) == TIFF_SHORT ? 2 : 4;
        const uint32_t count = number(at + 4, 4);
        // The values stand in the entry when they fit in its four bytes.
        const uint32_t values = count * size <= 4 ? at + 8 : number(at + 8, 4);
        // When every is false only the last value is cleared: of three strips, i = 2. A count of 0
        // clears nothing in either case, since count - 1 then wraps to the largest uint32_t.
        for (uint32_t i = every ? 0 : count - 1; i < count; ++i)
            for (uint32_t b = 0; b < size; ++b)
                tiff[values + i * size + b] = 0;
    }
    return tiff;
}

QByteArray MakeFloatTiff(int width, int height, int bits) {
    return WrittenTiff(width, height, 3, bits, [&](TIFF* tif) {
        // Without this tag the samples count as unsigned integers, which is the TIFF default.
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, uint16_t{SAMPLEFORMAT_IEEEFP});
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
        // Zero is 0.0 in every width of IEEE number.
        std::vector<uint8_t> row(static_cast<size_t>(width) * 3 * static_cast<size_t>(bits / 8));
        for (int y = 0; y < height; ++y)
            TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
    });
}

bool MakeHeic(const QString& path, int width, int height) {
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return false;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    // Each step runs only if the one before worked, and image and encoder start as null, so the
    // common end can release just what was made.
    bool ok = heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
              heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code ==
                  heif_error_Ok &&
              heif_image_add_plane(image, heif_channel_interleaved, width, height, 8).code == heif_error_Ok;
    if (ok) {
        // Rows may be padded, so they are addressed through stride rather than 3 * width.
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                plane[y * stride + 3 * x] = 200;
                plane[y * stride + 3 * x + 1] = 60;
                plane[y * stride + 3 * x + 2] = 30;
            }
        heif_encoder_set_lossy_quality(encoder, 95);
        ok = heif_context_encode_image(context, image, encoder, nullptr, nullptr).code == heif_error_Ok &&
             heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    }
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return ok;
}

bool MakeDng(const QString& path, int width, int height) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif)
        return false;
    const uint8_t version[4] = {1, 4, 0, 0};
    const uint16_t dims[2] = {2, 2};
    // Row by row the 2 x 2 cell is red, green, green, blue; its four entries have to match the
    // dimensions in dims.
    const uint8_t pattern[4] = {0, 1, 1, 2};
    const float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
    TIFFSetField(tif, TIFFTAG_MAKE, "Test");
    TIFFSetField(tif, TIFFTAG_MODEL, "Fixture");
    TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, "Test Fixture");
    TIFFSetField(tif, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tif, TIFFTAG_CFAREPEATPATTERNDIM, dims);
    TIFFSetField(tif, TIFFTAG_CFAPATTERN, 4, pattern);
    TIFFSetField(tif, TIFFTAG_COLORMATRIX1, 9, matrix);
    // The same row serves for each line, so each filter colour has level 20000 of 65535.
    std::vector<uint16_t> row(static_cast<size_t>(width), 20000);
    for (int y = 0; y < height; ++y)
        TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
    TIFFClose(tif);
    return true;
}

// Replaces an existing file but does not create folders; a short write counts as failure as well.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace softproof::fixtures
