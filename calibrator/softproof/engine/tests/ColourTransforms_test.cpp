#include "calibrator/softproof/engine/ColourTransforms.h"

#include "calibrator/softproof/engine/TiffReader.h"
#include "calibrator/softproof/engine/tests/ImageFixtures.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace softproof {
namespace {

using Outcome = ColourTransforms::Outcome;

// A small picture of ramps and saturated colours, width 7 with a padded stride.
struct Picture {
    static constexpr int kWidth = 7, kHeight = 5, kStride = kWidth * 3 + 5;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kStride * kHeight, 0xEE);
    Picture() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    bytes[y * kStride + x * 3 + c] =
                        static_cast<uint8_t>((x * 40 + y * 60 + c * 90 + (x * y) * 7) % 256);
        bytes[0] = 255, bytes[1] = 0, bytes[2] = 0; // pure red, out of the small printer's gamut
    }
    RgbRows Rows() { return {bytes.data(), kWidth, kHeight, kStride, 1}; }
    // The pixels without the padding.
    std::vector<uint8_t> Packed() const {
        std::vector<uint8_t> packed;
        for (int y = 0; y < kHeight; ++y)
            packed.insert(packed.end(), bytes.begin() + y * kStride, bytes.begin() + y * kStride + kWidth * 3);
        return packed;
    }
};

// The pixels through a transform made directly with Little CMS.
std::vector<uint8_t> Through(cmsHTRANSFORM transform, std::vector<uint8_t> packed) {
    cmsDoTransform(transform, packed.data(), packed.data(), static_cast<cmsUInt32Number>(packed.size() / 3));
    cmsDeleteTransform(transform);
    return packed;
}

// Sets Little CMS's process-wide alarm codes for a reference transform made in the global context, and puts back
// what they were.
class GlobalAlarm {
public:
    explicit GlobalAlarm(std::array<cmsUInt16Number, 3> codes) {
        cmsGetAlarmCodes(saved_);
        cmsUInt16Number alarm[cmsMAXCHANNELS] = {codes[0], codes[1], codes[2]};
        cmsSetAlarmCodes(alarm);
    }
    ~GlobalAlarm() { cmsSetAlarmCodes(saved_); }

private:
    cmsUInt16Number saved_[cmsMAXCHANNELS] = {};
};

class ColourTransformsTest : public ::testing::Test {
protected:
    LcmsProfile::Ptr ws = LcmsProfile::OpenProfileFromString(softprooftest::AdobeLikeProfile());
    LcmsProfile::Ptr display = LcmsProfile::OpenProfileFromString(softprooftest::WideProfile());
    LcmsProfile::Ptr printer = LcmsProfile::OpenProfileFromString(softprooftest::SmallGamutPrinter());
    LcmsProfile::Ptr srgb = LcmsProfile::CreateSRGBProfile();
    ColourTransforms transforms;
};

TEST(ProofingIntentsTest, RowsFlagsAndDisabledIntent) {
    const struct {
        int row;
        int display, proofing;
    } rows[] = {{0, 0, 0}, {1, 2, 2}, {2, 1, 1}, {3, 3, 3}, {-1, 1, 0}, {4, 1, 0}};
    for (const auto& r : rows) {
        ProofingSettings s;
        s.intentRow = s.proofingIntentRow = r.row;
        EXPECT_EQ(ProofingIntents::RenderingIntent(s, false), r.display) << r.row;
        EXPECT_EQ(ProofingIntents::RenderingIntent(s, true), r.proofing) << r.row;
        EXPECT_EQ(ProofingIntents::ProofingIntent(s), r.proofing) << r.row;
        s.intentEnabled = false;
        EXPECT_EQ(ProofingIntents::RenderingIntent(s, true), 1);
        EXPECT_EQ(ProofingIntents::ProofingIntent(s), r.proofing);
    }
    ProofingSettings s;
    EXPECT_EQ(ProofingIntents::ProofingFlags(s), 0x4000u);
    s.gamutCheck = s.blackPointCompensation = true;
    EXPECT_EQ(ProofingIntents::ProofingFlags(s), 0x7000u);
}

