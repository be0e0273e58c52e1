/*
 * Runs a profile on two displays in turn through a QV02 write, a table backup, a tuning and a
 * restore, reading the raw tags from disk after the saves. The map taken before the first edit is
 * the reference: tags a step may touch are taken out and the rest must equal it. QV02 goes in
 * through an open handle, while the table calls take the display's ID. The order matters, as the
 * backup has to capture the table before the tuning changes it.
 */
#include "common/icc/ICCSupport.h"
#include "common/icc/tests/IccTestSupport.h"

#include "platform/display/DisplayServices.h"

#include <gtest/gtest.h>

namespace {

using namespace ICCSupport;

class EngineProfileTest : public icctest::IccTest {};

// The map comes in by value, so the caller's snapshot stays whole for later comparisons. Erasing
// an absent name does nothing.
std::map<QString, QByteArray> Without(std::map<QString, QByteArray> tags, std::initializer_list<const char*> names) {
    for (const char* name : names)
        tags.erase(QString::fromLatin1(name));
    return tags;
}

// The engine's profile keeps every other tag byte for byte through a QV02 write, the backup, a vcgt update and
// the restore, at both table widths.
TEST_F(EngineProfileTest, OtherTagsStayByteForByteThroughEveryEdit) {
    for (size_t display : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(display);
        const QString path = WriteEngineProfile(display, QStringLiteral("Engine %1").arg(display));
        ASSERT_FALSE(path.isEmpty());
        const uint32_t id = DisplayId(display);
        const std::map<QString, QByteArray> before = icctest::RawTagsOfFile(path);
        ASSERT_TRUE(before.count(QStringLiteral("TCPt")));
        ASSERT_TRUE(before.count(QStringLiteral("desc")));
        const QByteArray vcgt = before.at(QStringLiteral("vcgt"));
        // Were QV02 here already, taking it out of the later map could not give back this one.
        ASSERT_EQ(before.count(QStringLiteral("QV02")), 0u);

        // QV02 into the display's profile.
        const QByteArray qv02 = QV02_Write1(*mDisplays[display]);
        ProfileHandle handle;
        ASSERT_EQ(ICC_OpenMonitorProfile(id, handle), 0);
        ASSERT_EQ(
            ICC_SetTagData(handle, static_cast<uint32_t>(GetTagSig(QStringLiteral("QV02"))),
                           static_cast<uint32_t>(qv02.size()),
                           {reinterpret_cast<const uint8_t*>(qv02.constData()), static_cast<size_t>(qv02.size())}),
            0);
        ASSERT_EQ(ICC_UpdateProfile(handle), 0);
        ICC_CloseProfile(handle);
        std::map<QString, QByteArray> after = icctest::RawTagsOfFile(path);
        EXPECT_EQ(after.at(QStringLiteral("QV02")), qv02);
        EXPECT_EQ(Without(after, {"QV02"}), before);
        XYZColor r, g, b, w;
        EXPECT_EQ(QV02_Read(QFileInfo(path), r, g, b, w), 0);
        // 0.4124 * 150 is 61.86, the red X expected back from the tag, give or take a small
        // rounding difference.
        EXPECT_NEAR(r.X, 0.4124 * 150.0, 5e-5);

        // The backup, then a tuning.
        std::vector<uint32_t> red, green, blue;
        int64_t entrySize = 0, entryCount = 0;
        ASSERT_EQ(GetVCGT(id, QStringLiteral("QV00"), red, green, blue, entrySize, entryCount), 0);
        const int64_t size = display::DisplayServices::GammaTableCapacity(id);
        ASSERT_EQ(entryCount, size);
        std::vector<uint32_t> tuned(static_cast<size_t>(size));
        // Multiplying before dividing keeps the ramp fine: entry 255 becomes 2295 / 10 = 229,
        // where dividing first would give 25 * 9 = 225.
        for (int64_t i = 0; i < size; ++i)
            tuned[static_cast<size_t>(i)] = static_cast<uint32_t>(i * 9 / 10);
        ASSERT_EQ(UpdateVCGT(id, tuned, tuned, tuned, size), 0);
        after = icctest::RawTagsOfFile(path);
        EXPECT_EQ(after.at(QStringLiteral("QV00")), vcgt);
        EXPECT_NE(after.at(QStringLiteral("vcgt")), vcgt);
        EXPECT_EQ(after.at(QStringLiteral("vcgt")).size(), vcgt.size());
        EXPECT_EQ(Without(after, {"QV02", "QV00", "vcgt"}), Without(before, {"vcgt"}));

        // The restore brings the untuned table back; the backup stays.
        ASSERT_EQ(RestoreVCGT(id), 0);
        after = icctest::RawTagsOfFile(path);
        EXPECT_EQ(after.at(QStringLiteral("vcgt")), vcgt);
        EXPECT_EQ(after.at(QStringLiteral("QV00")), vcgt);
        EXPECT_EQ(Without(after, {"QV02", "QV00"}), before);
        std::vector<uint32_t> red2, green2, blue2;
        ASSERT_EQ(GetVCGT(id, QStringLiteral("QV00"), red2, green2, blue2, entrySize, entryCount), 0);
        EXPECT_EQ(red2, red);
        // The profile from the earlier pass is still in the folder, so one file is expected for
        // display 0 and two for display 1.
        EXPECT_EQ(FolderEntries().size(), display + 1) << "no temporary files stay behind";
    }
}

} // namespace
