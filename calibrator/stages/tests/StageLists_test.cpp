#include "calibrator/stages/StageLists.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {

using Arrays = std::vector<QList<StatusBar>>;

// The bar as it reads: every item handed in as its caption and state, a sub-stage marked ">", an item that takes
// no row in brackets.
QString Bar(const Arrays& arrays) {
    QStringList items;
    for (const QList<StatusBar>& array : arrays)
        for (const StatusBar& item : array) {
            QString text = (item.CaptionOffsetX == 8 ? QStringLiteral(">") : QString()) + item.Caption +
                           QLatin1Char('=') + QString::number(item.ProgressBarState);
            items << (item.visible ? text : QLatin1Char('(') + text + QLatin1Char(')'));
        }
    return items.join(QStringLiteral(", "));
}

// The arrays a list hands to the bar, in order.
Arrays List(int64_t page, const StageLists::Context& context) {
    Arrays arrays;
    StageLists::UpdateProgressStatusBar5(page, context,
                                         [&](const QList<StatusBar>& items) { arrays.push_back(items); });
    return arrays;
}

constexpr int64_t kNone = -100; // no header

// One row of a stage table: the pages it names, the page id handed to the header, and the stages in column order,
// "Caption=state", ">" for a sub-stage, then " k" for a stage added only for a display with colour-temperature
// controls, " a" only with ambient-light adjustment on, " m" for a stage shown only when the make-and-model stage
// is.
struct Row {
    std::vector<int64_t> pages;
    int64_t header;
    const char* stages;
};

struct Table {
    const char* name;
    std::vector<int64_t> tracks;
    std::vector<int64_t> modes;
    std::vector<Row> rows;
};

#define CS ">Choose Settings\r"
#define TAIL "Save=0, View Calibration=0, Overview=0"
#define OPENED "Welcome=2, Select Workflow=2, "

