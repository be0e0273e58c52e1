// The report pages built from small fixtures with known values: their texts, table cells, pictures and ratings.
#include "analyzer/report/pages/ReportPages.h"

#include "analyzer/app/globals.h"
#include "analyzer/report/pages/Ratings.h"
#include "platform/richtext/FormattedText.h"

#include <QDomDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Turns chromaticity and luminance into XYZ; Y passes through unchanged. y must not be 0, as it is
// the divisor.
XYZColor FromxyY(double x, double y, double Y) { return {x * Y / y, Y, (1.0 - x - y) * Y / y}; }
// A neutral at the chromaticity of D65, so that only its luminance matters to a test.
XYZColor Grey(double Y) { return FromxyY(0.3127, 0.3290, Y); }

// Gives each test a fresh report that writes into plain text objects owned by the fixture, so the
// tests can read back texts, pictures, page breaks and scores without any window. Nothing clears
// the pages between two fillings in one test: texts, pictures and breaks add up, and many expected
// counts below rely on that.
class ReportPagesTest : public ::testing::Test {
protected:
    ReportPagesTest() {
        ReportFill::Window window;
        for (size_t i = 0; i < pages.size(); ++i)
            window.pages[i] = &pages[i];
        window.ft = &ft;
        report = std::make_unique<ReportPages>(window);
        // The scores start as not rated, so a test can tell a slot that was left alone from one
        // that was scored.
        report->ResetRatings();
        report->setCoverageLabel = [this](ReportPages::Space s, const QString& text) { coverage[size_t(s)] = text; };
        // This flag is global and outlives a test. Resetting it makes the first page filled start
        // without a page break, whichever test ran before.
        globals::gbFirstPage = false;
    }

    QString Text(ReportFill::Page page) const { return pages[size_t(page)].plainText(); }
    // The pictures of a page, in order.
    std::vector<QImage> Pictures(ReportFill::Page page) const {
        // Pictures are found among the objects anchored in the paragraphs; the cast passes over
        // objects of other types. Pictures of earlier fillings come first, so the newest is at the
        // back.
        std::vector<QImage> pictures;
        const FTDocument& doc = pages[size_t(page)].getDoc();
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            for (const auto& object : doc.getParagraph(i)->objects())
                if (const auto* picture = dynamic_cast<const FTPicture*>(object.get()))
                    pictures.push_back(picture->picture());
        return pictures;
    }
    // Breaks are counted in the document of the whole report and not in a single page's text, so
    // the count covers everything the test has filled so far.
    int PageBreaks() const {
        int breaks = 0;
        for (int64_t i = 0; i < ft.getDoc().getParagraphCount(); ++i)
            breaks += ft.getDoc().getParagraph(i)->isPageBreak() ? 1 : 0;
        return breaks;
    }
    double Rating(Ratings::Slot slot) const { return report->mMonitorRating[slot]; }

    std::array<FormattedText, ReportFill::kPages> pages;
    FormattedText ft;
    std::array<QString, 4> coverage;
    // Declared last and therefore destroyed first: the report holds pointers to the pages and the
    // text above, which must outlive it.
    std::unique_ptr<ReportPages> report;
};

TEST_F(ReportPagesTest, GamutPageShowsTheTickedCoveragesAndRatesTheSRGBShare) {
    // These are the sRGB primaries, so the share of sRGB is 100 % and the score 100 / 20 = 5.0.
    const XYZColor red = FromxyY(0.64, 0.33, 21), green = FromxyY(0.30, 0.60, 72), blue = FromxyY(0.15, 0.06, 7);
    report->FillGamut({}, red, green, blue, Grey(100));
    const QStringList lines = Text(ReportFill::GamutPage).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.front(), "Color Gamut Of Display");
    EXPECT_TRUE(lines.back().startsWith("100% of sRGB, ")) << lines.back().toStdString();
    EXPECT_TRUE(lines.back().contains("% of AdobeRGB, ")) << lines.back().toStdString();
    EXPECT_TRUE(lines.back().endsWith("% of P3")) << lines.back().toStdString();
    EXPECT_EQ(coverage[ReportPages::kSRGB], "100% of sRGB");
    // A space that is not ticked gets no coverage label.
    EXPECT_TRUE(coverage[ReportPages::kNTSC].isEmpty());
    ASSERT_EQ(Pictures(ReportFill::GamutPage).size(), 1u);
    EXPECT_EQ(Pictures(ReportFill::GamutPage)[0].size(), QSize(404, 400));
    EXPECT_EQ(Rating(Ratings::kGamut), 5.0);
    EXPECT_EQ(PageBreaks(), 0); // the first page of a filling

    // Only NTSC ticked, at a scale factor of 2: the summary alone, the page picture the same size.
    report->references.spaces = {false, false, false, true};
    report->windowScale = 2.0;
    report->FillGamut({}, red, green, blue, Grey(100));
    EXPECT_TRUE(Text(ReportFill::GamutPage).split('\n').back().endsWith("% of NTSC"));
    EXPECT_FALSE(Text(ReportFill::GamutPage).split('\n').back().contains(", "));
    // Index 1 is the second filling's picture; the first one still stands on the page.
    EXPECT_EQ(Pictures(ReportFill::GamutPage)[1].size(), QSize(404, 400));
    EXPECT_EQ(PageBreaks(), 1);
}

