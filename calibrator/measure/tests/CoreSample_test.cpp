// The base run without a window: step codes, list copying, progress, patch storage and the plausibility checks.
#include "calibrator/core/DeviceSupport.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/CoreIterative.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/measure/tests/MeasureFixture.h"
#include "calibrator/measure/tests/ProgramContext.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "common/colour/ColorSpaces.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QPushButton>
#include <QStringList>

#include <limits>
#include <optional>

namespace {

// Drives measurement runs against a simulated sensor and display through Dispatch, then compares
// what each run stored, returned and asked of its view. Run builds a CoreSample whose step codes
// the test chooses. Where a test needs a window, a RecordingView takes its place: it keeps the
// calls in order as strings and answers questions with a fixed value. Tests of a single check use
// a bare CoreSample, given its context by Bind where it needs one. The runs share the objects in
// Globals that the fixture sets up, so a test alters those before it dispatches.
class CoreSampleTest : public MeasureFixture {
protected:
    // A run whose list is the given codes, without window or with the given view.
    static std::unique_ptr<CoreSample> Run(const std::vector<Enums::eCS>& list, RunView* view = nullptr) {
        struct Listed : CoreSample {
            std::vector<Enums::eCS> codes;
            void InitTaskList(int64_t) override { SetTaskList(codes); }
        };
        auto run = std::make_unique<Listed>();
        // The codes go in before FinishCreateSelf, so they are in place whenever InitTaskList asks
        // for them; the run mode of 0 has no effect on this list.
        run->codes = list;
        run->FinishCreateSelf(ProgramContext(view), 0);
        return run;
    }
};

// A view that writes down what the run asks of it.
class RecordingView : public RunView {
public:
    // Six hex digits, padded with zeros, so black is written as "colour 000000" and not as "colour
    // 0".
    void SetColor(uint32_t colour) override { calls << QStringLiteral("colour %1").arg(colour, 6, 16, QChar('0')); }
    void SetMessage(const QString& text) override { calls << QStringLiteral("message ") + text; }
    void DisableButtons() override { calls << QStringLiteral("buttons off"); }
    void EnableButtons() override { calls << QStringLiteral("buttons on"); }
    void StartRepeating() override { calls << QStringLiteral("repeat"); }
    void StopRepeating() override { calls << QStringLiteral("stop"); }
    void ProgressBarUpdate(int64_t percent) override { calls << QStringLiteral("progress %1").arg(percent); }
    void ShowProgressBar() override { calls << QStringLiteral("progress shown"); }
    void HideProgressBar() override { calls << QStringLiteral("progress hidden"); }
    void ShowHideMouse() override {}
    void CompletedCycle() override { calls << QStringLiteral("completed"); }
    void EndDialog(int64_t code) override { calls << QStringLiteral("end %1").arg(code); }
    // Recorded twice: the string shows where the failure falls among the other calls, the stored
    // value lets a test compare every field.
    void ShowFailure(const RunFailure& failure) override {
        calls << QStringLiteral("failure %1").arg(failure.code);
        failures.push_back(failure);
    }
    bool Ask(const RunQuestion& question) override {
        calls << QStringLiteral("question %1").arg(question.code);
        questions.push_back(question);
        return answer;
    }
    QStringList calls;
    std::vector<RunFailure> failures;
    std::vector<RunQuestion> questions;
    bool answer = true; // Yes
};

// A run reaches its window only through its view: the buttons and the step timer, the progress, each patch before it
// is read, and the end of the cycle, in the order the steps ask for them.
TEST_F(CoreSampleTest, RunTalksToItsViewStepByStep) {
    RecordingView view;
    // Codes 19 and 21 each read one patch, so the total is two and progress goes 1/2 = 50, then
    // 2/2 = 100. The end of the cycle reports 100 once more before it reports completion.
    auto run = Run({0, 17, 19, 21, 43, 18, 29, 33}, &view);
    EXPECT_EQ(run->View(), &view);
    int64_t done = 0;
    int guard = 0;
    // The guard caps the loop at 20 dispatches, so a run that never sets done fails the check
    // below instead of hanging.
    while (done == 0 && guard++ < 20)
        ASSERT_EQ(run->Dispatch(done), 0);
    EXPECT_EQ(done, 1);
    // Progress counts each patch as its step begins; each patch gets the (empty) message and its colour.
    EXPECT_EQ(view.calls,
              QStringList({"buttons off", "repeat", "progress 50", "message ", "colour ffffff", "progress 100",
                           "message ", "colour 000000", "buttons on", "stop", "progress 100", "completed"}))
        << view.calls.join(", ").toStdString();
}

// A run's waits go by the clock it was handed, not by the installed one: the first patch of a run settles for a
// quarter of a second and then a second (pauses of 100 ms) on the handed clock.
TEST_F(CoreSampleTest, RunWaitsOnTheClockItIsHanded) {
    framework::ManualClock own(0.0, 1.0);
    struct WhiteOnly : CoreSample {
        void InitTaskList(int64_t) override { SetTaskList({19, 33}); }
    } run;
    // The context is built by hand rather than by ProgramContext, because the clock in it must
    // differ from the installed one. The view is null, so nothing but the waiting is exercised.
    run.FinishCreateSelf(RunContext{*Globals::gGamma, *Globals::gSensor, nullptr, own}, 0);
    const double installedBefore = mClock->Position();
    int64_t done = 0;
    ASSERT_EQ(run.Dispatch(done), 0);
    EXPECT_GT(run.mWhitePoint.Y, 0);
    // Clock positions count 60 to the second: a quarter of a second is 15 and a full second 60,
    // together at least 75. A pause of 100 ms is 6.0 on the same scale, as the first recorded
    // pause shows.
    EXPECT_GE(own.Position(), 75.0);
    ASSERT_FALSE(own.Pauses().empty());
    EXPECT_EQ(own.Pauses().front(), (framework::ManualClock::Pause{6.0, false}));
    // Had the run waited on the installed clock, that clock would have moved by at least the same
    // 75; staying under 60 rules this out.
    EXPECT_LT(mClock->Position() - installedBefore, 60.0);
}

// One row of the step table: a list, the number of Dispatch calls made on it, and the state
// expected after the last of them. Either function may be left empty and is then not called.
struct StepCase {
    const char* name;
    std::vector<Enums::eCS> list;
    int dispatches;
    int64_t status; // of the last dispatch
    int64_t done;   // of the last dispatch
    Enums::eCS taskAfter;
    std::function<void(CoreSample&)> prepare;
    std::function<void(const CoreSample&)> check;
};

TEST_F(CoreSampleTest, StepCodes) {
    const XYZColor white{95, 100, 108};
    // mSamplesToTake holds the highest ramp index, not the number of levels, so 8 levels give 7
    // and 16 give 15. In the row with both codes, 55 sets 7 first and 56 replaces it with 15.
    const std::vector<StepCase> cases = {
        {"8-level ramps", {55, 33}, 1, 0, 0, 33, {}, [](const CoreSample& r) { EXPECT_EQ(r.mSamplesToTake, 7); }},
        {"16-level ramps", {55, 56, 33}, 2, 0, 0, 33, {}, [](const CoreSample& r) { EXPECT_EQ(r.mSamplesToTake, 15); }},
        {"iteration reset",
         {84, 33},
         1,
         0,
         0,
         33,
         [](CoreSample& r) { r.mIterCount = 5; },
         [](const CoreSample& r) { EXPECT_EQ(r.mIterCount, 0); }},
        {"white kept and put back",
         {109, 110, 33},
         2,
         0,
         0,
         33,
         [&](CoreSample& r) {
             // The kept copy is emptied first, so the Y of 100 found in it at the end can only
             // have come from the steps themselves.
             r.mWhitePoint = white;
             r.mSaveWhite = {};
         },
         [&](const CoreSample& r) { EXPECT_EQ(r.mSaveWhite.Y, white.Y); }},
        {"section markers only advance", {105, 106, 33}, 2, 0, 0, 33, {}, {}},
        {"end marker stays", {33}, 3, 0, 0, 33, {}, {}},
        {"finish sets done", {29, 33}, 1, 0, 1, 29, {}, {}},
        {"start runs the next code at once",
         {0, 56, 33},
         1,
         0,
         0,
         33,
         {},
         [](const CoreSample& r) {
             EXPECT_EQ(Globals::gSensorSerial, QString("SIM00001"));
             (void)r;
         }},
        {"start step twice is refused", {0, 0, 33}, 1, CoreSample::kErrBadStepList, 0, 0, {}, {}},
        {"stop timer without window runs the next code", {18, 29, 33}, 1, 0, 1, 29, {}, {}},
        {"white patch reading",
         {19, 33},
         1,
         0,
         0,
         33,
         {},
         [](const CoreSample& r) {
             EXPECT_GT(r.mWhitePoint.Y, 0);
             EXPECT_EQ(r.mWhitePoint.Y, r.mReading.Y);
         }},
        {"uncorrected white to the display",
         {104, 33},
         1,
         0,
         0,
         33,
         [&](CoreSample& r) { r.mWhitePoint = white; },
         [&](const CoreSample&) {
             // The white is read back from the correction object, since the run's own copy was set
             // by the test and would prove nothing about code 104.
             XYZColor w;
             Globals::gGamma->GetUncorrectedWhite(w);
             EXPECT_EQ(w.Y, white.Y);
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Run(c.list);
        // Preparation comes after the run has its list and before the first dispatch, so the
        // values set here are what the first step finds.
        if (c.prepare)
            c.prepare(*run);
        int64_t done = 0, status = 0;
        for (int i = 0; i < c.dispatches; ++i)
            status = run->Dispatch(done);
        // Only the last dispatch counts. For the end marker that is the third call on a list
        // holding just 33: the status is still 0, done is still 0 and the task has not moved.
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(run->mTask, c.taskAfter);
        if (c.check)
            c.check(*run);
    }
}

// A run's result names what ended it: no two of the runs' error codes share a number, and none is a window's own
// result (1 completed, 2 cancelled).
TEST(RunErrorCodes, EachCodeHasOneMeaning) {
    // A new error code has to be added here by hand to be covered; the list is not gathered from
    // the classes.
    const std::vector<int64_t> codes = {CoreSample::kErrSanity,      CoreSample::kErrTechCheck,
                                        CoreSample::kErrBadStepList, CoreSample::kErrStepFailed,
                                        CoreSample::kErrBadReading,  CoreIterative::kErrLUTTooSmall};
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_GT(codes[i], 2);
        // Starting at i + 1 compares each pair once and never a code with itself.
        for (size_t j = i + 1; j < codes.size(); ++j)
            EXPECT_NE(codes[i], codes[j]) << i << " " << j;
    }
}

TEST_F(CoreSampleTest, ListOfZerosEndsInsteadOfRecursing) {
    // With no codes given, the run finds zeros, and 0 is the start step, which runs the next code
    // at once. That next code is 0 again, a second start, so the run returns an error instead of
    // going on from zero to zero.
    auto run = Run({});
    int64_t done = 0;
    EXPECT_EQ(run->Dispatch(done), CoreSample::kErrBadStepList);
}

TEST_F(CoreSampleTest, RampSizeFromTargetGamma) {
    // Code 111 picks the ramp from the target gamma: 0 takes the 16-level ramp (highest index 15),
    // 2.2 and 1.8 the 8-level one (highest index 7).
    for (const auto& [gamma, expected] : std::vector<std::pair<double, int64_t>>{{0, 15}, {2.2, 7}, {1.8, 7}}) {
        Globals::gGamma->SetTargetGamma(gamma);
        if (Globals::gGamma->GetTargetGamma() != gamma)
            continue; // the correction object may refuse a value
        auto run = Run({111, 33});
        int64_t done = 0;
        run->Dispatch(done);
        EXPECT_EQ(run->mSamplesToTake, expected) << gamma;
    }
}

TEST_F(CoreSampleTest, SectionsAreDroppedUnlessFullCalibration) {
    CoreSample run;
    // The arguments are the code, whether codes are being dropped at that point, and whether this
    // is a full calibration. 105 starts dropping, 57 is dropped because dropping is on, and 106
    // ends it and is itself kept.
    EXPECT_TRUE(run.CheckSkip(105, false, false));
    EXPECT_FALSE(run.CheckSkip(106, true, false));
    EXPECT_TRUE(run.CheckSkip(57, true, false));
    EXPECT_FALSE(run.CheckSkip(105, false, true));
    const std::vector<Enums::eCS> source = {7, 105, 92, 17, 106, 52, 33};
    run.CopyTaskList(source, false);
    // 105, 92 and 17 fall out while 106 stays, so seven codes shrink to four. The kept codes move
    // up without gaps, which is why the first four entries are compared.
    EXPECT_EQ(std::vector<Enums::eCS>(run.mTaskList.begin(), run.mTaskList.begin() + 4),
              (std::vector<Enums::eCS>{7, 106, 52, 33}));
    CoreSample full;
    full.CopyTaskList(source, true);
    EXPECT_EQ(std::vector<Enums::eCS>(full.mTaskList.begin(), full.mTaskList.begin() + 7), source);
}

TEST_F(CoreSampleTest, ProgressCountsPatchesAndRampLevels) {
    // Nine patches in all: one white from code 19 and eight ramp levels from code 25. The other
    // codes read nothing and do not count.
    auto run = Run({0, 17, 55, 19, 25, 29, 33});
    EXPECT_EQ(run->TotalTasks(), 9);
    int64_t done = 0;
    int guard = 0;
    // Code 25 takes one level for each dispatch and stays the current task until the ramp is done,
    // so the loop needs more turns than the list has codes; the guard of 50 leaves room for that.
    while (done == 0 && guard++ < 50)
        ASSERT_EQ(run->Dispatch(done), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(run->TaskCount(), 9);
    // The levels of the 8-level ramp are 32 apart and end at 255: index 0 is 31 (0x1F), index 3 is
    // 4 * 32 - 1 = 127 and index 7 is 255.
    EXPECT_EQ(run->mGraPatches[0], 0x1F1F1Fu);
    EXPECT_EQ(run->mGraPatches[7], 0xFFFFFFu);
    EXPECT_EQ(run->mGrayPoint.Y, run->mGraSamples[3].Y); // level 127 of an 8-level ramp
    // Code 19 reads white before the ramp does, yet the run's white point matches the ramp's last
    // sample.
    EXPECT_EQ(run->mWhitePoint.Y, run->mGraSamples[7].Y);
}

TEST_F(CoreSampleTest, RecipeListsHaveTheirEnd) {
    // The luminance mode is varied only to show that it leaves the list alone: the expected list
    // depends on the run mode, with 99 taking the white-point list and 0 and 1 the standard one.
    for (int64_t mode : {0, 1, 99}) {
        for (int64_t luminanceMode : {0, 1}) {
            Globals::gGamma->mLuminanceMode = luminanceMode;
            CalibrateG run;
            run.InitTaskList(mode);
            const auto& expected = mode == 99 ? CalibrateG::WhitePointList() : CalibrateG::StandardList();
            // Vectors are equal only if their sizes are, so this also fixes both recipes at 23
            // codes. A recipe that gains or loses a step needs the 23 here and the indices below
            // changed with it.
            EXPECT_EQ(std::vector<Enums::eCS>(run.mTaskList.begin(), run.mTaskList.begin() + 23), expected);
            EXPECT_EQ(run.mTaskList[22], 33);
            EXPECT_EQ(run.mTaskList[23], 0);
        }
    }
}

// Zero is light's least value and a valid reading (an emissive black without noise); only what no light can give
// is a sensor fault.
TEST(ReadingCheck, OnlyWhatCannotBeLightIsBad) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        XYZColor xyz;
        bool bad;
    } cases[] = {
        {{0.0, 0.0, 0.0}, false},      {{-0.0, 0.0, -0.0}, false}, {{1e-300, 0.0, 0.0}, false},
        {{95.0, 100.0, 108.0}, false}, {{0.0, -1e-9, 0.0}, true},  {{-0.1, 0.2, 0.3}, true},
        {{0.1, 0.2, -0.3}, true},      {{nan, 0.0, 0.0}, true},    {{0.0, inf, 0.0}, true},
        {{0.0, 0.0, -inf}, true},
    };
    // The second overload judges one number and is given Y alone, so a row can be bad as a triple
    // and good here: {-0.1, 0.2, 0.3} fails on X while its Y of 0.2 passes. Writing the
    // expectation as a negated range makes NaN bad, since every comparison with NaN is false; -0.0
    // passes because it equals 0.
    for (const auto& c : cases) {
        EXPECT_EQ(CoreSample::IsBadReading(c.xyz), c.bad) << c.xyz.X << " " << c.xyz.Y << " " << c.xyz.Z;
        EXPECT_EQ(CoreSample::IsBadReading(c.xyz.Y), !(c.xyz.Y >= 0.0 && c.xyz.Y < inf)) << c.xyz.Y;
    }
}

TEST_F(CoreSampleTest, FailedReadingIsNotStored) {
    simulation::World world = simulation::World::BuiltIn();
    // The fault hits the second reading, which is level 1 of the ramp, so one good sample comes
    // before it.
    world.instrument.faults.push_back({2, simulation::InstrumentFault::Kind::Fail, 3005});
    SetWorld(world);
    RecordingView view;
    auto run = Run({55, 25, 33}, &view);
    int64_t done = 0;
    ASSERT_EQ(run->Dispatch(done), 0); // 55
    ASSERT_EQ(run->Dispatch(done), 0); // level 0
    EXPECT_EQ(run->Dispatch(done), 3005);
    // The run stays where it failed: the index still points at level 1, the task is still 25 and
    // the sample slot is still zero. Only a successful reading moves them on.
    EXPECT_EQ(run->mArrayIndex, 1);
    EXPECT_EQ(run->mTask, 25);
    EXPECT_EQ(run->mGraSamples[1].Y, 0);
    ASSERT_EQ(view.failures.size(), 1u);
    EXPECT_EQ(view.failures[0].code, 3005);
}

TEST_F(CoreSampleTest, SanityCheck) {
    struct Case {
        double black, white;
        int64_t expected;
        const char* messageEnd;
    };
    // The rows sit on both sides of the limits: with black at 10, a white of 15 is refused and
    // 15.1 passes. An empty messageEnd matches any text, so only the row with "(10.0, 15.0)"
    // checks the ending.
    for (const Case& c : {Case{0.3, 10, 747, ""}, Case{0.31, 1.2, 747, ""}, Case{0.2, 10.01, 0, ""},
                          Case{10, 15, 747, "(10.0, 15.0)"}, Case{10, 15.1, 0, ""}, Case{0.2, 120, 0, ""}}) {
        RecordingView view;
        CoreSample run;
        run.Bind(ProgramContext(&view));
        EXPECT_EQ(run.SanityCheck({0, c.black, 0}, {0, c.white, 0}), c.expected) << c.black << " " << c.white;
        ASSERT_EQ(view.failures.size(), c.expected ? 1u : 0u);
        if (!c.expected)
            continue;
        // The window is ended before the failure is shown.
        EXPECT_EQ(view.calls, QStringList({"end 747", "failure 747"}));
        EXPECT_TRUE(view.failures[0].text.endsWith(c.messageEnd)) << view.failures[0].text.toStdString();
    }
}

TEST_F(CoreSampleTest, GamutCheckAsksAboveTheCorrectedBoundary) {
    // The loop below writes the "Gamut" value into the display's record, and an index of -1 means
    // there is none to write to.
    if (Globals::gGamma->mDI_Index == -1)
        GTEST_SKIP() << "the simulated display has no record";
    // All primaries get the same Y of 1, so they differ in chromaticity alone.
    auto xyz = [](double x, double y) { return ColorSpaces::xyY2XYZ(Types::xyYColor{x, y, 1.0}); };
    const XYZColor sR = xyz(0.64, 0.33), sG = xyz(0.30, 0.60), sB = xyz(0.15, 0.06);
    const XYZColor pR = xyz(0.68, 0.32), pG = xyz(0.265, 0.69), pB = xyz(0.15, 0.06);
    RecordingView view;
    // Answering No turns each question into the result 767, so a row shows both whether the run
    // asked and that it obeyed the answer.
    view.answer = false; // No
    struct Case {
        const char* gamut;
        bool wide;
        int asks;
        int64_t result;
    };
    // A record of "1" stands against a wide panel and "2" against one that is not, and only such a
    // mismatch asks. Other values never ask, including "1e30" and "-1e19", which lie outside the
    // range of a 64-bit integer.
    for (const Case& c :
         {Case{"1", false, 0, 0}, Case{"1", true, 1, 767}, Case{"2", true, 0, 0}, Case{"2", false, 1, 767},
          Case{"0", true, 0, 0}, Case{"-1", true, 0, 0}, Case{"1e30", true, 0, 0}, Case{"-1e19", false, 0, 0}}) {
        view.questions.clear();
        DisplayInfo::SetValue(Globals::gGamma.get(), "Gamut", c.gamut);
        CoreSample run;
        run.Bind(ProgramContext(&view));
        const int64_t r = c.wide ? run.TechCheck(pR, pG, pB, {}) : run.TechCheck(sR, sG, sB, {});
        EXPECT_EQ(int(view.questions.size()), c.asks) << c.gamut << " wide " << c.wide;
        EXPECT_EQ(r, c.result) << c.gamut << " wide " << c.wide;
    }
    // The boundary is a share of P3: a panel with P3's red and blue and a green short of it covers 93 % of P3 (and
    // only 83 % of NTSC) and reads as wide; an sRGB panel covers 80 % of P3.
    const XYZColor nearG = xyz(0.30, 0.62);
    // The questions from the last row would otherwise still be here and upset the count of one
    // below.
    view.questions.clear();
    DisplayInfo::SetValue(Globals::gGamma.get(), "Gamut", "1");
    CoreSample run;
    run.Bind(ProgramContext(&view));
    EXPECT_EQ(run.TechCheck(pR, nearG, pB, {}), 767);
    ASSERT_EQ(view.questions.size(), 1u);
    // The whole value is compared, with the measured percentage already put in place of "#1" in
    // the text.
    EXPECT_EQ(view.questions[0], (RunQuestion{767, "CoreSample", "TechCheck",
                                              Tolva3_10_Strings::IDS_PossiblyWideGamut().replace("#1", "93"),
                                              "dontShowAgain_CoreSampleTechCheck"}));
    EXPECT_EQ(ColorSpaces::PercentOfColorspace(ColorSpaces::Standard::P3, sR, sG, sB), 80);
    // Yes goes on; so does a run without a view, which has nobody to ask.
    view.answer = true;
    EXPECT_EQ(run.TechCheck(pR, nearG, pB, {}), 0);
    CoreSample unseen;
    unseen.Bind(ProgramContext());
    EXPECT_EQ(unseen.TechCheck(pR, nearG, pB, {}), 0);
}

// A run that fails reports the failure through its view as a value (the code, where it arose and the text, in the
// form the window shows it) and ends with the same code.
TEST_F(CoreSampleTest, FailuresReachTheViewAsValues) {
    // A display object on no display: its video-LUT routines fail.
    Lutrix nowhere{display::ActiveDisplay{}};
    std::vector<uint32_t> r, g, b;
    int64_t n = 0, top = 0;
    // The expected codes are taken from the routines themselves, so the table holds whatever they
    // return here. They must not be 0, or the two rows that use them would expect success.
    const int64_t lutCode = DeviceSupport::GetLUT(0, r, g, b, n);
    const int64_t topsCode = DeviceSupport::GetWhitepointLUT(0, top, top, top);
    ASSERT_NE(lutCode, 0);
    ASSERT_NE(topsCode, 0);
    using Form = RunFailure::Form;
    struct Case {
        const char* name;
        std::vector<Enums::eCS> list;
        std::optional<simulation::InstrumentFault::Kind> fault; // of the first reading
        double black, white;                                    // the readings the sanity check sees
        bool onNowhere;
        RunFailure failure;
    };
    // Failed readings and implausible results ask for the error dialog, the failed video-LUT calls
    // for a message box. A reading of NaN comes back from the sensor without an error and is
    // caught by the run's own check, hence 748 and not 3005.
    const Case cases[] = {
        {"sensor fails",
         {19, 33},
         simulation::InstrumentFault::Kind::Fail,
         0,
         0,
         false,
         {3005, "CoreSample", "ReadPatch", Tolva3_10_Strings::IDS_Text22(), Form::ErrorDialog}},
        {"reading cannot be light",
         {19, 33},
         simulation::InstrumentFault::Kind::NaN,
         0,
         0,
         false,
         {748, "CoreSample", "ReadPatch", Tolva3_10_Strings::IDS_Text22(), Form::ErrorDialog}},
        {"no white",
         {98, 33},
         {},
         0.1,
         8,
         false,
         {747, "CoreSample", "SanityCheck", Tolva3_10_StringsCHANGED::IDS_MeasurementInvalid(), Form::ErrorDialog}},
        {"no contrast",
         {98, 33},
         {},
         10,
         15,
         false,
         {747, "CoreSample", "SanityCheck", Tolva3_10_Strings::IDS_UnexpectedValue() + " (10.0, 15.0)",
          Form::ErrorDialog}},
        {"LUT not saved",
         {107, 33},
         {},
         0,
         0,
         true,
         {lutCode, "CoreSample", "Dispatch", QStringLiteral("CoreSample.Dispatch - GetLUT (%1)").arg(lutCode),
          Form::MessageBox}},
        {"white-point tops not read",
         {77, 33},
         {},
         0,
         0,
         true,
         {topsCode, "CoreSample", "IterateWP",
          QStringLiteral("CalibrateG.IterateWP-GetWhitepointLUT returned err = %1").arg(topsCode), Form::MessageBox}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simulation::World world = simulation::World::BuiltIn();
        if (c.fault)
            world.instrument.faults.push_back({1, *c.fault, simulation::InstrumentFault::kDefaultCode});
        SetWorld(world);
        RecordingView view;
        struct Listed : CoreSample {
            std::vector<Enums::eCS> codes;
            void InitTaskList(int64_t) override { SetTaskList(codes); }
        } run;
        run.codes = c.list;
        // Only the LUT rows get the display object without a display; sensor, view and clock are
        // the usual ones, so the failure can come from nowhere else.
        run.FinishCreateSelf(
            c.onNowhere ? RunContext{nowhere, *Globals::gSensor, &view, *mClock} : ProgramContext(&view), 0);
        // Set after FinishCreateSelf and before Dispatch, because code 98 judges the points the
        // run holds at that moment. The other rows leave them at 0.
        run.mBlackPoint = {0, c.black, 0};
        run.mWhitePoint = {0, c.white, 0};
        int64_t done = 0;
        EXPECT_EQ(run.Dispatch(done), c.failure.code);
        ASSERT_EQ(view.failures.size(), 1u);
        EXPECT_EQ(view.failures[0], c.failure)
            << view.failures[0].code << " " << view.failures[0].where.toStdString() << " "
            << view.failures[0].name.toStdString() << " " << view.failures[0].text.toStdString();
        // The fixture's hook collects the text of any error dialog that is shown, so an empty list
        // means the run left the showing to its view.
        EXPECT_TRUE(mErrorDialogs.isEmpty()) << "the run shows nothing itself";
    }
}

} // namespace
