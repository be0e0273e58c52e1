/*
 * Checks the chart widget by rendering it to an image and reading pixels back, and checks the
 * point series through its public calls. Small builders make the series. The fixture gives the
 * chart distinct colours and records the values it asks to have formatted, so tick labels are
 * compared as numbers instead of text. Expected pixel positions come from a second calculation of
 * the layout from the same font metrics. Most tests force a render and then grab the image; a
 * plain grab serves where the point is what happens without a forced render.
 */
#include "calibrator/curves/DataSet.h"
#include "calibrator/curves/GraphCanvas.h"

#include "platform/framework/RuntimeException.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Images are compared in RGB32, whose pixels read back with alpha 0xFF, so these constants need
// the leading FF to match. The colours must stay distinct, because the tests tell line, axis, grid
// and border apart by colour alone.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrid = 0xFFCCCCCC;
constexpr QRgb kBorder = 0xFF888888;
const QColor kAxis(0, 0, 255);
const QColor kLabel(255, 0, 0);
const QColor kLine(0, 160, 0);

// The default colour is the one LongestRun and the point checks look for; a set in another colour
// is not recognised by them as a line.
std::shared_ptr<DataSet> Set(const std::vector<std::pair<double, double>>& points, const QColor& colour = kLine) {
    auto set = std::make_shared<DataSet>(QStringLiteral("set"), colour);
    for (const auto& [x, y] : points)
        set->addValue(x, y);
    return set;
}

// n points from (x0, y0) in steps of (dx, dy).
std::shared_ptr<DataSet> Ramp(int n, double x0, double dx, double y0, double dy) {
    std::vector<std::pair<double, double>> points;
    // Each value is multiplied out instead of summed, so rounding does not build up: ten steps of
    // 25.5 end at exactly 255, the top of the range the tests expect.
    for (int i = 0; i < n; ++i)
        points.emplace_back(x0 + i * dx, y0 + i * dy);
    return Set(points);
}

// The chart's layout as the drawing defines it, from the font's metrics and the two formatted y range ends.
struct Layout {
    double TH, TA, ML, MV, PH;
    std::vector<int> x, y; // the tick positions, reached by adding the steps one at a time

    // Margins are kept in fractions of a pixel, and a position is cut to a whole pixel only when
    // it is stored. A text height of 12 and a widest label of 18 give, for 440 x 440, ML = 42, MV
    // = 36 and PH = 368. The wider of the two range ends decides the left margin, so both have to
    // be passed as they are drawn.
    Layout(int W, int H, int divisions, const QString& minY, const QString& maxY) {
        QImage device(1, 1, QImage::Format_RGB32);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(10);
        const QFontMetricsF m(font, &device);
        TH = m.height();
        TA = m.ascent();
        ML = 2 * TH + std::max(m.horizontalAdvance(minY), m.horizontalAdvance(maxY));
        MV = 3 * TH;
        PH = std::trunc(H - 2 * MV);
        double px = ML, py = H - MV;
        for (int k = 0; k <= divisions; ++k) {
            x.push_back(int(px));
            y.push_back(int(py));
            px += (W - 2 * ML) / divisions;
            py -= (H - 2 * MV) / divisions;
        }
    }
    // PH is already cut to whole pixels, so this can differ by one from y[0]: a text height of
    // 11.3 gives MV = 33.9 and PH = 372, hence 405 here, while y[0] is int(406.1) = 406.
    int AxisY() const { return int(MV + PH); }
};

// Tells whether the rectangle, edges included, holds a pixel that is not pure white, so the faint
// edges of smoothed text count as well. The rectangle is clipped to the image, and one wholly
// outside it gives false.
bool Ink(const QImage& image, int left, int top, int right, int bottom) {
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
            if (image.pixel(x, y) != kWhite)
                return true;
    return false;
}

// The longest run of the axis colour in one column (vertical) or row, for finding the axes; a line drawn over an
// axis counts as the axis.
int LongestRun(const QImage& image, bool vertical) {
    int best = 0;
    const int lines = vertical ? image.width() : image.height(), length = vertical ? image.height() : image.width();
    // The run starts at 0 again for every line, so a stretch cannot carry on from the foot of one
    // column to the top of the next.
    for (int l = 0; l < lines; ++l)
        for (int i = 0, run = 0; i < length; ++i) {
            const QRgb c = vertical ? image.pixel(l, i) : image.pixel(i, l);
            run = c == kAxis.rgb() || c == kLine.rgb() ? run + 1 : 0;
            best = std::max(best, run);
        }
    return best;
}