// The levels follow 100 * (i / 8)^2.2 exactly, for example 21.8 at step 4, so the fitted gamma is
// 2.2 and the score full.
TEST_F(ReportPagesTest, TonePageFitsTheGammaAndRatesIt) {
    std::vector<XYZColor> levels;
    for (int i = 0; i <= 8; ++i)
        levels.push_back(Grey(100.0 * std::pow(i / 8.0, 2.2)));
    // A preset gamma of 0 means that none is known, and the gamma line then ends after the
    // measured value.
    report->FillTone(levels, "Native", 0.0);
    EXPECT_EQ(Text(ReportFill::TonePage),
              "Tone Response Test\nNative\nMeasured Display Gamma: 2.2 (0.00)\nTone Response\n\nGray Ramp\n");
    EXPECT_EQ(Pictures(ReportFill::TonePage).size(), 2u);
    EXPECT_NEAR(Rating(Ratings::kTone), 5.0, 1e-6);
    EXPECT_EQ(PageBreaks(), 1); // before the grey ramp only

    // A preset gamma from an older document; a second set has no heading and a page break before it.
    report->FillTone(levels, QString(), 2.2);
    EXPECT_TRUE(Text(ReportFill::TonePage).contains("(0.00)              Display Preset Gamma: 2.2"));
    EXPECT_EQ(Text(ReportFill::TonePage).count("Tone Response Test"), 1);
    // The second set adds two breaks to the first one's: one before the set itself and one before
    // its grey ramp.
    EXPECT_EQ(PageBreaks(), 3);
}

