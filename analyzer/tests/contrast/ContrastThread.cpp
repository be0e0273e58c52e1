/*
 * Measures black and white at five brightness steps and writes them to the results document. Start
 * creates and runs the task, whose run goes on through UpdateUI to RunTest, where the whole test
 * takes place with modal prompts and waits that serve events. A cancel can arrive during these, so
 * Stopped is asked after them, before the test goes on.
 */
#include "analyzer/tests/contrast/ContrastThread.h"

#include "analyzer/tests/Measurements.h"
#include "analyzer/tests/ResultText.h"
#include "analyzer/tests/task/TestHost.h"
#include "analyzer/tests/uniformity/PatchReading.h"
#include "analyzer/windows/testwindows/wndOSDSettings.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "platform/framework/MessageBox.h"

#include <QDomDocument>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

} // namespace

ContrastThread::ContrastThread(TestHost& host, std::shared_ptr<RunToken> token) : Task(std::move(token)), mHost(host) {}

// The caller's kept pointer owns the task, so the returned reference is good only while that
// pointer or a copy of it holds the task.
ContrastThread& ContrastThread::Start(TestHost& host, std::shared_ptr<RunToken> token, int64_t& currentThread,
                                      std::shared_ptr<ContrastThread>& kept) {
    currentThread = kTestNumber;
    kept = std::make_shared<ContrastThread>(host, std::move(token));
    kept->Run();
    return *kept;
}

// Does no measuring itself: the test uses windows, which belong to the main thread.
void ContrastThread::Event_Run() { UpdateUI({{QString(), 0}}); }

void ContrastThread::Event_UpdateUI(const QVariantMap&) {
    // Whatever ends the test, an error included, the display gets its correction back.
    try {
        RunTest();
    } catch (...) {
        mHost.RestoreCorrection();
        throw;
    }
}

void ContrastThread::RunTest() {
    wndTarget::Instance().Show();
    mHost.HideMain();
    bool placed = false;
    wndPlaceSensor::ShowModal([&placed] { placed = true; });
    // Comes before the check of placed, so AbandonRun is not called for a run already cancelled.
    if (Stopped())
        return;
    if (!placed) {
        // Closed without its OK: nobody goes on, so the run ends.
        mHost.AbandonRun();
        return;
    }
    mHost.CorrectionOff();

    wndPatch& patch = wndPatch::Instance();
    patch.patchcolorNS = kBlack;
    patch.Show();
    wndTarget::Instance().Hide();
    patch.checkboard = true;
    patch.uniformity = false;

    ContrastReadings readings;
    if (!MeasureSteps(readings)) {
        // Reached on a cancel and on a failed reading alike; an exception is covered by the
        // restore in Event_UpdateUI.
        mHost.RestoreCorrection();
        return;
    }
    wndPatch::Instance().Hide();
    Report(mHost.Document(), readings);
    mHost.RestoreCorrection();
    mHost.NextTest(kTestNumber);
}

// The five brightness steps: the prompt, then black and white under the progress window. False when the run has
// ended.
bool ContrastThread::MeasureSteps(ContrastReadings& readings) {
    for (int step = 0; step < ContrastReadings::kSteps; ++step) {
        if (Stopped())
            return false;
        // Stays None when the window closes with neither callback, which counts as giving up
        // below.
        enum class Answer { None, Measure, Cancel } answer = Answer::None;
        wndOSDSettings::ShowModal(
            ContrastReadings::Prompt(step), [&answer] { answer = Answer::Measure; },
            [&answer, &host = mHost, token = Token()] {
                answer = Answer::Cancel;
                if (!token->Cancelled())
                    host.AbandonRun();
            });
        if (Stopped())
            return false;
        if (answer != Answer::Measure) {
            mHost.AbandonRun();
            return false;
        }
        wndProgress& progress = wndProgress::Instance();
        // Captures the host and the token, not the task, so the handler does not depend on the
        // task's lifetime.
        progress.SetCancelHandler([&host = mHost, token = Token()] {
            if (!token->Cancelled())
                host.AbandonRun();
        });
        progress.Show();
        progress.Refresh(true);
        const std::optional<XYZColor> black = Measure(kBlack, kReadingWaitMs);
        // White is skipped after a failed black, so a lost sensor costs one wait instead of two.
        const std::optional<XYZColor> white = black ? Measure(kWhite, kReadingWaitMs) : std::nullopt;
        // A cancelled run also yields no reading; asking Stopped first keeps a cancel from showing
        // the error message.
        if (Stopped())
            return false;
        if (!black || !white) {
            Fail();
            return false;
        }
        readings.black[size_t(step)] = *black;
        readings.white[size_t(step)] = *white;
        // The progress window is shared, so the handler is taken out before the window is hidden.
        wndProgress::Instance().SetCancelHandler({});
        wndProgress::Instance().Hide();
    }
    return true;
}

std::optional<XYZColor> ContrastThread::Measure(const QColor& colour, int64_t waitMs) {
    return PatchReading::Take(*this, mHost, colour, waitMs);
}

void ContrastThread::Fail() {
    mHost.AbandonRun();
    framework::ShowMessageBox(Measurements::kNoReading(), framework::MessageIcon::Error);
}

bool ContrastThread::Report(QDomDocument& document, const ContrastReadings& readings) {
    QDomElement root = document.documentElement();
    // Both checks come before the first append, so a refusal leaves the document untouched.
    if (root.isNull() || !readings.Validate())
        return false;
    QDomElement contrast = document.createElement(QStringLiteral("contrast"));
    root.appendChild(contrast);
    for (int step = 0; step < ContrastReadings::kSteps; ++step) {
        QDomElement meas = document.createElement(QStringLiteral("meas"));
        contrast.appendChild(meas);
        ResultText::AddTextElement(document, meas, QStringLiteral("black"),
                                   ResultText::XYZ2Str(readings.black[size_t(step)]));
        ResultText::AddTextElement(document, meas, QStringLiteral("white"),
                                   ResultText::XYZ2Str(readings.white[size_t(step)]));
    }
    return true;
}