class GraphCanvasTest : public ::testing::Test {
protected:
    GraphCanvasTest() {
        chart.resize(440, 440);
        chart.axisColor(kAxis);
        chart.labelColor(kLabel);
        chart.showCaptions(false);
        chart.xTickLabelFormat = QStringLiteral("##0");
        chart.yTickLabelFormat = QStringLiteral("##0");
        // Axis 0 goes to xLabels and any other number to yLabels, in call order. The tests read
        // the range the chart used from these values, the last one being its high end.
        chart.FormatValue = [this](int64_t axis, double value) {
            (axis == 0 ? xLabels : yLabels).push_back(value);
            return QString();
        };
    }
    // Clears the lists first, so they hold the values of this render alone. The forced update is
    // needed because a change such as ShowHideCurve does not redraw by itself, and the fixed
    // format lets images be compared with each other and pixels with the constants.
    QImage Render() {
        xLabels.clear();
        yLabels.clear();
        chart.forceUpdate();
        return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    GraphCanvas chart;
    std::vector<double> xLabels, yLabels; // the values the labels were asked for, in order
};

// The expected pixels have the fraction cut off after the origin is applied, so the two axes round
// differently: 1 over 0..255 on 400 pixels is 50 + 1.57, giving 51, while 128 upwards is 450 -
// 200.78, giving 249 and not 250. An empty range or a NaN gives the origin, and a huge offset
// stops at 4000000 pixels.
TEST(GraphCanvasMapping, MapsValuesToPixelsAndEmptyRangesToTheOrigin) {
    struct Row {
        bool y;
        float value;
        int64_t span;
        float low, high;
        int64_t origin, pixel;
    };
    // In the inverted row both differences are negative: (-2 + 1) / (-2 + 1) = 1, the full span,
    // so the value lands at 450 - 400 = 50.
    const Row rows[] = {
        {false, 0, 400, 0, 255, 50, 50},
        {false, 255, 400, 0, 255, 50, 450},
        {false, 1, 400, 0, 255, 50, 51},
        {true, 255, 400, 0, 255, 450, 50},
        {true, 128, 400, 0, 255, 450, 249},
        {true, -2, 400, -1, -2, 450, 50},   // an inverted range
        {false, 300, 400, 0, 255, 50, 520}, // outside the range: not clipped
        {false, 5, 400, 3, 3, 50, 50},
        {true, 0, 400, 0, 0, 450, 450}, // empty ranges
        {false, NAN, 400, 0, 255, 50, 50},
        {false, 5, 400, NAN, 255, 50, 50},
        {false, 1e30f, 400, 0, 255, 50, 50 + 4000000},
        {true, 1e30f, 400, 0, 1e-30f, 450, 450 - 4000000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.value << " over " << r.low << ".." << r.high);
        EXPECT_EQ(r.y ? GraphCanvas::mapy(r.value, r.span, r.low, r.high, r.origin)
                      : GraphCanvas::mapx(r.value, r.span, r.low, r.high, r.origin),
                  r.pixel);
    }
}

// Eleven points, five labelled intervals: ticks at all twelve positions, labels at 0, 3, 6, 9 and 11, grid lines
// at 3, 6, 9 and 11, each where the layout puts it, and the line through the mapped points.
TEST_F(GraphCanvasTest, DrawsTicksLabelsGridAndLineWhereTheLayoutPutsThem) {
    chart.xLabel(QStringLiteral("Input"));
    chart.yLabel(QStringLiteral("Output"));
    chart.addSet(Ramp(11, 0, 25.5, 0, 25.5));
    const QImage image = Render();
    // The axis is divided by the number of points, 11, and not by the ten gaps between them.
    // Position 3 therefore stands for 3 * 255 / 11 = 69.5, while point 3 has the value 76.5.
    const Layout L(440, 440, 11, QStringLiteral("0"), QStringLiteral("255"));
    ASSERT_EQ(chart.maxItems, 11);

    // Every third position has a label, and so does the last, although 11 is no multiple of 3: it
    // shows the high end of the range.
    const bool labelled[] = {true, false, false, true, false, false, true, false, false, true, false, true};
    std::vector<double> wanted;
    for (int k = 0; k <= 11; ++k) {
        SCOPED_TRACE(k);
        const int x = L.x[size_t(k)], y = L.y[size_t(k)];
        // Both probes lie two pixels outside the axis, below it for x and left of it for y; on the
        // axis itself a missing tick would go unnoticed.
        EXPECT_EQ(QColor(image.pixel(x, L.AxisY() + 2)), kAxis) << "x tick";
        EXPECT_EQ(QColor(image.pixel(int(L.ML) - 2, y)), kAxis) << "y tick";
        // At position 0 the grid probes fall on or beside an axis, so they could not tell a grid
        // line from it.
        if (k > 0) {
            EXPECT_EQ(image.pixel(x, int(L.MV) + 4), labelled[k] ? kGrid : kWhite) << "vertical grid line";
            EXPECT_EQ(image.pixel(int(L.ML) + 4, y), labelled[k] ? kGrid : kWhite) << "horizontal grid line";
        }
        const int baseline = int(440 - L.MV + L.TH + 2);
        // The strip is 17 pixels wide where a label is due and 5 where none is, so that text of a
        // neighbouring label does not count against an empty position.
        EXPECT_EQ(Ink(image, x - (labelled[k] ? 8 : 2), baseline - 6, x + (labelled[k] ? 8 : 2), baseline - 1),
                  labelled[k])
            << "x label";
        // The strip starts at 2 * TH, right of the upright title, and ends at ML - 4, short of the
        // tick probed at ML - 2, so only label text can put ink in it.
        EXPECT_EQ(Ink(image, int(2 * L.TH), y - 2, int(L.ML) - 4, y + 2), labelled[k]) << "y label";
        if (labelled[k])
            wanted.push_back(k * 255.0 / 11); // the value at the position, not a point's
    }
    ASSERT_EQ(xLabels.size(), wanted.size());
    ASSERT_EQ(yLabels.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NEAR(xLabels[i], wanted[i], 1e-9);
        EXPECT_NEAR(yLabels[i], wanted[i], 1e-9);
    }

    for (int i = 0; i <= 10; ++i) {
        // The expected points go through the chart's own mapping, with the layout cut to whole
        // pixels because it takes integers. This checks where the line is drawn and leaves the
        // arithmetic to the mapping test.
        const int64_t px = GraphCanvas::mapx(float(i * 25.5), int64_t(440 - 2 * L.ML), 0, 255, int64_t(L.ML));
        const int64_t py = GraphCanvas::mapy(float(i * 25.5), int64_t(440 - 2 * L.MV), 0, 255, int64_t(440 - L.MV));
        EXPECT_EQ(QColor(image.pixel(int(px), int(py))), kLine) << "point " << i;
    }
    EXPECT_EQ(QColor(image.pixel(int(L.ML), 220)), kAxis) << "y axis";
    EXPECT_EQ(QColor(image.pixel(100, L.AxisY())), kAxis) << "x axis";
    // The probes lie on the outermost pixel and one pixel further in, so the border has to be two
    // pixels thick.
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {439, 439}, {438, 220}, {220, 1}})
        EXPECT_EQ(image.pixel(x, y), kBorder) << x << "," << y;
    // The titles in their colour: the x title centred at the foot, the y title turned upright at the left.
    QRect xTitle, yTitle;
    // Gathers the bounding box of each title from its reddish pixels. Limits are used instead of
    // equality because smoothed letters blend with the white ground, and y > 400 separates the
    // title at the foot from the upright one centred at 220.
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 440; ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                (y > 400 ? xTitle : yTitle) |= QRect(x, y, 1, 1);
        }
    EXPECT_NEAR(xTitle.center().x(), 220, 2);
    EXPECT_LE(xTitle.bottom(), 440 - L.TA + 3);
    EXPECT_GT(yTitle.height(), 2 * yTitle.width());
    EXPECT_NEAR(yTitle.center().y(), 220, 2);
    EXPECT_GE(yTitle.left(), 2);
}

