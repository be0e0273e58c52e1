#include "calibrator/softproof/engine/LargePicture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace softproof {
namespace {

TEST(PictureLimitsTest, RefusesEmptyOverlargeAndOverflowingSizes) {
    const PictureLimits limits;
    struct Case {
        int64_t width, height;
        bool allowed;
    };
    const Case cases[] = {
        {1, 1, true},   {6000, 4000, true}, {20000, 20000, true},  {0, 10, false},        {10, 0, false},
        {-1, 5, false}, {100001, 1, false}, {20001, 20000, false}, {INT64_MAX, 2, false}, {INT64_MAX, INT64_MAX, false},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(limits.Allows(c.width, c.height, &error), c.allowed) << c.width << " x " << c.height;
        EXPECT_EQ(error.isEmpty(), c.allowed);
    }
    int64_t product = 7;
    EXPECT_FALSE(CheckedMultiply(INT64_MAX / 2 + 1, 2, &product));
    EXPECT_EQ(product, 7);
}

TEST(LargePictureTest, MemoryAndFileBackedPicturesKeepRowsAndStartZeroed) {
    QTemporaryDir dir;
    const PictureLimits limits;
    const int64_t width = 37, height = 101;
    // A window of a few rows makes the file-backed picture move its mapping often, across page boundaries.
    auto memory = LargePicture::CreateInMemory(width, height, limits);
    auto file = LargePicture::CreateFileBacked(width, height, dir.filePath("SoftProof VM"), limits, nullptr, 500);
    ASSERT_TRUE(memory && file);
    EXPECT_TRUE(file->IsFileBacked());
    EXPECT_FALSE(memory->IsFileBacked());
    for (LargePicture* picture : {memory.get(), file.get()}) {
        std::vector<uint8_t> row(width * 3);
        for (int64_t y = 0; y < height; ++y)
            ASSERT_TRUE(
                std::all_of(picture->Row(y), picture->Row(y) + picture->RowBytes(), [](uint8_t v) { return v == 0; }));
        for (int64_t y = 0; y < height; y += 2) {
            for (size_t k = 0; k < row.size(); ++k)
                row[k] = static_cast<uint8_t>(y * 7 + k);
            ASSERT_TRUE(picture->SetRow(y, row.data()));
        }
        for (int64_t y = height - 1; y >= 0; --y) {
            uint8_t pixel[6];
            ASSERT_TRUE(picture->ReadPixels(width - 2, y, 2, pixel));
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(pixel[k], y % 2 ? 0 : static_cast<uint8_t>(y * 7 + (width - 2) * 3 + k)) << y;
        }
        // Rows lent in place, across the file-backed picture's window boundaries, from two threads at once.
        const auto visitAll = [&](int64_t* visited) {
            return picture->VisitRows(width - 2, 2, 1, height - 1, [&](int64_t y, const uint8_t* pixels) {
                for (int k = 0; k < 6; ++k)
                    EXPECT_EQ(pixels[k], y % 2 ? 0 : static_cast<uint8_t>(y * 7 + (width - 2) * 3 + k)) << y;
                EXPECT_EQ(y, 1 + *visited);
                ++*visited;
            });
        };
        int64_t here = 0, there = 0;
        std::thread other([&] { EXPECT_TRUE(visitAll(&there)); });
        EXPECT_TRUE(visitAll(&here));
        other.join();
        EXPECT_EQ(here, height - 1);
        EXPECT_EQ(there, height - 1);

        uint8_t spare[6];
        EXPECT_FALSE(picture->SetRow(height, row.data()));
        EXPECT_FALSE(picture->ReadPixels(width - 1, 0, 2, spare));
        EXPECT_EQ(picture->Row(-1), nullptr);
        const auto none = [](int64_t, const uint8_t*) { ADD_FAILURE() << "a span outside was visited"; };
        EXPECT_FALSE(picture->VisitRows(width - 1, 2, 0, 1, none));
        EXPECT_FALSE(picture->VisitRows(0, 1, height - 1, 2, none));
        EXPECT_FALSE(picture->VisitRows(0, 1, -1, 1, none));
    }
}

TEST(LargePictureTest, RefusesWhatDoesNotFitWithAMessage) {
    QTemporaryDir dir;
    PictureLimits limits;
    QString error;
    EXPECT_EQ(LargePicture::Allocate(100000, 100000, dir.filePath("vm"), limits, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // A size the limits take but the volume cannot hold is refused before the file grows.
    limits.maxPixels = INT64_MAX / 4;
    limits.maxSide = INT64_MAX / 4;
    error.clear();
    EXPECT_EQ(LargePicture::CreateFileBacked(1'000'000'000, 1'000'000, dir.filePath("vm"), limits, &error), nullptr);
    EXPECT_TRUE(error.contains("free")) << error.toStdString();
    EXPECT_LT(QFileInfo(dir.filePath("vm")).size(), 1);
    // Memory only (no backing file) refuses what memory cannot hold.
    EXPECT_EQ(LargePicture::Allocate(1'000'000'000, 1'000'000, QString(), limits, &error), nullptr);
}

TEST(LargePictureTest, ScratchFileLivesInTheCacheFolder) {
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    EXPECT_EQ(SoftProofScratchPath("Prog"), dir.path() + "/Prog/SoftProof VM");
    EXPECT_TRUE(QFileInfo(dir.path() + "/Prog").isDir());
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toUtf8());
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(SoftProofScratchPath("Prog"), dir.path() + "/.cache/Prog/SoftProof VM");
    qputenv("HOME", home);
}

} // namespace
} // namespace softproof
