/*
 * Plays profiling and validation runs against the simulated panel and compares what reaches the
 * correction object and the history file with the readings the instrument itself recorded. The
 * fixture puts its recording sensor into the global sensor slot, and Play pushes the measuring
 * window forward by hand, one timer tick or one Continue at a time, until the window reports a
 * result. The tests then look the readings up by patch colour and expect exact equality, which
 * means something only because noise makes two readings of one patch differ. The step lists, the
 * instruction texts and the byte layout of the sample block are checked directly, without a run.
 */
#include "calibrator/runs/Profile.h"
#include "calibrator/runs/Validate.h"
#include "calibrator/runs/tests/RunsFixture.h"

#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/tests/ProgramContext.h"
#include "calibrator/measure/windows/MeasureDialog.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "platform/framework/ManualClock.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QDomDocument>
#include <QFile>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// The simulated instrument, keeping each reading with the patch it was taken on.
class RecordingSensor : public CTamsin {
public:
    // One reading with the colour that was showing, packed as 0xRRGGBB so that On() can find it
    // again.
    struct Reading {
        uint32_t patch;
        XYZColor xyz;
    };
    // Notes the colour before the base class shows it, so that the next ReadXYZ is filed under it.
    // Each channel has to lie in 0 to 255, as a larger one would run into its neighbour's byte:
    // 255, 0, 0 becomes 0xFF0000.
    void SetColor(int64_t red, int64_t green, int64_t blue) override {
        mPatch = uint32_t(red << 16 | green << 8 | blue);
        CTamsin::SetColor(red, green, blue);
    }
    // The base class measures first, so that xyz holds the result when it is stored. The reading
    // is stored whatever the status is, and the status goes back to the caller unchanged.
    int64_t ReadXYZ(int64_t duration, XYZColor& xyz, int64_t display, int64_t darkCounts) override {
        const int64_t status = CTamsin::ReadXYZ(duration, xyz, display, darkCounts);
        readings.push_back({mPatch, xyz});
        return status;
    }
    // The readings taken on a patch, in order.
    std::vector<XYZColor> On(uint32_t patch) const {
        std::vector<XYZColor> out;
        for (const Reading& r : readings)
            if (r.patch == patch)
                out.push_back(r.xyz);
        return out;
    }
    // In the order taken. Tests that play several runs clear it in between, since On() would
    // otherwise return readings of an earlier run too.
    std::vector<Reading> readings;

private:
    // The colour set last; 0, which is black, until the first SetColor.
    uint32_t mPatch = 0;
};

// Exposes the engine's sample block.
class BlockMaker : public CoreSample {
public:
    using CoreSample::MakeSampleBlock;
};

// Compares without any tolerance: the values must arrive as the very doubles that were read, and a
// second, noisy reading of the same patch must not pass for the first.
void ExpectSame(const XYZColor& a, const XYZColor& b, const std::string& what) {
    EXPECT_EQ(a.X, b.X) << what;
    EXPECT_EQ(a.Y, b.Y) << what;
    EXPECT_EQ(a.Z, b.Z) << what;
}

