/*
 * Checks the profile parser and writer on bytes built in memory, with Little CMS as a second
 * opinion on the result. Damaged inputs must be refused with a specific reason, both by the parser
 * and by the open call built on files. Sound profiles go through a parse, an optional edit and a
 * serialisation, after which tags, offsets, alignment and the profile ID are compared. The last
 * test pushes the size and count limits and expects a refused edit to change nothing.
 */
#include "common/icc/ICCProfile.h"
#include "common/icc/ICCSupport.h"
#include "common/icc/tests/IccTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <sys/stat.h>
#include <utility>

using icctest::BuildProfile;
using icctest::RawTag;
using Result = ICCProfile::ParseResult;

namespace {

// Writes the value most significant byte first, the order ICC uses: for 100 the shifts 24, 16, 8
// and 0 give 00 00 00 64. The array must already hold four bytes from the given position.
void Put32(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The length is taken from the C string, so the bytes end before its first NUL.
QByteArray Data(const char* text) { return QByteArray(text); }

TEST(ICCProfile, DamagedProfilesAreRefusedWithTheirReasonAndNeverOpen) {
    const QByteArray good = BuildProfile({{"desc", Data("desc-data")}, {"vcgt", Data("vcgt-data!!!")}});
    // The size field in the header still states the full length, four bytes more than remain.
    QByteArray truncated = good.left(good.size() - 4);
    QByteArray declaredSmall = good;
    // Bytes 0 to 3 are the profile's own size field, and 100 is less than the 128-byte header.
    Put32(declaredSmall, 0, 100);
    QByteArray notAProfile = good;
    // Byte 36 begins the signature that marks the data as an ICC profile.
    notAProfile[36] = 'x';
    QByteArray tooManyTags = good;
    // The tag count follows the header at byte 128. At 12 bytes an entry this count would overflow
    // a 32-bit table size.
    Put32(tooManyTags, 128, 0x7FFFFFFF);
    QByteArray tableBeyondSize = good;
    // Forty entries would end the table at 132 + 40 * 12 = 612, past the end of this small
    // profile.
    Put32(tableBeyondSize, 128, 40);
    // One byte over the limit, with a well-formed profile at the front, so that the length is the
    // reason for the refusal.
    QByteArray huge(ICCProfile::kMaxProfileBytes + 1, '\0');
    huge.replace(0, good.size(), good);

    struct Case {
        const char* what;
        QByteArray bytes;
        Result expected;
    };
    // The offsets follow from the table's length. With one tag it covers bytes 132 to 143, so 132
    // falls inside it and 16 inside the header. With two tags the data begins at 132 + 24 = 156:
    // eight bytes of desc reach to 163 and a cprt at 160 shares four of them, while twelve bytes
    // reach to 167 and enclose it.
    const Case cases[] = {
        {"empty", QByteArray(), Result::TooSmall},
        {"header only", good.left(128), Result::TooSmall},
        {"size field claims more than there is", truncated, Result::Truncated},
        {"size field smaller than the header", declaredSmall, Result::BadSize},
        {"no profile signature", notAProfile, Result::NotAProfile},
        {"tag count beyond any limit", tooManyTags, Result::BadTagTable},
        {"tag table past the profile's end", tableBeyondSize, Result::BadTagTable},
        {"larger than a profile may be", huge, Result::TooLarge},
        {"tag past the end", BuildProfile({{"desc", Data("abcd"), 0, 0x7FFFFFF0}}), Result::TagOutOfRange},
        {"tag offset plus size wraps", BuildProfile({{"desc", Data("abcd"), 0, 0xFFFFFFFF}}), Result::TagOutOfRange},
        {"tag inside the tag table", BuildProfile({{"desc", Data("abcd"), 132}}), Result::TagOutOfRange},
        {"tag inside the header", BuildProfile({{"desc", Data("abcd"), 16}}), Result::TagOutOfRange},
        {"partly overlapping tags", BuildProfile({{"desc", Data("abcdefgh")}, {"cprt", Data("efgh1234"), 160}}),
         Result::OverlappingTags},
        {"one tag inside another", BuildProfile({{"desc", Data("abcdefghijkl")}, {"cprt", Data("efgh"), 160}}),
         Result::OverlappingTags},
        {"duplicate signature", BuildProfile({{"desc", Data("abcd")}, {"desc", Data("efgh")}}), Result::DuplicateTag},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at Ok so that a refusal which fails to set the reason shows up.
        Result why = Result::Ok;
        EXPECT_EQ(ICCProfile::FromBytes(c.bytes, &why), nullptr);
        EXPECT_EQ(why, c.expected);
        const QString path = dir.filePath(QStringLiteral("bad.icc"));
        ASSERT_TRUE(icctest::WriteFile(path, c.bytes));
        ICCSupport::ProfileHandle handle;
        EXPECT_EQ(ICCSupport::ICC_OpenProfile(QFileInfo(path), handle), -1);
        EXPECT_FALSE(handle);
    }
    // Starts at a failure for the opposite reason: success has to overwrite it with Ok.
    Result why = Result::TooSmall;
    EXPECT_NE(ICCProfile::FromBytes(good, &why), nullptr);
    EXPECT_EQ(why, Result::Ok);

    // Files that are no regular files are not read: a FIFO would wait for a writer, a device never ends.
    const QString fifo = dir.filePath(QStringLiteral("fifo.icc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString hugeFile = dir.filePath(QStringLiteral("huge.icc"));
    ASSERT_TRUE(icctest::WriteFile(hugeFile, good));
    // Growing the file leaves the sound profile at its front, so the length alone has to cause the
    // refusal.
    ASSERT_TRUE(QFile::resize(hugeFile, ICCProfile::kMaxProfileBytes + 1));
    const std::pair<QString, Result> files[] = {
        {fifo, Result::Unreadable}, {QStringLiteral("/dev/zero"), Result::Unreadable}, {hugeFile, Result::TooLarge}};
    for (const auto& [path, expected] : files) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ICCProfile::FromFile(path, &why), nullptr);
        EXPECT_EQ(why, expected);
    }
}

TEST(ICCProfile, TagsSurviveSerialisingByteForByteAndSharedDataStaysShared) {
    // desc and dmdd share one block; cprt has an odd size so the next tag needs padding.
    const QByteArray shared("shared-block", 12);
    // Four entries end the tag table at 132 + 4 * 12 = 180, where the first block begins. Giving
    // dmdd that offset makes it point at the data of desc; the check below fails if the layout
    // ever moves.
    const QByteArray bytes = BuildProfile(
        {{"desc", shared}, {"dmdd", shared, 180}, {"cprt", Data("odd")}, {"wtpt", Data("XYZ \0\0\0\0white")}});
    ASSERT_EQ(bytes.mid(180, 12), shared);
    const std::unique_ptr<ICCProfile> profile = ICCProfile::FromBytes(bytes);
    ASSERT_TRUE(profile);
    const std::optional<QByteArray> written = profile->Serialise();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size() % 4, 0);
    const std::unique_ptr<ICCProfile> again = ICCProfile::FromBytes(*written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Signatures(), profile->Signatures());
    for (uint32_t sig : profile->Signatures())
        EXPECT_EQ(*again->Tag(sig), *profile->Tag(sig));
    // One copy of the shared block: both entries point at the same offset.
    auto offsetOf = [&](int entry) {
        // An entry is signature, offset and size, four bytes apiece, so the offset of entry 1 is
        // at 132 + 12 + 4 = 148.
        const auto* p = reinterpret_cast<const uchar*>(written->constData()) + 132 + 12 * entry + 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    EXPECT_EQ(offsetOf(0), offsetOf(1));
    EXPECT_EQ(offsetOf(2) % 4, 0u);
    EXPECT_EQ(offsetOf(3) % 4, 0u);
    // Little CMS reads what we write.
    cmsHPROFILE lcms = cmsOpenProfileFromMem(written->constData(), static_cast<cmsUInt32Number>(written->size()));
    ASSERT_NE(lcms, nullptr);
    EXPECT_EQ(cmsGetTagCount(lcms), 4);
    cmsCloseProfile(lcms);
}

TEST(ICCProfile, AProfileIdIsComputedAgainForTheEditedBytes) {
    // A version 4 sRGB profile with its ID computed by Little CMS.
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    ASSERT_NE(srgb, nullptr);
    cmsSetProfileVersion(srgb, 4.3);
    ASSERT_TRUE(cmsMD5computeID(srgb));
    cmsUInt32Number size = 0;
    // With no buffer the call just reports the size needed; the second call fills the array.
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, nullptr, &size));
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    ASSERT_TRUE(cmsSaveProfileToMem(srgb, bytes.data(), &size));
    cmsCloseProfile(srgb);
    const QByteArray lcmsId = bytes.mid(84, 16);
    // An all-zero ID means none was computed, and the comparisons below would then prove nothing.
    ASSERT_NE(lcmsId, QByteArray(16, '\0'));

