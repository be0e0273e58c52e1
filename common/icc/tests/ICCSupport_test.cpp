/*
 * Exercises the handle-based ICC calls against real files assigned to test displays. A handle
 * opened through a display remembers that display and its file, and tag edits stay in memory until
 * the update call writes them to that file and assigns it again. The tests compare file bytes, the
 * assigned path and the folder listing to show what a save changed and that a failed one changed
 * nothing. The signature helpers are tested on their own, without the fixture.
 */
#include "common/icc/ICCSupport.h"
#include "common/icc/ICCSupportMac.h"
#include "common/icc/tests/IccTestSupport.h"

#include "platform/colormgmt/ColorManagement.h"
#include "plugins/scrinet/Scrinet.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace ICCSupport;
using icctest::BuildProfile;

uint32_t Sig(const char* name) { return static_cast<uint32_t>(GetTagSig(QString::fromLatin1(name))); }

// The span borrows the array's memory, so the array must outlive its use. A temporary passed
// within the same call expression lives long enough.
std::span<const uint8_t> Bytes(const QByteArray& data) {
    return {reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())};
}

// Gives display 0 a small known profile and leaves display 1 without one, which the open test
// relies on.
class ICCSupportTest : public icctest::IccTest {
protected:
    void SetUp() override {
        IccTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here before its state is used.
        if (HasFatalFailure())
            return;
        // The desc text is 11 bytes long, as the terminator is not counted, and zero is a tag that
        // exists but holds nothing.
        mOriginal = BuildProfile(
            {{"desc", QByteArray("desc: 12 b.")}, {"zero", QByteArray()}, {"cprt", QByteArray("copyright")}});
        mPath = InstallProfile(0, QStringLiteral("Display.icc"), mOriginal);
        ASSERT_FALSE(mPath.isEmpty());
    }
    // The bytes as installed, the reference for checks that a file was not changed.
    QByteArray mOriginal;
    QString mPath;
};

TEST_F(ICCSupportTest, OpeningADisplaysProfileRemembersTheDisplayAndFileInTheHandle) {
    ProfileHandle handle;
    ASSERT_EQ(ICC_OpenMonitorProfile(DisplayId(0), handle), 0);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->RememberedDisplayID(), DisplayId(0));
    EXPECT_EQ(handle->RememberedProfileFile(), mPath);
    // A display without a profile, and a display whose profile file is gone.
    ProfileHandle other;
    EXPECT_EQ(ICC_OpenMonitorProfile(DisplayId(1), other), -1);
    EXPECT_FALSE(other);
    ProfileHandle file;
    ASSERT_EQ(ICC_OpenProfile(QFileInfo(mPath), file), 0);
    // Display ID 0 stands for no display, which is what a handle opened by path has.
    EXPECT_EQ(file->RememberedDisplayID(), 0u);
    EXPECT_EQ(file->RememberedProfileFile(), mPath);
    EXPECT_EQ(ICC_OpenProfile(QFileInfo(), other), -1);
    EXPECT_EQ(ICC_OpenProfile(QFileInfo(InFolder(QStringLiteral("missing.icc"))), other), -1);
    // The display keeps its assignment while the file disappears, so the open has to fail on the
    // file. The handles opened earlier can still be closed afterwards.
    ASSERT_TRUE(QFile::remove(mPath));
    EXPECT_EQ(ICC_OpenMonitorProfile(DisplayId(0), other), -1);

    EXPECT_EQ(ICC_CloseProfile(handle), 0);
    EXPECT_FALSE(handle);
    // Closing an empty handle gives 4294967295 in a 64-bit result, which is not equal to the -1
    // the other calls return.
    EXPECT_EQ(ICC_CloseProfile(handle), 0xFFFFFFFFLL);
    EXPECT_EQ(ICC_CloseProfile(file), 0);
}

