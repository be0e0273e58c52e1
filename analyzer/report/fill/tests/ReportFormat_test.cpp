/*
 * Pins down, character by character, the number texts that the report sets in columns: their
 * padding, rounding, sign, decimal mark and the form of values that are not finite. Tables of
 * value and expected text run through getFString and MyFormat, and getLabString is checked as
 * three such fields joined by single spaces.
 */
#include "analyzer/report/fill/ReportFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReportFormat, SignedTwoDecimalsLineUp) {
    // Six characters is the least width, with a place kept for the sign. Three digits before the
    // point widen it to seven, also when rounding brings them about, as 99.996 does. A value that
    // rounds to zero loses its minus.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {3.14159, "  3.14"},  {12.5, " 12.50"},  {0, "  0.00"},      {-3.1, " -3.10"},    {-12.5, "-12.50"},
        {123.456, " 123.46"}, {99.99, " 99.99"}, {-99.99, "-99.99"}, {99.996, " 100.00"}, {-0.001, "  0.00"},
        {kNaN, "      "},     {kInf, "      "},  {-kInf, "      "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFormat::getFString(c.value, ReportFormat::NonFinite::Blanks), QString::fromLatin1(c.expected))
            << c.value;
    EXPECT_EQ(ReportFormat::getLabString({53.2, -12.75, 4}, ReportFormat::NonFinite::Blanks), " 53.20 -12.75   4.00");
}

TEST(ReportFormat, LeadingZerosBecomeSpacesButOneDigitStaysBeforeThePoint) {
    // The zeros of the mask set the least number of digits: 5.2 becomes 005.20 and then two spaces
    // and 5.20. A minus in front stops the replacement.
    const struct {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {95.047, "000.00", " 95.05"}, {5.2, "000.00", "  5.20"},   {120.34, "000.00", "120.34"},
        {1000, "000.00", "1000.00"},  {0.5, "000.00", "  0.50"},   {0, "000.00", "  0.00"},
        {0.004, "000.00", "  0.00"},  {-5.2, "000.00", "-005.20"}, {2.26, "#0.0", "2.3"},
        {0.07, "#0.00", "0.07"},      {7, "000", "  7"},           {kNaN, "000.00", "      "},
        {kInf, "#0.0", "    "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFormat::MyFormat(c.value, QString::fromLatin1(c.mask), ReportFormat::NonFinite::Blanks),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.mask;
}

// Each caller keeps its own text for a value that is not finite, in the width of the number, and its decimal mark.
TEST(ReportFormat, NonFiniteFormAndDecimalMarkAreTheCallers) {
    using ReportFormat::NonFinite;
    EXPECT_EQ(ReportFormat::getFString(kNaN, NonFinite::Dash), "     -");
    EXPECT_EQ(ReportFormat::getLabString({kNaN, 1, -kInf}, NonFinite::Dash), "     -   1.00      -");
    EXPECT_EQ(ReportFormat::getLabString({kNaN, 1, -kInf}, NonFinite::Blanks), "         1.00       ");
    EXPECT_EQ(ReportFormat::MyFormat(kInf, "000.00", NonFinite::Dash), "     -");
    EXPECT_EQ(ReportFormat::MyFormat(0.125, "000.00", NonFinite::Dash, ","), "  0,13") << "halves away from zero";
    EXPECT_EQ(ReportFormat::getFString(-0.125, NonFinite::Dash, ","), " -0,13");
    // 1e308 has 309 digits before the point; the point and two decimals make 312.
    EXPECT_EQ(ReportFormat::FormatMask(1e308, "0.00").size(), 312);
}

} // namespace
