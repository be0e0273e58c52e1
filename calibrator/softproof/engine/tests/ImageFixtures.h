#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace softproof::fixtures {

// Small image files made by the tests themselves with the same libraries the readers use.

// The bytes of Little CMS's own sRGB profile.
QByteArray SrgbProfile();

// Pixel (x, y) of the test pattern, channel c of components: distinct, smooth values.
uint8_t Pattern(int64_t x, int64_t y, int c);

// A JPEG of width x height: components 1 (gray), 3 (RGB, stored YCbCr unless rgbStored) or 4 (CMYK; stored YCCK
// when ycck), from the pattern, at the given quality, with profile embedded when not empty.
QByteArray MakeJpeg(int width, int height, int components, const QByteArray& profile = {}, bool ycck = false,
                    int quality = 100, bool rgbStored = false, bool progressive = false);

enum class PngForm { Gray, GrayAlpha, Palette, Rgb, Rgba, Gray2 };
// A PNG of the pattern in the given form and bit depth (8 or 16; Gray2 is 2-bit gray), interlaced when asked.
QByteArray MakePng(int width, int height, PngForm form, int depth = 8, const QByteArray& profile = {},
                   bool interlaced = false);

// A TIFF of the pattern: samples 1 (gray, or palette when palette), 3 (RGB) or 4 (CMYK), at bits a sample, with
// the ICC profile tag when profile is not empty, in strips of rowsPerStrip rows.
QByteArray MakeTiff(int width, int height, int samples, int bits, const QByteArray& profile = {}, bool palette = false,
                    int rowsPerStrip = 3);

// The TIFF (little-endian, as libtiff writes it here) with the places and lengths of its strips or tiles set to 0, as
// a writer cut short leaves them: of every one, or of the last one only.
QByteArray Unwritten(QByteArray tiff, bool every = true);

// A TIFF of width x height RGB samples (3 a pixel) of IEEE floating-point numbers of bits (16, 32 or 64) each.
QByteArray MakeFloatTiff(int width, int height, int bits);

// Writes a HEIC image of one colour (200, 60, 30) to path; false when no HEIC encoder is installed.
bool MakeHeic(const QString& path, int width, int height);

// Writes a minimal camera RAW file (a DNG of a 16-bit RGGB colour filter array of one level) to path.
bool MakeDng(const QString& path, int width, int height);

// Writes bytes to path; false when it cannot.
bool WriteFile(const QString& path, const QByteArray& bytes);

} // namespace softproof::fixtures