TEST_F(ColourTransformsTest, ProofedOutputEqualsLittleCmsOwnResult) {
    for (const bool withConversion : {false, true}) {
        ProofingSettings s;
        s.intentRow = 2;         // relative colorimetric
        s.proofingIntentRow = 3; // absolute colorimetric
        s.gamutCheck = true;
        s.blackPointCompensation = true;
        s.gamutRed = 255, s.gamutGreen = 0, s.gamutBlue = 0;
        ColourTransforms engine;
        if (withConversion) {
            ASSERT_TRUE(engine.SetConversion(srgb, ws));
        }
        Picture picture;
        const std::vector<uint8_t> original = picture.Packed();
        Picture out;
        RgbRows source = picture.Rows(), destination = out.Rows();
        ASSERT_EQ(
            engine.DoMakePictureUsingProofingTransform(source, destination, ws.get(), display.get(), printer.get(), s),
            Outcome::Rendered);
        EXPECT_EQ(picture.Packed(), original); // the source is left alone

        std::vector<uint8_t> expected = original;
        if (withConversion)
            expected =
                Through(cmsCreateTransform(srgb->Handle(), TYPE_RGB_8, ws->Handle(), TYPE_RGB_8, INTENT_PERCEPTUAL, 0),
                        expected);
        const GlobalAlarm red({65280, 0, 0});
        expected = Through(
            cmsCreateProofingTransform(ws->Handle(), TYPE_RGB_8, display->Handle(), TYPE_RGB_8, printer->Handle(),
                                       INTENT_RELATIVE_COLORIMETRIC, INTENT_ABSOLUTE_COLORIMETRIC,
                                       cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK | cmsFLAGS_BLACKPOINTCOMPENSATION),
            expected);
        EXPECT_EQ(out.Packed(), expected);
        EXPECT_EQ(out.Packed()[0], 254); // the out-of-gamut red shows the warning colour (65280 of 65535)
        EXPECT_EQ(out.Packed()[1], 0);
        EXPECT_EQ(out.bytes[Picture::kWidth * 3], 0xEE); // the padding is not written
    }
}

TEST_F(ColourTransformsTest, DisplayPathChainsAndSixteenBitRows) {
    ProofingSettings s;
    s.intentRow = 1; // saturation
    Picture picture;
    RgbRows rows = picture.Rows();
    const std::vector<uint8_t> original = picture.Packed();
    ASSERT_EQ(transforms.DoMakePictureUsingDisplayProfile(rows, rows, ws.get(), display.get(), printer.get(), s),
              Outcome::Rendered);
    cmsHPROFILE chain[4] = {ws->Handle(), printer->Handle(), printer->Handle(), display->Handle()};
    EXPECT_EQ(
        picture.Packed(),
        Through(cmsCreateMultiprofileTransform(chain, 4, TYPE_RGB_8, TYPE_RGB_8, INTENT_SATURATION, 0), original));

    std::vector<uint16_t> wide(3 * 4);
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<uint16_t>(i * 5000 + 123);
    std::vector<uint16_t> expected = wide;
    RgbRows sixteen{reinterpret_cast<uint8_t*>(wide.data()), 4, 1, 4 * 6, 2};
    ASSERT_EQ(transforms.DoMakePictureUsingDisplayProfile(sixteen, sixteen, ws.get(), display.get(), nullptr, s),
              Outcome::Rendered);
    cmsHTRANSFORM direct =
        cmsCreateTransform(ws->Handle(), TYPE_RGB_16, display->Handle(), TYPE_RGB_16, INTENT_SATURATION, 0);
    cmsDoTransform(direct, expected.data(), expected.data(), 4);
    cmsDeleteTransform(direct);
    EXPECT_EQ(wide, expected);
}