// The ranges span every set of more than one point; degenerate ranges and settings still give the whole frame,
// with labels, and divide by nothing.
TEST_F(GraphCanvasTest, RangesSpanTheSetsAndDegenerateOnesStillGiveTheFrameAndLabels) {
    // One case: for each listed position k a label is expected with the value low + k / items *
    // (high - low). The row "flat at 3", with three items and the range 3..6, thus expects the y
    // labels 3, 4, 5 and 6.
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<DataSet>> sets;
        int64_t tickMarks;
        int64_t previousItems; // maxItems left by an earlier render
        int64_t items;
        std::vector<int> labelled; // positions
        double xlo, xhi, ylo, yhi; // the ranges the labels show
    };
    // A range without width is widened: 0..0 becomes 0..1 and 3..3 becomes 3..6. A tickMarks of 0
    // or -1 leaves labels at the two ends only. With five sets, x runs from -5 in the third to 20
    // in the second, and items is the largest count, 11. In the last row the lone point at 50 does
    // not widen the ranges.
    const Row rows[] = {
        {"flat at 0", {Ramp(3, 0, 5, 0, 0)}, 5, 0, 3, {0, 1, 2, 3}, 0, 10, 0, 1},
        {"flat at 3", {Ramp(3, 0, 5, 3, 0)}, 5, 0, 3, {0, 1, 2, 3}, 0, 10, 3, 6},
        {"all at 0", {Ramp(3, 0, 0, 0, 0)}, 5, 0, 3, {0, 1, 2, 3}, 0, 1, 0, 1},
        {"tickMarks 0", {Ramp(11, 0, 1, 0, 1)}, 0, 0, 11, {0, 11}, 0, 10, 0, 10},
        {"tickMarks -1", {Ramp(11, 0, 1, 0, 1)}, -1, 0, 11, {0, 11}, 0, 10, 0, 10},
        {"counts 5, 11, 3, 0, 11: ranges over all but the empty set",
         {Ramp(5, 0, 1, 0, 1), Ramp(11, 0, 2, 0, 3), Ramp(3, -5, 1, 0, 1), Set({}), Ramp(11, 0, 1, 0, 1)},
         5,
         0,
         11,
         {0, 3, 6, 9, 11},
         -5,
         20,
         0,
         30},
        {"first set of one point",
         {Ramp(1, 50, 0, 50, 0), Ramp(5, 10, 1, 20, 1)},
         5,
         11,
         5,
         {0, 1, 2, 3, 4, 5},
         10,
         14,
         20,
         24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        chart.reset();
        for (const auto& set : r.sets)
            chart.addSet(set);
        chart.tickMarks = r.tickMarks;
        // A count left in maxItems must not survive the render: the last row starts with 11 and
        // expects 5.
        chart.maxItems = r.previousItems;
        const QImage image = Render();
        EXPECT_EQ(chart.maxItems, r.items);
        EXPECT_GT(LongestRun(image, true), 300) << "y axis";
        EXPECT_GT(LongestRun(image, false), 300) << "x axis";
        ASSERT_EQ(xLabels.size(), r.labelled.size());
        ASSERT_EQ(yLabels.size(), r.labelled.size());
        for (size_t i = 0; i < r.labelled.size(); ++i) {
            const double k = r.labelled[i] / double(r.items);
            EXPECT_NEAR(xLabels[i], r.xlo + k * (r.xhi - r.xlo), 1e-6) << i;
            EXPECT_NEAR(yLabels[i], r.ylo + k * (r.yhi - r.ylo), 1e-6) << i;
        }
    }
}