// The runs played in the plain measuring window on the simulated panel, with instrument noise so that two readings of
// one patch differ, and a clock that moves on by itself.
class ProfileRuns : public RunsFixture {
protected:
    // The noisy world goes in before the tracker and the session are set up again, and the
    // recording sensor becomes the global one last, so that the readings of a run end up in
    // mSensor.
    void SetUp() override {
        RunsFixture::SetUp();
        simulation::World world = QuietWorld();
        world.instrument.relativeNoise = 0.002;
        world.instrument.absoluteNoise = 0.002;
        UseWorld(world);
        Globals::gGammaTracker->Initialize(0);
        DisplaySession::Program().Refresh();
        framework::SetClock(mClock);
        mSensor = std::make_shared<RecordingSensor>();
        Globals::gSensor = mSensor;
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
    }
    // The sensor placement and the clock are global and would outlast the test, so both are reset
    // before the base fixture takes down its own part.
    void TearDown() override {
        simulation::SensorPlacement::Clear();
        framework::SetClock(nullptr);
        RunsFixture::TearDown();
    }
    // Installs a correction object of kind 1, the kind that takes a run's readings. With kind 2
    // the hand-over fails, as ValidationHandsNothingToAnotherKindOfCorrection shows. The session
    // is refreshed after the exchange.
    static void UseGrayObject() {
        Globals::gGammaTracker->ReplaceCurrent(1);
        DisplaySession::Program().Refresh();
    }
    // Plays the run in the engine's plain measuring window as its timer would, pressing Continue whenever the run
    // waits for the user; returns the window's result.
    static int64_t Play(std::unique_ptr<CoreSample> run, int64_t mode) {
        MeasureDialog window(std::move(run));
        window.FinishCreateSelf(ProgramWindowContext(), mode);
        // A running timer means the run steps on by itself, a stopped one that it waits for
        // Continue. The limit of 500 turns keeps a run that never finishes from hanging the test
        // program; mMsg is then still 0, which no caller expects.
        for (int i = 0; i < 500 && !window.Ended() && window.mMsg == 0; ++i) {
            if (window.TimerRunning())
                window.OnTimer();
            else
                window.OnOK();
        }
        // 1 for a completed run, otherwise the error code that ended it, such as kErrStepFailed.
        return window.mMsg;
    }
    // The last record in the history file of the current correction object's display. A missing
    // file, one that does not parse and one without records all give a null element, which the
    // tests take as nothing recorded.
    static QDomElement LastRecord() {
        QFile file(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return {};
        return document.documentElement().lastChildElement(QStringLiteral("Record"));
    }

    // Every look at the clock moves it on by one tick.
    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    // The same object as Globals::gSensor, kept under its own type so that the tests can get at
    // the recorded readings.
    std::shared_ptr<RecordingSensor> mSensor;
};

// The numbers are the engine's step codes in playing order, so a step moved, added or dropped
// fails here before any run is played.
TEST_F(ProfileRuns, StepListsOfEachMode) {
    using List = std::vector<Enums::eCS>;
    using lutrix::MonitorType;
    EXPECT_EQ(Profile::TaskList(1), (List{0, 17, 30, 56, 10, 19, 21, 98, 22, 23, 24, 25, 32, 18, 29, 33}));
    // Against mode 1 this list lacks 22, 23 and 24 and has 31 after 56.
    // GrayOnlyProfilingKeepsTheObjectsPrimaries plays it and finds no reading of the red patch.
    EXPECT_EQ(Profile::TaskList(2), (List{0, 17, 30, 56, 31, 10, 19, 21, 98, 25, 32, 18, 29, 33}));
    // The same as profiling in mode 1 except for the third and fourth steps, 66 and 55 in place of
    // 30 and 56.
    EXPECT_EQ(Validate::TaskList(1, MonitorType::CRT),
              (List{0, 17, 66, 55, 10, 19, 21, 98, 22, 23, 24, 25, 32, 18, 29, 33}));
    EXPECT_EQ(Validate::TaskList(1, MonitorType::Projector), Validate::TaskList(1, MonitorType::LCD));
    EXPECT_EQ(Validate::TaskList(2, MonitorType::Projector),
              (List{0, 17, 44, 55, 10, 19, 21, 98, 69, 43, 18, 71, 29, 33}));
    // The projector's list with 43, 18, 70 and 17 put in after the first two steps.
    EXPECT_EQ(Validate::TaskList(2, MonitorType::CRT),
              (List{0, 17, 43, 18, 70, 17, 44, 55, 10, 19, 21, 98, 69, 43, 18, 71, 29, 33}));
    // The values on both sides of the valid modes 1 and 2, and a negative one.
    for (int64_t mode : {0, 3, -1}) {
        EXPECT_TRUE(Profile::TaskList(mode).empty()) << mode;
        EXPECT_TRUE(Validate::TaskList(mode, MonitorType::CRT).empty()) << mode;
    }
    // A mode without a list ends at once instead of starting over.
    UseGrayObject();
    EXPECT_EQ(Play(std::make_unique<Profile>(), 0), CoreSample::kErrBadStepList);
}

TEST_F(ProfileRuns, HandOverTheRampThroughTheCorrectionAndRecordTheRun) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CoreSample>()> make;
        int64_t process;
        // Sample i of the ramp has the level firstLevel + step * i. Profiling: 15 + 16 * 15 = 255
        // at the top; validation: 31 + 32 * 7 = 255.
        int levels, firstLevel, step, grayIndex;
    };
    const Case cases[] = {
        {"profiling", [] { return std::make_unique<Profile>(); }, 3, 16, 15, 16, 7},
        {"validation", [] { return std::make_unique<Validate>(); }, 4, 8, 31, 32, 3},
    };
    for (const Case& c : cases) {
        UseGrayObject();
        // The white patch is counted below, and that count of two holds for a single run only.
        mSensor->readings.clear();
        ASSERT_EQ(Play(c.make(), 1), 1) << c.what;

        // The ramp as read, darkest first: one reading per level, the top one being the second white reading.
        std::vector<XYZColor> ramp;
        for (int i = 0; i < c.levels; ++i) {
            const uint32_t level = uint32_t(c.firstLevel + c.step * i);
            const std::vector<XYZColor> on = mSensor->On(level << 16 | level << 8 | level);
            ASSERT_FALSE(on.empty()) << c.what << " level " << level;
            // The last reading matters at level 255, where the list also holds the white patch
            // read before the ramp.
            ramp.push_back(on.back());
        }
        const std::vector<XYZColor> whites = mSensor->On(0xFFFFFF);
        ASSERT_EQ(whites.size(), 2u) << c.what << ": white patch, ramp top";
        // If both were equal, the check on the corrected white could not tell which of the two was
        // handed over.
        ASSERT_NE(whites[0].Y, whites[1].Y) << c.what << ": noise tells the two white readings apart";

        const Lutrix& d = *Globals::gGamma;
        int32_t count = 0, time = 0;
        // Called twice: without a buffer it only tells the count, then it fills an array of that
        // size.
        d.GetCorrectedRampWhi(count, time, nullptr);
        ASSERT_EQ(count, c.levels) << c.what;
        std::vector<XYZColor> handed(static_cast<size_t>(count));
        d.GetCorrectedRampWhi(count, time, handed.data());
        for (int i = 0; i < c.levels; ++i)
            ExpectSame(handed[size_t(i)], ramp[size_t(i)], std::string(c.what) + " sample " + std::to_string(i));
        XYZColor v;
        d.GetCorrectedWhite(v);
        ExpectSame(v, ramp.back(), std::string(c.what) + " white is the ramp's top");
        d.GetCorrectedGray(v);
        ExpectSame(v, ramp[size_t(c.grayIndex)], std::string(c.what) + " gray is level 127");
        // Guards the table itself: 7 * 16 + 15 and 3 * 32 + 31 are both 127.
        ASSERT_EQ(c.grayIndex * c.step + c.firstLevel, 127);
        d.GetCorrectedBlack(v);
        ExpectSame(v, mSensor->On(0x000000).back(), std::string(c.what) + " black");
        d.GetCorrectedRed(v);
        ExpectSame(v, mSensor->On(0xFF0000).back(), std::string(c.what) + " red");
        d.GetCorrectedBlue(v);
        ExpectSame(v, mSensor->On(0x0000FF).back(), std::string(c.what) + " blue");

        const QDomElement record = LastRecord();
        ASSERT_FALSE(record.isNull()) << c.what;
        EXPECT_EQ(record.firstChildElement("Process").text().toInt(), c.process) << c.what;
        EXPECT_EQ(record.firstChildElement("WhiCount").text().toInt(), c.levels) << c.what;
        EXPECT_EQ(record.firstChildElement("White").text(), DisplayHistory::XYZ2Str(ramp.back())) << c.what;
        // Only the gray ramp is measured, so the elements of the three colour ramps must have no
        // entries.
        for (const char* colour : {"RedRamp", "GrnRamp", "BluRamp"})
            EXPECT_FALSE(record.firstChildElement(colour).hasChildNodes()) << c.what << " " << colour;
        const QDomElement whiRamp = record.firstChildElement("WhiRamp");
        ASSERT_EQ(whiRamp.childNodes().count(), c.levels) << c.what;
        // Each entry is named after its level, from W15 for profiling and W31 for validation up to
        // W255, with the darkest first.
        EXPECT_EQ(whiRamp.firstChildElement().tagName(), QStringLiteral("W%1").arg(c.firstLevel)) << c.what;
        EXPECT_EQ(whiRamp.firstChildElement().text(), DisplayHistory::XYZ2Str(ramp.front())) << c.what;
        EXPECT_EQ(whiRamp.lastChildElement().tagName(), QStringLiteral("W255")) << c.what;
    }
}

