#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/steps/tests/MeasuringFixture.h"
#include "analyzer/measurements/uniformity/UniformityThread.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using measuringtest::MeasuringFixture;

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
        EXPECT_EQ(UniformityGrid::PromptPosition(c.window, c.cell, QSize(464, 180)), c.at) << c.cell;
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
    const Case none[] = {{"dark centre", 4, 0.0},
                         {"centre below the faintest light the sensor reads", 4, Measurements::kMinLight * 0.99},
                         {"negative centre", 4, -1.0},
                         {"NaN centre", 4, kNaN},
                         {"infinite centre", 4, kInf},
                         {"NaN cell", 0, kNaN},
                         {"infinite cell", 8, -kInf},
                         {"overflowing cell", 3, 1e308}};
    for (const Case& c : none) {
        Row row = even;
        if (std::string(c.what) == "overflowing cell")
            row[4] = Measurements::kMinLight;
        row[size_t(c.cell)] = c.value;
        EXPECT_FALSE(UniformityGrid::Differences(row).has_value()) << c.what;
    }
    Row faint = even;
    faint[4] = Measurements::kMinLight;
    EXPECT_TRUE(UniformityGrid::Differences(faint).has_value()) << "the faintest light the sensor reads";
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

// An error escaping a main-thread test abandons its run, so the display gets its correction back, and goes on to
// the caller.
TEST_F(MeasuringFixture, ErrorInAMainThreadTestRestoresTheCorrection) {
    class Failing : public MainThreadTest {
    public:
        using MainThreadTest::Event_UpdateUI;
        using MainThreadTest::MainThreadTest;
        void RunTest() override {
            mHost.CorrectionOff();
            throw std::runtime_error("fault in a step");
        }
    };
    Failing test(*mHost, mScreen, mHost->token);
    EXPECT_THROW(test.Event_UpdateUI({}), std::runtime_error);
    EXPECT_EQ(mHost->calls, (QStringList{"CorrectionOff", "AbandonRun", "ShowMainPage 0"}));
    EXPECT_TRUE(mHost->Corrected());
}

// A panel whose luminance falls off strongly toward the edges and unevenly between them.
constexpr const char* kUnevenWorld = R"({"panels": [{"uniformity": [[0.55, 0.80, 0.60],
                                                                    [0.75, 1.00, 0.90],
                                                                    [0.40, 0.70, 0.65]]}]})";

class UniformityTest : public MeasuringFixture {
protected:
    void SetUp() override {
        MeasuringFixture::SetUp();
        Start(simulation::World::FromJson(kUnevenWorld, "uneven.json"));
    }
    UniformityThread& RunTest() {
        UniformityThread& test = UniformityThread::Start(*mHost, mScreen, mHost->token, mKept);
        EXPECT_TRUE(
            Until([&] { return !test.IsRunning() && (mHost->Called("NextTest 2") || mHost->token->Cancelled()); }));
        QCoreApplication::processEvents();
        return test;
    }
    // The cell's centre on the screen, where the sensor sits for it.
    static std::pair<double, double> CellCentre(int cell) { return {(cell % 3 + 0.5) / 3.0, (cell / 3 + 0.5) / 3.0}; }

    std::shared_ptr<UniformityThread> mKept;
};

