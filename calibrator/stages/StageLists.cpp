/*
 * Turns a page id and the answers in a Context into items for the stage bar, using constant tables
 * rather than code per page. UpdateProgressStatusBar5 picks one table by track and program mode,
 * Find looks up the row naming the page, and AddRow walks that row's cells and passes arrays of
 * items to the caller's callback. A row may ask for a shared header, which AddStatusBarHeader adds
 * first from a small table of its own. Items are built by SetStatusIndicatorProgress from a
 * caption, a state and an indent. Nothing is kept between calls; the order of callback calls is
 * the order in the bar.
 */
#include "calibrator/stages/StageLists.h"

#include "calibrator/core/WizardIds.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/texts/ActivationStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace StageLists {

namespace {

using namespace Enums::eWS;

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

// Looks the text up on each call, so the tables hold only enum values and no strings. The switch
// has no default, which lets a compiler warn when a new stage is added without a caption.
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
    // Reached only by a value that is not one of the enumerators; the item would then get an empty
    // caption.
    return {};
}

// When a stage is added: always; K: the display has colour-temperature controls; A: ambient-light adjustment is
// on; M: always, shown as the make-and-model answer says; Apart: always, as the first item of a new array.
enum class When { Always, K, A, M, Apart };

// Filled by position in the tables, so the order of the fields matters: {S::RoomLight, 0, I,
// When::A} sets all four, while {S::Calibration, 0} leaves a top-level stage that is added
// unconditionally.
struct Cell {
    Stage stage;
    int state;
    // Becomes an indent of 8 in AddRow; false gives 0.
    bool sub = false;
    When when = When::Always;
};

// Tells AddRow to skip the header. It must stay different from any page id used as a row's header,
// since both share one field.
constexpr int kNoHeader = -2;
// The header of a row whose header stages are all done (an id the header table does not list).
constexpr int64_t kAllDone = CAL_BeforeAfter;

// The lists do not own their elements, and copying a Row does not copy them. In these constant
// tables the elements live as long as the table; a Row copied out of a temporary would be left
// pointing at destroyed arrays.
struct Row {
    // The pages that share this row. Find takes the first row that matches, so an id repeated
    // further down the same table would have no effect there.
    std::initializer_list<int64_t> ids;
    // The id handed to AddStatusBarHeader, which need not be the page entered: NoPage10 uses the
    // header of INF_Introduction.
    int64_t header;
    std::initializer_list<Cell> cells;
};

using S = Stage;
// Stands in the sub column of the tables, so that indented stages can be told apart at a glance.
constexpr bool I = true;

// The tails that many rows share.
#define TAIL(save, view, overview)                                                                                     \
    {S::Save, save}, {S::ViewCalibration, view}, { S::Overview, overview }

