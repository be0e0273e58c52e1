#include "calibrator/runs/ChannelBalance.h"
#include "calibrator/runs/SorvanReadouts.h"
#include "calibrator/runs/windows/SorvanChart.h"

#include "common/colour/ColorSpaces.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

XYZColor Xyz(double X, double Y, double Z) { return XYZColor{X, Y, Z}; }
XYZColor Plus(XYZColor a, const XYZColor& b) { return Xyz(a.X + b.X, a.Y + b.Y, a.Z + b.Z); }
XYZColor Times(XYZColor a, double k) { return Xyz(a.X * k, a.Y * k, a.Z * k); }

// Primaries of an sRGB-like display at 200 cd/m2 (red, green, blue; their sum is its white).
const XYZColor kRed = Xyz(82.5, 42.5, 3.9);
const XYZColor kGreen = Xyz(71.5, 143.0, 23.8);
const XYZColor kBlue = Xyz(36.1, 14.5, 190.1);

TEST(SorvanReadouts, TargetAndCurrentTexts) {
    const XYZColor d65 = Xyz(95.047, 100.0, 108.883);
    // The target: "Do Not Adjust" for the display's own white, daylight names, kelvin, and a white given by colour
    // shown by its temperature.
    EXPECT_EQ(SorvanReadouts::TargetChromaticity(-1, d65), QStringLiteral("Do Not Adjust"));
    EXPECT_EQ(SorvanReadouts::TargetKelvin(-1, d65), QStringLiteral("Do Not Adjust"));
    EXPECT_EQ(SorvanReadouts::TargetChromaticity(-65, d65), QStringLiteral("0.313, 0.329 xy"));
    EXPECT_EQ(SorvanReadouts::TargetKelvin(-65, d65), QStringLiteral("D65"));
    EXPECT_EQ(SorvanReadouts::TargetKelvin(-5, d65), QStringLiteral("D05"));
    EXPECT_EQ(SorvanReadouts::TargetKelvin(6500, d65), QStringLiteral("6500K"));
    EXPECT_EQ(SorvanReadouts::TargetKelvin(0, d65), QString::number(ColorSpaces::XYZ2Kelvin(d65)) + QLatin1Char('K'));
    EXPECT_EQ(SorvanReadouts::TargetKelvin(0, Xyz(0, 0, 0)), QStringLiteral("K")); // black has no temperature

    struct Luminance {
        int64_t mode;
        double value;
        const char* text;
    };
    const Luminance targets[] = {
        {0, 120, "na"},
        {1, -1, "na"},
        {1, kNaN, "na"},
        {1, kInf, "na"},
        {1, 19.5, "19.50 cd/m^2"},
        {1, 20, "20.0 cd/m^2"},
        {1, 19.996, "20.00 cd/m^2"},
        {1, 0, "0.00 cd/m^2"},
        // a target typed with two decimals keeps them: never shown as another number
        {1, 150.25, "150.25 cd/m^2"},
        {1, 150.5, "150.5 cd/m^2"},
        {1, 4096, "4096.0 cd/m^2"},
    };
    for (const Luminance& t : targets)
        EXPECT_EQ(SorvanReadouts::TargetLuminance(t.mode, t.value), QString::fromUtf8(t.text))
            << t.mode << " " << t.value;

    EXPECT_EQ(SorvanReadouts::CurrentLuminance(12.3456), QStringLiteral("12.346 cd/m^2"));
    EXPECT_EQ(SorvanReadouts::CurrentLuminance(250.04), QStringLiteral("250.0 cd/m^2"));
    EXPECT_EQ(SorvanReadouts::CurrentChromaticity(Xyz(0, 0, 0)), QStringLiteral("0.000, 0.000 xy"));
    EXPECT_EQ(SorvanReadouts::CurrentKelvin(Xyz(0, 0, 0)), QStringLiteral("0K"));
    EXPECT_EQ(SorvanReadouts::Delta(0.123), QStringLiteral("0.12 Dab"));
}

