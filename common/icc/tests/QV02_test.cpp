/*
 * Checks the QV02 tag, which keeps a display's uncorrected red, green, blue and white as XML text
 * inside the profile. The first tests cover the parts in isolation: colours to and from text, and
 * the walk that turns XML into a dictionary. The fixture tests then follow the whole path, from a
 * display's readings through QV02_Write1 and SaveProfileToDisk to QV02_Read, and feed the reader
 * damaged or hostile tags.
 */
#include "common/icc/ICCSupport.h"
#include "common/icc/tests/IccTestSupport.h"

#include "plugins/lutrix/LutrixModule.h"

#include <QDomDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace ICCSupport;
using icctest::BuildProfile;

// Adds the eight-byte type header and the closing zero byte around the text. The length is given
// because the header itself contains zeros.
QByteArray TextTag(const QByteArray& text) { return QByteArray("text\0\0\0\0", 8) + text + QByteArray(1, '\0'); }

// The tolerance is half a unit of the fourth decimal, the most that rounding to four decimals can
// move a value.
void ExpectColor(const XYZColor& c, double x, double y, double z) {
    EXPECT_NEAR(c.X, x, 5e-5);
    EXPECT_NEAR(c.Y, y, 5e-5);
    EXPECT_NEAR(c.Z, z, 5e-5);
}