// Normal track, program modes 2 and 1 (mode 1 lacks the rows of the advanced settings, the workflow choice and the
// expert console).
const Row kLarge[] = {
    {{INF_Introduction, NoPage10}, INF_Introduction, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_Monitor}, TGT_Monitor, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_MonitorType}, TGT_MonitorType, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_MakeModel}, TGT_MakeModel, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_DisplayTechnology}, TGT_DisplayTechnology, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_IdentifyControls}, TGT_IdentifyControls, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_CalibrationSettings, TGT_AdvancedCalibrationSettings5, TGT_RecalibrationSettings,
      TGT_ExpertCalibrationSettings},
     kAllDone,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 0, I, When::K},
      {S::RoomLight, 0, I, When::A},
      {S::PlaceSensor, 0, I},
      TAIL(0, 0, 0)}},
    {{CLR_KelvinPreset, CLR_KelvinSlider},
     kAllDone,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 1, I},
      {S::RoomLight, 0, I, When::A},
      {S::PlaceSensor, 0, I},
      TAIL(0, 0, 0)}},
    {{TGT_AmbientAnalysis, TGT_AmbientMeasurement},
     kAllDone,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 1, I, When::K},
      {S::RoomLight, 1, I, When::A},
      {S::PlaceSensor, 0, I},
      TAIL(0, 0, 0)}},
    {{CAL_PlaceSensor},
     kAllDone,
     {{S::Calibration, 1},
      {S::ChooseSettings, 1, I},
      {S::AdjustSettings, 1, I, When::K},
      {S::RoomLight, 1, I, When::A},
      {S::PlaceSensor, 1, I},
      TAIL(0, 0, 0)}},
    {{CAL_ProfileName}, kAllDone, {{S::Calibration, 2}, TAIL(1, 0, 0)}},
    {{CAL_BeforeAfter}, kAllDone, {{S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{CAL_ProfileOverview}, kAllDone, {{S::Calibration, 2}, TAIL(2, 2, 1)}},
    {{INF_SelectInterface}, kNoHeader, {{S::Welcome, 2}, {S::SelectWorkflow, 1}, {S::Calibration, 0}, TAIL(0, 0, 0)}},
};

// Normal track, program mode 0: one flat list of its own (page 53 aside).
const Row kSmall[] = {
    {{INF_Introduction, NoPage10},
     kNoHeader,
     {{S::Welcome, 1}, {S::DisplayType, 0}, {S::MakeModel, 0, false, When::M}, {S::Calibration, 0}, {S::Finish, 0}}},
    {{TGT_Monitor}, TGT_Monitor, {{S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_MonitorType},
     kNoHeader,
     {{S::Welcome, 2}, {S::DisplayType, 1}, {S::MakeModel, 0, false, When::M}, {S::Calibration, 0}, {S::Finish, 0}}},
    {{TGT_MakeModel},
     kNoHeader,
     {{S::Welcome, 2}, {S::DisplayType, 2}, {S::MakeModel, 1, false, When::M}, {S::Calibration, 0}, {S::Finish, 0}}},
    {{CAL_PlaceSensor},
     kNoHeader,
     {{S::Welcome, 2},
      {S::DisplayType, 2},
      {S::MakeModel, 2, false, When::M},
      {S::Calibration, 2},
      {S::PlaceSensor, 1, I},
      {S::ViewResults, 0, I},
      {S::Finish, 0}}},
    {{CAL_BeforeAfter},
     kNoHeader,
     {{S::Welcome, 2},
      {S::DisplayType, 2},
      {S::MakeModel, 2, false, When::M},
      {S::Calibration, 2},
      {S::PlaceSensor, 1, I},
      {S::ViewResults, 1, I},
      {S::Finish, 0}}},
    {{CAL_ProfileName, CAL_ProfileCreated},
     kNoHeader,
     {{S::Welcome, 2}, {S::DisplayType, 2}, {S::MakeModel, 2, false, When::M}, {S::Calibration, 2}, {S::Finish, 1}}},
};

// For rows without a shared header: they carry both opening stages themselves, as done. Select
// Workflow is therefore visible here in any program mode, unlike in the header.
#define OPENED                                                                                                         \
    {S::Welcome, 2}, { S::SelectWorkflow, 2 }

// Matching track.
const Row kMatching[] = {
    {{TGT_Consona, TGT_ConsonaSettings, CAL_MeasureBrightness, TGT_AmbientMeasurement, CAL_SaveTarget},
     kNoHeader,
     {OPENED, {S::Calibration, 1}, {S::Matching, 1, I}, {S::PlaceSensor, 0, I}, TAIL(0, 0, 0)}},
    {{CAL_PlaceSensor},
     kNoHeader,
     {OPENED, {S::Calibration, 1}, {S::Matching, 1, I}, {S::PlaceSensor, 1, I}, TAIL(0, 0, 0)}},
    {{CAL_ProfileName}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(1, 0, 0)}},
    {{CAL_BeforeAfter}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{CAL_ProfileOverview}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 2, 1)}},
};

// The arguments are the states of three stages: DESCRIBED(2, 1, 0) gives the display stage done,
// Make and Model current and Identify Controls to do. Display Technology has no cell here, so its
// page uses (2, 2, 0) and no stage of that row is current.
#define DESCRIBED(type, make, controls)                                                                                \
    {S::Welcome, 2}, {S::DisplaySelection, type}, {S::MakeModel, make, false, When::M}, {                              \
        S::IdentifyControls, controls                                                                                  \
    }

// Display-information track.
const Row kInformation[] = {
    {{TGT_Monitor, TGT_MonitorType}, kNoHeader, {DESCRIBED(1, 0, 0), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_MakeModel}, kNoHeader, {DESCRIBED(2, 1, 0), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_DisplayTechnology}, kNoHeader, {DESCRIBED(2, 2, 0), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_IdentifyControls}, kNoHeader, {DESCRIBED(2, 2, 1), {S::Calibration, 0}, TAIL(0, 0, 0)}},
    {{TGT_CalibrationSettings},
     kNoHeader,
     {DESCRIBED(2, 2, 2), {S::Calibration, 1}, {S::ChooseSettings, 1, I}, {S::PlaceSensor, 0, I}, TAIL(0, 0, 0)}},
};