// The words on a target the room light's recommendation set: only on that display, while its target is still that
// value in the measured mode, and when it replaced another target.
TEST(SorvanReadouts, TargetOriginNamesTheRoomLightRecommendationWhileItIsTheTarget) {
    const SorvanReadouts::RecommendedLuminance taken{7, 200.0, QStringLiteral("High"), 150.5};
    const QString said = QStringLiteral(
        "This target is the one recommended for the room light measured (High), accepted in place of the 150.5 "
        "cd/m^2 chosen before.");
    struct Case {
        SorvanReadouts::RecommendedLuminance taken;
        uint32_t display;
        int64_t mode;
        double luminance;
        QString text;
    };
    const Case cases[] = {
        {taken, 7, 1, 200.0, said},
        {taken, 8, 1, 200.0, {}},                                     // another display
        {taken, 7, 0, 200.0, {}},                                     // no luminance target
        {taken, 7, 1, 150.5, {}},                                     // the target was chosen again
        {{}, 0, 1, 200.0, {}},                                        // no recommendation taken
        {{7, 200.0, QStringLiteral("High"), 200.0}, 7, 1, 200.0, {}}, // it was the target already
        {{7, 200.0, QStringLiteral("High"), -1.0},
         7,
         1,
         200.0,
         QStringLiteral("This target is the one recommended for the room light measured (High), accepted where no "
                        "brightness target was chosen before.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SorvanReadouts::TargetOrigin(c.taken, c.display, c.mode, c.luminance), c.text)
            << c.display << " " << c.mode << " " << c.luminance;
}

TEST(SorvanReadouts, DifferenceAndTolerance) {
    const XYZColor white = Plus(Plus(kRed, kGreen), kBlue);
    EXPECT_DOUBLE_EQ(SorvanReadouts::WhiteDifference(white, white), 0.0);
    EXPECT_NEAR(SorvanReadouts::WhiteDifference(white, Times(white, 0.37)), 0.0, 1e-9) << "luminance drops out";
    EXPECT_TRUE(std::isfinite(SorvanReadouts::WhiteDifference(white, Xyz(0, 0, 0))));
    EXPECT_GT(SorvanReadouts::WhiteDifference(white, Plus(white, Times(kRed, 0.1))), SorvanReadouts::kTolerance);
    EXPECT_LT(SorvanReadouts::WhiteDifference(white, Plus(white, Times(kRed, 0.05))), SorvanReadouts::kTolerance);

    struct Case {
        double difference;
        int64_t within;
    };
    const Case cases[] = {{0.2499, 1}, {0.25, 0}, {0, 1}, {3, 0}, {kNaN, 0}, {kInf, 0}, {-kInf, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SorvanReadouts::WithinTolerance(c.difference), c.within) << c.difference;
}

TEST(ChannelBalance, SolverPivotsAndRefusesSingularSystems) {
    std::array<double, 3> x{};
    ASSERT_TRUE(ChannelBalance::Solve3x3({{{2, 1, 1, 4}, {1, 3, 2, 6}, {1, 0, 1, 2}}}, x));
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 1, 1e-12);
    EXPECT_NEAR(x[2], 1, 1e-12);
    // A zero first coefficient, and a zero left in the second pivot by elimination: solvable all the same.
    ASSERT_TRUE(ChannelBalance::Solve3x3({{{0, 1, 1, 2}, {1, 0, 1, 2}, {1, 1, 0, 2}}}, x));
    EXPECT_NEAR(x[0], 1, 1e-12);
    ASSERT_TRUE(ChannelBalance::Solve3x3({{{1, 1, 1, 3}, {1, 1, 2, 4}, {1, 2, 1, 4}}}, x));
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 1, 1e-12);
    EXPECT_NEAR(x[2], 1, 1e-12);

    const std::array<ChannelBalance::Row, 3> refused[] = {
        {{{1, 2, 3, 1}, {2, 4, 6, 2}, {1, 1, 1, 1}}}, // singular
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {{{kNaN, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}},
        {{{1, 0, 0, kInf}, {0, 1, 0, 1}, {0, 0, 1, 1}}},
        {{{1e-300, 0, 0, 1e300}, {0, 1, 0, 1}, {0, 0, 1, 1}}}, // overflows
    };
    for (const auto& rows : refused) {
        EXPECT_FALSE(ChannelBalance::Solve3x3(rows, x));
        EXPECT_TRUE(std::isnan(x[0]) && std::isnan(x[1]) && std::isnan(x[2]));
    }
}

TEST(ChannelBalance, BalanceOfMeasuredAgainstTargetWhite) {
    XYZColor r = kRed, g = kGreen, b = kBlue;
    const XYZColor white = Plus(Plus(kRed, kGreen), kBlue);
    ASSERT_TRUE(ChannelBalance::ScalePhosphors(r, g, b, white));
    EXPECT_NEAR(r.X, kRed.X, 1e-9);
    EXPECT_NEAR(b.Z, kBlue.Z, 1e-9);

    // The target made of the primaries in amounts 0.9, 1, 1.05; measured whites of known composition.
    const XYZColor target = Plus(Plus(Times(kRed, 0.9), kGreen), Times(kBlue, 1.05));
    auto composed = [&](double kr, double kg, double kb) {
        return Plus(Plus(Times(kRed, 0.9 * kr), Times(kGreen, kg)), Times(kBlue, 1.05 * kb));
    };
    struct Case {
        const char* what;
        XYZColor measured;
        std::array<double, 3> balance;
    };
    const Case cases[] = {
        {"on target", target, {1, 1, 1}},
        {"on target, dimmer", Times(target, 0.4), {1, 1, 1}},
        {"ten per cent too much red", composed(1.1, 1, 1), {1.0645, 0.9677, 0.9677}},
        {"eight per cent too little green", composed(1, 0.92, 1), {1.0274, 0.9452, 1.0274}},
    };
    for (const Case& c : cases) {
        const std::array<double, 3> got = ChannelBalance::Balance(kRed, kGreen, kBlue, c.measured, target);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[size_t(i)], c.balance[size_t(i)], 1e-4) << c.what << " channel " << i;
    }

    // Nothing to balance: each entry is NaN, never a huge or undefined number.
    const Case broken[] = {
        {"primaries not independent", target, {}},
        {"measured white black", Xyz(0, 0, 0), {}},
        {"measured white not a number", Xyz(kNaN, 1, 1), {}},
    };
    for (const Case& c : broken) {
        const XYZColor green = std::string(c.what) == "primaries not independent" ? Times(kRed, 2) : kGreen;
        const std::array<double, 3> got = ChannelBalance::Balance(kRed, green, kBlue, c.measured, target);
        EXPECT_TRUE(std::isnan(got[0]) && std::isnan(got[1]) && std::isnan(got[2])) << c.what;
    }
}

TEST(SorvanChart, MarkRowsAndZone) {
    struct Case {
        double balance;
        int height;
        std::optional<int> row;
    };
    const Case cases[] = {
        {1, 144, 72},      {1, 145, 73},    {2, 144, 0},      {0, 144, 144},    {1.0645, 144, 67},
        {0.9677, 144, 74}, {5, 144, -1},    {-3, 144, 144},   {1e308, 144, -1}, {-1e308, 144, 144},
        {kNaN, 144, {}},   {kInf, 144, {}}, {-kInf, 144, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SorvanChart::MarkRow(c.balance, c.height), c.row) << c.balance << " on " << c.height;
    EXPECT_EQ(SorvanChart::ToleranceZone(230, 144), QRect(1, 68, 229, 8));
    EXPECT_EQ(SorvanChart::ToleranceZone(230, 145), QRect(1, 68, 229, 8));
}

// Paints the chart into a transparent picture of the window's size.
QImage Painted(const std::array<double, 3>& balance, int within, int width = 230, int height = 144) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter g(&image);
    SorvanChart::Paint(g, width, height, balance, within);
    g.end();
    return image;
}

// The top row of the column that starts at x (-1: no column there).
int ColumnTop(const QImage& image, int x) {
    for (int y = 0; y < image.height(); ++y)
        if (qAlpha(image.pixel(x, y)) != 0 && image.pixel(x, y) != qRgb(126, 126, 126))
            return y;
    return -1;
}

TEST(SorvanChart, ColumnsStandAtTheirBalance) {
    ASSERT_FALSE(SorvanChart::ColumnPictures()[0].isNull());
    // No reading yet: nothing at all.
    const QImage none = Painted({1, 1, 1}, -1);
    for (int y = 0; y < none.height(); ++y)
        for (int x = 0; x < none.width(); ++x)
            ASSERT_EQ(qAlpha(none.pixel(x, y)), 0);

    // Ten per cent too much red: red rises above the zone, green and blue end inside it. Columns at 23, 92, 161.
    const QImage skewed = Painted({1.0645, 0.9677, 0.9677}, 0);
    EXPECT_EQ(ColumnTop(skewed, 40), 67);
    EXPECT_EQ(ColumnTop(skewed, 110), 74);
    EXPECT_EQ(ColumnTop(skewed, 180), 74);
    EXPECT_EQ(qAlpha(skewed.pixel(10, 100)), 0) << "space left of red";
    EXPECT_EQ(qAlpha(skewed.pixel(80, 100)), 0) << "space between red and green";
    // The zone's outline across the gap between red and green, around rows 68 to 75: one point wide out of
    // tolerance, two within.
    auto outlineRows = [](const QImage& image) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(80, y) == qRgb(126, 126, 126))
                rows.push_back(y);
        return rows;
    };
    const std::vector<int> thin = outlineRows(skewed);
    ASSERT_EQ(thin.size(), 2u);
    EXPECT_EQ(thin.front(), 68);
    EXPECT_NEAR(thin.back(), 75, 1);
    const std::vector<int> thick = outlineRows(Painted({1, 1, 1}, 1));
    ASSERT_EQ(thick.size(), 4u);
    EXPECT_NEAR(thick.front(), 68, 1);

    // Not finite or out of range: no column, a full column, and nothing drawn outside the chart.
    const QImage odd = Painted({kNaN, 7, -2}, 0);
    EXPECT_EQ(ColumnTop(odd, 40), -1);
    EXPECT_EQ(ColumnTop(odd, 110), 0);
    EXPECT_EQ(ColumnTop(odd, 180), -1);
    // An odd column width: red starts at 22.5 (W = 229, w = 45).
    const QImage narrow = Painted({1, 1, 1}, 0, 229);
    EXPECT_EQ(ColumnTop(narrow, 23), 72);
    EXPECT_EQ(ColumnTop(narrow, 21), -1);
}

} // namespace