const Table kTables[] = {
    {"normal track, program mode 2",
     {0, 3},
     {2},
     {
         {{12, 10}, 12, "Calibration=0, " TAIL},
         {{53}, 53, "Calibration=0, " TAIL},
         {{25}, 25, "Calibration=0, " TAIL},
         {{51}, 51, "Calibration=0, " TAIL},
         {{52}, 52, "Calibration=0, " TAIL},
         {{15}, 15, "Calibration=0, " TAIL},
         {{21, 22}, 0, "Calibration=1, " CS "=1, >Adjust Settings=0 k, >Room Light=0 a, >Place the Sensor=0, " TAIL},
         {{5, 6}, 0, "Calibration=1, " CS "=1, >Adjust Settings=1, >Room Light=0 a, >Place the Sensor=0, " TAIL},
         {{18, 34}, 0, "Calibration=1, " CS "=1, >Adjust Settings=1 k, >Room Light=1 a, >Place the Sensor=0, " TAIL},
         {{1}, 0, "Calibration=1, " CS "=1, >Adjust Settings=1 k, >Room Light=1 a, >Place the Sensor=1, " TAIL},
         {{2}, 0, "Calibration=2, Save=1, View Calibration=0, Overview=0"},
         {{0}, 0, "Calibration=2, Save=2, View Calibration=1, Overview=0"},
         {{23}, 0, "Calibration=2, Save=2, View Calibration=2, Overview=1"},
         {{4}, kNone, "Welcome=2, Select Workflow=1, Calibration=0, " TAIL},
         {{47}, 0, "Calibration=1, " CS "=1, >Adjust Settings=0 k, >Room Light=0 a, >Place the Sensor=0, " TAIL},
         {{24}, 0, "Calibration=1, " CS "=1, >Adjust Settings=0 k, >Room Light=0 a, >Place the Sensor=0, " TAIL},
     }},
    {"normal track, program mode 1",
     {0, 3},
     {1},
     {
         {{12, 10}, 12, "Calibration=0, " TAIL},
         {{53}, 53, "Calibration=0, " TAIL},
         {{25}, 25, "Calibration=0, " TAIL},
         {{51}, 51, "Calibration=0, " TAIL},
         {{15}, 15, "Calibration=0, " TAIL},
         {{52}, 52, "Calibration=0, " TAIL},
         {{21}, 0, "Calibration=1, " CS "=1, >Adjust Settings=0 k, >Room Light=0 a, >Place the Sensor=0, " TAIL},
         {{47}, 0, "Calibration=1, " CS "=1, >Adjust Settings=0 k, >Room Light=0 a, >Place the Sensor=0, " TAIL},
         {{5, 6}, 0, "Calibration=1, " CS "=1, >Adjust Settings=1, >Room Light=0 a, >Place the Sensor=0, " TAIL},
         {{18, 34}, 0, "Calibration=1, " CS "=1, >Adjust Settings=1 k, >Room Light=1 a, >Place the Sensor=0, " TAIL},
         {{1}, 0, "Calibration=1, " CS "=1, >Adjust Settings=1 k, >Room Light=1 a, >Place the Sensor=1, " TAIL},
         {{2}, 0, "Calibration=2, Save=1, View Calibration=0, Overview=0"},
         {{0}, 0, "Calibration=2, Save=2, View Calibration=1, Overview=0"},
         {{23}, 0, "Calibration=2, Save=2, View Calibration=2, Overview=1"},
     }},
    {"normal track, program mode 0 and any other",
     {0, 3},
     {0, 3, -1},
     {
         {{12, 10}, kNone, "Welcome=1, Display Type=0, Make and Model=0 m, Calibration=0, Finish=0"},
         {{53}, 53, "Calibration=0, " TAIL},
         {{25}, kNone, "Welcome=2, Display Type=1, Make and Model=0 m, Calibration=0, Finish=0"},
         {{51}, kNone, "Welcome=2, Display Type=2, Make and Model=1 m, Calibration=0, Finish=0"},
         {{1},
          kNone,
          "Welcome=2, Display Type=2, Make and Model=2 m, Calibration=2, >Place the Sensor=1, >View Results=0, "
          "Finish=0"},
         {{0},
          kNone,
          "Welcome=2, Display Type=2, Make and Model=2 m, Calibration=2, >Place the Sensor=1, >View Results=1, "
          "Finish=0"},
         {{2, 46}, kNone, "Welcome=2, Display Type=2, Make and Model=2 m, Calibration=2, Finish=1"},
     }},
    {"matching track",
     {1},
     {0, 1, 2},
     {
         {{49, 41, 35, 34, 43}, kNone, OPENED "Calibration=1, >Consona\u2122=1, >Place the Sensor=0, " TAIL},
         {{1}, kNone, OPENED "Calibration=1, >Consona\u2122=1, >Place the Sensor=1, " TAIL},
         {{2}, kNone, OPENED "Calibration=2, Save=1, View Calibration=0, Overview=0"},
         {{0}, kNone, OPENED "Calibration=2, Save=2, View Calibration=1, Overview=0"},
         {{23}, kNone, OPENED "Calibration=2, Save=2, View Calibration=2, Overview=1"},
     }},
    {"display-information track",
     {2},
     {0, 1, 2},
     {
         {{53, 25}, kNone, "Welcome=2, Display Type=1, Make and Model=0 m, Identify Controls=0, Calibration=0, " TAIL},
         {{51}, kNone, "Welcome=2, Display Type=2, Make and Model=1 m, Identify Controls=0, Calibration=0, " TAIL},
         {{52}, kNone, "Welcome=2, Display Type=2, Make and Model=2 m, Identify Controls=0, Calibration=0, " TAIL},
         {{15}, kNone, "Welcome=2, Display Type=2, Make and Model=2 m, Identify Controls=1, Calibration=0, " TAIL},
         {{21},
          kNone,
          "Welcome=2, Display Type=2, Make and Model=2 m, Identify Controls=2, Calibration=1, " CS
          "=1, >Place the Sensor=0, " TAIL},
     }},
    {"profile-only track",
     {4},
     {0, 1, 2},
     {
         {{1}, kNone, OPENED "Calibration=1, >Place the Sensor=1, " TAIL},
         {{0}, kNone, OPENED "Calibration=2, Save=2, View Calibration=1, Overview=0"},
         {{23}, kNone, OPENED "Calibration=2, Save=2, View Calibration=2, Overview=1"},
     }},
    {"quick-check track",
     {5},
     {0, 1, 2},
     {
         {{22}, kNone, OPENED "Calibration=1, " CS "=1, >Place the Sensor=0, " TAIL},
         {{1}, kNone, OPENED "Calibration=1, >Place the Sensor=1, " TAIL},
         {{29}, kNone, OPENED "Calibration=1, " CS "=2, >Place the Sensor=2, View Calibration=0, Overview=0"},
         {{0}, kNone, OPENED "Calibration=2, Save=2, View Calibration=1, Overview=0"},
         {{23}, kNone, OPENED "Calibration=2, Save=2, View Calibration=2, Overview=1"},
     }},
};

