/*
 * Checks the pixel store behind large images, which keeps three bytes per pixel either in memory
 * or in a file mapped one window at a time. The same write, read and visit steps run over both
 * kinds, so callers need not know which one they hold. Further tests look at the limits applied
 * before anything is allocated, at how much of the mapped file stays resident, and at where the
 * scratch file is placed. A picture is created first, then written row by row and read back; its
 * backing file can still be read after the picture is gone.
 */
#include "calibrator/softproof/engine/LargePicture.h"

#include <QDir>
#include <QFile>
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
    // Values sit on both sides of the limits: 20000 x 20000 is 400,000,000 pixels and passes,
    // while one more column is refused. 100001 x 1 has few pixels but too long a side. The
    // INT64_MAX cases would overflow if the sides were multiplied before being checked.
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
    // INT64_MAX / 2 + 1 is 2^62, and twice that is 2^63, one more than the type holds. On overflow
    // the output keeps its old value, here 7, so a caller has to look at the result first.
    EXPECT_FALSE(CheckedMultiply(INT64_MAX / 2 + 1, 2, &product));
    EXPECT_EQ(product, 7);
}

TEST(LargePictureTest, MemoryAndFileBackedPicturesKeepRowsAndStartZeroed) {
    QTemporaryDir dir;
    const PictureLimits limits;
    // A row takes 37 x 3 = 111 bytes, so a 500-byte window spans about four rows, and the whole
    // picture of 11,211 bytes stretches over several 4 KiB pages.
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
        // Only even rows are written. The odd ones must still read as zero afterwards, which would
        // reveal a write that spilled into a neighbouring row.
        for (int64_t y = 0; y < height; y += 2) {
            for (size_t k = 0; k < row.size(); ++k)
                row[k] = static_cast<uint8_t>(y * 7 + k);
            ASSERT_TRUE(picture->SetRow(y, row.data()));
        }
        // Reading from the last row upwards moves the window against the order of writing. The two
        // rightmost pixels are bytes 105 to 110 of the row, so an error in the row stride shows up
        // here.
        for (int64_t y = height - 1; y >= 0; --y) {
            uint8_t pixel[6];
            ASSERT_TRUE(picture->ReadPixels(width - 2, y, 2, pixel));
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(pixel[k], y % 2 ? 0 : static_cast<uint8_t>(y * 7 + (width - 2) * 3 + k)) << y;
        }
        // Rows lent in place, across the file-backed picture's window boundaries, from two threads at once.
        const auto visitAll = [&](int64_t* visited) {
            // Visits the last two columns of 100 rows, from row 1 to row 100. The counter also
            // checks the order: the first call must bring row 1, and each later call the row after
            // the previous one.
            return picture->VisitRows(width - 2, 2, 1, height - 1, [&](int64_t y, const uint8_t* pixels) {
                for (int k = 0; k < 6; ++k)
                    EXPECT_EQ(pixels[k], y % 2 ? 0 : static_cast<uint8_t>(y * 7 + (width - 2) * 3 + k)) << y;
                EXPECT_EQ(y, 1 + *visited);
                ++*visited;
            });
        };
        // Each thread has its own counter, so the picture is the only thing they share. Both must
        // be given every row in order, whatever window the other one needs at that moment.
        int64_t here = 0, there = 0;
        std::thread other([&] { EXPECT_TRUE(visitAll(&there)); });
        EXPECT_TRUE(visitAll(&here));
        other.join();
        EXPECT_EQ(here, height - 1);
        EXPECT_EQ(there, height - 1);

        uint8_t spare[6];
        // Each request goes just past an edge: row 101 of 101, two pixels starting at the last
        // column, two rows starting at the last row, or a row before the first. It must be refused
        // as a whole, without visiting the part that lies inside.
        EXPECT_FALSE(picture->SetRow(height, row.data()));
        EXPECT_FALSE(picture->ReadPixels(width - 1, 0, 2, spare));
        EXPECT_EQ(picture->Row(-1), nullptr);
        const auto none = [](int64_t, const uint8_t*) { ADD_FAILURE() << "a span outside was visited"; };
        EXPECT_FALSE(picture->VisitRows(width - 1, 2, 0, 1, none));
        EXPECT_FALSE(picture->VisitRows(0, 1, height - 1, 2, none));
        EXPECT_FALSE(picture->VisitRows(0, 1, -1, 1, none));
    }
}

// The resident size, in KiB, of this process's mappings of the file at path (from /proc/self/smaps).
int64_t ResidentKbOfMapping(const QString& path) {
    // Returns -1 when the table cannot be opened, which differs from 0 for a file with no resident
    // pages. The sizes of several mappings of the same file are added up.
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    int64_t kb = 0;
    bool inside = false; // within the entry of a mapping of the file
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Attribute lines start with a name ending in a colon, such as "Rss:", while the line that
        // opens a mapping starts with an address range. Each opening line decides anew whether the
        // attributes after it belong to the file.
        if (fields.value(0).endsWith(':')) {
            if (inside && fields[0] == "Rss:")
                kb += fields.value(1).toLongLong();
        } else if (!line.isEmpty()) {
            inside = line.endsWith(QFile::encodeName(path));
        }
    }
    return kb;
}

