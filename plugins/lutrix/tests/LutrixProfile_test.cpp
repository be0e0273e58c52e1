/*
 * Saves display profiles from made-up calibrations on two simulated displays and checks the
 * resulting files, tags, assignments and error codes. The fixture installs a callback object that
 * supplies the preferences and records reports, and wraps each display in an object whose readings
 * the tests may edit. A test normally calls Calibrate first, because a save without readings is
 * refused, then saves and reads the result back through Little CMS, the raw tag reader or the
 * engine's own data. Saves within one test share the profile folder and the displays' assigned
 * profiles, so their order matters.
 */
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/DisplayProfile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A display object with a calibration put in place directly, as the measuring runs would leave it.
class CalibratedDisplay : public Lutrix {
public:
    using Lutrix::Lutrix;
    // Reaches LoadVideoLUT of the base, so the table goes through the object and LastLoadedLUT()
    // can return it afterwards.
    int32_t Load(const VideoLUT& lut) { return LoadVideoLUT(lut); }
    // This and the next two accessors return references, so a test changes the object's own state
    // and the next save sees it.
    LutrixReadings& Readings() { return mReadings; }
    LutrixTarget& Target() { return mTarget; }
    LutrixCalibration& Calibration() { return mCalibration; }
};

// The program's callback object with the two profile preferences and a sensor serial.
class ProfileAccess : public lutrixtest::RecordingAccess {
public:
    void GetPrefsVal_(int64_t index, int64_t& value) override {
        // Index 0 is the adaptation choice and index 1 the file version. Other indices give -888,
        // a value the version test also feeds in for both preferences.
        value = index == 0 ? camMode : index == 1 ? fileVersion : -888;
    }
    void GetStringVal_(int64_t id, QString& text) override {
        // Text 5 is the sensor serial that a save stores in the profile; other ids are left to the
        // recording base.
        if (id == 5)
            text = serial;
        else
            RecordingAccess::GetStringVal_(id, text);
    }
    int64_t camMode = 0;
    int64_t fileVersion = 0;
    QString serial = QStringLiteral("TQ-004217");
};

// A Little CMS profile handle is a plain void pointer, so unique_ptr<void> needs a deleter of its
// own. It is not called for null, so a failed open needs no special handling.
struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

Profile OpenProfile(const QString& path) { return Profile(cmsOpenProfileFromFile(QFile::encodeName(path), "r")); }

QString ReadText(cmsHPROFILE profile, cmsTagSignature signature) {
    const auto* mlu = static_cast<const cmsMLU*>(cmsReadTag(profile, signature));
    if (mlu == nullptr)
        return QStringLiteral("<none>");
    // With a null buffer the call returns the size needed in bytes, so it is divided by the size
    // of wchar_t. The extra element keeps the text terminated.
    std::vector<wchar_t> text(cmsMLUgetWide(mlu, "en", "US", nullptr, 0) / sizeof(wchar_t) + 1, L'\0');
    cmsMLUgetWide(mlu, "en", "US", text.data(), static_cast<cmsUInt32Number>(text.size() * sizeof(wchar_t)));
    return QString::fromWCharArray(text.data());
}

// Sends one gray level, 0 to 1 in all three channels, through the profile to XYZ. The adaptation
// state matters for the absolute intent: 1.0 treats the observer as fully adapted, 0.0 as not
// adapted. Black point compensation is off, so it cannot shift the dark levels.
cmsCIEXYZ DeviceToXYZ(cmsHPROFILE profile, cmsUInt32Number intent, double adaptation, double level) {
    Profile xyz(cmsCreateXYZProfile());
    cmsHPROFILE chain[2] = {profile, xyz.get()};
    cmsBool bpc[2] = {FALSE, FALSE};
    cmsUInt32Number intents[2] = {intent, intent};
    cmsFloat64Number states[2] = {adaptation, adaptation};
    Transform t(cmsCreateExtendedTransform(nullptr, 2, chain, bpc, intents, states, nullptr, 0, TYPE_RGB_DBL,
                                           TYPE_XYZ_DBL, cmsFLAGS_NOCACHE));
    // Negative values cannot pass for a color, so a transform that could not be created fails the
    // caller's comparisons.
    cmsCIEXYZ out{-1, -1, -1};
    if (!t)
        return out;
    const double rgb[3] = {level, level, level};
    cmsDoTransform(t.get(), rgb, &out, 1);
    return out;
}

// Gives x for which == 0 and y otherwise. The sum must not be zero, which holds for the whites
// passed in here.
double Chromaticity(const cmsCIEXYZ& c, int which) { return (which == 0 ? c.X : c.Y) / (c.X + c.Y + c.Z); }

XYZColor Scaled(XYZColor c, double f) { return {c.X * f, c.Y * f, c.Z * f}; }