TEST_F(ColourTransformsTest, TransformsAreRebuiltOnlyWhenAnInputChanged) {
    ProofingSettings s;
    Picture picture;
    RgbRows rows = picture.Rows();
    const auto display = [&](const LcmsProfile* proof, const LcmsProfile* screen) {
        return transforms.DoMakePictureUsingDisplayProfile(rows, rows, ws.get(), screen, proof, s);
    };
    const auto proofed = [&](const LcmsProfile* proof, const LcmsProfile* screen) {
        return transforms.DoMakePictureUsingProofingTransform(rows, rows, ws.get(), screen, proof, s);
    };
    display(nullptr, this->display.get());
    display(nullptr, this->display.get());
    EXPECT_EQ(transforms.NormalBuilds(), 1);
    display(printer.get(), this->display.get()); // the chain's proof profile is part of its key
    EXPECT_EQ(transforms.NormalBuilds(), 2);
    display(printer.get(), srgb.get()); // so is the display profile
    EXPECT_EQ(transforms.NormalBuilds(), 3);
    EXPECT_EQ(transforms.NormalKey()->last, srgb->Identity());
    transforms.MarkBothDirty();
    display(printer.get(), srgb.get());
    EXPECT_EQ(transforms.NormalBuilds(), 4);
    EXPECT_FALSE(transforms.fTransformNormalDirty);

    proofed(printer.get(), srgb.get());
    proofed(printer.get(), srgb.get());
    EXPECT_EQ(transforms.SoftproofBuilds(), 1);
    s.gamutRed = 10; // the warning colour is given at each conversion: nothing is rebuilt for it
    s.gamutCheck = true;
    proofed(printer.get(), srgb.get());
    EXPECT_EQ(transforms.SoftproofBuilds(), 2);
    s.gamutRed = 200;
    proofed(printer.get(), srgb.get());
    EXPECT_EQ(transforms.SoftproofBuilds(), 2);
    s.proofingIntentRow = 1;
    proofed(printer.get(), srgb.get());
    EXPECT_EQ(transforms.SoftproofBuilds(), 3);
    EXPECT_EQ(transforms.NormalBuilds(), 4); // the proofing inputs leave the display transform alone
    transforms.MarkSoftproofDirty();
    proofed(printer.get(), srgb.get());
    EXPECT_EQ(transforms.SoftproofBuilds(), 4);
    EXPECT_FALSE(transforms.fTransformSoftproofDirty);
    EXPECT_FALSE(transforms.Alerts().HasPending());
}

TEST_F(ColourTransformsTest, MissingProfilesNeverAlertFromThePaintMoreThanOnce) {
    ProofingSettings s;
    Picture picture;
    const std::vector<uint8_t> original = picture.Packed();
    Picture out;
    RgbRows source = picture.Rows(), destination = out.Rows();
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(transforms.DoMakePictureUsingDisplayProfile(source, destination, ws.get(), nullptr, nullptr, s),
                  Outcome::Nothing);
    EXPECT_EQ(transforms.Alerts().TakePending(), QStringList{"Not being given a display profile!"});
    EXPECT_EQ(transforms.DoMakePictureUsingDisplayProfile(source, destination, ws.get(), nullptr, nullptr, s),
              Outcome::Nothing);
    EXPECT_FALSE(transforms.Alerts().HasPending());

    // No working space, or no output profile to proof through: the picture is shown unconverted.
    EXPECT_EQ(transforms.DoMakePictureUsingDisplayProfile(source, destination, nullptr, display.get(), nullptr, s),
              Outcome::Unconverted);
    EXPECT_EQ(out.Packed(), original);
    EXPECT_EQ(transforms.DoMakePictureUsingProofingTransform(source, destination, ws.get(), display.get(), nullptr, s),
              Outcome::Unconverted);
    // A destination of another size is refused.
    RgbRows smaller = destination;
    smaller.width = 3;
    EXPECT_EQ(transforms.DoMakePictureUsingDisplayProfile(source, smaller, ws.get(), display.get(), nullptr, s),
              Outcome::Nothing);
    EXPECT_EQ(transforms.Alerts().TakePending().size(), 1);
}

TEST_F(ColourTransformsTest, OnlyRgbProfilesConvertRgbRows) {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE gray = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    const QByteArray bytes = LcmsProfile::SaveProfileToString(gray);
    cmsCloseProfile(gray);
    const LcmsProfile::Ptr grayProfile = LcmsProfile::OpenProfileFromString(bytes);
    ASSERT_TRUE(grayProfile);
    EXPECT_FALSE(transforms.SetConversion(grayProfile, ws));
    EXPECT_FALSE(transforms.SetConversion(nullptr, ws));
    EXPECT_TRUE(transforms.SetConversion(srgb, ws));
}