TEST_F(ICCSupportTest, TagAccessNeverGoesPastATagAndFailsInItsOwnWayOnAnEmptyHandle) {
    ProfileHandle handle;
    ASSERT_EQ(ICC_OpenMonitorProfile(DisplayId(0), handle), 0);
    const uint32_t desc = Sig("desc");

    // A marker value that tells two failures apart: a missing tag leaves it at 77, while an empty
    // tag sets it to 0, and both return -1.
    uint32_t size = 77;
    EXPECT_EQ(ICC_GetTagSize(handle, Sig("none"), size), -1);
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(ICC_GetTagSize(handle, Sig("zero"), size), -1);
    EXPECT_EQ(size, 0u);
    ASSERT_EQ(ICC_GetTagSize(handle, desc, size), 0);
    ASSERT_EQ(size, 11u);

    struct Case {
        uint32_t n;
        size_t bufferSize;
        int64_t result;
        const char* expected; // the buffer afterwards
    };
    // The buffer starts full of # to show which bytes were written. Asking for 4 of the 11 bytes
    // copies a prefix and leaves the other eight marks, while a refused request leaves the buffer
    // untouched instead of half filled.
    const Case cases[] = {
        {11, 12, 0, "desc: 12 b.#"},
        {4, 12, 0, "desc########"},
        {12, 12, -1, "############"}, // more than the tag holds
        {11, 10, -1, "##########"},   // more than the buffer holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<uint8_t> buffer(c.bufferSize, '#');
        EXPECT_EQ(ICC_GetTagData(handle, desc, c.n, buffer), c.result);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(buffer.size())),
                  QByteArray(c.expected));
    }

    const QByteArray replacement("new desc");
    // The replacement has 8 bytes, so the tag shrinks from 11 to 8 instead of keeping its old
    // tail.
    EXPECT_EQ(ICC_SetTagData(handle, desc, 8, Bytes(replacement)), 0);
    EXPECT_EQ(ICC_GetTagSize(handle, desc, size), 0);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(ICC_SetTagData(handle, desc, 9, Bytes(replacement)), -1) << "n beyond the source";
    // A count below the source length is allowed and takes the first three bytes; the tag did not
    // exist before, so this also adds it.
    EXPECT_EQ(ICC_SetTagData(handle, Sig("QV02"), 3, Bytes(replacement)), 0);
    EXPECT_TRUE(ICC_TagExists(handle, Sig("QV02")));
    EXPECT_EQ(ICC_DeleteTag(handle, Sig("QV02")), 0);
    EXPECT_FALSE(ICC_TagExists(handle, Sig("QV02")));
    EXPECT_EQ(ICC_DeleteTag(handle, Sig("QV02")), 0) << "an absent tag is no error";
    EXPECT_EQ(icctest::FileBytes(mPath), mOriginal) << "tag operations write nothing";

    ProfileHandle empty;
    std::vector<uint8_t> buffer(4, 0);
    EXPECT_FALSE(ICC_TagExists(empty, desc));
    EXPECT_EQ(ICC_GetTagSize(empty, desc, size), -1);
    EXPECT_EQ(ICC_GetTagData(empty, desc, 4, buffer), -1);
    // The count fits the source here, so the empty handle is what makes the call fail.
    EXPECT_EQ(ICC_SetTagData(empty, desc, 3, Bytes(replacement)), -1);
    EXPECT_EQ(ICC_DeleteTag(empty, desc), -1);
    EXPECT_EQ(ICC_UpdateProfile(empty), -1);
    ICC_CloseProfile(handle);
}

TEST(ICCSupportSignatures, NamesGiveBigEndianSignaturesAndSwapsReverseThem) {
    EXPECT_EQ(GetTagSig(QStringLiteral("vcgt")), 0x76636774);
    EXPECT_EQ(ICCSupportMac::GetTagSig(QStringLiteral("QV02")), 0x51563032);
    // Short names fill from the high byte: a and b give 61 62 and the two missing characters count
    // as zero.
    EXPECT_EQ(GetTagSig(QStringLiteral("ab")), 0x61620000);
    EXPECT_EQ(GetTagSig(QStringLiteral("textual")), 0x74657874) << "only four characters count";
    EXPECT_EQ(GetTagSig(QString()), 0);
    EXPECT_EQ(SwapOSTypeBigToHost(0x74657874), 0x74786574u);
    EXPECT_EQ(SwapOSTypeHostToBig(SwapOSTypeBigToHost(0x74657874)), 0x74657874u);
    EXPECT_EQ(SwapInt16BigToHost(0x1234), 0x3412u);
    // The bits above the low sixteen are dropped first: 0x12345 becomes 0x2345, which swaps to
    // 0x4523.
    EXPECT_EQ(SwapInt16HostToBig(0x12345), 0x4523u);
}

