// The white-point, luminance, iterative and gray-balanced runs and their recipes, played end to end in a measuring
// window on the simulated panel (no instrument noise, instant readings, an injected clock), and faced with a sensor
// that fails or reads what cannot be light part-way.
#include "calibrator/core/Utils.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/history/HistoryReader.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/CalibrateGB.h"
#include "calibrator/measure/CalibrateGBL.h"
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/measure/CalibrateGI.h"
#include "calibrator/measure/CalibrateGIL.h"
#include "calibrator/measure/CalibrateGL.h"
#include "calibrator/measure/CoreGrayBalanced.h"
#include "calibrator/measure/RecipeChoice.h"
#include "calibrator/measure/tests/MeasureRunsFixture.h"
#include "calibrator/measure/tests/ProgramContext.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/icc/ICCSupport.h"
#include "common/records/DisplayInfo.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/EngineProfileData.h"

#include <QFile>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using measuretest::FlakySensor;
using measuretest::Lut;

enum class Recipe { GI, GL, GIL, GB, GBL, GBL_ARLS };

const char* Name(Recipe r) {
    switch (r) {
    case Recipe::GI:
        return "GI";
    case Recipe::GL:
        return "GL";
    case Recipe::GIL:
        return "GIL";
    case Recipe::GB:
        return "GB";
    case Recipe::GBL:
        return "GBL";
    case Recipe::GBL_ARLS:
        return "GBL_ARLS";
    }
    return "";
}

bool GrayBalanced(Recipe r) { return r == Recipe::GB || r == Recipe::GBL || r == Recipe::GBL_ARLS; }
bool WithLuminance(Recipe r) { return r != Recipe::GI && r != Recipe::GB; }

std::unique_ptr<CoreSample> Make(Recipe r) {
    switch (r) {
    case Recipe::GI:
        return std::make_unique<CalibrateGI>();
    case Recipe::GL:
        return std::make_unique<CalibrateGL>();
    case Recipe::GIL:
        return std::make_unique<CalibrateGIL>();
    case Recipe::GB:
        return std::make_unique<CalibrateGB>();
    case Recipe::GBL:
        return std::make_unique<CalibrateGBL>();
    case Recipe::GBL_ARLS:
        return std::make_unique<CalibrateGBL_ARLS>();
    }
    return nullptr;
}

// The room-light recipe, telling before each profile save (that level's correction loaded) which level it saves.
class RoomLightRun : public CalibrateGBL_ARLS {
public:
    std::function<void(const QString&, const CoreSample&)> beforeSave;
    QString failAt; // the level whose save fails, as a full disk would
    int64_t SaveProfile(const QString& suffix) override {
        if (beforeSave)
            beforeSave(suffix, *this);
        return suffix == failAt ? 3 : CalibrateGBL_ARLS::SaveProfile(suffix);
    }
};

// What a display profile says of the white it describes, read back with Little CMS: the luminance tag (cd/m2), the
// media white (relative, Y 1) and the white its chromatic adaptation takes to the PCS white. Zeros for what is absent.
struct ProfileWhite {
    XYZColor luminance{}, mediaWhite{}, adaptedWhite{};
};

ProfileWhite ReadProfileWhite(const QString& path) {
    ProfileWhite white;
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (profile == nullptr)
        return white;
    if (const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigLuminanceTag)))
        white.luminance = {lumi->X, lumi->Y, lumi->Z};
    if (const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag)))
        white.mediaWhite = {wtpt->X, wtpt->Y, wtpt->Z};
    cmsMAT3 inverse;
    if (const auto* chad = static_cast<const cmsMAT3*>(cmsReadTag(profile, cmsSigChromaticAdaptationTag));
        chad && _cmsMAT3inverse(chad, &inverse)) {
        const cmsCIEXYZ* d50 = cmsD50_XYZ();
        const cmsVEC3 pcs{{d50->X, d50->Y, d50->Z}};
        cmsVEC3 source;
        _cmsMAT3eval(&source, &inverse, &pcs);
        white.adaptedWhite = {source.n[0], source.n[1], source.n[2]};
    }
    cmsCloseProfile(profile);
    return white;
}

// The gray of a level as the instrument sees it now.
XYZColor Gray(int level) {
    CTamsin meter;
    meter.SetColor(level, level, level);
    XYZColor xyz{};
    meter.ReadXYZ(50, xyz, 0, 0);
    return xyz;
}

// The chromaticity and luminance of b relative to a: |dx| + |dy| and Y(b) / Y(a) - 1.
std::pair<double, double> WhiteDifference(const XYZColor& a, const XYZColor& b) {
    const Types::xyYColor p = ColorSpaces::XYZ2xyY(a), q = ColorSpaces::XYZ2xyY(b);
    return {std::abs(p.x - q.x) + std::abs(p.y - q.y), b.Y / a.Y - 1.0};
}

class MeasureRuns : public measuretest::RunFixture {
protected:
    void Prepare(Recipe recipe) { RunFixture::Prepare(GrayBalanced(recipe), WithLuminance(recipe)); }

    // What a run did in one of its steps: the run's result, the readings taken while the step was the run's, and
    // the LUT on the display as the step began.
    struct StepSeen {
        int64_t result = 0;
        int64_t reads = 0;
        Lut shown;
    };
    // Plays the recipe, its sensor failing in step code when failing.
    StepSeen PlayWatchingStep(Recipe recipe, Enums::eCS code, bool failing) {
        StepSeen seen;
        mSensor->failedInTask = -1;
        mSensor->failInTask = failing ? code : -1;
        int64_t readsBefore = -1, readsAfter = -1;
        seen.result = Play(Make(recipe), [&](const CoreSample& run) {
            if (run.mTask == code && readsBefore < 0) {
                readsBefore = mSensor->reads;
                seen.shown = CurrentLUT();
            }
            if (run.mTask != code && readsBefore >= 0 && readsAfter < 0)
                readsAfter = mSensor->reads;
            return false;
        });
        mSensor->failInTask = -1;
        if (readsAfter < 0)
            readsAfter = mSensor->reads;
        seen.reads = readsAfter - readsBefore;
        return seen;
    }
};