// A set that gives no gamma shows "na" for it and says why under the line; its rating row says the gamma was not
// rated. Only a set with a curve (a top above black) draws its charts.
TEST_F(ReportPagesTest, ToneSetsWithoutAGammaSayWhyAndAreNotRated) {
    const QString shown = QStringLiteral(" The gamma is shown as \"na\" and not rated.");
    // The first level is the black and the last one the top, and the messages count readings from
    // 1. In the fourth case the top of 0.011 lies below the black too, yet the text names reading
    // 2. In the fifth the top is above its black of 0.005, so charts are drawn although no gamma
    // exists; there reading 3 at 120 is named, not reading 2 at 90.
    const struct {
        std::vector<XYZColor> levels;
        const char* why;
        size_t pictures;
    } cases[] = {
        {{}, "No gamma can be estimated: the ramp holds fewer than two levels.", 0},
        {{Grey(5)}, "No gamma can be estimated: the ramp holds fewer than two levels.", 0},
        {{Grey(40), Grey(40), Grey(40)},
         "No gamma can be estimated: its top (40.000 cd/m2) is not above its black "
         "(40.000 cd/m2).",
         0},
        {{Grey(0.3), Grey(90), Grey(0.011)},
         "No gamma can be estimated: its top (reading 3, 0.011 cd/m2) lies below "
         "reading 2 (90.000 cd/m2).",
         0},
        {{Grey(0.005), Grey(90), Grey(120), Grey(0.011)},
         "No gamma can be estimated: its top (reading 4, 0.011 cd/m2) "
         "lies below reading 3 (120.000 cd/m2).",
         2},
        {{Grey(0.3), Grey(0.3), Grey(0.3), Grey(100)},
         "No gamma can be estimated: none of its levels lies between its "
         "black and its top.",
         2},
        {{Grey(0.3), Grey(std::nan("")), Grey(std::nan(""))},
         "No gamma can be estimated: its black or its top was not "
         "read.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The page is emptied for each case, since the search below takes the first gamma line it
        // meets and the pictures are counted from the start of the page.
        pages[ReportFill::TonePage].setText(QString());
        // An old score is planted so that the check shows it being withdrawn; an untouched slot
        // would already be not rated.
        report->mMonitorRating[Ratings::kTone] = 3.0;
        report->FillTone(c.levels, "Flat", 0.0);
        EXPECT_EQ(Rating(Ratings::kTone), Ratings::kNotRated);
        const QStringList lines = Text(ReportFill::TonePage).split(u'\n');
        const qsizetype at = lines.indexOf(QStringLiteral("Measured Display Gamma: na"));
        ASSERT_GE(at, 0) << Text(ReportFill::TonePage).toStdString();
        // The reason must stand on the line directly below the gamma, so a line put between the
        // two fails here.
        EXPECT_EQ(lines.value(at + 1).toStdString(), c.why + shown.toStdString());
        EXPECT_EQ(Pictures(ReportFill::TonePage).size(), c.pictures);
        EXPECT_EQ(report->mUnratedNotes[Ratings::kTone], "Not rated: na (gamma)");
    }
    // A set with a gamma after them takes the note back.
    std::vector<XYZColor> levels;
    // The same ideal 2.2 ramp as in the test above, filled into the report that has just collected
    // a note for each failing set.
    for (int i = 0; i <= 8; ++i)
        levels.push_back(Grey(100.0 * std::pow(i / 8.0, 2.2)));
    report->FillTone(levels, "Native", 0.0);
    EXPECT_TRUE(report->mUnratedNotes[Ratings::kTone].isEmpty());
}

TEST_F(ReportPagesTest, ContrastPageRowsAndScores) {
    // Blacks and whites are paired by index. The third black lies under 0.0001, so its ratio is 0
    // and not 80 / 0.00005.
    const std::vector<XYZColor> blacks{{0, 0.1, 0}, {0, 0.1, 0}, {0, 0.00005, 0}, {0, 0.2, 0}, {0, 0.4, 0}};
    const std::vector<XYZColor> whites{FromxyY(0.313, 0.329, 79.99), FromxyY(0.313, 0.329, 98.75),
                                       FromxyY(0.313, 0.329, 80), FromxyY(0.313, 0.329, 124),
                                       FromxyY(0.313, 0.329, 140)};
    const QList<QStringList> rows = ReportPages::ContrastRows(blacks, whites);
    ASSERT_EQ(rows.size(), 5);
    // The label is the row's place among the settings, 0 to 100 % in steps of 25 for five rows.
    // The white of 79.99 is shown as 80.0, but the scores test the reading itself and leave it
    // out.
    EXPECT_EQ(rows[0], (QStringList{"0 %", "80.0", "0.10", "800 : 1", "6500 (0.313,0.329)"}));
    EXPECT_EQ(rows[1][3], "990 : 1");
    EXPECT_EQ(rows[2], (QStringList{"50 %", "80.0", "0.00", "0 : 1", "6500 (0.313,0.329)"}));
    EXPECT_EQ(rows[4][0], "100 %");
    // The four ratios sum to 1960, their mean is 490 and the score 4.9. The cap of 5 acts on the
    // mean: capping each ratio at 500 first would give 3.375. Counting the white of 79.99 with its
    // ratio of 800 would lift the mean to 552 and the score to 5.0.
    report->FillContrast(blacks, whites);
    EXPECT_EQ(Text(ReportFill::ContrastPage).split('\n').front(),
              "Brightness, Contrast and White Point At Different Brightness Settings");
    EXPECT_EQ(Pictures(ReportFill::ContrastPage).size(), 1u);
    EXPECT_EQ(Pictures(ReportFill::ContrastPage)[0].width(), 605); // 600 and the shadow
    EXPECT_NEAR(Rating(Ratings::kWhitePoint), 5.0, 0.01);
    // 990, 0, 620 and 350 over the four whites of 80 and more.
    EXPECT_NEAR(Rating(Ratings::kContrast), 4.9, 1e-9);

    // A dim display: no white reaches 80, so neither score exists.
    report->FillContrast({{0, 0.1, 0}}, {Grey(60)});
    EXPECT_EQ(Rating(Ratings::kWhitePoint), Ratings::kNotRated);
    EXPECT_EQ(Rating(Ratings::kContrast), Ratings::kNotRated);
    // A single setting has no range to be placed in and is labelled as full brightness.
    EXPECT_EQ(ReportPages::ContrastRows({{0, 0.1, 0}}, {Grey(60)})[0][0], "100 %");
    EXPECT_EQ(ReportPages::ContrastRows({{}}, {{}})[0][4], "0"); // no light: no chromaticity
}

// A reading not read shows "na" in its cells and no figure made from it.
TEST_F(ReportPagesTest, SettingCellsShowReadingsNotRead) {
    const XYZColor white = FromxyY(0.3127, 0.3290, 250.04), black{0, 0.2, 0};
    const double nan = std::nan("");
    // Only what depends on the unread black is lost: the black cell and the ratio. The luminance
    // and the white point come from the white alone and stay.
    EXPECT_EQ(ReportPages::SettingCells({nan, nan, nan}, white),
              (QStringList{"250.0", "na", "na", "6500 (0.313,0.329)"}));
    // An unread white takes three cells with it, its luminance, the ratio and the white point; the
    // black stays.
    EXPECT_EQ(ReportPages::SettingCells(black, {nan, nan, nan}), (QStringList{"na", "0.20", "na", "na"}));
}

// The white point's chromaticity pair keeps its decimal points where the locale's mark is a comma, which would run
// the pair together into four numbers; the other cells take the locale's mark.
TEST_F(ReportPagesTest, TheWhitePointPairKeepsItsDecimalPointsInEveryLocale) {
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop. The check inside the loop is an EXPECT, which lets a failing case still reach that
    // line; an ASSERT would return first and leave later tests with German decimal commas.
    const QLocale previous;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        const QString mark = locale.decimalPoint();
        EXPECT_EQ(ReportPages::SettingCells({0, 0.2, 0}, FromxyY(0.3127, 0.3290, 250.04)),
                  (QStringList{"250" + mark + "0", "0" + mark + "20", "1250 : 1", "6500 (0.313,0.329)"}));
    }
    QLocale::setDefault(previous);
}