// Each cell's readings are the world's light at that cell, and the differences shown are the world's own
// unevenness relative to the centre; the element holds all 36 readings, brightest level first.
TEST_F(UniformityTest, ReproducesTheWorldsUniformityGrid) {
    struct Shown {
        std::array<double, kCells> luminance, difference;
        int percentage;
    };
    std::vector<Shown> shown;
    AnswerPrompts([&shown](const QString& window, int) {
        if (window == "wndNextUniformityResult") {
            const wndPatch& patch = wndPatch::Instance();
            EXPECT_TRUE(patch.showuniformityresult);
            EXPECT_FALSE(patch.uniformity);
            shown.push_back({patch.measuredluminance, patch.differencepercentage, patch.IREpercentage});
        }
        return kOK;
    });
    RunTest();
    EXPECT_TRUE(mMessages.isEmpty());
    EXPECT_EQ(mHost->calls, (QStringList{"HideMain", "CorrectionOff", "RestoreCorrection", "NextTest 2"}));
    EXPECT_EQ(mHost->childrenAtNextTest, QStringList{"uniformity"});
    EXPECT_TRUE(mHost->Corrected());

    // Each cell lit white for the prompt, then its levels darkest first; the prompt beside its cell.
    // The patch window covers the display under test.
    const QRect area = display::DisplayServices::Find(measuringtest::kFirstDisplay)->bounds;
    ASSERT_EQ(mPainted.size(), size_t(kCells * 5 + 4));
    for (int cell = 0; cell < kCells; ++cell) {
        EXPECT_EQ(mPainted[size_t(cell * 5)], QColor(255, 255, 255)) << cell;
        for (int level = 0; level < kLevels; ++level)
            EXPECT_EQ(mPainted[size_t(cell * 5 + 1 + level)], UniformityGrid::LevelColour(level)) << cell;
        ASSERT_LT(size_t(cell), mPromptPlaces.size());
        EXPECT_EQ(mPromptPlaces[size_t(cell)], UniformityGrid::PromptPosition(area, cell, QSize(464, 180))) << cell;
    }
    // The results window stands clear of every cell's values as the patch window draws them: three lines of its
    // font, the first baseline where three line heights centred in the cell begin.
    ASSERT_EQ(mPromptPlaces.size(), size_t(kCells + kLevels));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(18);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const double lines = 3 * metrics.height();
    for (int level = 0; level < kLevels; ++level) {
        const QRect results(mPromptPlaces[size_t(kCells + level)], QSize(435, 150));
        EXPECT_TRUE(area.contains(results)) << level;
        for (int cell = 0; cell < kCells; ++cell) {
            const double w = area.width() / 3, h = area.height() / 3;
            const QRectF values(area.left() + (cell % 3) * w,
                                area.top() + (cell / 3) * h + (h - lines) / 2 - metrics.ascent(), w, lines);
            EXPECT_FALSE(values.intersects(results)) << "level " << level << " covers cell " << cell + 1;
        }
    }
    const QString review = "wndNextUniformityResult: Review the results for the Screen Uniformity at Brightness Level ";
    EXPECT_EQ(mPrompts.mid(kCells), (QStringList{review + "100%", review + "83%", review + "66%", review + "50%"}));

    // The element: the world's light at each cell and level.
    const QDomElement uniformity = mHost->document.documentElement().firstChildElement("uniformity");
    QDomElement bright = uniformity.firstChildElement("bright");
    for (int level = kLevels - 1; level >= 0; --level, bright = bright.nextSiblingElement("bright")) {
        const double g = UniformityGrid::GreyValue(level) / 255.0;
        QDomElement lum = bright.firstChildElement("lum");
        for (int cell = 0; cell < kCells; ++cell, lum = lum.nextSiblingElement("lum")) {
            const auto [u, v] = CellCentre(cell);
            const double truth = Truth(g, g, g, u, v).Y;
            EXPECT_NEAR(lum.text().section(';', 1, 1).toDouble(), truth, Noise(truth) + 0.0001) << level << cell;
        }
    }

    // What the patch window showed: per level the luminances and the world's unevenness against the centre.
    ASSERT_EQ(shown.size(), size_t(kLevels));
    const int percentages[] = {100, 83, 66, 50};
    for (int i = 0; i < kLevels; ++i) {
        const int level = kLevels - 1 - i;
        const double g = UniformityGrid::GreyValue(level) / 255.0;
        EXPECT_EQ(shown[size_t(i)].percentage, percentages[i]);
        const auto [cu, cv] = CellCentre(4);
        const double centre = Truth(g, g, g, cu, cv).Y;
        EXPECT_EQ(shown[size_t(i)].difference[4], 0.0);
        for (int cell = 0; cell < kCells; ++cell) {
            const auto [u, v] = CellCentre(cell);
            const double truth = Truth(g, g, g, u, v).Y;
            EXPECT_NEAR(shown[size_t(i)].luminance[size_t(cell)], truth, Noise(truth)) << level << cell;
            EXPECT_NEAR(shown[size_t(i)].difference[size_t(cell)], (truth - centre) * 100.0 / centre, 1.5)
                << level << cell;
        }
    }
}

// Cancel at the first or the ninth prompt, a run abandoned while a cell is read, an instrument that fails and a
// centre that reads no light: the display is corrected, the readings are dropped and nothing is written.
TEST_F(UniformityTest, EveryEarlyEndLeavesTheDisplayCorrectedAndNothingWritten) {
    using Fault = simulation::InstrumentFault;
    struct Case {
        const char* what;
        int cancelAtPrompt; // 1-9, 0: none
        int abandonAtReading;
        std::vector<Fault> faults;
        bool darkCentre;
        int readings; // readings taken
        bool message;
    };
    const Case cases[] = {
        {"Cancel at the first prompt", 1, 0, {}, false, 0, false},
        {"Cancel at the ninth prompt", 9, 0, {}, false, 32, false},
        {"abandoned while a cell is read", 0, 14, {}, false, 14, false},
        {"failed reading", 0, 0, {{7, Fault::Kind::Fail, 3005}}, false, 7, true},
        {"reading not a number", 0, 0, {{36, Fault::Kind::NaN, 0}}, false, 36, true},
        {"instrument gone", 0, 0, {{1, Fault::Kind::Disconnect, 0}}, false, 1, true},
        {"centre without light", 0, 0, {}, true, 36, true},
    };
    for (const Case& c : cases) {
        mKept.reset();
        simulation::World world = simulation::World::FromJson(kUnevenWorld, "uneven.json");
        world.instrument.faults = c.faults;
        Start(world);
        AnswerPrompts([&c](const QString& window, int count) {
            return window == "wndPlaceSensorToMeasureUniformity" && count + 1 == c.cancelAtPrompt ? kCancel : kOK;
        });
        mReader.interruptAt = c.abandonAtReading;
        mReader.interrupt = [this] { mHost->AbandonRun(); };
        if (c.darkCentre)
            mReader.alter = [](std::optional<XYZColor> reading) {
                const auto at = simulation::SensorPlacement::Get();
                return at && std::fabs(at->u - 0.5) < 0.01 && std::fabs(at->v - 0.5) < 0.01 ? XYZColor{} : reading;
            };
        RunTest();
        ExpectAbandoned(*mKept, UniformityThread::kTestNumber, c.what);
        EXPECT_EQ(mReader.readings, c.readings) << c.what;
        EXPECT_EQ(mMessages.size(), c.message ? 1 : 0) << c.what;
        EXPECT_EQ(mPrompts.filter("wndNextUniformityResult").size(), 0) << c.what;
    }
}

} // namespace
