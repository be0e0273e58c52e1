/*
 * Tests the contrast measurement at two levels: its report writer alone, on hand-made readings,
 * and whole runs against a simulated panel and instrument. A whole run scripts the answers to the
 * prompts first, then calls RunTest, which serves events until the sequence has gone on or the run
 * is cancelled. The checks then compare what the fixture recorded, and the results document, with
 * the simulated world.
 */
#include "analyzer/measurements/contrast/ContrastThread.h"
#include "analyzer/measurements/steps/tests/MeasuringFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using measuringtest::MeasuringFixture;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ContrastReadings, PromptsAskForWholePercentages) {
    const QStringList expected{"Set brightness to 0%", "Set brightness to 25%", "Set brightness to 50%",
                               "Set brightness to 75%", "Set brightness to 100%"};
    for (int step = 0; step < ContrastReadings::kSteps; ++step)
        EXPECT_EQ(ContrastReadings::Prompt(step), expected[step]);
}

// Five "meas" in step order, "black" before "white"; readings that are not finite write nothing.
TEST(ContrastReport, WritesFiveStepsAndRefusesNonFiniteReadings) {
    ContrastReadings readings;
    // Only white is filled, so the zeros expected for black come from the readings' initial
    // values. The third component shows the rounding to four decimals: step 1 is written as
    // 10.0000;20.5000;0.3333.
    for (int step = 0; step < ContrastReadings::kSteps; ++step)
        readings.white[size_t(step)] = {step * 10.0, step * 20.5, 1.0 / 3.0};
    QDomDocument document;
    document.appendChild(document.createElement("Ravel"));
    ASSERT_TRUE(ContrastThread::Report(document, readings));
    const QDomElement contrast = document.documentElement().firstChildElement();
    EXPECT_EQ(contrast.tagName(), "contrast");
    EXPECT_EQ(contrast.childNodes().size(), ContrastReadings::kSteps);
    QDomElement meas = contrast.firstChildElement();
    for (int step = 0; step < ContrastReadings::kSteps; ++step, meas = meas.nextSiblingElement()) {
        ASSERT_EQ(meas.tagName(), "meas");
        ASSERT_EQ(meas.childNodes().size(), 2);
        EXPECT_EQ(meas.firstChildElement().tagName(), "black");
        EXPECT_EQ(meas.firstChildElement().text(), "0.0000;0.0000;0.0000");
        EXPECT_EQ(meas.lastChildElement().tagName(), "white");
        EXPECT_EQ(meas.lastChildElement().text(),
                  QStringLiteral("%1.0000;%2;0.3333").arg(step * 10).arg(step * 20.5, 0, 'f', 4));
    }
    // One component that is not finite refuses the whole report. The root still has a single
    // child, the element of the first call, so the refusal left nothing half written.
    readings.black[3].Y = kNaN;
    EXPECT_FALSE(ContrastThread::Report(document, readings));
    EXPECT_EQ(document.documentElement().childNodes().size(), 1);
}

class ContrastTest : public MeasuringFixture {
protected:
    // An ended worker alone does not stop the wait: its last message may still be queued, and
    // NextTest 4 follows only from handling it. A run that ends early never gets there, hence the
    // cancelled token as the other way out. The returned reference stays valid while mKept holds
    // the test.
    ContrastThread& RunTest() {
        ContrastThread& test = ContrastThread::Start(*mHost, mScreen, mHost->token, mCurrentThread, mKept);
        EXPECT_TRUE(
            Until([&] { return !test.IsRunning() && (mHost->Called("NextTest 4") || mHost->token->Cancelled()); }));
        QCoreApplication::processEvents();
        return test;
    }
    int64_t mCurrentThread = 0;
    std::shared_ptr<ContrastThread> mKept;
};

