#include "analyzer/app/globals.h"
#include "analyzer/measurements/task/Task.h"
#include "analyzer/measurements/tests/SimulatedSensor.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "analyzer/windows/testwindows/wndCalibrationProgress.h"
#include "analyzer/windows/testwindows/wndNext.h"
#include "analyzer/windows/testwindows/wndNextUniformityResult.h"
#include "analyzer/windows/testwindows/wndOSDSettings.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>

namespace {

using analyzertest::kFirstDisplay;

class FrameTest : public analyzertest::SimulatedSensor {
protected:
    void TearDown() override {
        TestWindows::SetModalHook({});
        globals::currentthread = 0;
        for (auto close : {&wndPatch::Close, &wndTarget::Close, &wndProgress::Close, &wndNext::Close,
                           &wndCalibrationProgress::Close})
            close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SimulatedSensor::TearDown();
    }
};

// Each dark window against its layout: size, title, icon, every control in its place, the default button, and
// which buttons a caller may see.
struct Control {
    const char* name;
    QRect place;
    bool isDefault;
    bool visible;
};
struct Layout {
    const char* window;
    std::function<void(const std::function<void(QWidget&)>&)> open; // hands the open window to the check
    QSize size;
    std::vector<Control> controls;
};

void ThroughHook(const std::function<void()>& show, const std::function<void(QWidget&)>& check) {
    TestWindows::SetModalHook([&](QDialog& prompt) { check(prompt); });
    show();
    TestWindows::SetModalHook({});
}

TEST_F(FrameTest, DarkWindowsHaveTheirLayouts) {
    const Layout layouts[] = {
        {"wndPlaceSensor",
         [](auto check) { ThroughHook([] { wndPlaceSensor::ShowModal({}); }, check); },
         {464, 180},
         {{"StaticText1", {115, 26, 318, 46}, false, true}, {"cmdOKforMeasurement", {338, 135, 99, 22}, true, true}}},
        {"wndNext",
         [](auto check) { check(wndNext::Instance()); },
         {464, 180},
         {{"StaticText1", {115, 26, 316, 34}, false, true}, {"Print", {321, 135, 115, 22}, true, true}}},
        {"wndNextUniformityResult",
         [](auto check) { ThroughHook([] { wndNextUniformityResult::ShowModal("Level"); }, check); },
         {435, 150},
         {{"UniformityText", {115, 26, 295, 71}, false, true}, {"Cancel", {295, 105, 115, 22}, true, true}}},
        {"wndCalibrationProgress",
         [](auto check) { check(wndCalibrationProgress::Instance()); },
         {464, 180},
         {{"StaticText1", {117, 26, 291, 43}, false, true}}},
        {"wndOSDSettings without a cancel action",
         [](auto check) { ThroughHook([] { wndOSDSettings::ShowModal("Set", {}); }, check); },
         {464, 180},
         {{"lbText", {115, 26, 318, 51}, false, true},
          {"Measure", {175, 138, 115, 22}, true, true},
          {"Cancel", {318, 138, 115, 22}, false, false}}},
        {"wndOSDSettings with one",
         [](auto check) { ThroughHook([] { wndOSDSettings::ShowModal("Set", {}, [] {}); }, check); },
         {464, 180},
         {{"Measure", {175, 138, 115, 22}, true, true}, {"Cancel", {318, 138, 115, 22}, false, true}}},
        {"wndPlaceSensorToMeasureUniformity",
         [](auto check) { ThroughHook([] { wndPlaceSensorToMeasureUniformity::ShowModalAt({}); }, check); },
         {464, 180},
         {{"StaticText1", {115, 26, 318, 71}, false, true},
          {"Measure", {175, 138, 115, 22}, true, true},
          {"Cancel", {318, 138, 115, 22}, false, true}}},
        {"wndProgress without a cancel handler",
         [](auto check) { check(wndProgress::Instance()); },
         {464, 180},
         {{"StaticText1", {115, 26, 306, 36}, false, true}, {"Cancel", {106, 138, 115, 22}, false, false}}},
        {"wndProgress with one",
         [](auto check) {
             wndProgress::SetCancelHandler([] {});
             check(wndProgress::Instance());
             wndProgress::SetCancelHandler({});
         },
         {464, 180},
         {{"Cancel", {106, 138, 115, 22}, false, true}}},
    };
    const QString title = globals::GetApplicationName() + ' ' + globals::GetApplicationVersion();
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.window);
        bool checked = false;
        layout.open([&](QWidget& window) {
            checked = true;
            EXPECT_EQ(window.size(), layout.size);
            EXPECT_EQ(window.windowTitle(), title);
            EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x2F, 0x2F, 0x2F));
            auto* icon = window.findChild<QLabel*>("AlertCanvas");
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->geometry(), QRect(30, 26, 64, 64));
            EXPECT_FALSE(icon->pixmap().isNull());
            for (const Control& c : layout.controls) {
                SCOPED_TRACE(c.name);
                auto* control = window.findChild<QWidget*>(c.name);
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(control->geometry(), c.place);
                EXPECT_EQ(control->isVisibleTo(&window), c.visible);
                if (auto* button = qobject_cast<QPushButton*>(control))
                    EXPECT_EQ(button->isDefault(), c.isDefault);
                else
                    EXPECT_EQ(control->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
            }
        });
        EXPECT_TRUE(checked);
    }
}

