/*
 * Checks the wizard's choice of the next page one step at a time, by calling NextPage directly
 * with the page being left. Each row of kRoutes describes a mode, a track, a page and the answers
 * given so far; RouteTable writes them into globals, PageState statics and the fixture, then
 * compares the answer, the track and the side effects. The RouteEffects tests cover what a single
 * row can't show: a run over several pages, the display record, repeated stage bar reports and the
 * return stack. Much of this state is static, so it has to be set before NextPage is called.
 */
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QFileInfo>

#include <string>

using namespace Enums::eWS;

namespace {

// The marker must differ from every real value in the table. -1 could not serve, since it already
// stands for the end of the program in next and for "unchecked" in vedi.
constexpr int64_t kSame = -99; // expectation not checked / value unchanged

// One row of a route table: program mode, track and page left, what the display, its record and the pages
// answered, and the next page with what the route changed.
struct RouteCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and may
    // hold only letters, digits and underscores.
    const char* name;
    int64_t mode;
    // Start value of WizardSheet::mTrack. The table uses 0 for the normal route, 1 for matching, 2
    // for display information, 4 for profiling only and 5 for the calibration check. The same page
    // can lead elsewhere on another track: in mode 2, page 1 leads to 2 on track 0, to 0 on track
    // 4 and to 29 on track 5.
    int64_t track;
    int64_t page;
    // The page id NextPage has to return, or -1 when the program is to end.
    int64_t next;
    // Left at kSame, this still checks something: the track must then equal the one the row
    // started with. The other fields that default to kSame are skipped instead.
    int64_t trackAfter = kSame;
    // The display and its record.
    int displays = 1;
    // False gives a display that was never calibrated. The intro page then turns to track 2 in
    // modes 2 and 1, and page 15 leads to 21 instead of 47.
    bool calibrated = true;
    // One entry of the display's record to overwrite, or null for none. It lets a row spoil a
    // single value of an otherwise complete record: SensorMode "1.5" sends the mode 1 intro to
    // page 25 instead of 47, while mode 2 goes on to page 4 even with an empty SensorMode.
    const char* recordKey = nullptr;
    const char* recordValue = nullptr;
    // Zero keeps the type that the calibrated flag led to; any other value replaces it.
    int64_t monitorType = 0;
    // Each of these can add a page before the sensor page: presets page 5, slider page 6, and
    // ambient 1 page 34, in that order. Ambient 2 adds no page; in modes 2 and 1 it makes the step
    // after page 1 switch the room light setting and skip the name page, so 1 leads to 0 instead
    // of 2.
    int64_t presets = 0, slider = 0, ambient = 0;
    // The program and the pages.
    bool oneClick = false, promptForName = false, softproofAtStartup = false;
    // Choice made on page 4: the first flag leads to page 47, the second to 49 on the matching
    // track, and neither of them to 24.
    bool workflowWizard = false, workflowHalcyra = false;
    // Buttons that lead sideways between settings pages. calAdvanced goes from 21 to 22 and
    // recalAdvanced from 47 to 22; advBasic goes back from 22 to 21 for a new display, or to 47
    // for a calibrated one. recalChange goes from 47 to 21 in mode 1, and there makes page 21 obey
    // recalAction.
    bool calAdvanced = false, advBasic = false, recalAdvanced = false, recalChange = false;
    // The two pages number their choices differently. In recalAction 0 is calibrating again, 1 the
    // check and 2 the full calibration; in expertAction 0 is again, 1 full, 2 the check and 3
    // profiling only. A check therefore needs recalAction 1 but expertAction 2, and both end on
    // track 5.
    int64_t recalAction = 0, expertAction = 2;
    // -1 is an unknown make, for which page 25 leads to 51. A known one skips 51 and goes straight
    // on, to page 1 in mode 0 or to 15 on track 2, unless controlDown is set, which brings page 51
    // back.
    int64_t makeModel = -1;
    // brightnessNecessary keeps the matching route on page 35 for another measurement. recalibrate
    // turns the check result on page 29 back to the settings on page 47.
    bool controlDown = false, brightnessNecessary = false, recalibrate = false;
    bool fillList = false; // the display-controls list was built on an earlier settings page
    // Matching.
    std::vector<bool> chosen = {};
    // currentDisplay is the tracker's selection, curMonitor the position reached in the matching
    // loop, and mainMonitor the display to return to. They can differ: in T_MeasuredBackToMain
    // display 0 is current, the main one is 1, and the step selects 1.
    int64_t currentDisplay = 0, curMonitor = 0, mainMonitor = 0;
    // Further expectations.
    int vedi = -1;      // gVediRezibration afterwards: 0, 1, or -1 unchecked
    int vediStart = -1; // its value before: 0, 1, or -1 for the opposite of the expected value
    // Compared in every row, so the default of 0 also proves that no switch took place.
    // S_SensorNoRoomLight relies on this: with ambient 2 in mode 0, page 1 still leads to 2 and
    // nothing is switched.
    int roomLightSwitches = 0;
    // State after the step. The loop position and the selected display are separate expectations:
    // after the last chosen display in T_NameLastChosen the position stays at 2 while the
    // selection returns to display 0.
    int64_t displayAfter = kSame, curMonitorAfter = kSame, mainMonitorAfter = kSame;
    // Shows that a step rewrote the user's earlier choice: V_ResultRecalibrate starts with 2 and
    // has to end with 0.
    int64_t recalActionAfter = kSame;
};

