#include "calibrator/runs/PictureFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PictureFormat, WritesTheReadoutPatterns) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {0.123, "#0.00\\ \\D\\a\\b", "0.12 Dab"},
        {12.345, "#0.00\\ \\D\\a\\b", "12.35 Dab"},
        {0.3127, "0.000\\,\\ ", "0.313, "},
        {0.3290, "0.000\\ \\x\\y", "0.329 xy"},
        {65, "\\D00", "D65"},
        {5, "\\D00", "D05"},
        {6500, "#####\\K", "6500K"},
        {123456, "#####\\K", "123456K"}, // more digits than positions: printed whole
        {0, "####0\\K", "0K"},
        {19.5, "0.00\\ \\c\\d\\/\\m\\^\\2", "19.50 cd/m^2"},
        {19.996, "0.00\\ \\c\\d\\/\\m\\^\\2", "20.00 cd/m^2"}, // rounding carries into the integer part
        {12.3456, "0.000\\ \\c\\d\\/\\m\\^\\2", "12.346 cd/m^2"},
        {250.04, "##0.0\\ \\c\\d\\/\\m\\^\\2", "250.0 cd/m^2"},
        {0.04, "##0.0", "0.0"},
        {0.5, "#.00", ".50"},             // no forced integer digit
        {1.5, "0.##", "1.5"},             // trailing optional decimals drop
        {2, "0.##", "2"},                 // and the point with them
        {-3.14159, "#0.00", "-3.14"},     // sign before the digits
        {-0.001, "#0.00", "0.00"},        // a value that rounds to zero has no sign
        {-14.7253, "-#0.000", "-14.725"}, // the sign's own place: written once, only for negative values
        {100, "-#0.000", "100.000"},
        {-0.0001, "-#0.000", "0.000"},
        {nan, "#0.00", ""},
        {inf, "#0.00", ""},
        {-inf, "##0.0\\ \\c\\d", ""},
        {7, "\\K\\", "K"}, // no digit position: the literals alone; a trailing backslash escapes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureFormat::Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.value << " with " << c.pattern;
    // Any magnitude is written in full, with no integer conversion on the way.
    const QString huge = PictureFormat::Format(1e300, QStringLiteral("0.0"));
    EXPECT_EQ(huge.size(), 303);
    EXPECT_TRUE(huge.startsWith(QLatin1Char('1')) && huge.endsWith(QStringLiteral(".0")));
}

} // namespace