TEST_F(ReportPagesTest, OSDPageRowsAndNoScore) {
    // The ratios are 250.04 / 0.2 = 1250.2, shown as 1250, and 120 / 0.26 = 461.5, shown as 460.
    // The last black is under 0.0001 and gives 0.
    const QList<QStringList> rows = ReportPages::OSDRows(
        {"Standard", "", "Movie"}, {{0, 0.2, 0}, {0, 0.26, 0}, {0, 0.00009, 0}},
        {FromxyY(0.3127, 0.3290, 250.04), FromxyY(0.3127, 0.3290, 120), FromxyY(0.3127, 0.3290, 120)});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"Standard", "250.0", "0.20", "1250 : 1", "6500 (0.313,0.329)"}));
    EXPECT_EQ(rows[1][0], ""); // a setting without a title
    EXPECT_EQ(rows[1][3], "460 : 1");
    EXPECT_EQ(rows[2][3], "0 : 1");
    report->FillOSD({"Standard"}, {{0, 0.2, 0}}, {Grey(250)});
    EXPECT_EQ(Text(ReportFill::OSDPage).split('\n').front(),
              "Brightness, Contrast and White Point At Different Presets");
    EXPECT_EQ(Pictures(ReportFill::OSDPage).size(), 1u);
    // Presets are shown for information only: filling their page must leave each slot as the reset
    // set it.
    for (double score : report->mMonitorRating)
        EXPECT_EQ(score, Ratings::kNotRated);
}

