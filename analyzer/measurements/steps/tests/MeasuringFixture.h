#pragma once

#include "analyzer/measurements/task/Task.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/measurements/tests/DisplayLUT.h"
#include "analyzer/measurements/tests/SimulatedSensor.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "analyzer/windows/testwindows/TestWindowsScreen.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/SensorPlacement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <atomic>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace measuringtest {

using analyzertest::kFirstDisplay;

// The display's video LUT, the three channels one after the other.
inline std::vector<float> ReadLUT() { return analyzertest::ReadLUT(kFirstDisplay); }

inline void WriteLUT(const std::vector<float>& lut) {
    const size_t n = lut.size() / 3;
    EXPECT_EQ(display::DisplayServices::SetTransferByTable(kFirstDisplay, uint32_t(n), lut.data(), lut.data() + n,
                                                           lut.data() + 2 * n),
              display::kSuccess);
}

// A LUT that is clearly not linear (a bend and a lower top per channel): the display's corrected state.
inline std::vector<float> BentLUT() {
    const size_t n = ReadLUT().size() / 3;
    std::vector<float> lut(3 * n);
    for (size_t i = 0; i < n; ++i) {
        const double v = double(i) / double(n - 1);
        lut[i] = float(std::pow(v, 1.3));
        lut[n + i] = float(std::pow(v, 0.8) * 0.95);
        lut[2 * n + i] = float(std::pow(v, 1.1) * 0.9);
    }
    return lut;
}

inline std::vector<float> LinearLUT(size_t n) {
    std::vector<float> lut(3 * n);
    for (size_t c = 0; c < 3; ++c)
        for (size_t i = 0; i < n; ++i)
            lut[c * n + i] = float(double(i) / double(n - 1));
    return lut;
}

// The simulated sensor, whose reading number `interruptAt` (1 = the first) is interrupted: while it reads, the
// main thread runs `interrupt` (a Cancel), and the reading returns only after it has run.
class InterruptingSensor : public Measurements {
public:
    std::optional<XYZColor> TryMeasure() override {
        const int count = ++readings;
        if (count == interruptAt && interrupt) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                interrupt();
            } else {
                std::atomic<bool> done = false;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [this, &done] {
                        interrupt();
                        done = true;
                    },
                    Qt::QueuedConnection);
                QElapsedTimer timer;
                timer.start();
                while (!done && timer.elapsed() < 10000)
                    QThread::msleep(1);
            }
        }
        const std::optional<XYZColor> reading = Measurements::TryMeasure();
        return alter ? alter(reading) : reading;
    }
    std::atomic<int> readings = 0;
    // Changes what a reading gives (for instance a blind spot), when set.
    std::function<std::optional<XYZColor>(std::optional<XYZColor>)> alter;
    int interruptAt = 0;
    std::function<void()> interrupt;
};

// The main window's side of a run as the tests see it: the display's correction is the bent LUT (off: linear),
// the document is the run's own, and every call is logged; NextTest notes the root's children at that moment.
class FakeHost : public TestHost {
public:
    explicit FakeHost(Measurements& sensor) : corrected(BentLUT()), mSensor(sensor) {
        WriteLUT(corrected);
        NewRun();
    }

    // A new run: a new token and a new document with the root "Ravel".
    void NewRun() {
        token = std::make_shared<RunToken>();
        document = QDomDocument();
        document.appendChild(document.createElement(QStringLiteral("Ravel")));
    }

    Measurements& Sensor() override { return mSensor; }
    void CorrectionOff() override {
        Note("CorrectionOff");
        WriteLUT(LinearLUT(corrected.size() / 3));
    }
    void RestoreCorrection() override {
        Note("RestoreCorrection");
        WriteLUT(corrected);
    }
    QDomDocument& Document() override { return document; }
    void HideMain() override { Note("HideMain"); }
    void ShowMainPage(int page, const QString&) override { Note(QStringLiteral("ShowMainPage %1").arg(page)); }
    void NextTest(int test) override {
        Note(QStringLiteral("NextTest %1").arg(test));
        QStringList children;
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.tagName();
        childrenAtNextTest = children;
    }
    void AbandonRun() override {
        Note("AbandonRun");
        token->Cancel();
        WriteLUT(corrected);
        if (closeWindows)
            closeWindows();
        ShowMainPage(0, {});
    }
    // As the main window ends a run on a fault: abandoned, and the user told why.
    void FailRun(const QString& message) override {
        AbandonRun();
        framework::ShowMessageBox(message, framework::MessageIcon::Error);
    }

    bool Corrected() const { return ReadLUT() == corrected; }
    bool Called(const QString& call) const { return calls.contains(call); }

    std::shared_ptr<RunToken> token;
    QDomDocument document;
    QStringList calls;
    std::optional<QStringList> childrenAtNextTest;
    std::vector<float> corrected;
    // Closes the test windows (AbandonRun's part of the windows).
    std::function<void()> closeWindows;
    bool offMainThread = false;

private:
    void Note(const QString& call) {
        offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        calls << call;
    }
    Measurements& mSensor;
};

