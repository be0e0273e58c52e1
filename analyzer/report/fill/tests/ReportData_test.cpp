// The results dictionary and its reading, the tone gamma estimate and the uniformity grids.
#include "analyzer/report/fill/ResultsDictionary.h"
#include "analyzer/report/fill/ToneGamma.h"
#include "analyzer/report/fill/UniformityGrids.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A real NaN, equal to nothing, not even itself: results that may hold it are checked with
// std::isnan, while the infinities below compare with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

ResultsDictionary Read(const QString& xml) {
    QDomDocument doc;
    // EXPECT and not ASSERT, because a fatal gtest check can only stand in a function returning
    // void. After malformed XML the test is marked failed, but the reading still goes on with a
    // null document element.
    EXPECT_TRUE(bool(doc.setContent(xml))) << xml.toStdString();
    ResultsDictionary root;
    ReadFields(doc.documentElement(), root);
    return root;
}

// Keeps the order of Entries(), so comparing the list checks the order of the keys as well as
// their presence.
QStringList Keys(const ResultsDictionary& d) {
    QStringList keys;
    for (const auto& entry : d.Entries())
        keys << entry.first;
    return keys;
}

// X and Z are fixed multiples of Y, so a NaN or an infinity given as luminance reaches all three
// components of its reading.
std::vector<XYZColor> Luminances(const std::vector<double>& ys) {
    std::vector<XYZColor> readings;
    for (double y : ys)
        readings.push_back({0.9 * y, y, 1.1 * y});
    return readings;
}

// Level i reads black + (white - black) * (i / (levels - 1))^gamma, so the first level is black
// itself and the last is white. With gamma 2.2, black 0.5 and white 120, level 4 of 9 stands at
// 0.5^2.2 = 0.218 of the span, about 26.5. It needs at least two levels: one alone would divide 0
// by 0.
std::vector<XYZColor> PowerLaw(double gamma, double black, double white, int levels = 9) {
    std::vector<double> ys;
    for (int i = 0; i < levels; ++i)
        ys.push_back(black + (white - black) * std::pow(double(i) / (levels - 1), gamma));
    return Luminances(ys);
}

} // namespace

TEST(ResultsDictionaryTest, ReadsLevelsInOrderWithRepeatsNumbered) {
    const ResultsDictionary root =
        Read(QStringLiteral("<Ravel a='root attribute'><Version>2</Version><DisplayName>Studio &amp; Lab</DisplayName>"
                            "<contrast><meas><black>0.1;0.2;0.3</black><white>1;2;3</white></meas>"
                            "<meas><black>4;5;6</black><white>7;8;9</white></meas><title>t</title></contrast>"
                            "<lum unit='cd'>1;1;1</lum><lum unit='nits'>2;2;2</lum>"
                            "<empty/><flagged on='yes'/><note><!-- a comment --></note></Ravel>"));
    // The attribute of a "lum" that holds text lands beside it in the parent's dictionary, and
    // ahead of it, so "unit" precedes "lum". The second "lum" becomes "lum1", but its "unit"
    // overwrites the first. "flagged" has no text and becomes a dictionary holding its own
    // attribute, while "empty" and "note", with neither text nor attribute, leave no key.
    EXPECT_EQ(Keys(root), (QStringList{"Version", "DisplayName", "contrast", "unit", "lum", "lum1", "flagged"}));
    EXPECT_EQ(root.Lookup("DisplayName", {}), QStringLiteral("Studio & Lab"));
    EXPECT_EQ(root.Lookup("unit", {}), QStringLiteral("nits")); // the last sibling's attribute
    EXPECT_FALSE(root.HasKey("a"));                             // the read element's own attributes stay out
    const ResultsDictionary* contrast = root.Dictionary("contrast");
    ASSERT_NE(contrast, nullptr);
    EXPECT_EQ(Keys(*contrast), (QStringList{"meas", "meas1", "title"}));
    EXPECT_EQ(Keys(*contrast->Dictionary("meas1")), (QStringList{"black", "white"}));
    EXPECT_EQ(contrast->Dictionary("meas1")->Lookup("white", {}), QStringLiteral("7;8;9"));
    EXPECT_EQ(Keys(*root.Dictionary("flagged")), QStringList{"on"});
    // An entry is either a text or a dictionary, and asking for the other kind gives null.
    EXPECT_EQ(root.Text("contrast"), nullptr);
    EXPECT_EQ(root.Dictionary("Version"), nullptr);

    ResultsDictionary replaced;
    replaced.Insert("k", "1");
    replaced.Insert("j", "2");
    replaced.Insert("k", "3");
    // Inserting under a key already there replaces the value and keeps the key's first place. The
    // numbering of repeats seen above is therefore not done by Insert.
    EXPECT_EQ(Keys(replaced), (QStringList{"k", "j"}));
    EXPECT_EQ(replaced.Lookup("k", {}), QStringLiteral("3"));
}

