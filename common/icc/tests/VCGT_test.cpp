/*
 * Checks how calibration tables travel between arrays and the vcgt tag of a display's profile. The
 * record tests compare the encoded bytes with the expected layout. The fixture tests install
 * hand-made profiles and read them through GetVCGT, which also delivers an identity table on
 * failure, and through the stricter GetVCGT8 and GetVCGT16. The last two follow the QV00 backup,
 * and the updating and restoring of a profile on disk.
 */
#include "common/icc/ICCSupport.h"
#include "common/icc/tests/IccTestSupport.h"

#include "platform/colormgmt/ColorManagement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using namespace ICCSupport;
using icctest::BuildProfile;
using icctest::VcgtTable;
using icctest::VcgtTag;

// With the default scale, entry i is i, so Ramp(256) is the identity table for one-byte entries.
std::vector<uint32_t> Ramp(uint32_t count, uint32_t scale = 1) {
    std::vector<uint32_t> ramp(count);
    for (uint32_t i = 0; i < count; ++i)
        ramp[i] = i * scale;
    return ramp;
}

// The bytes are made unsigned first; otherwise one of 0x80 or more would be sign-extended and
// spoil the result.
uint32_t Be16(const QByteArray& bytes, qsizetype at) {
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 8) | static_cast<uint8_t>(bytes[at + 1]);
}

// The -1 values are neither a valid size nor a valid count, so a reader that leaves them unset
// fails the comparisons.
struct Tables {
    std::vector<uint32_t> red, green, blue;
    int64_t entrySize = -1, entryCount = -1;
};

// The table a caller is left with whenever GetVCGT returns a code other than 0: 256 one-byte
// levels that change nothing.
void ExpectIdentity(const Tables& t) {
    EXPECT_EQ(t.entrySize, 1);
    EXPECT_EQ(t.entryCount, 256);
    EXPECT_EQ(t.red, Ramp(256));
    EXPECT_EQ(t.green, Ramp(256));
    EXPECT_EQ(t.blue, Ramp(256));
}

class VCGTTest : public icctest::IccTest {
protected:
    // The tag name selects the source: "vcgt" is the current table, "QV00" the backup.
    int64_t Read(uint32_t display, const char* tag, Tables& t) {
        return GetVCGT(display, QString::fromLatin1(tag), t.red, t.green, t.blue, t.entrySize, t.entryCount);
    }
};

TEST(VCGTRecords, TheOneByteTagHoldsTheLevelsUnchanged) {
    STRUCTs::CMVideoCardGammaType record;
    VCGTFromArrays(record, Ramp(256), std::vector<uint32_t>(256, 7), std::vector<uint32_t>(256, 300), 256);
    const QByteArray bytes = record.ByteImage();
    // 12 bytes of tag header, 6 of table header and three channels of 256 one-byte entries: 18 +
    // 768 = 786.
    ASSERT_EQ(bytes.size(), 786);
    // After the signature come four reserved zeros, gamma type 0, three channels, 0x0100 = 256
    // entries and an entry size of 1.
    EXPECT_EQ(bytes.left(18), QByteArray("vcgt\0\0\0\0\0\0\0\0\0\x03\x01\0\0\x01", 18));
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(static_cast<uint8_t>(bytes[18 + i]), i);
        ASSERT_EQ(static_cast<uint8_t>(bytes[18 + 256 + i]), 7);
        // The channels follow one another whole, so blue starts 512 entries in. Keeping just the
        // low byte of 300 would give 44 instead of 255.
        ASSERT_EQ(static_cast<uint8_t>(bytes[18 + 512 + i]), 255) << "levels above 255 are taken as 255";
    }
}

TEST(VCGTRecords, TheTwoByteTagTakesTheTopLevelToFullOutput) {
    STRUCTs::CMVideoCardGammaType16 record;
    VCGTFromArrays16(record, Ramp(1024), Ramp(1024), std::vector<uint32_t>(1024, 1023), 1024);
    const QByteArray bytes = record.ByteImage();
    // 18 + 3 * 1024 * 2 = 6162.
    ASSERT_EQ(bytes.size(), 6162);
    EXPECT_EQ(bytes.left(18), QByteArray("vcgt\0\0\0\0\0\0\0\0\0\x03\x04\0\0\x02", 18));
    // round(level * 65535 / 1023)
    const std::pair<int, uint32_t> cases[] = {{0, 0},       {1, 64},       {512, 32800},
                                              {513, 32864}, {1022, 65471}, {1023, 65535}};
    // Multiplying by 64 would leave level 1023 at 65472, short of full output. Scaling by 65535 /
    // 1023 reaches 65535, and 512 becomes 32799.5, rounded to 32800. Green starts 1024 entries
    // after red, blue 2048.
    for (const auto& [level, entry] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Be16(bytes, 18 + 2 * level), entry);
        EXPECT_EQ(Be16(bytes, 18 + 2 * (1024 + level)), entry);
        EXPECT_EQ(Be16(bytes, 18 + 2 * (2048 + level)), 65535u);
    }
    for (int level = 0; level < 1024; ++level)
        ASSERT_EQ(Be16(bytes, 18 + 2 * level), static_cast<uint32_t>(std::lround(level * 65535.0 / 1023.0)));
}

