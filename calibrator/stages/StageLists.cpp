#include "calibrator/stages/StageLists.h"

#include "calibrator/texts/ActivationStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace StageLists {

namespace {

// The stages, each with its caption constant.
enum class Stage {
    Welcome,
    SelectWorkflow,
    DisplaySelection,
    DisplayType,
    MakeModel,
    IdentifyControls,
    DisplayTechnology,
    Calibration,
    ChooseSettings,
    AdjustSettings,
    RoomLight,
    Matching,
    PlaceSensor,
    ViewResults,
    Finish,
    Save,
    ViewCalibration,
    Overview,
};

QString Caption(Stage stage) {
    switch (stage) {
    case Stage::Welcome:
        return Tolva3_10_WizardStrings::IDS_INF_Introduction();
    case Stage::SelectWorkflow:
        return Tolva3_10_Strings::IDS_STAT_SelectWorkflow();
    case Stage::DisplaySelection:
        return Tolva3_10_Strings::IDS_STAT_DisplaySelection();
    case Stage::DisplayType:
        return Tolva3_10_Strings::IDS_STAT_DisplayType();
    case Stage::MakeModel:
        return Tolva3_10_Strings::IDS_STAT_MakeModel();
    case Stage::IdentifyControls:
        return Tolva3_10_Strings::IDS_STAT_IdentifyCtls();
    case Stage::DisplayTechnology:
        return Tolva3_10_WizardStrings::IDS_TGT_DisplayTechnology();
    case Stage::Calibration:
        return Tolva3_10_Strings::IDS_STAT_C();
    case Stage::ChooseSettings:
        return Tolva3_10_Strings::IDS_STAT_Choose_Settings();
    case Stage::AdjustSettings:
        return Tolva3_10_Strings::IDS_STAT_Adjust_Settings();
    case Stage::RoomLight:
        return Tolva3_10_Strings::IDS_STAT_AmbientAnalysis();
    case Stage::Matching:
        return Tolva3_10_Strings::IDS_STAT_MD();
    case Stage::PlaceSensor:
        return Tolva3_10_Strings::IDS_Place_The_Sensor();
    case Stage::ViewResults:
        return Tolva3_10_Strings::IDS_STAT_CC_ViewResults();
    case Stage::Finish:
        return ActivationStrings::IDS_ActivationFinish();
    case Stage::Save:
        return Tolva3_10_Strings::IDS_STAT_Save();
    case Stage::ViewCalibration:
        return Tolva3_10_Strings::IDS_STAT_ViewCalibration();
    case Stage::Overview:
        return Tolva3_10_Strings::IDS_STAT_Overview();
    }
    return {};
}

// When a stage is added: always; K: the display has colour-temperature controls; A: ambient-light adjustment is
// on; M: always, shown as the make-and-model answer says; Apart: always, as the first item of a new array.
enum class When { Always, K, A, M, Apart };

struct Cell {
    Stage stage;
    int state;
    bool sub = false;
    When when = When::Always;
};

constexpr int kNoHeader = -2;

struct Row {
    std::initializer_list<int64_t> ids;
    int64_t header;
    std::initializer_list<Cell> cells;
};

using S = Stage;
constexpr bool I = true;

// The tails that many rows share.
#define TAIL(save, view, overview)                                                                                     \
    {S::Save, save}, {S::ViewCalibration, view}, { S::Overview, overview }

// Normal track, program modes 2 and 1 (mode 1 lacks the rows of pages 22, 4 and 24).
const Row kLarge[] = {
    {{12, 10}, 12, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{53}, 53, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{25}, 25, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{51}, 51, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{52}, 52, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{15}, 15, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{21, 22, 47, 24},
     0,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 0, I, When::K},
      {S::RoomLight, 0, I, When::A},
      {S::PlaceSensor, 0, I},
      TAIL(0, 0, 0)}},
    {{5, 6},
     0,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 1, I},
      {S::RoomLight, 0, I, When::A},
      {S::PlaceSensor, 0, I},
      TAIL(0, 0, 0)}},
    {{18, 34},
     0,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 1, I, When::K},
      {S::RoomLight, 1, I, When::A},
      {S::PlaceSensor, 0, I},
      TAIL(0, 0, 0)}},
    {{1},
     0,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 1, I, When::K},
      {S::RoomLight, 1, I, When::A},
      {S::PlaceSensor, 1, I},
      TAIL(0, 0, 0)}},
    {{2}, 0, {{S::Calibration, 2}, TAIL(1, 0, 0)}},
    {{0}, 0, {{S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{23}, 0, {{S::Calibration, 2}, TAIL(2, 2, 1)}},
    {{4}, kNoHeader, {{S::Welcome, 2}, {S::SelectWorkflow, 1}, {S::Calibration, 0}, TAIL(0, 0, 0)}},
};

// Normal track, program mode 0: one flat list of its own (page 53 aside).
const Row kSmall[] = {
    {{12, 10},
     kNoHeader,
     {{S::Welcome, 1}, {S::DisplayType, 0}, {S::MakeModel, 0, false, When::M}, {S::Calibration, 0}, {S::Finish, 0}}},
    {{53}, 53, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{25},
     kNoHeader,
     {{S::Welcome, 2}, {S::DisplayType, 1}, {S::MakeModel, 0, false, When::M}, {S::Calibration, 0}, {S::Finish, 0}}},
    {{51},
     kNoHeader,
     {{S::Welcome, 2}, {S::DisplayType, 2}, {S::MakeModel, 1, false, When::M}, {S::Calibration, 0}, {S::Finish, 0}}},
    {{1},
     kNoHeader,
     {{S::Welcome, 2},
      {S::DisplayType, 2},
      {S::MakeModel, 2, false, When::M},
      {S::Calibration, 2},
      {S::PlaceSensor, 1, I},
      {S::ViewResults, 0, I},
      {S::Finish, 0}}},
    {{0},
     kNoHeader,
     {{S::Welcome, 2},
      {S::DisplayType, 2},
      {S::MakeModel, 2, false, When::M},
      {S::Calibration, 2},
      {S::PlaceSensor, 1, I},
      {S::ViewResults, 1, I},
      {S::Finish, 0}}},
    {{2, 46},
     kNoHeader,
     {{S::Welcome, 2}, {S::DisplayType, 2}, {S::MakeModel, 2, false, When::M}, {S::Calibration, 2}, {S::Finish, 1}}},
};

#define OPENED                                                                                                         \
    {S::Welcome, 2}, { S::SelectWorkflow, 2 }

// Matching track.
const Row kMatching[] = {
    {{49, 41, 35, 34, 43},
     kNoHeader,
     {OPENED, {S::Calibration, 1}, {S::Matching, 1, I}, {S::PlaceSensor, 0, I}, TAIL(0, 0, 0)}},
    {{1}, kNoHeader, {OPENED, {S::Calibration, 1}, {S::Matching, 1, I}, {S::PlaceSensor, 1, I}, TAIL(0, 0, 0)}},
    {{2}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(1, 0, 0)}},
    {{0}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{23}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 2, 1)}},
};

