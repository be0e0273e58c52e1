/*
 * Builds small ICC profiles in memory with Little CMS and returns them as bytes, so that tests
 * need no profile files on disk. The matrix-shaper builders with primaries of their own fill a
 * recipe and pass it to one common builder. The table printer opens one of those results as its
 * colour space and samples transforms to and from Lab into lookup tables. Each builder saves the
 * open profile first and closes it afterwards, because the bytes are taken from the handle.
 */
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

// Stores the text as the single entry of a multi-localised string, under no language and no
// country. Characters outside Latin-1 do not survive the conversion. cmsWriteTag keeps its own
// copy, so the string is freed here.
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
    // With gamma 1.9 and black 0.06 the factor a is 0.94^(1/1.9), about 0.968: input 0 gives 0.06
    // and input 1 gives 0.94 + 0.06 = 1. A black of 0 needs no offset and takes the plain power
    // curve.
    cmsToneCurve* curve =
        recipe.black > 0 ? cmsBuildParametricToneCurve(nullptr, 5, lifted) : cmsBuildGamma(nullptr, recipe.gamma);
    // All three channels point at one curve, so it is freed once. The profile holds copies by
    // then.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    // cmsCreateRGBProfile makes a display profile, so the recipe's class has to be set after it.
    cmsSetDeviceClass(profile, static_cast<cmsProfileClassSignature>(recipe.deviceClass));
    SetText(profile, cmsSigProfileDescriptionTag, recipe.description);
    if (!recipe.copyright.isEmpty())
        SetText(profile, cmsSigCopyrightTag, recipe.copyright);
    else
        cmsWriteTag(profile, cmsSigCopyrightTag, nullptr);
    for (uint32_t tag : recipe.privateTags) {
        // A minimal text tag: the type signature, four reserved zero bytes, then "x" with its
        // terminator, padded to 12 bytes.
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
    // The array must be in the order red x, red y, green x, green y, blue x, blue y. White and
    // black keep the recipe's defaults.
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

// Has the primaries and gamma of SmallGamutPrinter, so a difference between the two in a test
// comes from the raised black alone.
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

namespace {

// The colours of a device, as 16-bit values, to Lab and back, each through a Little CMS transform of its own.
struct DeviceModel {
    // Created and deleted by TablePrinter. The samplers only borrow them, so they must live until
    // both tables are sampled.
    cmsHTRANSFORM toLab = nullptr, fromLab = nullptr;
    int channels = 3;
    bool cmyk = false;
};

// CMYK as the RGB of a matrix-shaper space: red (1 - C)(1 - K) and so on; back with K = 0.
cmsInt32Number DeviceToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const auto& model = *static_cast<const DeviceModel*>(cargo);
    cmsUInt16Number rgb[3] = {in[0], in[1], in[2]};
    // The product reaches at most 65535 * 65535 = 4294836225, which fits an unsigned 32-bit value
    // but not an int, hence the cast. Full K gives 0 in each channel whatever the ink; with K = 0,
    // C = 15535 gives red 50000.
    if (model.cmyk)
        for (int c = 0; c < 3; ++c)
            rgb[c] = static_cast<cmsUInt16Number>((65535 - in[c]) * uint32_t(65535 - in[3]) / 65535);
    cmsDoTransform(model.toLab, rgb, out, 1);
    // A sampler that returns FALSE would stop the walk over the grid.
    return TRUE;
}

// The inverse of DeviceToLab on colours without black ink: red 50000 becomes C = 15535, which the
// other direction turns back into 50000.
cmsInt32Number LabToDevice(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const auto& model = *static_cast<const DeviceModel*>(cargo);
    cmsUInt16Number rgb[3] = {};
    cmsDoTransform(model.fromLab, in, rgb, 1);
    for (int c = 0; c < 3; ++c)
        out[c] = model.cmyk ? static_cast<cmsUInt16Number>(65535 - rgb[c]) : rgb[c];
    if (model.cmyk)
        out[3] = 0;
    return TRUE;
}

// A table of the sampler between identity curves, as a profile's lutAtoB or lutBtoA tag holds it.
cmsPipeline* Sampled(int inputs, int outputs, int points, cmsSAMPLER16 sampler, DeviceModel& model) {
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, inputs, outputs);
    cmsStage* table = cmsStageAllocCLut16bit(nullptr, points, inputs, outputs, nullptr);
    // Calls the sampler once for each grid node, here and now, so the model is not needed after
    // this returns.
    cmsStageSampleCLut16bit(table, sampler, &model, 0);
    // The lutAtoB and lutBtoA types accept a table only between two sets of curves. A null curve
    // list makes identity curves, which leave the sampled values alone. The pipeline owns the
    // stages inserted into it.
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, inputs, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, table);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, outputs, nullptr));
    return pipeline;
}

} // namespace

QByteArray TablePrinter(bool cmyk) {
    // Little CMS copies a memory block it opens for reading, so the temporary bytes may go at the
    // end of this statement.
    cmsHPROFILE space = Open(cmyk ? SRGBProfile() : SmallGamutPrinter());
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    DeviceModel model;
    model.toLab = cmsCreateTransform(space, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    model.fromLab = cmsCreateTransform(lab, TYPE_Lab_16, space, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    model.channels = cmyk ? 4 : 3;
    model.cmyk = cmyk;
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // The version comes before the tables, because cmsWriteTag picks the type of a table tag by
    // the profile's version.
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmyk ? cmsSigCmykData : cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    SetText(profile, cmsSigProfileDescriptionTag,
            cmyk ? QStringLiteral("Table CMYK Printer") : QStringLiteral("Table RGB Printer"));
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // Four inputs make the grid grow fast: 9 points give 9^4 = 6561 nodes, where 17 would give
    // 83521. With three inputs, 17 points give 4913.
    cmsPipeline* toLab = Sampled(model.channels, 3, cmyk ? 9 : 17, DeviceToLab, model);
    cmsPipeline* fromLab = Sampled(3, model.channels, 17, LabToDevice, model);
    // One table serves all three intents, so they give the same colours. Each write stores a copy,
    // and the pipeline is still freed once.
    for (const cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag})
        cmsWriteTag(profile, tag, toLab);
    for (const cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag})
        cmsWriteTag(profile, tag, fromLab);
    cmsPipelineFree(toLab);
    cmsPipelineFree(fromLab);
    cmsDeleteTransform(model.toLab);
    cmsDeleteTransform(model.fromLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(space);
    const QByteArray bytes = Save(profile);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray GrayPrinter() {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    // cmsCreateGrayProfile makes a display profile, so the class is changed to make it a printer.
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    const QByteArray bytes = Save(profile);
    cmsCloseProfile(profile);
    return bytes;
}

QByteArray SRGBProfile() {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    const QByteArray bytes = Save(profile);
    cmsCloseProfile(profile);
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    // The result is not looked at here: a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

cmsHPROFILE Open(const QByteArray& bytes) {
    return cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
}

} // namespace softprooftest