// Google Test finds this by argument-dependent lookup and prints the row's name in its messages;
// without it the row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const RouteCase& row) { return out << row.name; }

// Names begin with L, M or S for modes 2, 1 and 0 on track 0, and with E, C, V or T for the other
// tracks. Designated initializers must keep the order of the fields in RouteCase, and a field left
// out takes its default. Rows can be chained by hand: L_ConsoleCheck goes from 24 to 1 and changes
// to track 5, V_Sensor from 1 to 29, V_Result from 29 to 0, V_BeforeAfter from 0 to 23, and
// V_Overview ends the program.
const RouteCase kRoutes[] = {
    // Program mode 2.
    {.name = "L_SoftProofChosen", .mode = 2, .track = 0, .page = 54, .next = 55, .softproofAtStartup = true},
    {.name = "L_CalibrationChosen", .mode = 2, .track = 0, .page = 54, .next = 12},
    {.name = "L_SoftProofStartAgain", .mode = 2, .track = 0, .page = 55, .next = 55},
    {.name = "L_IntroNewDisplay", .mode = 2, .track = 0, .page = 12, .next = 25, .trackAfter = 2, .calibrated = false},
    {.name = "L_IntroNewDisplayOfTwo",
     .mode = 2,
     .track = 0,
     .page = 12,
     .next = 53,
     .trackAfter = 2,
     .displays = 2,
     .calibrated = false},
    {.name = "L_IntroComplete", .mode = 2, .track = 0, .page = 12, .next = 4, .trackAfter = 0},
    {.name = "L_IntroNoType", .mode = 2, .track = 0, .page = 12, .next = 25, .trackAfter = 2, .monitorType = -1},
    {.name = "L_IntroNewList",
     .mode = 2,
     .track = 0,
     .page = 12,
     .next = 25,
     .trackAfter = 2,
     .recordKey = "NewMonitorList",
     .recordValue = "1"},
    {.name = "L_IntroNoUserName1",
     .mode = 2,
     .track = 0,
     .page = 12,
     .next = 25,
     .trackAfter = 2,
     .recordKey = "DisplayNameUser",
     .recordValue = "-1"},
    {.name = "L_IntroNoUserName2Blanks",
     .mode = 2,
     .track = 0,
     .page = 12,
     .next = 25,
     .trackAfter = 2,
     .recordKey = "DisplayNameUser",
     .recordValue = " -2 "},
    {.name = "L_IntroIgnoresSensorMode",
     .mode = 2,
     .track = 0,
     .page = 12,
     .next = 4,
     .trackAfter = 0,
     .recordKey = "SensorMode",
     .recordValue = ""},
    {.name = "L_WorkflowAssistant", .mode = 2, .track = 0, .page = 4, .next = 47, .workflowWizard = true},
    {.name = "L_WorkflowMatching",
     .mode = 2,
     .track = 0,
     .page = 4,
     .next = 49,
     .trackAfter = 1,
     .workflowHalcyra = true},
    {.name = "L_WorkflowConsole", .mode = 2, .track = 0, .page = 4, .next = 24, .trackAfter = 0},
    {.name = "L_ControlsNewDisplay", .mode = 2, .track = 0, .page = 15, .next = 21, .calibrated = false},
    {.name = "L_ControlsCalibrated", .mode = 2, .track = 0, .page = 15, .next = 47},
    {.name = "L_SettingsAdvanced", .mode = 2, .track = 0, .page = 21, .next = 22, .calAdvanced = true},
    {.name = "L_SettingsPlain", .mode = 2, .track = 0, .page = 21, .next = 1, .ambient = 2},
    {.name = "L_SettingsPresetsFirst",
     .mode = 2,
     .track = 0,
     .page = 21,
     .next = 5,
     .presets = 1,
     .slider = 1,
     .ambient = 1},
    {.name = "L_SettingsSliderFirst", .mode = 2, .track = 0, .page = 21, .next = 6, .slider = 1},
    {.name = "L_SettingsAmbientFirst", .mode = 2, .track = 0, .page = 21, .next = 34, .ambient = 1},
    {.name = "L_AdvancedBasicNew",
     .mode = 2,
     .track = 0,
     .page = 22,
     .next = 21,
     .calibrated = false,
     .advBasic = true},
    {.name = "L_AdvancedBasicCalibrated", .mode = 2, .track = 0, .page = 22, .next = 47, .advBasic = true},
    {.name = "L_AdvancedCheck", .mode = 2, .track = 0, .page = 22, .next = 1, .trackAfter = 5, .recalAction = 1},
    {.name = "L_AdvancedAgain",
     .mode = 2,
     .track = 0,
     .page = 22,
     .next = 5,
     .presets = 1,
     .recalAction = 0,
     .vedi = 0},
    {.name = "L_AdvancedFull", .mode = 2, .track = 0, .page = 22, .next = 1, .recalAction = 2, .vedi = 1},
    {.name = "L_RecalAdvanced", .mode = 2, .track = 0, .page = 47, .next = 22, .recalAdvanced = true},
    {.name = "L_RecalCheck", .mode = 2, .track = 0, .page = 47, .next = 1, .trackAfter = 5, .recalAction = 1},
    {.name = "L_RecalAgain", .mode = 2, .track = 0, .page = 47, .next = 1, .recalAction = 0, .vedi = 0},
    {.name = "L_RecalFull", .mode = 2, .track = 0, .page = 47, .next = 34, .ambient = 1, .recalAction = 2, .vedi = 1},
    {.name = "L_ConsoleAgain", .mode = 2, .track = 0, .page = 24, .next = 6, .slider = 1, .expertAction = 0, .vedi = 0},
    {.name = "L_ConsoleFull", .mode = 2, .track = 0, .page = 24, .next = 1, .expertAction = 1, .vedi = 1},
    {.name = "L_ConsoleCheck", .mode = 2, .track = 0, .page = 24, .next = 1, .trackAfter = 5, .expertAction = 2},
    {.name = "L_ConsoleProfileOnly", .mode = 2, .track = 0, .page = 24, .next = 1, .trackAfter = 4, .expertAction = 3},
    {.name = "L_ConsoleOther", .mode = 2, .track = 0, .page = 24, .next = 0, .trackAfter = 0, .expertAction = 7},
    {.name = "L_PresetThenSlider",
     .mode = 2,
     .track = 0,
     .page = 5,
     .next = 6,
     .presets = 1,
     .slider = 1,
     .ambient = 1,
     .fillList = true},
    {.name = "L_SliderThenAmbient",
     .mode = 2,
     .track = 0,
     .page = 6,
     .next = 34,
     .presets = 1,
     .slider = 1,
     .ambient = 1,
     .fillList = true},
    {.name = "L_PresetNotInList", .mode = 2, .track = 0, .page = 5, .next = 1, .slider = 1, .fillList = true},
    {.name = "L_SliderListNeverBuilt", .mode = 2, .track = 0, .page = 6, .next = 1},
    {.name = "L_AmbientMeasured", .mode = 2, .track = 0, .page = 34, .next = 18},
    {.name = "L_AmbientAnalysed", .mode = 2, .track = 0, .page = 18, .next = 1},
    {.name = "L_SensorToName", .mode = 2, .track = 0, .page = 1, .next = 2},
    {.name = "L_SensorRoomLight", .mode = 2, .track = 0, .page = 1, .next = 0, .ambient = 2, .roomLightSwitches = 1},
    {.name = "L_SensorOneClick", .mode = 2, .track = 0, .page = 1, .next = -1, .oneClick = true, .vedi = 1},
    {.name = "L_SensorOneClickNameRoomLight",
     .mode = 2,
     .track = 0,
     .page = 1,
     .next = -1,
     .ambient = 2,
     .oneClick = true,
     .promptForName = true,
     .vedi = 1,
     .roomLightSwitches = 1},
    {.name = "L_SensorOneClickName",
     .mode = 2,
     .track = 0,
     .page = 1,
     .next = 2,
     .oneClick = true,
     .promptForName = true,
     .vedi = 1},
    {.name = "L_NameToBeforeAfter", .mode = 2, .track = 0, .page = 2, .next = 0},
    {.name = "L_NameOneClickName",
     .mode = 2,
     .track = 0,
     .page = 2,
     .next = -1,
     .oneClick = true,
     .promptForName = true},
    {.name = "L_NameOneClick", .mode = 2, .track = 0, .page = 2, .next = 0, .oneClick = true},
    {.name = "L_BeforeAfter", .mode = 2, .track = 0, .page = 0, .next = 23},
    {.name = "L_CheckResult", .mode = 2, .track = 0, .page = 29, .next = 0},
    {.name = "L_Overview", .mode = 2, .track = 0, .page = 23, .next = -1},
    {.name = "L_Other", .mode = 2, .track = 0, .page = 53, .next = 4},

    // Program mode 1.
    {.name = "M_IntroComplete", .mode = 1, .track = 0, .page = 12, .next = 47, .trackAfter = 0},
    {.name = "M_IntroEmptySensorMode",
     .mode = 1,
     .track = 0,
     .page = 12,
     .next = 25,
     .trackAfter = 2,
     .recordKey = "SensorMode",
     .recordValue = ""},
    {.name = "M_IntroLowSensorMode",
     .mode = 1,
     .track = 0,
     .page = 12,
     .next = 25,
     .trackAfter = 2,
     .recordKey = "SensorMode",
     .recordValue = "1.5"},
    {.name = "M_IntroNewDisplayOfTwo",
     .mode = 1,
     .track = 0,
     .page = 12,
     .next = 53,
     .trackAfter = 2,
     .displays = 2,
     .calibrated = false},
    {.name = "M_DisplayChoice", .mode = 1, .track = 0, .page = 53, .next = 25},
    {.name = "M_ControlsNew", .mode = 1, .track = 0, .page = 15, .next = 21, .calibrated = false},
    {.name = "M_ControlsCalibrated", .mode = 1, .track = 0, .page = 15, .next = 47},
    {.name = "M_SettingsPlain", .mode = 1, .track = 0, .page = 21, .next = 5, .presets = 1},
    {.name = "M_SettingsChangedCheck",
     .mode = 1,
     .track = 0,
     .page = 21,
     .next = 1,
     .trackAfter = 5,
     .recalChange = true,
     .recalAction = 1},
    {.name = "M_RecalChange", .mode = 1, .track = 0, .page = 47, .next = 21, .recalChange = true},
    {.name = "M_RecalCheck", .mode = 1, .track = 0, .page = 47, .next = 1, .trackAfter = 5, .recalAction = 1},
    {.name = "M_RecalAgain", .mode = 1, .track = 0, .page = 47, .next = 1, .recalAction = 0, .vedi = 0},
    {.name = "M_RecalFull", .mode = 1, .track = 0, .page = 47, .next = 1, .recalAction = 2, .vedi = 1},
    {.name = "M_Preset", .mode = 1, .track = 0, .page = 5, .next = 34, .presets = 1, .ambient = 1, .fillList = true},
    {.name = "M_Slider", .mode = 1, .track = 0, .page = 6, .next = 1, .slider = 1, .fillList = true},
    {.name = "M_Ambient", .mode = 1, .track = 0, .page = 34, .next = 18},
    {.name = "M_Analysis", .mode = 1, .track = 0, .page = 18, .next = 1},
    {.name = "M_SensorToName", .mode = 1, .track = 0, .page = 1, .next = 2},
    {.name = "M_SensorRoomLight", .mode = 1, .track = 0, .page = 1, .next = 0, .ambient = 2, .roomLightSwitches = 1},
    {.name = "M_SensorOneClickKeepsFlag",
     .mode = 1,
     .track = 0,
     .page = 1,
     .next = -1,
     .oneClick = true,
     .vedi = 0,
     .vediStart = 0},
    {.name = "M_Name", .mode = 1, .track = 0, .page = 2, .next = 0},
    {.name = "M_NameOneClickName",
     .mode = 1,
     .track = 0,
     .page = 2,
     .next = -1,
     .oneClick = true,
     .promptForName = true},
    {.name = "M_CheckResult", .mode = 1, .track = 0, .page = 29, .next = 0},
    {.name = "M_BeforeAfter", .mode = 1, .track = 0, .page = 0, .next = 23},
    {.name = "M_Overview", .mode = 1, .track = 0, .page = 23, .next = -1},
    {.name = "M_Other", .mode = 1, .track = 0, .page = 4, .next = 12},
    {.name = "M_SoftProofStart", .mode = 1, .track = 0, .page = 55, .next = 12},

    // Program mode 0.
    {.name = "S_Intro", .mode = 0, .track = 0, .page = 12, .next = 25},
    {.name = "S_IntroTwo", .mode = 0, .track = 0, .page = 12, .next = 53, .displays = 2},
    {.name = "S_DisplayChoice", .mode = 0, .track = 0, .page = 53, .next = 25},
    {.name = "S_TypeUnknownMake", .mode = 0, .track = 0, .page = 25, .next = 51},
    {.name = "S_TypeKnownMake", .mode = 0, .track = 0, .page = 25, .next = 1, .makeModel = 3},
    {.name = "S_TypeKnownMakeControl",
     .mode = 0,
     .track = 0,
     .page = 25,
     .next = 51,
     .makeModel = 3,
     .controlDown = true},
    {.name = "S_MakeModel", .mode = 0, .track = 0, .page = 51, .next = 1},
    {.name = "S_Technology", .mode = 0, .track = 0, .page = 52, .next = 1},
    {.name = "S_Sensor", .mode = 0, .track = 0, .page = 1, .next = 2},
    {.name = "S_SensorNoRoomLight", .mode = 0, .track = 0, .page = 1, .next = 2, .ambient = 2},
    {.name = "S_SensorOneClick", .mode = 0, .track = 0, .page = 1, .next = -1, .oneClick = true},
    {.name = "S_SensorOneClickName",
     .mode = 0,
     .track = 0,
     .page = 1,
     .next = 2,
     .oneClick = true,
     .promptForName = true},
    {.name = "S_Name", .mode = 0, .track = 0, .page = 2, .next = 0},
    {.name = "S_BeforeAfter", .mode = 0, .track = 0, .page = 0, .next = -1},
    {.name = "S_Overview", .mode = 0, .track = 0, .page = 23, .next = -1},
    {.name = "S_Created", .mode = 0, .track = 0, .page = 46, .next = -1},
    {.name = "S_Other", .mode = 0, .track = 0, .page = 55, .next = 25},

    // Display information.
    {.name = "E_Choice", .mode = 2, .track = 2, .page = 53, .next = 25},
    {.name = "E_TypeUnknownMake", .mode = 2, .track = 2, .page = 25, .next = 51},
    {.name = "E_TypeKnownMake", .mode = 2, .track = 2, .page = 25, .next = 15, .makeModel = 4},
    {.name = "E_MakeModel", .mode = 2, .track = 2, .page = 51, .next = 15},
    {.name = "E_ExitNew", .mode = 2, .track = 2, .page = 15, .next = 21, .trackAfter = 0, .calibrated = false},
    {.name = "E_ExitCalibrated", .mode = 2, .track = 2, .page = 15, .next = 47, .trackAfter = 0},
    {.name = "E_ExitMedium", .mode = 1, .track = 2, .page = 15, .next = 21, .trackAfter = 0, .calibrated = false},
    {.name = "E_ExitSmall", .mode = 0, .track = 2, .page = 15, .next = 25, .trackAfter = 0},

    // Profiling only.
    {.name = "C_Console", .mode = 2, .track = 4, .page = 24, .next = 1},
    {.name = "C_Sensor", .mode = 2, .track = 4, .page = 1, .next = 0},
    {.name = "C_BeforeAfter", .mode = 2, .track = 4, .page = 0, .next = 23},
    {.name = "C_Overview", .mode = 2, .track = 4, .page = 23, .next = -1},
    {.name = "C_Other", .mode = 2, .track = 4, .page = 21, .next = 1, .trackAfter = 0},

    // Calibration check.
    {.name = "V_Settings", .mode = 2, .track = 5, .page = 21, .next = 1},
    {.name = "V_AdvancedBasic", .mode = 2, .track = 5, .page = 22, .next = 47, .advBasic = true},
    {.name = "V_Advanced", .mode = 2, .track = 5, .page = 22, .next = 1},
    {.name = "V_Sensor", .mode = 2, .track = 5, .page = 1, .next = 29},
    {.name = "V_ResultRecalibrate",
     .mode = 2,
     .track = 5,
     .page = 29,
     .next = 47,
     .trackAfter = 0,
     .recalAction = 2,
     .recalibrate = true,
     .vedi = 0,
     .recalActionAfter = 0},
    {.name = "V_Result", .mode = 2, .track = 5, .page = 29, .next = 0},
    {.name = "V_BeforeAfter", .mode = 2, .track = 5, .page = 0, .next = 23},
    {.name = "V_Overview", .mode = 2, .track = 5, .page = 23, .next = -1},
    {.name = "V_Other", .mode = 2, .track = 5, .page = 12, .next = 4, .trackAfter = 0},

    // Matching.
    {.name = "T_Choice",
     .mode = 2,
     .track = 1,
     .page = 49,
     .next = 35,
     .displays = 2,
     .currentDisplay = 1,
     .mainMonitorAfter = 1},
    {.name = "T_MeasureAgain",
     .mode = 2,
     .track = 1,
     .page = 35,
     .next = 35,
     .displays = 2,
     .brightnessNecessary = true,
     .currentDisplay = 1,
     .displayAfter = 1},
    {.name = "T_MeasuredBackToMain",
     .mode = 2,
     .track = 1,
     .page = 35,
     .next = 34,
     .displays = 2,
     .currentDisplay = 0,
     .mainMonitor = 1,
     .displayAfter = 1},
    {.name = "T_Ambient", .mode = 2, .track = 1, .page = 34, .next = 41},
    {.name = "T_Settings", .mode = 2, .track = 1, .page = 41, .next = 43, .curMonitor = 2, .curMonitorAfter = 0},
    {.name = "T_SaveTargetFirstChosen",
     .mode = 2,
     .track = 1,
     .page = 43,
     .next = 1,
     .displays = 3,
     .chosen = {false, true, true},
     .displayAfter = 1,
     .curMonitorAfter = 1},
    {.name = "T_SaveTargetNoneChosen",
     .mode = 2,
     .track = 1,
     .page = 43,
     .next = 1,
     .displays = 2,
     .currentDisplay = 1,
     .displayAfter = 1,
     .curMonitorAfter = 0},
    {.name = "T_Sensor", .mode = 2, .track = 1, .page = 1, .next = 2},
    {.name = "T_NameNextChosen",
     .mode = 2,
     .track = 1,
     .page = 2,
     .next = 1,
     .displays = 3,
     .chosen = {false, true, true},
     .currentDisplay = 1,
     .curMonitor = 1,
     .displayAfter = 2,
     .curMonitorAfter = 2},
    {.name = "T_NameLastChosen",
     .mode = 2,
     .track = 1,
     .page = 2,
     .next = 0,
     .displays = 3,
     .chosen = {false, true, true},
     .currentDisplay = 2,
     .curMonitor = 2,
     .mainMonitor = 0,
     .displayAfter = 0,
     .curMonitorAfter = 2},
    {.name = "T_NameSkipsUnchosen",
     .mode = 2,
     .track = 1,
     .page = 2,
     .next = 0,
     .displays = 3,
     .chosen = {true, true, false},
     .currentDisplay = 1,
     .curMonitor = 1,
     .mainMonitor = 1,
     .displayAfter = 1,
     .curMonitorAfter = 2},
    {.name = "T_Overview", .mode = 2, .track = 1, .page = 23, .next = -1},
    {.name = "T_Other", .mode = 2, .track = 1, .page = 0, .next = 0, .trackAfter = 0},
};

// WizardFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base. Google Test builds a new fixture object for each row.
class RouteTable : public WizardFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTable, AnswersTheNextPage) {
    const RouteCase& row = GetParam();
    // A row with one display keeps what the fixture set up. Other counts come first, because the
    // selection below needs the display to exist: T_NameLastChosen selects index 2 and so needs
    // three.
    if (row.displays != 1)
        StartDisplays(row.displays);
    SetMode(row.mode);
    // The display is selected before gGamma is written to, and the session is refreshed after both
    // the mode and the selection have changed.
    Globals::gGammaTracker->SetCurrentGammaObject(row.currentDisplay);
    DisplaySession::Program().Refresh();
    if (row.calibrated) {
        MarkCalibrated();
    } else {
        // The new display lacks a monitor type as well as a finished first calibration. A missing
        // type alone is enough to send the intro to page 25, as L_IntroNoType shows on a
        // calibrated display.
        SetRecord(QStringLiteral("FirstCal"), QStringLiteral("1"));
        Globals::gGamma->SetMonitorType(lutrix::MonitorType::None);
    }
    // Has to follow the branch above, which may itself set the type. The same goes for the record
    // entry: written earlier, it could be replaced by the values of a calibrated display.
    if (row.monitorType != 0)
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(row.monitorType));
    if (row.recordKey)
        SetRecord(QString::fromUtf8(row.recordKey), QString::fromUtf8(row.recordValue));
    Globals::gGamma->mHasKelvinPresets = row.presets;
    Globals::gGamma->mHasKelvinSlider = row.slider;
    Globals::gGamma->mAmbientLight = row.ambient;
    Globals::gNewPrefs->SetValue(QStringLiteral("SoftproofAtStartup"), row.softproofAtStartup);
    mOneClick = row.oneClick;
    mPromptForName = row.promptForName;
    mMakeModelMode = row.makeModel;
    mControlDown = row.controlDown;
    mBrightnessNecessary = row.brightnessNecessary;
    // These statics outlive a test, so each one is written even where the row has only the
    // default; otherwise a choice made by an earlier row could steer this one.
    PageState::INF_SelectInterface::m_WorkflowWizard = row.workflowWizard;
    PageState::INF_SelectInterface::m_WorkflowHalcyra = row.workflowHalcyra;
    PageState::TGT_CalibrationSettings::mAdvanced = row.calAdvanced;
    PageState::TGT_AdvancedCalibrationSettings5::mBasic = row.advBasic;
    PageState::TGT_RecalibrationSettings::mAdvanced = row.recalAdvanced;
    PageState::TGT_RecalibrationSettings::mChangeSettings = row.recalChange;
    PageState::TGT_RecalibrationSettings::mCalibrationAction = row.recalAction;
    PageState::TGT_ExpertCalibrationSettings::mNextAction = row.expertAction;
    PageState::TGT_VeriloSummary::mRecalibrate = row.recalibrate;
    PageState::TGT_Consona::mMatchMonitor = row.chosen;
    WizardSheet::mCurMonitor = row.curMonitor;
    WizardSheet::mainConsonaMonitor = row.mainMonitor;
    // Without vediStart the flag starts opposite to the expected value, so a step that leaves it
    // alone fails: vedi 1 starts false, vedi 0 starts true. An unchecked row starts false.
    // M_SensorOneClickKeepsFlag sets vediStart to 0 because it proves the reverse, that mode 1
    // leaves the flag false where mode 2 sets it.
    Globals::gVediRezibration = row.vediStart != -1 ? row.vediStart == 1 : row.vedi == 0;

    QWidget host;
    // The sheet gets host as its parent and is destroyed with it at the end of the test, so it
    // must not be deleted here.
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    // Connected before the first call to NextPage, so that every report it makes is collected.
    // Using host as the context ends the connection before the fixture goes away.
    QObject::connect(sheet, &WizardSheet::OnUpdateStatusBar, &host, [this](qint64 id) { mStageIds.push_back(id); });
    // Pages 5, 6 and 34 find their successor in this list, which is built from the values written
    // to gGamma above. L_PresetNotInList has only a slider, so page 5 isn't in the list and leads
    // to 1; without a list, page 6 leads to 1 too.
    if (row.fillList)
        sheet->FillControlsScreenList();
    // Written last, so that neither building the sheet nor filling the list can change the track
    // the row starts on.
    WizardSheet::mTrack = row.track;

    EXPECT_EQ(sheet->NextPage(row.page), row.next);
    EXPECT_EQ(WizardSheet::mTrack, row.trackAfter == kSame ? row.track : row.trackAfter);
    // Fatal, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(mStageIds.empty());
    // Only the last report is compared, since a skipped page causes several. When the program
    // ends, the report is -1 like the answer.
    EXPECT_EQ(mStageIds.back(), row.next) << "the stage bar follows the answer";
    if (row.vedi != -1) {
        EXPECT_EQ(Globals::gVediRezibration, row.vedi == 1);
    }
    EXPECT_EQ(mRoomLightSwitches, row.roomLightSwitches);
    // The switch after a room-light run the user follows tells what was saved; a one-click run shows no box.
    EXPECT_EQ(mRoomLightReports, row.oneClick ? 0 : row.roomLightSwitches);
    if (row.displayAfter != kSame) {
        // Both the index and the global pointer are checked: code that reads gGamma would work on
        // the wrong display if the two drifted apart.
        EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaIndex(), row.displayAfter);
        EXPECT_EQ(Globals::gGamma, Globals::gGammaTracker->GetCurrentGammaObject());
    }
    if (row.curMonitorAfter != kSame) {
        EXPECT_EQ(WizardSheet::mCurMonitor, row.curMonitorAfter);
    }
    if (row.mainMonitorAfter != kSame) {
        EXPECT_EQ(WizardSheet::mainConsonaMonitor, row.mainMonitorAfter);
    }
    if (row.recalActionAfter != kSame) {
        EXPECT_EQ(PageState::TGT_RecalibrationSettings::mCalibrationAction, row.recalActionAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTable, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

using RouteEffects = WizardFixture;

// The last chosen display's profile page returns to the main display with the tuning view and the first proof
// image; a display was never calibrated twice.
TEST_F(RouteEffects, MatchingEndsOnTheMainDisplayWithTheTuningView) {
    StartDisplays(2);
    QWidget host;
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    // One flag per display, by index, so both displays take part.
    PageState::TGT_Consona::mMatchMonitor = {true, true};
    WizardSheet::mTrack = eTrack::Matching;
    std::vector<int64_t> calibrated;
    int64_t page = TGT_Consona;
    // Feeds each answer back in as the page being left, as the wizard would. The guard ends the
    // loop if the route never reaches the before-and-after page, and the check after it then
    // fails.
    for (int guard = 0; guard < 20 && page != CAL_BeforeAfter; ++guard) {
        // Noted before the page is left, because the step from the name page selects the next
        // display. With two chosen displays the route passes 1, 2, 1, 2 and then 0, which gives
        // the indexes 0 and 1.
        if (page == CAL_PlaceSensor)
            calibrated.push_back(Globals::gGammaTracker->GetCurrentGammaIndex());
        page = sheet->NextPage(page);
    }
    EXPECT_EQ(page, CAL_BeforeAfter);
    EXPECT_EQ(calibrated, (std::vector<int64_t>{0, 1}));
    // Display 1 was calibrated last, so index 0 shows that the route really went back.
    EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaIndex(), 0);
    EXPECT_EQ(PageState::CAL_BeforeAfter::mInitialTab, 1);
    EXPECT_EQ(PageState::TGT_Consona::mProofImage, 21);
    EXPECT_EQ(mInformationRefreshes, 2);
}

// Leaving the information pages rewrites the record with the monitor list confirmed.
TEST_F(RouteEffects, LeavingTheInformationPagesWritesTheRecord) {
    SetMode(2);
    MarkCalibrated();
    // With this entry at 1 the intro page would send even a calibrated display to the information
    // pages, as in L_IntroNewList. Written after MarkCalibrated so that it stays in force.
    SetRecord(QStringLiteral("NewMonitorList"), QStringLiteral("1"));
    QWidget host;
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    WizardSheet::mTrack = eTrack::DisplayInformation;
    EXPECT_EQ(sheet->NextPage(TGT_IdentifyControls), TGT_RecalibrationSettings);
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
    // Now that the entry is 0, the intro no longer asks for the display information again on its
    // account.
    EXPECT_EQ(Record(QStringLiteral("NewMonitorList")), QStringLiteral("0"));
}

// A skipped page is answered by a nested Next, which refreshes the stage bar too; the record learns make and
// model from the monitor list.
TEST_F(RouteEffects, SkippedPagesRefreshTheStageBarOnTheWay) {
    // A known make, so page 51 is answered without being shown.
    mMakeModelMode = 3;
    QWidget host;
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    QObject::connect(sheet, &WizardSheet::OnUpdateStatusBar, &host, [this](qint64 id) { mStageIds.push_back(id); });
    WizardSheet::mTrack = eTrack::DisplayInformation;
    EXPECT_EQ(sheet->NextPage(TGT_MonitorType), TGT_IdentifyControls);
    // The nested call reports 15 and the outer one reports 15 again. Neither reports the skipped
    // page 51, since each report carries the final answer.
    EXPECT_EQ(mStageIds, (std::vector<int64_t>{15, 15}));
    EXPECT_EQ(Record(QStringLiteral("Manufacturer")), QStringLiteral("Corvane"));

    // Cleared so that the second half counts only its own reports. The same sheet is used again:
    // the new mode and track take effect without building another one.
    mStageIds.clear();
    SetMode(0);
    WizardSheet::mTrack = eTrack::Normal;
    EXPECT_EQ(sheet->NextPage(TGT_MonitorType), CAL_PlaceSensor);
    // Three reports for one step: the outer call and two nested ones, all with the sensor page as
    // their answer.
    EXPECT_EQ(mStageIds, (std::vector<int64_t>{1, 1, 1}));
}

// The route of the advanced page's basic button drops its own entry and that of the settings page before it,
// and never lowers the stack below empty.
TEST_F(RouteEffects, BasicButtonLowersTheReturnStackByTwoAtMost) {
    SetMode(2);
    QWidget host;
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    PageState::TGT_AdvancedCalibrationSettings5::mBasic = true;
    // Stands for the way to the advanced page: 54, 12, the settings page 21, then 22 itself.
    // Dropping two entries leaves 54, 12, so Back from the page that follows doesn't return to
    // either settings page.
    for (int64_t id : {54, 12, 21, 22})
        sheet->PushReturn(id);
    sheet->NextPage(TGT_AdvancedCalibrationSettings5);
    EXPECT_EQ(sheet->ReturnStack(), (std::vector<int64_t>{54, 12}));

    // The stack is static and would otherwise still hold 54 and 12. With a single entry, dropping
    // two must stop at empty.
    WizardSheet::ClearReturn();
    sheet->PushReturn(22);
    sheet->NextPage(TGT_AdvancedCalibrationSettings5);
    EXPECT_TRUE(sheet->ReturnStack().empty());
    // A new entry has to land at the bottom of the stack. This would fail if the step above had
    // left a depth below zero behind an apparently empty stack.
    sheet->PushReturn(21);
    EXPECT_EQ(sheet->ReturnStack(), (std::vector<int64_t>{21}));
}

} // namespace