// The user turns the display's brightness and backlight at each prompt; each step's white and black are the
// world's, and so is their contrast.
TEST_F(ContrastTest, ContrastIsTheWorldsWhiteOverBlackAtEachSetting) {
    // Filled inside the prompt, because the panel is set differently for each step and a step's
    // true luminance can only be asked while its setting holds.
    std::vector<std::pair<double, double>> truth; // white and black luminance per step
    std::vector<bool> checkerboard;
    AnswerPrompts([&](const QString& window, int count) {
        if (window == "wndOSDSettings") {
            simulation::Panel& panel = simulation::World::Current().panels[0];
            // The count is 0 at the first showing, so backlight runs 40, 55, 70, 85, 100 and
            // brightness 50, 55, 60, 65, 70. The panel is a reference into the current world, so
            // the readings that follow see the change.
            panel.controls.backlight = 40.0 + 15.0 * count;
            panel.controls.brightness = 50.0 + 5.0 * count;
            truth.emplace_back(Truth(1, 1, 1).Y, Truth(0, 0, 0).Y);
            checkerboard.push_back(wndPatch::Instance().checkboard);
        }
        return kOK;
    });
    RunTest();
    EXPECT_EQ(mCurrentThread, 4);
    EXPECT_TRUE(mMessages.isEmpty());
    EXPECT_EQ(mPrompts,
              (QStringList{"wndPlaceSensor", "wndOSDSettings: Set brightness to 0%",
                           "wndOSDSettings: Set brightness to 25%", "wndOSDSettings: Set brightness to 50%",
                           "wndOSDSettings: Set brightness to 75%", "wndOSDSettings: Set brightness to 100%"}));
    EXPECT_EQ(checkerboard, std::vector<bool>(5, true));
    EXPECT_EQ(mHost->calls, (QStringList{"HideMain", "CorrectionOff", "RestoreCorrection", "NextTest 4"}));
    EXPECT_EQ(mHost->childrenAtNextTest, QStringList{"contrast"});
    EXPECT_TRUE(mHost->Corrected());

    ASSERT_EQ(truth.size(), size_t(ContrastReadings::kSteps));
    QDomElement meas = mHost->document.documentElement().firstChildElement("contrast").firstChildElement("meas");
    for (int step = 0; step < ContrastReadings::kSteps; ++step, meas = meas.nextSiblingElement("meas")) {
        // Field 1 of X;Y;Z, counted from 0, is the luminance Y.
        const double white = meas.firstChildElement("white").text().section(';', 1, 1).toDouble();
        const double black = meas.firstChildElement("black").text().section(';', 1, 1).toDouble();
        const auto [trueWhite, trueBlack] = truth[size_t(step)];
        EXPECT_NEAR(white, trueWhite, Noise(trueWhite)) << step;
        EXPECT_NEAR(black, trueBlack, Noise(trueBlack)) << step;
        const double ratio = trueWhite / trueBlack;
        // The relative error of a quotient is about the sum of those of its parts: 1% on white and
        // 2% on black allow 3%, which is 30 on a ratio of 1000.
        const double relative = Noise(trueWhite) / trueWhite + Noise(trueBlack) / trueBlack;
        EXPECT_NEAR(white / black, ratio, ratio * relative) << step;
    }
    // Black then white at every step, each on the checkerboard.
    std::vector<QColor> expected;
    for (int step = 0; step < ContrastReadings::kSteps; ++step)
        expected.insert(expected.end(), {QColor(0, 0, 0), QColor(255, 255, 255)});
    EXPECT_EQ(mPainted, expected);
}

// Cancel or a closed window at each kind of prompt, Cancel in the progress window while a reading is taken and an
// instrument that fails: the display is corrected, the readings are dropped and nothing is written.
TEST_F(ContrastTest, EveryEarlyEndLeavesTheDisplayCorrectedAndNothingWritten) {
    using Fault = simulation::InstrumentFault;
    struct Case {
        const char* what;
        QString window; // the prompt answered otherwise
        int at;         // its 1-based showing
        Answer answer;
        int cancelAtReading;
        std::vector<Fault> faults;
        // Readings begun by the end of the run, the interrupted or failed one included.
        int readings;
        bool message;
    };
    // Each step reads black then white, so step n takes readings 2n-1 and 2n. The third brightness
    // prompt therefore comes after 4 readings and the fifth after 8; reading 5 is the third step's
    // black and reading 10 the last white.
    const Case cases[] = {
        {"place-the-sensor prompt closed", "wndPlaceSensor", 1, kClose, 0, {}, 0, false},
        {"Cancel at the first brightness prompt", "wndOSDSettings", 1, kCancel, 0, {}, 0, false},
        {"Cancel at the third brightness prompt", "wndOSDSettings", 3, kCancel, 0, {}, 4, false},
        {"last brightness prompt closed", "wndOSDSettings", 5, kClose, 0, {}, 8, false},
        {"Cancel while the third step's black is read", {}, 0, kOK, 5, {}, 5, false},
        {"Cancel while the third step's white is read", {}, 0, kOK, 6, {}, 6, false},
        {"failed reading", {}, 0, kOK, 0, {{4, Fault::Kind::Fail, 3005}}, 4, true},
        {"reading not a number", {}, 0, kOK, 0, {{10, Fault::Kind::NaN, 0}}, 10, true},
        {"instrument gone", {}, 0, kOK, 0, {{1, Fault::Kind::Disconnect, 0}}, 1, true},
    };
    for (const Case& c : cases) {
        mKept.reset();
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults = c.faults;
        Start(world);
        // Cases that answer no prompt differently have 0 as their showing, which count + 1 never
        // equals, so all their prompts get OK.
        AnswerPrompts([&c](const QString& window, int count) {
            return window == c.window && count + 1 == c.at ? c.answer : kOK;
        });
        mReader.interruptAt = c.cancelAtReading;
        mReader.interrupt = &PressProgressCancel;
        RunTest();
        ExpectAbandoned(*mKept, ContrastThread::kTestNumber, c.what);
        EXPECT_EQ(mReader.readings, c.readings) << c.what;
        // Ends chosen by the user stay silent; only an instrument that gives no usable reading
        // raises a message.
        EXPECT_EQ(mMessages, c.message ? QStringList{Measurements::kNoReading()} : QStringList{}) << c.what;
    }
}

} // namespace
