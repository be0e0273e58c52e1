#pragma once

#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/task/Task.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/measurements/tests/SimulatedSensor.h"
#include "analyzer/windows/testwindows/TestWindowsScreen.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace workertest {

using analyzertest::kFirstDisplay;

// The display's calibration as the tests load it into the video LUT: a clear bend, so that a patch measured with
// the correction still on reads visibly differently from the panel's own response.
inline std::vector<float> CalibratedCurve(int size) {
    std::vector<float> curve;
    for (int i = 0; i < size; ++i)
        curve.push_back(float(std::pow(double(i) / (size - 1), 0.7)));
    return curve;
}
inline std::vector<float> LinearCurve(int size) {
    std::vector<float> curve;
    for (int i = 0; i < size; ++i)
        curve.push_back(float(double(i) / (size - 1)));
    return curve;
}
inline bool LoadCurve(const std::vector<float>& curve) {
    return display::DisplayServices::SetTransferByTable(kFirstDisplay, uint32_t(curve.size()), curve.data(),
                                                        curve.data(), curve.data()) == display::kSuccess;
}
// The red table of the display's video LUT now.
inline std::vector<float> LoadedCurve() {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(kFirstDisplay);
    std::vector<float> red(capacity), green(capacity), blue(capacity);
    uint32_t count = 0;
    display::DisplayServices::GetTransferByTable(kFirstDisplay, capacity, red.data(), green.data(), blue.data(), count);
    red.resize(count);
    return red;
}

// A reading agrees with the truth: within four standard deviations of the instrument's noise, and the document's
// four decimals.
inline bool Near(double measured, double truth) {
    return std::fabs(measured - truth) <= 4.0 * (0.002 * std::fabs(truth) + 0.002) + 1e-4;
}

// A reading as the results document writes it ("X;Y;Z"); not a number where the text is not of that form.
inline XYZColor ParseXYZ(const QString& text) {
    const QStringList f = text.split(u';');
    const double nan = std::nan("");
    if (f.size() != 3)
        return {nan, nan, nan};
    bool ok[3];
    const XYZColor c{QLocale::c().toDouble(f[0], &ok[0]), QLocale::c().toDouble(f[1], &ok[1]),
                     QLocale::c().toDouble(f[2], &ok[2])};
    return ok[0] && ok[1] && ok[2] ? c : XYZColor{nan, nan, nan};
}

// One child of a test's element: its own name and its children's names and texts, in document order.
struct Entry {
    QString name;
    QStringList names;
    QStringList texts;
};
// The entries of every element of that name under the document's root.
inline std::vector<std::vector<Entry>> Entries(const QDomDocument& document, const QString& element) {
    std::vector<std::vector<Entry>> all;
    for (QDomElement e = document.documentElement().firstChildElement(element); !e.isNull();
         e = e.nextSiblingElement(element)) {
        std::vector<Entry> entries;
        for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            Entry entry{child.tagName(), {}, {}};
            for (QDomElement leaf = child.firstChildElement(); !leaf.isNull(); leaf = leaf.nextSiblingElement()) {
                entry.names << leaf.tagName();
                entry.texts << leaf.text();
            }
            entries.push_back(entry);
        }
        all.push_back(entries);
    }
    return all;
}

// The shared test windows in place of the recorded ones, on the simulated display, the patch window telling the
// sensor what it shows and the prompts answered by the test's hook.
class RealWindows {
public:
    RealWindows(Measurements& sensor, TestWindows::ModalHook answer) {
        TestWindows::SetMeasuredDisplay(kFirstDisplay);
        TestWindows::SetShownHook(TestWindows::SensorHook(sensor));
        TestWindows::SetModalHook(std::move(answer));
    }
    ~RealWindows() {
        TestWindows::SetModalHook({});
        TestWindows::SetShownHook({});
        TestWindows::SetMeasuredDisplay(0);
        CloseAll();
    }
    // What abandoning a run does to them.
    static void CloseAll() {
        wndPatch::Close();
        wndTarget::Close();
        wndProgress::Close();
    }
    static bool AnyUp() {
        auto up = [](auto* window) { return window && window->isVisible(); };
        return up(wndPatch::Exists() ? &wndPatch::Instance() : nullptr) ||
               up(wndTarget::Exists() ? &wndTarget::Instance() : nullptr) ||
               up(wndProgress::Exists() ? &wndProgress::Instance() : nullptr);
    }
    TestWindowsScreen screen;
};

// The sensor wrapper with a hook that runs on the reading's thread as each reading begins: a test holds a
// reading there to act while it is under way.
class HookedSensor : public Measurements {
public:
    std::optional<XYZColor> TryMeasure() override {
        const int n = ++begun;
        if (duringReading)
            duringReading(n);
        return Measurements::TryMeasure();
    }
    std::function<void(int reading)> duringReading;
    std::atomic<int> begun{0};