class ProfileOnSimulatedDisplays : public lutrixtest::SimulatedDisplays {
protected:
    void SetUp() override {
        SimulatedDisplays::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure())
            return;
        mAccess = std::make_shared<ProfileAccess>();
        RBA_SetObject(mAccess);
        const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
        // The tests index mDisplays with 0 and 1 without checking, so the fixture insists on
        // exactly two.
        ASSERT_EQ(displays.size(), 2u);
        for (const display::ActiveDisplay& d : displays)
            mDisplays.push_back(std::make_shared<CalibratedDisplay>(d));
    }

    // Readings of a calibrated panel: sRGB-like primaries, a corrected white that is not D65 (so the two
    // adaptations differ), a 120 cd/m2 white and a small black; a correction LUT of the display's size loaded.
    void Calibrate(CalibratedDisplay& d) {
        LutrixReadings& r = d.Readings();
        // The primaries are scaled to a full white of 150, so red has a luminance of 0.2126 * 150
        // = 31.89.
        r.uncorrectedRed = Scaled({0.4124, 0.2126, 0.0193}, 150.0);
        r.uncorrectedGreen = Scaled({0.3576, 0.7152, 0.1192}, 150.0);
        r.uncorrectedBlue = Scaled({0.1805, 0.0722, 0.9505}, 150.0);
        r.hasPhosphors = true;
        r.uncorrectedWhite = {143.0, 150.0, 163.0};
        r.uncorrectedBlack = {0.2, 0.21, 0.25};
        r.hasUncorrected = true;
        // These factors equal the top entries of the three LUT columns below, so readings and
        // table describe the same correction. The white's luminance becomes 150 * (0.2126 * 0.95 +
        // 0.7152 * 0.8 + 0.0722 * 0.6), about 122.6.
        const XYZColor red = Scaled(r.uncorrectedRed, 0.95), green = Scaled(r.uncorrectedGreen, 0.8),
                       blue = Scaled(r.uncorrectedBlue, 0.6);
        r.correctedWhite = {red.X + green.X + blue.X, red.Y + green.Y + blue.Y, red.Z + green.Z + blue.Z};
        r.correctedBlack = {0.19, 0.2, 0.24};
        r.hasCorrected = true;
        d.Target().gamma = 2.4;
        // A fixed stamp makes two Calibrate calls count as the same calibration of a display.
        // Tests add to it when they need a recalibration. The value is above 2147483647, so it
        // does not fit a signed 32-bit integer.
        d.Calibration().rawTimeStamp = 3'800'000'000u;
        const size_t size = display::DisplayServices::GammaTableCapacity(d.GetMonitorHandle());
        VideoLUT lut;
        for (size_t i = 0; i < size; ++i) {
            // Dividing by size - 1 makes the last entry exactly 1, so the columns end at 0.95, 0.8
            // and 0.6. It needs a table of at least two entries.
            const double x = static_cast<double>(i) / static_cast<double>(size - 1);
            // The different exponents keep the three columns distinct, so swapped channels or a
            // linear table would show up in the comparisons.
            lut.red.push_back(0.95 * std::pow(x, 1.1));
            lut.green.push_back(0.8 * std::pow(x, 0.9));
            lut.blue.push_back(0.6 * x);
        }
        // A failure here leaves only Calibrate. The test is marked as failed but goes on in its
        // caller.
        ASSERT_EQ(d.Load(lut), 0);
    }

    QString Folder() const { return UserPath(QStringLiteral("data/icc")); }
    QString Saved(const QString& file) const { return Folder() + QLatin1Char('/') + file; }

    std::shared_ptr<ProfileAccess> mAccess;
    std::vector<std::shared_ptr<CalibratedDisplay>> mDisplays;
};

