#include "analyzer/measurements/tests/SimulatedSensor.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "analyzer/windows/testwindows/wndNextUniformityResult.h"
#include "analyzer/windows/testwindows/wndOSDSettings.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

using analyzertest::kFirstDisplay;

class TestWindowsTest : public analyzertest::SimulatedSensor {
protected:
    void TearDown() override {
        TestWindows::SetModalHook({});
        TestWindows::SetShownHook({});
        TestWindows::SetMeasuredDisplay(0);
        wndPatch::Close();
        wndTarget::Close();
        wndProgress::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatedSensor::TearDown();
    }
};

// The patch window's drawing on a 300 x 300 picture, seen at the centres of the nine cells of a 3 x 3 grid.
struct DrawingCase {
    const char* name;
    std::function<void(wndPatch&)> set;
    std::array<QRgb, 9> expected;
};

constexpr QRgb B = 0xff000000, W = 0xffffffff, R = 0xffe00000, D = 0xff202020;

TEST_F(TestWindowsTest, PatchWindowDrawsItsFourModes) {
    const DrawingCase cases[] = {
        {"whole window", [](wndPatch& p) { p.patchcolorNS = QColor(0xe0, 0, 0); }, {R, R, R, R, R, R, R, R, R}},
        {"checkerboard, red above half: black between",
         [](wndPatch& p) {
             p.patchcolorNS = QColor(0xe0, 0, 0);
             p.checkboard = true;
             p.uniformity = true; // the checkerboard comes first
         },
         {R, B, R, B, R, B, R, B, R}},
        {"checkerboard, red up to half: white between",
         [](wndPatch& p) {
             p.patchcolorNS = QColor(0x20, 0x20, 0x20);
             p.checkboard = true;
         },
         {D, W, D, W, D, W, D, W, D}},
        {"one cell of three",
         [](wndPatch& p) {
             p.patchcolorNS = QColor(0xe0, 0, 0);
             p.uniformity = true;
             p.patchnumber = 5;
             p.showuniformityresult = true;
         },
         {B, B, B, B, B, R, B, B, B}},
        {"a cell number beyond the grid lights nothing",
         [](wndPatch& p) {
             p.patchcolorNS = QColor(0xe0, 0, 0);
             p.uniformity = true;
             p.patchnumber = 9;
         },
         {B, B, B, B, B, B, B, B, B}},
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.name);
        wndPatch window;
        c.set(window);
        QImage image(300, 300, QImage::Format_ARGB32);
        image.fill(Qt::green);
        QPainter painter(&image);
        window.Draw(painter, image.rect());
        painter.end();
        for (int cell = 0; cell < 9; ++cell)
            EXPECT_EQ(image.pixel(50 + 100 * (cell % 3), 50 + 100 * (cell / 3)), c.expected[cell]) << cell;
        // Neighbouring cells share their edges: nothing of the ground is left.
        EXPECT_NE(image.pixel(299, 299), QColor(Qt::green).rgb());
        EXPECT_NE(image.pixel(100, 100), QColor(Qt::green).rgb());
    }
}

