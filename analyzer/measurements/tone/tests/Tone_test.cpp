#include "analyzer/measurements/tone/TestReadings.h"
#include "analyzer/measurements/tone/ToneHost.h"
#include "analyzer/measurements/tone/ToneTest.h"
#include "analyzer/measurements/tone/tests/WorkerTestWorld.h"

#include <QDialog>
#include <QDomDocument>
#include <QLocale>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using workertest::FakeHost;
using workertest::FakeScreen;
using workertest::Near;
using workertest::ParseXYZ;
using workertest::WorkerTestWorld;

class ToneFakeHost : public FakeHost<ToneHost> {
public:
    using FakeHost<ToneHost>::FakeHost;
    QString GammaPresetName() const override { return presetName; }
    void SetGammaPresetName(const QString& name) override { presetName = name; }
    QString presetName;
};

struct SetRead {
    QString title;
    std::vector<XYZColor> lum;
};
// The "tone" elements of the document, each as its sets.
std::vector<std::vector<SetRead>> ToneElements(const QDomDocument& document) {
    std::vector<std::vector<SetRead>> tones;
    for (const auto& entries : workertest::Entries(document, "tone")) {
        std::vector<SetRead> sets;
        for (const workertest::Entry& set : entries) {
            EXPECT_EQ(set.name, "set");
            EXPECT_EQ(set.names, QStringList({"title"}) + QStringList(set.names.size() - 1, "lum"));
            SetRead read{set.texts.value(0), {}};
            for (qsizetype k = 1; k < set.texts.size(); ++k)
                read.lum.push_back(ParseXYZ(set.texts[k]));
            sets.push_back(read);
        }
        tones.push_back(sets);
    }
    return tones;
}

// Each reading of the set is the panel's emission for the grey shown with the display's correction off, within the
// instrument's noise.
void ExpectAgreesWithPanel(const SetRead& set, const simulation::Panel& panel) {
    ASSERT_EQ(set.lum.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const QColor shown = LuminanceThread::Level(i);
        EXPECT_EQ(shown.red(), shown.blue());
        const double v = shown.red() / 255.0;
        const simulation::Tristimulus truth = panel.Emit(v, v, v);
        const XYZColor& read = set.lum[size_t(i)];
        EXPECT_TRUE(Near(read.X, truth.X) && Near(read.Y, truth.Y) && Near(read.Z, truth.Z))
            << "level " << i << ": " << read.X << ";" << read.Y << ";" << read.Z << " against " << truth.X << ";"
            << truth.Y << ";" << truth.Z;
    }
}

void SetTone(const simulation::ToneResponse& tone) {
    for (simulation::ToneResponse& channel : simulation::World::Current().panels[0].tone)
        channel = tone;
}

simulation::ToneResponse PowerLaw(double gamma) {
    simulation::ToneResponse tone;
    tone.gamma = gamma;
    return tone;
}

class Tone : public WorkerTestWorld {
protected:
    void SetUp() override {
        WorkerTestWorld::SetUp();
        simulation::World world = simulation::World::BuiltIn();
        // Grey is then the channels' tone response exactly, so the gamma of the readings is the world's.
        world.panels[0].channelInteraction = 0.0;
        Begin(world);
    }
    // Runs one measurement of the preset and waits for its end.
    void MeasurePreset(const QString& name) {
        host.presetName = name;
        test.OnMeasure(host.run);
        ASSERT_TRUE(PumpUntil([&] { return !test.Running(); }));
    }
    FakeScreen screen{reader};
    ToneFakeHost host{reader, screen};
    ToneTest test{host, screen};
};