TEST(QV02Text, ColoursHaveFourDecimalsAndADotWhateverTheLocale) {
    EXPECT_EQ(XYZ2Str({95.04, 100.0, 108.883}), QStringLiteral("95.0400;100.0000;108.8830"));
    // 0.00004 is below half of the last digit and prints as 0.0000, while a large value appears
    // without exponent or digit grouping.
    EXPECT_EQ(XYZ2Str({0.00004, 1234567.0, 0.12345}), QStringLiteral("0.0000;1234567.0000;0.1235"));
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's default locale and the C library's are separate settings, and German uses a decimal
    // comma in both. A null result means that the C locale is not installed; the checks then run
    // with Qt's setting alone.
    const char* cPrevious = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(XYZ2Str({95.04, 100.0, 108.883}), QStringLiteral("95.0400;100.0000;108.8830"));
    ExpectColor(Str2XYZ(QStringLiteral("95.0400;100.0000;108.8830")), 95.04, 100.0, 108.883);
    if (cPrevious != nullptr)
        std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(previous);

    struct Case {
        const char* text;
        double x, y, z;
    };
    // Missing, unreadable and non-finite parts are expected to become 0, and a fourth part is
    // ignored. A number ends at the first character that does not fit, so "2x" gives 2 and "1,5"
    // gives 1, not 1.5.
    const Case cases[] = {
        {"1.5;2;3.25", 1.5, 2, 3.25},
        {"61.86;31.89", 61.86, 31.89, 0},
        {"", 0, 0, 0},
        {"abc;2x;-3.5e1", 0, 2, -35},
        {"1,5;2;3", 1, 2, 3},
        {"1;2;3;4", 1, 2, 3},
        {"1e999;nan;inf", 0, 0, 0},
        {" 7.25;;8", 7.25, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectColor(Str2XYZ(QString::fromLatin1(c.text)), c.x, c.y, c.z);
    }
}

TEST(QV02Text, TheWalkStoresEachTextUnderItsParentsName) {
    QDomDocument document;
    // Covers a comment between elements, text that follows a child element, an element without
    // text, which gets no entry, and a repeated name, where the later text wins.
    ASSERT_TRUE(document.setContent(
        QByteArray("<Uncorrected><R>1</R><!-- note --><G><deep>x</deep>2</G><B/><W>3</W><W>4</W></Uncorrected>")));
    QHash<QString, QString> dict;
    ParseXmlToDict(dict, document.documentElement());
    EXPECT_EQ(dict.value(QStringLiteral("R")), QStringLiteral("1"));
    EXPECT_EQ(dict.value(QStringLiteral("G")), QStringLiteral("2"));
    EXPECT_EQ(dict.value(QStringLiteral("deep")), QStringLiteral("x"));
    EXPECT_FALSE(dict.contains(QStringLiteral("B")));
    EXPECT_EQ(dict.value(QStringLiteral("W")), QStringLiteral("4"));
}

class QV02Test : public icctest::IccTest {};

TEST_F(QV02Test, TheWrittenTagReadsBackFromAnEngineProfile) {
    icctest::TestDisplay& d = *mDisplays[0];
    d.SetPhosphors({61.86, 31.89, 2.895}, {53.64, 107.28, 17.88}, {27.075, 10.83, 142.575});
    // The phosphors set above equal those WriteEngineProfile gives display 1 (0.4124 * 150 =
    // 61.86). Only the white differs, 142.5 against 143, so it shows that display 0's text was the
    // one stored.
    d.SetUncorrectedWhite({142.5, 150.0, 163.3245});
    const QByteArray tag = QV02_Write1(d);
    ASSERT_GE(tag.size(), 9);
    EXPECT_EQ(tag.left(8), QByteArray("text\0\0\0\0", 8));
    EXPECT_EQ(tag.back(), '\0');
    // The first zero after the header must be the last byte, so the XML itself contains none.
    EXPECT_EQ(tag.indexOf('\0', 8), tag.size() - 1);

    // The text goes to the profile writer, which stores it as the tag.
    const QString xml = QString::fromLatin1(tag.mid(8, tag.size() - 9));
    ASSERT_FALSE(WriteEngineProfile(1, QStringLiteral("Calibrated")).isEmpty());
    ASSERT_EQ(SaveProfileToDisk(mDisplays[1], QStringLiteral("Calibrated"), xml, 1, false), 0);
    const QString path = InFolder(QStringLiteral("Calibrated.icc"));
    EXPECT_EQ(icctest::RawTagsOfFile(path).at(QStringLiteral("QV02")), tag);

    XYZColor r, g, b, w;
    ASSERT_EQ(QV02_Read(QFileInfo(path), r, g, b, w), 0);
    ExpectColor(r, 61.86, 31.89, 2.895);
    ExpectColor(g, 53.64, 107.28, 17.88);
    ExpectColor(b, 27.075, 10.83, 142.575);
    ExpectColor(w, 142.5, 150.0, 163.3245);
}

TEST_F(QV02Test, BadTagsGiveAStatusAndLeaveTheColoursAlone) {
    const QByteArray rgbw("<Uncorrected><R>1;2;3</R><G>4;5;6</G><B>7;8;9</B><W>10;11;12</W></Uncorrected>");
    // Expanding b would give only 10 * 10 = 100 characters; the expected refusal is for the entity
    // declarations, not for the size reached.
    const QByteArray laughs("<?xml version=\"1.0\"?><!DOCTYPE U [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                            "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><Uncorrected><R>&b;</R></Uncorrected>");
    const QByteArray external("<!DOCTYPE U [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                              "<Uncorrected><R>&x;</R><G>1</G><B>1</B><W>1</W></Uncorrected>");
    // 5000 opening tags make 15000 bytes and none is closed, yet the expected status is 4 and not
    // the 1 for malformed XML: the depth is refused first.
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    struct Case {
        const char* what;
        QByteArray profile;
        int64_t status;
    };
    // The status is a 64-bit value, so 0xFFFFFFFF here is 4294967295 and would not compare equal
    // to -1. The oversized case holds the same valid XML as the first one, behind 70000 spaces.
    const Case cases[] = {
        {"well formed", BuildProfile({{"QV02", TextTag(rgbw)}}), 0},
        {"no QV02 tag", BuildProfile({{"desc", TextTag("x")}}), 0xFFFFFFFFLL},
        {"empty tag", BuildProfile({{"QV02", QByteArray()}}), 0xFFFFFFFFLL},
        {"shorter than its header", BuildProfile({{"QV02", QByteArray("text")}}), 0xFFFFFFFFLL},
        {"not a profile", QByteArray("<Uncorrected/>"), 0xFFFFFFFFLL},
        {"not well formed", BuildProfile({{"QV02", TextTag("<Uncorrected><R>1</Uncorrected>")}}), 1},
        {"no B", BuildProfile({{"QV02", TextTag("<Uncorrected><R>1</R><G>1</G><W>1</W></Uncorrected>")}}), 2},
        {"empty B", BuildProfile({{"QV02", TextTag("<Uncorrected><R>1</R><G>1</G><B></B><W>1</W></Uncorrected>")}}), 2},
        {"internal entities", BuildProfile({{"QV02", TextTag(laughs)}}), 4},
        {"external entity", BuildProfile({{"QV02", TextTag(external)}}), 4},
        {"deep nesting", BuildProfile({{"QV02", TextTag(deep)}}), 4},
        {"oversized", BuildProfile({{"QV02", TextTag(QByteArray(70000, ' ') + rgbw)}}), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = InFolder(QStringLiteral("qv02.icc"));
        ASSERT_TRUE(icctest::WriteFile(path, c.profile));
        // Each colour starts with its own negative value, so a reader that filled in some colours
        // before failing, or mixed them up, would be noticed.
        XYZColor r{-1, -1, -1}, g{-2, -2, -2}, b{-3, -3, -3}, w{-4, -4, -4};
        EXPECT_EQ(QV02_Read(QFileInfo(path), r, g, b, w), c.status);
        if (c.status == 0) {
            ExpectColor(r, 1, 2, 3);
            ExpectColor(w, 10, 11, 12);
        } else {
            ExpectColor(r, -1, -1, -1);
            ExpectColor(g, -2, -2, -2);
            ExpectColor(b, -3, -3, -3);
            ExpectColor(w, -4, -4, -4);
        }
    }
}

} // namespace