// Profiling-only track.
const Row kProfile[] = {
    {{CAL_PlaceSensor}, kNoHeader, {OPENED, {S::Calibration, 1}, {S::PlaceSensor, 1, I}, TAIL(0, 0, 0)}},
    {{CAL_BeforeAfter}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{CAL_ProfileOverview}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 2, 1)}},
};

// Calibration-check track.
const Row kCheck[] = {
    {{TGT_AdvancedCalibrationSettings5},
     kNoHeader,
     {OPENED, {S::Calibration, 1}, {S::ChooseSettings, 1, I}, {S::PlaceSensor, 0, I, When::Apart}, TAIL(0, 0, 0)}},
    {{CAL_PlaceSensor}, kNoHeader, {OPENED, {S::Calibration, 1}, {S::PlaceSensor, 1, I}, TAIL(0, 0, 0)}},
    {{TGT_VeriloSummary},
     kNoHeader,
     {OPENED,
      {S::Calibration, 1},
      {S::ChooseSettings, 2, I},
      {S::PlaceSensor, 2, I},
      {S::ViewCalibration, 0},
      {S::Overview, 0}}},
    {{CAL_BeforeAfter}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 1, 0)}},
    {{CAL_ProfileOverview}, kNoHeader, {OPENED, {S::Calibration, 2}, TAIL(2, 2, 1)}},
};

// The header's states by the page id handed in (any other id: every header stage done), in the order Welcome,
// Select Workflow, Display Type, Make and Model, Identify Controls, Display Technology.
struct HeaderRow {
    int64_t id;
    // The two header forms read different slots: the first-calibration form skips index 1, the
    // short form uses only 0 and 1.
    std::array<int, 6> states;
};
// Display Technology comes before Identify Controls in the workflow although its slot is last,
// hence {2, 2, 2, 2, 0, 1} followed by {2, 2, 2, 2, 1, 2}. TGT_Monitor has no entry, so its header
// shows the stages as done.
const HeaderRow kHeaderStates[] = {
    {INF_Introduction, {1, 0, 0, 0, 0, 0}},      {INF_SelectInterface, {2, 1, 0, 0, 0, 0}},
    {TGT_MonitorType, {2, 2, 1, 0, 0, 0}},       {TGT_MakeModel, {2, 2, 2, 1, 0, 0}},
    {TGT_DisplayTechnology, {2, 2, 2, 2, 0, 1}}, {TGT_IdentifyControls, {2, 2, 2, 2, 1, 2}},
};

#undef TAIL
#undef OPENED
#undef DESCRIBED

// The table size N is deduced from the array, so a table can grow without any count to update. The
// result points into the constant table and needs no freeing; null means the page has no list.
template <size_t N> const Row* Find(const Row (&rows)[N], int64_t pageId, const std::vector<int64_t>& leftOut = {}) {
    // Checked before the table, so a left-out id is refused even though a row names it. Other ids
    // of the same row are still found: leaving out TGT_AdvancedCalibrationSettings5 does not
    // affect TGT_CalibrationSettings.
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
    // Collects neighbouring items until a tested stage, an Apart stage or the end of the row
    // closes the array.
    QList<StatusBar> run;
    for (const Cell& cell : row.cells) {
        // Built only when called, so a stage whose test fails costs no caption lookup.
        const auto item = [&](bool shown) {
            return SetStatusIndicatorProgress(Caption(cell.stage), cell.state, cell.sub ? 8 : 0, shown,
                                              context.language);
        };
        // With both tests true, the row of TGT_CalibrationSettings gives arrays of 2 (Calibration,
        // Choose Settings), 1 (Adjust Settings), 1 (Room Light) and 4 (Place the Sensor and the
        // tail), after those of the header.
        if (cell.when == When::K || cell.when == When::A) {
            // Must come before the question below: if that throws, the earlier stages are already
            // in the bar. The exchange empties the run for reuse, and the check avoids an empty
            // array when two tested stages follow each other.
            if (!run.isEmpty())
                add(std::exchange(run, {}));
            // A failed test drops the stage altogether, whereas an M stage stays in its array as a
            // hidden item.
            const bool holds = cell.when == When::K ? context.hasKelvinControls() : context.doingAmbientLight();
            if (holds)
                add({item(true)});
        } else {
            // For TGT_AdvancedCalibrationSettings5 on the check track this splits eight items into
            // two arrays of four, the second starting at Place the Sensor.
            if (cell.when == When::Apart && !run.isEmpty())
                add(std::exchange(run, {}));
            run.push_back(item(cell.when != When::M || makeAndModelShown));
        }
    }
    // A row whose last cell is a tested stage would leave nothing here, and no empty array is
    // handed over.
    if (!run.isEmpty())
        add(run);
}

} // namespace