#undef CS
#undef TAIL
#undef OPENED

// The header's states by the page id handed in, in the order Welcome, Select Workflow, Display Type, Make and
// Model, Identify Controls, Display Technology; any other id: every stage done.
std::array<int, 6> HeaderStates(int64_t id) {
    const struct {
        int64_t id;
        std::array<int, 6> states;
    } rows[] = {
        {12, {1, 0, 0, 0, 0, 0}}, {4, {2, 1, 0, 0, 0, 0}},  {25, {2, 2, 1, 0, 0, 0}},
        {51, {2, 2, 2, 1, 0, 0}}, {52, {2, 2, 2, 2, 0, 1}}, {15, {2, 2, 2, 2, 1, 2}},
    };
    for (const auto& row : rows)
        if (row.id == id)
            return row.states;
    return {2, 2, 2, 2, 2, 2};
}

// What the display and the settings answer.
struct Answers {
    bool kelvin;
    bool ambient;
    bool makeAndModel;
    const char* firstCal;
};

// The header as the bar reads it: the first-calibration form while "FirstCal" is "1" (its Display Technology
// never takes a row), else Welcome and Select Workflow, the latter in program mode 2 only.
QString ExpectedHeader(int64_t id, const Answers& answers, int64_t mode) {
    const std::array<int, 6> s = HeaderStates(id);
    const auto item = [](const char* caption, int state, bool shown) {
        const QString text = QString::fromUtf8(caption) + QLatin1Char('=') + QString::number(state);
        return shown ? text : QLatin1Char('(') + text + QLatin1Char(')');
    };
    if (QLatin1String(answers.firstCal) == QLatin1String("1"))
        return QStringList{item("Welcome", s[0], true), item("Display Type", s[2], true),
                           item("Make and Model", s[3], answers.makeAndModel), item("Identify Controls", s[4], true),
                           item("Display Technology", s[5], false)}
            .join(QStringLiteral(", "));
    return item("Welcome", s[0], true) + QStringLiteral(", ") + item("Select Workflow", s[1], mode == 2);
}

// The row's stages for these answers: a "k" or "a" stage left out when its test fails, an "m" stage hidden when
// the make-and-model stage is.
QString ExpectedStages(const char* stages, const Answers& answers) {
    QStringList items;
    for (QString token : QString::fromUtf8(stages).split(QStringLiteral(", "))) {
        bool shown = true;
        if (token.endsWith(QLatin1String(" k")) || token.endsWith(QLatin1String(" a")) ||
            token.endsWith(QLatin1String(" m"))) {
            const QChar mark = token.back();
            token.chop(2);
            if ((mark == QLatin1Char('k') && !answers.kelvin) || (mark == QLatin1Char('a') && !answers.ambient))
                continue;
            shown = mark != QLatin1Char('m') || answers.makeAndModel;
        }
        items << (shown ? token : QLatin1Char('(') + token + QLatin1Char(')'));
    }
    return items.join(QStringLiteral(", "));
}