TEST_F(ColourTransformsTest, BandsOverThreadsEqualOnePass) {
    constexpr int kWidth = 600, kHeight = 400; // large enough for the engine to render in bands
    std::vector<uint8_t> one(kWidth * kHeight * 3);
    for (size_t i = 0; i < one.size(); ++i)
        one[i] = static_cast<uint8_t>((i * 131) % 251);
    const std::vector<uint8_t> source = one;
    std::vector<uint8_t> engine = one;
    ProofingSettings s;
    s.gamutCheck = true;
    ColourTransforms::Transform shared = MakeLcmsProofingTransform(*ws, *display, *printer, s, 1, cmsFLAGS_NOCACHE);
    RgbRows e{engine.data(), kWidth, kHeight, kWidth * 3, 1};
    ASSERT_EQ(transforms.DoMakePictureUsingProofingTransform(e, e, ws.get(), display.get(), printer.get(), s),
              Outcome::Rendered);
    const GlobalAlarm grey({127 * 256, 127 * 256, 127 * 256});
    one = Through(cmsCreateProofingTransform(ws->Handle(), TYPE_RGB_8, display->Handle(), TYPE_RGB_8, printer->Handle(),
                                             INTENT_PERCEPTUAL, INTENT_PERCEPTUAL,
                                             cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK),
                  one);
    EXPECT_EQ(engine, one);
    // Thread counts that leave a short last band, and more threads than rows.
    for (const int threads : {2, 5, 7, 1000}) {
        std::vector<uint8_t> banded = source;
        RgbRows b{banded.data(), kWidth, kHeight, kWidth * 3, 1};
        ColourTransforms::ApplyInPlace(shared.get(), b, threads);
        EXPECT_EQ(banded, one) << threads;
    }
}

// A grid over the RGB cube, 24 levels a channel, twice over (the second half finds its colours known): in and out of
// the small printer's gamut.
std::vector<uint8_t> CubeGrid() {
    std::vector<uint8_t> grid;
    for (int copy = 0; copy < 2; ++copy)
        for (int r = 0; r < 24; ++r)
            for (int g = 0; g < 24; ++g)
                for (int b = 0; b < 24; ++b)
                    grid.insert(grid.end(), {uint8_t(r * 11 + copy), uint8_t(g * 11), uint8_t(b * 11)});
    return grid;
}

// Little CMS's gamut-check proofing transform of the settings, made in the global context with the settings'
// warning colour as the process-wide alarm codes, over the pixels.
template <typename Sample>
std::vector<Sample> LittleCmsProof(const LcmsProfile& ws, const LcmsProfile& display, const LcmsProfile& printer,
                                   const ProofingSettings& s, std::vector<Sample> pixels) {
    const GlobalAlarm alarm(
        {cmsUInt16Number(s.gamutRed * 256), cmsUInt16Number(s.gamutGreen * 256), cmsUInt16Number(s.gamutBlue * 256)});
    const cmsUInt32Number format = sizeof(Sample) == 1 ? TYPE_RGB_8 : TYPE_RGB_16;
    cmsHTRANSFORM transform = cmsCreateProofingTransform(
        ws.Handle(), format, display.Handle(), format, printer.Handle(),
        static_cast<cmsUInt32Number>(ProofingIntents::RenderingIntent(s, true)),
        static_cast<cmsUInt32Number>(ProofingIntents::ProofingIntent(s)), ProofingIntents::ProofingFlags(s));
    cmsDoTransform(transform, pixels.data(), pixels.data(), static_cast<cmsUInt32Number>(pixels.size() / 3));
    cmsDeleteTransform(transform);
    return pixels;
}

