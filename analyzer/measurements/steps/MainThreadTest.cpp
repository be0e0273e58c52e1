/*
 * Moves a whole test onto the main thread through one posted message, whose handler runs RunTest
 * under the shared error guard.
 */
#include "analyzer/measurements/steps/MainThreadTest.h"

#include "analyzer/measurements/steps/MeasuringSteps.h"
#include "analyzer/measurements/task/TestHost.h"

MainThreadTest::MainThreadTest(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token)
    : Task(std::move(token)), mHost(host), mScreen(screen) {}

std::optional<XYZColor> MainThreadTest::Measure(const QColor& colour, int64_t waitMs) {
    return MeasuringSteps::ReadPatch(*this, mHost, mScreen, colour, waitMs);
}

// The handler ignores the content. The worker ends after posting, so IsRunning() can be false
// during RunTest().
void MainThreadTest::Event_Run() { UpdateUI({{QString(), 0}}); }

void MainThreadTest::Event_UpdateUI(const QVariantMap&) {
    MeasuringSteps::AbandonOnError(*this, mHost, [this] { RunTest(); });
}
