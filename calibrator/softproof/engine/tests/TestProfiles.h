#pragma once

#include <QByteArray>
#include <QString>

#include <lcms2.h>

#include <cstdint>
#include <vector>

// Small ICC profiles made with Little CMS for the engine's tests.
namespace softprooftest {

struct ProfileRecipe {
    uint32_t deviceClass = 0x6D6E7472; // mntr
    QString description = QStringLiteral("Test Display");
    QString copyright;                 // "" for no copyright tag
    std::vector<uint32_t> privateTags; // tags given a few raw bytes (QV03, QV04, vcgt)
    // Primaries (x, y) of red, green, blue, white and the gamma of the three channels.
    double rx = 0.64, ry = 0.33, gx = 0.30, gy = 0.60, bx = 0.15, by = 0.06, wx = 0.3127, wy = 0.3290;
    double gamma = 2.2;
    double black = 0.0; // luminance of the darkest colour (0 to 1): above 0 the curves lift their black
};

// The bytes of an RGB matrix-shaper profile made to recipe.
QByteArray MakeProfile(const ProfileRecipe& recipe = {});
// A few well-known RGB spaces.
QByteArray AdobeLikeProfile();
QByteArray WideProfile();
// A printer-class RGB profile with a small gamut, for proofing.
QByteArray SmallGamutPrinter();
// A printer-class RGB profile with a small gamut and a black of 6 % luminance, so that black-point compensation and
// the perceptual intent (which compensates by itself for these version-4 profiles) change the proofed colours.
QByteArray LiftedBlackPrinter();
// A printer-class profile of tables (no matrix), RGB with the small printer's colours or CMYK with sRGB's.
QByteArray TablePrinter(bool cmyk);
// A printer-class grey profile.
QByteArray GrayPrinter();
// The library's sRGB profile as bytes.
QByteArray SRGBProfile();

bool WriteFile(const QString& path, const QByteArray& bytes);
// Opens bytes as a Little CMS profile (the caller closes it).
cmsHPROFILE Open(const QByteArray& bytes);

} // namespace softprooftest