TEST_F(ProfileOnSimulatedDisplays, ProfilesOpenAndTakeDeviceWhiteToTheTargetWhiteInBothVersionsAndAdaptations) {
    struct Case {
        int64_t fileVersion;
        int64_t camMode;
        cmsUInt32Number encodedMajor;
        double version;
    };
    // The last row has neither preference set to a known choice and must behave like the 0, 0 row.
    const Case cases[] = {{0, 0, 2, 2.4}, {0, 1, 2, 2.4}, {1, 0, 4, 4.3}, {1, 1, 4, 4.3}, {-888, -888, 2, 2.4}};
    CalibratedDisplay& d = *mDisplays[0];
    Calibrate(d);
    const XYZColor w = d.Readings().correctedWhite;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ICC_FileVersion " << c.fileVersion << " CAM_Mode " << c.camMode);
        mAccess->fileVersion = c.fileVersion;
        mAccess->camMode = c.camMode;
        // All rows save under one name with an unchanged time stamp, so each save replaces the
        // file of the row before.
        ASSERT_EQ(
            SaveProfileToDisk(mDisplays[0], QStringLiteral("Desk left"), QStringLiteral("<Uncorrected/>"), 1, false),
            0);
        const Profile p = OpenProfile(Saved(QStringLiteral("Desk left.icc")));
        ASSERT_TRUE(p);
        EXPECT_EQ(cmsGetDeviceClass(p.get()), cmsSigDisplayClass);
        EXPECT_EQ(cmsGetColorSpace(p.get()), cmsSigRgbData);
        EXPECT_EQ(cmsGetPCS(p.get()), cmsSigXYZData);
        // The version is encoded with the major number in the top byte, for example 0x02400000 for
        // 2.4, and the shift leaves 2.
        EXPECT_EQ(cmsGetEncodedICCversion(p.get()) >> 24, c.encodedMajor);
        EXPECT_NEAR(cmsGetProfileVersion(p.get()), c.version, 1e-9);
        EXPECT_TRUE(cmsIsMatrixShaper(p.get()));
        EXPECT_EQ(ReadText(p.get(), cmsSigProfileDescriptionTag), QStringLiteral("Desk left"));
        EXPECT_TRUE(ReadText(p.get(), cmsSigCopyrightTag).contains(QStringLiteral("corvane"), Qt::CaseInsensitive));
        EXPECT_EQ(ReadText(p.get(), cmsSigDeviceModelDescTag), QStringLiteral("CV-27 Pro"));
        EXPECT_EQ(ReadText(p.get(), cmsSigDeviceMfgDescTag), QStringLiteral("CVN"));
        const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(p.get(), cmsSigLuminanceTag));
        ASSERT_NE(lumi, nullptr);
        // The tag holds the absolute luminance of the corrected white, about 122.6, not a value
        // scaled to 1.
        EXPECT_NEAR(lumi->Y, w.Y, 0.01);

        // Relative colorimetry: the PCS white. Absolute (observer not adapted): the measured white.
        const cmsCIEXYZ relative = DeviceToXYZ(p.get(), INTENT_RELATIVE_COLORIMETRIC, 1.0, 1.0);
        const cmsCIEXYZ* d50 = cmsD50_XYZ();
        EXPECT_NEAR(relative.X, d50->X, 2e-3);
        EXPECT_NEAR(relative.Y, d50->Y, 2e-3);
        EXPECT_NEAR(relative.Z, d50->Z, 2e-3);
        const cmsCIEXYZ absolute = DeviceToXYZ(p.get(), INTENT_ABSOLUTE_COLORIMETRIC, 0.0, 1.0);
        EXPECT_NEAR(Chromaticity(absolute, 0), w.X / (w.X + w.Y + w.Z), 1e-3);
        EXPECT_NEAR(Chromaticity(absolute, 1), w.Y / (w.X + w.Y + w.Z), 1e-3);
        // Even the absolute intent is relative in luminance: device white comes out as Y = 1, and
        // only its chromaticity is that of the measured white.
        EXPECT_NEAR(absolute.Y, 1.0, 2e-3);

        // wtpt: the display's white in version 2, the PCS white in version 4; chad diagonal only for XYZ scaling.
        const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(p.get(), cmsSigMediaWhitePointTag));
        ASSERT_NE(wtpt, nullptr);
        // The white is about 117.9 / 122.6 = 0.962 in X against 0.964 for D50. The tolerance of
        // 0.001 is tight enough to tell the two versions apart.
        EXPECT_NEAR(wtpt->X, c.encodedMajor == 4 ? d50->X : w.X / w.Y, 1e-3);
        EXPECT_NEAR(wtpt->Z, c.encodedMajor == 4 ? d50->Z : w.Z / w.Y, 1e-3);
        const auto* chad = static_cast<const double*>(cmsReadTag(p.get(), cmsSigChromaticAdaptationTag));
        ASSERT_NE(chad, nullptr);
        // Elements 1 and 3 are the first off-diagonal pair of the row-major 3x3 matrix. They
        // vanish for mode 1 and must not vanish for the others, -888 included.
        EXPECT_EQ(std::abs(chad[1]) + std::abs(chad[3]) < 1e-6, c.camMode == 1);
    }
}

TEST_F(ProfileOnSimulatedDisplays, ToneCurvesFollowTheCalibratedGrayRampElseTheTarget) {
    CalibratedDisplay& d = *mDisplays[0];
    Calibrate(d);
    const double black = d.Readings().correctedBlack.Y;
    const double white = d.Readings().correctedWhite.Y;
    struct Case {
        const char* what;
        double rampGamma; // 0: no corrected gray ramp
        double targetGamma;
        double expectedGamma;
    };
    // The first row gives the target a different gamma from the ramp, so a curve that wrongly
    // followed the target would be seen. At level 0.5 a gamma of 2.1 gives 0.233 and 2.4 gives
    // 0.189, far beyond the tolerance.
    const Case cases[] = {{"measured ramp", 2.1, 2.4, 2.1}, {"target gamma", 0.0, 1.8, 1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.Target().gamma = c.targetGamma;
        // Without clearing, the ramp of the first row would still be there and win over the target
        // gamma in the second.
        d.Readings().rampCorrectedGray.clear();
        for (int i = 0; c.rampGamma > 0.0 && i < 16; ++i) {
            // The 16 steps sit at 15, 31 and so on up to 255, so the last one is the white itself.
            // Zero is not among them, and the luminance starts from the measured black.
            const double y = black + (white - black) * std::pow((16.0 * i + 15.0) / 255.0, c.rampGamma);
            d.Readings().rampCorrectedGray.push_back({y * 0.95, y, y * 1.09});
        }
        ASSERT_EQ(SaveProfileToDisk(mDisplays[0], QStringLiteral("curves"), 1, false), 0);
        const Profile p = OpenProfile(Saved(QStringLiteral("curves.icc")));
        ASSERT_TRUE(p);
        for (double level : {0.1, 0.3, 0.5, 0.8}) {
            SCOPED_TRACE(level);
            // The expected curve is a pure power without the black's luminance, so the black
            // offset in the ramp must have been taken out.
            EXPECT_NEAR(DeviceToXYZ(p.get(), INTENT_RELATIVE_COLORIMETRIC, 1.0, level).Y,
                        std::pow(level, c.expectedGamma), 3e-3);
        }
    }
}

TEST_F(ProfileOnSimulatedDisplays, TheCalibrationTableRoundTripsAtTheDisplaysTableSize) {
    struct Case {
        size_t display;
        int entries;
        int entrySize;
        qsizetype tagSize;
    };
    // A vcgt table has 18 bytes ahead of its entries: 18 + 3 * 1024 * 2 = 6162 for the first
    // display and 18 + 3 * 256 * 1 = 786 for the second.
    const Case cases[] = {{0, 1024, 2, 6162}, {1, 256, 1, 786}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        CalibratedDisplay& d = *mDisplays[c.display];
        Calibrate(d);
        ASSERT_EQ(SaveProfileToDisk(mDisplays[c.display], QStringLiteral("table"), 1, false), 0);
        const std::optional<QByteArray> raw = colormgmt::ReadRawTagFromFile(Saved(QStringLiteral("table.icc")), "vcgt");
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->size(), c.tagSize);
        // The entry size is a big-endian 16-bit number at bytes 16 and 17, so its low byte is
        // enough here.
        EXPECT_EQ(static_cast<uint8_t>(raw->at(17)), c.entrySize);
        colormgmt::VideoCardGamma vcgt;
        ASSERT_EQ(colormgmt::DecodeVcgt(*raw, vcgt), colormgmt::VcgtStatus::Ok);
        const VideoLUT& loaded = d.LastLoadedLUT();
        const std::vector<double>* decoded[3] = {&vcgt.red, &vcgt.green, &vcgt.blue};
        const std::vector<double>* expected[3] = {&loaded.red, &loaded.green, &loaded.blue};
        // Rounding to the stored integer may move a value by half a step, which sets the tolerance
        // below for 8-bit and 16-bit tables.
        const double step = c.entrySize == 1 ? 1.0 / 255.0 : 1.0 / 65535.0;
        for (int ch = 0; ch < 3; ++ch) {
            ASSERT_EQ(decoded[ch]->size(), static_cast<size_t>(c.entries));
            const std::vector<double> want = colormgmt::Resample(*expected[ch], c.entries);
            for (int i = 0; i < c.entries; ++i)
                ASSERT_NEAR((*decoded[ch])[i], want[i], 0.5 * step + 1e-6) << "channel " << ch << " entry " << i;
        }
    }
}