// Both AddRow and the header build their items here, so a change of looks reaches the whole bar.
// Fields not assigned below keep the defaults of StatusBar.
StatusBar SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t indent, bool shown,
                                     const QString& language) {
    StatusBar item;
    item.Caption = caption;
    item.CaptionOffsetX = indent;
    // Both colours are set whatever the state is; the state itself travels separately in
    // ProgressBarState.
    item.ForeColor = QColor(0xBC, 0xBC, 0xBC);
    item.ForeColorCurrent = QColor(0xFF, 0xFF, 0xFF);
    item.ProgressBarState = state;
    // The stage is recognised by its caption text, since no Stage value reaches this function. It
    // overrides the caller: the header passes true for Display Technology and the item is still
    // hidden.
    item.visible = shown && caption != Tolva3_10_WizardStrings::IDS_TGT_DisplayTechnology();
    // Upper-casing makes "jpn" match "JPN". The whole code is compared, so "DEUT" does not count
    // as "DEU" and gets size 12.
    const QString code = language.toUpper();
    item.FontName = QStringLiteral("System");
    item.FontSize =
        code == QLatin1String("RUS") || code == QLatin1String("JPN") || code == QLatin1String("DEU") ? 11 : 12;
    return item;
}

void AddStatusBarHeader(int64_t pageId, const Context& context, const AddStatusBars& add) {
    // Asked before the form is chosen, so the short form asks too without using the answer, and an
    // error here ends the header before any item is added.
    const bool makeAndModel = context.showMakeAndModel();
    // Stays as it is for an id the table does not list, such as kAllDone.
    std::array<int, 6> states{2, 2, 2, 2, 2, 2};
    for (const HeaderRow& row : kHeaderStates)
        if (row.id == pageId)
            states = row.states;
    const auto item = [&](Stage stage, int state, bool shown) {
        return SetStatusIndicatorProgress(Caption(stage), state, 0, shown, context.language);
    };
    // An exact text match: an empty value or " 1" leads to the short form.
    if (context.firstCal() == QLatin1String("1")) {
        // For TGT_MakeModel, {2, 2, 2, 1, 0, 0} becomes Welcome 2, display stage 2, Make and Model
        // 1, Identify Controls 0 and a hidden Display Technology 0.
        add({item(S::Welcome, states[0], true), item(S::DisplaySelection, states[2], true),
             item(S::MakeModel, states[3], makeAndModel), item(S::IdentifyControls, states[4], true),
             item(S::DisplayTechnology, states[5], true)});
        return;
    }
    add({item(S::Welcome, states[0], true)});
    // In other program modes the item is still added, only hidden, so the short form hands over
    // two arrays in each mode.
    add({item(S::SelectWorkflow, states[1], context.programMode == App::ProgramMode::Large)});
}

void UpdateProgressStatusBar5(int64_t pageId, const Context& context, const AddStatusBars& add) {
    const Row* row = nullptr;
    // Matters only to cells marked M, which occur in kInformation and kSmall; the other tables can
    // leave it true without asking.
    bool makeAndModel = true;
    switch (context.track) {
    case eTrack::Matching:
        row = Find(kMatching, pageId);
        break;
    case eTrack::DisplayInformation:
        // Asked before the lookup, so the question is put even for a page this track has no row
        // for.
        makeAndModel = context.showMakeAndModel();
        row = Find(kInformation, pageId);
        break;
    case eTrack::ProfileOnly:
        row = Find(kProfile, pageId);
        break;
    case eTrack::CalibrationCheck:
        row = Find(kCheck, pageId);
        break;
    // Takes any track not named above, not just the normal one.
    default:
        if (context.programMode == App::ProgramMode::Large) {
            row = Find(kLarge, pageId);
        } else if (context.programMode == App::ProgramMode::Medium) {
            // Shares the table of the larger mode and refuses three ids, so an edit to kLarge
            // changes both modes.
            row = Find(kLarge, pageId,
                       {TGT_AdvancedCalibrationSettings5, INF_SelectInterface, TGT_ExpertCalibrationSettings});
        } else {
            // Any program mode other than Large and Medium ends up here. For TGT_Monitor, the one
            // row of kSmall with a header, the header then asks the same question again.
            makeAndModel = context.showMakeAndModel();
            row = Find(kSmall, pageId);
        }
        break;
    }
    // For an unknown page the callback is not called at all, not even for a header. Clearing what
    // the bar showed before is thus left to the caller.
    if (row)
        AddRow(*row, context, makeAndModel, add);
}

} // namespace StageLists
