// The stage bar of the main window on every page of every track and program mode, walked with Next to the end and
// Back to the start, read from the bar's rows as they are drawn.
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/StageBarText.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "common/controls/HelpPushButton.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"

#include <QFile>

#include <string>
#include <utility>

namespace {

namespace ws = Enums::eWS;

using Steps = std::vector<std::pair<int64_t, const char*>>;

struct Walk {
    const char* name;
    int64_t mode;
    Steps steps;     // every page shown from the first to the end, with its bar
    Steps back = {}; // the bars when Back retraces the pages, when they differ from the bars on the way forward
    int displays = 1;
    bool calibrated = true;
    bool assistant = false, matching = false, advanced = false;
    bool oneClick = false, promptForName = false;
    int64_t expertAction = 2, recalAction = 0;
    int64_t presets = 0, slider = 0, ambient = 0;
    int64_t makeModel = -1;
    bool controlDown = false;
};

std::ostream& operator<<(std::ostream& out, const Walk& walk) { return out << walk.name; }

#define NEW_DISPLAY_TAIL                                                                                               \
    {21, "W2 D2 M2 I2 C1 >c1 >p0 S0 V0 O0"}, {1, "W2 D2 M2 I2 C1 >c1 >p1 S0 V0 O0"}, {2, "W2 D2 M2 I2 C2 S1 V0 O0"},   \
        {0, "W2 D2 M2 I2 C2 S2 V1 O0"}, {                                                                              \
        23, "W2 D2 M2 I2 C2 S2 V2 O1"                                                                                  \
    }
#define OPENING                                                                                                        \
    {54, ""}, {12, "W1 F0 C0 S0 V0 O0"}, { 4, "W2 F1 C0 S0 V0 O0" }
#define SHORT_END                                                                                                      \
    {2, "W2 F2 C2 S1 V0 O0"}, {0, "W2 F2 C2 S2 V1 O0"}, { 23, "W2 F2 C2 S2 V2 O1" }
#define CHECK_END                                                                                                      \
    {1, "W2 F2 C1 >p1 S0 V0 O0"}, {29, "W2 F2 C1 >c2 >p2 V0 O0"}, {0, "W2 F2 C2 S2 V1 O0"}, { 23, "W2 F2 C2 S2 V2 O1" }

const Walk kWalks[] = {
    // Program mode 2, a display never calibrated: the first-calibration header, the display-information track
    // from the introduction on, the normal track after the display's controls.
    {.name = "Large_NewDisplay",
     .mode = 2,
     .steps = {{54, ""},
               {12, "W1 D0 M0 I0 C0 S0 V0 O0"},
               {25, "W2 D1 M0 I0 C0 S0 V0 O0"},
               {51, "W2 D2 M1 I0 C0 S0 V0 O0"},
               {15, "W2 D2 M2 I1 C0 S0 V0 O0"},
               NEW_DISPLAY_TAIL},
     .calibrated = false},
    // The monitor list knows the display: its make-and-model page is passed by and its stage takes no row.
    {.name = "Large_NewDisplayKnownMake",
     .mode = 2,
     .steps = {{54, ""},
               {12, "W1 D0 I0 C0 S0 V0 O0"},
               {53, "W2 D1 I0 C0 S0 V0 O0"},
               {25, "W2 D1 I0 C0 S0 V0 O0"},
               {15, "W2 D2 I1 C0 S0 V0 O0"},
               {21, "W2 D2 I2 C1 >c1 >p0 S0 V0 O0"},
               {1, "W2 D2 I2 C1 >c1 >p1 S0 V0 O0"},
               {2, "W2 D2 I2 C2 S1 V0 O0"},
               {0, "W2 D2 I2 C2 S2 V1 O0"},
               {23, "W2 D2 I2 C2 S2 V2 O1"}},
     .displays = 2,
     .calibrated = false,
     .makeModel = 3},
    // ... unless the Control key is held, which brings the page and its stage back.
    {.name = "Large_NewDisplayKnownMakeControl",
     .mode = 2,
     .steps = {{54, ""},
               {12, "W1 D0 M0 I0 C0 S0 V0 O0"},
               {53, "W2 D1 M0 I0 C0 S0 V0 O0"},
               {25, "W2 D1 M0 I0 C0 S0 V0 O0"},
               {51, "W2 D2 M1 I0 C0 S0 V0 O0"},
               {15, "W2 D2 M2 I1 C0 S0 V0 O0"},
               NEW_DISPLAY_TAIL},
     .displays = 2,
     .calibrated = false,
     .makeModel = 3,
     .controlDown = true},
    {.name = "Large_NewDisplayAdvanced",
     .mode = 2,
     .steps = {{54, ""},
               {12, "W1 D0 M0 I0 C0 S0 V0 O0"},
               {25, "W2 D1 M0 I0 C0 S0 V0 O0"},
               {51, "W2 D2 M1 I0 C0 S0 V0 O0"},
               {15, "W2 D2 M2 I1 C0 S0 V0 O0"},
               {21, "W2 D2 M2 I2 C1 >c1 >p0 S0 V0 O0"},
               {22, "W2 D2 M2 I2 C1 >c1 >p0 S0 V0 O0"},
               {1, "W2 D2 M2 I2 C1 >c1 >p1 S0 V0 O0"},
               {2, "W2 D2 M2 I2 C2 S1 V0 O0"},
               {0, "W2 D2 M2 I2 C2 S2 V1 O0"},
               {23, "W2 D2 M2 I2 C2 S2 V2 O1"}},
     .calibrated = false,
     .advanced = true},
    // A calibrated display with colour-temperature presets, a slider and room-light adjustment, by the assistant.
    {.name = "Large_Assistant",
     .mode = 2,
     .steps = {OPENING,
               {47, "W2 F2 C1 >c1 >a0 >r0 >p0 S0 V0 O0"},
               {5, "W2 F2 C1 >c1 >a1 >r0 >p0 S0 V0 O0"},
               {6, "W2 F2 C1 >c1 >a1 >r0 >p0 S0 V0 O0"},
               {34, "W2 F2 C1 >c1 >a1 >r1 >p0 S0 V0 O0"},
               {18, "W2 F2 C1 >c1 >a1 >r1 >p0 S0 V0 O0"},
               {1, "W2 F2 C1 >c1 >a1 >r1 >p1 S0 V0 O0"},
               SHORT_END},
     .assistant = true,
     .presets = 1,
     .slider = 1,
     .ambient = 1},
    // Matching two displays: its own list on its pages; the last before/after view is the normal track's. Back,
    // on the normal track, shows the normal lists, and nothing on the matching track's own pages, until the
    // matching page starts its track again.
    {.name = "Large_Matching",
     .mode = 2,
     .steps = {OPENING,
               {49, "W2 F2 C1 >N1 >p0 S0 V0 O0"},
               {35, "W2 F2 C1 >N1 >p0 S0 V0 O0"},
               {34, "W2 F2 C1 >N1 >p0 S0 V0 O0"},
               {41, "W2 F2 C1 >N1 >p0 S0 V0 O0"},
               {43, "W2 F2 C1 >N1 >p0 S0 V0 O0"},
               {1, "W2 F2 C1 >N1 >p1 S0 V0 O0"},
               {2, "W2 F2 C2 S1 V0 O0"},
               {1, "W2 F2 C1 >N1 >p1 S0 V0 O0"},
               {2, "W2 F2 C2 S1 V0 O0"},
               {0, "W2 F2 C2 S2 V1 O0"},
               {0, "W2 F2 C2 S2 V1 O0"},
               {23, "W2 F2 C2 S2 V2 O1"}},
     .back = {{23, "W2 F2 C2 S2 V2 O1"},
              {0, "W2 F2 C2 S2 V1 O0"},
              {0, "W2 F2 C2 S2 V1 O0"},
              {2, "W2 F2 C2 S1 V0 O0"},
              {1, "W2 F2 C1 >c1 >p1 S0 V0 O0"},
              {2, "W2 F2 C2 S1 V0 O0"},
              {1, "W2 F2 C1 >c1 >p1 S0 V0 O0"},
              {43, ""},
              {41, ""},
              {34, "W2 F2 C1 >c1 >p0 S0 V0 O0"},
              {35, ""},
              {49, "W2 F2 C1 >N1 >p0 S0 V0 O0"},
              {4, "W2 F1 C0 S0 V0 O0"},
              {12, "W1 F0 C0 S0 V0 O0"},
              {54, ""}},
     .displays = 2,
     .matching = true},
    // The expert console: profiling only, the quick check, a room-light measurement, a full calibration.
    {.name = "Large_ConsoleProfileOnly",
     .mode = 2,
     .steps = {OPENING,
               {24, "W2 F2 C1 >c1 >p0 S0 V0 O0"},
               {1, "W2 F2 C1 >p1 S0 V0 O0"},
               {0, "W2 F2 C2 S2 V1 O0"},
               {23, "W2 F2 C2 S2 V2 O1"}},
     .expertAction = 3},
    {.name = "Large_ConsoleCheck",
     .mode = 2,
     .steps = {OPENING, {24, "W2 F2 C1 >c1 >p0 S0 V0 O0"}, CHECK_END},
     .expertAction = 2},
    {.name = "Large_ConsoleRoomLight",
     .mode = 2,
     .steps = {OPENING,
               {24, "W2 F2 C1 >c1 >p0 S0 V0 O0"},
               {1, "W2 F2 C1 >c1 >p1 S0 V0 O0"},
               {0, "W2 F2 C2 S2 V1 O0"},
               {23, "W2 F2 C2 S2 V2 O1"}},
     .expertAction = 1,
     .ambient = 2},
    {.name = "Large_ConsoleFull",
     .mode = 2,
     .steps = {OPENING, {24, "W2 F2 C1 >c1 >p0 S0 V0 O0"}, {1, "W2 F2 C1 >c1 >p1 S0 V0 O0"}, SHORT_END},
     .expertAction = 1},
    // The assistant's check of the calibration: the quick-check track from the sensor placement on.
    {.name = "Large_AssistantCheck",
     .mode = 2,
     .steps = {OPENING, {47, "W2 F2 C1 >c1 >p0 S0 V0 O0"}, CHECK_END},
     .assistant = true,
     .recalAction = 1},
    {.name = "Large_OneClickNamed",
     .mode = 2,
     .steps = {{1, "W2 F2 C1 >c1 >p1 S0 V0 O0"}, {2, "W2 F2 C2 S1 V0 O0"}},
     .oneClick = true,
     .promptForName = true},
    // Program mode 1: no Select Workflow stage in the header, except on the quick check's own list.
    {.name = "Medium_Calibrated",
     .mode = 1,
     .steps = {{12, "W1 C0 S0 V0 O0"},
               {47, "W2 C1 >c1 >p0 S0 V0 O0"},
               {1, "W2 C1 >c1 >p1 S0 V0 O0"},
               {2, "W2 C2 S1 V0 O0"},
               {0, "W2 C2 S2 V1 O0"},
               {23, "W2 C2 S2 V2 O1"}}},
    {.name = "Medium_Check",
     .mode = 1,
     .steps = {{12, "W1 C0 S0 V0 O0"}, {47, "W2 C1 >c1 >p0 S0 V0 O0"}, CHECK_END},
     .recalAction = 1},
    {.name = "Medium_NewDisplayOfTwo",
     .mode = 1,
     .steps = {{12, "W1 D0 M0 I0 C0 S0 V0 O0"},
               {53, "W2 D1 M0 I0 C0 S0 V0 O0"},
               {25, "W2 D1 M0 I0 C0 S0 V0 O0"},
               {51, "W2 D2 M1 I0 C0 S0 V0 O0"},
               {15, "W2 D2 M2 I1 C0 S0 V0 O0"},
               NEW_DISPLAY_TAIL},
     .displays = 2,
     .calibrated = false},
    // Program mode 0: its flat list, with the header on the display choice only.
    {.name = "Small_UnknownMake",
     .mode = 0,
     .steps = {{12, "W1 D0 M0 C0 X0"},
               {25, "W2 D1 M0 C0 X0"},
               {51, "W2 D2 M1 C0 X0"},
               {1, "W2 D2 M2 C2 >p1 >R0 X0"},
               {2, "W2 D2 M2 C2 X1"},
               {0, "W2 D2 M2 C2 >p1 >R1 X0"}},
     // Back to the display's own pages runs the display-information track, in this program mode too.
     .back = {{0, "W2 D2 M2 C2 >p1 >R1 X0"},
              {2, "W2 D2 M2 C2 X1"},
              {1, "W2 D2 M2 C2 >p1 >R0 X0"},
              {51, "W2 D2 M1 I0 C0 S0 V0 O0"},
              {25, "W2 D1 M0 I0 C0 S0 V0 O0"},
              {12, "W1 D0 M0 C0 X0"}}},
    {.name = "Small_KnownMakeTwoDisplays",
     .mode = 0,
     .steps = {{12, "W1 D0 C0 X0"},
               {53, "W2 C0 S0 V0 O0"},
               {25, "W2 D1 C0 X0"},
               {1, "W2 D2 C2 >p1 >R0 X0"},
               {2, "W2 D2 C2 X1"},
               {0, "W2 D2 C2 >p1 >R1 X0"}},
     .back = {{0, "W2 D2 C2 >p1 >R1 X0"},
              {2, "W2 D2 C2 X1"},
              {1, "W2 D2 C2 >p1 >R0 X0"},
              {25, "W2 D1 I0 C0 S0 V0 O0"},
              {53, "W2 D1 I0 C0 S0 V0 O0"},
              {12, "W1 D0 C0 X0"}},
     .displays = 2,
     .makeModel = 3},
    {.name = "Small_OneClickNamed",
     .mode = 0,
     .steps = {{1, "W2 D2 M2 C2 >p1 >R0 X0"}, {2, "W2 D2 M2 C2 X1"}},
     .oneClick = true,
     .promptForName = true},
};

#undef NEW_DISPLAY_TAIL
#undef OPENING
#undef SHORT_END
#undef CHECK_END

class StageBarWalk : public MainWindowFixture {
protected:
    void Open() {
        MainWindowFixture::Open();
        QObject::connect(mWindow->PagePanel1(), &WizardSheet::ProgramEnds, mWindow.get(), [this] { ++mEnds; });
    }
    int64_t Current() const { return mWindow->PagePanel1()->CurrentId(); }