class RecipeRuns : public MeasureRuns, public ::testing::WithParamInterface<Recipe> {};

// The tube and projector lists (black and white phases, brightness adjustment without the maximum phase) run to
// their end as well.
TEST_P(RecipeRuns, CompletesOnTubeAndProjectorLists) {
    const Recipe recipe = GetParam();
    for (const int64_t type : {1, 2}) {
        SCOPED_TRACE(type);
        Prepare(recipe);
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(type));
        EXPECT_EQ(Play(Make(recipe)), 1) << mMessages.join(" | ").toStdString();
        EXPECT_TRUE(HistoryWritten());
        DisplayInfo::ClearTable();
        Globals::gGamma->mDI_Index = -1;
        QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
    }
}

TEST_P(RecipeRuns, CompletesAndReachesTheTargetsOnTheSimulatedPanel) {
    const Recipe recipe = GetParam();
    Prepare(recipe);
    ASSERT_EQ(Play(Make(recipe)), 1) << Name(recipe) << " " << mMessages.join(" | ").toStdString();
    EXPECT_TRUE(HistoryWritten());

    // Verified through the instrument against the display correction's aims: white within 0.3 dE00 of the target
    // white, the tone curve within 0.02 of gamma 2.2 from 10 % to 90 %, the luminance within 0.5 % of the target,
    // and for the gray-balanced recipes every gray within 0.5 dE00 of neutral.
    const calibrationcheck::Figures f = Check();
    EXPECT_LE(f.whiteDE00, 0.3) << Name(recipe);
    EXPECT_LE(f.gammaErr, 0.02) << Name(recipe);
    if (GrayBalanced(recipe)) {
        EXPECT_LE(f.grayDE00Max, 0.5) << Name(recipe);
    }
    if (WithLuminance(recipe)) {
        EXPECT_LE(std::abs(f.lumErrPct), 0.5) << Name(recipe);
    }
}

// The room-light recipe, full (a display never calibrated) and then fast (the same display again): three profiles,
// one per level, in one folder, the dim-room one (the last target) in use; each level's correction brings the white
// to that level's luminance, and each level's profile describes the white the instrument reads as it is saved, in
// its luminance tag, its media white and its chromatic adaptation.
TEST_F(MeasureRuns, RoomLightProfilesDescribeTheirOwnLevel) {
    Prepare(Recipe::GBL_ARLS);
    Globals::gGamma->SetTargetName(QStringLiteral("2.2-6500 120 - default"));
    const std::pair<QString, double> levels[] = {{QStringLiteral("_high"), CalibrateGBL_ARLS::kRecommendedWhite[2]},
                                                 {QStringLiteral("_med"), CalibrateGBL_ARLS::kRecommendedWhite[1]},
                                                 {QStringLiteral("_low"), CalibrateGBL_ARLS::kRecommendedWhite[0]}};
    QStringList runs;
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "fast");
        // The display has no record before the first run: the record its first save makes names the sensor, so the
        // second run is fast.
        struct Shown {
            QString suffix;
            XYZColor white, black;
        };
        std::vector<Shown> saved;
        bool fullList = false;
        auto run = std::make_unique<RoomLightRun>();
        run->beforeSave = [&](const QString& suffix, const CoreSample& r) {
            saved.push_back({suffix, White(), Gray(0)});
            fullList =
                std::find(r.mTaskList.begin(), r.mTaskList.end(), CoreGrayBalanced::kDownloadGB) != r.mTaskList.end();
        };
        ASSERT_EQ(Play(std::move(run)), 1) << mMessages.join(" | ").toStdString();
        // Nor does the start step of the first run complain of the missing record.
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(" | ").toStdString();
        EXPECT_EQ(fullList, full);
        // The history holds one record per level, marked as one run (and apart from the run before).
        const HistoryReader::Result history = HistoryReader::ReadFile(
            DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        ASSERT_GE(history.records.size(), 3u);
        const QString mark = history.records[history.records.size() - 3].run;
        EXPECT_FALSE(mark.isEmpty());
        for (size_t i = history.records.size() - 3; i < history.records.size(); ++i)
            EXPECT_EQ(history.records[i].run, mark);
        EXPECT_FALSE(runs.contains(mark));
        runs << mark;
        EXPECT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), CalibrateGBL_ARLS::kRecommendedWhite[0]);
        QString path;
        ASSERT_EQ(Globals::gGamma->GetProfilePath(path), 0);
        const QFileInfo low(path);
        EXPECT_TRUE(low.completeBaseName().endsWith(QStringLiteral("_low"))) << path.toStdString();

        ASSERT_EQ(saved.size(), std::size(levels));
        for (size_t i = 0; i < std::size(levels); ++i) {
            SCOPED_TRACE(levels[i].first.toStdString());
            EXPECT_EQ(saved[i].suffix, levels[i].first);
            const XYZColor shown = saved[i].white;
            EXPECT_NEAR(shown.Y, levels[i].second, levels[i].second * 0.04);

            const QString sibling = low.dir().filePath(low.fileName().replace(QStringLiteral("_low"), levels[i].first));
            ASSERT_TRUE(QFileInfo::exists(sibling));
            // Each carries the uncorrected primaries and white.
            XYZColor red, green, blue, white;
            EXPECT_EQ(ICCSupport::QV02_Read(QFileInfo(sibling), red, green, blue, white), 0);
            EXPECT_GT(white.Y, 0.0);

            const ProfileWhite described = ReadProfileWhite(sibling);
            const double luminance = described.luminance.Y;
            const XYZColor media{described.mediaWhite.X * luminance, described.mediaWhite.Y * luminance,
                                 described.mediaWhite.Z * luminance};
            const XYZColor adapted{described.adaptedWhite.X * luminance, described.adaptedWhite.Y * luminance,
                                   described.adaptedWhite.Z * luminance};
            for (const XYZColor& said : {described.luminance, media, adapted}) {
                const auto [chromaticity, relative] = WhiteDifference(shown, said);
                EXPECT_LE(chromaticity, 0.002) << said.X << " " << said.Y << " " << said.Z;
                EXPECT_LE(std::abs(relative), 0.002) << said.Y << " cd/m2 where the instrument reads " << shown.Y;
            }
            // The engine's own data in the profile holds the level's white and black as its calibrated readings.
            const std::optional<EngineProfileData> data = ReadEngineProfileData(sibling);
            ASSERT_TRUE(data.has_value());
            EXPECT_NEAR(data->readings.correctedWhite.Y, shown.Y, shown.Y * 0.002);
            EXPECT_NEAR(data->readings.correctedBlack.Y, saved[i].black.Y, saved[i].black.Y * 0.01);
            // Its target is the level's, and so no longer the one the display's target was named after.
            EXPECT_EQ(data->target.fileWhite, levels[i].second);
            EXPECT_EQ(data->target.name.toStdString(), Tolva3_10_Strings::IDS_UntitledTarget().toStdString());
        }
    }
}