// The transform built without gamut check and the gamut table give Little CMS's gamut-check output byte for byte:
// over intents and black-point compensation, on one thread and several, on a transform's first pass and its next,
// and after the warning colour changed without a rebuild.
TEST_F(ColourTransformsTest, GamutTableEqualsLittleCmsGamutCheck) {
    const struct {
        int intentRow, proofingIntentRow;
        bool bpc;
    } cases[] = {{0, 0, false}, {0, 0, true}, {2, 3, false}, {2, 3, true}, {1, 2, true}};
    const std::vector<uint8_t> grid = CubeGrid();
    const int64_t width = 24 * 24, height = static_cast<int64_t>(grid.size() / 3) / width;
    for (const auto& c : cases) {
        ProofingSettings s;
        s.intentRow = c.intentRow;
        s.proofingIntentRow = c.proofingIntentRow;
        s.blackPointCompensation = c.bpc;
        s.gamutCheck = true;
        s.gamutRed = 255, s.gamutGreen = 0, s.gamutBlue = 128;
        const std::string name = std::to_string(c.intentRow) + "/" + std::to_string(c.proofingIntentRow) +
                                 (c.bpc ? " with" : " without") + " black-point compensation";
        const std::unique_ptr<ProofingTransform> proof = ProofingTransform::Make(*ws, *display, *printer, s, 1);
        ASSERT_TRUE(proof) << name;
        const std::vector<uint8_t> expected = LittleCmsProof(*ws, *display, *printer, s, grid);
        const uint8_t alarm[3] = {254, 0, 128}; // 255, 0, 128 x 256 as Little CMS packs them to 8 bits
        int64_t outside = 0;
        for (size_t i = 0; i < expected.size(); i += 3)
            outside += std::equal(alarm, alarm + 3, expected.data() + i);
        EXPECT_GT(outside, 0) << name; // both kinds of pixel are there
        EXPECT_LT(outside, static_cast<int64_t>(expected.size() / 3) * 9 / 10) << name;
        for (const int threads : {1, 6}) { // the first pass, then the next
            std::vector<uint8_t> pixels = grid;
            RgbRows rows{pixels.data(), width, height, width * 3, 1};
            proof->Apply(rows, s, threads);
            EXPECT_EQ(pixels, expected) << name << ", " << threads << " threads";
        }
        s.gamutRed = 0, s.gamutGreen = 200, s.gamutBlue = 30;
        std::vector<uint8_t> pixels = grid;
        RgbRows rows{pixels.data(), width, height, width * 3, 1};
        proof->Apply(rows, s, 3);
        EXPECT_EQ(pixels, LittleCmsProof(*ws, *display, *printer, s, grid)) << name << ", new warning colour";
    }
    // A process-wide alarm colour that an in-gamut pixel also comes out as: still told apart.
    ProofingSettings s;
    s.gamutCheck = true;
    std::vector<uint8_t> expected = LittleCmsProof(*ws, *display, *printer, s, grid);
    const uint8_t warning[3] = {126, 126, 126}; // 127 x 256 packed
    size_t inside = 0;
    while (inside < expected.size() && std::equal(warning, warning + 3, expected.data() + inside))
        inside += 3;
    ASSERT_LT(inside, expected.size());
    {
        const GlobalAlarm same({cmsUInt16Number(expected[inside] * 257), cmsUInt16Number(expected[inside + 1] * 257),
                                cmsUInt16Number(expected[inside + 2] * 257)});
        const std::unique_ptr<ProofingTransform> proof = ProofingTransform::Make(*ws, *display, *printer, s, 1);
        ASSERT_TRUE(proof);
        std::vector<uint8_t> pixels = grid;
        RgbRows rows{pixels.data(), width, height, width * 3, 1};
        proof->Apply(rows, s, 2);
        EXPECT_EQ(pixels, expected);
    }

    // 16-bit rows.
    s.gamutCheck = true;
    s.gamutRed = 10, s.gamutGreen = 250, s.gamutBlue = 0;
    std::vector<uint16_t> wide(grid.begin(), grid.end());
    for (uint16_t& sample : wide)
        sample = static_cast<uint16_t>(sample * 257);
    const std::unique_ptr<ProofingTransform> wideProof = ProofingTransform::Make(*ws, *display, *printer, s, 2);
    ASSERT_TRUE(wideProof);
    const std::vector<uint16_t> expectedWide = LittleCmsProof(*ws, *display, *printer, s, wide);
    RgbRows rows{reinterpret_cast<uint8_t*>(wide.data()), width, height, width * 6, 2};
    wideProof->Apply(rows, s, 4);
    EXPECT_EQ(wide, expectedWide);
}