TEST_F(GraphCanvasTest, DrawsNoFrameWithoutASetOfTwoPoints) {
    chart.graphName(QStringLiteral("Curves"));
    chart.showCaptions(true);
    chart.addSet(Ramp(1, 5, 0, 5, 0));
    QImage image = Render();
    EXPECT_TRUE(xLabels.empty());
    EXPECT_LT(LongestRun(image, true), 10) << "at most the caption dot";
    // The rectangle leaves out the two-pixel border and starts at 30, below the title, so that
    // only a caption can put ink in it.
    EXPECT_TRUE(Ink(image, 2, 30, 437, 437)) << "the set's caption entry";
    chart.showCaptions(false);
    image = Render();
    EXPECT_FALSE(Ink(image, 2, 30, 437, 437)) << "only the title and the border";
    EXPECT_EQ(image.pixel(220, 4), kWhite) << "title box";
    EXPECT_TRUE(Ink(image, 200, 3, 240, 20));

    chart.reset();
    chart.showCaptions(true);
    // This rectangle starts just inside the border, so it also shows that the title is no longer
    // drawn after the reset.
    EXPECT_FALSE(Ink(Render(), 2, 2, 437, 437)) << "no sets: the border alone, no caption box";

    // The drawing itself divides by nothing either: no steps, an empty range.
    const std::shared_ptr<DataSet> flat = Ramp(2, 1, 0, 1, 0);
    // The painter is declared after the image and so is destroyed before it, as QPainter requires
    // of the device it paints on.
    QPainter g(&image);
    chart.drawSet(*flat, g, 1, 1, 1, 1, 0, true);
}

