#pragma once

#include "analyzer/measurements/contrast/ContrastReadings.h"
#include "analyzer/measurements/steps/MainThreadTest.h"

#include <cstdint>
#include <memory>
#include <optional>

class QDomDocument;
class TestHost;
class TestScreen;

// The white luminance and contrast test: at each of five settings of the display's brightness control, which the
// user makes when asked, it reads a black and a white patch in the centre of a 3 x 3 checkerboard with the
// display's correction off, and writes the ten readings as the element "contrast".
//
// It runs on the main thread (MainThreadTest). A Cancel (in a prompt or in the progress window during the readings), a
// prompt closed without an answer or a reading that cannot be taken ends the run: the display's correction comes back
// on every end, and only a completed test writes its element.
class ContrastThread : public MainThreadTest {
public:
    static constexpr int kTestNumber = 4;
    // Each patch is on the screen this long before its reading.
    static constexpr int64_t kReadingWaitMs = 500;

    ContrastThread(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token);

    // The contrast page's Start button: the running test becomes this one, a new test of the run replaces the one
    // kept and its worker starts. Main thread.
    static ContrastThread& Start(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token,
                                 int64_t& currentThread, std::shared_ptr<ContrastThread>& kept);

    // Appends the element "contrast" to the root of the document: one "meas" per step, each a "black" and a
    // "white". False, with nothing appended, for readings that do not validate or without a root.
    static bool Report(QDomDocument& document, const ContrastReadings& readings);

protected:
    void RunTest() override;

private:
    bool MeasureSteps(ContrastReadings& readings);
};