// A cell of a four-by-four grid: column 1, row 2 of 75-pixel cells.
TEST_F(TestWindowsTest, UniformityCellsAreNumberedRowByRow) {
    wndPatch window;
    window.uniformity = true;
    window.patchline = 4;
    window.patchnumber = 9;
    window.patchcolorNS = Qt::white;
    QImage image(300, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    window.Draw(painter, image.rect());
    painter.end();
    EXPECT_EQ(image.pixel(75, 150), W);
    EXPECT_EQ(image.pixel(149, 224), W);
    EXPECT_EQ(image.pixel(74, 150), B);
    EXPECT_EQ(image.pixel(150, 150), B);
    EXPECT_EQ(window.RelativeCellCentre(9), QPointF(0.375, 0.625));
}

// The results: white text on black in each of the nine cells, a non-finite value shown as "-".
TEST_F(TestWindowsTest, UniformityResultsWriteEveryCell) {
    wndPatch window;
    window.showuniformityresult = true;
    window.measuredluminance.fill(120.0);
    window.differencepercentage[4] = std::numeric_limits<double>::quiet_NaN();
    QImage image(900, 600, QImage::Format_ARGB32);
    QPainter painter(&image);
    window.Draw(painter, image.rect());
    painter.end();
    for (int cell = 0; cell < 9; ++cell) {
        int dark = 0;
        const int x0 = 300 * (cell % 3), y0 = 200 * (cell / 3);
        for (int y = y0; y < y0 + 200; ++y)
            for (int x = x0; x < x0 + 300; ++x)
                dark += qGray(image.pixel(x, y)) > 150;
        EXPECT_GT(dark, 50) << cell;
        EXPECT_EQ(image.pixel(x0 + 2, y0 + 2), B) << cell;
    }
}

TEST_F(TestWindowsTest, WindowsAreSingleInstances) {
    EXPECT_FALSE(wndPatch::Exists());
    wndPatch::Close(); // opens nothing
    EXPECT_FALSE(wndPatch::Exists());
    wndPatch& first = wndPatch::Instance();
    EXPECT_EQ(&first, &wndPatch::Instance());
    EXPECT_TRUE(wndPatch::Exists());
    EXPECT_FALSE(first.checkboard || first.uniformity || first.showuniformityresult);
    EXPECT_EQ(first.patchline, 3);
    wndPatch::Show();
    EXPECT_TRUE(first.isVisible());
    wndPatch::Hide();
    EXPECT_FALSE(first.isVisible());
    wndPatch::Close();
    EXPECT_FALSE(wndPatch::Exists());
    wndTarget::Show();
    EXPECT_TRUE(wndTarget::Exists());
}

// The patch window covers the display under test; the prompts open on it.
TEST_F(TestWindowsTest, WindowsOpenOnTheMeasuredDisplay) {
    UseWorld(simulation::World::FromFile(TAMSIN_SOURCE_RESOURCES "/simulation/two-panels.json"));
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    ASSERT_GE(displays.size(), 2u);
    const display::ActiveDisplay& second = displays[1];
    TestWindows::SetMeasuredDisplay(second.id);
    EXPECT_EQ(wndPatch::Instance().geometry(), second.bounds);
    EXPECT_EQ(wndTarget::Instance().geometry(), second.bounds);
    // One eighth of the free space from the display's upper-left corner.
    const QPoint expected =
        second.bounds.topLeft() + QPoint((second.bounds.width() - 464) / 8, (second.bounds.height() - 180) / 8);
    TestWindows::SetModalHook([&](QDialog& prompt) {
        EXPECT_EQ(prompt.geometry().topLeft(), expected);
        TestWindows::Press(prompt, "cmdOKforMeasurement");
    });
    EXPECT_TRUE(wndPlaceSensor::ShowModal({}));
}

// Refresh tells the sensor what is shown: the simulated instrument reads the patch colour, in uniformity mode at
// the lit cell's centre.
TEST_F(TestWindowsTest, RefreshTellsTheSensorWhatIsShown) {
    ASSERT_TRUE(mSensor.Init());
    TestWindows::SetMeasuredDisplay(kFirstDisplay);
    int shown = 0;
    const TestWindows::ShownHook sensorHook = TestWindows::SensorHook(mSensor);
    TestWindows::SetShownHook([&](const wndPatch& patch) {
        ++shown;
        sensorHook(patch);
    });
    wndPatch& patch = wndPatch::Instance();
    patch.patchcolorNS = Qt::white;
    wndPatch::Refresh(true);
    EXPECT_EQ(shown, 1);
    const double white = mSensor.Measure().Y;
    patch.patchcolorNS = Qt::black;
    wndPatch::Refresh(true);
    EXPECT_LT(mSensor.Measure().Y, white / 10);

    patch.uniformity = true;
    patch.patchnumber = 2;
    patch.patchcolorNS = Qt::white;
    wndPatch::Refresh(true);
    const auto placed = simulation::SensorPlacement::Get();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->displayId, kFirstDisplay);
    EXPECT_DOUBLE_EQ(placed->u, 5.0 / 6.0);
    EXPECT_DOUBLE_EQ(placed->v, 1.0 / 6.0);
    EXPECT_GT(mSensor.Measure().Y, white / 2);
}

// Each prompt answered through the hook: which button is pressed, what the caller's actions saw, what it answers.
struct PromptCase {
    const char* name;
    const char* press; // nullptr: the hook leaves the prompt unanswered
    bool withCancel;
    bool pressed; // the button was there to press
    bool answer;
    const char* actions;
};