// Return and Enter press the default button; Escape presses nothing and leaves the prompt open.
TEST_F(FrameTest, ReturnPressesTheDefaultButtonAndEscapeNothing) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(key));
        const bool pushes = key != Qt::Key_Escape;
        int measured = 0, cancelled = 0, cancelledByKey = -1;
        bool open = false;
        TestWindows::SetModalHook([&](QDialog& prompt) {
            QTest::keyClick(&prompt, key);
            open = prompt.isVisible();
            cancelledByKey = cancelled;
        });
        wndOSDSettings::ShowModal(
            "Set", [&] { ++measured; }, [&] { ++cancelled; });
        EXPECT_EQ(measured, pushes ? 1 : 0);
        EXPECT_EQ(cancelledByKey, 0);
        EXPECT_EQ(open, !pushes);
        int ok = 0;
        TestWindows::SetModalHook([&](QDialog& prompt) { QTest::keyClick(&prompt, key); });
        wndPlaceSensor::ShowModal([&] { ++ok; });
        EXPECT_EQ(ok, pushes ? 1 : 0);
        // The uniformity prompt: Escape leaves it to the frame's close, which measures.
        TestWindows::SetModalHook([&](QDialog& prompt) { QTest::keyClick(&prompt, key); });
        EXPECT_TRUE(wndPlaceSensorToMeasureUniformity::ShowModalAt({}));
    }
}

// The placement prompt before a test with no other way out (colour accuracy) is cancelled by Escape and by its
// window frame; the others leave both to OK.
TEST_F(FrameTest, ACancellablePlacementPromptClosesByEscapeAndItsFrame) {
    const struct {
        const char* how;
        std::function<void(QDialog&)> close;
    } ways[] = {{"Escape", [](QDialog& prompt) { QTest::keyClick(&prompt, Qt::Key_Escape); }},
                {"the frame", [](QDialog& prompt) { prompt.close(); }}};
    for (const auto& way : ways) {
        for (bool cancellable : {true, false}) {
            SCOPED_TRACE(std::string(way.how) + (cancellable ? " cancellable" : " plain"));
            bool open = true;
            TestWindows::SetModalHook([&](QDialog& prompt) {
                way.close(prompt);
                open = prompt.isVisible();
            });
            int ok = 0;
            EXPECT_FALSE(wndPlaceSensor::ShowModal([&] { ++ok; }, cancellable));
            EXPECT_EQ(open, !cancellable);
            EXPECT_EQ(ok, 0);
        }
    }
}

// The target window draws the outline at the centre, halves truncated, and nothing else.
TEST_F(FrameTest, TargetDrawsTheOutlineAtTheCentre) {
    EXPECT_EQ(wndTarget::OutlinePosition({2560, 1440}, {300, 300}), QPoint(1130, 570));
    EXPECT_EQ(wndTarget::OutlinePosition({1919, 1440}, {300, 300}), QPoint(809, 570));
    wndTarget& target = wndTarget::Instance();
    const QImage image = target.grab().toImage();
    const QPoint origin = wndTarget::OutlinePosition(target.size(), {wndTarget::kSize, wndTarget::kSize});
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(origin + QPoint(150, 150)), QColor(Qt::white)); // the cross at the centre
}