TEST_F(ReportPagesTest, LuminanceUniformityTableMapAndScore) {
    std::vector<XYZColor> cells;
    // The brightest cells are the fourth and fifth with 125, and only the first of the two is
    // marked as the maximum. The other column is the loss against it: 110 gives 15 / 125 = 12 %.
    for (double Y : {100.0, 110.0, 120.0, 125.0, 125.0, 115.0, 105.0, 100.0, 112.5})
        cells.push_back(Grey(Y));
    const ReportPages::UniformityTable table = ReportPages::Uniformity(cells, false);
    const QStringList expected[] = {{"1", "100.0", "20%"},          {"2", "110.0", "12%"}, {"3", "120.0", "4%"},
                                    {"4 (maximum)", "125.0", "0%"}, {"5", "125.0", "0%"},  {"6", "115.0", "8%"},
                                    {"7", "105.0", "16%"},          {"8", "100.0", "20%"}, {"9", "112.5", "10%"}};
    ASSERT_EQ(table.rows.size(), 9);
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(table.rows[n], expected[n]) << n;
    report->FillUniformity("Uniformity for Brightness 50%", cells, false);
    // The page puts the kind of uniformity in front of the level's title.
    EXPECT_EQ(Text(ReportFill::UniformityPage).split('\n').front(), "Luminance Uniformity for Brightness 50%");
    EXPECT_EQ(Pictures(ReportFill::UniformityPage).size(), 2u);
    // The nine percentages average 10, and 5 - 10 / 4 is 2.5.
    EXPECT_DOUBLE_EQ(Rating(Ratings::kLuminanceUniformity), 2.5);
    EXPECT_EQ(Rating(Ratings::kColorUniformity), Ratings::kNotRated); // only the slot of its kind
}

TEST_F(ReportPagesTest, ColourUniformityAndShortOrDarkLevels) {
    // Nine equal cells tie for the place closest to D65; the first one takes the label, and each
    // difference is 0.0, which earns the full 5.0.
    const std::vector<XYZColor> same(9, Grey(120));
    const ReportPages::UniformityTable table = ReportPages::Uniformity(same, true);
    EXPECT_EQ(table.rows[0][0], "1 (Closest To D65)");
    for (const QStringList& row : table.rows)
        EXPECT_EQ(row[2], "0.0");
    report->FillUniformity("Level", same, true);
    EXPECT_DOUBLE_EQ(Rating(Ratings::kColorUniformity), 5.0);

    // Five cells: the page draws them and says so; no score. A dark cell gives no number and no score.
    report->FillUniformity("Short", std::vector<XYZColor>(5, Grey(120)), true);
    EXPECT_TRUE(Text(ReportFill::UniformityPage).contains("5 of 9 cells were measured; the map shows those."));
    // The slot held 5.0 from the filling before, so this also shows that an incomplete level takes
    // an earlier score back.
    EXPECT_EQ(Rating(Ratings::kColorUniformity), Ratings::kNotRated);
    std::vector<XYZColor> dark = same;
    // A cell of all zeros has no chromaticity to compare, so its difference cannot be worked out.
    dark[4] = {};
    EXPECT_EQ(ReportPages::Uniformity(dark, true).rows[4][2], "na");
    report->FillUniformity("Dark", dark, true);
    EXPECT_EQ(Rating(Ratings::kColorUniformity), Ratings::kNotRated);
    // With a maximum of 0 no percentage exists. The level must end as not rated and must not pass
    // for perfectly even.
    report->FillUniformity("All dark", std::vector<XYZColor>(9, XYZColor{}), false);
    EXPECT_EQ(Rating(Ratings::kLuminanceUniformity), Ratings::kNotRated);
    // Four fillings, two pictures each, all on the page that was never emptied.
    EXPECT_EQ(Pictures(ReportFill::UniformityPage).size(), 8u);
}

TEST_F(ReportPagesTest, ColourAccuracyTextsAndScore) {
    // The minimum, maximum and average are handed in by the caller and shown as given. Lab triples
    // are padded to a fixed width per number, so the columns line up.
    const AccuracyChart::Content content = ReportPages::Accuracy(
        {"Red", "Green", "Blue"}, {{50, -20.5, 3}, {60, 1, 2}, {30, 4, -40}}, {{51, -20, 3}, {61, 1, 2}, {31, 4, -41}},
        {0.5, 2.25, 7.9}, 0.5, 7.9, 3.55, {0xFF0000, 0x00FF00, 0x0000FF});
    EXPECT_EQ(content.header, (QStringList{"ID", "Patch Lab", "Result Lab", "Delta-E"}));
    EXPECT_EQ(content.patchRows[0], (QStringList{"Red", " 50.00 -20.50   3.00", " 51.00 -20.00   3.00", "  0.50"}));
    EXPECT_EQ(content.summaryLabels, (QStringList{"Min:", "Max:", "Average:"}));
    EXPECT_EQ(content.summaryValues, (QStringList{"  0.50", "  7.90", "  3.55"}));
    EXPECT_EQ(content.colours[1], QColor(0x00FF00));
    report->FillColorAccuracy({"Red"}, {{50, 0, 0}}, {{50, 1, 0}}, {1.0}, 1.0, 1.0, 3.55, {0xFF0000});
    EXPECT_EQ(Text(ReportFill::AccuracyPage).split('\n').front(), "Color Accuracy");
    // The score comes from the average passed in, 5 - 3.55 / 2 = 3.225, and not from the one
    // patch's difference of 1.0, which would give 4.5.
    EXPECT_DOUBLE_EQ(Rating(Ratings::kColorAccuracy), 3.225);
    report->FillColorAccuracy({}, {}, {}, {}, 0, 0, -1, {}); // a failed difference: not rated, and no patches
    EXPECT_EQ(Rating(Ratings::kColorAccuracy), Ratings::kNotRated);
}

