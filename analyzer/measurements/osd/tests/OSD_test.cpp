#include "analyzer/measurements/osd/OSDHost.h"
#include "analyzer/measurements/osd/OSDTest.h"
#include "analyzer/measurements/tone/ToneHost.h"
#include "analyzer/measurements/tone/ToneTest.h"
#include "analyzer/measurements/tone/tests/WorkerTestWorld.h"

#include <QDialog>
#include <QDomDocument>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using workertest::FakeHost;
using workertest::FakeScreen;
using workertest::HookedSensor;
using workertest::Near;
using workertest::ParseXYZ;
using workertest::WorkerTestWorld;

class OSDFakeHost : public FakeHost<OSDHost> {
public:
    using FakeHost<OSDHost>::FakeHost;
    QStringList OSDSettings() const override { return rows; }
    void ClearOSDSettings() override { rows.clear(); }
    void AddOSDSetting(const QString& name) override { rows << name; }
    QString OSDSettingTyped() const override { return typed; }
    void SetOSDSettingTyped(const QString& text) override { typed = text; }
    QStringList rows;
    QString typed;
};

struct Meas {
    QString title;
    XYZColor black, white;
};
// The "osd" elements of the document, each as its settings.
std::vector<std::vector<Meas>> OSDElements(const QDomDocument& document) {
    std::vector<std::vector<Meas>> elements;
    for (const auto& entries : workertest::Entries(document, "osd")) {
        std::vector<Meas> settings;
        for (const workertest::Entry& meas : entries) {
            EXPECT_EQ(meas.name, "meas");
            EXPECT_EQ(meas.names, QStringList({"title", "black", "white"}));
            settings.push_back({meas.texts.value(0), ParseXYZ(meas.texts.value(1)), ParseXYZ(meas.texts.value(2))});
        }
        elements.push_back(settings);
    }
    return elements;
}

int PresetIndex(const QString& name) {
    const auto& presets = simulation::World::Current().panels[0].presets;
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name)
            return int(i);
    return -1;
}

class OSD : public WorkerTestWorld {
protected:
    void SetUp() override {
        WorkerTestWorld::SetUp();
        Begin(simulation::World::BuiltIn());
    }
    // Types the name and adds it; a refusal is what the window would show.
    void Type(const QString& name) {
        host.typed = name;
        Told(test.OnAdd());
    }
    void Told(const QString& refusal) {
        if (!refusal.isEmpty())
            messages << refusal;
    }

    FakeScreen screen{reader};
    OSDFakeHost host{reader, screen};
    OSDTest test{host, screen};
};