// The steps of each recipe whose own loops take readings (white point, white point and luminance, stability,
// maximum luminance, gray refinement) and that a run on the simulated panel reaches with a reading.
// A room-light run whose later save fails leaves the display's profile as it was before the run: the level saved
// first is not left in use, whether the display had a profile or none.
TEST_F(MeasureRuns, AFailedRoomLightSaveLeavesTheProfileAsBefore) {
    Prepare(Recipe::GBL_ARLS);
    const auto assigned = [] {
        QString path;
        Globals::gGamma->GetProfilePath(path);
        return path;
    };
    // First with the profile the display has at the start, then with the profile of a run that completed.
    for (const bool calibratedBefore : {false, true}) {
        SCOPED_TRACE(calibratedBefore ? "a profile of an earlier run" : "the profile the display started with");
        if (calibratedBefore) {
            ASSERT_EQ(Play(std::make_unique<RoomLightRun>()), 1) << mMessages.join(" | ").toStdString();
            mMessages.clear();
        }
        const QString before = assigned();
        auto run = std::make_unique<RoomLightRun>();
        run->failAt = QStringLiteral("_med");
        EXPECT_NE(Play(std::move(run)), 1);
        EXPECT_EQ(assigned(), before);
    }
}

std::vector<Enums::eCS> LoopSteps(Recipe r) {
    switch (r) {
    case Recipe::GI:
        return {99};
    case Recipe::GL:
        return {90, 82, 78};
    case Recipe::GIL:
        return {90, 82, 78, 99};
    case Recipe::GB:
        return {};
    case Recipe::GBL:
        return {78};
    case Recipe::GBL_ARLS:
        return {78};
    }
    return {};
}

// For each recipe, a reading fails (or reads below zero) early, in the middle, near the end and in each of its loops:
// the run ends with the code, the display's LUT is the one it had before the run, and no calibration is recorded.
TEST_P(RecipeRuns, AFailedReadingEndsTheRunWithItsCodeAndTheOldLUT) {
    const Recipe recipe = GetParam();
    Prepare(recipe);
    ASSERT_EQ(Play(Make(recipe)), 1);
    const int64_t total = mSensor->reads;
    ASSERT_EQ(Globals::gGamma->mDI_Index == -1, recipe != Recipe::GBL_ARLS);
    ASSERT_GT(total, 20);

    struct Case {
        int64_t at;
        Enums::eCS task;
    };
    std::vector<Case> cases = {{8, -1}, {total / 2, -1}, {total * 3 / 4, -1}};
    for (Enums::eCS task : LoopSteps(recipe))
        cases.push_back({0, task});
    for (const bool impossible : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(recipe)) + (impossible ? " negative" : " failure") + " at reading " +
                         std::to_string(c.at) + " / in step " + std::to_string(c.task));
            QFile::remove(
                DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
            // A distinctive LUT on the display before the run.
            display::DisplayServices::SetTransferByFormula(Globals::gGamma->GetMonitorHandle(), 0.0f, 0.9f, 1.1f, 0.0f,
                                                           0.8f, 1.0f, 0.0f, 0.85f, 0.9f);
            const Lut before = CurrentLUT();
            // The room-light recipe records the display; every run starts from a display without a record.
            DisplayInfo::ClearTable();
            Globals::gGamma->mDI_Index = -1;
            mSensor->reads = 0;
            mSensor->failAt = c.at;
            mSensor->failInTask = c.task;
            mSensor->failedInTask = -1;
            mSensor->impossible = impossible;
            const int64_t result = Play(Make(recipe));
            ASSERT_NE(mSensor->failedInTask, -1) << "the run took no reading there";
            if (c.task != -1) {
                EXPECT_EQ(mSensor->failedInTask, c.task);
            }
            EXPECT_EQ(result, impossible ? CoreSample::kErrBadReading : FlakySensor::kFailCode);
            EXPECT_TRUE(CurrentLUT() == before);
            EXPECT_FALSE(HistoryWritten());
        }
    }
    mSensor->failAt = 0;
    mSensor->failInTask = -1;
}

