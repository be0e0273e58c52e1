/*
 * Follows a tuning from the calibration to the display, into the profile and back, mostly on
 * simulated displays with real profile files. An initialisation has to succeed before AdjustLUT,
 * which loads a tuned table into the LUT; UpdateMonitorProfileVCGT then stores what the display
 * holds, TuneValuesSave adds the record of sliders and adjustments, and Remove undoes both.
 * Between calls the state lives in the LUT and three tags: vcgt for the table in use, QV00 for the
 * untuned one, QV01 for the record. The last test repeats the path on a private X server.
 */
#include "calibrator/tuning/VireoTune.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/tuning/TuneModel.h"
#include "common/icc/ICCSupport.h"
#include "common/icc/tests/IccTestSupport.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/XvfbProcess.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using namespace ICCSupport;
using Code = TuneStatus::Code;
using Tags = std::map<QString, QByteArray>;

uint32_t Sig(const char* name) { return static_cast<uint32_t>(GetTagSig(QString::fromLatin1(name))); }

// Takes the map by value, so the caller's tags stay complete for later comparisons. Erasing a name
// that is absent does nothing, which lets one list serve profiles with and without that tag.
Tags Without(Tags tags, std::initializer_list<const char*> names) {
    for (const char* name : names)
        tags.erase(QString::fromLatin1(name));
    return tags;
}

// Equality is exact over the three channels and the count, so a LUT that moved by a single level
// counts as changed.
struct Lut {
    std::vector<uint32_t> r, g, b;
    int64_t n = 0;
    bool operator==(const Lut&) const = default;
};

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. After a failed read the test goes on with whatever the call left in the table.
Lut ReadLut(uint32_t id) {
    Lut lut;
    EXPECT_EQ(DeviceSupport::GetLUT(id, lut.r, lut.g, lut.b, lut.n), 0);
    return lut;
}