// Grids are anchored at the lower-left corner in whole-pixel cells; the colour-accuracy patch fills the window.
TEST_F(FrameTest, PatchGridsAnchorAtTheLowerLeftAndTheAccuracyPatchFills) {
    const QColor red(0xe0, 0, 0);
    wndPatch window;
    window.patchcolorNS = red;
    window.checkboard = true;
    QImage image(302, 301, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    window.Draw(painter, image.rect());
    EXPECT_EQ(image.pixelColor(0, 1), red);           // the top-left cell starts one pixel down
    EXPECT_EQ(image.pixelColor(0, 0), Qt::black);     // the uncovered strip at the top
    EXPECT_EQ(image.pixelColor(301, 150), Qt::black); // and at the right
    EXPECT_EQ(image.pixelColor(150, 150), red);
    window.checkboard = false;
    window.uniformity = true;
    window.patchnumber = 2; // top right
    window.Draw(painter, image.rect());
    EXPECT_EQ(image.pixelColor(250, 1), red);
    EXPECT_EQ(image.pixelColor(250, 0), Qt::black);
    EXPECT_EQ(image.pixelColor(50, 1), Qt::black);
    // Red up to half gets a white contrast colour, above half black.
    window.uniformity = false;
    window.checkboard = true;
    for (const auto& [component, contrast] : {std::pair{0.49, QColor(Qt::white)}, std::pair{0.51, QColor(Qt::black)}}) {
        window.patchcolorNS = QColor::fromRgbF(float(component), 0, 0);
        window.Draw(painter, image.rect());
        EXPECT_EQ(image.pixelColor(150, 50), contrast) << component;
    }
    window.checkboard = false;
    window.patchcolor = QColor(10, 200, 30);
    globals::currentthread = 6;
    window.Draw(painter, image.rect());
    EXPECT_EQ(image.pixelColor(0, 0), window.patchcolor);
    EXPECT_EQ(window.ShownColour(), window.patchcolor);
    globals::currentthread = 1;
    window.Draw(painter, image.rect());
    EXPECT_EQ(image.pixel(0, 0), window.patchcolorNS.rgb());
}

// Painting only draws: no event of the program is handled inside a paint.
TEST_F(FrameTest, PaintingRunsNoOtherEvent) {
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    wndPatch& patch = wndPatch::Instance();
    wndPatch::Show();
    for (bool mode : {false, true}) {
        patch.checkboard = mode;
        patch.uniformity = !mode;
        wndPatch::Refresh(true);
    }
    patch.grab();
    EXPECT_FALSE(handled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
}

// A worker that waits for the main thread, as the measuring tests do: at a prompt (its message answered only
// by the prompt's button) or mid-reading (between patches).
class WaitingTask : public Task {
public:
    using Task::Task;
    ~WaitingTask() override { EndWorker(); }
    std::atomic<int> reached{0};

protected:
    void Event_Run() override {
        for (int64_t where = 1; where <= 1000; ++where) {
            reached = int(where);
            UpdateUI({{"where", QVariant::fromValue(where)}});
            if (!Suspend(where))
                return;
        }
    }
    void Event_UpdateUI(const QVariantMap& message) override {
        const int64_t where = message.value("where").toLongLong();
        if (where == 1) {
            // The first message stands for a prompt the user answers.
            if (wndOSDSettings::ShowModal(
                    "Set", [this] { Resume(1); }, onCancel))
                return;
            return;
        }
        // Later ones are readings: the patch is shown and the worker goes on, except at the one the test cancels
        // in, which stays unanswered as a patch still being read.
        wndPatch::Refresh(true);
        if (where != holdAt)
            Resume(where);
    }

public:
    std::function<void()> onCancel;
    int64_t holdAt = 0;
};

// Cancel at the prompt and Cancel mid-reading: the run's token wakes the waiting worker, which ends at once;
// nothing hangs and no worker is left running.
TEST_F(FrameTest, CancelAtAPromptAndMidReadingLeavesNoWorker) {
    for (bool atPrompt : {true, false}) {
        SCOPED_TRACE(atPrompt ? "at the prompt" : "mid-reading");
        auto token = std::make_shared<RunToken>();
        bool killed = false;
        int abandoned = 0;
        const auto abandon = [&] {
            ++abandoned;
            token->Cancel();
            wndPatch::Close();
            wndTarget::Close();
        };
        // Made after what its worker calls into: whatever the expectations do, the task ends its worker before
        // those go.
        auto task = std::make_unique<WaitingTask>(token);
        QObject::connect(task.get(), &Task::killed, [&] { killed = true; });
        task->onCancel = abandon;
        wndProgress::SetCancelHandler(abandon, token);
        wndPatch::Show();
        wndProgress::Show();
        if (atPrompt) {
            TestWindows::SetModalHook([&](QDialog& prompt) { EXPECT_TRUE(TestWindows::Press(prompt, "Cancel")); });
        } else {
            TestWindows::SetModalHook([&](QDialog& prompt) { TestWindows::Press(prompt, "Measure"); });
        }
        QElapsedTimer clock;
        clock.start();
        if (!atPrompt)
            task->holdAt = 21;
        ASSERT_TRUE(task->Run());
        if (!atPrompt) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return task->reached == 21; }, 60000));
            EXPECT_TRUE(TestWindows::Press(wndProgress::Instance(), "Cancel"));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !task->IsRunning(); }, 60000));
        task->Join();
        EXPECT_TRUE(QTest::qWaitFor([&] { return killed; }, 60000));
        EXPECT_LT(clock.elapsed(), 60000);
        EXPECT_EQ(abandoned, 1);
        EXPECT_TRUE(token->Cancelled());
        EXPECT_LT(task->reached.load(), 1000);
        EXPECT_FALSE(wndPatch::Exists());
        // Released from the main thread right away: its worker has ended, nothing is left to join.
        task.reset();
        wndProgress::Close();
        TestWindows::SetModalHook({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The dark-calibration notice is drawn before the blocking calibration and gone after it.
TEST_F(FrameTest, CalibrationNoticeOpensAndClosesAroundTheCalibration) {
    const std::function<void(bool)> hook = wndCalibrationProgress::ProgressHook();
    hook(true);
    ASSERT_TRUE(wndCalibrationProgress::Exists());
    EXPECT_TRUE(wndCalibrationProgress::Instance().isVisible());
    hook(false);
    EXPECT_FALSE(wndCalibrationProgress::Exists());
    // wndNext's Next closes it.
    wndNext::Show();
    EXPECT_TRUE(TestWindows::Press(wndNext::Instance(), "Print"));
    EXPECT_FALSE(wndNext::Exists());
}

} // namespace