TEST_F(ReportPagesTest, RatingPageNotesAndOverallScore) {
    // With nothing filled before, each of the seven categories says that its test was not
    // performed, and the overall row has a wording of its own.
    report->FillMonitorRating();
    RatingChart::Content content = report->Rating();
    EXPECT_EQ(content.notes.count("Test Not Performed"), 7);
    EXPECT_EQ(content.notes.back(), "Available After All Tests Are Performed");
    EXPECT_EQ(Rating(Ratings::kOverall), Ratings::kNotRated);
    EXPECT_EQ(Text(ReportFill::RatingPage).split('\n').front(), "Monitor Rating");

    report->mMonitorRating = {4.85, 3.75, 3.24, 5.0, 2.5, 3.5, 0.005, Ratings::kNotRated};
    report->FillMonitorRating();
    // The half points 5, 4, 3, 5, 2.5, 3.5 and 0 sum to 23. The filling stores the mean in the
    // overall slot of the same array it reads from.
    EXPECT_NEAR(Rating(Ratings::kOverall), 23.0 / 7.0, 1e-12);
    content = report->Rating();
    EXPECT_TRUE(content.notes.join("").isEmpty());
    // The overall slot now holds 3.286. Were it counted as an eighth category, it would round to
    // 3.5 and move the mean to 26.5 / 8 = 3.31.
    report->FillMonitorRating(); // the same scores give the same overall score
    EXPECT_NEAR(Rating(Ratings::kOverall), 23.0 / 7.0, 1e-12);
}

