#pragma once

#include "analyzer/measurements/task/Task.h"
#include "plugins/lutrix/XYZColor.h"

#include <cstdint>
#include <memory>
#include <optional>

class QColor;
class TestHost;
class TestScreen;

// A test that measures on the main thread: its worker only sends one message, and the whole test runs in that
// message's handler, with its prompts modal in between, on the test windows of the screen it is given. An error
// escaping the handler abandons the run, so the display gets its correction back.
class MainThreadTest : public Task {
public:
    MainThreadTest(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token);

    // The colour-object measuring step (MeasuringSteps::ReadPatch).
    std::optional<XYZColor> Measure(const QColor& colour, int64_t waitMs);

protected:
    void Event_Run() final;
    void Event_UpdateUI(const QVariantMap& message) final;
    // The whole test; returns when it has ended, one way or the other.
    virtual void RunTest() = 0;

    TestHost& mHost;
    TestScreen& mScreen;
};