// The instrument itself fails, disconnects or answers with no number (faults of the simulated world) early, in the
// middle and late in each recipe: the run ends with the code and shows it, the display keeps the LUT it had before
// the run, and no calibration is recorded.
TEST_P(RecipeRuns, InstrumentFaultsEndTheRunWithTheOldLUT) {
    const Recipe recipe = GetParam();
    Prepare(recipe);
    ASSERT_EQ(Play(Make(recipe)), 1);
    const int64_t total = simulation::World::Current().ReadingsTaken();
    ASSERT_GT(total, 20);
    using Kind = simulation::InstrumentFault::Kind;
    constexpr int64_t kCode = 3321;
    const struct {
        Kind kind;
        const char* name;
        int64_t result;
    } kinds[] = {{Kind::Fail, "fail", kCode},
                 {Kind::Disconnect, "disconnect", Probex::kErrorDisconnected},
                 {Kind::NaN, "nan", CoreSample::kErrBadReading}};
    for (const auto& kind : kinds) {
        for (const int64_t at : {int64_t{3}, total / 2, total - 3}) {
            SCOPED_TRACE(std::string(Name(recipe)) + " " + kind.name + " at reading " + std::to_string(at));
            QFile::remove(
                DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
            DisplayInfo::ClearTable();
            Globals::gGamma->mDI_Index = -1;
            display::DisplayServices::SetTransferByFormula(Globals::gGamma->GetMonitorHandle(), 0.0f, 0.9f, 1.1f, 0.0f,
                                                           0.8f, 1.0f, 0.0f, 0.85f, 0.9f);
            const Lut before = CurrentLUT();
            simulation::World world = simulation::World::Current();
            world.instrument.faults = {{at, kind.kind, kCode}};
            simulation::World::SetCurrent(world);
            mErrorDialogs = 0;
            EXPECT_EQ(Play(Make(recipe)), kind.result);
            EXPECT_GE(simulation::World::Current().ReadingsTaken(), at);
            EXPECT_TRUE(CurrentLUT() == before);
            EXPECT_FALSE(HistoryWritten());
            EXPECT_GE(mErrorDialogs, 1);
        }
    }
}

// Cancelled half-way through its readings, each recipe gives the display its LUT of before the run back and
// records nothing.
TEST_P(RecipeRuns, CancelledHalfWayLeavesTheDisplayAsItWas) {
    const Recipe recipe = GetParam();
    Prepare(recipe);
    ASSERT_EQ(Play(Make(recipe)), 1);
    const int64_t total = mSensor->reads;
    QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
    DisplayInfo::ClearTable();
    Globals::gGamma->mDI_Index = -1;
    display::DisplayServices::SetTransferByFormula(Globals::gGamma->GetMonitorHandle(), 0.0f, 0.9f, 1.1f, 0.0f, 0.8f,
                                                   1.0f, 0.0f, 0.85f, 0.9f);
    const Lut before = CurrentLUT();
    mSensor->reads = 0;
    EXPECT_EQ(Play(Make(recipe), [&](const CoreSample&) { return mSensor->reads >= total / 2; }), 2);
    EXPECT_TRUE(CurrentLUT() == before);
    EXPECT_FALSE(HistoryWritten());
}

// A run is bound to a display and a sensor or not at all: without the one or the other, the measuring window
// refuses the run at binding with the failure a step reaching the absent object gives (the error shown, the run
// ended with kErrStepFailed), and not one step is played.
TEST_P(RecipeRuns, WithoutTheDisplayOrTheSensorTheRunIsRefusedAtBinding) {
    const Recipe recipe = GetParam();
    Prepare(recipe);
    const Lut before = CurrentLUT();
    const std::shared_ptr<Lutrix> display = Globals::gGamma;
    const std::shared_ptr<Probex> sensor = Globals::gSensor;
    for (const bool withoutDisplay : {true, false}) {
        SCOPED_TRACE(testing::Message() << Name(recipe) << (withoutDisplay ? " without display" : " without sensor"));
        mErrorDialogs = 0;
        mSensor->reads = 0;
        (withoutDisplay ? Globals::gGamma.reset() : Globals::gSensor.reset());
        {
            MeasureDialog window(Make(recipe));
            window.FinishCreateSelf(ProgramWindowContext(), 0);
            EXPECT_TRUE(window.Ended());
            EXPECT_FALSE(window.mSampler->Bound());
            EXPECT_EQ(window.DoModal(), CoreSample::kErrStepFailed);
        }
        Globals::gGamma = display;
        Globals::gSensor = sensor;
        EXPECT_EQ(mErrorDialogs, 1);
        EXPECT_EQ(mSensor->reads, 0);
        EXPECT_TRUE(CurrentLUT() == before);
    }
}

// An unbound run has nothing to reach through: each step of the recipe's list played on it raises (a window ends
// the run with kErrStepFailed then) or passes, and none reaches the display's LUT or the sensor.
TEST_P(RecipeRuns, EveryStepOfAnUnboundRunRaisesOrPasses) {
    const Recipe recipe = GetParam();
    Prepare(recipe);
    std::unique_ptr<CoreSample> listed = Make(recipe);
    listed->FinishCreateSelf(ProgramContext(), 0);
    std::vector<Enums::eCS> codes;
    for (const Enums::eCS code : listed->mTaskList) {
        if (code == CoreSample::kEndOfList)
            break;
        codes.push_back(code);
    }
    ASSERT_FALSE(codes.empty());
    const Lut before = CurrentLUT();
    mSensor->reads = 0;
    for (const Enums::eCS code : codes) {
        SCOPED_TRACE(testing::Message() << Name(recipe) << " step " << code);
        std::unique_ptr<CoreSample> run = Make(recipe);
        run->mTask = code;
        int64_t done = 0;
        try {
            run->Dispatch(done);
        } catch (const std::exception&) {
            // The window ends the run with kErrStepFailed.
        }
    }
    EXPECT_EQ(mSensor->reads, 0);
    EXPECT_TRUE(CurrentLUT() == before);
}

INSTANTIATE_TEST_SUITE_P(AllRecipes, RecipeRuns,
                         ::testing::Values(Recipe::GI, Recipe::GL, Recipe::GIL, Recipe::GB, Recipe::GBL,
                                           Recipe::GBL_ARLS),
                         [](const ::testing::TestParamInfo<Recipe>& info) { return std::string(Name(info.param)); });

// In the matching track the luminance recipes refine the white through the new correction right after its download
// (step 68), and reach the targets all the same; a failed reading there ends the run with its code. A run of one
// display lists the step in the gray-balanced recipe alone (ARunOfOneDisplayRefinesItsWhiteOnAnEightBitStage).
TEST_F(MeasureRuns, MatchingRunsRefineTheWhiteAfterTheDownload) {
    const struct {
        Recipe recipe;
        Enums::eCS download, fastDownload; // the code the refinement follows in a full and in a fast run
        bool listedAlone;                  // a run of one display lists the step too
    } cases[] = {{Recipe::GL, CoreSample::kDownloadCorrection, CoreSample::kDownloadCorrection, false},
                 {Recipe::GIL, CoreIterative::kRefineGray, CoreIterative::kRefineGray, false},
                 {Recipe::GBL, CoreGrayBalanced::kDownloadGB, CoreGrayBalanced::kDownloadGBFast, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.recipe));
        Prepare(c.recipe);
        std::array<Enums::eCS, CoreSample::kTaskListSize> listed{};
        auto list = [&](const CoreSample& run) {
            listed = run.mTaskList;
            return false;
        };
        ASSERT_EQ(Play(Make(c.recipe), list), 1) << mMessages.join(" | ").toStdString();
        EXPECT_EQ(std::find(listed.begin(), listed.end(), CoreSample::kRefineWhite) != listed.end(), c.listedAlone);
        Prepare(c.recipe);
        ASSERT_EQ(Play(Make(c.recipe), list, CoreSample::kRunModeMatching), 1) << mMessages.join(" | ").toStdString();
        const auto at = std::find(listed.begin(), listed.end(), CoreSample::kRefineWhite);
        ASSERT_NE(at, listed.begin());
        ASSERT_NE(at, listed.end());
        EXPECT_TRUE(*(at - 1) == c.download || *(at - 1) == c.fastDownload) << *(at - 1);
        const calibrationcheck::Figures f = Check();
        EXPECT_LE(f.whiteDE00, 0.3);
        EXPECT_LE(std::abs(f.lumErrPct), 0.5);
        EXPECT_LE(f.gammaErr, 0.02);

        Prepare(c.recipe);
        const Lut before = CurrentLUT();
        mSensor->failedInTask = -1;
        mSensor->failInTask = CoreSample::kRefineWhite;
        EXPECT_EQ(Play(Make(c.recipe), {}, CoreSample::kRunModeMatching), FlakySensor::kFailCode);
        EXPECT_EQ(mSensor->failedInTask, CoreSample::kRefineWhite);
        EXPECT_TRUE(CurrentLUT() == before);
        mSensor->failInTask = -1;
    }
}