// A file-backed picture written row after row lets go of the pages written, and nothing written is lost: the rows
// read back, and the file holds them.
TEST(LargePictureTest, AFileBackedPictureLetsGoOfWrittenPagesAndKeepsTheirRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SoftProof VM");
    const int64_t width = 2000, height = 2000; // 12 MB, in one window
    auto picture = LargePicture::CreateFileBacked(width, height, path, PictureLimits{});
    ASSERT_TRUE(picture);
    // The y >> 3 term keeps the pattern from repeating every 256 rows, where y * 13 alone wraps
    // round in a byte. Rows 256 apart differ by 32, so a row stored at the wrong multiple is
    // noticed.
    const auto value = [](int64_t y, int64_t k) { return static_cast<uint8_t>(y * 13 + k * 7 + (y >> 3)); };
    std::vector<uint8_t> row(static_cast<size_t>(width * 3));
    for (int64_t y = 0; y < height; ++y) {
        for (size_t k = 0; k < row.size(); ++k)
            row[k] = value(y, static_cast<int64_t>(k));
        // Odd rows are copied in by SetRow and even rows written through the pointer from
        // MutableRow, so pages have to be let go, and kept intact, under both ways of writing.
        if (y % 2) {
            ASSERT_TRUE(picture->SetRow(y, row.data()));
        } else {
            uint8_t* target = picture->MutableRow(y);
            ASSERT_NE(target, nullptr);
            std::copy(row.begin(), row.end(), target);
        }
    }
    // Measured while the picture still exists, because its mapping disappears with it. All
    // 12,000,000 bytes, or 11,718 KiB, have been written by now, so a result under 9,216 KiB means
    // that part of them was let go.
    const int64_t residentKb = ResidentKbOfMapping(path);
    ASSERT_GE(residentKb, 0);
    EXPECT_LT(residentKb, 9 * 1024); // of 11.4 MiB written
    for (int64_t y = 0; y < height; y += 7) {
        ASSERT_TRUE(picture->ReadPixels(0, y, width, row.data()));
        for (size_t k = 0; k < row.size(); k += 97)
            ASSERT_EQ(row[k], value(y, static_cast<int64_t>(k))) << y;
    }
    // The picture is destroyed before the file is read on its own, so the bytes must have reached
    // the file and not just the mapping. Row y starts at y x 6000, and its sixth byte is compared.
    picture.reset();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), width * height * 3);
    for (int64_t y = 0; y < height; y += 11)
        ASSERT_EQ(static_cast<uint8_t>(bytes[static_cast<qsizetype>(y * width * 3 + 5)]), value(y, 5)) << y;
}

TEST(LargePictureTest, RefusesWhatDoesNotFitWithAMessage) {
    QTemporaryDir dir;
    PictureLimits limits;
    QString error;
    // 10,000,000,000 pixels are beyond the default limits, so the size is refused before memory or
    // disk space comes into question.
    EXPECT_EQ(LargePicture::Allocate(100000, 100000, dir.filePath("vm"), limits, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // A size the limits take but the volume cannot hold is refused before the file grows.
    limits.maxPixels = INT64_MAX / 4;
    limits.maxSide = INT64_MAX / 4;
    error.clear();
    EXPECT_EQ(LargePicture::CreateFileBacked(1'000'000'000, 1'000'000, dir.filePath("vm"), limits, &error), nullptr);
    EXPECT_TRUE(error.contains("free")) << error.toStdString();
    // A missing file also has size 0 here, so the check holds whether the file was never created
    // or was left empty.
    EXPECT_LT(QFileInfo(dir.filePath("vm")).size(), 1);
    // Memory only (no backing file) refuses what memory cannot hold.
    EXPECT_EQ(LargePicture::Allocate(1'000'000'000, 1'000'000, QString(), limits, &error), nullptr);
}

TEST(LargePictureTest, ScratchFileLivesInTheCacheFolder) {
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    EXPECT_EQ(SoftProofScratchPath("Prog"), dir.path() + "/Prog/SoftProof VM");
    EXPECT_TRUE(QFileInfo(dir.path() + "/Prog").isDir());
    // HOME is redirected so that the fallback folder is created inside the temporary directory,
    // and it is put back at the end because the environment is shared by all tests in the process.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toUtf8());
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(SoftProofScratchPath("Prog"), dir.path() + "/.cache/Prog/SoftProof VM");
    qputenv("HOME", home);
}

} // namespace
} // namespace softproof