TEST_F(ProfileOnSimulatedDisplays, TheCalibrationTableIsTheCorrectionTheDisplayShowsAfterARun) {
    // A run loads a linear table to measure, then puts its correction back directly, as its last steps do.
    CalibratedDisplay& d = *mDisplays[0];
    Calibrate(d);
    // Copied before the display's tables change, so the comparison at the end does not depend on
    // what the object then holds.
    const VideoLUT correction = d.LastLoadedLUT();
    d.Calibration().correction = {correction.red, correction.green, correction.blue};
    ASSERT_EQ(d.SetLinear(), 0);
    const size_t size = correction.Size();
    std::vector<float> red(correction.red.begin(), correction.red.end());
    std::vector<float> green(correction.green.begin(), correction.green.end());
    std::vector<float> blue(correction.blue.begin(), correction.blue.end());
    // This writes to the display without going through LoadVideoLUT. A save that relied on the
    // object's last load alone could therefore pick up the linear table.
    ASSERT_EQ(display::DisplayServices::SetTransferByTable(d.GetMonitorHandle(), uint32_t(size), red.data(),
                                                           green.data(), blue.data()),
              display::kSuccess);

    ASSERT_EQ(SaveProfileToDisk(mDisplays[0], QStringLiteral("after-run"), 1, false), 0);
    const std::optional<QByteArray> raw = colormgmt::ReadRawTagFromFile(Saved(QStringLiteral("after-run.icc")), "vcgt");
    ASSERT_TRUE(raw);
    colormgmt::VideoCardGamma vcgt;
    ASSERT_EQ(colormgmt::DecodeVcgt(*raw, vcgt), colormgmt::VcgtStatus::Ok);
    // Blue shows the difference best: the correction ends at 0.6, while a linear table would end
    // at 1.0.
    const std::vector<double> want = colormgmt::Resample(correction.blue, vcgt.blue.size());
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_NEAR(vcgt.blue[i], want[i], 1.0 / 65535.0 + 1e-6) << "entry " << i;
}

TEST_F(ProfileOnSimulatedDisplays, QV02HoldsTheTextWithExactlyOneNulAndOnlyTheFiveArgumentFormWritesIt) {
    Calibrate(*mDisplays[0]);
    const QString xml = QStringLiteral("<Uncorrected><R>61.8600;31.8900;2.8950</R></Uncorrected>\n");
    // The tag starts with its type name and four zero bytes. The explicit length 8 is needed
    // because the literal would otherwise be cut at its first NUL.
    const QByteArray expected = QByteArray("text\0\0\0\0", 8) + xml.toUtf8() + QByteArray(1, '\0');
    // Text that already ends in a NUL must not get a second one, so both inputs give the same
    // bytes.
    for (const QString& given : {xml, xml + QChar(u'\0')}) {
        ASSERT_EQ(SaveProfileToDisk(mDisplays[0], QStringLiteral("tagged"), given, 1, true), 0);
        EXPECT_EQ(colormgmt::ReadRawTagFromFile(Saved(QStringLiteral("tagged.icc")), "QV02"), expected);
    }
    ASSERT_EQ(SaveProfileToDisk(mDisplays[0], QStringLiteral("profiled"), 0, false), 0);
    EXPECT_FALSE(colormgmt::ReadRawTagFromFile(Saved(QStringLiteral("profiled.icc")), "QV02"));
    // The shorter form leaves out QV02 only; the TCPt tag is still written.
    EXPECT_TRUE(colormgmt::ReadRawTagFromFile(Saved(QStringLiteral("profiled.icc")), "TCPt"));
}

