#pragma once

#include "analyzer/measurements/gamut/GamutReadings.h"
#include "analyzer/measurements/task/Task.h"

#include <cstdint>
#include <memory>

class QDomDocument;
class TestHost;
class TestScreen;

// The gamut test: one reading each of the display's own black, red, green, blue and white, taken with the display's
// correction off and its video LUT linear, written to the results document as the element "gamut".
//
// The worker takes the readings; the main thread does everything else in answer to the worker's messages: the
// place-the-sensor prompt, the patch and progress windows, the display's correction and the element. Each patch is
// read only after the main thread has painted it and answered its message, and the readings travel to the main
// thread in the last message, where the element is appended before the sequence goes on. An error in a message's
// handling abandons the run.
class GammutThread : public Task {
public:
    // The worker's messages, by their "where".
    enum Where : int64_t {
        kPlaceSensor = 0,   // the target and the place-the-sensor prompt; correction off
        kShowPatches = 11,  // the patch window and the progress window
        kPatch = 1,         // paint the patch "patch" (0-4, measuring order)
        kDone = 2,          // "readings" holds the five readings: correction on, element, next test
        kReadingFailed = 3, // a reading could not be taken: the run ends with a message
    };
    // This test's number in the sequence and as the running test.
    static constexpr int kTestNumber = 1;

    GammutThread(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token);
    ~GammutThread() override;

    // The gamut page's Start button: the running test becomes this one, a new test of the run replaces the one
    // kept (letting its ended worker go), and its worker starts. Main thread.
    static GammutThread& Start(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token,
                               int64_t& currentThread, std::shared_ptr<GammutThread>& kept);

    // Appends the element "gamut" to the root of the document: black, white, red, green and blue, each X;Y;Z.
    // False, with nothing appended, before the readings have arrived or without a root.
    bool Report(QDomDocument& document) const;
    // The readings handed over by the worker, none before its last message.
    const std::optional<GamutReadings>& Readings() const { return mReadings; }

protected:
    void Event_Run() override;
    void Event_UpdateUI(const QVariantMap& message) override;

private:
    void Handle(const QVariantMap& message);
    void PlaceSensor();
    void ShowPatches();
    void ShowPatch(const QVariantMap& message);
    void Done(const QVariantMap& message);
    void Fail();

    TestHost& mHost;
    TestScreen& mScreen;
    std::optional<GamutReadings> mReadings;
};