// The user names four settings; at each naming prompt the simulated panel's menu is set to the named preset. The
// white and black recorded for each setting are the panel's emission at that preset: the white point moves with
// the preset. The worker is released once per prompt: no reading of a setting starts before its prompt has been
// answered, and each reading follows the painting of its patch, black before white.
TEST_F(OSD, WhitePointFollowsThePanelsPreset) {
    host.rows = {"left over"};
    test.OnYes();
    EXPECT_EQ(host.page, 12);
    EXPECT_EQ(host.focus, "txtOSDSetting");
    EXPECT_TRUE(host.rows.isEmpty());
    Type("");
    EXPECT_EQ(messages, QStringList{"Enter an OSD Setting"});
    EXPECT_TRUE(host.rows.isEmpty());
    const QStringList names = {"Native", "9300K", "5000K", "9300K"};
    for (const QString& name : names) {
        Type(name);
        EXPECT_EQ(host.typed, "");
    }
    EXPECT_EQ(host.rows, names);

    std::vector<simulation::Panel> panels;
    std::vector<int64_t> readingsAtPrompt, readingsAtPaint;
    screen.onAskSetting = [&](const QString&) {
        readingsAtPrompt.push_back(simulation::World::Current().ReadingsTaken());
        const QString name = host.rows.value(qsizetype(panels.size()));
        simulation::World::Current().panels[0].controls.preset = PresetIndex(name);
        panels.push_back(simulation::World::Current().panels[0]);
        return true;
    };
    screen.onPaint = [&](const QColor&) { readingsAtPaint.push_back(simulation::World::Current().ReadingsTaken()); };
    host.NewRun();
    test.OnNext(host.run);
    ASSERT_TRUE(PumpUntil([&] { return !host.next.empty(); }));
    EXPECT_EQ(host.next, std::vector<int>{5});
    EXPECT_EQ(host.lastAtNext, QStringList{"osd"});
    EXPECT_EQ(host.abandoned, 0);
    EXPECT_TRUE(host.onMainThread);
    EXPECT_TRUE(Calibrated());
    EXPECT_FALSE(host.correctionOff);
    EXPECT_FALSE(screen.AnyUp());
    EXPECT_NE(test.Thread(), nullptr) << "a normal end keeps the object until the next start";

    EXPECT_EQ(screen.prompts,
              QStringList({"Set OSD to 'Native'", "Set OSD to '9300K'", "Set OSD to '5000K'", "Set OSD to '9300K'"}));
    EXPECT_EQ(readingsAtPrompt, std::vector<int64_t>({0, 2, 4, 6}));
    EXPECT_EQ(readingsAtPaint, std::vector<int64_t>({0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(screen.painted.size(), 8u);
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(screen.painted[k], k % 2 ? QColor(Qt::white) : QColor(Qt::black)) << k;

    const auto elements = OSDElements(host.document);
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_EQ(elements[0].size(), 4u);
    auto x = [](const XYZColor& c) { return c.X / (c.X + c.Y + c.Z); };
    auto y = [](const XYZColor& c) { return c.Y / (c.X + c.Y + c.Z); };
    for (size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const Meas& m = elements[0][s];
        EXPECT_EQ(m.title, names[qsizetype(s)]);
        const simulation::Tristimulus white = panels[s].Emit(1, 1, 1), black = panels[s].Emit(0, 0, 0);
        EXPECT_TRUE(Near(m.white.X, white.X) && Near(m.white.Y, white.Y) && Near(m.white.Z, white.Z))
            << m.white.X << " " << m.white.Y << " " << m.white.Z;
        EXPECT_TRUE(Near(m.black.X, black.X) && Near(m.black.Y, black.Y) && Near(m.black.Z, black.Z));
        const double tx = white.X / (white.X + white.Y + white.Z), ty = white.Y / (white.X + white.Y + white.Z);
        EXPECT_NEAR(x(m.white), tx, 0.002);
        EXPECT_NEAR(y(m.white), ty, 0.002);
    }
    // 9300K is bluer than native, 5000K warmer.
    EXPECT_LT(x(elements[0][1].white), x(elements[0][0].white) - 0.02);
    EXPECT_GT(x(elements[0][2].white), x(elements[0][0].white) + 0.02);
}

// No: the one default setting without a naming prompt. Yes with an empty list: no prompt, no reading, an empty
// element, and the sequence goes on.
TEST_F(OSD, DefaultSettingAndEmptyList) {
    host.rows = {"left over"};
    host.NewRun();
    test.OnNo(host.run);
    EXPECT_TRUE(test.MeasureOSDonce());
    EXPECT_EQ(host.rows, QStringList{"OSD Preset 1"});
    ASSERT_TRUE(PumpUntil([&] { return !host.next.empty(); }));
    EXPECT_TRUE(screen.prompts.isEmpty());
    auto elements = OSDElements(host.document);
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_EQ(elements[0].size(), 1u);
    EXPECT_EQ(elements[0][0].title, "OSD Preset 1");
    EXPECT_GT(elements[0][0].white.Y, 200.0);
    EXPECT_EQ(host.rows, QStringList{"OSD Preset 1"}) << "the list keeps its row after the test";

    // Answering page 11 again starts from an empty list; a name of spaces is a name.
    host.next.clear();
    host.NewRun();
    test.OnYes();
    EXPECT_FALSE(test.MeasureOSDonce());
    EXPECT_TRUE(host.rows.isEmpty());
    Type("  ");
    EXPECT_EQ(host.rows, QStringList{"  "});
    test.OnYes();
    EXPECT_TRUE(host.rows.isEmpty());

    // Next with no setting asks for one and runs nothing; a name typed but not added is then the one setting.
    const int64_t readings = simulation::World::Current().ReadingsTaken();
    messages.clear();
    Told(test.OnNext(host.run));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, QStringList{"Enter an OSD Setting"});
    EXPECT_TRUE(host.next.empty());
    EXPECT_EQ(simulation::World::Current().ReadingsTaken(), readings);
    EXPECT_TRUE(OSDElements(host.document).empty());
    host.typed = QStringLiteral("Movie");
    test.OnNext(host.run);
    EXPECT_EQ(host.rows, QStringList{"Movie"});
    ASSERT_TRUE(PumpUntil([&] { return !host.next.empty(); }));
    EXPECT_EQ(host.next, std::vector<int>{5});
    elements = OSDElements(host.document);
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_EQ(elements[0].size(), 1u);
    EXPECT_EQ(elements[0][0].title, "Movie");
    EXPECT_TRUE(Calibrated());
}

// On the shared test windows, their prompts answered as a user would: the naming prompt asks for each setting and
// the white recorded moves with the panel's preset; then Cancel in the progress window during the black reading of
// a later test's second setting abandons the analysis with every window closed.
TEST_F(OSD, RunsOnTheTestWindows) {
    QStringList prompts;
    workertest::RealWindows windows(reader, [&](QDialog& prompt) {
        if (auto* text = prompt.findChild<QLabel*>("lbText")) {
            prompts << text->text();
            const QString name = text->text().section('\'', 1, 1);
            simulation::World::Current().panels[0].controls.preset = PresetIndex(name);
            TestWindows::Press(prompt, "Measure");
        } else {
            prompts << prompt.objectName();
            TestWindows::Press(prompt, "cmdOKforMeasurement");
        }
    });
    OSDFakeHost host(reader, &workertest::RealWindows::CloseAll);
    OSDTest test(host, windows.screen);
    test.OnYes();
    host.rows = {"9300K", "5000K"};
    host.NewRun();
    test.OnNext(host.run);
    ASSERT_TRUE(PumpUntil([&] { return !host.next.empty(); }));
    EXPECT_EQ(prompts, QStringList({"wndPlaceSensor", "Set OSD to '9300K'", "Set OSD to '5000K'"}));
    EXPECT_FALSE(workertest::RealWindows::AnyUp());
    EXPECT_TRUE(Calibrated());
    const auto elements = OSDElements(host.document);
    ASSERT_EQ(elements.size(), 1u);
    ASSERT_EQ(elements[0].size(), 2u);
    simulation::Panel panel = simulation::World::Current().panels[0];
    for (size_t s = 0; s < 2; ++s) {
        panel.controls.preset = PresetIndex(host.rows[qsizetype(s)]);
        const simulation::Tristimulus white = panel.Emit(1, 1, 1);
        const XYZColor& read = elements[0][s].white;
        EXPECT_TRUE(Near(read.X, white.X) && Near(read.Y, white.Y) && Near(read.Z, white.Z)) << s;
    }
    EXPECT_LT(elements[0][0].white.X / elements[0][0].white.Z, elements[0][1].white.X / elements[0][1].white.Z);

    host.next.clear();
    host.NewRun();
    reader.HoldReading(reader.begun + 3);
    test.OnNext(host.run);
    const QPointer<OSDThread> thread = test.Thread();
    ASSERT_TRUE(PumpUntil([&] { return reader.held.load(); }));
    EXPECT_TRUE(wndProgress::Exists() && wndProgress::Instance().isVisible());
    wndProgress::Instance().Cancel();
    reader.Release();
    ExpectAbandoned(host, &workertest::RealWindows::AnyUp, thread, "osd");
    EXPECT_EQ(host.rows, QStringList({"9300K", "5000K"})) << "after Yes the list keeps its rows";
}

// One main window hosts both tests of one analysis: the tone test and then the on-screen-menu test append their
// elements in turn to the same document.
TEST_F(OSD, OneWindowHostsBothTests) {
    class BothHosts : public FakeHost<ToneHost>, public OSDHost {
    public:
        using FakeHost<ToneHost>::FakeHost;
        QString GammaPresetName() const override { return {}; }
        void SetGammaPresetName(const QString&) override {}
        QStringList OSDSettings() const override { return rows; }
        void ClearOSDSettings() override { rows.clear(); }
        void AddOSDSetting(const QString& name) override { rows << name; }
        QString OSDSettingTyped() const override { return {}; }
        void SetOSDSettingTyped(const QString&) override {}
        QStringList rows;
    };
    BothHosts window(reader, screen);
    ToneTest tone(window, screen);
    OSDTest osd(window, screen);
    window.NewRun();
    tone.OnNo(window.run);
    ASSERT_TRUE(PumpUntil([&] { return window.next.size() == 1; }));
    osd.OnNo(window.run);
    ASSERT_TRUE(PumpUntil([&] { return window.next.size() == 2; }));
    EXPECT_EQ(window.next, std::vector<int>({3, 5}));
    EXPECT_EQ(window.lastAtNext, QStringList({"tone", "osd"}));
    EXPECT_TRUE(Calibrated());
}

// Every way a run is abandoned: the placement prompt or the naming prompt closed, Cancel while a reading is under
// way (after Yes the list keeps its rows, after No it is emptied), and the instrument failing, reading NaN or
// absent. The display is corrected, no worker is left and no "osd" element is written.
TEST_F(OSD, CancelAtEveryPromptAndInstrumentFaultsAbandonTheRunCleanly) {
    enum class How { ClosePlacement, CloseNaming, CancelMidReading, Fault };
    using Kind = simulation::InstrumentFault::Kind;
    struct Case {
        const char* what;
        bool once;
        How how;
        int at; // the reading (1-based) or the naming prompt (1-based)
        std::optional<Kind> fault;
        bool sensor = true;
    };
    const Case cases[] = {
        {"placement prompt closed", false, How::ClosePlacement, 0, {}},
        {"naming prompt of the second setting closed", false, How::CloseNaming, 2, {}},
        {"Cancel during the white reading of the second of three settings", false, How::CancelMidReading, 4, {}},
        {"Cancel during the reading after No", true, How::CancelMidReading, 1, {}},
        {"the black reading of the second setting fails", false, How::Fault, 3, Kind::Fail},
        {"a white reading is not a number", true, How::Fault, 2, Kind::NaN},
        {"no sensor", false, How::Fault, 1, {}, false},
    };
    const QStringList three = {"Standard", "Movie", "Game"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        simulation::World world = simulation::World::BuiltIn();
        if (c.fault)
            world.instrument.faults = {{c.at, *c.fault, simulation::InstrumentFault::kDefaultCode}};
        Begin(world, false);
        HookedSensor reader;
        OpenSensor(reader, c.sensor);
        FakeScreen screen(reader);
        OSDFakeHost host(reader, screen);
        {
            OSDTest test(host, screen);
            if (c.how == How::CancelMidReading)
                reader.HoldReading(c.at);
            if (c.how == How::ClosePlacement)
                screen.onPlaceSensor = [] { return false; };
            if (c.how == How::CloseNaming)
                screen.onAskSetting = [&](const QString&) { return screen.prompts.size() != c.at; };
            host.NewRun();
            if (c.once) {
                test.OnNo(host.run);
            } else {
                test.OnYes();
                host.rows = three;
                test.OnNext(host.run);
            }
            const QPointer<OSDThread> thread = test.Thread();
            AwaitAbandoned(host, screen, reader, c.how == How::CancelMidReading, c.how == How::Fault);
            if (HasFatalFailure())
                return;
            if (c.how == How::ClosePlacement) {
                EXPECT_EQ(host.offCalls, 0) << "the correction never went off";
            }
            ExpectAbandoned(host, screen, thread, "osd");
            EXPECT_EQ(host.rows, c.once ? QStringList{} : three);
            EXPECT_EQ(test.Thread(), nullptr);
        }
        FlushDeletes();
    }
}

} // namespace