TEST_F(ICCSupportTest, SavingWritesTheEditedProfileInPlaceAndAssignsItWithNothingLeftBehind) {
    ProfileHandle handle;
    ASSERT_EQ(ICC_OpenMonitorProfile(DisplayId(0), handle), 0);
    // The explicit length keeps the embedded NULs: 4 + 4 + 5 + 1 = 14 bytes.
    const QByteArray added("text\0\0\0\0added\0", 14);
    ASSERT_EQ(ICC_SetTagData(handle, Sig("QV01"), 14, Bytes(added)), 0);
    ASSERT_EQ(ICC_DeleteTag(handle, Sig("cprt")), 0);
    // Another profile opened meanwhile changes nothing about where this one is saved.
    const QString other = InFolder(QStringLiteral("Other.icc"));
    ASSERT_TRUE(icctest::WriteFile(other, mOriginal));
    ProfileHandle reader;
    ASSERT_EQ(ICC_OpenProfile(QFileInfo(other), reader), 0);

    ASSERT_EQ(ICC_UpdateProfile(handle), 0);
    // Serialising the same handle after the save must give the bytes on disk, so the file holds
    // precisely the edited state in memory.
    const std::optional<QByteArray> expected = handle->Serialise();
    ASSERT_TRUE(expected);
    EXPECT_EQ(icctest::FileBytes(mPath), *expected);
    EXPECT_EQ(icctest::FileBytes(other), mOriginal);
    EXPECT_EQ(colormgmt::AssignedProfilePath(DisplayId(0)), mPath);
    EXPECT_EQ(FolderEntries(), QStringList({QStringLiteral("Display.icc"), QStringLiteral("Other.icc")}));
    const std::map<QString, QByteArray> tags = icctest::RawTagsOfFile(mPath);
    EXPECT_EQ(tags.count(QStringLiteral("cprt")), 0u);
    EXPECT_EQ(tags.at(QStringLiteral("QV01")), added);
    EXPECT_EQ(tags.at(QStringLiteral("desc")), QByteArray("desc: 12 b."));

    // A handle opened from a file belongs to no display and is not saved.
    EXPECT_EQ(ICC_UpdateProfile(reader), -1);
    EXPECT_EQ(icctest::FileBytes(other), mOriginal);
    ICC_CloseProfile(reader);
    ICC_CloseProfile(handle);
}

TEST_F(ICCSupportTest, AFailedSaveLeavesTheOldProfileInPlaceAndAssigned) {
    const QString right = InstallProfile(1, QStringLiteral("Right.icc"), mOriginal);
    ASSERT_FALSE(right.isEmpty());
    // One way for a save to fail, with the step that causes it and the step that undoes it for the
    // checks and the next case.
    struct Case {
        const char* what;
        size_t display;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    const Case cases[] = {
        {"the profile file was removed after the open", 0, [&] { ASSERT_TRUE(QFile::remove(mPath)); },
         [&] { ASSERT_TRUE(icctest::WriteFile(mPath, mOriginal)); }},
        {"the display refuses the edited profile", 1, [&] { SetSecondDisplayPresent(false); },
         [&] { SetSecondDisplayPresent(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.display == 0 ? mPath : right;
        ProfileHandle handle;
        ASSERT_EQ(ICC_OpenMonitorProfile(DisplayId(c.display), handle), 0);
        ASSERT_EQ(ICC_SetTagData(handle, Sig("QV01"), 4, Bytes(QByteArray("abcd"))), 0);
        // The break comes after the open and the edit because the save is what has to fail; with
        // the file already gone, the open itself would return -1.
        c.breakIt();
        EXPECT_EQ(ICC_UpdateProfile(handle), -1);
        // Mending comes before the checks, as they expect both files and both displays to be there
        // again.
        c.mendIt();
        EXPECT_EQ(icctest::FileBytes(path), mOriginal);
        EXPECT_EQ(colormgmt::AssignedProfilePath(DisplayId(c.display)), path);
        EXPECT_EQ(FolderEntries(), QStringList({QStringLiteral("Display.icc"), QStringLiteral("Right.icc")}));
        ICC_CloseProfile(handle);
    }
}

} // namespace
