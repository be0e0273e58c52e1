/*
 * Pins the exact strings that number formatting puts in report texts and tables. Tables of value
 * and expected text run through the formatters, and the comparison is exact, so a changed pad
 * space or rounding rule fails. NaN and infinity must come out as "na", padded where the column
 * is.
 */
#include "analyzer/report/pages/PageFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PageFormat, PatternsRoundHalvesAwayFromZero) {
    // 0.125 and 2.5 are exact in binary and so true ties: rounding half to even would give 0.12
    // and 2 where 0.13 and 3 are expected.
    struct {
        double value;
        int decimals;
        bool integerDigit;
        const char* text;
    } cases[] = {{98.75, 1, true, "98.8"}, {0.125, 2, true, "0.13"},   {-0.125, 2, true, "-0.13"},
                 {0.05, 0, true, "0"},     {2.5, 0, true, "3"},        {125.0, 1, false, "125.0"},
                 {0.5, 1, false, ".5"},    {0.3127, 3, true, "0.313"}, {kNaN, 1, true, "na"},
                 {kInf, 0, true, "na"}};
    for (const auto& c : cases)
        EXPECT_EQ(PageFormat::Fixed(c.value, c.decimals, c.integerDigit), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(PageFormat::RoundTo(6449, 100), 6400);
    EXPECT_EQ(PageFormat::RoundTo(6450, 100), 6500);
    EXPECT_EQ(PageFormat::RoundTo(5003, 100), 5000);
    EXPECT_EQ(PageFormat::Percent(0.12), "12%");
    EXPECT_EQ(PageFormat::Percent(kNaN), "na");
}

TEST(PageFormat, FixedWidthTableNumbers) {
    struct {
        double value;
        const char* text;
    } cases[] = {{1.234, "  1.23"}, {12.5, " 12.50"},  {0.0, "  0.00"},
                 {-0.5, " -0.50"},  {-20.5, "-20.50"}, {kNaN, "    na"}};
    for (const auto& c : cases)
        EXPECT_EQ(PageFormat::getFString(c.value), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(PageFormat::getLabString({50, -20.5, 3}), " 50.00 -20.50   3.00");
    // Zeros of the pattern in front of the first digit become spaces, which keeps the width at
    // six: 5.21 fills "000.00" as two spaces and 5.21.
    EXPECT_EQ(PageFormat::MyFormat(95.3, QStringLiteral("000.00")), " 95.30");
    EXPECT_EQ(PageFormat::MyFormat(5.21, QStringLiteral("000.00")), "  5.21");
    EXPECT_EQ(PageFormat::MyFormat(0.5, QStringLiteral("000.00")), "  0.50");
    EXPECT_EQ(PageFormat::MyFormat(100.0, QStringLiteral("000.00")), "100.00");
    EXPECT_EQ(PageFormat::MyFormat(-5.2, QStringLiteral("000.00")), "-005.20"); // a sign in front keeps the zeros
    EXPECT_EQ(PageFormat::MyFormat(kInf, QStringLiteral("000.00")), "    na");
}

} // namespace