// A run of one display refines its white through the new correction where the correction's white wants readings
// (a target white on a stage of 8 bits), at most two passes, the whites of the white-point loop counting among the
// readings: on a panel whose red and green lose light as a pair, which the grays do not show, the model alone puts
// the white a red code above the panel's best (0.41 CIEDE2000 where 0.22 is the best); the refinement brings it
// there. On a finer stage the step reads nothing, and the white is the model's; the gray kind lists no such step.
// The run's later reading on the linear LUT loads the correction back exactly as it was: a table entry between two
// of the table's levels stays where it was, not cut down to the lower one.
TEST_F(MeasureRuns, ARunOfOneDisplayRefinesItsWhiteOnAnEightBitStage) {
    constexpr int64_t kPass = lutrix::correction::kWhiteReadings;
    const simulation::World pairLoss = simulation::World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES) +
                                                                   QStringLiteral("/simulation/pair-loss-panels.json"));
    const struct {
        Recipe recipe;
        int bits;
        int64_t leastReads, mostReads;
        double white; // the largest CIEDE2000 of the white from the target (and luminance within 0.5 %); 0: none
    } cases[] = {{Recipe::GBL, 8, kPass, 2 * kPass, 0.25}, {Recipe::GBL, 10, 0, 0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.recipe) << " " << c.bits << " bits");
        simulation::World world = simulation::World::ForTests();
        const auto eightBit = std::find_if(pairLoss.panels.begin(), pairLoss.panels.end(),
                                           [](const auto& p) { return p.name == QLatin1String("pairloss-8bit"); });
        ASSERT_NE(eightBit, pairLoss.panels.end());
        simulation::Panel panel = *eightBit;
        panel.name = world.panels.front().name;
        panel.bounds = world.panels.front().bounds;
        panel.outputBits = c.bits;
        panel.outputBitsKnown = true;
        world.panels.front() = panel;
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        Prepare(c.recipe);
        const StepSeen seen = PlayWatchingStep(c.recipe, CoreSample::kRefineWhite, false);
        ASSERT_EQ(seen.result, 1) << mMessages.join(" | ").toStdString();
        EXPECT_GE(seen.reads, c.leastReads);
        EXPECT_LE(seen.reads, c.mostReads);
        // The table the display shows is the correction the display object holds, entry for entry.
        const uint32_t id = Globals::gGamma->GetMonitorHandle();
        const uint32_t size = display::DisplayServices::GammaTableCapacity(id);
        std::array<std::vector<float>, 3> shown{std::vector<float>(size), std::vector<float>(size),
                                                std::vector<float>(size)};
        uint32_t filled = 0;
        ASSERT_EQ(display::DisplayServices::GetTransferByTable(id, size, shown[0].data(), shown[1].data(),
                                                               shown[2].data(), filled),
                  display::kSuccess);
        const std::array<std::vector<double>, 3>& held = Globals::gGamma->Calibration().correction;
        for (size_t ch = 0; ch < 3; ++ch) {
            ASSERT_EQ(held[ch].size(), size_t(filled));
            for (size_t i = 0; i < held[ch].size(); ++i)
                ASSERT_NEAR(shown[ch][i], held[ch][i], 1e-6) << "channel " << ch << " entry " << i;
        }
        if (c.white > 0.0) {
            const calibrationcheck::Figures f = Check();
            EXPECT_LE(f.whiteDE00, c.white);
            EXPECT_LE(std::abs(f.lumErrPct), 0.5);
        }
    }
}