    // Holds the worker inside reading n (1-based) until Release: the main thread then acts while it is under way.
    void HoldReading(int n) {
        duringReading = [this, n](int reading) {
            if (reading != n)
                return;
            held = true;
            // Held until the test releases it; only a hung test holds it a minute.
            for (int k = 0; k < 120000 && !released; ++k)
                QThread::usleep(500);
        };
    }
    void Release() { released = true; }
    std::atomic<bool> held{false}, released{false};
};

// The test windows, recorded: which are up, what the patch shows, and the prompts answered by the test's hooks
// (OK and Measure unless a hook says otherwise). The patch tells the simulated instrument what it shows.
class FakeScreen : public TestScreen {
public:
    explicit FakeScreen(Measurements& sensor) : mSensor(sensor) {}

    void ShowTarget() override { Note("target", targetUp = true); }
    void CloseTarget() override { Note("closeTarget", targetUp = false); }
    bool PlaceSensor() override {
        Note("placeSensor");
        return onPlaceSensor ? onPlaceSensor() : true;
    }
    void ShowPatch() override { Note("patch", patchUp = true); }
    void PaintPatch(const QColor& colour) override {
        painted.push_back(colour);
        mSensor.SetPatch(colour);
        if (onPaint)
            onPaint(colour);
    }
    void HidePatch() override { Note("hidePatch", patchUp = false); }
    void ShowProgress(std::function<void()> onCancel, std::shared_ptr<RunToken> token) override {
        Note("progress", progressUp = true);
        // As the progress window's Cancel: the run's token first, the handler only for a run still live.
        cancel = [onCancel = std::move(onCancel), token = std::move(token)] {
            const bool live = !token || !token->Cancelled();
            if (token)
                token->Cancel();
            if (live)
                onCancel();
        };
    }
    void HideProgress() override { Note("hideProgress", progressUp = false); }
    bool AskSetting(const QString& text) override {
        prompts << text;
        return onAskSetting ? onAskSetting(text) : true;
    }
    bool AskSettingOrCancel(const QString& text) override { return AskSetting(text); }
    // What only the tests read on the main thread use, recorded as the rest is.
    void HideTarget() override { Note("hideTarget", targetUp = false); }
    void ShowCheckerboard() override { Note("checkerboard", patchUp = true); }
    void ShowGrid() override { Note("grid", patchUp = true); }
    void LightCell(int, const QColor& colour) override { PaintPatch(colour); }
    bool PlaceSensorOnCell(int) override { return PlaceSensor(); }
    void ReviewGrid(const std::array<double, 9>&, const std::array<double, 9>&, int, const QString& text) override {
        prompts << text;
    }
    // What the main window's AbandonRun does to the test windows.
    void CloseAll() { targetUp = patchUp = progressUp = false; }
    bool AnyUp() const { return targetUp || patchUp || progressUp; }

    std::function<bool()> onPlaceSensor;
    std::function<bool(const QString&)> onAskSetting;
    std::function<void(const QColor&)> onPaint;
    std::function<void()> cancel; // the progress window's Cancel button
    std::vector<QColor> painted;
    QStringList log;
    QStringList prompts;
    bool targetUp = false, patchUp = false, progressUp = false;

private:
    void Note(const char* what, bool = false) { log << QString::fromLatin1(what); }
    Measurements& mSensor;
};

// The main window's side of a test, recorded. The correction of the display is the calibrated curve in the
// simulated display's video LUT; switching it off loads the linear one.
template <typename Host> class FakeHost : public Host {
public:
    // closeWindows: what abandoning a run does to the test windows.
    FakeHost(Measurements& sensor, std::function<void()> closeWindows)
        : mSensor(sensor), mCloseWindows(std::move(closeWindows)) {
        NewDocument();
    }
    FakeHost(Measurements& sensor, FakeScreen& screen) : FakeHost(sensor, [&screen] { screen.CloseAll(); }) {}

    Measurements& Sensor() override { return mSensor; }
    void CorrectionOff() override {
        onMainThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
        correctionOff = true;
        ++offCalls;
        LoadCurve(LinearCurve(int(display::DisplayServices::GammaTableCapacity(kFirstDisplay))));
    }
    void RestoreCorrection() override {
        correctionOff = false;
        LoadCurve(CalibratedCurve(int(display::DisplayServices::GammaTableCapacity(kFirstDisplay))));
    }
    QDomDocument& Document() override {
        onMainThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
        return document;
    }
    void HideMain() override { mainShown = false; }
    void ShowMainPage(int page, const QString& focus = {}) override {
        mainShown = true;
        this->page = page;
        this->focus = focus;
    }
    void NextTest(int test) override {
        next.push_back(test);
        // The test's element is in the document, last, when the sequence goes on.
        lastAtNext << document.documentElement().lastChildElement().tagName();
    }
    void AbandonRun() override {
        ++abandoned;
        if (run)
            run->Cancel();
        RestoreCorrection();
        mCloseWindows();
        ShowMainPage(0);
    }
    // As the main window ends a run on a fault: abandoned, and the user told why.
    void FailRun(const QString& message) override {
        AbandonRun();
        framework::ShowMessageBox(message, framework::MessageIcon::Error);
    }

    // A new analysis: its own token and document.
    std::shared_ptr<RunToken> NewRun() {
        run = std::make_shared<RunToken>();
        NewDocument();
        return run;
    }
    void NewDocument() { document = ResultsDocument::New(QStringLiteral("Simulated display")); }

    std::shared_ptr<RunToken> run;
    QDomDocument document;
    bool correctionOff = false;
    int offCalls = 0;
    bool onMainThread = true;
    bool mainShown = true;
    int page = -1;
    QString focus;
    std::vector<int> next;
    QStringList lastAtNext;
    int abandoned = 0;

protected:
    Measurements& mSensor;
    std::function<void()> mCloseWindows;
};