    std::unique_ptr<ICCProfile> profile = ICCProfile::FromBytes(bytes);
    ASSERT_TRUE(profile);
    const std::optional<QByteArray> same = profile->Serialise();
    ASSERT_TRUE(same);
    EXPECT_EQ(same->mid(84, 16), lcmsId) << "an unchanged profile keeps its ID";

    // The signature is QV02 in ASCII. The length is given because the data contains NULs: 4 + 4 +
    // 1 + 1 = 10 bytes.
    ASSERT_TRUE(profile->SetTag(0x51563032, QByteArray("text\0\0\0\0x\0", 10)));
    const std::optional<QByteArray> edited = profile->Serialise();
    ASSERT_TRUE(edited);
    EXPECT_NE(edited->mid(84, 16), lcmsId);
    // Little CMS computes the same digest for the edited bytes.
    cmsHPROFILE reopened = cmsOpenProfileFromMem(edited->constData(), static_cast<cmsUInt32Number>(edited->size()));
    ASSERT_NE(reopened, nullptr);
    // Without this step the header would just return the ID read from the edited bytes, and the
    // comparison would hold whatever it was.
    ASSERT_TRUE(cmsMD5computeID(reopened));
    cmsUInt8Number id[16];
    cmsGetHeaderProfileID(reopened, id);
    cmsCloseProfile(reopened);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(id), 16), edited->mid(84, 16));
}

TEST(ICCProfile, TagsTooLargeOrTooManyAreRefusedAndLeaveTheProfileAsItWas) {
    std::unique_ptr<ICCProfile> profile = ICCProfile::FromBytes(BuildProfile({{"desc", Data("abcd")}}));
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->SetTag(0x64657363, QByteArray(ICCProfile::kMaxTagBytes + 1, 'x')));
    EXPECT_EQ(*profile->Tag(0x64657363), Data("abcd"));
    // Counting from 1 allows for desc, which is already there, so the loop ends with exactly
    // kMaxTagCount tags.
    for (uint32_t i = 1; i < static_cast<uint32_t>(ICCProfile::kMaxTagCount); ++i)
        ASSERT_TRUE(profile->SetTag(0x41000000 + i, Data("x")));
    // A signature not used above, since replacing an existing tag would not raise the count.
    EXPECT_FALSE(profile->SetTag(0x42000000, Data("x")));
    EXPECT_EQ(profile->Signatures().size(), static_cast<size_t>(ICCProfile::kMaxTagCount));
}

} // namespace