// With a correction object of kind 2 the run must fail at a step, leave the object without ramp
// and white, write no record and report the failure exactly once.
TEST_F(ProfileRuns, ValidationHandsNothingToAnotherKindOfCorrection) {
    Globals::gGammaTracker->ReplaceCurrent(2);
    DisplaySession::Program().Refresh();
    EXPECT_EQ(Play(std::make_unique<Validate>(), 1), CoreSample::kErrStepFailed);
    int32_t count = 0, time = 0;
    Globals::gGamma->GetCorrectedRampWhi(count, time, nullptr);
    EXPECT_LT(count, 1);
    // The getter answers -1 when no corrected white is set.
    EXPECT_EQ(Globals::gGamma->GetCorrectedWhiteLuminance(), -1.0) << "no corrected white";
    EXPECT_TRUE(LastRecord().isNull());
    EXPECT_EQ(mErrors.size(), 1);
}

TEST_F(ProfileRuns, SampleBlockIsLittleEndianRecordsOf24BytesAndZeroAfterTheLast) {
    std::vector<XYZColor> samples(CoreSample::kRampSize);
    // The three components follow different rules, one rising, one zero or negative, one very
    // small, so that swapped components or shifted records show up.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = {1.5 + double(i), -2.25 * double(i), 1e-3 / double(i + 1)};
    // The last index of a 16-level and of an 8-level ramp. With 7, records 8 to 31 must be zero,
    // which is everything from byte 192 on.
    for (int64_t last : {15, 7}) {
        const auto block = BlockMaker::MakeSampleBlock(samples, last);
        ASSERT_EQ(sizeof(block), 768u);
        unsigned char bytes[768];
        std::memcpy(bytes, block.data(), sizeof(bytes));
        for (int64_t i = 0; i < 32; ++i) {
            for (int k = 0; k < 3; ++k) {
                uint64_t bits = 0;
                // Builds the number from single bytes, so the check does not depend on the byte
                // order of the machine. Record 2, component 1 occupies bytes 56 to 63, and byte 63
                // goes in first.
                for (int b = 7; b >= 0; --b) // little-endian: least significant byte first
                    bits = bits << 8 | bytes[24 * i + 8 * k + b];
                double value;
                std::memcpy(&value, &bits, sizeof(value));
                const XYZColor& s = samples[size_t(i)];
                const double expected = i > last ? 0.0 : (k == 0 ? s.X : k == 1 ? s.Y : s.Z);
                EXPECT_EQ(value, expected) << "last " << last << " record " << i << " component " << k;
                if (i > last) {
                    // Checks the bits as well, because a negative zero would compare equal to 0.0.
                    EXPECT_EQ(bits, 0u);
                }
            }
        }
    }
}