// Every page id the wizard knows, the id for which it makes no page (10) and the id of its end (-1).
std::vector<int64_t> AllPageIds() {
    std::vector<int64_t> ids;
    for (int64_t id = -1; id <= 56; ++id)
        ids.push_back(id);
    return ids;
}

// Every track, program mode and page, with every answer of the display: a page of the table shows its row below
// its header; every other page, -1 included, leaves the bar empty. The make-and-model question is asked once
// first by the display-information and program-mode-0 lists, and once more by each header.
TEST(StageLists, EveryTrackProgramModeAndPageShowsItsTableRow) {
    const char* firstCals[] = {"1", "0", ""};
    int checked = 0;
    for (const Table& table : kTables)
        for (int64_t track : table.tracks)
            for (int64_t mode : table.modes)
                for (int64_t page : AllPageIds())
                    for (int bits = 0; bits < 8; ++bits)
                        for (const char* firstCal : firstCals) {
                            const Answers answers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, firstCal};
                            const Row* row = nullptr;
                            for (const Row& candidate : table.rows)
                                if (std::find(candidate.pages.begin(), candidate.pages.end(), page) !=
                                    candidate.pages.end())
                                    row = &candidate;
                            QString expected;
                            if (row) {
                                expected = ExpectedStages(row->stages, answers);
                                if (row->header != kNone)
                                    expected =
                                        ExpectedHeader(row->header, answers, mode) + QStringLiteral(", ") + expected;
                            }
                            int asked = 0;
                            StageLists::Context context;
                            context.track = track;
                            context.programMode = mode;
                            context.showMakeAndModel = [&] { return ++asked, answers.makeAndModel; };
                            context.firstCal = [&] { return QString::fromLatin1(answers.firstCal); };
                            context.hasKelvinControls = [&] { return answers.kelvin; };
                            context.doingAmbientLight = [&] { return answers.ambient; };
                            context.language = QStringLiteral("ENU");
                            const Arrays arrays = List(page, context);
                            const int askedByList =
                                track == 2 || (track != 1 && track != 4 && track != 5 && mode != 1 && mode != 2);
                            const int askedByHeader = row && row->header != kNone;
                            ASSERT_EQ(Bar(arrays).toStdString(), expected.toStdString())
                                << table.name << ": track " << track << ", mode " << mode << ", page " << page
                                << ", presets or slider " << answers.kelvin << ", room light " << answers.ambient
                                << ", make and model " << answers.makeAndModel << ", FirstCal \"" << firstCal << '"';
                            ASSERT_EQ(asked, askedByList + askedByHeader) << table.name << ", page " << page;
                            size_t shown = 0;
                            for (const QList<StatusBar>& array : arrays)
                                shown += size_t(std::count_if(array.begin(), array.end(),
                                                              [](const StatusBar& item) { return item.visible; }));
                            ASSERT_LE(shown, 17u) << "the bar has 17 rows";
                            ++checked;
                        }
    EXPECT_GT(checked, 0);
}