TEST_F(GraphCanvasTest, HiddenSetsKeepTheirRangesAndShowsAndSizesTakeTheNextRender) {
    chart.addSet(Ramp(11, 0, 25.5, 0, 25.5));
    // This set doubles the y range from 255 to 510, so the last y label tells whether hiding it
    // changes the scale.
    chart.addSet(Set({{0, 0}, {255, 510}}, QColor(200, 0, 200)));
    const QImage both = Render();
    ASSERT_NEAR(yLabels.back(), 510, 1e-9);
    chart.ShowHideCurve(1, false);
    // A plain grab instead of Render: a forced update would redraw the chart and hide whether
    // ShowHideCurve had done so itself. The grab after the resize below is plain for the same
    // reason.
    EXPECT_EQ(chart.grab().toImage().convertToFormat(QImage::Format_RGB32), both) << "no render of its own";
    const QImage one = Render();
    EXPECT_NE(one, both);
    EXPECT_NEAR(yLabels.back(), 510, 1e-9) << "the hidden set still spans the range";
    // A new size is rendered afresh at the next paint.
    chart.resize(300, 200);
    const QImage small = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(small.size(), QSize(300, 200));
    EXPECT_GT(LongestRun(small, false), 150) << "x axis";
    // Indexes count from 0, so with two sets 2 is the first one past the end.
    EXPECT_THROW(chart.ShowHideCurve(2, false), framework::OutOfBoundsException);
    EXPECT_THROW(chart.ShowHideCurve(-1, false), framework::OutOfBoundsException);
}

TEST(DataSetTest, KeepsItsPointsInOrderAndFindsTheExtremes) {
    DataSet set(QStringLiteral("Red Target"), Qt::red);
    EXPECT_TRUE(set.Visible());
    EXPECT_EQ(set.count(), 0);
    // The constructor decides the start state: a default set is hidden and black, a named one is
    // visible.
    EXPECT_FALSE(DataSet().Visible());
    EXPECT_EQ(DataSet().getColor(), QColor(Qt::black));
    // An empty set has no extreme, so asking for one throws, whereas reading a point at a bad
    // index gives 0.
    EXPECT_THROW(set.maxx(), framework::OutOfBoundsException);
    EXPECT_THROW(set.miny(), framework::OutOfBoundsException);
    for (const auto& [x, y] : {std::pair{5.0, 2.0}, {1.0, -4.0}, {3.0, 8.0}})
        set.addValue(x, y);
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.xvalue(0), 5.0);
    EXPECT_EQ(set.yvalue(2), 8.0);
    EXPECT_EQ(set.minx(), 1.0);
    EXPECT_EQ(set.maxx(), 5.0);
    EXPECT_EQ(set.miny(), -4.0);
    EXPECT_EQ(set.maxy(), 8.0);
    EXPECT_EQ(set.xvalue(0), 5.0) << "the set is not reordered";
    // NaN ranks above every number here: the minimum stays 1 while the maximum becomes NaN.
    set.addValue(NAN, 0);
    EXPECT_EQ(set.minx(), 1.0);
    EXPECT_TRUE(std::isnan(set.maxx()));
    set.ShowHide(false);
    EXPECT_FALSE(set.Visible());
    set.setColor(Qt::blue);
    set.name(QStringLiteral("Blue Target"));
    EXPECT_EQ(set.getColor(), QColor(Qt::blue));
    EXPECT_EQ(set.name(), QStringLiteral("Blue Target"));
}

// An index outside the series reads 0 and writes nothing; both arrays always change together.
TEST(DataSetTest, PointsAreReadWrittenAndRemovedByValidIndexOnly) {
    DataSet set(QStringLiteral("set"), Qt::red);
    set.addValue(1, 2);
    set.addValue(3, 4);
    // With two points, 2 is the first index past the end. The 9 is larger than every stored value,
    // so a write that got through would show in maxx or maxy after the loop.
    for (int64_t i : {int64_t(2), int64_t(5), int64_t(-1)}) {
        EXPECT_EQ(set.xvalue(i), 0.0) << i;
        EXPECT_EQ(set.yvalue(i), 0.0) << i;
        set.xvalue(i, 9);
        set.yvalue(i, 9);
        set.removeRow(i);
        EXPECT_EQ(set.count(), 2) << i;
    }
    EXPECT_EQ(set.maxx(), 3.0);
    EXPECT_EQ(set.maxy(), 4.0);
    // The extremes follow later writes: replacing 4 by -7 moves the minimum, and replacing 1 by 8
    // below moves the maximum.
    set.yvalue(1, -7);
    EXPECT_EQ(set.miny(), -7.0);
    set.xvalue(0, 8);
    EXPECT_EQ(set.maxx(), 8.0);
    // Removal moves the later points down: (3, -7) goes from index 1 to 0, and index 1 then reads
    // 0 as outside the series.
    set.removeRow(0);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.xvalue(0), 3.0);
    EXPECT_EQ(set.yvalue(0), -7.0);
    EXPECT_EQ(set.xvalue(1), 0.0);

    std::vector<double> destination{7, 8};
    // The copy is appended, so what the destination already holds stays in front.
    DataSet::dupArray({1, 2, 3}, destination);
    EXPECT_EQ(destination, (std::vector<double>{7, 8, 1, 2, 3}));
}

} // namespace