// The simulated world with a quiet clock (readings settle at once), the display calibrated and the sensor open;
// message boxes are recorded. Worlds the tests change are changed between runs, while no worker reads them.
class WorkerTestWorld : public analyzertest::SimulatedSensor {
protected:
    void SetUp() override {
        analyzertest::SimulatedSensor::SetUp();
        reader.mAlert = [this](const QString& text) { messages << text; };
        framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
        mPreviousBox = framework::SetMessageBoxHook([this](const QString& text) { messages << text; });
    }
    void TearDown() override {
        FlushDeletes();
        framework::SetMessageBoxHook(mPreviousBox);
        analyzertest::SimulatedSensor::TearDown();
    }
    // Installs the world with the display calibrated, and opens the sensor unless told not to.
    void Begin(const simulation::World& world, bool openSensor = true) {
        UseWorld(world);
        ASSERT_TRUE(LoadCurve(CalibratedCurve(int(display::DisplayServices::GammaTableCapacity(kFirstDisplay)))));
        if (openSensor) {
            ASSERT_TRUE(reader.Init());
        }
    }
    // A sensor of its own for one case of a table, its alerts recorded; opened unless told not to.
    void OpenSensor(HookedSensor& sensor, bool open) {
        sensor.mAlert = [this](const QString& text) { messages << text; };
        if (open) {
            ASSERT_TRUE(sensor.Init());
        }
        messages.clear();
    }
    // Presses Cancel while the held reading is under way (when the case holds one), waits for the run to be
    // abandoned, and checks the messages: the one a failed reading shows, or none.
    template <typename Host>
    void AwaitAbandoned(const Host& host, FakeScreen& screen, HookedSensor& reader, bool cancelMidReading,
                        bool failed) {
        if (cancelMidReading) {
            ASSERT_TRUE(PumpUntil([&] { return reader.held.load(); }));
            screen.cancel();
            reader.Release();
        }
        ASSERT_TRUE(PumpUntil([&] { return host.abandoned > 0; }));
        EXPECT_EQ(messages, failed ? QStringList{Measurements::kNoReading()} : QStringList{});
    }
    // After an abandoned run: the display corrected, the test windows down, the main window back on the test
    // selection, the test's object released and its worker joined, no element of the run in the document; and
    // still so once the abandoned worker's last moments have passed.
    template <typename Host, typename Thread>
    void ExpectAbandoned(const Host& host, const std::function<bool()>& windowsUp, const QPointer<Thread>& thread,
                         const char* element) {
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "later" : "at once");
            Settle();
            FlushDeletes();
            EXPECT_TRUE(thread.isNull()) << "the worker was joined and its object released";
            EXPECT_EQ(host.abandoned, 1);
            EXPECT_EQ(host.page, 0);
            EXPECT_TRUE(host.mainShown);
            EXPECT_FALSE(host.correctionOff);
            EXPECT_TRUE(Calibrated());
            EXPECT_FALSE(windowsUp());
            EXPECT_TRUE(host.next.empty());
            EXPECT_TRUE(host.document.documentElement().firstChildElement(element).isNull());
        }
    }
    // The same with the recorded windows, which the abandoned worker never touches again.
    template <typename Host, typename Thread>
    void ExpectAbandoned(const Host& host, const FakeScreen& screen, const QPointer<Thread>& thread,
                         const char* element) {
        const QStringList log = screen.log;
        const size_t painted = screen.painted.size();
        ExpectAbandoned(
            host, [&screen] { return screen.AnyUp(); }, thread, element);
        EXPECT_EQ(screen.log, log) << "an abandoned worker touches no window";
        EXPECT_EQ(screen.painted.size(), painted);
    }
    static bool Calibrated() {
        return LoadedCurve() == CalibratedCurve(int(display::DisplayServices::GammaTableCapacity(kFirstDisplay)));
    }
    // Serves the main thread's events until the condition holds (false after ten seconds).
    static bool PumpUntil(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 10000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        return true;
    }
    // Serves events for a while, so that anything still to come would have come.
    static void Settle() {
        for (int i = 0; i < 50; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            QThread::usleep(500);
        }
    }
    static void FlushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    HookedSensor reader;
    QStringList messages;

private:
    framework::MessageBoxHook mPreviousBox;
};

} // namespace workertest