    std::string Bar() const { return StageBarText(mWindow->StatusBar1()); }

    int mEnds = 0;
};

class StageBarWalks : public StageBarWalk, public ::testing::WithParamInterface<Walk> {};

TEST_P(StageBarWalks, EveryPageShowsItsStagesOnTheWayForwardAndBack) {
    const Walk& walk = GetParam();
    PrepareWalk(walk);

    Open();
    std::vector<int64_t> pages = {Current()};
    std::vector<std::string> bars = {Bar()};
    for (int step = 0; step < 40 && mEnds == 0; ++step) {
        mWindow->NextButton()->click();
        if (mEnds == 0) {
            pages.push_back(Current());
            bars.push_back(Bar());
        }
    }
    ASSERT_EQ(mEnds, 1);
    ASSERT_EQ(pages.size(), walk.steps.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i], walk.steps[i].first) << "step " << i;
        EXPECT_EQ(bars[i], walk.steps[i].second) << "page " << pages[i] << ", step " << i;
    }
    // Next on the last page rebuilds the bar for the end of the wizard: it is empty.
    EXPECT_EQ(Bar(), "");

    Steps expected = walk.back;
    if (expected.empty())
        expected.assign(walk.steps.rbegin(), walk.steps.rend());
    size_t i = 0;
    while (mBeeps == 0 && i < 60) {
        mWindow->BackButton()->click();
        if (mBeeps != 0)
            break;
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(Current(), expected[i].first) << "back step " << i;
        EXPECT_EQ(Bar(), expected[i].second) << "back to page " << Current() << ", step " << i;
        ++i;
    }
    EXPECT_EQ(i, expected.size());
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tracks, StageBarWalks, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// The display-information pages reached through the menu command: their own list on the way, the normal list
// after them, and no way back past the first of them.
TEST_F(StageBarWalk, EditingTheDisplayInformationShowsItsOwnList) {
    SetMode(2);
    MarkCalibrated();
    Open();
    mWindow->NextButton()->click();
    ASSERT_EQ(Current(), ws::INF_Introduction);
    mWindow->PagePanel1()->CurrentPage()->EditDisplayInformation();
    ASSERT_EQ(Current(), ws::TGT_MonitorType);
    EXPECT_EQ(Bar(), "W2 D1 M0 I0 C0 S0 V0 O0");
    mWindow->NextButton()->click();
    ASSERT_EQ(Current(), ws::TGT_MakeModel);
    EXPECT_EQ(Bar(), "W2 D2 M1 I0 C0 S0 V0 O0");
    mWindow->BackButton()->click();
    EXPECT_EQ(Bar(), "W2 D1 M0 I0 C0 S0 V0 O0");
    mWindow->BackButton()->click();
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(Bar(), "W2 D1 M0 I0 C0 S0 V0 O0");
    mWindow->NextButton()->click();
    mWindow->NextButton()->click();
    ASSERT_EQ(Current(), ws::TGT_IdentifyControls);
    EXPECT_EQ(Bar(), "W2 D2 M2 I1 C0 S0 V0 O0");
    mWindow->NextButton()->click();
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
    ASSERT_EQ(Current(), ws::TGT_RecalibrationSettings);
    EXPECT_EQ(Bar(), "W2 F2 C1 >c1 >p0 S0 V0 O0");
}