// Several gamma presets, each a different tone response of the panel: every set keeps its own readings, which
// agree with the panel's emission for the grey shown (correction off), and the gamma of each power-law preset
// comes back from its readings. Each reading is taken after its patch was painted.
TEST_F(Tone, EachPresetsSetAgreesWithThePanelsToneResponse) {
    simulation::ToneResponse table;
    table.points = {{0.0, 0.0}, {0.25, 0.03}, {0.5, 0.2}, {0.75, 0.52}, {1.0, 1.0}};
    struct Preset {
        QString name;
        simulation::ToneResponse tone;
        double gamma; // 0: a table
    };
    const std::vector<Preset> presets = {
        {"Gamma 2.2", PowerLaw(2.2), 2.2},
        {"Gamma 1.8", PowerLaw(1.8), 1.8},
        {"", table, 0.0},
        {"Gamma 2.2", PowerLaw(2.6), 2.6}, // a name used before is taken as typed
    };
    std::vector<int64_t> readingsAtPaint;
    screen.onPaint = [&](const QColor&) { readingsAtPaint.push_back(simulation::World::Current().ReadingsTaken()); };

    host.NewRun();
    test.OnYes();
    EXPECT_EQ(host.page, 7);
    EXPECT_EQ(host.focus, "txtGamma");
    EXPECT_FALSE(test.MeasureLuminanceOnlyOnce());
    std::vector<simulation::Panel> panels;
    for (const Preset& preset : presets) {
        SetTone(preset.tone);
        panels.push_back(simulation::World::Current().panels[0]);
        MeasurePreset(preset.name);
        EXPECT_EQ(host.page, 8);
        EXPECT_EQ(host.focus, "cmdNewMeasurentGamma");
        EXPECT_TRUE(Calibrated()) << "the correction is back after each run";
        test.OnNewMeasurement();
        EXPECT_EQ(host.page, 7);
        EXPECT_EQ(host.presetName, preset.name) << "the field keeps the name";
    }
    EXPECT_TRUE(host.document.documentElement().firstChildElement("tone").isNull()) << "nothing before Next";
    test.OnNext();
    EXPECT_EQ(host.next, std::vector<int>{3});
    EXPECT_EQ(host.lastAtNext, QStringList{"tone"});
    EXPECT_EQ(test.Thread(), nullptr);
    EXPECT_TRUE(host.onMainThread);
    EXPECT_EQ(host.abandoned, 0);
    EXPECT_TRUE(messages.isEmpty());

    ASSERT_EQ(readingsAtPaint.size(), presets.size() * 9);
    for (size_t k = 0; k < readingsAtPaint.size(); ++k)
        EXPECT_EQ(readingsAtPaint[k], int64_t(k)) << "no reading runs ahead of its patch";

    // As saved and read back.
    const std::optional<QDomDocument> saved = ResultsDocument::FromBytes(host.document.toByteArray());
    ASSERT_TRUE(saved);
    const auto tones = ToneElements(*saved);
    ASSERT_EQ(tones.size(), 1u);
    ASSERT_EQ(tones[0].size(), presets.size());
    for (size_t s = 0; s < presets.size(); ++s) {
        const SetRead& set = tones[0][s];
        SCOPED_TRACE(s);
        EXPECT_EQ(set.title, presets[s].name);
        ASSERT_EQ(set.lum.size(), 9u);
        ExpectAgreesWithPanel(set, panels[s]);
        EXPECT_LT(set.lum[0].Y, 1.0) << "black first";
        EXPECT_GT(set.lum[8].Y, 200.0) << "white last";
        // The exponent of the readings above black relative to white: a least-squares fit of log(relative) over
        // log(signal) through the origin, levels 1/4 to 7/8.
        const double black = set.lum[0].Y, white = set.lum[8].Y;
        double sxy = 0.0, sxx = 0.0;
        for (int i = 2; i < 8; ++i) {
            const double v = LuminanceThread::Level(i).red() / 255.0;
            const double relative = (set.lum[size_t(i)].Y - black) / (white - black);
            sxy += std::log(relative) * std::log(v);
            sxx += std::log(v) * std::log(v);
            if (presets[s].gamma == 0.0) {
                EXPECT_NEAR(relative, presets[s].tone.Evaluate(v), 0.005) << "level " << i;
            }
        }
        if (presets[s].gamma > 0.0) {
            EXPECT_NEAR(sxy / sxx, presets[s].gamma, 0.02);
        }
    }
}

// Answer No: one untitled set, and the test ends by itself. A later analysis answering Yes starts from no sets.
TEST_F(Tone, AnswerNoMeasuresOnceAndALaterTestStartsAfresh) {
    host.presetName = "left over";
    host.NewRun();
    test.OnNo(host.run);
    EXPECT_TRUE(test.MeasureLuminanceOnlyOnce());
    EXPECT_EQ(host.presetName, "");
    ASSERT_TRUE(PumpUntil([&] { return !host.next.empty(); }));
    EXPECT_EQ(host.next, std::vector<int>{3});
    EXPECT_EQ(host.lastAtNext, QStringList{"tone"});
    EXPECT_NE(host.page, 8) << "no page 8 after a single run";
    EXPECT_EQ(test.Thread(), nullptr);
    EXPECT_TRUE(Calibrated());
    auto tones = ToneElements(host.document);
    ASSERT_EQ(tones.size(), 1u);
    ASSERT_EQ(tones[0].size(), 1u);
    EXPECT_EQ(tones[0][0].title, "");
    EXPECT_EQ(tones[0][0].lum.size(), 9u);
    EXPECT_EQ(screen.log.mid(0, 5), QStringList({"target", "placeSensor", "patch", "progress", "closeTarget"}));
    EXPECT_FALSE(screen.AnyUp());

    // A later analysis measures a preset, but a new one begins before its Next: the sets of the earlier analysis
    // stay out of the new one's element.
    host.next.clear();
    for (const char* name : {"Standard", "Movie"}) {
        host.NewRun();
        test.OnYes();
        MeasurePreset(name);
    }
    test.OnNext();
    tones = ToneElements(host.document);
    ASSERT_EQ(tones.size(), 1u);
    ASSERT_EQ(tones[0].size(), 1u);
    EXPECT_EQ(tones[0][0].title, "Movie");
    EXPECT_EQ(host.next, std::vector<int>{3});
}

