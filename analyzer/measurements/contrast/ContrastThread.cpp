/*
 * Runs the contrast test from start to finish: the sensor is placed, the display's correction is
 * switched off, and each brightness step is prompted for and read. The readings collect in a local
 * record that reaches the document only after the last step, so a run that ends early writes
 * nothing. Once the correction is off, both ways out of RunTest restore it.
 */
#include "analyzer/measurements/contrast/ContrastThread.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/steps/MeasuringSteps.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/task/TestHost.h"

#include <QDomDocument>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

} // namespace

ContrastThread::ContrastThread(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token)
    : MainThreadTest(host, screen, std::move(token)) {}

ContrastThread& ContrastThread::Start(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token,
                                      int64_t& currentThread, std::shared_ptr<ContrastThread>& kept) {
    currentThread = kTestNumber;
    // The new test is owned by kept before it runs; assigning it releases the reference to the
    // previous one.
    kept = std::make_shared<ContrastThread>(host, screen, std::move(token));
    kept->Run();
    return *kept;
}

void ContrastThread::RunTest() {
    mScreen.ShowTarget();
    mHost.HideMain();
    // Leaving here needs no restore, since the correction has not been switched off yet.
    if (!MeasuringSteps::PlaceSensor(*this, mHost, mScreen))
        return;
    mHost.CorrectionOff();

    mScreen.ShowCheckerboard();
    mScreen.HideTarget();

    ContrastReadings readings;
    if (!MeasureSteps(readings)) {
        mHost.RestoreCorrection();
        return;
    }
    mScreen.HidePatch();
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
        const bool measure = mScreen.AskSettingOrCancel(ContrastReadings::Prompt(step));
        // Checked before the answer is looked at, so a run that ended while the prompt was open is
        // not abandoned a second time.
        if (Stopped())
            return false;
        // Cancel, or the prompt closed without an answer.
        if (!measure) {
            mHost.AbandonRun();
            return false;
        }
        MeasuringSteps::ShowProgress(*this, mHost, mScreen);
        const std::optional<XYZColor> black = Measure(kBlack, kReadingWaitMs);
        // White is read only if black succeeded, so a failed black reading does not cost another
        // wait.
        const std::optional<XYZColor> white = black ? Measure(kWhite, kReadingWaitMs) : std::nullopt;
        // A stopped run can also leave a reading empty; testing for it first keeps that from being
        // reported as a failed reading.
        if (Stopped())
            return false;
        if (!black || !white) {
            MeasuringSteps::Fail(mHost, Measurements::kNoReading());
            return false;
        }
        readings.black[size_t(step)] = *black;
        readings.white[size_t(step)] = *white;
        MeasuringSteps::HideProgress(mScreen);
    }
    return true;
}

bool ContrastThread::Report(QDomDocument& document, const ContrastReadings& readings) {
    QDomElement root = document.documentElement();
    // Both checks come before the first element is created, so a refusal leaves the document
    // unchanged.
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