// The white-point loop alone: white, reset, iterate. It ends on the target chromaticity within its tolerance.
class WhitePointOnly : public CoreSample {
public:
    void InitTaskList(int64_t) override { SetTaskList({0, 17, 7, 19, 84, 77, 18, 29, 33}); }
};

TEST_F(MeasureRuns, WhitePointLoopConvergesOnTheTargetWhite) {
    Prepare(Recipe::GI);
    ASSERT_EQ(Play(std::make_unique<WhitePointOnly>()), 1);
    const Types::xyYColor got = ColorSpaces::XYZ2xyY(White()), want = TargetWhite();
    EXPECT_LE(std::abs(got.x - want.x), 0.001);
    EXPECT_LE(std::abs(got.y - want.y), 0.001);
}

TEST_F(MeasureRuns, AFailedReadingInTheWhitePointLoopEndsTheRun) {
    Prepare(Recipe::GI);
    for (const bool impossible : {false, true}) {
        SCOPED_TRACE(impossible ? "negative" : "failure");
        const Lut before = CurrentLUT();
        mSensor->failedInTask = -1;
        mSensor->failInTask = 77;
        mSensor->impossible = impossible;
        EXPECT_EQ(Play(std::make_unique<WhitePointOnly>()),
                  impossible ? CoreSample::kErrBadReading : FlakySensor::kFailCode);
        EXPECT_EQ(mSensor->failedInTask, 77);
        EXPECT_TRUE(CurrentLUT() == before);
    }
}

// Cancelled while a phase waits for the user (the white-point LUT of the loop on screen) or in the middle of the
// refinement: the display gets its LUT of before the run back and no calibration is recorded.
TEST_F(MeasureRuns, CancelledRunRestoresTheDisplay) {
    const struct {
        Recipe recipe;
        Enums::eCS step;
    } cases[] = {{Recipe::GL, CoreLuminance::kBrightnessAdjustEnd}, {Recipe::GI, CoreIterative::kRefineGray}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.recipe));
        Prepare(c.recipe);
        display::DisplayServices::SetTransferByFormula(Globals::gGamma->GetMonitorHandle(), 0.0f, 0.9f, 1.1f, 0.0f,
                                                       0.8f, 1.0f, 0.0f, 0.85f, 0.9f);
        const Lut before = CurrentLUT();
        int refineTicks = 0;
        const int64_t result = Play(Make(c.recipe), [&](const CoreSample& run) {
            return run.mTask == c.step && (c.step != CoreIterative::kRefineGray || ++refineTicks > 5);
        });
        EXPECT_EQ(result, 2);
        EXPECT_TRUE(CurrentLUT() == before);
        EXPECT_FALSE(HistoryWritten());
    }
}

// The display's record on file is that of the last run with a result: a run cancelled or ended by a failed reading
// leaves the file as it was, and a completed run writes into it the sensor it read with and the target it ran for.
TEST_F(MeasureRuns, OnlyACompletedRunWritesTheDisplaysRecord) {
    Prepare(Recipe::GL);
    Lutrix& display = *Globals::gGamma;
    display.SetTargetName(QStringLiteral("2.2-6500 120 - default"));
    DisplayInfo::UpdateRecord(&display);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &display);
    const QString file = DisplayInfo::GetRecordFolder().filePath(DisplayInfo::RecordFileOf(display.mDI_Index));
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    // The run's own target and room light, set after the record was last written.
    display.SetTargetName(QStringLiteral("Office"));
    display.SetAmbientLight({48.0, 50.75, 55.0});
    const struct {
        const char* name;
        int64_t failAt;
        int64_t cancelAt;
        int64_t result;
    } cases[] = {{"cancelled", 0, 10, 2}, {"failed reading", 10, 0, FlakySensor::kFailCode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mSensor->reads = 0;
        mSensor->failAt = c.failAt;
        mSensor->failedInTask = -1;
        EXPECT_EQ(Play(Make(Recipe::GL), [&](const CoreSample&) { return c.cancelAt && mSensor->reads >= c.cancelAt; }),
                  c.result);
        EXPECT_EQ(bytes(), before);
    }
    mSensor->failAt = 0;
    ASSERT_EQ(Play(Make(Recipe::GL)), 1) << mMessages.join(" | ").toStdString();
    QString version, serial;
    mSensor->GetDeviceInformation(version, serial);
    const QByteArray after = bytes();
    EXPECT_TRUE(after.contains("<CertificationTarget>Office</CertificationTarget>")) << after.toStdString();
    EXPECT_TRUE(after.contains("<AmbientEnvironment>50.7500</AmbientEnvironment>")) << after.toStdString();
    EXPECT_TRUE(after.contains("<SensorSN>" + serial.toUtf8() + "</SensorSN>")) << after.toStdString();
    EXPECT_TRUE(after.contains("<SensorVersion>" + version.toUtf8() + "</SensorVersion>")) << after.toStdString();
    DisplayInfo::ClearTable();
    display.mDI_Index = -1;
}