// Every way a run is abandoned: Cancel while a reading is under way and while a patch's message is handled, in
// the second preset of Yes and in the single run of No; the placement prompt closed; the instrument failing,
// reading NaN, unplugged, or absent. The display is corrected, no worker is left, and no element of the run is
// written, not even the first preset's set.
TEST_F(Tone, CancelAndInstrumentFaultsAbandonTheRunCleanly) {
    enum class How { CancelMidReading, CancelAtPaint, ClosePrompt, Fault };
    struct Case {
        const char* what;
        bool once;
        How how;
        int at; // the reading (or paint) of the second preset's run, 1-based; of the only run with once
        std::optional<simulation::InstrumentFault::Kind> fault;
        bool sensor = true;
    };
    using Kind = simulation::InstrumentFault::Kind;
    const Case cases[] = {
        {"Cancel during a reading of the second preset", false, How::CancelMidReading, 5, {}},
        {"Cancel during the first reading after No", true, How::CancelMidReading, 1, {}},
        {"Cancel while the second preset's patch is painted", false, How::CancelAtPaint, 3, {}},
        {"placement prompt closed in the second preset", false, How::ClosePrompt, 0, {}},
        {"placement prompt closed after No", true, How::ClosePrompt, 0, {}},
        {"a reading fails", false, How::Fault, 4, Kind::Fail},
        {"a reading is not a number", true, How::Fault, 9, Kind::NaN},
        {"the instrument is unplugged", false, How::Fault, 1, Kind::Disconnect},
        {"no sensor", true, How::Fault, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        simulation::World world = simulation::World::BuiltIn();
        const int firstOfRun = c.once ? 0 : 9;
        if (c.fault)
            world.instrument.faults = {{firstOfRun + c.at, *c.fault, simulation::InstrumentFault::kDefaultCode}};
        Begin(world, false);
        workertest::HookedSensor reader;
        OpenSensor(reader, c.sensor);
        FakeScreen screen(reader);
        ToneFakeHost host(reader, screen);
        {
            ToneTest test(host, screen);
            if (c.how == How::CancelMidReading)
                reader.HoldReading(firstOfRun + c.at);
            host.NewRun();
            host.presetName = "First";
            if (c.once) {
                host.presetName = "typed before No";
            } else {
                test.OnYes();
                test.OnMeasure(host.run);
                ASSERT_TRUE(PumpUntil([&] { return !test.Running(); }));
                ASSERT_EQ(host.page, 8);
                host.presetName = "Second";
                test.OnNewMeasurement();
            }
            if (c.how == How::ClosePrompt)
                screen.onPlaceSensor = [] { return false; };
            if (c.how == How::CancelAtPaint)
                screen.onPaint = [&](const QColor&) {
                    if (int(screen.painted.size()) == firstOfRun + c.at)
                        screen.cancel();
                };
            const QPointer<LuminanceThread> started = test.Thread();
            if (c.once)
                test.OnNo(host.run);
            else
                test.OnMeasure(host.run);
            const QPointer<LuminanceThread> thread = test.Thread();
            if (!c.once) {
                EXPECT_EQ(thread, started) << "the second preset runs on the test's object";
            }
            AwaitAbandoned(host, screen, reader, c.how == How::CancelMidReading, c.how == How::Fault);
            if (HasFatalFailure())
                return;
            if (c.how == How::ClosePrompt) {
                EXPECT_EQ(host.offCalls, c.once ? 0 : 1) << "the correction never went off for the run";
            }
            ExpectAbandoned(host, screen, thread, "tone");
            EXPECT_EQ(host.presetName, c.once ? "" : "Second");
            EXPECT_EQ(test.Thread(), nullptr);
        }
        FlushDeletes();
    }
}

// The test on the shared test windows, their prompts answered as a user would: two presets agree with the panel,
// and Cancel in the progress window during a reading of a third abandons the analysis with every window closed.
TEST_F(Tone, RunsOnTheTestWindows) {
    QStringList prompts;
    workertest::RealWindows windows(reader, [&](QDialog& prompt) {
        prompts << prompt.objectName();
        TestWindows::Press(prompt, "cmdOKforMeasurement");
    });
    ToneFakeHost host(reader, &workertest::RealWindows::CloseAll);
    ToneTest test(host, windows.screen);
    host.NewRun();
    test.OnYes();
    std::vector<simulation::Panel> panels;
    for (double gamma : {2.2, 1.8}) {
        SetTone(PowerLaw(gamma));
        panels.push_back(simulation::World::Current().panels[0]);
        host.presetName = QString::number(gamma);
        test.OnMeasure(host.run);
        ASSERT_TRUE(PumpUntil([&] { return !test.Running(); }));
        EXPECT_EQ(host.page, 8);
        EXPECT_FALSE(workertest::RealWindows::AnyUp());
        EXPECT_TRUE(Calibrated());
    }
    EXPECT_EQ(prompts, QStringList({"wndPlaceSensor", "wndPlaceSensor"}));
    const QPointer<LuminanceThread> thread = test.Thread();
    ASSERT_FALSE(thread.isNull());
    ASSERT_EQ(thread->Sets().size(), 2u);
    for (size_t s = 0; s < 2; ++s)
        ExpectAgreesWithPanel({thread->Sets()[s].title, {thread->Sets()[s].lum.begin(), thread->Sets()[s].lum.end()}},
                              panels[s]);

    reader.HoldReading(reader.begun + 5);
    test.OnMeasure(host.run);
    ASSERT_TRUE(PumpUntil([&] { return reader.held.load(); }));
    EXPECT_TRUE(wndProgress::Exists() && wndProgress::Instance().isVisible());
    EXPECT_TRUE(host.correctionOff);
    wndProgress::Instance().Cancel();
    reader.Release();
    ExpectAbandoned(host, &workertest::RealWindows::AnyUp, thread, "tone");
}

// A reading travels as three finite numbers; anything else in its place is no reading.
TEST(TestReadings, UnpackTakesOnlyThreeFiniteNumbers) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    EXPECT_EQ(TestReadings::Pack({1.5, -2.0, 0.0}), QVariant(QVariantList{1.5, -2.0, 0.0}));
    const std::optional<XYZColor> back = TestReadings::Unpack(TestReadings::Pack({95.047, 100.0, 108.883}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->X, 95.047);
    EXPECT_EQ(back->Y, 100.0);
    EXPECT_EQ(back->Z, 108.883);
    const QVariant refused[] = {
        QVariant(),
        QVariant(1.0),
        QVariant(QVariantList{}),
        QVariant(QVariantList{1.0, 2.0}),
        QVariant(QVariantList{1.0, 2.0, 3.0, 4.0}),
        QVariant(QVariantList{nan, 0.0, 0.0}),
        QVariant(QVariantList{0.0, inf, 0.0}),
        QVariant(QVariantList{0.0, 0.0, -inf}),
        QVariant(QVariantList{0.0, QStringLiteral("x"), 0.0}),
        QVariant(QStringList{"1", "2", "3"}),
    };
    for (const QVariant& value : refused)
        EXPECT_FALSE(TestReadings::Unpack(value)) << value.toString().toStdString();
}

// A message without "where", or with a value the test does not send, changes nothing.
TEST_F(Tone, UnknownMessagesChangeNothing) {
    class Probe : public LuminanceThread {
    public:
        using LuminanceThread::Event_UpdateUI;
        using LuminanceThread::LuminanceThread;
    };
    Probe probe(host, screen, std::make_shared<RunToken>(), {});
    for (const QVariantMap& message : {QVariantMap{}, QVariantMap{{"where", 0}}, QVariantMap{{"where", 6}},
                                       QVariantMap{{"where", "three"}}, QVariantMap{{"i", 3}}})
        probe.Event_UpdateUI(message);
    EXPECT_TRUE(screen.log.isEmpty());
    EXPECT_TRUE(screen.painted.empty());
    EXPECT_TRUE(probe.Sets().empty());
    EXPECT_FALSE(host.correctionOff);
}

} // namespace