TEST_F(ProfileRuns, GrayOnlyProfilingKeepsTheObjectsPrimaries) {
    UseGrayObject();
    // All nine values differ, so a swapped channel or component cannot go unnoticed.
    const XYZColor red{41, 21, 2}, green{36, 72, 12}, blue{18, 7, 95};
    Globals::gGamma->SetPhosphors(red, green, blue);
    {
        // Bound to the display, the run starts from the object's readings.
        Profile bound;
        bound.Bind(ProgramContext());
        ExpectSame(bound.mRedPhosphor, red, "preloaded red");
        ExpectSame(bound.mBluPhosphor, blue, "preloaded blue");
    }
    ASSERT_EQ(Play(std::make_unique<Profile>(), 2), 1);
    EXPECT_TRUE(mSensor->On(0xFF0000).empty()) << "no primary is read";
    XYZColor v;
    Globals::gGamma->GetCorrectedRed(v);
    ExpectSame(v, red, "red");
    Globals::gGamma->GetCorrectedGreen(v);
    ExpectSame(v, green, "green");
    // A gray-only run is recorded under the same process number as full profiling.
    EXPECT_EQ(LastRecord().firstChildElement("Process").text(), QStringLiteral("3"));
}

TEST_F(ProfileRuns, BacklightTestStoresTheWhiteAndAsksByTheDisplaysControl) {
    struct Case {
        int64_t hasBacklight;
        const char* maximum;
        const char* factory;
    };
    // Only the value 1 selects the Brightness wording; 0, -1 and 2 all get the wording for
    // displays without such a control.
    const Case texts[] = {
        {1, "its maximum Brightness output", "adjust the Brightness control"},
        {0, "its maximum White Luminance output", "adjust the Contrast control"},
        {-1, "its maximum White Luminance output", "adjust the Contrast control"},
        {2, "its maximum White Luminance output", "adjust the Contrast control"},
    };
    for (const Case& c : texts) {
        const QString maximum = Validate::Instruction(Validate::kStepAskMaximum, c.hasBacklight);
        const QString factory = Validate::Instruction(Validate::kStepAskFactoryLevel, c.hasBacklight);
        EXPECT_TRUE(maximum.contains(QLatin1String(c.maximum))) << c.hasBacklight << maximum.toStdString();
        EXPECT_TRUE(factory.contains(QLatin1String(c.factory))) << c.hasBacklight << factory.toStdString();
        EXPECT_TRUE(factory.endsWith(QStringLiteral("When done, click Continue.")));
    }

    for (int64_t monitorType : {1, 2}) {
        // A new correction object for each monitor type, so that the white stored by the first
        // pass cannot stand in for the second.
        UseGrayObject();
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(monitorType));
        mSensor->readings.clear();
        ASSERT_EQ(Play(std::make_unique<Validate>(), 2), 1) << monitorType;
        XYZColor white;
        Globals::gGamma->GetUncorrectedWhite(white);
        ExpectSame(white, mSensor->On(0xFFFFFF).back(),
                   "uncorrected white, monitor type " + std::to_string(monitorType));
        int32_t count = 0, time = 0;
        Globals::gGamma->GetCorrectedRampWhi(count, time, nullptr);
        EXPECT_LT(count, 1) << "nothing measured through the correction is handed over";
        EXPECT_TRUE(LastRecord().isNull()) << "a backlight test is no validation";
    }
}

} // namespace
