#include "analyzer/tests/gamut/tests/MeasuringFixture.h"
#include "analyzer/tests/uniformity/UniformityThread.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using UniformityGrid::kCells;
using UniformityGrid::kLevels;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The four levels: the grey truncated, its percentage untruncated (shown truncated, titled rounded).
TEST(UniformityGrid, LevelsArePinnedGreysWithTheirPercentages) {
    struct Case {
        int level;
        int grey;
        double percentage;
    };
    const Case cases[] = {{0, 128, 50.196}, {1, 170, 66.797},  {2, 212, 83.399},
                          {3, 255, 100.0},  {-1, 128, 50.196}, {7, 255, 100.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UniformityGrid::GreyValue(c.level), c.grey) << c.level;
        EXPECT_NEAR(UniformityGrid::Percentage(c.level), c.percentage, 0.001) << c.level;
        EXPECT_EQ(UniformityGrid::LevelColour(c.level), QColor(c.grey, c.grey, c.grey)) << c.level;
    }
}

// The prompt stands below the top two rows and above the bottom row, centred on the cell's column.
TEST(UniformityGrid, PromptStandsBesideItsCell) {
    struct Case {
        QRect window;
        int cell;
        QPoint at;
    };
    const QRect full(0, 0, 1920, 1080);
    // Cells of 427 x 341 pixels: the half cell of 213.5 is truncated with the rest of the sum.
    const QRect second(1920, 100, 1281, 1025);
    const Case cases[] = {
        {full, 0, {88, 380}},     {full, 4, {728, 740}}, {full, 8, {1368, 520}},
        {full, 2, {1368, 380}},   {full, 6, {88, 520}},  {second, 0, {1901, 461}},
        {second, 7, {2328, 582}}, {full, -3, {88, 380}}, {full, 12, {1368, 520}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniformityGrid::PromptPosition(c.window, c.cell), c.at) << c.cell;
}

// Differences are relative to the centre of the same level; a centre without light or a value that is not finite
// gives none, so nothing non-finite is shown or written.
TEST(UniformityGrid, DifferencesFromTheCentreOrNone) {
    using Row = std::array<double, kCells>;
    const Row even{100, 100, 100, 100, 100, 100, 100, 100, 100};
    const auto d = UniformityGrid::Differences({90, 95, 100, 105, 100, 110, 50, 0, 200});
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, (Row{-10, -5, 0, 5, 0, 10, -50, -100, 100}));
    EXPECT_EQ(*UniformityGrid::Differences(even), Row{});
    struct Case {
        const char* what;
        int cell;
        double value;
    };
    const Case none[] = {{"dark centre", 4, 0.0},       {"negative centre", 4, -1.0}, {"NaN centre", 4, kNaN},
                         {"infinite centre", 4, kInf},  {"NaN cell", 0, kNaN},        {"infinite cell", 8, -kInf},
                         {"overflowing cell", 3, 1e308}};
    for (const Case& c : none) {
        Row row = even;
        if (std::string(c.what) == "overflowing cell")
            row[4] = 1e-10;
        row[size_t(c.cell)] = c.value;
        EXPECT_FALSE(UniformityGrid::Differences(row).has_value()) << c.what;
    }
}

UniformityGrid::Readings Readings(double centre) {
    UniformityGrid::Readings r;
    for (int level = 0; level < kLevels; ++level)
        for (int cell = 0; cell < kCells; ++cell)
            r.levels[size_t(level)][size_t(cell)] = {level + cell / 10.0, cell == 4 ? centre : 10.0 * (level + 1), 1.0};
    return r;
}

// Four "bright" of one title and nine "lum" each, brightest first; readings that do not validate write nothing.
TEST(UniformityReport, WritesLevelsBrightestFirstAndRefusesInvalidReadings) {
    QDomDocument document;
    document.appendChild(document.createElement("Ravel"));
    ASSERT_TRUE(UniformityThread::Report(document, Readings(5.0)));
    const QDomElement uniformity = document.documentElement().firstChildElement();
    EXPECT_EQ(uniformity.tagName(), "uniformity");
    const QStringList titles{"Uniformity for Brightness 100%", "Uniformity for Brightness 83%",
                             "Uniformity for Brightness 67%", "Uniformity for Brightness 50%"};
    int level = kLevels - 1;
    QDomElement bright = uniformity.firstChildElement();
    for (const QString& title : titles) {
        ASSERT_EQ(bright.tagName(), "bright");
        EXPECT_EQ(bright.childNodes().size(), 10);
        EXPECT_EQ(bright.firstChildElement("title").text(), title);
        const QDomElement first = bright.firstChildElement("lum");
        EXPECT_EQ(first.text(), QStringLiteral("%1.0000;%2.0000;1.0000").arg(level).arg(10 * (level + 1)));
        EXPECT_EQ(first.nextSiblingElement("lum").nextSiblingElement("lum").text(),
                  QStringLiteral("%1.2000;%2.0000;1.0000").arg(level).arg(10 * (level + 1)));
        bright = bright.nextSiblingElement();
        --level;
    }
    EXPECT_TRUE(bright.isNull());

    for (const double centre : {0.0, kNaN}) {
        QDomDocument other;
        other.appendChild(other.createElement("Ravel"));
        EXPECT_FALSE(UniformityThread::Report(other, Readings(centre)));
        EXPECT_FALSE(other.documentElement().hasChildNodes());
    }
    UniformityGrid::Readings nan = Readings(5.0);
    nan.levels[2][7].Z = kNaN;
    EXPECT_FALSE(UniformityThread::Report(document, nan));
    EXPECT_EQ(document.documentElement().childNodes().size(), 1);
}

} // namespace