// The simulated world, a clock that lets every wait pass at once, the sensor opened, the message boxes recorded.
class MeasuringFixture : public analyzertest::SimulatedSensor {
protected:
    void SetUp() override {
        SimulatedSensor::SetUp();
        Start(simulation::World::BuiltIn());
    }
    void TearDown() override {
        TestWindows::SetModalHook({});
        TestWindows::SetShownHook({});
        CloseTestWindows();
        QCoreApplication::processEvents(); // the closed windows go
        mHost.reset();
        framework::SetMessageBoxHook(framework::MessageBoxHook{});
        SimulatedSensor::TearDown();
    }
    // Starts over on another world.
    void Start(const simulation::World& world) {
        mHost.reset();
        UseWorld(world);
        framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
        framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        mReader.mAlert = mSensor.mAlert;
        mReader.readings = 0;
        mReader.interruptAt = 0;
        mReader.interrupt = {};
        mReader.alter = {};
        mPrompts.clear();
        mPromptPlaces.clear();
        mPainted.clear();
        mMessages.clear();
        onPainted = {};
        ASSERT_TRUE(mReader.Init());
        mHost = std::make_unique<FakeHost>(mReader);
        mHost->closeWindows = &CloseTestWindows;
        // The patch window tells the instrument what it shows, as the program's hook does; the test sees it too.
        TestWindows::SetMeasuredDisplay(kFirstDisplay);
        TestWindows::SetShownHook([this, tell = TestWindows::SensorHook(mReader)](const wndPatch& patch) {
            mPainted.push_back(patch.patchcolorNS);
            tell(patch);
            if (onPainted)
                onPainted(patch);
        });
    }

    // Answers every modal prompt: the prompt's name and text are logged (the placement prompt's position too),
    // and the answer given: its OK, Measure or Next button, its Cancel, or none (closed as by its frame).
    enum Answer { kOK, kCancel, kClose };
    void AnswerPrompts(std::function<Answer(const QString& window, int count)> answer) {
        TestWindows::SetModalHook([this, answer](QDialog& prompt) {
            const QString name = prompt.objectName();
            const int count = int(mPrompts.filter(QRegularExpression("^" + name + "($|:)")).size());
            QString text;
            for (const char* label : {"lbText", "UniformityText"})
                if (const auto* found = prompt.findChild<QLabel*>(QLatin1String(label)))
                    text = found->text();
            mPrompts << name + (text.isEmpty() ? QString() : ": " + text);
            if (name == "wndPlaceSensorToMeasureUniformity" || name == "wndNextUniformityResult")
                mPromptPlaces.push_back(prompt.pos());
            switch (answer(name, count)) {
            case kOK:
                for (const char* button : {"cmdOKforMeasurement", "Measure", "Cancel"})
                    if (TestWindows::Press(prompt, QLatin1String(button)))
                        break;
                break;
            case kCancel:
                EXPECT_TRUE(TestWindows::Press(prompt, "Cancel")) << name.toStdString();
                break;
            case kClose:
                break;
            }
        });
    }
    // The run's end left the display corrected, the task's worker ended, the windows closed and nothing of the
    // test in the document, and the sequence did not go on.
    void ExpectAbandoned(const Task& task, int testNumber, const char* what) {
        EXPECT_TRUE(mHost->Called("AbandonRun")) << what;
        EXPECT_TRUE(mHost->Corrected()) << what;
        EXPECT_TRUE(Until([&task] { return !task.IsRunning(); })) << what;
        EXPECT_FALSE(mHost->document.documentElement().hasChildNodes()) << what;
        EXPECT_FALSE(mHost->Called(QStringLiteral("NextTest %1").arg(testNumber))) << what;
        EXPECT_FALSE(wndPatch::Exists()) << what;
    }

    // The progress window's Cancel, as the user presses it.
    static void PressProgressCancel() {
        if (wndProgress::Exists() && wndProgress::Instance().isVisible()) {
            EXPECT_TRUE(TestWindows::Press(wndProgress::Instance(), "Cancel"));
        }
    }
    static void CloseTestWindows() {
        wndPatch::Close();
        wndTarget::Close();
        wndProgress::Close();
    }

    // Serves the main thread's events until the condition holds; false after ten seconds.
    static bool Until(const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > 10000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }

    // What the world's panel emits for device colours, at the centre or a given place.
    static simulation::Tristimulus Truth(double r, double g, double b, double u = 0.5, double v = 0.5) {
        return simulation::World::Current().panels[0].Emit(r, g, b, u, v);
    }
    // Within the instrument's noise: four standard deviations of the world's noise for that value.
    static double Noise(double value) {
        const simulation::Instrument& k = simulation::World::Current().instrument;
        return 4.0 * (std::fabs(value) * k.relativeNoise + k.absoluteNoise);
    }

    InterruptingSensor mReader;
    std::unique_ptr<FakeHost> mHost;
    // The real test windows, as the program's main window hands them to the tests.
    TestWindowsScreen mScreen;
    QStringList mMessages;
    QStringList mPrompts;
    std::vector<QPoint> mPromptPlaces;
    std::vector<QColor> mPainted;
    // Called after each repaint of the patch window, when set.
    std::function<void(const wndPatch&)> onPainted;
};

} // namespace measuringtest