// The header on its own, by the page id handed in and the display's "FirstCal" ("DisplayInfo.GetValue" is what a
// display without a record reads).
TEST(StageLists, TheHeaderTakesItsFormFromFirstCalAndItsStatesFromThePage) {
    const struct {
        int64_t id;
        const char* firstCal;
        int64_t mode;
        bool makeAndModel;
        const char* bar;
    } cases[] = {
        {12, "1", 2, false,
         "Welcome=1, Display Type=0, (Make and Model=0), Identify Controls=0, (Display Technology=0)"},
        {12, "1", 0, true, "Welcome=1, Display Type=0, Make and Model=0, Identify Controls=0, (Display Technology=0)"},
        {4, "1", 2, true, "Welcome=2, Display Type=0, Make and Model=0, Identify Controls=0, (Display Technology=0)"},
        {25, "1", 2, true, "Welcome=2, Display Type=1, Make and Model=0, Identify Controls=0, (Display Technology=0)"},
        {51, "1", 2, true, "Welcome=2, Display Type=2, Make and Model=1, Identify Controls=0, (Display Technology=0)"},
        {52, "1", 2, true, "Welcome=2, Display Type=2, Make and Model=2, Identify Controls=0, (Display Technology=1)"},
        {15, "1", 2, true, "Welcome=2, Display Type=2, Make and Model=2, Identify Controls=1, (Display Technology=2)"},
        {53, "1", 2, true, "Welcome=2, Display Type=2, Make and Model=2, Identify Controls=2, (Display Technology=2)"},
        {0, "1", 1, false,
         "Welcome=2, Display Type=2, (Make and Model=2), Identify Controls=2, (Display Technology=2)"},
        {12, "0", 2, true, "Welcome=1, Select Workflow=0"},
        {4, "0", 2, true, "Welcome=2, Select Workflow=1"},
        {25, "0", 2, false, "Welcome=2, Select Workflow=2"},
        {12, "0", 1, true, "Welcome=1, (Select Workflow=0)"},
        {12, "0", 0, true, "Welcome=1, (Select Workflow=0)"},
        {0, "", 2, true, "Welcome=2, Select Workflow=2"},
        {0, "DisplayInfo.GetValue", 2, true, "Welcome=2, Select Workflow=2"},
        {53, " 1", 2, true, "Welcome=2, Select Workflow=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.id << ", FirstCal \"" << c.firstCal << "\", mode " << c.mode);
        int asked = 0;
        StageLists::Context context;
        context.programMode = c.mode;
        context.showMakeAndModel = [&] { return ++asked, c.makeAndModel; };
        context.firstCal = [&] { return QString::fromLatin1(c.firstCal); };
        context.hasKelvinControls = [] { return true; };
        context.doingAmbientLight = [] { return true; };
        Arrays arrays;
        StageLists::AddStatusBarHeader(c.id, context, [&](const QList<StatusBar>& items) { arrays.push_back(items); });
        EXPECT_EQ(Bar(arrays).toStdString(), c.bar);
        EXPECT_EQ(asked, 1) << "the header asks on every call";
        // The first-calibration form is one array, the short form two of one item each.
        EXPECT_EQ(arrays.size(), QLatin1String(c.firstCal) == QLatin1String("1") ? 1u : 2u);
    }
}

// The arrays a page hands to the bar: a stage under a test stands alone, and the quick check's advanced page
// hands its eight items over in two arrays of four.
TEST(StageLists, StagesUnderATestAndTheQuickChecksAdvancedPageComeInArraysOfTheirOwn) {
    StageLists::Context context;
    context.programMode = 2;
    context.showMakeAndModel = [] { return true; };
    context.firstCal = [] { return QStringLiteral("0"); };
    context.hasKelvinControls = [] { return true; };
    context.doingAmbientLight = [] { return true; };
    const auto sizes = [&](int64_t track, int64_t page) {
        context.track = track;
        std::vector<qsizetype> result;
        for (const QList<StatusBar>& array : List(page, context))
            result.push_back(array.size());
        return result;
    };
    EXPECT_EQ(sizes(0, 21), (std::vector<qsizetype>{1, 1, 2, 1, 1, 4}));
    EXPECT_EQ(sizes(0, 5), (std::vector<qsizetype>{1, 1, 3, 1, 4}));
    EXPECT_EQ(sizes(5, 22), (std::vector<qsizetype>{4, 4}));
    EXPECT_EQ(sizes(5, 29), (std::vector<qsizetype>{7}));
    EXPECT_EQ(sizes(2, 21), (std::vector<qsizetype>{10}));
    EXPECT_TRUE(sizes(5, 21).empty());
}