#define DESCRIBED(type, make, controls)                                                                                \
    {S::Welcome, 2}, {S::DisplaySelection, type}, {S::MakeModel, make, false, When::M}, {                              \
        S::IdentifyControls, controls                                                                                  \
    }

// Display-information track.
const Row kInformation[] = {
    {{53, 25}, kNoHeader, {DESCRIBED(1, 0, 0), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{51}, kNoHeader, {DESCRIBED(2, 1, 0), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{52}, kNoHeader, {DESCRIBED(2, 2, 0), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{15}, kNoHeader, {DESCRIBED(2, 2, 1), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{21},
     kNoHeader,
     {DESCRIBED(2, 2, 2), {S::Calibration, 1}, {S::ChooseSettings, 1, I}, {S::PlaceSensor, 0, I}, TAIL(0, 0, 0)}},
};

// Profiling-only track.
const Row kProfile[] = {
    {{1}, kNoHeader, {OPENED, {S::Calibration, 1}, {S::PlaceSensor, 1, I}, TAIL(0, 0, 0)}},
    {{0}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{23}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 2, 1)}},
};

// Calibration-check track.
const Row kCheck[] = {
    {{22},
     kNoHeader,
     {OPENED, {S::Calibration, 1}, {S::ChooseSettings, 1, I}, {S::PlaceSensor, 0, I, When::Apart}, TAIL(0, 0, 0)}},
    {{1}, kNoHeader, {OPENED, {S::Calibration, 1}, {S::PlaceSensor, 1, I}, TAIL(0, 0, 0)}},
    {{29},
     kNoHeader,
     {OPENED,
      {S::Calibration, 1},
      {S::ChooseSettings, 2, I},
      {S::PlaceSensor, 2, I},
      {S::ViewCalibration, 0},
      {S::Overview, 0}}},
    {{0}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{23}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 2, 1)}},
};

