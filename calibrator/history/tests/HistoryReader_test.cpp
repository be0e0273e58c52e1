/*
 * Checks how history files become records: first the text steps alone, which repair the
 * comma-separated values of versions 1 and 2 and read three numbers, then whole documents from
 * memory and from disk. The test of bad input looks at three results together: records kept,
 * records skipped, and whether an error is set. Skipping a record sets no error by itself, and an
 * error can come along with the records read before the damage.
 */
#include "calibrator/history/HistoryReader.h"

#include "calibrator/history/DisplayHistory.h"
#include "calibrator/history/tests/HistoryFixture.h"

#include <QFile>

#include <sys/stat.h>

namespace {

TEST(HistoryReaderTexts, OldXYZTextsAreRepaired) {
    // In version 2 the comma is both decimal mark and separator, so pieces are joined in pairs:
    // 95,1,100,0,108,9 becomes 95,1;100,0;108,9 and a seventh piece is dropped. In version 1 each
    // comma is a separator and exactly three values are needed, so five pieces fail. Version 3
    // text passes unchanged.
    const struct {
        int64_t version;
        QString in, out;
        bool ok;
    } cases[] = {
        {2, "95,123456,100,000000,108,888888", "95,123456;100,000000;108,888888", true},
        {2, "95,1,100,0,108,9,77", "95,1;100,0;108,9", true},
        {1, "95.1, 100.0, 108.9", "95.1; 100.0; 108.9", true},
        {3, "95,1,100,0,108,9", "95,1,100,0,108,9", true},
        {2, "95,1,100,0", "95,1,100,0", false},
        {1, "95,1,100,0,108", "95,1,100,0,108", false},
    };
    for (const auto& c : cases) {
        QString text = c.in;
        EXPECT_EQ(HistoryReader::FixOldXYZStr(c.version, text), c.ok) << c.in.toStdString();
        // What a failed repair leaves in the text is not checked, so a caller should go by the
        // result alone.
        if (c.ok) {
            EXPECT_EQ(text, c.out) << c.in.toStdString();
        }
    }
}

TEST(HistoryReaderTexts, NumbersReadWithEitherDecimalMark) {
    // Numbers that are missing, unreadable or not finite read as 0, so "12.5" gives 12.5, 0, 0 and
    // "nan" never reaches later arithmetic. Spaces around a number do no harm.
    const struct {
        QString text;
        double x, y, z;
    } cases[] = {
        {"95.047000;100.000000;108.883000", 95.047, 100.0, 108.883},
        {"95,047000;100,000000;108,883000", 95.047, 100.0, 108.883},
        {"95,1; 100.5 ;-0,25", 95.1, 100.5, -0.25},
        {"12.5", 12.5, 0.0, 0.0},
        {";;", 0.0, 0.0, 0.0},
        {"abc;nan;inf", 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const XYZColor v = HistoryReader::ReadXYZ(c.text);
        EXPECT_DOUBLE_EQ(v.X, c.x) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(v.Y, c.y) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(v.Z, c.z) << c.text.toStdString();
    }
}

using HistoryReaderFiles = HistoryFixture;

TEST_F(HistoryReaderFiles, EveryFieldReadsWithPointOrComma) {
    // Both records hold the same values, one written with commas and one with points, so a single
    // set of expectations serves for both.
    const QByteArray text =
        HistoryText("Panel-1", {{"95,047;100,0;108,883", "41,24;21,26;1,93", "35,76;71,52;11,92", "18,05;7,22;95,05"},
                                {"95.047;100.0;108.883", "41.24;21.26;1.93", "35.76;71.52;11.92", "18.05;7.22;95.05"}});
    const HistoryReader::Result result = HistoryReader::ReadBytes(text);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.displayName, "Panel-1");
    ASSERT_EQ(result.records.size(), 2u);
    for (const HistoryReader::Record& r : result.records) {
        EXPECT_DOUBLE_EQ(r.white.Z, 108.883);
        EXPECT_DOUBLE_EQ(r.red.X, 41.24);
        EXPECT_DOUBLE_EQ(r.green.Y, 71.52);
        EXPECT_DOUBLE_EQ(r.blue.Z, 95.05);
        EXPECT_EQ(r.version, 3);
        EXPECT_EQ(r.dateTime, "1/2/24 10:00");
    }
}

TEST_F(HistoryReaderFiles, BadInputIsReadAsFarAsItIsSound) {
    const QByteArray good = HistoryText("P", {{"1;2;3", "1;0;0", "0;1;0", "0;0;1"},
                                              {"4;5;6", "1;0;0", "0;1;0", "0;0;1"},
                                              {"7;8;9", "1;0;0", "0;1;0", "0;0;1"}});
    // The offset where the third record opens. Cutting there leaves two whole records but no
    // closing root tag, which is why that case expects both records and an error.
    const qsizetype third = good.lastIndexOf("<Record");
    QByteArray shortRecord = good;
    // The replacement hits all three records, since they share date and version; hence three
    // skipped and none kept. The pattern must match the output of HistoryText exactly, or the case
    // would test the sound document.
    shortRecord.replace("<Record DateTime=\"1/2/24 10:00\"><Version>3</Version><F1>",
                        "<Record DateTime=\"1/2/24 10:00\"><Version></Version><F1>");
    // A cut file keeps the records before the cut, but a document type declaration or extreme
    // nesting gives up the whole document: the deep case has two sound records ahead of the
    // nesting and still expects none.
    const struct {
        const char* what;
        QByteArray bytes;
        size_t records;
        int64_t skipped;
        bool error;
    } cases[] = {
        {"whole", good, 3, 0, false},
        {"empty", "", 0, 0, true},
        {"not XML", "just some words", 0, 0, true},
        {"cut inside the third record", good.left(third + 60), 2, 0, true},
        {"cut after the second record", good.left(third), 2, 0, true},
        {"records without version text", shortRecord, 0, 3, false},
        {"a record with too few children",
         "<DisplayHistory><Record><Version>3</Version><White>1;1;1</White></Record></DisplayHistory>", 0, 1, false},
        {"a document type declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE DisplayHistory [<!ENTITY big \"x\">]>" + good.mid(good.indexOf('\n') + 1), 0,
         0, true},
        {"an undeclared entity", "<DisplayHistory DisplayName=\"&ext;\"></DisplayHistory>", 0, 0, true},
        {"nested far too deep",
         good.left(third) + QByteArray("<F>").repeated(100000) + QByteArray("</F>").repeated(100000) + good.mid(third),
         0, 0, true},
    };
    for (const auto& c : cases) {
        const HistoryReader::Result result = HistoryReader::ReadBytes(c.bytes);
        EXPECT_EQ(result.records.size(), c.records) << c.what;
        EXPECT_EQ(result.skipped, c.skipped) << c.what;
        EXPECT_EQ(!result.error.isEmpty(), c.error) << c.what << ": " << result.error.toStdString();
    }
}

TEST_F(HistoryReaderFiles, OldVersionsAndOverlargeFiles) {
    // One document mixes a version 2 and a version 1 record, so the repair has to go by each
    // record's own version and not by that of the file.
    const QByteArray old = HistoryText("P", {{"95,123456,100,000000,108,888888", "1,0,0", "0,1,0", "0,0,1", "2"},
                                             {"95.1, 100.0, 108.9", "1, 0, 0", "0, 1, 0", "0, 0, 1", "1"}});
    const HistoryReader::Result result = HistoryReader::ReadBytes(old);
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_DOUBLE_EQ(result.records[0].white.X, 95.123456);
    EXPECT_DOUBLE_EQ(result.records[0].white.Z, 108.888888);
    EXPECT_DOUBLE_EQ(result.records[1].white.Z, 108.9);
    EXPECT_DOUBLE_EQ(result.records[1].green.Y, 1.0);

    const QString path = mHome.Path("huge_History.xml");
    WriteBytes(path, old);
    QFile file(path);
    // The sound text still stands at the start of the file, so only the size, one byte over the
    // limit, can be the reason that no record comes back.
    ASSERT_TRUE(file.resize(DisplayHistory::kMaxHistoryFileSize + 1));
    const HistoryReader::Result huge = HistoryReader::ReadFile(path);
    EXPECT_TRUE(huge.records.empty());
    EXPECT_FALSE(huge.error.isEmpty());

    // Neither a FIFO nor a device is read: no wait for a writer, no read without end.
    const QString fifo = mHome.Path("fifo_History.xml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& special : {fifo, QStringLiteral("/dev/zero")}) {
        const HistoryReader::Result result = HistoryReader::ReadFile(special);
        EXPECT_TRUE(result.records.empty());
        // The error text is compared too, so that a refusal for some other reason, such as a
        // missing path, does not pass.
        EXPECT_TRUE(result.error.contains("not a regular file")) << result.error.toStdString();
    }
}

} // namespace