// The overall row says what keeps it unrated: tests still to perform, or, every test performed, the first category
// that could not be rated (the rows above give each one's reason).
TEST_F(ReportPagesTest, TheOverallRowNamesWhatKeepsItUnrated) {
    using Withheld = ReportFill::Withheld;
    // A score of -1 with no reason recorded means a test not performed, and that outweighs any
    // category that was performed but not rated. When several could not be rated, the first in
    // slot order is named and an ellipsis stands for the rest, as in the last case. The two lists
    // hold the reasons: one as a code, the other as a finished note.
    const struct {
        const char* what;
        Ratings::Scores scores;
        std::vector<std::pair<Ratings::Slot, Withheld>> withheld;
        std::vector<std::pair<Ratings::Slot, QString>> unrated;
        const char* overall;
    } cases[] = {
        {"one test not performed", {5, 4, 4, 4, 4, 4, -1, -1}, {}, {}, "Available After All Tests Are Performed"},
        {"one not performed, one not read",
         {5, -1, 4, 4, 4, 4, -1, -1},
         {{Ratings::kTone, Withheld::NotRead}},
         {},
         "Available After All Tests Are Performed"},
        {"every test performed, the tone response without a gamma",
         {5, -1, 4, 4, 4, 4, 4, -1},
         {},
         {{Ratings::kTone, ReportPages::kNotRead({"gamma"})}},
         "Not rated: Tone Response could not be rated"},
        {"every test performed, a value of the gamut not read",
         {-1, 3, 4, 4, 4, 4, 4, -1},
         {{Ratings::kGamut, Withheld::NotRead}},
         {},
         "Not rated: Gamut could not be rated"},
        {"every test performed, a dim display and an incomplete accuracy test",
         {5, 3, -1, -1, 4, 4, -1, -1},
         {{Ratings::kColorAccuracy, Withheld::Incomplete}},
         {{Ratings::kWhitePoint, ReportPages::kPerformedDimWhite()},
          {Ratings::kContrast, ReportPages::kPerformedDimWhite()}},
         "Not rated: White Point, ... could not be rated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one report, so each starts from a reset. It has to come before the
        // assignment below, whose scores it would wipe.
        report->ResetRatings();
        report->mMonitorRating = c.scores;
        for (const auto& [slot, why] : c.withheld)
            report->mWithheld[slot] = why;
        for (const auto& [slot, note] : c.unrated)
            report->mUnratedNotes[slot] = note;
        report->FillMonitorRating();
        // The filling computes the overall slot anew, and one missing category is enough to leave
        // it unrated.
        EXPECT_EQ(Rating(Ratings::kOverall), Ratings::kNotRated);
        const RatingChart::Content content = report->Rating();
        EXPECT_EQ(content.notes.value(Ratings::kOverall).toStdString(), c.overall);
        // A note already recorded for a category must reach its row unchanged.
        for (const auto& [slot, note] : c.unrated)
            EXPECT_EQ(content.notes.value(slot), note) << slot;
    }
}

// A brightness test whose whites all stay under 80 cd/m2 was performed: its white-point and contrast rows say so
// and why they are not rated; a test not run says "Test Not Performed"; a bright setting among dim ones rates.
TEST_F(ReportPagesTest, ADimDisplaysBrightnessTestIsPerformedButNotRated) {
    // The middle number of each white is its luminance: 63 and 74 stay under 80, while 100 in the
    // second case reaches it. That case runs on the same report, so it also shows the dim notes
    // being taken back.
    const struct {
        const char* what;
        std::vector<XYZColor> whites;
        bool rated;
    } cases[] = {
        {"every white dim", {{60, 63, 68}, {70, 74, 80}}, false},
        {"one white bright", {{60, 63, 68}, {95, 100, 108}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One black is made for each white, as the two lists are paired by index.
        report->FillContrast(std::vector<XYZColor>(c.whites.size(), XYZColor{0.1, 0.1, 0.1}), c.whites);
        report->FillMonitorRating();
        const RatingChart::Content content = report->Rating();
        for (const Ratings::Slot slot : {Ratings::kWhitePoint, Ratings::kContrast})
            EXPECT_EQ(content.notes[slot], c.rated ? QString() : ReportPages::kPerformedDimWhite()) << slot;
        // The gamut test was never run here, so its row must not borrow the wording of the dim
        // display.
        EXPECT_EQ(content.notes[Ratings::kGamut], "Test Not Performed");
    }
    EXPECT_EQ(ReportPages::kPerformedDimWhite(), "Performed, not rated: white below 80 cd/m2");
}

// The shipped whole and half marks are found and stand on the page's chart at their points: amber stars on the
// grey plot area, the half mark filled on its left side only.
TEST_F(ReportPagesTest, RatingPageDrawsTheShippedMarks) {
    // The marks are checked before anything is drawn: without them the pixel checks below would
    // fail with no hint of the cause.
    ASSERT_EQ(report->pictures.ratingWhole.size(), QSize(28, 28));
    ASSERT_EQ(report->pictures.ratingHalf.size(), QSize(28, 28));
    // 3.5 puts whole marks at 1, 2 and 3 and the half mark at 4; 5.0 reaches position 5 and 0.0
    // draws nothing.
    report->mMonitorRating = {3.5, 5.0, 0.0, 1.0, 2.0, 2.5, 4.0, Ratings::kNotRated};
    report->FillMonitorRating();
    const std::vector<QImage> pictures = Pictures(ReportFill::RatingPage);
    ASSERT_FALSE(pictures.empty());
    const QImage& chart = pictures.back();
    RatingChart::Geometry g;
    // The chart is drawn a second time only to learn its geometry. Equal sizes are required
    // because the positions found here are then used on the page's own picture.
    ASSERT_EQ(RatingChart::Draw(report->Rating(), &g).size(), chart.size());
    // Ranges and not one exact colour, so that smoothed pixels of a mark still count. The low blue
    // rules out the grey ground.
    const auto amber = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 130 && qGreen(p) < 200 && qBlue(p) < 60; };
    const auto at = [&](int row, int position, int dx) {
        // The plot is divided into sixths and a score of p stands at p / 6 of its width. dx steps
        // sideways from a mark's centre; 3 pixels stay well inside a mark 28 wide.
        return chart.pixel(g.plotLeft + position * g.plotWidth / 6 + dx, g.rowCentres[size_t(row)]);
    };
    for (int position : {1, 2, 3})
        EXPECT_TRUE(amber(at(0, position, 0))) << position;
    EXPECT_TRUE(amber(at(0, 4, -3))) << "the half mark's filled side";
    EXPECT_FALSE(amber(at(0, 4, 3))) << "the half mark's open side";
    EXPECT_FALSE(amber(at(0, 5, 0)));
    EXPECT_TRUE(amber(at(1, 5, 0)));
    EXPECT_FALSE(amber(at(2, 1, 0))) << "no mark for a score of 0";
}

TEST_F(ReportPagesTest, AVersionTwoDocumentFillsEveryPageThroughTheFixedGamutName) {
    QString uniformity = "<uniformity><bright><title>at 100%</title>";
    // Nine cells with luminances from 100 to 108, since a level with fewer would not be rated.
    for (int i = 0; i < 9; ++i)
        uniformity += QString("<lum>%1;%2;%3</lum>").arg(95.0 + i).arg(100.0 + i).arg(108.0 + i);
    uniformity += "</bright></uniformity>";
    // A whole tone set and all five contrast steps: only a complete test is rated.
    QString levels, steps;
    // The 2.2 curve is raised by 0.1, so the black is 0.1 and the top 100.1.
    for (int i = 0; i < 9; ++i)
        levels += QString("<lum>0;%1;0</lum>").arg(100.0 * std::pow(i / 8.0, 2.2) + 0.1);
    // The whites run from 80 to 100 in steps of 5. The lowest is exactly at the limit and still
    // counts, so the white point and contrast can be rated.
    for (int i = 0; i < 5; ++i)
        steps += QString("<meas><black>0.1;0.1;0.1</black><white>95;%1;108</white></meas>").arg(80 + 5 * i);
    const QString xml =
        "<Ravel><Version>2</Version><DisplayName>Panel</DisplayName>"
        "<gamut><black>0;0;0</black><white>95;100;108</white><red>41.2;21.3;1.9</red><green>35.8;71.5;11.9</green>"
        "<blue>18;7.2;95</blue></gamut>"
        "<tone><set><title>Native</title>" +
        levels +
        "</set></tone>"
        "<contrast>" +
        steps +
        "</contrast>"
        "<osd><meas><black>0;0.1;0</black><white>95;100;108</white></meas></osd>" +
        uniformity +
        "<coloraccuracy><min>0.5</min><max>3.1</max><avg>1.2</avg><sample><name>Red</name><oLab>54;80;67</oLab>"
        "<mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>255;0;0</mRGB></sample></coloraccuracy></Ravel>";
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(xml)));
    // Takes the whole way from parsed document to filled pages, where the tests above hand their
    // values to single pages.
    report->FillAll(doc, ReportFill::Flags::All());
    for (ReportFill::Page page :
         {ReportFill::GamutPage, ReportFill::TonePage, ReportFill::ContrastPage, ReportFill::OSDPage,
          ReportFill::UniformityPage, ReportFill::AccuracyPage, ReportFill::RatingPage})
        EXPECT_FALSE(Pictures(page).empty()) << page;
    // Here the not-rated mark is a failure too: each category must get a real score, and so must
    // the overall slot, which exists only when all seven do.
    for (double score : report->mMonitorRating)
        EXPECT_TRUE(score >= 0.0 && score <= 5.0) << score;
}

} // namespace

namespace {

// Numbers far outside any integer's range in an older or foreign document are never converted to integers.
TEST_F(ReportPagesTest, HugeNumbersInADocumentAreReadWithoutIntegerOverflow) {
    // 1e300 fits a double but no integer, and C++ leaves such a conversion undefined. The version
    // and both patch colours carry such values, one of them negative, and one difference is the
    // text "nan".
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(QStringLiteral(
        "<Ravel><Version>1e300</Version><calibrationaccuracy min=\"0\" max=\"1\" avg=\"1e308\">"
        "<p name=\"Red\" mIntRGB=\"1e300\" deltaE=\"1\"/><p name=\"Blue\" mIntRGB=\"-1e300\" deltaE=\"nan\"/>"
        "</calibrationaccuracy></Ravel>"))));
    report->FillAll(doc, ReportFill::Flags::All());
    // The page is still filled from such a document: unusable numbers must not stop the accuracy
    // section from being shown.
    EXPECT_EQ(Text(ReportFill::AccuracyPage).split('\n').front(), "Color Accuracy");
    // An average beyond any colour difference is not read, and gives no score.
    EXPECT_EQ(Rating(Ratings::kColorAccuracy), Ratings::kNotRated);
}

} // namespace