// A correction the plug-in refuses (no usable ramp) ends the run with its code: nothing is stamped or recorded.
TEST_F(MeasureRuns, RefusedCorrectionIsNotRecorded) {
    for (const Recipe recipe : {Recipe::GL, Recipe::GB}) {
        SCOPED_TRACE(Name(recipe));
        Prepare(recipe);
        std::unique_ptr<CoreSample> run = Make(recipe);
        run->FinishCreateSelf(ProgramContext(), 0);
        run->mTask = recipe == Recipe::GB ? CoreGrayBalanced::kDownloadGB : 57;
        int64_t done = 0;
        EXPECT_NE(run->Dispatch(done), 0);
        // Even a run that went on to its finish would have nothing to record.
        run->mTask = CoreSample::kFinish;
        EXPECT_EQ(run->Dispatch(done), 0);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(HistoryWritten());
    }
}

// The full gray-balanced download reads the ramps once more at the dark levels the correction asks for (a panel
// whose light near black rises from a raised black, above what its ramps' fits continue to; for the native white a
// panel whose red and green lose light as a pair, more with their level, near white), one patch a step,
// then computes the correction from both; the ramps' records keep their count. The built-in panel asks for none,
// and a dark reading that fails ends the run with the display as it was and nothing recorded. A display that does
// not report its output depth is then probed for it (the probe's gray readings, one a step) and the correction takes
// the depth they tell; one that reports it is not probed.
TEST_F(MeasureRuns, GrayBalancedRunReadsDarkLevelsWhereTheCorrectionAsksForThem) {
    using lutrix::correction::StageDepth;
    constexpr int64_t kProbe = lutrix::correction::kStageProbeReadings;
    const struct {
        const char* name;
        bool offset;
        double pair; // red and green's loss as a pair at full drive, rising from none at black
        bool nativeWhite;
        int bits;
        bool reported;
        bool failing;
        int64_t result;
        int64_t darkReads;
        int64_t probeReads;
        lutrix::correction::StageDepth told;
    } cases[] = {
        {"built-in panel", false, 0.0, false, 10, false, false, 1, 0, kProbe, StageDepth::Finer},
        {"built-in panel, native white", false, 0.0, true, 10, false, false, 1, 0, kProbe, StageDepth::Finer},
        {"pair loss, native white", false, 0.03, true, 10, false, false, 1, 8, kProbe, StageDepth::Finer},
        {"pair loss", false, 0.03, false, 10, false, false, 1, 0, kProbe, StageDepth::Finer},
        {"offset panel", true, 0.0, false, 10, false, false, 1, 8, kProbe, StageDepth::Finer},
        {"8-bit panel", false, 0.0, false, 8, false, false, 1, 0, kProbe, StageDepth::EightBits},
        {"depth reported", false, 0.0, false, 8, true, false, 1, 0, 0, StageDepth::Unknown},
        {"failed dark reading", true, 0.0, false, 10, false, true, FlakySensor::kFailCode, 1, 0, StageDepth::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulation::World world = simulation::World::ForTests();
        if (c.offset)
            for (simulation::ToneResponse& tone : world.panels.front().tone)
                tone = {{}, 2.5, 0.08};
        if (c.pair > 0.0) {
            world.panels.front().channelInteraction = 0.10;
            world.panels.front().pairInteraction[0].points = {{0.0, 0.0}, {1.0, c.pair}};
        }
        world.panels.front().outputBits = c.bits;
        world.panels.front().outputBitsKnown = c.reported;
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        Prepare(Recipe::GB);
        if (c.nativeWhite)
            Globals::gGamma->SetTargetWhitePoint(-1);
        const Lut before = CurrentLUT();
        const StepSeen seen = PlayWatchingStep(Recipe::GB, CoreGrayBalanced::kDownloadGB, c.failing);
        EXPECT_EQ(seen.result, c.result) << mMessages.join(" | ").toStdString();
        EXPECT_EQ(seen.reads, c.darkReads + c.probeReads);
        const LutrixReadings& readings = Globals::gGamma->Readings();
        if (c.probeReads > 0) { // the display object keeps what an earlier case's probe told
            EXPECT_EQ(Globals::gGamma->ProbedStageDepth(), c.told);
        }
        EXPECT_EQ(readings.rampRed.size(), 16u);
        EXPECT_EQ(readings.rampGray.size(), 16u);
        if (c.failing) {
            EXPECT_TRUE(CurrentLUT() == before);
            EXPECT_FALSE(HistoryWritten());
        } else {
            EXPECT_EQ(readings.darkLevels.size(), size_t(c.darkReads / 4));
            EXPECT_TRUE(HistoryWritten());
            // Read on the linear LUT, as the channel ramps are, whatever the run had loaded before them.
            Globals::gGamma->SetLinear();
            CTamsin meter;
            for (size_t i = 0; i < readings.darkLevels.size(); ++i) {
                const int level = readings.darkLevels[i];
                for (const auto& [shown, colour] : {std::pair{readings.darkRed[i], std::array{level, 0, 0}},
                                                    std::pair{readings.darkGray[i], std::array{level, level, level}}}) {
                    meter.SetColor(colour[0], colour[1], colour[2]);
                    XYZColor linear{};
                    meter.ReadXYZ(50, linear, 0, 0);
                    EXPECT_NEAR(shown.Y, linear.Y, 1e-9 + 1e-9 * linear.Y) << level;
                }
            }
        }
    }
}

// The gray recipes' download (plain and with a luminance target) reads the gray ramp once more near white where the
// correction asks for it (a panel whose light stays almost flat from 90 % to 95 % drive before a steep rise), one
// patch a step through the LUT the ramp was read through, and computes the correction from both; the ramp keeps its
// record count. The built-in panel asks for none, and a reading that fails ends the run with the display as it was
// and nothing recorded.
TEST_F(MeasureRuns, GrayRunReadsTheGrayRampNearWhiteWhereTheCorrectionAsksForIt) {
    const struct {
        const char* name;
        Recipe recipe;
        bool flat;
        bool failing;
        int64_t result;
        int64_t reads;
    } cases[] = {
        {"built-in panel", Recipe::GI, false, false, 1, 0},
        {"flat stretch", Recipe::GI, true, false, 1, 5},
        {"flat stretch, luminance target", Recipe::GL, true, false, 1, 5},
        {"failed reading", Recipe::GI, true, true, FlakySensor::kFailCode, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simulation::World world = simulation::World::ForTests();
        if (c.flat)
            for (simulation::ToneResponse& tone : world.panels.front().tone) {
                tone.points.clear();
                for (int i = 0; i <= 18; ++i)
                    tone.points.push_back({i * 0.05, 0.75 * std::pow(i / 18.0, 2.25)});
                tone.points.push_back({0.95, 0.755});
                tone.points.push_back({1.0, 1.0});
            }
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        QFile::remove(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        Prepare(c.recipe);
        const Lut before = CurrentLUT();
        const StepSeen seen = PlayWatchingStep(c.recipe, CoreSample::kDownloadCorrection, c.failing);
        EXPECT_EQ(seen.result, c.result) << mMessages.join(" | ").toStdString();
        EXPECT_EQ(seen.reads, c.reads);
        const LutrixReadings& readings = Globals::gGamma->Readings();
        EXPECT_EQ(readings.rampGray.size(), 16u);
        if (c.failing) {
            EXPECT_TRUE(CurrentLUT() == before);
            EXPECT_FALSE(HistoryWritten());
            continue;
        }
        EXPECT_TRUE(HistoryWritten());
        ASSERT_EQ(readings.darkLevels.size(), size_t(c.reads));
        EXPECT_TRUE(readings.darkRed.empty());
        // Read through the LUT the gray ramp was read through (within the drift of the display's controls that the
        // luminance phases moved; another LUT's tops would show several per cent apart).
        const Lut& shown = seen.shown;
        DeviceSupport::SetLUT(Globals::gGamma->GetMonitorHandle(), shown.r, shown.g, shown.b, shown.n, false);
        for (size_t i = 0; i < readings.darkLevels.size(); ++i) {
            const int level = readings.darkLevels[i];
            EXPECT_NEAR(readings.darkGray[i].Y, Gray(level).Y, 0.005 * readings.darkGray[i].Y) << level;
        }
    }
}

// A sensor of another type with a luminance target gets the plain gray recipe, and it runs to its end.
TEST_F(MeasureRuns, OtherSensorWithLuminanceTargetGetsARecipeThatRuns) {
    Prepare(Recipe::GL);
    Globals::gGamma->mGrayBalanced = 1;
    Globals::gSensor = std::make_shared<CQuiver>();
    ASSERT_NE(Globals::gSensor->GetSensorType(), 1);
    DisplaySession::RunSwap swap(DisplaySession::Program(), QStringLiteral("Test"));
    swap.Keep();
    std::unique_ptr<CoreSample> run = RecipeChoice::Create(swap, Globals::gSensor->GetSensorType());
    ASSERT_TRUE(run);
    EXPECT_NE(dynamic_cast<CalibrateG*>(run.get()), nullptr);
    EXPECT_EQ(Play(std::move(run)), 1);
}

// A run keeps the display it was bound to: when the display list replaces the current object mid-run, the run
// goes on to its end on its own object (held by its window until the window goes), and the new object gets none of
// its readings.
TEST_F(MeasureRuns, ADisplayObjectReplacedMidRunStaysTheRunsOwn) {
    Prepare(Recipe::GI);
    std::weak_ptr<Lutrix> bound;
    std::shared_ptr<Lutrix> fresh;
    XYZColor freshGray{}, freshWhite{};
    bool aliveWhileRunning = true;
    const int64_t result = Play(Make(Recipe::GI), [&](const CoreSample& run) {
        if (!fresh && run.mTask == CoreSample::kGrayRamp) {
            bound = Globals::gGamma;
            Globals::gGammaTracker->ReplaceCurrent(1);
            DisplaySession::Program().Refresh();
            fresh = Globals::gGamma;
            fresh->GetCorrectedGray(freshGray);
            fresh->GetCorrectedWhite(freshWhite);
        }
        if (fresh && bound.expired())
            aliveWhileRunning = false;
        return false;
    });
    ASSERT_TRUE(fresh);
    EXPECT_EQ(result, 1) << mMessages.join(" | ").toStdString();
    EXPECT_TRUE(aliveWhileRunning);
    EXPECT_TRUE(bound.expired());
    XYZColor gray{}, white{};
    fresh->GetCorrectedGray(gray);
    fresh->GetCorrectedWhite(white);
    EXPECT_EQ(gray.Y, freshGray.Y);
    EXPECT_EQ(white.Y, freshWhite.Y);
}

} // namespace