// The gamut table gives Little CMS's gamut-check output over a lattice of the cube with cells inside, outside and
// across the gamut's edge, 8-bit and 16-bit (the last values of each channel included), for proof profiles of
// matrices and of tables, RGB and CMYK (a table of four inputs); a grey proof, whose table is not taken, goes through
// Little CMS's own transform.
TEST_F(ColourTransformsTest, GamutTableAnswersAsLittleCmsForEveryKindOfProof) {
    const struct {
        const char* name;
        QByteArray profile;
        bool table;
    } proofs[] = {
        {"small printer", softprooftest::SmallGamutPrinter(), true},
        {"lifted black", softprooftest::LiftedBlackPrinter(), true},
        {"RGB tables", softprooftest::TablePrinter(false), true},
        {"CMYK tables", softprooftest::TablePrinter(true), true},
        {"grey", softprooftest::GrayPrinter(), false},
    };
    constexpr int kSide = 52; // 0, 5, ... 255
    std::vector<uint8_t> lattice;
    for (int r = 0; r < kSide; ++r)
        for (int g = 0; g < kSide; ++g)
            for (int b = 0; b < kSide; ++b)
                lattice.insert(lattice.end(), {uint8_t(r * 5), uint8_t(g * 5), uint8_t(b * 5)});
    std::vector<uint16_t> levels = {0, 1, 0x7FFF, 0xFFFE, 0xFFFF};
    for (int v = 128; v < 0xFFFF; v += 15 * 257)
        levels.push_back(static_cast<uint16_t>(v));
    std::vector<uint16_t> wide;
    for (const uint16_t r : levels)
        for (const uint16_t g : levels)
            for (const uint16_t b : levels)
                wide.insert(wide.end(), {r, g, b});
    const int64_t wideWidth = static_cast<int64_t>(levels.size() * levels.size());
    for (const auto& proof : proofs) {
        const LcmsProfile::Ptr printerProfile = LcmsProfile::OpenProfileFromString(proof.profile);
        ASSERT_TRUE(printerProfile) << proof.name;
        ProofingSettings s;
        s.gamutCheck = true;
        s.gamutRed = 255, s.gamutGreen = 0, s.gamutBlue = 128;
        const std::string name = proof.name;
        const std::unique_ptr<ProofingTransform> eight = ProofingTransform::Make(*ws, *display, *printerProfile, s, 1);
        ASSERT_TRUE(eight) << name;
        EXPECT_EQ(eight->HasGamutTable(), proof.table) << name;
        const std::vector<uint8_t> expected = LittleCmsProof(*ws, *display, *printerProfile, s, lattice);
        if (proof.table) {
            const uint8_t alarm[3] = {254, 0, 128};
            int64_t outside = 0;
            for (size_t i = 0; i < expected.size(); i += 3)
                outside += std::equal(alarm, alarm + 3, expected.data() + i);
            EXPECT_GT(outside, 0) << name;
            EXPECT_LT(outside, static_cast<int64_t>(expected.size() / 3)) << name;
        }
        std::vector<uint8_t> pixels = lattice;
        RgbRows rows{pixels.data(), kSide * kSide, kSide, kSide * kSide * 3, 1};
        eight->Apply(rows, s, 4);
        EXPECT_EQ(pixels, expected) << name;

        const std::unique_ptr<ProofingTransform> sixteen =
            ProofingTransform::Make(*ws, *display, *printerProfile, s, 2);
        ASSERT_TRUE(sixteen) << name;
        EXPECT_EQ(sixteen->HasGamutTable(), proof.table) << name;
        std::vector<uint16_t> widePixels = wide;
        RgbRows wideRows{reinterpret_cast<uint8_t*>(widePixels.data()), wideWidth, static_cast<int64_t>(levels.size()),
                         wideWidth * 6, 2};
        sixteen->Apply(wideRows, s, 3);
        EXPECT_EQ(widePixels, LittleCmsProof(*ws, *display, *printerProfile, s, wide)) << name << ", 16-bit";
    }
}

// Two views proofing at once with different warning colours each show their own, and the process-wide alarm codes
// are left alone.
TEST_F(ColourTransformsTest, TwoViewsAtOnceShowTheirOwnWarningColours) {
    cmsUInt16Number before[cmsMAXCHANNELS] = {};
    cmsGetAlarmCodes(before);
    const std::vector<uint8_t> grid = CubeGrid();
    const int64_t width = 24 * 24, height = static_cast<int64_t>(grid.size() / 3) / width;
    struct View {
        ColourTransforms transforms;
        ProofingSettings settings;
        std::vector<uint8_t> pixels;
    } views[2];
    views[0].settings.gamutRed = 255, views[0].settings.gamutGreen = 0, views[0].settings.gamutBlue = 0;
    views[1].settings.gamutRed = 0, views[1].settings.gamutGreen = 0, views[1].settings.gamutBlue = 255;
    const auto paint = [&](View& view) {
        view.settings.gamutCheck = true;
        for (int repaint = 0; repaint < 3; ++repaint) {
            view.pixels = grid;
            RgbRows rows{view.pixels.data(), width, height, width * 3, 1};
            view.transforms.DoMakePictureUsingProofingTransform(rows, rows, ws.get(), display.get(), printer.get(),
                                                                view.settings);
        }
    };
    std::thread other([&] { paint(views[1]); });
    paint(views[0]);
    other.join();
    cmsUInt16Number after[cmsMAXCHANNELS] = {};
    cmsGetAlarmCodes(after);
    EXPECT_TRUE(std::equal(before, before + cmsMAXCHANNELS, after));
    for (View& view : views) {
        EXPECT_EQ(view.pixels, LittleCmsProof(*ws, *display, *printer, view.settings, grid));
        EXPECT_EQ(view.transforms.SoftproofBuilds(), 1);
    }
    EXPECT_NE(views[0].pixels, views[1].pixels);
}

