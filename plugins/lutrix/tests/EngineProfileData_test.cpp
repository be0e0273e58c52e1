/*
 * Builds profile data with known values, encodes it to a byte tag and checks what the decoder
 * makes of that tag, whole, in an older form, cut short or altered. FullData feeds the round trip,
 * the older format and the truncations, while the garbled cases start from a small record whose
 * byte offsets can be counted by hand. The edits rely on a 16-byte header with a big-endian
 * payload length at byte 12 and the payload from byte 16. An edit that changes the tag's size must
 * therefore come before the length is written again.
 */
#include "plugins/lutrix/EngineProfileData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Exact equality is meant, since the tag stores whole 64-bit doubles and nothing may be rounded. A
// NaN component would make a colour differ from itself, so test data must not hold one.
bool Same(const XYZColor& a, const XYZColor& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

// Returns the same values on each call, which lets a test compare a decoded result with a second
// FullData(). Neighbouring fields mostly hold different values, so that two fields swapped in the
// encoding show up as a mismatch.
EngineProfileData FullData() {
    EngineProfileData d;
    d.sensorSerial = QStringLiteral("TQ-004217");
    // The accented letter takes two bytes in UTF-8, so this text has 10 characters but 11 bytes,
    // and a length counted in characters would cut it.
    d.monitorName = QStringLiteral("Écran 27-2");
    // Above 2,147,483,647, so a pass through a signed 32-bit integer would change it.
    d.rawTimeStamp = 3'812'345'678u;
    for (int c = 0; c < 3; ++c) {
        // The exponents 1.0, 1.1 and 1.2 tell the channels apart, and the values stay within 0 to
        // 1; the garbled case with 1.5 shows that the decoder refuses a value above that.
        for (int i = 0; i < 256; ++i)
            d.correction[c].push_back(std::pow(i / 255.0, 1.0 + 0.1 * c));
        d.channelResponse[c] = {0.0, 0.01 * (c + 1), 0.2, 1.0};
        d.target.curves[c] = {0.0, 0.1, 0.25, 0.5, 1.0};
    }
    LutrixReadings& r = d.readings;
    r.uncorrectedBlack = {0.1, 0.2, 0.3};
    r.uncorrectedGray = {20.0, 21.0, 22.5};
    r.uncorrectedWhite = {95.0, 100.0, 108.9};
    r.uncorrectedWhiteTrue = {96.0, 101.0, 109.0};
    r.uncorrectedRed = {41.2, 21.3, 1.9};
    r.uncorrectedGreen = {35.8, 71.5, 11.9};
    r.uncorrectedBlue = {18.0, 7.2, 95.0};
    r.correctedBlack = {0.11, 0.12, 0.13};
    r.correctedGray = {19.0, 20.0, 21.0};
    r.correctedWhite = {114.0, 120.0, 130.7};
    r.correctedRed = {40.0, 20.0, 1.0};
    r.correctedGreen = {35.0, 70.0, 11.0};
    r.correctedBlue = {17.0, 7.0, 90.0};
    r.ambient = {1.0, 2.0, 3.0};
    r.hasUncorrected = r.hasPhosphors = r.hasCorrected = r.hasCorrectedPhosphors = true;
    r.grayRampThroughWhitePointLUT = true;
    r.hasUncorrectedBlack = r.hasUncorrectedWhite = r.hasCorrectedGray = true; // the others stay false
    // The negative entry checks that the sign survives, as do the negative time, gamma and kelvin
    // below.
    r.whitePointScale = {250, 241, -1};
    // The ramps differ in length (2 for red, 3 for gray, 1 for corrected gray), and green and blue
    // stay empty, so a count tied to the wrong ramp is noticed.
    r.rampRed = {{1, 2, 3}, {4, 5, 6}};
    r.rampGray = {{0.1, 0.2, 0.3}, {1, 2, 3}, {10, 20, 30}};
    r.rampCorrectedGray = {{0.2, 0.3, 0.4}};
    r.rampTime = 1'700'000'000;
    r.rampCorrectedTime = -5;
    LutrixTarget& t = d.target;
    t.gamma = -1.0;
    t.kelvin = -65;
    t.white = {0.3127, 0.329, 0.3583};
    t.userWhite = 120.0;
    t.userBlack = -1.0;
    t.fileWhite = 180.0;
    t.fileBlack = 0.5;
    t.whiteSource = 2;
    t.blackSource = 1;
    t.name = QStringLiteral("Print room");
    t.path = QStringLiteral("/home/u/.config/Corvane/Targets/Print room.tgt");
    t.curveName = QStringLiteral("soft");
    t.curvePath = QStringLiteral("/tmp/soft.crv");
    t.changed = true;
    t.whiteSetByColour = true;
    d.luminanceMode = 1;
    d.grayBalanced = 2;
    d.ambientLight = 1;
    return d;
}

TEST(EngineProfileData, EveryFieldRoundTrips) {
    const EngineProfileData in = FullData();
    // Decoding yields an optional, and the ASSERT after it leaves the test before an empty one
    // could be dereferenced.
    const std::optional<EngineProfileData> out = DecodeEngineProfileData(EncodeEngineProfileData(in));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->sensorSerial, in.sensorSerial);
    EXPECT_EQ(out->monitorName, in.monitorName);
    EXPECT_EQ(out->rawTimeStamp, in.rawTimeStamp);
    EXPECT_EQ(out->correction, in.correction);
    EXPECT_EQ(out->channelResponse, in.channelResponse);
    const LutrixReadings &a = out->readings, &b = in.readings;
    // Member pointers let one loop compare these fields. A colour added to LutrixReadings goes
    // unchecked until it is listed here; the index in a failure message is the place in this list,
    // so colour 3 is uncorrectedWhiteTrue.
    const XYZColor LutrixReadings::*colours[] = {
        &LutrixReadings::uncorrectedBlack,     &LutrixReadings::uncorrectedGray, &LutrixReadings::uncorrectedWhite,
        &LutrixReadings::uncorrectedWhiteTrue, &LutrixReadings::uncorrectedRed,  &LutrixReadings::uncorrectedGreen,
        &LutrixReadings::uncorrectedBlue,      &LutrixReadings::correctedBlack,  &LutrixReadings::correctedGray,
        &LutrixReadings::correctedWhite,       &LutrixReadings::correctedRed,    &LutrixReadings::correctedGreen,
        &LutrixReadings::correctedBlue,        &LutrixReadings::ambient};
    for (size_t i = 0; i < std::size(colours); ++i)
        EXPECT_TRUE(Same(a.*colours[i], b.*colours[i])) << "colour " << i;
    // Flags are listed by hand as well. Flags 0 to 4 are all true in FullData, so only the later
    // ones, which mix true and false, can reveal a swap.
    const bool LutrixReadings::*flags[] = {&LutrixReadings::hasUncorrected,
                                           &LutrixReadings::hasPhosphors,
                                           &LutrixReadings::hasCorrected,
                                           &LutrixReadings::hasCorrectedPhosphors,
                                           &LutrixReadings::grayRampThroughWhitePointLUT,
                                           &LutrixReadings::hasUncorrectedBlack,
                                           &LutrixReadings::hasUncorrectedGray,
                                           &LutrixReadings::hasUncorrectedWhite,
                                           &LutrixReadings::hasUncorrectedWhiteTrue,
                                           &LutrixReadings::hasCorrectedBlack,
                                           &LutrixReadings::hasCorrectedGray};
    for (size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(a.*flags[i], b.*flags[i]) << "flag " << i;
    EXPECT_EQ(a.whitePointScale, b.whitePointScale);
    const std::vector<XYZColor> LutrixReadings::*ramps[] = {&LutrixReadings::rampRed, &LutrixReadings::rampGreen,
                                                            &LutrixReadings::rampBlue, &LutrixReadings::rampGray,
                                                            &LutrixReadings::rampCorrectedGray};
    for (size_t i = 0; i < std::size(ramps); ++i) {
        // Must stop the test on a mismatch, because the loop below indexes both ramps by the size
        // of the first.
        ASSERT_EQ((a.*ramps[i]).size(), (b.*ramps[i]).size()) << "ramp " << i;
        for (size_t k = 0; k < (a.*ramps[i]).size(); ++k)
            EXPECT_TRUE(Same((a.*ramps[i])[k], (b.*ramps[i])[k])) << "ramp " << i << " record " << k;
    }
    EXPECT_EQ(a.rampTime, b.rampTime);
    EXPECT_EQ(a.rampCorrectedTime, b.rampCorrectedTime);
    const LutrixTarget &s = out->target, &t = in.target;
    EXPECT_EQ(s.gamma, t.gamma);
    EXPECT_EQ(s.kelvin, t.kelvin);
    EXPECT_TRUE(Same(s.white, t.white));
    EXPECT_EQ(s.userWhite, t.userWhite);
    EXPECT_EQ(s.userBlack, t.userBlack);
    EXPECT_EQ(s.fileWhite, t.fileWhite);
    EXPECT_EQ(s.fileBlack, t.fileBlack);
    EXPECT_EQ(s.whiteSource, t.whiteSource);
    EXPECT_EQ(s.blackSource, t.blackSource);
    EXPECT_EQ(s.curves, t.curves);
    EXPECT_EQ(s.name, t.name);
    EXPECT_EQ(s.path, t.path);
    EXPECT_EQ(s.curveName, t.curveName);
    EXPECT_EQ(s.curvePath, t.curvePath);
    EXPECT_EQ(s.changed, t.changed);
    EXPECT_EQ(s.whiteSetByColour, t.whiteSetByColour);
    // FullData never sets hasModes; the decoder has to report it for a tag that carries the modes.
    EXPECT_TRUE(out->hasModes);
    EXPECT_EQ(out->luminanceMode, 1);
    EXPECT_EQ(out->grayBalanced, 2);
    EXPECT_EQ(out->ambientLight, 1);

    // Defaults (empty texts and lists, the "not measured" white) round-trip too.
    const std::optional<EngineProfileData> empty = DecodeEngineProfileData(EncodeEngineProfileData({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->sensorSerial.isEmpty());
    EXPECT_TRUE(empty->correction[0].empty());
    EXPECT_EQ(empty->readings.correctedWhite.Y, -1.0);
    EXPECT_EQ(empty->target.kelvin, 6500);
}

TEST(EngineProfileData, ATagOfTheFirstFormatReadsWithoutTheCalibrationModes) {
    // The first format ends before the three modes and says version 1.
    QByteArray tag = EncodeEngineProfileData(FullData());
    // The modes are the last 24 bytes, 8 for each, so cutting them leaves all earlier fields at
    // their offsets.
    tag.chop(3 * 8);
    tag[9] = 1;
    // Taken after the cut, since the length counts the bytes behind the 16-byte header and a stale
    // value would get the tag refused.
    const uint32_t length = static_cast<uint32_t>(tag.size() - 16);
    for (int i = 0; i < 4; ++i)
        tag[12 + i] = static_cast<char>(length >> (24 - 8 * i));
    const std::optional<EngineProfileData> out = DecodeEngineProfileData(tag);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->hasModes);
    EXPECT_EQ(out->target.userWhite, 120.0);
    EXPECT_EQ(out->correction, FullData().correction);
}

// Cuts at every length from 0 to one byte short of the whole. Cutting just the 24 bytes of modes
// leaves a payload shaped like the first format's, yet it must be refused, as the header still
// states the current version and the full length.
TEST(EngineProfileData, EveryTruncationIsRefused) {
    const QByteArray tag = EncodeEngineProfileData(FullData());
    for (qsizetype n = 0; n < tag.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizer sees any read past them.
        const QByteArray cut(tag.constData(), n);
        ASSERT_FALSE(DecodeEngineProfileData(cut)) << "cut at " << n;
    }
}

// Overwrites four bytes in place, highest byte first: 17 at offset 28 becomes 0, 0, 0, 17 in bytes
// 28 to 31. The tag must already reach past at + 3.
void PutU32(QByteArray& b, qsizetype at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// Copies the bit pattern, so NaN and infinity arrive unchanged, then writes it highest byte first;
// 1.5 starts with the bytes 3F F8.
void PutF64(QByteArray& b, qsizetype at, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = static_cast<char>(bits >> (56 - 8 * i));
}

TEST(EngineProfileData, GarbledTagsAreRefused) {
    // Empty serial and monitor name: the time stamp sits at 24, the first correction count at 28 and its first
    // value at 32.
    EngineProfileData data;
    // Sixteen values per channel give the cases a real count at 28 and a real value at 32; with
    // empty curves there would be no value there to spoil.
    data.correction = {std::vector<double>(16, 0.5), std::vector<double>(16, 0.5), std::vector<double>(16, 0.5)};
    const QByteArray good = EncodeEngineProfileData(data);
    // Without this check, a tag refused for some other reason would let every case below pass.
    ASSERT_TRUE(DecodeEngineProfileData(good));
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> garble;
    };
    // Most cases spoil one thing. The huge numbers also probe 32-bit arithmetic: 0xFFFFFFF0 plus
    // the text's start at 20 would wrap to 4, and 0x40000000 values of 8 bytes would wrap to a
    // size of 0.
    const Case cases[] = {
        {"type signature", [](QByteArray& b) { b[0] = 'X'; }},
        {"reserved bytes", [](QByteArray& b) { b[5] = 1; }},
        {"newer version", [](QByteArray& b) { b[9] = 3; }},
        {"no version", [](QByteArray& b) { b[9] = 0; }},
        {"mode out of range", [](QByteArray& b) { b[b.size() - 1] = 16; }},
        {"length too large", [](QByteArray& b) { PutU32(b, 12, static_cast<uint32_t>(b.size())); }},
        {"length too small", [](QByteArray& b) { PutU32(b, 12, static_cast<uint32_t>(b.size() - 17)); }},
        {"trailing byte",
         [](QByteArray& b) {
             // The length is brought up to date after the append, so the header agrees with the
             // size and only the leftover byte is wrong.
             b.append('\0');
             PutU32(b, 12, static_cast<uint32_t>(b.size() - 16));
         }},
        {"text longer than the tag", [](QByteArray& b) { PutU32(b, 16, 0xFFFFFFF0u); }},
        {"text beyond its limit", [](QByteArray& b) { PutU32(b, 16, 5000); }},
        {"bad UTF-8",
         [](QByteArray& b) {
             // Announces a one-byte serial, then inserts that byte where the text starts, at 20.
             // FF occurs nowhere in valid UTF-8, and with the length corrected the text is the
             // only thing wrong.
             PutU32(b, 16, 1);
             b.insert(20, '\xFF');
             PutU32(b, 12, static_cast<uint32_t>(b.size() - 16));
         }},
        {"curve count off by one", [](QByteArray& b) { PutU32(b, 28, 17); }},
        {"curve count beyond its limit", [](QByteArray& b) { PutU32(b, 28, 0x40000000u); }},
        {"correction not a number", [](QByteArray& b) { PutF64(b, 32, std::numeric_limits<double>::quiet_NaN()); }},
        {"correction infinite", [](QByteArray& b) { PutF64(b, 32, std::numeric_limits<double>::infinity()); }},
        {"correction out of range", [](QByteArray& b) { PutF64(b, 32, 1.5); }},
        {"oversized tag",
         [](QByteArray& b) {
             // The length again matches the new size, so the header gives no ground for refusal by
             // disagreeing with it.
             b.append(QByteArray(2 * 1024 * 1024, '\0'));
             PutU32(b, 12, static_cast<uint32_t>(b.size() - 16));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one edit from carrying over into the next.
        QByteArray bad = good;
        c.garble(bad);
        EXPECT_FALSE(DecodeEngineProfileData(bad));
    }
}

} // namespace