// Rebuilding the bar asks whether the make-and-model stage shows and writes nothing: the make and model the user
// gave stay in the display's record and its file, on every track and program mode that asks. Only the route that
// passes the make-and-model page by stores what the monitor list knows.
TEST_F(StageBarWalk, RebuildingTheBarWritesNoDisplayRecord) {
    SetRecord(QStringLiteral("FirstCal"), QStringLiteral("1"));
    DisplayInfo::SetMakeModel(Globals::gGamma.get(), QStringLiteral("Eizo"), QStringLiteral("CG279X"));
    const auto file = [] {
        QFile record(DisplayInfo::GetRecordFolder().filePath(DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index)));
        return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
    };
    const QByteArray written = file();
    ASSERT_TRUE(written.contains("CG279X"));
    const QString userName = Record(QStringLiteral("DisplayNameUser"));
    mMakeModelMode = 3; // the monitor list knows the display as a Corvane Vireo 24
    Globals::gGamma->mHasKelvinPresets = 0;
    Globals::gGamma->mHasKelvinSlider = 0;
    Globals::gGamma->mAmbientLight = 0;
    Open();
    const struct {
        int64_t track, mode, page;
        bool control;
        const char* bar;
    } cases[] = {
        {0, 2, 12, false, "W1 D0 I0 C0 S0 V0 O0"},
        {0, 2, 15, true, "W2 D2 M2 I1 C0 S0 V0 O0"},
        {0, 1, 21, false, "W2 D2 I2 C1 >c1 >p0 S0 V0 O0"},
        {0, 0, 12, false, "W1 D0 C0 X0"},
        {0, 0, 53, true, "W2 D2 M2 I2 C0 S0 V0 O0"},
        {0, 0, 21, false, ""},
        {2, 2, 25, false, "W2 D1 I0 C0 S0 V0 O0"},
        {2, 1, 51, true, "W2 D2 M1 I0 C0 S0 V0 O0"},
        {2, 2, 4, false, ""},
        {2, 0, -1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << ", mode " << c.mode << ", page " << c.page);
        WizardSheet::mTrack = c.track;
        SetMode(c.mode);
        mControlDown = c.control;
        mWindow->UpdateProgressStatusBar5(c.page);
        EXPECT_EQ(Bar(), c.bar);
        EXPECT_EQ(Record(QStringLiteral("Manufacturer")).toStdString(), "Eizo");
        EXPECT_EQ(Record(QStringLiteral("Model")).toStdString(), "CG279X");
        EXPECT_EQ(Record(QStringLiteral("DisplayNameUser")), userName);
        EXPECT_TRUE(file() == written) << "the record file was written";
    }

    // The route that passes the page by takes the monitor list's make and model into the record and its file.
    WizardSheet::mTrack = eTrack::DisplayInformation;
    SetMode(2);
    mControlDown = false;
    EXPECT_EQ(mWindow->PagePanel1()->NextPage(ws::TGT_MonitorType), ws::TGT_IdentifyControls);
    EXPECT_EQ(Bar(), "W2 D2 I1 C0 S0 V0 O0");
    EXPECT_EQ(Record(QStringLiteral("Manufacturer")).toStdString(), "Corvane");
    EXPECT_TRUE(file().contains("Vireo 24"));
}

} // namespace