TEST_F(ProfileOnSimulatedDisplays, TheAssignedProfileBecomesTheDisplaysAndGivesBackItsCalibration) {
    struct Case {
        size_t display;
        const char* monitorName;
    };
    const Case cases[] = {{0, "CV-27 Pro-1"}, {1, "Right panel-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monitorName);
        const std::shared_ptr<CalibratedDisplay> d = mDisplays[c.display];
        // Nothing this engine wrote is assigned yet, so the serial is empty and the stamp 0.
        EXPECT_TRUE(d->GetProfileSensorSN().isEmpty());
        EXPECT_EQ(d->GetRawTimeStamp(0), 0u);
        Calibrate(*d);
        const uint32_t id = d->GetMonitorHandle();
        // The name already carries its extension and must not end up as "Studio.icc.icc". The last
        // argument asks for the profile to be assigned to the display as well.
        ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Studio.icc"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
        EXPECT_EQ(colormgmt::AssignedProfilePath(id), Saved(QStringLiteral("Studio.icc")));
        QString name, extension, serial;
        d->GetProfileName(name, extension);
        EXPECT_EQ(name, QStringLiteral("Studio"));
        EXPECT_EQ(extension, QStringLiteral(".icc"));
        d->GetProfileSensorSN(serial);
        EXPECT_EQ(serial, QStringLiteral("TQ-004217"));
        EXPECT_EQ(d->GetProfileSensorSN(), serial);
        EXPECT_EQ(d->GetProfileMonitorName(), QString::fromUtf8(c.monitorName));
        EXPECT_EQ(d->GetRawTimeStamp(0), 3'800'000'000u);
        // The display's LUT holds the profile's table; the stored correction is the loaded one.
        const lutrixtest::Tables t = lutrixtest::ReadTables(id);
        ASSERT_EQ(t.red.size(), d->LastLoadedLUT().Size());
        // The second display's profile stores 8-bit entries, so the table read back may differ
        // from the loaded one by half of 1/255.
        EXPECT_NEAR(t.green[t.green.size() / 2], d->LastLoadedLUT().green[t.green.size() / 2], 0.5 / 255 + 1e-6);
        const std::optional<EngineProfileData> data = ReadEngineProfileData(Saved(QStringLiteral("Studio.icc")));
        ASSERT_TRUE(data);
        // Also guards the back() call on the next line against an empty table.
        ASSERT_GE(data->correction[2].size(), 16u);
        EXPECT_NEAR(data->correction[2].back(), 0.6, 1e-6);
        EXPECT_DOUBLE_EQ(data->readings.correctedWhite.Y, d->Readings().correctedWhite.Y);
        EXPECT_EQ(data->target.gamma, 2.4);
        // Another program's profile carries none of it.
        const QString foreign = Saved(QStringLiteral("foreign.icc"));
        ASSERT_TRUE(lutrixtest::WriteDisplayProfile(foreign, QByteArray()));
        // Assigned past the object d, which must nevertheless answer from the display's present
        // profile and not from values it remembers.
        ASSERT_TRUE(colormgmt::UseProfile(id, foreign));
        EXPECT_TRUE(d->GetProfileSensorSN().isEmpty());
        EXPECT_TRUE(d->GetProfileMonitorName().isEmpty());
        EXPECT_EQ(d->GetRawTimeStamp(0), 0u);
    }
    EXPECT_TRUE(mAccess->reports.empty());
}

// A new object of a display (a new start) takes back the calibration that the display's profile keeps: readings,
// target, calibration modes and the profile's table as its correction, which switching the correction on loads.
// Only a profile this engine wrote for a display of that name counts, and only for an object without its own.
TEST_F(ProfileOnSimulatedDisplays, ANewObjectTakesBackTheCalibrationItsProfileKeeps) {
    const std::shared_ptr<CalibratedDisplay> d = mDisplays[0];
    Calibrate(*d);
    // These settings differ from what a new object reports or is given, so finding them in the
    // restored object proves they came through the profile.
    d->SetUserWhiteLuminance(200.0);
    d->mLuminanceMode = 1;
    d->mGrayBalanced = 2;
    d->Calibration().correction = {d->LastLoadedLUT().red, d->LastLoadedLUT().green, d->LastLoadedLUT().blue};
    d->Calibration().calibrated = QDateTime::currentDateTime();
    const uint32_t id = d->GetMonitorHandle();
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Studio.icc"), 1, true), 0);
    // The tables as the assignment left them are the reference for what the restored correction
    // must load.
    const lutrixtest::Tables shown = lutrixtest::ReadTables(id);

    const display::ActiveDisplay first = display::DisplayServices::ActiveDisplays().at(0);
    // Built from the same display but sharing no memory with d, so whatever it restores was read
    // from the assigned profile.
    CalibratedDisplay restarted(first);
    ASSERT_TRUE(restarted.RestoreStoredCalibration());
    EXPECT_EQ(restarted.HasBeenCalibrated(), 1);
    EXPECT_EQ(restarted.GetTargetWhiteLuminance(), 200.0);
    EXPECT_EQ(restarted.GetTargetGamma(), 2.4);
    EXPECT_EQ(restarted.mLuminanceMode, 1);
    EXPECT_EQ(restarted.mGrayBalanced, 2);
    EXPECT_DOUBLE_EQ(restarted.Readings().correctedWhite.Y, d->Readings().correctedWhite.Y);
    EXPECT_FALSE(restarted.RestoreStoredCalibration()) << "an object with a calibration keeps its own";
    // Puts a linear table on the display first; otherwise the old correction would still be there
    // and LoadCorrection could pass without doing anything.
    ASSERT_EQ(restarted.SetLinear(), 0);
    ASSERT_EQ(restarted.LoadCorrection(), 0);
    const lutrixtest::Tables loaded = lutrixtest::ReadTables(id);
    // Exact equality is possible because both loads take the same table from the same profile.
    EXPECT_EQ(loaded.red, shown.red);
    EXPECT_EQ(loaded.blue, shown.blue);

    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case refused[] = {
        {"another program's profile",
         [&] {
             const QString foreign = Saved(QStringLiteral("foreign.icc"));
             ASSERT_TRUE(lutrixtest::WriteDisplayProfile(foreign, QByteArray()));
             ASSERT_TRUE(colormgmt::UseProfile(id, foreign));
         }},
        {"the profile of another display",
         [&] {
             const std::shared_ptr<CalibratedDisplay> other = mDisplays[1];
             Calibrate(*other);
             other->Calibration().calibrated = QDateTime::currentDateTime();
             // Saved without assigning, since a save assigns to the object's own display. The next
             // line gives the file to the first display instead, whose name does not fit it.
             ASSERT_EQ(SaveProfileToDisk(other, QStringLiteral("Side.icc"), 1, false), 0);
             ASSERT_TRUE(colormgmt::UseProfile(id, Saved(QStringLiteral("Side.icc"))));
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // A new object for each case, because one that already holds a calibration is refused for
        // that reason alone.
        CalibratedDisplay fresh(first);
        EXPECT_FALSE(fresh.RestoreStoredCalibration());
        EXPECT_EQ(fresh.HasBeenCalibrated(), 0);
        // The target luminance reads -1.0 while none is set, so a refused restore has left nothing
        // half filled in.
        EXPECT_EQ(fresh.GetTargetWhiteLuminance(), -1.0);
        EXPECT_EQ(fresh.LoadCorrection(), lutrix::kErrorCorrectionNoData);
    }
}

TEST_F(ProfileOnSimulatedDisplays, NamesGiveOneFileInTheProfileFolderWithOneExtension) {
    Calibrate(*mDisplays[0]);
    // This is the longest name accepted, counted without the extension. The test of bad names
    // refuses 201 bytes.
    const QString longName = QString(199, QLatin1Char('n')) + QStringLiteral("x"); // 200 bytes
    struct Case {
        QString name;
        QString file;
        QString description;
    };
    // An extension is recognized in either case and kept as typed, so "Old One.ICM" stays. The
    // description in the profile drops it.
    const Case cases[] = {
        {QStringLiteral("unknown"), QStringLiteral("unknown.icc"), QStringLiteral("unknown")},
        {QStringLiteral("Desk Left.icc"), QStringLiteral("Desk Left.icc"), QStringLiteral("Desk Left")},
        {QStringLiteral("Old One.ICM"), QStringLiteral("Old One.ICM"), QStringLiteral("Old One")},
        {QStringLiteral("Office_high"), QStringLiteral("Office_high.icc"), QStringLiteral("Office_high")},
        {QStringLiteral("_low"), QStringLiteral("_low.icc"), QStringLiteral("_low")},
        {longName, longName + QStringLiteral(".icc"), longName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_EQ(SaveProfileToDisk(mDisplays[0], c.name, QStringLiteral("<Uncorrected/>"), 1, false), 0);
        const Profile p = OpenProfile(Saved(c.file));
        ASSERT_TRUE(p);
        EXPECT_EQ(ReadText(p.get(), cmsSigProfileDescriptionTag), c.description);
    }
    // One file per case also shows that no visible leftovers of the saving stay in the folder.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), std::size(cases));
    // The same calibration saved again replaces its own file.
    ASSERT_EQ(SaveProfileToDisk(mDisplays[0], QStringLiteral("unknown"), 0, false), 0);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), std::size(cases));
}

// A recalibration saved under an earlier profile's name keeps that profile beside it under the time it was
// written; so does a file this engine did not write. Only the same calibration saved again replaces its file.
TEST_F(ProfileOnSimulatedDisplays, ARecalibrationKeepsTheEarlierProfileUnderADatedName) {
    const std::shared_ptr<CalibratedDisplay> d = mDisplays[0];
    Calibrate(*d);
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Desk"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    const QString path = Saved(QStringLiteral("Desk.icc"));
    // Three days back makes the expected name known beforehand and different from one built from
    // the present time.
    const QDateTime written = QDateTime::currentDateTime().addDays(-3);
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::ReadWrite));
        // The time can be set only while the file is open, hence the block that opens and closes
        // it again.
        ASSERT_TRUE(earlier.setFileTime(written, QFileDevice::FileModificationTime));
    }
    const QString dated = QStringLiteral(" ") + written.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));

    struct Step {
        const char* what;
        std::function<void()> change; // what happened before the save
        // Entry 0 is the current profile and entry 1 the copy kept last; the check after the save
        // relies on that order.
        QStringList files;            // the folder afterwards
    };
    // The steps build on each other's folder and must run in this order. The third sets the file
    // time back to the same second, so the dated name is already taken and " 2" is appended.
    const Step steps[] = {
        {"the display recalibrated",
         [&] { d->Calibration().rawTimeStamp += 60; },
         {QStringLiteral("Desk.icc"), QStringLiteral("Desk") + dated + QStringLiteral(".icc")}},
        {"the same calibration again",
         [] {},
         {QStringLiteral("Desk.icc"), QStringLiteral("Desk") + dated + QStringLiteral(".icc")}},
        {"another display under the same name, written the same second",
         [&] {
             Calibrate(*mDisplays[1]);
             QFile current(path);
             ASSERT_TRUE(current.open(QIODevice::ReadWrite));
             ASSERT_TRUE(current.setFileTime(written, QFileDevice::FileModificationTime));
         },
         {QStringLiteral("Desk.icc"), QStringLiteral("Desk") + dated + QStringLiteral(" 2.icc"),
          QStringLiteral("Desk") + dated + QStringLiteral(".icc")}},
    };
    std::shared_ptr<CalibratedDisplay> saving = d;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // rfind with position 0 tests for a prefix. From this step on, the second display does the
        // saving under the first one's name.
        if (std::string(step.what).rfind("another", 0) == 0)
            saving = mDisplays[1];
        // Read before the save, because afterwards these bytes should exist only in the kept copy.
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_EQ(SaveProfileToDisk(saving, QStringLiteral("Desk"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
        QStringList files = QDir(Folder()).entryList(QDir::Files), expected = step.files;
        // The folder listing and the written-out lists need not agree in order, so both are
        // sorted.
        files.sort();
        expected.sort();
        EXPECT_EQ(files, expected);
        EXPECT_EQ(colormgmt::AssignedProfilePath(saving->GetMonitorHandle()), path);
        EXPECT_EQ(ReadEngineProfileData(path)->rawTimeStamp, saving->Calibration().rawTimeStamp);
        if (std::string(step.what) != "the same calibration again") {
            // The newest kept file is the earlier profile, byte for byte, and the display tells where it went.
            QFile kept(Folder() + QLatin1Char('/') + step.files[1]);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), before);
            EXPECT_EQ(saving->mKeptEarlierProfile, kept.fileName());
        } else {
            // The path must be emptied by a save that keeps nothing, or the one from the step
            // before would still be shown.
            EXPECT_EQ(saving->mKeptEarlierProfile, QString()) << "nothing kept by this save";
        }
    }

    // A file of someone else's under the name is kept too, whatever it holds.
    QFile foreign(Saved(QStringLiteral("Theirs.icm")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a profile of ours");
    foreign.close();
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Theirs.icm"), 0, false), 0);
    // The blank in the pattern picks out the dated copy, whose name continues with a space, and
    // leaves "Theirs.icm" itself out.
    const QStringList theirs =
        QDir(Folder()).entryList({QStringLiteral("Theirs *")}, QDir::Files); // the kept one, beside "Theirs.icm"
    ASSERT_EQ(theirs.size(), 1);
    EXPECT_TRUE(ReadEngineProfileData(Saved(QStringLiteral("Theirs.icm"))));
    QFile kept(Folder() + QLatin1Char('/') + theirs[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not a profile of ours"));
    EXPECT_TRUE(theirs[0].endsWith(QLatin1String(".icm")));
}

// Lists files and folders at any depth, hidden ones included, so a stray temporary file or new
// folder shows up too. Only paths are compared, so a change of contents would go unnoticed.
QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

TEST_F(ProfileOnSimulatedDisplays, BadNamesAreRefusedWithNothingWrittenAndTheAssignmentKept) {
    const std::shared_ptr<CalibratedDisplay> d = mDisplays[0];
    Calibrate(*d);
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Before"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    const QString before = colormgmt::AssignedProfilePath(d->GetMonitorHandle());
    // Taken from the root of the test's home and not just the profile folder, since a name like
    // "../x" would land outside that folder.
    const QStringList files = FilesUnder(mHome.Root());
    // The accented case has just 101 characters but 100 * 2 + 1 = 201 bytes, so the limit must be
    // applied to the encoded name.
    const QString names[] = {
        QStringLiteral("../x"),
        QStringLiteral("a/b"),
        QStringLiteral("a\\b"),
        QStringLiteral(".."),
        QStringLiteral("x..icc"),
        QStringLiteral(".hidden"), // a hidden file in the profile folder
        QStringLiteral(".icc"),
        QStringLiteral("\x01"),
        QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("x"),
        QString(),
        QStringLiteral("   "),
        QString(201, QLatin1Char('n')),
        QString(100, QChar(0xE9)) + QStringLiteral("x"), // 201 bytes in UTF-8
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Both forms of the save must check the name before anything is written, with or without
        // an assignment to make.
        EXPECT_EQ(SaveProfileToDisk(d, name, QStringLiteral("<Uncorrected/>"), 1, true), lutrix::kErrorBadProfileName);
        EXPECT_EQ(SaveProfileToDisk(d, name, 0, false), lutrix::kErrorBadProfileName);
    }
    EXPECT_EQ(FilesUnder(mHome.Root()), files);
    EXPECT_EQ(colormgmt::AssignedProfilePath(d->GetMonitorHandle()), before);
    EXPECT_TRUE(mAccess->reports.empty()); // the callers show these codes themselves
}

// The bytes of a profile built to be kept are those the save writes, nothing written or assigned meanwhile; installed
// from the file they were kept in, they are the display's profile as the save makes it, an earlier profile of the
// name from another calibration kept beside it. A file that is no profile of this engine is refused.
TEST_F(ProfileOnSimulatedDisplays, AKeptProfileIsTheSavedOneAndInstallsAsTheSaveDoes) {
    const std::shared_ptr<CalibratedDisplay> d = mDisplays[0];
    const uint32_t handle = d->GetMonitorHandle();
    Calibrate(*d);
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Before"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    const QString before = colormgmt::AssignedProfilePath(handle);
    const QStringList files = FilesUnder(mHome.Root());
    QByteArray kept;
    // Builds the profile in memory; the two checks that follow hold it to leaving folder and
    // assignment alone.
    ASSERT_EQ(BuildProfileBytes(d, QStringLiteral("Desk"), QStringLiteral("<Uncorrected/>"), kept), 0);
    EXPECT_EQ(FilesUnder(mHome.Root()), files);
    EXPECT_EQ(colormgmt::AssignedProfilePath(handle), before);
    // The header's creation time and the profile's identity, which covers it, aside.
    const auto withoutTime = [](QByteArray bytes) {
        bytes.replace(24, 12, QByteArray(12, '\0'));
        bytes.replace(84, 16, QByteArray(16, '\0'));
        return bytes;
    };
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Desk"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    QFile saved(Saved(QStringLiteral("Desk.icc")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(withoutTime(saved.readAll()), withoutTime(kept));
    saved.close();

    // Kept, then installed over a profile of its name from another calibration.
    d->Calibration().rawTimeStamp += 60;
    ASSERT_EQ(BuildProfileBytes(d, QStringLiteral("Desk"), QStringLiteral("<Uncorrected/>"), kept), 0);
    // Assigns a different profile, so that "Desk.icc" being assigned later can only come from the
    // install.
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Before"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    // The kept file is called "Desk 2.icc", yet it is installed as "Desk.icc", the name it was
    // built with.
    const QString keptFile = UserPath(QStringLiteral("state/Desk 2.icc"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(keptFile).path()));
    {
        QFile file(keptFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    ASSERT_EQ(InstallProfileFile(d, keptFile), 0);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // No time fields are blanked here: installing must copy the kept bytes and not build the
    // profile anew.
    EXPECT_EQ(saved.readAll(), kept);
    saved.close();
    EXPECT_EQ(colormgmt::AssignedProfilePath(handle), Saved(QStringLiteral("Desk.icc")));
    EXPECT_FALSE(d->mKeptEarlierProfile.isEmpty()) << "the earlier calibration's profile is kept";
    EXPECT_TRUE(QFile::exists(d->mKeptEarlierProfile));

    const QString other = UserPath(QStringLiteral("state/other.icc"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Half of a real profile starts with a valid header, so the refusal has to come from more
        // than the first bytes.
        file.write(kept.left(kept.size() / 2));
    }
    // Moves the assignment away from "Desk.icc" and gives the refused installs a known state to
    // leave unchanged.
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Before"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    const QStringList installed = FilesUnder(Folder());
    for (const QString& path : {other, UserPath(QStringLiteral("state/missing.icc"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(InstallProfileFile(d, path), lutrix::kErrorProfileBuild);
        EXPECT_EQ(FilesUnder(Folder()), installed);
        EXPECT_EQ(colormgmt::AssignedProfilePath(handle), Saved(QStringLiteral("Before.icc")));
    }
}

TEST_F(ProfileOnSimulatedDisplays, FailuresGiveACodeKeepTheAssignmentAndReportWhatTheCallerDoesNot) {
    const std::shared_ptr<CalibratedDisplay> d = mDisplays[0];
    Calibrate(*d);
    ASSERT_EQ(SaveProfileToDisk(d, QStringLiteral("Before"), QStringLiteral("<Uncorrected/>"), 1, true), 0);
    const QString before = colormgmt::AssignedProfilePath(d->GetMonitorHandle());

    // No readings to describe the display with: nothing written, nothing reported.
    const auto blank = std::make_shared<CalibratedDisplay>(display::DisplayServices::ActiveDisplays()[0]);
    EXPECT_EQ(SaveProfileToDisk(blank, QStringLiteral("Blank"), QStringLiteral("<Uncorrected/>"), 1, true),
              lutrix::kErrorNoMeasurements);
    EXPECT_FALSE(QFileInfo::exists(Saved(QStringLiteral("Blank.icc"))));
    EXPECT_EQ(SaveProfileToDisk(nullptr, QStringLiteral("None"), 0, false), lutrix::kErrorNoObject);
    EXPECT_TRUE(mAccess->reports.empty());

    // A display that is gone cannot take the profile: the file stays in the folder, text 8 is shown.
    const auto gone = std::make_shared<CalibratedDisplay>(lutrixtest::ScriptedDisplay(77, QStringLiteral("Gone")));
    // With readings copied in, the profile can be built and written, and the save fails only at
    // the assignment.
    gone->Readings() = d->Readings();
    EXPECT_EQ(SaveProfileToDisk(gone, QStringLiteral("Gone"), QStringLiteral("<Uncorrected/>"), 1, true),
              lutrix::kErrorAssignProfile);
    // The size is asserted first because the next lines index the list. It also shows that the two
    // refusals above added no report.
    ASSERT_EQ(mAccess->reports.size(), 1u);
    EXPECT_EQ(mAccess->reports[0].textId, 8);
    EXPECT_EQ(mAccess->reports[0].code, lutrix::kErrorAssignProfile);

    // No profile folder can be made (its parent is a file): text 12, and the display keeps its profile.
    QFile blocker(UserPath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made below a regular file, so creating the profile folder must fail. This
    // step comes last because later saves in this test would fail the same way.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    EXPECT_EQ(SaveProfileToDisk(d, QStringLiteral("After"), QStringLiteral("<Uncorrected/>"), 1, true),
              lutrix::kErrorNoProfileFolder);
    // The list is cumulative, so the new report is the second entry.
    ASSERT_EQ(mAccess->reports.size(), 2u);
    EXPECT_EQ(mAccess->reports[1].textId, 12);
    EXPECT_EQ(colormgmt::AssignedProfilePath(d->GetMonitorHandle()), before);
}

} // namespace