TEST_F(VCGTTest, TagsOfEveryShapeReadAsTablesOrGiveACodeAndTheIdentity) {
    STRUCTs::CMVideoCardGammaType one;
    VCGTFromArrays(one, Ramp(256), std::vector<uint32_t>(256, 9), std::vector<uint32_t>(256, 200), 256);
    STRUCTs::CMVideoCardGammaType16 two;
    VCGTFromArrays16(two, Ramp(1024), Ramp(1024), Ramp(1024), 1024);
    QByteArray foreign = one.ByteImage();
    // Changes the type signature inside the tag's data; the profile's tag table still lists the
    // tag as vcgt, so it is found and then refused.
    foreign.replace(0, 4, "abcd");
    // The formula form has three 12-byte groups after the 12-byte header, 48 bytes in all.
    QByteArray formula = VcgtTag(1, QByteArray());
    for (int c = 0; c < 3; ++c) // gamma 1, minimum 0, maximum 1 (s15Fixed16)
        formula += QByteArray("\0\x01\0\0\0\0\0\0\0\x01\0\0", 12);
    // 18 + 2991 * 2 = 6000 bytes, while the header promises 1024 entries per channel, which need
    // 6162.
    const QByteArray short16 = VcgtTag(0, VcgtTable(3, 1024, 2, std::vector<uint32_t>(2991, 1)));

    struct Case {
        const char* what;
        QByteArray tag; // empty: no vcgt at all
        int64_t result;
        int64_t entrySize, entryCount;
        uint32_t red10, green10, blue10; // entry 10 of each table
    };
    // Entry 10 follows from the form: 10 * 65535 / 1023 rounds to 641 in the 1024-entry tag, and
    // the formula's 256 two-byte entries give 10 * 257 = 2570. The four-byte case carries no
    // entries at all and still expects the unsupported-form code, so the form is judged before the
    // length. The four-entry table has no entry 10, and its zeros are not compared.
    const Case cases[] = {
        {"one-byte tag", one.ByteImage(), 0, 1, 256, 10, 9, 200},
        {"two-byte tag", two.ByteImage(), 0, 2, 1024, 641, 641, 641},
        {"other type signature", foreign, kVCGTTooShort, 1, 256, 10, 10, 10},
        {"one table for all channels", VcgtTag(0, VcgtTable(1, 4, 1, {0, 10, 20, 255})), 0, 1, 4, 0, 0, 0},
        {"formula", formula, 0, 2, 256, 2570, 2570, 2570},
        {"no vcgt", QByteArray(), -1, 1, 256, 10, 10, 10},
        {"17 bytes", VcgtTag(0, QByteArray("\0\x03\0\x01\0", 5)), kVCGTTooShort, 1, 256, 10, 10, 10},
        {"no entries", VcgtTag(0, VcgtTable(3, 0, 1, {})), kVCGTTooShort, 1, 256, 10, 10, 10},
        {"four-byte entries", VcgtTag(0, VcgtTable(3, 2, 4, {})), kVCGTUnsupportedForm, 1, 256, 10, 10, 10},
        {"two channels", VcgtTag(0, VcgtTable(2, 2, 1, {1, 2, 3, 4})), kVCGTUnsupportedForm, 1, 256, 10, 10, 10},
        {"unknown gamma type", VcgtTag(7, VcgtTable(3, 2, 1, {1, 2, 3, 4, 5, 6})), kVCGTUnsupportedForm, 1, 256, 10, 10,
         10},
        {"formula cut short", VcgtTag(1, QByteArray(20, '\x01')), kVCGTTooShort, 1, 256, 10, 10, 10},
        {"one-channel table cut short", VcgtTag(0, VcgtTable(1, 256, 1, Ramp(100))), kVCGTTooShort, 1, 256, 10, 10, 10},
        {"6000-byte two-byte tag", short16, kVCGTTooShort, 1, 256, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        // The desc tag keeps the profile from being empty in the case without a vcgt, so that case
        // is about an absent tag and not an absent tag table.
        std::vector<icctest::RawTag> tags = {{"desc", QByteArray("description")}};
        if (!c.tag.isEmpty())
            tags.push_back({"vcgt", c.tag});
        ASSERT_FALSE(InstallProfile(0, QStringLiteral("shapes.icc"), BuildProfile(tags)).isEmpty());
        Tables t;
        EXPECT_EQ(Read(DisplayId(0), "vcgt", t), c.result);
        EXPECT_EQ(t.entrySize, c.entrySize);
        EXPECT_EQ(t.entryCount, c.entryCount);
        // These stop the test on a wrong size, because the indexing below would otherwise run past
        // the end of a vector.
        ASSERT_EQ(t.red.size(), static_cast<size_t>(c.entryCount));
        ASSERT_EQ(t.green.size(), t.red.size());
        ASSERT_EQ(t.blue.size(), t.red.size());
        if (c.entryCount > 10) {
            EXPECT_EQ(t.red[10], c.red10);
            EXPECT_EQ(t.green[10], c.green10);
            EXPECT_EQ(t.blue[10], c.blue10);
        }
        // A refused tag must not leave part of its own data behind: the caller gets the complete
        // identity along with the code.
        if (c.result != 0)
            ExpectIdentity(t);
        EXPECT_TRUE(mMessages.isEmpty()) << "a refused tag is a code, not a message box";
    }
    // The one-channel table is every channel's.
    ASSERT_FALSE(InstallProfile(0, QStringLiteral("mono.icc"),
                                BuildProfile({{"vcgt", VcgtTag(0, VcgtTable(1, 4, 1, {0, 10, 20, 255}))}}))
                     .isEmpty());
    Tables mono;
    ASSERT_EQ(Read(DisplayId(0), "vcgt", mono), 0);
    EXPECT_EQ(mono.red, std::vector<uint32_t>({0, 10, 20, 255}));
    EXPECT_EQ(mono.blue, mono.red);
}

// The table readers take the tag through the same decoder: a tag of another type or form is a code, and a refused
// tag is never shown to the user.
TEST_F(VCGTTest, TheTableReadersRefuseWhatTheDecoderRefusesAndShowNothing) {
    STRUCTs::CMVideoCardGammaType one;
    VCGTFromArrays(one, Ramp(256), Ramp(256), Ramp(256), 256);
    QByteArray foreign = one.ByteImage();
    foreign.replace(0, 4, "curv");
    const QByteArray short16 = VcgtTag(0, VcgtTable(3, 1024, 2, std::vector<uint32_t>(2991, 1)));
    struct Case {
        const char* what;
        QByteArray tag;
        bool twoBytes;
        int64_t channels, entrySize, entryCount;
        int64_t result;
    };
    // Here the caller states channels, entry size and entry count, and the tag has to match all
    // three. The same valid 256-entry tag is therefore refused when it is read as two-byte, as one
    // channel or as 255 entries.
    const Case cases[] = {
        {"one-byte tag", one.ByteImage(), false, 3, 1, 256, 0},
        {"other type signature", foreign, false, 3, 1, 256, kVCGTTooShort},
        {"two-byte tag cut short", short16, true, 3, 2, 1024, kVCGTTooShort},
        {"one-byte tag read as two-byte", one.ByteImage(), true, 3, 2, 256, kVCGTUnsupportedForm},
        {"three channels read as one", one.ByteImage(), false, 1, 1, 256, kVCGTUnsupportedForm},
        {"another entry count", one.ByteImage(), false, 3, 1, 255, kVCGTUnsupportedForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mMessages.clear();
        ASSERT_FALSE(InstallProfile(0, QStringLiteral("tables.icc"), BuildProfile({{"vcgt", c.tag}})).isEmpty());
        ProfileHandle profile;
        ASSERT_EQ(ICC_OpenMonitorProfile(DisplayId(0), profile), 0);
        Tables t;
        // Only red is sized in advance. Blue starts empty, so the ramp found there after a success
        // was put there by the reader.
        t.red.resize(static_cast<size_t>(c.entryCount));
        const int64_t result = c.twoBytes ? GetVCGT16(profile, QStringLiteral("vcgt"), t.red, t.green, t.blue,
                                                      c.channels, c.entrySize, c.entryCount)
                                          : GetVCGT8(profile, QStringLiteral("vcgt"), t.red, t.green, t.blue,
                                                     c.channels, c.entrySize, c.entryCount);
        // Closed before the checks, and before the next pass writes tables.icc again.
        ICC_CloseProfile(profile);
        EXPECT_EQ(result, c.result);
        if (result == 0) {
            EXPECT_EQ(t.blue, Ramp(256));
        }
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(VCGTTest, TheBackupIsMadeOnceAndOnlyInThisSystemsProfiles) {
    // Display 1 has the 256-entry table, which is why the engine writes the one-byte form of 786
    // bytes here.
    const QString engine = WriteEngineProfile(1, QStringLiteral("Engine"));
    ASSERT_FALSE(engine.isEmpty());
    // Taken before the first QV00 read, since that read changes the file by adding the backup.
    const QByteArray vcgt = icctest::RawTagsOfFile(engine).at(QStringLiteral("vcgt"));
    ASSERT_EQ(vcgt.size(), 786);

    Tables first;
    ASSERT_EQ(Read(DisplayId(1), "QV00", first), 0);
    EXPECT_EQ(first.entrySize, 1);
    EXPECT_EQ(first.entryCount, 256);
    // Green's entry 128 is byte 18 + 256 + 128 = 402 of the tag.
    EXPECT_EQ(first.green[128], static_cast<uint8_t>(vcgt[18 + 256 + 128]));
    EXPECT_EQ(icctest::RawTagsOfFile(engine).at(QStringLiteral("QV00")), vcgt);
    // The file as it stands with the backup in it; the second read has to leave exactly these
    // bytes.
    const QByteArray saved = icctest::FileBytes(engine);
    Tables second;
    ASSERT_EQ(Read(DisplayId(1), "QV00", second), 0);
    EXPECT_EQ(second.red, first.red);
    EXPECT_EQ(icctest::FileBytes(engine), saved) << "a second call saves nothing";

    // Another program's profile gets no backup: its vcgt is read.
    STRUCTs::CMVideoCardGammaType one;
    VCGTFromArrays(one, Ramp(256), Ramp(256), Ramp(256), 256);
    const QByteArray foreign = BuildProfile({{"vcgt", one.ByteImage()}});
    const QString path = InstallProfile(0, QStringLiteral("foreign.icc"), foreign);
    Tables t;
    // The request for QV00 succeeds although the file has no such tag, and the file must stay byte
    // for byte the same.
    ASSERT_EQ(Read(DisplayId(0), "QV00", t), 0);
    EXPECT_EQ(t.red[77], 77u);
    EXPECT_EQ(icctest::FileBytes(path), foreign);
    // This system's profile without a vcgt: the absent-tag code and the identity.
    const QByteArray noTable = BuildProfile({{"TCPt", QByteArray("engine")}});
    ASSERT_FALSE(InstallProfile(0, QStringLiteral("notable.icc"), noTable).isEmpty());
    Tables none;
    EXPECT_EQ(Read(DisplayId(0), "QV00", none), -1);
    ExpectIdentity(none);
}

TEST_F(VCGTTest, WritingRefusesOtherTableSizesAndRestoringNeedsABackup) {
    STRUCTs::CMVideoCardGammaType one;
    VCGTFromArrays(one, Ramp(256), Ramp(256), Ramp(256), 256);
    const QByteArray original = BuildProfile({{"desc", QByteArray("d")}, {"vcgt", one.ByteImage()}});
    const QString path = InstallProfile(0, QStringLiteral("plain.icc"), original);
    ASSERT_FALSE(path.isEmpty());

    // 512 is refused with a message box that names the size, unlike the silent codes of the
    // readers.
    EXPECT_EQ(UpdateVCGT(DisplayId(0), Ramp(512), Ramp(512), Ramp(512), 512), kVCGTRefusedTableSize);
    EXPECT_EQ(mMessages, QStringList(QStringLiteral("UpdateVCGT: tabSize = 512")));
    // Green is one entry short of the stated 256. The code is the same as for a wrong size, but no
    // second message is expected, as the count at the end of this test shows.
    EXPECT_EQ(UpdateVCGT(DisplayId(0), Ramp(256), Ramp(255), Ramp(256), 256), kVCGTRefusedTableSize);
    EXPECT_EQ(icctest::FileBytes(path), original);
    // Having no backup is not an error: the result is 0 and the file stays untouched.
    EXPECT_EQ(RestoreVCGT(DisplayId(0)), 0);
    EXPECT_EQ(icctest::FileBytes(path), original) << "no backup: nothing saved";
    EXPECT_EQ(UpdateVCGT(DisplayId(1), Ramp(256), Ramp(256), Ramp(256), 256), -1) << "a display without profile";

    // A profile without vcgt gets one.
    const QString bare = InstallProfile(0, QStringLiteral("bare.icc"), BuildProfile({{"desc", QByteArray("d")}}));
    // Installing bare.icc has reassigned display 0, so this update goes to that file and no longer
    // to plain.icc. 1024 entries select the two-byte form.
    ASSERT_EQ(UpdateVCGT(DisplayId(0), Ramp(1024), Ramp(1024), Ramp(1024), 1024), 0);
    const QByteArray written = icctest::RawTagsOfFile(bare).at(QStringLiteral("vcgt"));
    ASSERT_EQ(written.size(), 6162);
    // The last red entry, at byte 18 + 2046 = 2064, is at full output.
    EXPECT_EQ(Be16(written, 18 + 2 * 1023), 65535u);
    // The list is not cleared in this test, so the one message is the refusal of 512 and the
    // successful update showed nothing.
    EXPECT_TRUE(mMessages.size() == 1);
}

} // namespace
