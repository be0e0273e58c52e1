#include "calibrator/softproof/engine/tests/TestProfiles.h"

#include "calibrator/softproof/engine/LcmsProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <tuple>

namespace softprooftest {

namespace {

QByteArray Save(cmsHPROFILE profile) { return softproof::LcmsProfile::SaveProfileToString(profile); }

void SetText(cmsHPROFILE profile, cmsTagSignature tag, const QString& text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, cmsNoLanguage, cmsNoCountry, text.toLatin1().constData());
    cmsWriteTag(profile, tag, mlu);
    cmsMLUfree(mlu);
}

} // namespace

QByteArray MakeProfile(const ProfileRecipe& recipe) {
    const cmsCIExyY white{recipe.wx, recipe.wy, 1.0};
    const cmsCIExyYTRIPLE primaries{
        {recipe.rx, recipe.ry, 1.0}, {recipe.gx, recipe.gy, 1.0}, {recipe.bx, recipe.by, 1.0}};
    // Y = (aX)^gamma + black, with a chosen so that white stays at 1 (Little CMS's parametric curve type 5).
    const double lifted[7] = {recipe.gamma, std::pow(1.0 - recipe.black, 1.0 / recipe.gamma), 0, 0, 0, recipe.black,
                              recipe.black};
    cmsToneCurve* curve =
        recipe.black > 0 ? cmsBuildParametricToneCurve(nullptr, 5, lifted) : cmsBuildGamma(nullptr, recipe.gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsSetDeviceClass(profile, static_cast<cmsProfileClassSignature>(recipe.deviceClass));
    SetText(profile, cmsSigProfileDescriptionTag, recipe.description);
    if (!recipe.copyright.isEmpty())
        SetText(profile, cmsSigCopyrightTag, recipe.copyright);
    else
        cmsWriteTag(profile, cmsSigCopyrightTag, nullptr);
    for (uint32_t tag : recipe.privateTags) {
        const char raw[12] = {'t', 'e', 'x', 't', 0, 0, 0, 0, 'x', 0, 0, 0};
        cmsWriteRawTag(profile, static_cast<cmsTagSignature>(tag), raw, sizeof raw);
    }
    const QByteArray bytes = Save(profile);
    cmsCloseProfile(profile);
    return bytes;
}

// A profile of the given class and description with these primaries and gamma (D65 white).
QByteArray Primaries(uint32_t deviceClass, const char* description, std::array<double, 6> xy, double gamma) {
    ProfileRecipe recipe;
    recipe.deviceClass = deviceClass;
    recipe.description = QString::fromLatin1(description);
    std::tie(recipe.rx, recipe.ry, recipe.gx, recipe.gy, recipe.bx, recipe.by) = std::tuple_cat(xy);
    recipe.gamma = gamma;
    return MakeProfile(recipe);
}

QByteArray AdobeLikeProfile() {
    return Primaries(0x6D6E7472, "Wide Working", {0.64, 0.33, 0.21, 0.71, 0.15, 0.06}, 2.2);
}

QByteArray WideProfile() {
    return Primaries(0x6D6E7472, "Very Wide Display", {0.70, 0.29, 0.17, 0.79, 0.13, 0.04}, 1.8);
}

QByteArray SmallGamutPrinter() {
    return Primaries(0x70727472, "Small Printer", {0.52, 0.33, 0.33, 0.50, 0.20, 0.16}, 1.9);
}

QByteArray LiftedBlackPrinter() {
    ProfileRecipe recipe;
    recipe.deviceClass = 0x70727472;
    recipe.description = QStringLiteral("Grey Paper Printer");
    std::tie(recipe.rx, recipe.ry, recipe.gx, recipe.gy, recipe.bx, recipe.by) =
        std::make_tuple(0.52, 0.33, 0.33, 0.50, 0.20, 0.16);
    recipe.gamma = 1.9;
    recipe.black = 0.06;
    return MakeProfile(recipe);
}

QByteArray SRGBProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    const QByteArray bytes = Save(profile);
    cmsCloseProfile(profile);
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

cmsHPROFILE Open(const QByteArray& bytes) {
    return cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
}

} // namespace softprooftest