// Built in the background, the proofing transform leaves the destination untouched while there is none, and the
// previous one renders while a new one is built; the owner hears of each that is ready. The warning colour builds
// nothing.
TEST_F(ColourTransformsTest, BackgroundBuildsKeepThePreviousTransformUntilReady) {
    std::atomic<int> ready = 0;
    transforms.BuildInBackground([&] { ++ready; });
    // The builds call into this test's frame: the one under way is waited for whatever the expectations do.
    const auto finished = qScopeGuard([this] { transforms.FinishBuild(); });
    ProofingSettings s;
    s.gamutCheck = true;
    Picture picture, out;
    const std::vector<uint8_t> original = picture.Packed(), untouched = out.Packed();
    RgbRows source = picture.Rows(), destination = out.Rows();
    const auto proofed = [&] {
        return transforms.DoMakePictureUsingProofingTransform(source, destination, ws.get(), display.get(),
                                                              printer.get(), s);
    };
    ASSERT_EQ(proofed(), Outcome::Pending);
    EXPECT_EQ(out.Packed(), untouched);
    transforms.FinishBuild();
    EXPECT_EQ(ready, 1);
    ASSERT_EQ(proofed(), Outcome::Rendered);
    const std::vector<uint8_t> checked = out.Packed();
    EXPECT_EQ(checked, LittleCmsProof(*ws, *display, *printer, s, original));

    s.gamutRed = 0;
    ASSERT_EQ(proofed(), Outcome::Rendered);
    EXPECT_EQ(out.Packed(), LittleCmsProof(*ws, *display, *printer, s, original));
    transforms.FinishBuild();
    EXPECT_EQ(ready, 1);

    const std::vector<uint8_t> recoloured = out.Packed();
    s.gamutCheck = false;
    ASSERT_EQ(proofed(), Outcome::Rendered); // still through the gamut-check transform
    EXPECT_EQ(out.Packed(), recoloured);
    transforms.FinishBuild();
    EXPECT_EQ(ready, 2);
    ASSERT_EQ(proofed(), Outcome::Rendered);
    EXPECT_EQ(out.Packed(), LittleCmsProof(*ws, *display, *printer, s, original));
    EXPECT_NE(out.Packed(), recoloured);
    EXPECT_EQ(transforms.SoftproofBuilds(), 2);
}