// Keeps a file from being replaced while it lives (immutable for root, a read-only folder otherwise); Held() is
// false where neither takes effect.
class Unwritable {
public:
    // Root ignores permission bits, so only the immutable flag can stop it. For other users it is
    // the folder that matters: putting a new file in place of the old one needs write permission
    // there, whatever the file's own bits say.
    explicit Unwritable(const QString& path) : mPath(path), mFolder(QFileInfo(path).absolutePath()) {
        if (::geteuid() == 0) {
            // The descriptor stays open for the object's lifetime, because the destructor needs it
            // to clear the flag again.
            mFd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            int flags = 0;
            if (mFd >= 0 && ::ioctl(mFd, FS_IOC_GETFLAGS, &flags) == 0) {
                // The flags are read first and written back with one bit added, so that other
                // attributes of the file survive. A file system without such flags fails the ioctl
                // and leaves mImmutable false.
                flags |= FS_IMMUTABLE_FL;
                mImmutable = ::ioctl(mFd, FS_IOC_SETFLAGS, &flags) == 0;
            }
        } else {
            QFile::setPermissions(mFolder, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    // Has to run before the test's folder is cleaned up: an immutable file cannot be deleted, not
    // even by root, and a read-only folder does not let go of its files.
    ~Unwritable() {
        if (mImmutable) {
            int flags = 0;
            ::ioctl(mFd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(mFd, FS_IOC_SETFLAGS, &flags);
        }
        if (mFd >= 0)
            ::close(mFd);
        QFile::setPermissions(mFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool Held() const {
        if (::geteuid() == 0)
            return mImmutable;
        // Tries the effect instead of trusting the result of setPermissions, since a file system
        // may accept the call and still allow writing.
        QFile probe(mFolder + QStringLiteral("/probe"));
        return !probe.open(QIODevice::WriteOnly);
    }

private:
    QString mPath, mFolder;
    int mFd = -1;
    bool mImmutable = false;
};

// Display 0 has a LUT of 1024 entries and display 1 one of 256, so tests that loop over both cover
// the two-byte and the one-byte vcgt. A display has an engine profile only after Engine was called
// for it.
class VireoTuneTest : public icctest::IccTest {
protected:
    Lutrix& Display(size_t i) { return *mDisplays.at(i); }
    QString Engine(size_t display) {
        const QString path = WriteEngineProfile(display, QStringLiteral("Engine %1").arg(display));
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    // Replaces a tag of the display's profile as another program might have written it.
    void PutTag(size_t display, const char* signature, const QByteArray& bytes) {
        ProfileHandle handle;
        // A failing ASSERT leaves this helper only; the test that called it continues, with the
        // failure recorded.
        ASSERT_EQ(ICC_OpenMonitorProfile(DisplayId(display), handle), 0);
        ASSERT_EQ(
            ICC_SetTagData(handle, Sig(signature), static_cast<uint32_t>(bytes.size()),
                           {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())}),
            0);
        ASSERT_EQ(ICC_UpdateProfile(handle), 0);
        ICC_CloseProfile(handle);
    }
    // The length 8 is given explicitly because the constructor would otherwise stop at the first
    // zero byte after "text". Header and closing NUL add 9 bytes to the document.
    static QByteArray Record(const QByteArray& xml) { return QByteArray("text\0\0\0\0", 8) + xml + '\0'; }
    // A saved tuning: the tuned LUT loaded, then stored as vcgt, then the record.
    void SaveTuning(size_t display, const std::vector<double>& adjustments) {
        // The order matters: UpdateMonitorProfileVCGT stores the display's current LUT, so the
        // tuned table has to be loaded before it.
        VireoTune model;
        ASSERT_TRUE(model.InitFromProfile(Display(display)).ok());
        ASSERT_TRUE(model.AdjustLUT(Display(display), adjustments).ok());
        ASSERT_TRUE(model.UpdateMonitorProfileVCGT(Display(display)).ok());
        // The slider positions are fixed and bear no relation to the adjustments; the record keeps
        // the two lists side by side without deriving one from the other.
        ASSERT_TRUE(model.TuneValuesSave(Display(display), {80, 60, 45, 55}, adjustments).ok());
    }
};

TEST_F(VireoTuneTest, AdjustLUTLoadsTheTunedTableAndRefusesWhatItCannotUseWithoutTouchingTheLUT) {
    Engine(0);
    const uint32_t id = DisplayId(0);
    VireoTune model;
    const Lut calibrated = ReadLut(id);
    EXPECT_EQ(model.AdjustLUT(Display(0), VireoTune::NeutralAdjustments()).code, Code::NotInitialised);
    ASSERT_TRUE(model.InitFromProfile(Display(0)).ok());
    // From the profile the model takes the vcgt's own scale, 65535 for two-byte entries, although
    // the display itself works in levels up to 1023.
    EXPECT_EQ(model.mEntryCount, 1024);
    EXPECT_EQ(model.mTableScale, 65535);

    ASSERT_TRUE(model.AdjustLUT(Display(0), {0.5, 0, 1, 1, 1}).ok());
    const Lut half = ReadLut(id);
    ASSERT_EQ(half.n, 1024);
    // The engine's calibration tops are 0.95, 0.8 and 0.6 of full scale.
    EXPECT_NEAR(half.r.back(), 0.5 * 0.95 * 1023, 1.5);
    EXPECT_NEAR(half.g.back(), 0.5 * 0.8 * 1023, 1.5);
    EXPECT_NEAR(half.b.back(), 0.5 * 0.6 * 1023, 1.5);
    // The same call again must not halve the table a second time: tuning starts from the source
    // table kept at initialisation, not from what the LUT holds now.
    ASSERT_TRUE(model.AdjustLUT(Display(0), {0.5, 0, 1, 1, 1}).ok());
    EXPECT_EQ(ReadLut(id), half) << "tunings never accumulate";
    ASSERT_TRUE(model.AdjustLUT(Display(0), VireoTune::NeutralAdjustments()).ok());
    // Neutral values give the calibration back.
    const Lut neutral = ReadLut(id);
    EXPECT_EQ(neutral, calibrated);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the last case blue's top falls to 0.05 * 0.6 = 0.03 of full output, while an eighth of
    // red's 0.95 is about 0.119. The first three are refused for their values or their count.
    const struct {
        const char* what;
        std::vector<double> adjustments;
        Code code;
    } refused[] = {
        {"a value that is not a number", {1, nan, 1, 1, 1}, Code::BadArguments},
        {"an infinite gain", {1, 0, std::numeric_limits<double>::infinity(), 1, 1}, Code::BadArguments},
        {"four values", {1, 0, 1, 1}, Code::BadArguments},
        {"blue below an eighth of red", {1, 0, 1, 1, 0.05}, Code::TopRefused},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const TuneStatus status = model.AdjustLUT(Display(0), c.adjustments);
        EXPECT_EQ(status.code, c.code);
        EXPECT_FALSE(status.message.isEmpty());
        // Compared after each refusal, so a table that was loaded first and rejected afterwards
        // would show up here.
        EXPECT_EQ(ReadLut(id), neutral);
    }
    // Refusals are reported through the returned TuneStatus and must add nothing to the fixture's
    // messages.
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
}

// The table the display holds, as the display system holds it, one channel after the other.
std::vector<float> Held(uint32_t id) {
    // The buffers are sized by the capacity, but the call reports how many entries it filled, and
    // only these are copied. The result is red, then green, then blue, without gaps.
    const uint32_t n = display::DisplayServices::GammaTableCapacity(id);
    std::array<std::vector<float>, 3> f{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
    uint32_t filled = 0;
    EXPECT_EQ(display::DisplayServices::GetTransferByTable(id, n, f[0].data(), f[1].data(), f[2].data(), filled), 0);
    std::vector<float> all;
    for (const std::vector<float>& channel : f)
        all.insert(all.end(), channel.begin(), channel.begin() + filled);
    return all;
}

// A profile's vcgt laid out as Held, each entry as the display system holds it.
std::vector<float> VcgtOf(const QString& path) {
    colormgmt::VideoCardGamma vcgt;
    EXPECT_EQ(colormgmt::ReadVcgtFromFile(path, vcgt), colormgmt::VcgtStatus::Ok);
    // The doubles are narrowed to float as the display system does. Without that, an entry such as
    // 1/3 would differ from its loaded value and the exact comparisons with Held would fail.
    std::vector<float> all;
    for (const std::vector<double>* channel : {&vcgt.red, &vcgt.green, &vcgt.blue})
        for (double v : *channel)
            all.push_back(static_cast<float>(v));
    return all;
}

// Neutral values load the calibration itself, entry for entry, not the straight lines between its 17 points,
// on a display of 1024 entries with a two-byte vcgt and on one of 256 with a one-byte vcgt, from the profile and
// from the display's LUT, also with the white-point gains of centred sliders (a unit in the last place off 1). A
// value that moves, however little, gives the table the tuning arithmetic builds from the 17 points.
TEST_F(VireoTuneTest, NeutralValuesLoadTheCalibrationEntryForEntryAndATuningItsBuiltTable) {
    // The two gains are the neighbours of 1 among doubles, 1 - 2^-53 and 1 + 2^-52. Sliders in
    // their centre position may produce such values, so an exact comparison with 1 would miss a
    // neutral tuning.
    const std::vector<double> centred{1, 0, 1, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0)};
    for (size_t display : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(display);
        const QString path = Engine(display);
        const uint32_t id = DisplayId(display);
        const std::vector<float> calibration = VcgtOf(path);
        ASSERT_EQ(Held(id).size(), calibration.size());
        // Loads the calibration through the ordinary path first, to learn which levels the display
        // shows for it. The second way of initialising is measured against these.
        ASSERT_EQ(Display(display).LoadLUTFromProfile(), 0);
        const Lut levels = ReadLut(id);
        // From the display the model starts from its LUT as read, in the display's own levels.
        const struct {
            const char* what;
            std::function<TuneStatus(VireoTune&)> init;
            std::function<bool()> shown;
        } inits[] = {
            {"from the profile", [&](VireoTune& m) { return m.InitFromProfile(Display(display)); },
             [&] { return Held(id) == calibration; }},
            {"from the display", [&](VireoTune& m) { return m.InitFromVideo(Display(display)); },
             [&] { return ReadLut(id) == levels; }},
        };
        for (const auto& init : inits) {
            SCOPED_TRACE(init.what);
            VireoTune model;
            ASSERT_TRUE(init.init(model).ok());
            for (const std::vector<double>& neutral : {VireoTune::NeutralAdjustments(), centred}) {
                // Clears the calibration out of the LUT before each load. Otherwise an AdjustLUT
                // that did nothing would still find the expected table there and pass.
                ASSERT_EQ(Display(display).SetLinear(), 0);
                ASSERT_TRUE(model.AdjustLUT(Display(display), neutral).ok());
                EXPECT_TRUE(init.shown());
            }
        }

        VireoTune model;
        ASSERT_TRUE(model.InitFromProfile(Display(display)).ok());
        // A brightness of 0.999 is close to neutral but has to take the path through the 17
        // points, not the direct load of the calibration.
        const std::vector<double> slight{0.999, 0, 1, 1, 1};
        ASSERT_TRUE(model.AdjustLUT(Display(display), slight).ok());
        // Rebuilds the table from the model's own source, entry count and scale with the plain
        // arithmetic, so that the display can be compared entry for entry instead of within a
        // tolerance.
        const tuning::Table built =
            tuning::Build(tuning::Apply(tuning::Sample(model.mSourceTable), *tuning::Adjustments::FromList(slight)),
                          model.mEntryCount, model.mTableScale);
        std::vector<float> expected;
        for (const std::vector<uint32_t>* channel : {&built.red, &built.green, &built.blue})
            for (uint32_t v : *channel)
                expected.push_back(static_cast<float>(v / static_cast<double>(built.scale)));
        EXPECT_EQ(Held(id), expected);
        // Shows that the comparison above has a meaning: the built table really differs from the
        // calibration, so loading the calibration would not have passed.
        EXPECT_NE(Held(id), calibration);
    }
}

TEST_F(VireoTuneTest, InitialisationBuildsOnTheCalibrationOrRefusesNeverOnIdentityRamps) {
    Engine(0);
    for (size_t display : {size_t{0}, size_t{1}}) {
        VireoTune model;
        ASSERT_TRUE(model.InitFromVideo(Display(display)).ok());
        EXPECT_EQ(model.mEntryCount, display == 0 ? 1024 : 256);
        // Read from the display, the scale is the LUT's highest level, 1023 or 255, and not the
        // 65535 of a two-byte profile.
        EXPECT_EQ(model.mTableScale, display == 0 ? 1023 : 255);
        EXPECT_TRUE(std::isfinite(model.GetGammaMin()) && model.GetGammaMin() <= 1.0);
        EXPECT_TRUE(std::isfinite(model.GetGammaMax()) && model.GetGammaMax() >= 1.0);
    }
    VireoTune fresh;
    // Before any initialisation there are no curves to derive limits from, and both ends read 0.
    EXPECT_EQ(fresh.GetGammaMin(), 0.0);
    EXPECT_EQ(fresh.GetGammaMax(), 0.0);
    // There are four sliders but five adjustments: blue has an adjustment and no slider. The lists
    // passed to TuneValuesSave and TuneValuesLoad follow the same order and sizes.
    EXPECT_EQ(fresh.mSliderName, QStringList({"Bright", "Gamma", "Red", "Green"}));
    EXPECT_EQ(fresh.mAdjustmentName,
              QStringList({"BrightnessAdjust", "GammaAdjust", "RedAdjust", "GreenAdjust", "BlueAdjust"}));

    // Display 1 has no profile, then one whose vcgt announces more entries than it holds; once the display is
    // gone its LUT cannot be read either.
    const struct {
        const char* what;
        std::function<void()> setUp;
        std::function<TuneStatus(VireoTune&)> init;
        Code code;
    } cases[] = {
        {"no profile", [] {}, [&](VireoTune& m) { return m.InitFromProfile(Display(1)); }, Code::ProfileUnreadable},
        {"a vcgt that does not decode",
         [&] {
             // The table announces three channels of 256 one-byte entries, 768 bytes, and carries
             // three.
             InstallProfile(
                 1, QStringLiteral("Cut.icc"),
                 icctest::BuildProfile({{"vcgt", icctest::VcgtTag(0, icctest::VcgtTable(3, 256, 1, {1, 2, 3}))},
                                        {"TCPt", QByteArray("mark")}}));
         },
         [&](VireoTune& m) { return m.InitFromProfile(Display(1)); }, Code::TableUndecodable},
        {"a display that is gone", [&] { SetSecondDisplayPresent(false); },
         [&](VireoTune& m) { return m.InitFromVideo(Display(1)); }, Code::LUTReadFailed},
    };
    // This model is passed through the same failing calls as the fresh ones. Its lower gamma limit
    // serves as the sign that the earlier source table is still in place.
    VireoTune initialised;
    ASSERT_TRUE(initialised.InitFromVideo(Display(0)).ok());
    const double min = initialised.GetGammaMin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        VireoTune model;
        const TuneStatus status = c.init(model);
        EXPECT_EQ(status.code, c.code);
        EXPECT_FALSE(status.message.isEmpty());
        EXPECT_FALSE(model.IsInitialised());
        // A failed first initialisation has to leave the model unusable, so that no tuning is
        // built on a guessed ramp in place of the calibration.
        EXPECT_EQ(model.AdjustLUT(Display(1), VireoTune::NeutralAdjustments()).code, Code::NotInitialised);
        // A failed initialisation of an initialised model keeps what it had.
        EXPECT_FALSE(c.init(initialised).ok());
        EXPECT_TRUE(initialised.IsInitialised());
        EXPECT_EQ(initialised.GetGammaMin(), min);
    }
}

TEST_F(VireoTuneTest, TheRecordIsTextFourZeroBytesTheDocumentAndANulAndLeavesEveryOtherTag) {
    const QString path = Engine(1);
    const Tags before = icctest::RawTagsOfFile(path);
    VireoTune model;
    // The engine profile alone, without a QV01 tag, is not a tuning.
    EXPECT_FALSE(VireoTune::Active(Display(1)));
    EXPECT_EQ(VireoTune::GetXML(Display(1)), QString());
    // The model has not been initialised here: saving a record needs the display's profile but no
    // source table.
    ASSERT_TRUE(
        model.TuneValuesSave(Display(1), VireoTune::DefaultSliderValues(), VireoTune::NeutralAdjustments()).ok());

    const Tags after = icctest::RawTagsOfFile(path);
    // vcgt is among the tags compared, so saving the record by itself leaves the gamma table as it
    // was.
    EXPECT_EQ(Without(after, {"QV01"}), before);
    const QByteArray tag = after.at(QStringLiteral("QV01"));
    // Eight header bytes and the closing NUL make 9, so anything beyond that is the document.
    ASSERT_GT(tag.size(), 9);
    EXPECT_EQ(tag.left(8), QByteArray("text\0\0\0\0", 8));
    EXPECT_EQ(tag.back(), '\0');
    const QByteArray xml = tag.mid(8, tag.size() - 9);
    EXPECT_FALSE(xml.contains('\0'));
    EXPECT_EQ(tag.size(), xml.size() + 9);
    EXPECT_TRUE(xml.contains("<VireoTune>"));
    EXPECT_LT(xml.indexOf("<Bright>100</Bright>"), xml.indexOf("<Green>50</Green>"));
    EXPECT_LT(xml.indexOf("<Green>50</Green>"), xml.indexOf("<BrightnessAdjust>1</BrightnessAdjust>"));
    EXPECT_EQ(VireoTune::GetXML(Display(1)), QString::fromLatin1(xml + '\0'));
    EXPECT_TRUE(VireoTune::Active(Display(1)));

    // Round trips; a second save replaces the record and nothing else.
    const struct {
        std::vector<int64_t> sliders;
        std::vector<double> adjustments;
    } trips[] = {
        {{100, 50, 50, 50}, {1, 0, 1, 1, 1}},
        {{73, -3, 0, 12345678901}, {0.5, -0.12345678901234567, 0.98, 1e-9, 1.0 / 3.0}},
    };
    for (const auto& trip : trips) {
        ASSERT_TRUE(model.TuneValuesSave(Display(1), trip.sliders, trip.adjustments).ok());
        // The -7 matches no expected value, so an element that loading failed to fill stands out.
        std::vector<int64_t> sliders(4, -7);
        std::vector<double> adjustments(5, -7.0);
        ASSERT_TRUE(model.TuneValuesLoad(Display(1), sliders, adjustments));
        EXPECT_EQ(sliders, trip.sliders);
        EXPECT_EQ(adjustments, trip.adjustments);
        EXPECT_EQ(Without(icctest::RawTagsOfFile(path), {"QV01"}), before);
    }
    // Lists too short are refused before anything is written.
    const QByteArray file = icctest::FileBytes(path);
    EXPECT_EQ(model.TuneValuesSave(Display(1), {1, 2, 3}, {1, 0, 1, 1, 1}).code, Code::BadArguments);
    EXPECT_EQ(model.TuneValuesSave(Display(1), {1, 2, 3, 4}, {1, 0, 1, 1}).code, Code::BadArguments);
    EXPECT_EQ(icctest::FileBytes(path), file);
}

TEST_F(VireoTuneTest, LoadingReadsTheNamedElementsWithTheirDefaults) {
    Engine(0);
    // The elements count wherever they stand, under another root or nested deeper, and a repeated
    // one takes its last value. Slider numbers are cut towards zero: 73.9 gives 73 and -0.5 gives
    // 0. Text that is no number, or that overflows its type, like 1e999 as a double or 1e300 as a
    // 64-bit integer, leaves the default: 100, 50, 50, 50 for the sliders and 1, 0, 1, 1, 1 for
    // the adjustments.
    const struct {
        const char* xml;
        std::vector<int64_t> sliders;
        std::vector<double> adjustments;
    } cases[] = {
        {"<VireoTune><Gamma>73.9</Gamma></VireoTune>", {100, 73, 50, 50}, {1, 0, 1, 1, 1}},
        {"<VireoTune><Bright>-0.5</Bright><Red>49.99</Red></VireoTune>", {0, 50, 49, 50}, {1, 0, 1, 1, 1}},
        {"<?xml version=\"1.0\"?><Other><a><BlueAdjust>0.5</BlueAdjust></a><Green>70</Green>"
         "<GammaAdjust>-0.25</GammaAdjust></Other>",
         {100, 50, 50, 70},
         {1, -0.25, 1, 1, 0.5}},
        {"<VireoTune><Red>10</Red><Unknown>3</Unknown><Red>20</Red></VireoTune>", {100, 50, 20, 50}, {1, 0, 1, 1, 1}},
        {"<VireoTune><Red>many</Red><RedAdjust>1e999</RedAdjust><Bright>1e300</Bright></VireoTune>",
         {100, 50, 50, 50},
         {1, 0, 1, 1, 1}},
    };
    VireoTune model;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        PutTag(0, "QV01", Record(c.xml));
        std::vector<int64_t> sliders(4, -7);
        std::vector<double> adjustments(5, -7.0);
        ASSERT_TRUE(model.TuneValuesLoad(Display(0), sliders, adjustments));
        EXPECT_EQ(sliders, c.sliders);
        EXPECT_EQ(adjustments, c.adjustments);
    }
}

TEST_F(VireoTuneTest, ABadRecordCountsAsNoTuningAndRemoveLeavesItsProfileByteForByte) {
    const QString path = Engine(0);
    // The document is well-formed and holds a usable value; the hundred levels around it are the
    // sole reason to refuse it.
    const QByteArray deep = QByteArray("<VireoTune>") + QByteArray("<a>").repeated(100) + "<Red>1</Red>" +
                            QByteArray("</a>").repeated(100) + "</VireoTune>";
    const struct {
        const char* what;
        QByteArray tag;
        // GetXML checks the header and the size but does not parse. A malformed document can
        // therefore still be shown, while a wrong type, a cut header or an oversized tag gives an
        // empty string.
        bool textShown; // GetXML gives the stored text
    } cases[] = {
        {"not well-formed", Record("<VireoTune><Bright>1</VireoTune>"), true},
        {"a DTD with an entity",
         Record("<!DOCTYPE VireoTune [<!ENTITY e \"70\">]><VireoTune><Bright>&e;</Bright></VireoTune>"), true},
        {"nested too deep", Record(deep), true},
        {"shorter than its header", QByteArray("text\0\0", 6), false},
        {"not of type text", QByteArray("desc\0\0\0\0<VireoTune/>\0", 21), false},
        {"too large", Record(QByteArray("<VireoTune>") + QByteArray(70 * 1024, ' ') + "</VireoTune>"), false},
    };
    VireoTune model;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutTag(0, "QV01", c.tag);
        // Distinct values in every place, so that a partial write into the caller's lists would be
        // noticed.
        std::vector<int64_t> sliders{1, 2, 3, 4};
        std::vector<double> adjustments{5, 6, 7, 8, 9};
        EXPECT_FALSE(model.TuneValuesLoad(Display(0), sliders, adjustments));
        EXPECT_EQ(sliders, (std::vector<int64_t>{1, 2, 3, 4}));
        EXPECT_EQ(adjustments, (std::vector<double>{5, 6, 7, 8, 9}));
        EXPECT_FALSE(VireoTune::Active(Display(0)));
        EXPECT_EQ(VireoTune::GetXML(Display(0)).isEmpty(), !c.textShown);
        // Read after PutTag, which has rewritten the file itself; the comparison is to cover
        // Remove alone.
        const QByteArray file = icctest::FileBytes(path);
        const TuneStatus removed = VireoTune::Remove(Display(0));
        // Unlike a missing record, for which Remove succeeds, an unreadable one is reported, and
        // vcgt is not replaced.
        EXPECT_EQ(removed.code, Code::RecordUndecodable);
        EXPECT_FALSE(removed.message.isEmpty());
        EXPECT_EQ(icctest::FileBytes(path), file);
    }
    // A short list is never filled; nothing here throws.
    PutTag(0, "QV01", Record("<VireoTune><Bright>70</Bright></VireoTune>"));
    // The record is valid this time; the list with three places for four sliders is what makes
    // loading fail, before any of its values change.
    std::vector<int64_t> three{1, 2, 3};
    std::vector<double> adjustments(5, 0.0);
    EXPECT_FALSE(model.TuneValuesLoad(Display(0), three, adjustments));
    EXPECT_EQ(three, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(VireoTuneTest, RemoveRestoresTheUntunedGammaInOneSaveAndReloadsTheLUT) {
    for (size_t display : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(display);
        const QString path = Engine(display);
        const uint32_t id = DisplayId(display);
        const Tags original = icctest::RawTagsOfFile(path);
        // Loads the calibration so that untuned holds the levels Remove has to bring back.
        ASSERT_EQ(Display(display).LoadLUTFromProfile(), 0);
        const Lut untuned = ReadLut(id);

        SaveTuning(display, {0.8, 0.2, 1, 0.9, 0.95});
        const Tags tuned = icctest::RawTagsOfFile(path);
        // Saving put the tuned table into vcgt and moved the former one, byte for byte, to QV00.
        // With the record in QV01, these are the differences to the original profile.
        EXPECT_NE(tuned.at(QStringLiteral("vcgt")), original.at(QStringLiteral("vcgt")));
        EXPECT_EQ(tuned.at(QStringLiteral("QV00")), original.at(QStringLiteral("vcgt")));
        EXPECT_EQ(Without(tuned, {"vcgt", "QV00", "QV01"}), Without(original, {"vcgt"}));
        EXPECT_TRUE(VireoTune::Active(Display(display)));
        EXPECT_NE(ReadLut(id), untuned);

        ASSERT_TRUE(VireoTune::Remove(Display(display)).ok());
        const Tags removed = icctest::RawTagsOfFile(path);
        // Remove copies the backup into vcgt and drops the record but keeps QV00, so the profile
        // has one tag more than it had before the tuning.
        EXPECT_EQ(Without(removed, {"QV00"}), original);
        EXPECT_EQ(removed.at(QStringLiteral("QV00")), original.at(QStringLiteral("vcgt")));
        EXPECT_FALSE(VireoTune::Active(Display(display)));
        // No load is requested here: Remove itself has put the calibration back into the display.
        EXPECT_EQ(ReadLut(id), untuned);

        // With the record gone a second Remove has nothing to do. It succeeds and must not rewrite
        // the file.
        const QByteArray once = icctest::FileBytes(path);
        EXPECT_TRUE(VireoTune::Remove(Display(display)).ok());
        EXPECT_EQ(icctest::FileBytes(path), once);
        // The backup still holds the calibration's gamma.
        VireoTune model;
        ASSERT_TRUE(model.InitFromProfile(Display(display)).ok());
        ASSERT_TRUE(model.AdjustLUT(Display(display), VireoTune::NeutralAdjustments()).ok());
    }
}

TEST_F(VireoTuneTest, AProfileWhoseBackupDoesNotDecodeCountsAsUntunedAndIsNotTouched) {
    const QString path = Engine(0);
    SaveTuning(0, {0.9, 0, 1, 1, 1});
    // The explicit length is needed because the bytes contain zeros.
    PutTag(0, "QV00", QByteArray("vcgt\0\0\0\0\0\0\0\0\0\x03\x04\0\0\x02", 18)); // announces 1024 entries, holds none
    const QByteArray file = icctest::FileBytes(path);
    // The record is still intact, but without a readable backup the tuning could not be undone, so
    // the profile does not count as tuned.
    EXPECT_FALSE(VireoTune::Active(Display(0)));
    const TuneStatus status = VireoTune::Remove(Display(0));
    EXPECT_EQ(status.code, Code::TableUndecodable);
    EXPECT_FALSE(status.message.isEmpty());
    EXPECT_EQ(icctest::FileBytes(path), file);
    VireoTune model;
    // vcgt still decodes here, but it holds the tuned table. Initialising from it would put a
    // second tuning on top of the first, so the unreadable backup leads to a refusal.
    EXPECT_EQ(model.InitFromProfile(Display(0)).code, Code::TableUndecodable);
}

TEST_F(VireoTuneTest, AFailedSaveIsReportedAndLeavesTheProfileAsItWas) {
    const QString path = Engine(0);
    // The tuning has to be in the file before the lock is taken, since this writes the profile.
    SaveTuning(0, {0.9, 0, 1, 1, 1});
    const QByteArray file = icctest::FileBytes(path);
    // Destroyed at the end of the test body, before the fixture is torn down, so the folder can be
    // changed again by then.
    const Unwritable lock(path);
    if (!lock.Held())
        GTEST_SKIP() << "the profile file cannot be kept from being replaced here";
    VireoTune model;
    ASSERT_TRUE(model.InitFromProfile(Display(0)).ok());
    // Loading a table changes the display and not the file, so it succeeds under the lock. The
    // brightness differs from the saved 0.9, which gives the steps below something new to store.
    ASSERT_TRUE(model.AdjustLUT(Display(0), {0.7, 0, 1, 1, 1}).ok());
    // Each step is expected to fail without a trace, so the next one starts from the same file,
    // and one copy of its bytes serves for all three.
    const struct {
        const char* what;
        std::function<TuneStatus()> step;
    } steps[] = {
        {"storing the LUT", [&] { return model.UpdateMonitorProfileVCGT(Display(0)); }},
        {"storing the record",
         [&] {
             return model.TuneValuesSave(Display(0), {70, 50, 50, 50}, {0.7, 0, 1, 1, 1});
         }},
        {"removing the tuning", [&] { return VireoTune::Remove(Display(0)); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const TuneStatus status = s.step();
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.message.isEmpty());
        EXPECT_EQ(icctest::FileBytes(path), file);
    }
    // Remove was the last step to fail, so the earlier tuning must still be recognised in the
    // profile.
    EXPECT_TRUE(VireoTune::Active(Display(0)));
}

// The display's loaded table in two-byte levels (the display's own levels as fractions of full output, to the
// nearest of 0..65535).
std::array<std::vector<long>, 3> Levels16(uint32_t id) {
    const uint32_t n = display::DisplayServices::GammaTableCapacity(id);
    std::array<std::vector<float>, 3> f{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
    uint32_t filled = 0;
    EXPECT_EQ(display::DisplayServices::GetTransferByTable(id, n, f[0].data(), f[1].data(), f[2].data(), filled), 0);
    // A float carries 24 bits of precision, enough for a level divided by 65535 to return to the
    // same whole number after multiplying and rounding.
    std::array<std::vector<long>, 3> levels;
    for (size_t ch = 0; ch < 3; ++ch)
        for (uint32_t i = 0; i < filled; ++i)
            levels[ch].push_back(std::lround(f[ch][i] * 65535.0));
    return levels;
}

// A saved tuning is the table shown, to the last level: loaded again from the profile it keeps every entry, so a
// gamma change after the save keeps each channel's top (the white) where it was. The calibration's tops (0.95, 0.8
// and 0.6 of full output) lie between the display's 1024 levels.
TEST_F(VireoTuneTest, ASavedTuningIsTheTableShownSoAGammaChangeAfterItKeepsEveryTop) {
    Engine(0);
    const uint32_t id = DisplayId(0);
    VireoTune model;
    ASSERT_TRUE(model.InitFromProfile(Display(0)).ok());
    ASSERT_TRUE(model.AdjustLUT(Display(0), {1, 0.2, 1, 1, 1}).ok());
    const std::array<std::vector<long>, 3> shown = Levels16(id);
    ASSERT_EQ(shown[0].size(), 1024u);
    ASSERT_TRUE(model.UpdateMonitorProfileVCGT(Display(0)).ok());
    // Replaces the table loaded by AdjustLUT with the one decoded from the stored vcgt, so the
    // next reading shows what saving has kept.
    ASSERT_EQ(Display(0).LoadLUTFromProfile(), 0);
    const std::array<std::vector<long>, 3> saved = Levels16(id);
    // Compared without tolerance. Had the table passed through the display's 1024 levels, red's
    // top of 0.95 would have become 972 / 1023, about 62268 of 65535 instead of 62258, and the
    // white would shift on reloading.
    for (size_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(saved[ch], shown[ch]) << "channel " << ch;

    // The gamma exponent acts on a fraction of the channel's top, and 1 raised to any power is 1,
    // so the last entry must not move. The offset 0.0 goes back to the calibration itself, whose
    // top is the same.
    for (double gamma : {0.4, -0.1, 0.0}) {
        SCOPED_TRACE(gamma);
        ASSERT_TRUE(model.AdjustLUT(Display(0), {1, gamma, 1, 1, 1}).ok());
        const std::array<std::vector<long>, 3> changed = Levels16(id);
        for (size_t ch = 0; ch < 3; ++ch)
            EXPECT_EQ(changed[ch].back(), saved[ch].back()) << "channel " << ch;
    }
}

// A display whose LUT has neither 256 nor 1024 entries: its tuned table is stored as the profile writer stores a
// calibration, resampled to 1024 two-byte entries.
TEST_F(VireoTuneTest, ATunedTableOfAnySizeIsStoredResampled) {
    // The changed world is set before the new backend is made, so that ActiveDisplays reports the
    // one panel with 4096 entries.
    simulation::World world = simulation::World::BuiltIn();
    world.panels.resize(1);
    world.panels[0].gammaTableSize = 4096;
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(active.size(), 1u);
    // A display object of its own, because those of the fixture were made for the displays of the
    // previous world.
    auto wide = std::make_shared<icctest::TestDisplay>(active[0]);
    const uint32_t id = wide->GetMonitorHandle();
    const QString path = InFolder(QStringLiteral("Wide.icc"));
    // The profile starts without a vcgt, so the tag read further down can only come from the save.
    ASSERT_TRUE(icctest::WriteFile(path, icctest::BuildProfile({{"desc", QByteArray("desc: wide")}})));
    ASSERT_TRUE(colormgmt::AssignProfile(id, path));

    std::vector<uint32_t> ramp(4096);
    for (uint32_t i = 0; i < 4096; ++i)
        ramp[i] = i * 3 / 4; // three quarters of full scale at the top
    ASSERT_EQ(DeviceSupport::SetLUT(id, ramp, ramp, ramp, 4096, false), 0);
    // The model is deliberately left without a source table: storing takes the entries from the
    // display's LUT, into which the ramp was put directly.
    VireoTune model;
    ASSERT_TRUE(model.UpdateMonitorProfileVCGT(*wide).ok());
    const QByteArray vcgt = icctest::RawTagsOfFile(path).at(QStringLiteral("vcgt"));
    colormgmt::VideoCardGamma decoded;
    ASSERT_EQ(colormgmt::DecodeVcgt(vcgt, decoded), colormgmt::VcgtStatus::Ok);
    EXPECT_EQ(decoded.entrySize, 2);
    ASSERT_EQ(decoded.red.size(), 1024u);
    // Index 341 is a third of 1023, so about 0.75 / 3 = 0.25 is expected. The tolerance leaves
    // room for the rounding in the ramp and in the resampling.
    for (size_t i : {size_t{0}, size_t{341}, size_t{1023}})
        EXPECT_NEAR(decoded.blue[i], 0.75 * static_cast<double>(i) / 1023.0, 2e-3) << i;
}

// On a private X server without simulation: the tuned table is loaded into the output's gamma ramp in its own
// scale (a calibration whose tops lie below full output, halved, reads back halved through XRandR), and Remove
// loads the untuned calibration again.
TEST(VireoTuneOnXServer, TheTunedTableReadsBackThroughRandRAndRemoveRestoresTheCalibration) {
    // Gives the test a home of its own, so that the profile and its assignment do not end up among
    // the user's.
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    testsupport::XvfbProcess server;
    QString error;
    // Installed is asked first, so Start is not tried without the program. A machine without the
    // server skips the test and does not fail it.
    if (!testsupport::XvfbProcess::Installed() || !server.Start(QStringLiteral("1024x768x24"), {}, error))
        GTEST_SKIP() << "no private X server: " << error.toStdString();
    // The program's display and display layer point at the server while the test runs.
    struct OnServer {
        // Initialised before the constructor body changes the variable. qgetenv gives a null array
        // for an unset variable, which the destructor tells apart from one that was set but empty.
        QByteArray saved = qgetenv("DISPLAY");
        explicit OnServer(const QString& name) {
            qputenv("DISPLAY", name.toLatin1());
            display::DisplayServices::SetBackend(display::MakeX11Backend(name));
        }
        // This object is declared after the server and therefore destroyed before it, so the
        // backend is dropped while the server is still running.
        ~OnServer() {
            display::DisplayServices::SetBackend(nullptr);
            if (saved.isNull())
                qunsetenv("DISPLAY");
            else
                qputenv("DISPLAY", saved);
        }
    } onServer(server.Name());
    const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
    ASSERT_FALSE(active.empty());
    Lutrix output(active.front());
    const uint32_t id = output.GetMonitorHandle();
    const auto n = static_cast<int64_t>(display::DisplayServices::GammaTableCapacity(id));
    // The ramp below divides by n - 1, which would be 0 for a single entry.
    ASSERT_GE(n, 2);

    // This system's profile with a two-byte calibration whose tops are 0.9, 0.8 and 0.6 of full output.
    tuning::Table calibration;
    calibration.entries = n;
    calibration.scale = 65535;
    // The same numbers are kept twice: per channel for the expected arithmetic, and as one list,
    // red then green then blue, for the bytes of the vcgt.
    std::vector<uint32_t> entries;
    const double tops[3] = {0.9, 0.8, 0.6};
    std::vector<uint32_t>* channels[3] = {&calibration.red, &calibration.green, &calibration.blue};
    for (int ch = 0; ch < 3; ++ch)
        for (int64_t i = 0; i < n; ++i) {
            const auto v = static_cast<uint32_t>(std::lround(65535.0 * tops[ch] * static_cast<double>(i) / (n - 1)));
            channels[ch]->push_back(v);
            entries.push_back(v);
        }
    const QString path = colormgmt::EnsureUserProfileFolder() + QStringLiteral("/Output.icc");
    ASSERT_TRUE(icctest::WriteFile(
        path, icctest::BuildProfile(
                  {{"desc", QByteArray("desc: output")},
                   {"TCPt", QByteArray("mark")},
                   {"vcgt", icctest::VcgtTag(0, icctest::VcgtTable(3, static_cast<uint16_t>(n), 2, entries))}})));
    ASSERT_TRUE(colormgmt::AssignProfile(id, path));
    ASSERT_EQ(output.LoadLUTFromProfile(), 0);
    // Read back from the server and not computed, so the final comparison after Remove can be
    // exact whatever rounding the gamma ramp brings.
    const Lut untuned = ReadLut(id);

    VireoTune model;
    ASSERT_TRUE(model.InitFromProfile(output).ok());
    const tuning::Adjustments half{0.5, 0.1, 1.0, 0.9, 1.0};
    ASSERT_TRUE(model.AdjustLUT(output, {half.brightness, half.gammaOffset, half.red, half.green, half.blue}).ok());
    const Lut tuned = ReadLut(id);
    const tuning::Table expected =
        tuning::Build(tuning::Apply(tuning::Sample(calibration), half), n, calibration.scale);
    ASSERT_EQ(tuned.n, n);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        // Converts a value on the profile's scale of 65535 to the LUT's levels of 0 to n - 1. One
        // level of tolerance covers the rounding on the way through the server.
        const double level = static_cast<double>(n - 1) / 65535.0;
        ASSERT_NEAR(tuned.r[i], expected.red[i] * level, 1.0) << i;
        ASSERT_NEAR(tuned.g[i], expected.green[i] * level, 1.0) << i;
        ASSERT_NEAR(tuned.b[i], expected.blue[i] * level, 1.0) << i;
    }
    // The tops follow from the factors alone, since gamma leaves them in place: red 0.5 * 0.9 =
    // 0.45, green 0.5 * 0.9 gain * 0.8 = 0.36.
    EXPECT_NEAR(tuned.r.back(), 0.45 * static_cast<double>(n - 1), 1.0);
    EXPECT_NEAR(tuned.g.back(), 0.36 * static_cast<double>(n - 1), 1.0);

    ASSERT_TRUE(model.UpdateMonitorProfileVCGT(output).ok());
    ASSERT_TRUE(model.TuneValuesSave(output, {50, 60, 40, 50}, {0.5, 0.1, 1.0, 0.9, 1.0}).ok());
    EXPECT_TRUE(VireoTune::Active(output));
    ASSERT_TRUE(VireoTune::Remove(output).ok());
    // Remove has loaded the restored calibration into the output by itself; no LoadLUTFromProfile
    // comes in between.
    EXPECT_EQ(ReadLut(id), untuned);
    EXPECT_FALSE(VireoTune::Active(output));
}

} // namespace