TEST(StageLists, ItemsTakeTheLooksOfTheirState) {
    const struct {
        const char* language;
        int64_t size;
    } rows[] = {{"ENU", 12}, {"jpn", 11}, {"JPN", 11}, {"RUS", 11}, {"Deu", 11}, {"FRA", 12}, {"", 12}, {"DEUT", 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        const StatusBar item = StageLists::SetStatusIndicatorProgress(QStringLiteral("Save"), 1, 8, true,
                                                                      QString::fromLatin1(row.language));
        EXPECT_EQ(item.FontSize, row.size);
        EXPECT_EQ(item.FontName, QStringLiteral("System"));
        EXPECT_FALSE(item.FontBold);
        EXPECT_EQ(item.ForeColor, QColor(0xBC, 0xBC, 0xBC));
        EXPECT_EQ(item.ForeColorCurrent, QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(item.CaptionOffsetX, 8);
        EXPECT_EQ(item.ProgressBarState, 1);
        EXPECT_TRUE(item.visible);
    }
    // Every item of a list takes the language's font size.
    StageLists::Context context;
    context.track = 5;
    context.language = QStringLiteral("rus");
    for (const QList<StatusBar>& array : List(22, context))
        for (const StatusBar& item : array)
            EXPECT_EQ(item.FontSize, 11);
    EXPECT_FALSE(StageLists::SetStatusIndicatorProgress(QStringLiteral("Save"), 0, 0, false, {}).visible);
    // The Display Technology stage never takes a row, whatever it is passed.
    EXPECT_FALSE(
        StageLists::SetStatusIndicatorProgress(Tolva3_10_WizardStrings::IDS_TGT_DisplayTechnology(), 1, 0, true, {})
            .visible);
}

// The display's tests are asked where their stage would stand, once the arrays before it are in the bar; an
// error of one ends the list there and passes on, the arrays before it staying.
TEST(StageLists, TheTestsOfTheDisplayAreAskedWhereTheirStageWouldStand) {
    Arrays bar;
    std::vector<size_t> kelvinAsked, ambientAsked; // the arrays in the bar when asked
    StageLists::Context context;
    context.programMode = 2;
    context.showMakeAndModel = [] { return false; };
    context.firstCal = [] { return QStringLiteral("0"); };
    context.hasKelvinControls = [&] { return kelvinAsked.push_back(bar.size()), false; };
    context.doingAmbientLight = [&] { return ambientAsked.push_back(bar.size()), true; };
    const auto add = [&](const QList<StatusBar>& items) { bar.push_back(items); };
    StageLists::UpdateProgressStatusBar5(23, context, add);
    EXPECT_TRUE(kelvinAsked.empty() && ambientAsked.empty());
    bar.clear();
    StageLists::UpdateProgressStatusBar5(5, context, add);
    EXPECT_TRUE(kelvinAsked.empty()) << "pages 5 and 6 show Adjust Settings without the test";
    EXPECT_EQ(ambientAsked, (std::vector<size_t>{3}));
    bar.clear();
    ambientAsked.clear();
    StageLists::UpdateProgressStatusBar5(1, context, add);
    // Welcome, Select Workflow, then Calibration with Choose Settings; Room Light after the presets test.
    EXPECT_EQ(kelvinAsked, (std::vector<size_t>{3}));
    EXPECT_EQ(ambientAsked, (std::vector<size_t>{3}));

    bar.clear();
    context.hasKelvinControls = []() -> bool { throw std::runtime_error("no display"); };
    EXPECT_THROW(StageLists::UpdateProgressStatusBar5(21, context, add), std::runtime_error);
    EXPECT_EQ(Bar(bar).toStdString(), "Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings\r=1");
}

} // namespace