// The header's states by the page id handed in (any other id: every header stage done), in the order Welcome,
// Select Workflow, Display Type, Make and Model, Identify Controls, Display Technology.
struct HeaderRow {
    int64_t id;
    std::array<int, 6> states;
};
const HeaderRow kHeaderStates[] = {
    {12, {1, 0, 0, 0, 0, 0}}, {4, {2, 1, 0, 0, 0, 0}},  {25, {2, 2, 1, 0, 0, 0}},
    {51, {2, 2, 2, 1, 0, 0}}, {52, {2, 2, 2, 2, 0, 1}}, {15, {2, 2, 2, 2, 1, 2}},
};

#undef TAIL
#undef OPENED
#undef DESCRIBED

template <size_t N> const Row* Find(const Row (&rows)[N], int64_t pageId, const std::vector<int64_t>& leftOut = {}) {
    if (std::find(leftOut.begin(), leftOut.end(), pageId) != leftOut.end())
        return nullptr;
    for (const Row& row : rows)
        if (std::find(row.ids.begin(), row.ids.end(), pageId) != row.ids.end())
            return &row;
    return nullptr;
}

// The row's items in column order, each array handed to the bar as soon as it is complete: a stage under a test
// is an array of its own, added only when the test holds (asked at that point, after the arrays before it were
// added); the others go into arrays between them.
void AddRow(const Row& row, const Context& context, bool makeAndModelShown, const AddStatusBars& add) {
    if (row.header != kNoHeader)
        AddStatusBarHeader(row.header, context, add);
    QList<StatusBar> run;
    for (const Cell& cell : row.cells) {
        const auto item = [&](bool shown) {
            return SetStatusIndicatorProgress(Caption(cell.stage), cell.state, cell.sub ? 8 : 0, shown,
                                              context.language);
        };
        if (cell.when == When::K || cell.when == When::A) {
            if (!run.isEmpty())
                add(std::exchange(run, {}));
            const bool holds = cell.when == When::K ? context.hasKelvinControls() : context.doingAmbientLight();
            if (holds)
                add({item(true)});
        } else {
            if (cell.when == When::Apart && !run.isEmpty())
                add(std::exchange(run, {}));
            run.push_back(item(cell.when != When::M || makeAndModelShown));
        }
    }
    if (!run.isEmpty())
        add(run);
}

} // namespace

StatusBar SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t indent, bool shown,
                                     const QString& language) {
    StatusBar item;
    item.Caption = caption;
    item.CaptionOffsetX = indent;
    item.ForeColor = QColor(0xBC, 0xBC, 0xBC);
    item.ForeColorCurrent = QColor(0xFF, 0xFF, 0xFF);
    item.ProgressBarState = state;
    item.visible = shown && caption != Tolva3_10_WizardStrings::IDS_TGT_DisplayTechnology();
    const QString code = language.toUpper();
    item.FontName = QStringLiteral("System");
    item.FontSize =
        code == QLatin1String("RUS") || code == QLatin1String("JPN") || code == QLatin1String("DEU") ? 11 : 12;
    return item;
}

void AddStatusBarHeader(int64_t pageId, const Context& context, const AddStatusBars& add) {
    const bool makeAndModel = context.showMakeAndModel();
    std::array<int, 6> states{2, 2, 2, 2, 2, 2};
    for (const HeaderRow& row : kHeaderStates)
        if (row.id == pageId)
            states = row.states;
    const auto item = [&](Stage stage, int state, bool shown) {
        return SetStatusIndicatorProgress(Caption(stage), state, 0, shown, context.language);
    };
    if (context.firstCal() == QLatin1String("1")) {
        add({item(S::Welcome, states[0], true), item(S::DisplaySelection, states[2], true),
             item(S::MakeModel, states[3], makeAndModel), item(S::IdentifyControls, states[4], true),
             item(S::DisplayTechnology, states[5], true)});
        return;
    }
    add({item(S::Welcome, states[0], true)});
    add({item(S::SelectWorkflow, states[1], context.programMode == 2)});
}

void UpdateProgressStatusBar5(int64_t pageId, const Context& context, const AddStatusBars& add) {
    const Row* row = nullptr;
    bool makeAndModel = true;
    switch (context.track) {
    case 1:
        row = Find(kMatching, pageId);
        break;
    case 2:
        makeAndModel = context.showMakeAndModel();
        row = Find(kInformation, pageId);
        break;
    case 4:
        row = Find(kProfile, pageId);
        break;
    case 5:
        row = Find(kCheck, pageId);
        break;
    default:
        if (context.programMode == 2) {
            row = Find(kLarge, pageId);
        } else if (context.programMode == 1) {
            row = Find(kLarge, pageId, {22, 4, 24});
        } else {
            makeAndModel = context.showMakeAndModel();
            row = Find(kSmall, pageId);
        }
        break;
    }
    if (row)
        AddRow(*row, context, makeAndModel, add);
}

} // namespace StageLists