// The whole path of a TIFF file through the preview's transforms: the reader, the conversion from the embedded
// profile to the working space and the proofing transform, against Little CMS's own TIFF tool run on the same file
// with the same profiles and intents (the conversion as a first run of the tool, the proof as a second).
TEST(ProofAgainstLittleCmsTool, TiffProofedLikeTheLibrarysOwnTool) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("tificc"));
    if (tool.isEmpty())
        GTEST_SKIP() << "tificc (Debian package liblcms2-utils, see scripts/install-deps) is not installed: the "
                        "proofed output is not compared with Little CMS's own tool";
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    ASSERT_TRUE(softprooftest::WriteFile(path("ws.icc"), softprooftest::AdobeLikeProfile()));
    ASSERT_TRUE(softprooftest::WriteFile(path("display.icc"), softprooftest::SRGBProfile()));
    ASSERT_TRUE(softprooftest::WriteFile(path("printer.icc"), softprooftest::LiftedBlackPrinter()));
    constexpr int kWidth = 96, kHeight = 64;
    ASSERT_TRUE(fixtures::WriteFile(path("plain.tif"), fixtures::MakeTiff(kWidth, kHeight, 3, 8)));
    ASSERT_TRUE(fixtures::WriteFile(path("tagged.tif"),
                                    fixtures::MakeTiff(kWidth, kHeight, 3, 8, softprooftest::WideProfile())));
    const auto run = [&](QStringList arguments) {
        QProcess process;
        process.start(tool, arguments);
        const bool ok =
            process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        EXPECT_TRUE(ok) << arguments.join(' ').toStdString() << ": " << process.readAllStandardError().toStdString();
        return ok;
    };
    // The pixels of a TIFF as the soft-proof window reads them, with the embedded profile they carry.
    const auto read = [](const QString& file, QByteArray* profile = nullptr) {
        const ReadResult result = TiffReader::OpenTIFF(file, ReadOptions{});
        std::vector<uint8_t> pixels;
        if (!result.Ok())
            return pixels;
        for (int64_t y = 0; y < result.picture->Height(); ++y)
            pixels.insert(pixels.end(), result.picture->Row(y), result.picture->Row(y) + result.picture->RowBytes());
        if (profile)
            *profile = result.picture->EmbeddedProfile();
        return pixels;
    };
    // Tool runs: the conversion from the embedded profile (the tool's default intent is perceptual, as the
    // window's conversion), written untagged for the proofing run that names its own input profile.
    ASSERT_TRUE(run({"-o" + path("ws.icc"), path("tagged.tif"), path("converted.tif")}));
    const LcmsProfile::Ptr ws = LcmsProfile::OpenProfileFromString(softprooftest::AdobeLikeProfile());
    const LcmsProfile::Ptr display = LcmsProfile::OpenProfileFromString(softprooftest::SRGBProfile());
    const LcmsProfile::Ptr printer = LcmsProfile::OpenProfileFromString(softprooftest::LiftedBlackPrinter());

    struct Case {
        const char* what;
        int intentRow, proofingIntentRow;
        bool bpc, embedded;
        const char *toolIntent, *toolProofingIntent;
    } cases[] = {
        {"perceptual", 0, 2, false, false, "-t0", "-m1"},
        {"perceptual with black-point compensation", 0, 2, true, false, "-t0", "-m1"},
        {"relative colorimetric", 2, 2, false, false, "-t1", "-m1"},
        {"relative colorimetric with black-point compensation", 2, 2, true, false, "-t1", "-m1"},
        {"relative colorimetric, perceptual onto the display", 2, 0, false, false, "-t1", "-m0"},
        {"embedded profile, relative colorimetric", 2, 2, false, true, "-t1", "-m1"},
        {"embedded profile, perceptual with black-point compensation", 0, 2, true, true, "-t0", "-m1"},
    };
    std::map<std::string, std::vector<uint8_t>> byCase;
    for (const Case& c : cases) {
        QByteArray embedded;
        std::vector<uint8_t> pixels = read(c.embedded ? path("tagged.tif") : path("plain.tif"), &embedded);
        ASSERT_EQ(pixels.size(), size_t{kWidth * kHeight * 3}) << c.what;
        EXPECT_EQ(embedded.isEmpty(), !c.embedded) << c.what;
        ColourTransforms engine;
        if (c.embedded) {
            ASSERT_TRUE(engine.SetConversion(LcmsProfile::OpenProfileFromString(embedded), ws)) << c.what;
        }
        ProofingSettings s;
        s.intentRow = c.intentRow;
        s.proofingIntentRow = c.proofingIntentRow;
        s.blackPointCompensation = c.bpc;
        RgbRows rows{pixels.data(), kWidth, kHeight, kWidth * 3, 1};
        ASSERT_EQ(engine.DoMakePictureUsingProofingTransform(rows, rows, ws.get(), display.get(), printer.get(), s),
                  Outcome::Rendered)
            << c.what;

        QStringList arguments{
            "-n",         "-i" + path("ws.icc"), "-o" + path("display.icc"), "-p" + path("printer.icc"),
            c.toolIntent, c.toolProofingIntent};
        if (c.bpc)
            arguments << "-b";
        arguments << (c.embedded ? path("converted.tif") : path("plain.tif")) << path("tool.tif");
        ASSERT_TRUE(run(arguments)) << c.what;
        const std::vector<uint8_t> expected = read(path("tool.tif"));
        ASSERT_EQ(expected.size(), pixels.size()) << c.what;
        int worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            worst = std::max(worst, std::abs(pixels[i] - expected[i]));
        EXPECT_EQ(worst, 0) << c.what; // the same library builds the same transform: byte for byte
        byCase[c.what] = std::move(pixels);
    }
    // The intents and the compensation each change the proof of this printer, so each was passed on.
    EXPECT_NE(byCase["perceptual"], byCase["relative colorimetric"]);
    EXPECT_NE(byCase["relative colorimetric"], byCase["relative colorimetric with black-point compensation"]);
    EXPECT_NE(byCase["relative colorimetric"], byCase["relative colorimetric, perceptual onto the display"]);
}

} // namespace
} // namespace softproof