TEST(ToneGammaTest, CurveRunsFromBlackToWhite) {
    // The span is 110.5 - 0.5 = 110 and the nine levels lie 1/8 apart. Level 1 thus sits at x =
    // 0.125 with y = (1.6 - 0.5) / 110 = 0.01.
    const auto spline = ToneGamma::CreateSpline(Luminances({0.5, 1.6, 5.2, 12.3, 23.0, 38.0, 57.5, 81.6, 110.5}));
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->GetNumberOfPoints(), 9);
    EXPECT_DOUBLE_EQ(spline->GetPoint(0).y, 0.0);
    EXPECT_DOUBLE_EQ(spline->GetPoint(8).y, 1.0);
    EXPECT_DOUBLE_EQ(spline->GetPoint(1).x, 0.125);
    EXPECT_NEAR(spline->GetPoint(1).y, 0.01, 1e-12);
    EXPECT_NEAR(spline->GetPoint(7).y, 81.1 / 110.0, 1e-12);
}

TEST(ToneGammaTest, EstimatesAndRefusals) {
    using ToneGamma::NoEstimate;
    struct Case {
        const char* what;
        std::vector<XYZColor> readings;
        NoEstimate why;   // None: estimated
        double gamma;     // checked when estimated
        double deviation; // at most
        size_t above = 0; // TopBelowALevel: the level named
    };
    std::vector<XYZColor> noisyBlack = PowerLaw(2.2, 0.5, 120);
    // Taken relative to black this level is (0.4 - 0.5) / 119.5, below zero, which no power law
    // gives. One such level must not prevent an estimate from the others.
    noisyBlack[1].Y = 0.4; // the first grey reads below black
    // The top, 3, is above the black, 1, so the refusal must come from the inner levels and not
    // from the ends.
    std::vector<XYZColor> allBelow = Luminances({1, 0.5, 0.5, 0.5, 3});
    // A top read far below the level under it, above the sensor's faintest light: under black, or over it.
    std::vector<XYZColor> topUnderBlack = PowerLaw(2.2, 0.3052, 250.8632);
    // The top is now under black as well as under level 7, which reads about 187. TopBelowALevel
    // is the expected reason, so it takes precedence over TopNotAboveBlack.
    topUnderBlack.back().Y = 0.011;
    std::vector<XYZColor> topOverBlack = PowerLaw(2.2, 0.005, 250.8632);
    topOverBlack.back().Y = 0.011;
    // A clipping display's top a little under the level before it still has a gamma.
    std::vector<XYZColor> clipped = PowerLaw(2.2, 0.5, 120);
    // Level 7 reads 120.2 against a top of 120, less than 0.2 percent over, and this is tolerated.
    // In the last case of the table 50 against a top of 10 is refused. The allowed deviation is
    // wide here because this level lies far off the 2.2 curve.
    clipped[7].Y = clipped[8].Y + 0.2;
    const Case cases[] = {
        {"perfect 2.2", PowerLaw(2.2, 0.5, 120), NoEstimate::None, 2.2, 1e-12},
        {"perfect 1.8", PowerLaw(1.8, 0, 250), NoEstimate::None, 1.8, 1e-12},
        {"one inner point", PowerLaw(2.4, 0.2, 90, 3), NoEstimate::None, 2.4, 1e-12},
        {"grey below black", noisyBlack, NoEstimate::None, 2.2, 0.5},
        {"a level just over a clipped top", clipped, NoEstimate::None, 2.2, 10},
        {"every inner point below black", allBelow, NoEstimate::NoLevelBetween, 0, 0},
        {"two readings, no inner point", Luminances({0.3, 100}), NoEstimate::NoLevelBetween, 0, 0},
        {"one reading", Luminances({100}), NoEstimate::TooFewReadings, 0, 0},
        {"none", {}, NoEstimate::TooFewReadings, 0, 0},
        {"black equals white", Luminances({5, 5, 5, 5}), NoEstimate::TopNotAboveBlack, 0, 0},
        {"white below black", Luminances({5, 2, 2, 3}), NoEstimate::TopNotAboveBlack, 0, 0},
        {"infinite white", Luminances({0, 1, kInf}), NoEstimate::EndNotRead, 0, 0},
        {"NaN white", Luminances({0, 1, kNaN}), NoEstimate::EndNotRead, 0, 0},
        {"NaN black", Luminances({kNaN, 1, 4}), NoEstimate::EndNotRead, 0, 0},
        {"top far below the level under it, under black", topUnderBlack, NoEstimate::TopBelowALevel, 0, 0, 7},
        {"top far below the level under it, over black", topOverBlack, NoEstimate::TopBelowALevel, 0, 0, 7},
        {"top below an earlier level only", Luminances({0, 50, 2, 2, 10}), NoEstimate::TopBelowALevel, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that a refusal really writes 0 to both outputs instead of leaving
        // them untouched.
        double gamma = -1, deviation = -1;
        const bool estimated = c.why == NoEstimate::None;
        EXPECT_EQ(ToneGamma::CalculateGamma(c.readings, gamma, deviation), estimated) << c.what;
        EXPECT_TRUE(std::isfinite(gamma) && std::isfinite(deviation)) << c.what;
        // WhyNoEstimate must agree with CalculateGamma on the same readings: None exactly when
        // that returns true.
        const ToneGamma::Why why = ToneGamma::WhyNoEstimate(c.readings);
        EXPECT_EQ(why.reason, c.why) << c.what;
        if (estimated) {
            EXPECT_NEAR(gamma, c.gamma, 0.05) << c.what;
            EXPECT_LE(deviation, c.deviation) << c.what;
        } else {
            EXPECT_EQ(gamma, 0.0) << c.what;
            EXPECT_EQ(deviation, 0.0) << c.what;
        }
        // The index counts from 0 at black, so 7 is the level just under the top of nine. For
        // other reasons it is not checked.
        if (c.why == NoEstimate::TopBelowALevel)
            EXPECT_EQ(why.above, c.above) << c.what;
    }
    // Only luminance counts.
    std::vector<XYZColor> other = PowerLaw(2.2, 0.5, 120);
    for (auto& c : other)
        c.X = c.Z = 7;
    double g1, d1, g2, d2;
    ToneGamma::CalculateGamma(PowerLaw(2.2, 0.5, 120), g1, d1);
    ToneGamma::CalculateGamma(other, g2, d2);
    // Exact equality is meant: both calls get identical Y values, so X and Z may not alter even
    // the last bit.
    EXPECT_EQ(g1, g2);
    EXPECT_EQ(d1, d2);
}

TEST(UniformityGridsTest, ContourGridAndCellPoints) {
    // The arrays start with wrong lengths and old contents, and the tenth value, 100, must not
    // appear in any result.
    std::vector<double> x{9, 9, 9, 9, 9, 9, 9}, y{1}, z(40, 7.0);
    const std::vector<double> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 100};
    ASSERT_TRUE(UniformityGrids::BuildUniformityData(values, x, y, z, true));
    EXPECT_EQ(x, (std::vector<double>{0, 0.5, 1.5, 2.5, 3}));
    EXPECT_EQ(y, x);
    // Five rows of five, at the three cell centres and both outer edges. An edge point repeats the
    // nearest cell: row 0 equals row 1, and each row doubles its first and last value. For example
    // z[13], row 2 and column 3, is the sixth cell.
    EXPECT_EQ(z, (std::vector<double>{1, 1, 2, 3, 3, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 9, 9, 7, 7, 8, 9, 9}));
    std::vector<double> x2, y2, z2;
    UniformityGrids::BuildUniformityData(values, x2, y2, z2, false);
    EXPECT_EQ(z2, z);

    ASSERT_TRUE(UniformityGrids::BuildUniformityData1(values, x, y, z, true));
    // Here x and y hold one entry per cell, with x running fastest, and no edge points are added.
    EXPECT_EQ(x, (std::vector<double>{0.5, 1.5, 2.5, 0.5, 1.5, 2.5, 0.5, 1.5, 2.5}));
    EXPECT_EQ(y, (std::vector<double>{0.5, 0.5, 0.5, 1.5, 1.5, 1.5, 2.5, 2.5, 2.5}));
    EXPECT_EQ(z, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // NaN and infinities are carried, not dropped; a flat screen is one level.
    const std::vector<double> odd{kNaN, kInf, -kInf, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(UniformityGrids::BuildUniformityData(odd, x, y, z, false));
    // The first cell, NaN, fills the corner z[0] and its own centre z[6]. The third, minus
    // infinity, shows at z[3] and at the edge z[4].
    EXPECT_TRUE(std::isnan(z[0]) && std::isnan(z[6]) && z[2] == kInf && z[3] == -kInf && z[4] == -kInf && z[24] == 0);
    UniformityGrids::BuildUniformityData(std::vector<double>(9, 4.5), x, y, z, false);
    EXPECT_EQ(z, std::vector<double>(25, 4.5));

    // Fewer than nine cells: no grid at all, and nothing left of the old arrays.
    for (size_t n : {size_t(0), size_t(1), size_t(8)}) {
        // Each array starts with one element, so finding it empty proves that the refusing call
        // cleared it.
        std::vector<double> a{1}, b{1}, c{1};
        EXPECT_FALSE(UniformityGrids::BuildUniformityData(std::vector<double>(n, 1.0), a, b, c, true)) << n;
        EXPECT_TRUE(a.empty() && b.empty() && c.empty()) << n;
        EXPECT_FALSE(UniformityGrids::BuildUniformityData1(std::vector<double>(n, 1.0), a, b, c, true)) << n;
    }
}