TEST_F(TestWindowsTest, PromptsAnswerThroughTheModalHook) {
    const PromptCase osd[] = {
        {"Measure", "Measure", true, true, true, "measure"},
        {"Cancel", "Cancel", true, true, false, "cancel"},
        {"no Cancel without a cancel action", "Cancel", false, false, false, ""},
        {"frame close with a cancel action", nullptr, true, false, false, "cancel"},
        {"frame close without one", nullptr, false, false, false, ""},
    };
    for (const PromptCase& c : osd) {
        SCOPED_TRACE(c.name);
        QString actions, text;
        bool pressed = false;
        TestWindows::SetModalHook([&](QDialog& prompt) {
            text = prompt.findChild<QLabel*>("lbText")->text();
            if (c.press)
                pressed = TestWindows::Press(prompt, c.press);
        });
        const bool answer = wndOSDSettings::ShowModal(
            "Set the brightness to 50", [&] { actions += "measure"; },
            c.withCancel ? std::function<void()>([&] { actions += "cancel"; }) : std::function<void()>());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(text, "Set the brightness to 50");
    }

    int ok = 0;
    TestWindows::SetModalHook([](QDialog& prompt) { TestWindows::Press(prompt, "cmdOKforMeasurement"); });
    EXPECT_TRUE(wndPlaceSensor::ShowModal([&] { ++ok; }));
    EXPECT_EQ(ok, 1);
    TestWindows::SetModalHook([](QDialog&) {});
    EXPECT_FALSE(wndPlaceSensor::ShowModal([&] { ++ok; }));
    EXPECT_EQ(ok, 1);

    for (const char* button : {"Measure", "Cancel"}) {
        QSize size;
        TestWindows::SetModalHook([&](QDialog& prompt) {
            size = prompt.size();
            TestWindows::Press(prompt, button);
        });
        EXPECT_EQ(wndPlaceSensorToMeasureUniformity::ShowModalAt(QPoint(40, 50)), QString(button) == "Measure");
        EXPECT_EQ(size, QSize(464, 180));
    }

    QString shownText;
    bool closed = false;
    TestWindows::SetModalHook([&](QDialog& prompt) {
        shownText = prompt.findChild<QLabel*>("UniformityText")->text();
        closed = TestWindows::Press(prompt, "Cancel") && !prompt.isVisible();
    });
    wndNextUniformityResult::ShowModal("Level 50%: 3.2%");
    EXPECT_EQ(shownText, "Level 50%: 3.2%");
    EXPECT_TRUE(closed);
}

// Cancel on the progress window: shown exactly while a handler is set; it cancels the run's token, runs the handler
// once (not for a token already cancelled) and closes the patch, target and progress windows. Return and Enter
// press nothing; Escape cancels as Cancel does (its stacking and Escape in the patch window: Stacking_test).
TEST_F(TestWindowsTest, ProgressCancelIsShownExactlyWhileItWorks) {
    wndPatch::Show();
    wndTarget::Show();
    wndProgress::Show();
    wndProgress& window = wndProgress::Instance();
    EXPECT_EQ(window.findChild<QLabel*>("StaticText1")->text(), Ravel_Strings1::kMeasurementsInProgress());
    EXPECT_FALSE(TestWindows::Press(window, "Cancel")); // no handler: no Cancel
    int cancelled = 0;
    QString label;
    auto token = std::make_shared<RunToken>();
    bool tokenFirst = false;
    wndProgress::SetCancelHandler(
        [&] {
            ++cancelled;
            tokenFirst = token->Cancelled();
            label = wndProgress::Instance().findChild<QLabel*>("StaticText1")->text();
        },
        token);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&window, key);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(wndProgress::Exists());
    wndProgress::SetCancelHandler({});
    EXPECT_FALSE(TestWindows::Press(window, "Cancel")); // a test that has gone on leaves no Cancel behind
    wndProgress::SetCancelHandler(
        [&] {
            ++cancelled;
            tokenFirst = token->Cancelled();
            label = wndProgress::Instance().findChild<QLabel*>("StaticText1")->text();
        },
        token);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(tokenFirst);
    EXPECT_EQ(label, "Closing");
    EXPECT_FALSE(wndPatch::Exists() || wndTarget::Exists() || wndProgress::Exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The Cancel of a run already ended elsewhere only closes the windows: its handler would act on a later run.
    wndPatch::Show();
    wndProgress::Show();
    wndProgress::SetCancelHandler([&] { ++cancelled; }, token);
    EXPECT_TRUE(TestWindows::Press(wndProgress::Instance(), "Cancel"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(wndPatch::Exists() || wndProgress::Exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
